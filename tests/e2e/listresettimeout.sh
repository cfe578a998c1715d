#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Question 5 times out while the list's reset confirmation is still open: the confirmation goes
# as if cancelled (nothing blanked), the filing window opens and saves the typed name, and the
# program lives on until Exit ends it with status 0.
# Usage: listresettimeout.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

e2e_start_display
# A teacher's score in place 1 of the second range, which a reset would blank.
mkdir -p "$E2E_WORK/game"
{ head -c 60 /dev/zero; printf 'SENSEI    \x07\x00'; } >"$E2E_WORK/game/kivou.rnk"
e2e_start_game "$1"
e2e_start_and_answer 4
e2e_read_question

e2e_click tokutenyo # 得点: the list, for viewing
list=$(e2e_wait_ranking)
e2e_wait_focus "$list"
e2e_click Form3.Command2 "$list" # 初期化
e2e_wait_window '^確認$' >/dev/null
e2e_screenshot "$E2E_WORK/confirmation.png"

# The countdown of question 5 goes on under the confirmation and ends it after 22 s.
e2e_wait_gone '^確認$' 30
e2e_expect_game_alive
filing=$(e2e_wait_ranking)
[ "$filing" != "$list" ] || e2e_fail "the list itself stayed open"
e2e_wait_focus "$filing"
e2e_read_screen
xdotool type --delay 20 "HANAKO"
e2e_screenshot "$2/filing-after-confirmation.png"
xdotool key Return
e2e_answer_box '^スタート$'
e2e_expect_first_place "$E2E_GAME_DIR/kivou.rnk" HANAKO 40
teacher=$(od -An -tx1 -j60 -N12 "$E2E_GAME_DIR/kivou.rnk" | tr -d ' \n')
[ "$teacher" = 53454e534549202020200700 ] || e2e_fail "the teacher's place holds $teacher"
e2e_exit_game
echo "PASS: the time-out closed the open confirmation, nothing blanked, HANAKO filed with 40 points; Exit ended the program with status 0"
