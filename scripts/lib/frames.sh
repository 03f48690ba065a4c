# Naming the stack frames that a failing test program prints.

# locate BINARY ADDRESS: prints the function and line there, and those that it was inlined into.
locate() {
    # In a 32-bit binary addr2line loses the underscore that marks a C++ name.
    x86_64-w64-mingw32-addr2line -fip -e "$1" "$2" | sed -E 's/(^|\) )Z/\1_Z/' | x86_64-w64-mingw32-c++filt
}

# Copies a log, giving each stack frame its name. Frames of Windows and of the test machinery are dropped.
name_frames() {
    local binaries=$1 line frame='^  at (.+) ([0-9A-Fa-f]+)$' noise='^\?\?|tests/support/(heap/|Main)|/gtest/|/crt/'
    while IFS= read -r line; do
        if [[ ! $line =~ $frame ]]; then
            printf '%s\n' "$line"
        elif [[ -f $binaries/${BASH_REMATCH[1]} ]]; then
            locate "$binaries/${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" | sed -E "\#$noise#d; s#$root/##; s#^#    #"
        fi
    done
}
