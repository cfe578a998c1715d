#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Two pupils at two copies of the game in one folder reach the last free place of the Best 5 at
# once; the other pupil saves first. This pupil's Enter on the name saves nothing, and a message
# says that the score no longer reaches the Best 5 (it stays in あなたの記録) before the restart
# message; the other pupil's name holds the place.
# Usage: bestfivetaken.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

e2e_start_copies "$1"
# Four places of the first range above any game's score, the fifth free.
file="$E2E_GAME_DIR/kivou.rnk"
for n in 1 2 3 4; do printf 'SENSEI%d   <\0' "$n"; done >"$file"
head -c $((12 * 71)) /dev/zero >>"$file"
places() {
    od -An -v -tx1 -N60 "$file" | tr -d ' \n'
}
teacher=$(head -c 48 "$file" | od -An -v -tx1 | tr -d ' \n')

# This pupil is slower on question 1: three ticks, 47 points in all, below the other pupil's 50.
e2e_start_copy SLOW
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"
e2e_click_start
e2e_read_question
e2e_wait_ticks 3
e2e_pick_right_answer
xdotool type --delay 20 "1"
xdotool key Return
e2e_play_questions_to_last_constant 2
xdotool key Return
E2E_COPY_RANKING[SLOW]=$(e2e_wait_ranking)
e2e_wait_focus "${E2E_COPY_RANKING[SLOW]}"
e2e_start_copy FAST
e2e_play_to_ranking
E2E_COPY_RANKING[FAST]=$E2E_RANKING
e2e_file_name FAST
E2E_COPY_RANKING[FAST]=""
fast=$(places)
[ "${fast:0:96}" = "$teacher" ] || e2e_fail "the other pupil's save changed the first four places"
[ "${fast:96:20}" = "$(printf '%-10s' FAST | od -An -tx1 | tr -d ' \n')" ] ||
    e2e_fail "the other pupil's name is not in place 5: ${fast:96:24}"

e2e_drive SLOW
e2e_wait_focus "${E2E_COPY_RANKING[SLOW]}"
e2e_read_screen
e2e_type_name_seen SLOW
before=$(e2e_program_windows)
xdotool key Return
told=$(e2e_wait_new_window "$before" "the message that the place was taken")
e2e_screenshot "$2/bestfive-taken.png"
# A message box, small, over the ranking window that is closing; no restart message yet.
read -r width height < <(xwininfo -id "$told" | awk '/^  Width/ { w = $NF } /^  Height/ { h = $NF } END { print w, h }')
[ "$width" -lt 580 ] && [ "$height" -lt 300 ] || e2e_fail "window $told of ${width}x$height is no message box"
xdotool search --onlyvisible --name '^再スタート$' >/dev/null 2>&1 &&
    e2e_fail "the restart message came before the word about the lost place"
xdotool key Return
e2e_wait_closed "${E2E_COPY_RANKING[SLOW]}"
E2E_COPY_RANKING[SLOW]=""
e2e_answer_box '^再スタート$'
e2e_answer_box '^スタート$'
[ "$(places)" = "$fast" ] || e2e_fail "the save after the place was taken changed the file"

for copy in SLOW FAST; do
    e2e_drive "$copy"
    e2e_exit_game
done
echo "PASS: the score pushed out of the Best 5 by the other copy's save was told in a message, and nothing was saved for it"
