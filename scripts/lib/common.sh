# Shared by every script.

set -euo pipefail

root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")

say() { echo "${0##*/}: $*" >&2; }

die() {
    say "$@"
    exit 1
}

# Prints the comment at the head of the running script.
usage() {
    sed -n '2,/^$/s/^# \?//p' "$0" >&2
    exit 2
}

is_preset() { [[ $1 == win32 || $1 == win64 || $1 == checked ]]; }

# The Windows that a preset's programs are built for.
target_of() { if [[ $1 == win32 ]]; then echo win32; else echo win64; fi; }

# logged LOG COMMAND...: runs a command with its output in a log, whose end is shown if the command fails.
logged() {
    local log=$1
    shift
    # In the background, because `set -e` is off inside a command whose status is being tested.
    "$@" >"$log" 2>&1 &
    wait $! && return
    tail -n 30 "$log" >&2
    die "'$*' failed; the whole output is in $log"
}

# Waits for the given background jobs, and fails if any did.
wait_for() {
    local job status=0
    for job; do wait "$job" || status=$?; done
    return "$status"
}
