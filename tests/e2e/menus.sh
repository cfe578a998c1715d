#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Every menu item of the question window picked with the mouse, and in a second run with the
# keyboard (Alt, arrows, Enter), before Start and during a question, and every menu opened and
# cancelled (Escape, a click outside, Alt): the Start prompt comes up at start-up and on the way
# back from the help and ranking windows, and nowhere else; each item does its command.
# Usage: menus.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

no_prompt() {
    e2e_expect_absent '^スタート$' 1 "the Start prompt came up after $1"
}

# The Start prompt is up, once: answered with Enter.
prompt() {
    e2e_answer_box '^スタート$'
    no_prompt "$1 (a second time)"
    e2e_wait_focus "$E2E_MAIN"
}

# Crops the client-area rectangle (twips) $2..$5 of the screen into $1.
crop() {
    e2e_screenshot "$E2E_WORK/screen.png"
    e2e_crop_twips "$E2E_WORK/screen.png" "$2" "$3" "$4" "$5" "$1"
}

# Where the popups open: the question numbers, their marks and the help button.
under_menus() {
    crop "$1" 0 0 2700 2100
}

pick() {
    if [ "$MODE" = mouse ]; then e2e_menu_pick_mouse "$1" "$2"; else e2e_menu_pick_keys "$1" "$2"; fi
}

away() {
    xdotool mousemove 10 10
}

cancel_menus() {
    away
    sleep 0.3
    under_menus "$E2E_WORK/closed.png"
    for m in 0 1 2; do
        e2e_menu_open_mouse "$m"
        xdotool key Escape key Escape
        e2e_menu_open_mouse "$m"
        e2e_click_twips 120 2160 2655 2415 # outside: the points label
        e2e_menu_open_keys "$m"
        xdotool key alt
        e2e_menu_open_keys "$m"
        xdotool key Escape key Escape
    done
    xdotool key alt sleep 0.2 key alt
    no_prompt "menus opened and cancelled"
    away
    sleep 0.3
    under_menus "$E2E_WORK/after.png"
    [ "$(e2e_pixels_differing "$E2E_WORK/closed.png" "$E2E_WORK/after.png")" = 0 ] ||
        e2e_fail "a menu stayed open"
    e2e_wait_focus "$E2E_MAIN"
}

# The list (0 1) or the help (2 0) opened from the menu: a window of its own, no prompt; its back
# button brings the prompt.
other_window() {
    local before window
    before=$(e2e_program_windows)
    pick "$1" "$2"
    window=$(e2e_wait_new_window "$before" "menu $1 item $2")
    no_prompt "$3 opened"
    e2e_click "$4" "$window" # back
    prompt "back from $3"
}

range() {
    crop "$E2E_WORK/range-before.png" 4920 5400 2175 495
    pick 1 "$1"
    e2e_answer_box '^ｘの値の変更$'
    no_prompt "the x range message"
    crop "$E2E_WORK/range-after.png" 4920 5400 2175 495
    [ "$(e2e_pixels_differing "$E2E_WORK/range-before.png" "$E2E_WORK/range-after.png")" != 0 ] ||
        e2e_fail "the x-range button kept its caption"
    pick 1 "$1"
    e2e_expect_absent '^ｘの値の変更$' 1 "picking the selected range showed its message again"
    no_prompt "picking the selected range"
}

points() {
    crop "$1" 120 2160 2655 2415
}

same() {
    [ "$(e2e_pixels_differing "$1" "$2")" = 0 ]
}

# Start before the first question: the table fills, and the points show 10.
start() {
    crop "$E2E_WORK/cells-before.png" 3120 360 5415 1695
    pick 0 0
    sleep 0.3
    crop "$E2E_WORK/cells-after.png" 3120 360 5415 1695
    points "$E2E_WORK/ten.png"
    same "$E2E_WORK/cells-before.png" "$E2E_WORK/cells-after.png" &&
        e2e_fail "Start from the menu showed no question"
    no_prompt "Start"
}

# Start during a question, once its points have fallen: back to 10 points.
restart() {
    for _ in $(seq 50); do
        points "$E2E_WORK/now.png"
        same "$E2E_WORK/ten.png" "$E2E_WORK/now.png" || break
        sleep 0.2
    done
    same "$E2E_WORK/ten.png" "$E2E_WORK/now.png" && e2e_fail "the points did not fall"
    pick 0 0
    sleep 0.3
    points "$E2E_WORK/now.png"
    same "$E2E_WORK/ten.png" "$E2E_WORK/now.png" || e2e_fail "Start during a question kept its points"
    no_prompt "Start during a question"
}

e2e_start_display
for MODE in mouse keys; do
    e2e_start_game "$1"
    prompt "start-up"
    cancel_menus
    range 1
    range 3
    range 0
    other_window 2 0 help Form2.Command1
    other_window 0 1 "the list" Form3.Command1
    start
    # During the question, its countdown started afresh so that no time-out changes the
    # window while the menus are compared.
    restart
    cancel_menus
    range 2
    other_window 0 1 "the list" Form3.Command1
    other_window 2 0 help Form2.Command1
    e2e_screenshot "$2/menus-$MODE.png"
    pick 0 2 # 終了
    e2e_wait_exit
    echo "menus by $MODE: every item did its command, the Start prompt only at start-up and back from help and the list"
done
echo "PASS: menus by mouse and keyboard, opened and cancelled, before Start and during a question"
