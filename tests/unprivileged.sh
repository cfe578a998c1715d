#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# unprivileged.sh BINARY [ARGS...]: runs a test binary as an unprivileged user when started by
# root, who ignores file permissions; otherwise runs it as it is. The binary is copied into a
# folder of its own first, since the build folder may lie where other users cannot enter.
set -euo pipefail
binary=$1
shift
if [[ $(id -u) -ne 0 ]]; then
    exec "$binary" "$@"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
cp "$binary" "$scratch/"
mkdir -m 700 "$scratch/home" "$scratch/home/runtime"
chown -R 65534:65534 "$scratch/home"
cd "$scratch/home"
HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" \
    XDG_CONFIG_HOME="$scratch/home/.config" XDG_CACHE_HOME="$scratch/home/.cache" \
    XDG_RUNTIME_DIR="$scratch/home/runtime" TMPDIR="$scratch/home" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$scratch/$(basename "$binary")" "$@"
