# Fetching from Debian without touching the system's own apt state.

# The mirror that this machine takes Debian 12 from, whichever way its source lists are written.
debian_mirror() {
    apt-get indextargets --no-release-info --format '$(RELEASE) $(COMPONENT) $(REPO_URI)' |
        awk '$1 ~ /^(bookworm|(old)*stable)$/ && $2 == "main" && !found++ { print $3 } END { exit !found }' ||
        die "apt has no source for Debian 12 (bookworm) main"
}

# private_apt TYPE SUITE ARCHITECTURE ARGUMENT...: apt-get on one suite, with nothing installed and its state in ./apt.
private_apt() {
    local type=$1 suite=$2 architecture=$3 state=$PWD/apt mirror
    shift 3
    mirror=$(debian_mirror)
    mkdir -p "$state"/{lists/partial,archives/partial,sources.list.d}
    touch "$state/status"
    echo "$type [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" >"$state/sources.list"

    local options=(
        -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts="$state/sources.list.d"
        -o Dir::State::Lists="$state/lists" -o Dir::State::status="$state/status" -o Dir::Cache="$state"
        -o APT::Architecture="$architecture" -o APT::Architectures="$architecture"
        -o APT::Sandbox::User="$(id -un)" -o Acquire::Retries=3 -o Debug::NoLocking=true
    )
    apt-get "${options[@]}" update
    apt-get "${options[@]}" "$@"
}
