#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# A pupil's account with nowhere to write: the program's folder and its kivou.rnk read-only, and
# a home that cannot be made. The list shows the file's Best 5 after saying that nothing is
# saved, reset refuses after saying so, a finished game asks for no name, and the file and the
# home stay as they were. Run as user 65534 when started by root, who may write anything.
# Usage: readonly.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

# The message box in front of the question window or of the list, answered with Enter.
answer_front_box() {
    local front
    for _ in $(seq 200); do
        front=$(e2e_focused)
        if [ -n "$front" ] && [ "$front" != "$E2E_MAIN" ] && [ "$front" != "${1:-}" ] &&
            xdotool getwindowname "$front" | grep -q '^比例・反比例ゲーム$'; then
            xdotool key Return
            e2e_wait_closed "$front"
            return 0
        fi
        sleep 0.05
    done
    e2e_fail "no message in front: $2"
}

# Fails unless the list's first name row shows something and its fourth is blank.
expect_rows() {
    e2e_screenshot "$E2E_WORK/list.png"
    e2e_crop "$E2E_WORK/list.png" "$1:Form3.namae(0)" "$E2E_WORK/row1.png"
    e2e_crop "$E2E_WORK/list.png" "$1:Form3.namae(3)" "$E2E_WORK/row4.png"
    [ "$(e2e_pixels_differing "$E2E_WORK/row1.png" "$E2E_WORK/row4.png")" != 0 ] ||
        e2e_fail "the list shows no name in its first row"
}

e2e_start_display
chmod 755 "$E2E_WORK"
game=$E2E_WORK/game
mkdir -p "$game" "$E2E_WORK/homes"
cp "$1" "$game/hirei"
{ printf 'SENSEI    \x1e\x00'; printf 'TARO      \x14\x00'; head -c 876 /dev/zero; } >"$game/kivou.rnk"
cp "$game/kivou.rnk" "$E2E_WORK/teacher.rnk"
chmod 444 "$game/kivou.rnk"
chmod 555 "$game" "$E2E_WORK/homes"
as=()
[ "$(id -u)" = 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
unset QT_QPA_PLATFORM
"${as[@]}" env HOME="$E2E_WORK/homes/pupil" XDG_RUNTIME_DIR=/tmp "$game/hirei" \
    >"$E2E_WORK/game.log" 2>&1 &
E2E_GAME_PID=$!
E2E_MAIN=$(e2e_wait_window '^比例・反比例ゲーム$')
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"

before=$(e2e_program_windows)
e2e_click tokutenyo # 得点: the list says first that nothing is saved
answer_front_box "" "the list cannot save"
list=$(e2e_wait_new_window "$before" "得点")
e2e_screenshot "$2/readonly-list.png"
expect_rows "$list"
e2e_click Form3.Command2 "$list" # 初期化: refused, no confirmation
xdotool search --onlyvisible --name '^確認$' >/dev/null 2>&1 && e2e_fail "reset asked for a confirmation"
answer_front_box "$list" "reset refused"
e2e_answer_box '^スタート$'

e2e_click_start
for q in 1 2 3 4 5; do
    e2e_read_question
    e2e_pick_right_answer
    xdotool type --delay 20 "1"
    xdotool key Return
done
answer_front_box "" "this game cannot be saved"
filing=$(e2e_wait_ranking)
e2e_wait_focus "$filing"
e2e_screenshot "$2/readonly-filing.png"
expect_rows "$filing"
# No name box: the typed letters go nowhere, and Enter presses 戻る, which has the focus.
xdotool type --delay 20 "LOST"
xdotool key Return
e2e_answer_box '^再スタート$'
e2e_answer_box '^スタート$'
cmp -s "$game/kivou.rnk" "$E2E_WORK/teacher.rnk" || e2e_fail "kivou.rnk was changed"
[ -z "$(ls -A "$E2E_WORK/homes")" ] || e2e_fail "something was written into the homes folder"
e2e_exit_game
chmod 755 "$game" "$E2E_WORK/homes"
echo "PASS: read-only folder and file, no home: lists shown, reset refused, no name asked, nothing written; Exit ended with status 0"
