#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# A whole game with the keyboard alone: Tab to a button and Enter (or the keypad's Enter) presses
# it in all three windows, Space and Enter pick the answers, the constant is typed in digits,
# and after each formula the focus is on the first answer button, not on Start; the name typed
# and Enter save the score. Exit through the menu, by the keyboard too.
# Usage: keyboard.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

tabs() {
    for _ in $(seq "$1"); do xdotool key "${2:-Tab}"; done
}

e2e_start_display
e2e_start_game "$1"
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"
e2e_look sikiyo "$E2E_WORK/no-marks.png"

# スタート, ｘの値, 終了, 得点, 説明: the help window, and back with the keypad's Enter.
tabs 4
before=$(e2e_program_windows)
xdotool key Return
e2e_wait_new_window "$before" "Enter on 説明" >/dev/null
e2e_screenshot "$2/keyboard-help.png"
xdotool key KP_Enter
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"

# Back one to 得点: the list, and back with Enter.
tabs 1 shift+Tab
before=$(e2e_program_windows)
xdotool key KP_Enter
e2e_wait_new_window "$before" "Enter on 得点" >/dev/null
xdotool key Return
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"

# Back to スタート, and Enter starts the game; the focus stays on it.
tabs 3 shift+Tab
e2e_note_question
xdotool key Return
e2e_read_question
tabs 5 # to ｙはｘに比例
for q in 1 2 3 4 5; do
    [ "$q" = 1 ] || e2e_read_question
    [ "$E2E_ANSWER" = 1 ] && tabs 1 # worked out as the question was read
    e2e_look "sikiyo($((q - 1)))" "$E2E_WORK/unpicked.png"
    if [ $((q % 2)) = 1 ]; then xdotool key space; else xdotool key Return; fi
    e2e_wait_change "sikiyo($((q - 1)))" "$E2E_WORK/unpicked.png" "$E2E_WORK/picked.png" \
        "the key on the answer of question $q picked nothing"
    [ "$q" = 3 ] && e2e_screenshot "$2/keyboard-formula.png"
    xdotool type --delay 20 "12"
    xdotool key Return
done

ranking=$(e2e_wait_ranking)
e2e_wait_focus "$ranking"
e2e_read_screen
xdotool type --delay 20 "KEYS"
xdotool key Return
e2e_answer_box '^再スタート$'
e2e_answer_box '^スタート$'
# Five picks at once, 10 points each: any Space that reached Start would have begun a new game.
e2e_expect_first_place "$E2E_GAME_DIR/kivou.rnk" KEYS 50
# After the last formula the focus is on Start: Space begins a new game with no marks.
e2e_wait_focus "$E2E_MAIN"
xdotool key space
e2e_wait_same sikiyo "$E2E_WORK/no-marks.png" "Space after the game did not start a new one"
e2e_menu_pick_keys m1d # ゲーム → 終了
e2e_wait_exit
echo "PASS: a game by Tab, Space, Enter and digits filed KEYS with 50 points; Enter pressed the buttons of all three windows; Space on Start afterwards began a new game"
