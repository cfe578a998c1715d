#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Question 5 times out while the Start prompt is open (raised by the way back from the help
# window): the filing window comes up over the prompt and takes the name; the prompt is then in
# front again, and once it is answered the Start prompt of the way back from the ranking window
# follows; the game lives on until Exit ends it with status 0.
# Usage: prompttimeout.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

e2e_start_display
e2e_start_game "$1"
e2e_start_and_answer 4
e2e_read_question

before=$(e2e_program_windows)
e2e_click helpyo # 説明
help=$(e2e_wait_new_window "$before" "説明")
e2e_click Form2.Command1 "$help" # 戻る
prompt=$(e2e_wait_window '^スタート$')
e2e_wait_focus "$prompt"

# The countdown of question 5 goes on under the prompt and ends after 22 s.
filing=$(e2e_wait_new_window "$(printf '%s\n' "$E2E_MAIN" "$help" | sort)" \
    "question 5's time-out (the filing window)" 30)
e2e_read_screen
[ "$(e2e_search '^スタート$')" = "$prompt" ] || e2e_fail "the Start prompt did not stay open, once"
xdotool type --delay 50 "HANA"
e2e_screenshot "$2/filing-over-prompt.png"
xdotool key Return

e2e_wait_focus "$prompt"
e2e_search '^再スタート$' >/dev/null && e2e_fail "a restart message after a time-out"
xdotool key Return
second=$(e2e_wait_window '^スタート$')
[ "$second" != "$prompt" ] || e2e_fail "the first prompt stayed open"
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"
e2e_expect_absent '^スタート$' 1 "a third Start prompt came up"
e2e_expect_first_place "$E2E_GAME_DIR/kivou.rnk" HANA 40
e2e_exit_game
echo "PASS: question 5 timed out under the open Start prompt; HANA filed with 40 points over it, the prompt answered, the way back's prompt followed; Exit ended the program with status 0"
