#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# One whole game on the real program: Start, five questions answered by real clicks and keys,
# a name typed into the ranking window, then the bytes of kivou.rnk beside the binary, and Exit.
# Usage: game.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

e2e_start_display
e2e_start_game "$1"
e2e_play_game TARO "$2"
e2e_screenshot "$2/after-game.png"
e2e_expect_first_place "$E2E_GAME_DIR/kivou.rnk" TARO 50
e2e_exit_game
echo "PASS: five right answers filed as TARO with 50 points in kivou.rnk (900 bytes); Exit ended the program"
