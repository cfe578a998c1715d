#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Every menu item of the question window picked with the mouse, or with the keyboard (Alt,
# arrows, Enter), before Start or during a question, and every menu opened and cancelled (Escape,
# a click outside, Alt): the Start prompt comes up at start-up and on the way back from the help
# and ranking windows, and nowhere else; each item does its command. One run is one way of picking
# in one phase of the game, so that the four runs go side by side.
# Usage: menus.sh HIREI_BINARY SCREENSHOT_DIR mouse|keys before_start|during_question
source "$(dirname "$0")/lib.sh"

MODE=$3
PHASE=$4
case "$MODE $PHASE" in
mouse\ before_start | mouse\ during_question | keys\ before_start | keys\ during_question) ;;
*) echo "usage: $0 HIREI_BINARY SCREENSHOT_DIR mouse|keys before_start|during_question" >&2; exit 2 ;;
esac

# Where the popups open: the question numbers, their marks and the help button.
E2E_TWIPS_AREA["under-menus"]="0 0 2700 2100"

no_prompt() {
    e2e_expect_absent '^スタート$' 1 "the Start prompt came up after $1"
}

# The Start prompt is up, once: answered with Enter.
prompt() {
    e2e_answer_box '^スタート$'
    no_prompt "$1 (a second time)"
    e2e_wait_focus "$E2E_MAIN"
}

pick() {
    if [ "$MODE" = mouse ]; then e2e_menu_pick_mouse "$1"; else e2e_menu_pick_keys "$1"; fi
}

# The pointer off the window, and the picture under the menus once the button it left is drawn
# without its hover, into $1.
away() {
    xdotool mousemove 10 10
    e2e_wait_drawn under-menus "$E2E_WORK/none.png" "$1"
}

cancel_menus() {
    away "$E2E_WORK/closed.png"
    for m in m1 m4 m5; do
        e2e_menu_open_mouse "$m"
        xdotool key Escape key Escape
        e2e_wait_menus_closed
        e2e_menu_open_mouse "$m"
        e2e_click tokuten # outside: the points
        e2e_wait_menus_closed
        e2e_menu_open_keys "$m"
        xdotool key alt
        e2e_wait_menus_closed
        e2e_menu_open_keys "$m"
        xdotool key Escape key Escape
        e2e_wait_menus_closed
    done
    # Alt twice, at a pupil's pace: the menu bar taken and left again.
    xdotool key alt sleep 0.2 key alt
    no_prompt "menus opened and cancelled"
    away "$E2E_WORK/after.png"
    [ "$(e2e_pixels_differing "$E2E_WORK/closed.png" "$E2E_WORK/after.png")" = 0 ] ||
        e2e_fail "a menu stayed open"
    e2e_wait_focus "$E2E_MAIN"
}

# The list (m1c) or the help (m5c) opened from the menu: a window of its own, no prompt; its back
# button $3 brings the prompt.
other_window() {
    local before window
    before=$(e2e_program_windows)
    pick "$1"
    window=$(e2e_wait_new_window "$before" "menu item $1")
    no_prompt "$2 opened"
    e2e_click "$3" "$window" # back
    prompt "back from $2"
}

# The x range $1 (en(0) to en(3)) picked: its message, once, and the x-range button's caption.
range() {
    e2e_look Command3 "$E2E_WORK/range-before.png"
    pick "$1"
    e2e_answer_box '^ｘの値の変更$'
    no_prompt "the x range message"
    e2e_wait_change Command3 "$E2E_WORK/range-before.png" "$E2E_WORK/range-after.png" \
        "the x-range button kept its caption"
    pick "$1"
    e2e_expect_absent '^ｘの値の変更$' 1 "picking the selected range showed its message again"
    no_prompt "picking the selected range"
}

# Start before the first question: the table fills, and the points show 10.
start() {
    e2e_look mondai "$E2E_WORK/cells-before.png"
    pick m1a
    e2e_wait_change mondai "$E2E_WORK/cells-before.png" "$E2E_WORK/cells-after.png" \
        "Start from the menu showed no question"
    e2e_look tokuten "$E2E_WORK/ten.png"
    no_prompt "Start"
}

# Start during a question, once its points have fallen: back to 10 points.
restart() {
    e2e_wait_change tokuten "$E2E_WORK/ten.png" "$E2E_WORK/fallen.png" "the points did not fall"
    pick m1a
    e2e_wait_same tokuten "$E2E_WORK/ten.png" "Start during a question kept its points"
    no_prompt "Start during a question"
}

e2e_start_display
e2e_start_game "$1"
prompt "start-up"
case $PHASE in
before_start)
    cancel_menus
    range "en(1)"
    range "en(3)"
    range "en(0)"
    other_window m5c help Form2.Command1
    other_window m1c "the list" Form3.Command1
    ;;
during_question)
    start
    # During the question, its countdown started afresh so that no time-out changes the
    # window while the menus are compared.
    restart
    cancel_menus
    range "en(2)"
    other_window m1c "the list" Form3.Command1
    other_window m5c help Form2.Command1
    ;;
esac
e2e_screenshot "$2/menus-$MODE-$PHASE.png"
pick m1d # 終了
e2e_wait_exit
echo "PASS: menus by $MODE $PHASE: every item did its command, the Start prompt only at start-up and back from help and the list"
