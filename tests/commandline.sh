#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# The real binary's command line, without a display (no DISPLAY, WAYLAND_DISPLAY or
# QT_QPA_PLATFORM): --help and --version answer on the standard output and exit 0, an unknown
# option or argument is named on the standard error and exits 2; none of them needs a window.
# Usage: commandline.sh HIREI_BINARY
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the binary with the arguments given, leaving its exit code in $status and its outputs in
# $work/out and $work/err.
run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" "$binary" "$@" \
        >"$work/out" 2>"$work/err" || status=$?
}

for help in --help -h; do
    run "$help"
    [ "$status" = 0 ] || fail "$help exited $status: $(cat "$work/err")"
    [ "$(head -n 1 "$work/out")" = "Usage: hirei [--help | --version]" ] ||
        fail "$help printed: $(cat "$work/out")"
    # A program in a folder of its own (this build) keeps the Best 5 beside itself.
    grep -qxF "The Best 5 are kept in $(dirname "$(readlink -f "$binary")")/kivou.rnk" "$work/out" ||
        fail "$help does not name the file beside the program: $(cat "$work/out")"
    grep -qxF "(where that folder cannot be written, in $work/home/.local/share/hirei/kivou.rnk)" \
        "$work/out" || fail "$help does not name the per-user file: $(cat "$work/out")"
    [ ! -s "$work/err" ] || fail "$help wrote to the standard error: $(cat "$work/err")"
done

run --version
[ "$status" = 0 ] || fail "--version exited $status"
grep -qxE 'hirei [0-9]+\.[0-9]+\.[0-9]+' "$work/out" || fail "--version printed: $(cat "$work/out")"

for refused in --bogus -platform kivou.rnk; do
    run "$refused" offscreen
    [ "$status" = 2 ] || fail "'$refused' exited $status, not 2"
    grep -qF "hirei: unknown option '$refused'" "$work/err" ||
        fail "'$refused' was not named: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "'$refused' wrote to the standard output: $(cat "$work/out")"
done
[ ! -e "$work/home/.local/share/hirei" ] || fail "answering the command line made the data folder"
echo "PASS: --help, -h and --version answer with 0, unknown options are named with 2, without a display"
