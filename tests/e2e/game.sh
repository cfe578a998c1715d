#!/usr/bin/env bash
# One whole game on the real program: Start, five questions answered by real clicks and keys,
# a name typed into the ranking window, then the bytes of kivou.rnk beside the binary.
# Usage: game.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

e2e_start_display
e2e_start_game "$1"
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"

e2e_click_twips 2880 5040 1935 855 # Start
for q in 1 2 3 4 5; do
    sleep 0.3
    shot="$E2E_WORK/question$q.png"
    e2e_screenshot "$shot"
    # In the first x range the middle x cell shows 0; the cell below it shows 0 too for y = a·x
    # and "×" for y = a / x, so the two cells look the same exactly for a proportion.
    e2e_crop_twips "$shot" 5280 360 1095 735 "$E2E_WORK/x$q.png"
    e2e_crop_twips "$shot" 5280 1320 1095 735 "$E2E_WORK/y$q.png"
    if [ "$(e2e_pixels_differing "$E2E_WORK/x$q.png" "$E2E_WORK/y$q.png")" = 0 ]; then
        e2e_click_twips $((2880 + 360)) $((2160 + 480)) 2415 495 # ｙはｘに比例
    else
        e2e_click_twips $((2880 + 3000)) $((2160 + 480)) 2415 495 # ｙはｘに反比例
    fi
    [ "$q" = 1 ] && { sleep 0.3; e2e_screenshot "$2/formula.png"; }
    xdotool type --delay 20 "1"
    xdotool key Return
done

# The ranking window opens over the question window with the name box focused.
ranking=""
for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --name '^比例・反比例ゲーム$' 2>/dev/null); do
        [ "$id" != "$E2E_MAIN" ] && ranking=$id
    done
    [ -n "$ranking" ] && break
    sleep 0.05
done
[ -n "$ranking" ] || e2e_fail "the ranking window did not open"
e2e_wait_focus "$ranking"
xdotool type --delay 20 "TARO"
sleep 0.2
e2e_screenshot "$2/ranking.png"
xdotool key Return

e2e_answer_box '^再スタート$'
e2e_answer_box '^スタート$'
e2e_screenshot "$2/after-game.png"

file="$E2E_GAME_DIR/kivou.rnk"
[ -f "$file" ] || e2e_fail "no kivou.rnk beside the binary"
size=$(stat -c %s "$file")
[ "$size" = 900 ] || e2e_fail "kivou.rnk has $size bytes, not 900"
first=$(head -c 12 "$file" | od -An -tx1 | tr -d ' \n')
expected=$(printf 'TARO      ' | od -An -tx1 | tr -d ' \n')3200
[ "$first" = "$expected" ] || e2e_fail "place 1 of the first range holds $first, not $expected (TARO, 50)"
echo "PASS: five right answers filed as TARO with 50 points in kivou.rnk (900 bytes)"
