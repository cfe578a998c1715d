#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# The focus after a detour: with a formula waiting, the pupil looks at the list (得点), the help
# (説明) or the next x range (ｘの値) and comes back; the constant typed and Enter then answer the
# formula. After a game that ended on a wrong pick the focus waits on Start: Space begins a new
# game rather than ending the old one again.
# Usage: detour.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

# Question $1 picked right; the detour by the button $2 and the way back $3 (the other window's
# button $5); then the constant and Enter must append the formula's mark, without any other
# window coming up.
pupil_detours_during_the_formula() {
    local q=$1 back=$3 before
    e2e_read_question
    e2e_pick_right_answer_seen "$q"
    before=$(e2e_program_windows)
    case $back in
    window)
        e2e_click "$2"
        local other
        other=$(e2e_wait_new_window "$before" "$4")
        e2e_read_screen
        e2e_click "$5" "$other" # 戻る
        e2e_answer_box '^スタート$'
        ;;
    message)
        # Four times round, back to the first range, whose questions the helpers can read.
        for _ in 1 2 3 4; do
            e2e_click "$2"
            e2e_answer_box '^ｘの値の変更$'
        done
        ;;
    esac
    e2e_wait_focus "$E2E_MAIN"
    xdotool type --delay 20 "1"
    xdotool key Return
    e2e_wait_change "sikiyo($((q - 1)))" "$E2E_WORK/picked.png" "$E2E_WORK/judged.png" \
        "the constant typed after the $4 did not reach the formula"
    e2e_expect_no_other_window 0.5 "Enter after the $4 opened a window"
}

e2e_start_display
e2e_start_game "$1"
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"
e2e_click_start

pupil_detours_during_the_formula 1 tokutenyo window list Form3.Command1
echo "PASS: after a look at the list (得点, 戻る, the Start prompt) the constant and Enter answered the formula"
pupil_detours_during_the_formula 2 helpyo window help Form2.Command1
echo "PASS: after a look at the help (説明, 戻る, the Start prompt) the constant and Enter answered the formula"
pupil_detours_during_the_formula 3 Command3 message "x range message"
echo "PASS: after the x range message (ｘの値, OK) the constant and Enter answered the formula"

# Questions 4 and 5 wrong: the game ends on a wrong pick.
for _ in 4 5; do
    e2e_read_question
    e2e_click "kotae($((1 - $(e2e_right_answer))))"
done
ranking=$(e2e_wait_ranking)
e2e_wait_focus "$ranking"
e2e_read_screen
xdotool key Return # the back button (no Best-5 place asks for a name at this score) or the name
e2e_answer_box '^再スタート$'
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"
e2e_look "sikiyo(0)" "$E2E_WORK/marked.png"
xdotool key space
e2e_wait_change "sikiyo(0)" "$E2E_WORK/marked.png" "$E2E_WORK/cleared.png" \
    "Space after the game did not begin a new one"
e2e_expect_no_other_window 0.5 "Space after the game ended it again"
echo "PASS: after a game that ended on a wrong pick, Space began a new game"
e2e_exit_game
