#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# The question window carries the program's icon from the icon theme when the program is
# installed, and Qt's default one when it runs from the build folder (where start-up spends no time
# looking for it in the theme).
# Usage: icon.sh HIREI_BINARY BUILD_DIR
source "$(dirname "$0")/lib.sh"

e2e_start_display
e2e_start_game "$1"
e2e_answer_box '^スタート$'
uninstalled=$(e2e_icon_sizes "$E2E_MAIN")
echo "$uninstalled" | grep -q 'Icon (32 x 32)' && e2e_fail "the theme's icon without an installed one"
kill "$E2E_GAME_PID"
wait "$E2E_GAME_PID" 2>/dev/null || true

prefix=$E2E_WORK/prefix
cmake --install "$2" --prefix "$prefix" >"$E2E_WORK/install.log" || e2e_fail "install failed"
export XDG_DATA_DIRS="$prefix/share:/usr/local/share:/usr/share"
e2e_run_game "$prefix/bin/hirei"
e2e_answer_box '^スタート$'
sizes=$(e2e_theme_icon_sizes "$E2E_MAIN")
for size in 32 48 64; do
    echo "$sizes" | grep -q "Icon ($size x $size)" || e2e_fail "no $size x $size icon among: $sizes"
done
echo "PASS: Qt's icon from the build folder; installed, the theme's in $(echo "$sizes" | wc -l) sizes"
