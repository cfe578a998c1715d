# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Shared by ./run and ./test: install what is missing, then configure and build into build/.
# Usage: source scripts/setup.sh [extra apt packages...]
# With hirei_targets set (an array of CMake targets) only those are built, else everything.
source scripts/install-missing.sh

# The benchmarks are built by bench/run into a Release build of their own, and no test runs them.
hirei_build() {
    if [ ! -f build/CMakeCache.txt ]; then
        cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    fi
    local targets=()
    for target in ${hirei_targets[@]+"${hirei_targets[@]}"}; do
        targets+=(--target "$target")
    done
    cmake --build build -j"$(nproc)" ${targets[@]+"${targets[@]}"}
}

hirei_install_missing "${hirei_build_packages[@]}" "$@"
hirei_build
