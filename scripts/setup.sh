# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Shared by ./run and ./test: install what is missing, then configure and build into build/.
# Usage: source scripts/setup.sh [extra apt packages...]
# With hirei_targets set (an array of CMake targets) only those are built, else everything.

# librsvg2-bin draws the icon's PNG sizes at build time. The beep is the desktop's event sound:
# libcanberra to build with, its PulseAudio driver (PipeWire desktops speak the same protocol) and
# the freedesktop sound theme that holds the sound "bell". fontconfig's headers let the program
# read the font configuration while Qt starts.
hirei_packages=(qt6-base-dev cmake g++ make pkg-config fonts-ipafont-gothic qt6-translations-l10n
    libfontconfig-dev libgl-dev librsvg2-bin libcanberra-dev libcanberra-pulse sound-theme-freedesktop "$@")

hirei_install_missing() {
    local missing=()
    for p in "${hirei_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

hirei_build() {
    if [ ! -f build/CMakeCache.txt ]; then
        cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    local targets=()
    for target in ${hirei_targets[@]+"${hirei_targets[@]}"}; do
        targets+=(--target "$target")
    done
    cmake --build build -j"$(nproc)" ${targets[@]+"${targets[@]}"}
}

hirei_install_missing
hirei_build
