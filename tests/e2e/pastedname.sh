#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# A name that comes from outside the keyboard: the JIS wave dash 〜 (U+301C, what Linux input
# methods and web pages give) typed by a real key, then two lines copied from a class list,
# with a tab, pasted with Ctrl+V. The list's row shows the first line alone, exactly as the same
# name typed key by key, and kivou.rnk receives it with 〜 as code page 932's 0x8160, without
# the tab or the line break.
# Usage: pastedname.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

e2e_start_display
e2e_start_game "$1"
e2e_play_to_ranking
# The first name row, where the name shows as it is typed.
row="$E2E_RANKING:Form3.namae(0)"

# xclip serves the clipboard in the foreground (-quiet) until the test ends it.
printf 'タロウ\tX\nハナコ\n' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
E2E_MORE_PIDS=$!
served=""
for _ in $(seq 200); do
    served=$(xclip -o -selection clipboard 2>/dev/null | head -n 1 || true)
    [ "$served" = "$(printf 'タロウ\tX')" ] && break
    sleep 0.05
done
[ "$served" = "$(printf 'タロウ\tX')" ] || e2e_fail "xclip did not serve the clipboard"

e2e_look "$row" "$E2E_WORK/blank.png"
e2e_type_name "〜"
e2e_wait_drawn "$row" "$E2E_WORK/blank.png" "$E2E_WORK/tilde.png"
xdotool key ctrl+v
e2e_wait_drawn "$row" "$E2E_WORK/tilde.png" "$E2E_WORK/pasted.png"
e2e_screenshot "$2/pasted-name.png"

# The same name typed key by key, over the pasted one: the row must come to look the same.
xdotool key ctrl+a
e2e_type_name "〜タロウX"
e2e_wait_same "$row" "$E2E_WORK/pasted.png" "the typed name's row does not look as the pasted one's"

xdotool key Return
e2e_answer_box '^再スタート$'
e2e_answer_box '^スタート$'
field=$(head -c 10 "$E2E_GAME_DIR/kivou.rnk" | od -An -tx1 | tr -d ' \n')
# 〜 タ ロ ウ in code page 932, then X and a blank.
[ "$field" = 8160835e838d83455820 ] || e2e_fail "place 1 holds the name field $field"
e2e_exit_game
echo "PASS: a typed 〜 and pasted 'タロウ<tab>X<newline>ハナコ' show and save as 〜タロウX (81 60 83 5e 83 8d 83 45 58 20)"
