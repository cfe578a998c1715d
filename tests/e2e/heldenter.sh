#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Enter held down or pressed twice, as fast hands do: on the last constant it opens the ranking
# window and no more (the name box takes neither the held key nor a second Enter right after), and
# held on the name it saves the name and leaves the restart message and the Start prompt open.
# Usage: heldenter.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

file() {
    echo "$E2E_GAME_DIR/kivou.rnk"
}

# The ranking window's id once it is open, or a failure $1 that shows what the file holds then.
ranking_stays() {
    local id
    for _ in $(seq 100); do
        for id in $(e2e_search '^比例・反比例ゲーム$' || true); do
            [ "$id" != "$E2E_MAIN" ] && { echo "$id"; return 0; }
        done
        sleep 0.05
    done
    e2e_fail "$1: no ranking window open; record 1 holds $(head -c 12 "$(file)" | od -An -tx1)"
}

# Fails unless the message box titled $1 comes and stays open for a while, with the focus.
box_stays_open() {
    local box
    box=$(e2e_wait_window "$1")
    e2e_expect_window_stays "$box" 0.5 "$2"
    [ "$(e2e_focused)" = "$box" ] || e2e_fail "$2 (the box lost the focus)"
}

pupil_holds_enter_on_the_last_constant() {
    e2e_play_to_last_constant
    xdotool keydown Return sleep 0.8 keyup Return
    local ranking
    ranking=$(ranking_stays "held Enter on the last constant")
    e2e_expect_window_stays "$ranking" 0.5 "held Enter closed the ranking window"
    e2e_screenshot "$1/held-enter-ranking.png"
    [ "$(stat -c %s "$(file)")" = 0 ] || e2e_fail "held Enter wrote the ranking file"
    [ "$(e2e_focused)" = "$ranking" ] || e2e_fail "the ranking window lost the focus"
}

pupil_holds_enter_on_the_name() {
    e2e_type_name_seen HELD
    xdotool keydown Return sleep 0.8 keyup Return
    box_stays_open '^再スタート$' "held Enter on the name dismissed the restart message"
    e2e_expect_first_place "$(file)" HELD 50
    xdotool key Return
    e2e_wait_gone '^再スタート$'
    box_stays_open '^スタート$' "the Start prompt did not stay"
    xdotool keydown Return sleep 0.8 keyup Return
    e2e_wait_gone '^スタート$'
    e2e_expect_absent '^(再)?スタート$' 1 "a held Enter on the Start prompt came back as another prompt"
}

pupil_presses_enter_twice_on_the_last_constant() {
    e2e_wait_focus "$E2E_MAIN"
    e2e_click_start
    e2e_play_questions_to_last_constant
    xdotool key Return sleep 0.15 key Return
    local ranking before
    ranking=$(ranking_stays "Enter twice on the last constant")
    before=$(od -An -tx1 "$(file)")
    e2e_expect_window_stays "$ranking" 0.5 "the second Enter closed the ranking window"
    [ "$(od -An -tx1 "$(file)")" = "$before" ] || e2e_fail "the second Enter wrote the ranking file"
    e2e_file_name TWICE
    e2e_expect_first_place "$(file)" TWICE 50
}

e2e_start_display
e2e_start_game "$1"
pupil_holds_enter_on_the_last_constant "$2"
echo "PASS: Enter held for 0.8 s on the last constant opened the ranking window and filed nothing"
pupil_holds_enter_on_the_name
echo "PASS: Enter held on the name saved it, and left the restart message and the Start prompt open"
pupil_presses_enter_twice_on_the_last_constant
echo "PASS: Enter twice 150 ms apart on the last constant left the ranking window open; the name saved after"
e2e_exit_game
