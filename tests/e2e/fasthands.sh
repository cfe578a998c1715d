#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Fast hands on the answers: the second click of a double click, or a second Enter right after a
# wrong pick or a constant, is no answer to the question it brought up; Ctrl+Space (the input
# method's on/off key), Shift+Space and the 半角/全角 key press no button; a bare Space does.
# Usage: fasthands.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

# The result mark of question $1 (1..5) into the image $2.
mark() {
    e2e_screenshot "$E2E_WORK/screen.png"
    e2e_crop_twips "$E2E_WORK/screen.png" 480 $((120 + 360 * ($1 - 1))) 735 375 "$2"
}

# Whether question $1 has no mark yet.
is_unmarked() {
    mark "$1" "$E2E_WORK/now.png"
    [ "$(e2e_pixels_differing "$E2E_WORK/empty-$1.png" "$E2E_WORK/now.png")" = 0 ]
}

# Fails unless question $1 has a mark, and question $1 + 1 (drawn by that answer) none: the press
# $2 that followed was no answer.
answered_once() {
    is_unmarked "$1" && e2e_fail "$2: question $1 was not answered"
    is_unmarked $(($1 + 1)) || e2e_fail "$2: question $(($1 + 1)) was answered unseen"
}

# Moves the focus between the two answer buttons until it is on the wrong one for the question on
# screen; $1 is the button that has it now.
focus_wrong_answer() {
    local wrong=$((1 - $(e2e_right_answer)))
    if [ "$1" = 0 ] && [ "$wrong" = 1 ]; then xdotool key Tab; fi
    if [ "$1" = 1 ] && [ "$wrong" = 0 ]; then xdotool key shift+Tab; fi
    sleep 0.1
    FOCUSED=$wrong
}

click_answer() {
    local left=$((2880 + 360)) clicks=${2:-1}
    [ "$1" = 1 ] && left=$((2880 + 3000))
    read -r ox oy < <(e2e_client_origin)
    xdotool mousemove $((ox + (left + 2415 / 2) / 15)) $((oy + (2160 + 480 + 495 / 2) / 15)) \
        sleep 0.05 click --repeat "$clicks" --delay 120 1
}

e2e_start_display
e2e_start_game "$1"
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"
e2e_click_start
for k in 1 2 3 4 5; do mark "$k" "$E2E_WORK/empty-$k.png"; done

# Question 1: a wrong answer double-clicked, the second click 120 ms after the first.
e2e_read_question
wrong=$((1 - $(e2e_right_answer)))
click_answer "$wrong" 2
sleep 0.3
answered_once 1 "the second click of a double click"
echo "PASS: a double click on a wrong answer marked question 1 and left question 2 unanswered"

# Question 2: the focus on the wrong answer, Enter twice 150 ms apart.
e2e_read_question
focus_wrong_answer "$wrong"
xdotool key Return sleep 0.15 key Return
sleep 0.3
answered_once 2 "Enter twice on a wrong answer"
echo "PASS: Enter twice on a wrong answer marked question 2 and left question 3 unanswered"

# Question 3: the right answer, its constant, and Enter twice: the focus is on the first answer
# of question 4 by then.
e2e_read_question
e2e_pick_right_answer
xdotool type --delay 20 "1"
xdotool key Return sleep 0.15 key Return
sleep 0.3
answered_once 3 "Enter twice on the constant"
echo "PASS: Enter twice on a constant judged question 3 and left question 4 unanswered"

# Question 4, the focus on its first answer: the input method's keys and Shift+Space press nothing.
e2e_read_question
for key in ctrl+space shift+space Zenkaku_Hankaku ctrl+Return shift+Return; do
    xdotool key "$key"
    sleep 0.3
    is_unmarked 4 || e2e_fail "$key on an answer button picked it"
done
e2e_screenshot "$2/fasthands-ctrl-space.png"
echo "PASS: Ctrl+Space, Shift+Space, 半角/全角, Ctrl+Enter and Shift+Enter on an answer picked nothing"

# Start, five buttons back: the same keys do not begin a new game; a bare Space does.
for _ in 1 2 3 4 5; do xdotool key shift+Tab; done
mark 1 "$E2E_WORK/first-marked.png"
for key in ctrl+space shift+space; do
    xdotool key "$key"
    sleep 0.3
    mark 1 "$E2E_WORK/now.png"
    [ "$(e2e_pixels_differing "$E2E_WORK/first-marked.png" "$E2E_WORK/now.png")" = 0 ] ||
        e2e_fail "$key on Start began a new game"
done
xdotool key space
sleep 0.3
is_unmarked 1 || e2e_fail "a bare Space on Start did not begin a new game"
echo "PASS: Ctrl+Space and Shift+Space on Start kept the game; a bare Space began a new one"
e2e_exit_game
