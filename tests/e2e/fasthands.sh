#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Fast hands on the answers: the second click of a double click, or a second Enter right after a
# wrong pick or a constant, is no answer to the question it brought up; Ctrl+Space (the input
# method's on/off key), Shift+Space and the 半角/全角 key press no button; a bare Space does.
# Usage: fasthands.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

# The result mark of question $1 (1..5).
mark() {
    echo "sikiyo($(($1 - 1)))"
}

# Fails with $2 unless question $1 stays without a mark for a while after the press before: a
# fixed watch, since a press that is no answer changes nothing.
stays_unmarked() {
    e2e_expect_unchanged "$(mark "$1")" "$E2E_WORK/empty-$1.png" 0.3 "$2"
}

# Fails unless question $1 gets a mark (other than the image $3, by default none), and question
# $1 + 1 (drawn by that answer) none: the press $2 that followed was no answer.
answered_once() {
    e2e_wait_change "$(mark "$1")" "${3:-$E2E_WORK/empty-$1.png}" "$E2E_WORK/marked.png" \
        "$2: question $1 was not answered"
    stays_unmarked $(($1 + 1)) "$2: question $(($1 + 1)) was answered unseen"
}

# Moves the focus between the two answer buttons until it is on the wrong one for the question on
# screen; $1 is the button that has it now.
focus_wrong_answer() {
    local wrong=$((1 - $(e2e_right_answer)))
    if [ "$1" = 0 ] && [ "$wrong" = 1 ]; then xdotool key Tab; fi
    if [ "$1" = 1 ] && [ "$wrong" = 0 ]; then xdotool key shift+Tab; fi
}

e2e_start_display
e2e_start_game "$1"
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"
e2e_click_start
for k in 1 2 3 4 5; do e2e_look "$(mark "$k")" "$E2E_WORK/empty-$k.png"; done

# Question 1: a wrong answer double-clicked, the second click 120 ms after the first.
e2e_read_question
wrong=$((1 - $(e2e_right_answer)))
e2e_click "kotae($wrong)" "" 2
answered_once 1 "the second click of a double click"
echo "PASS: a double click on a wrong answer marked question 1 and left question 2 unanswered"

# Question 2: the focus on the wrong answer, Enter twice 150 ms apart.
e2e_read_question
focus_wrong_answer "$wrong"
xdotool key Return sleep 0.15 key Return
answered_once 2 "Enter twice on a wrong answer"
echo "PASS: Enter twice on a wrong answer marked question 2 and left question 3 unanswered"

# Question 3: the right answer, its constant, and Enter twice: the focus is on the first answer
# of question 4 by then.
e2e_read_question
e2e_pick_right_answer_seen 3
xdotool type --delay 20 "1"
xdotool key Return sleep 0.15 key Return
answered_once 3 "Enter twice on the constant" "$E2E_WORK/picked.png"
echo "PASS: Enter twice on a constant judged question 3 and left question 4 unanswered"

# Question 4, the focus on its first answer: the input method's keys and Shift+Space press nothing.
e2e_read_question
for key in ctrl+space shift+space Zenkaku_Hankaku ctrl+Return shift+Return; do
    xdotool key "$key"
    stays_unmarked 4 "$key on an answer button picked it"
done
e2e_screenshot "$2/fasthands-ctrl-space.png"
echo "PASS: Ctrl+Space, Shift+Space, 半角/全角, Ctrl+Enter and Shift+Enter on an answer picked nothing"

# Start, five buttons back: the same keys do not begin a new game; a bare Space does.
for _ in 1 2 3 4 5; do xdotool key shift+Tab; done
e2e_look "$(mark 1)" "$E2E_WORK/first-marked.png"
for key in ctrl+space shift+space; do
    xdotool key "$key"
    e2e_expect_unchanged "$(mark 1)" "$E2E_WORK/first-marked.png" 0.3 "$key on Start began a new game"
done
xdotool key space
e2e_wait_same "$(mark 1)" "$E2E_WORK/empty-1.png" "a bare Space on Start did not begin a new game"
echo "PASS: Ctrl+Space and Shift+Space on Start kept the game; a bare Space began a new one"
e2e_exit_game
