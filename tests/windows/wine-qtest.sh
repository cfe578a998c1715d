#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
#
# CTest's emulator for the Windows build: runs a test program under Wine. What a Windows
# program writes to a redirected standard output does not reach it under Wine, so QTest writes
# its log to a file, which is printed here. WINEPREFIX, WINEPATH and DISPLAY come from
# scripts/windows-test.
# Usage: wine-qtest.sh program.exe [arguments...]
set -uo pipefail
program=$1
shift
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"' EXIT
# Only a QTest program takes -o; another (the child of a test) runs as it is.
if [[ $(basename "$program") == tst_* ]]; then
    wine "$program" -o "Z:${log//\//\\},txt" "$@"
    status=$?
    cat "$log"
else
    wine "$program" "$@"
    status=$?
fi
exit $status
