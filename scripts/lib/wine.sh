# Running Windows programs headless, in a Wine prefix that belongs to one build folder.

# select_prefix TARGET FOLDER: chooses the prefix that the other functions work on.
select_prefix() { export WINEARCH=$1 WINEPREFIX=$2; }

# Runs a command with no display, no crash dialog, and a home folder (so also a trash) inside the prefix.
isolated() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME \
        HOME="$WINEPREFIX/home" LC_ALL=C.UTF-8 WINESERVER=/usr/lib/wine/wineserver64 WINEDEBUG="${WINEDEBUG:--all}" \
        WINEDLLOVERRIDES='mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d' "$@"
}

wineserver() { isolated /usr/lib/wine/wineserver64 "$@"; }

wine() {
    if [[ $WINEARCH == win32 ]]; then
        local folder
        folder=$(realpath "$root/build/toolchain/wine32/usr/lib/wine")
        isolated "$folder/wine-preloader" "$folder/wine" "$@"
    else
        isolated /usr/lib/wine/wine64 "$@"
    fi
}

stop_wine() {
    wineserver --kill || true # fails if none is running
    wineserver --wait
}

# Wine's background processes are started here, and not by the first program, whose output they would hold open.
# Should we be killed before we can stop them, they leave by themselves after half a minute of idleness.
start_wine() {
    wineserver -p30
    wine wineboot
    hold_desktop
}

# Has the session's desktop made before any program races for it, and held until this script ends; see the prefix
# recipe. The program holds it until its input ends, and this script keeps that open until it ends itself; the Windows
# programs that it starts keep no descriptor of it (Wine's programs do not keep those that they inherit), and run while
# it waits for them. Should the desktop ever be made anew, the library's windows mend their own parents.
hold_desktop() {
    coproc desktop { wine "$WINEPREFIX/hold-desktop.exe"; }
    local answer=
    read -r -u "${desktop[0]}" answer || true
    [[ $answer == ready$'\r' ]] || { echo "Wine made no desktop" >&2 && false; }
}

# Nearly all of a prefix's 600 MB is Wine's own programs, which nothing writes to: those are only linked.
copy_template() {
    local template
    template=$(realpath -e "$root/build/toolchain/prefix-$WINEARCH") || die "run scripts/setup first"
    [[ $WINEPREFIX/template -ef $template ]] && return
    rm -rf "$WINEPREFIX"
    cp -a --symbolic-link "$template" "$WINEPREFIX"
    (cd "$template" && find . ! -type d ! -name '*.dll' ! -name '*.exe' \
        -exec cp -a --parents --remove-destination -t "$WINEPREFIX" {} +)
    ln -s "$template" "$WINEPREFIX/template"
}

# use_wine PRESET: has Wine running in the preset's prefix until this script ends.
# Scripts may overlap: the first one in starts Wine and the last one out stops it. Each holds a shared lock on `users`,
# so whoever can lock it exclusively is alone; `door` lets one come or go at a time.
use_wine() {
    select_prefix "$(target_of "$1")" "$root/build/$1/wine"
    mkdir -p "$root/build/$1"
    exec {door}>"$WINEPREFIX.door" {users}>"$WINEPREFIX.users"
    flock "$door"
    trap leave_wine EXIT
    if flock --nonblock "$users"; then
        copy_template
        start_wine </dev/null >"$WINEPREFIX.log" 2>&1 {door}>&- {users}>&- || die "Wine did not start: see $WINEPREFIX.log"
    fi
    flock --shared "$users"
    flock --unlock "$door"
}

leave_wine() {
    flock "$door"
    if flock --nonblock "$users"; then stop_wine; fi
    flock --unlock "$users"
    flock --unlock "$door"
}
