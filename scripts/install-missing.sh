# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages that are missing, as root or through sudo; shared by every script
# that needs packages.
# Usage: source scripts/install-missing.sh; hirei_install_missing PACKAGE...
#   A PACKAGE:i386 adds Debian's i386 architecture first.

# What the game's own build needs, for ./run and ./test as for the benchmark. librsvg2-bin draws
# the icon's PNG sizes at build time. The beep is the desktop's event sound: libcanberra to build
# with, its PulseAudio driver (PipeWire desktops speak the same protocol) and the freedesktop
# sound theme that holds the sound "bell". fontconfig's headers let the program read the font
# configuration while Qt starts.
hirei_build_packages=(qt6-base-dev cmake g++ make pkg-config fonts-ipafont-gothic
    qt6-translations-l10n libfontconfig-dev libgl-dev librsvg2-bin libcanberra-dev
    libcanberra-pulse sound-theme-freedesktop)

hirei_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# A desktop installing its updates (at boot, say) holds the package database for minutes.
# apt-get waits for dpkg's lock when told to, but fails at once on the lock of the package lists
# (apt-get update, or another script's install beside this one): that is tried again as long.
hirei_apt_get() {
    local deadline=$((SECONDS + 900)) errors status
    errors=$(mktemp)
    while :; do
        status=0
        DEBIAN_FRONTEND=noninteractive hirei_as_root apt-get -o DPkg::Lock::Timeout=900 "$@" \
            2>"$errors" || status=$?
        if [ "$status" -ne 0 ] && grep -q 'Could not get lock' "$errors" && [ "$SECONDS" -lt "$deadline" ]; then
            sleep 5
            continue
        fi
        cat "$errors" >&2
        rm -f "$errors"
        return "$status"
    done
}

hirei_install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    if printf '%s\n' "${missing[@]}" | grep -q ':i386$' &&
        ! dpkg --print-foreign-architectures | grep -qx i386; then
        hirei_as_root dpkg --add-architecture i386
    fi
    hirei_apt_get update -qq
    hirei_apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The cross-built Qts are built from the Debian archive's source packages, from the same archive,
# suites and keyring as its binary packages.
hirei_add_debian_sources() {
    # grep reads to the end (no -q): under pipefail a writer cut off early fails the pipe.
    apt-cache showsrc qt6-base 2>/dev/null | grep '^Package:' >/dev/null && return 0
    hirei_apt_get update -qq
    apt-cache showsrc qt6-base 2>/dev/null | grep '^Package:' >/dev/null && return 0
    local list=/etc/apt/sources.list.d/hirei-deb-src.sources
    echo "Adding the Debian source packages to apt: $list"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed -n 's/^Types:.*\bdeb\b.*/Types: deb-src/; p' /etc/apt/sources.list.d/debian.sources |
            hirei_as_root tee "$list" >/dev/null
    else
        list=/etc/apt/sources.list.d/hirei-deb-src.list
        sed -n 's/^deb\s/deb-src /p' /etc/apt/sources.list | hirei_as_root tee "$list" >/dev/null
    fi
    hirei_apt_get update -qq
}
