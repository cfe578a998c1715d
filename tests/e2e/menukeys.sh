#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# The keys of a desktop program's menu bar, held as a hand holds them: F10, and Alt pressed and let
# go, light the first title with no menu open; F10 again leaves the bar unlit; from the lit title
# Down opens its menu, and the arrows and Enter pick an item (ヘルプ, 説明 opens the help window).
# And the windows of fixed size ask the window manager for no maximize button. Screenshots of the
# lit title and of the windows' title bars go to SCREENSHOT_DIR.
# Usage: menukeys.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

# A key held for a tenth of a second.
hold() {
    xdotool keydown "$1" sleep 0.1 keyup "$1"
}

# The question window's menu bar now, into $1: the strip of its titles, from the first to the last.
look_menu_bar() {
    local first last x y w h right
    e2e_read_places
    read -r first last < <(awk -v id="$E2E_MAIN" '$1 == id && $3 == "menu" {
        if (first == "") first = $4
        last = $4
    } END { print first, last }' <<<"$E2E_PLACES")
    [ -n "$last" ] || e2e_fail "the question window shows no menu titles"
    e2e_locate "$last" "$E2E_MAIN" menu
    read -r x y w h <<<"$E2E_RECT"
    right=$((x + w))
    e2e_locate "$first" "$E2E_MAIN" menu
    read -r x y _ h <<<"$E2E_RECT"
    e2e_screenshot "$E2E_WORK/screen.png"
    convert "$E2E_WORK/screen.png" -crop "$((right - x))x$h+$x+$y" +repage "$1"
}

# Waits until the menu bar shows another picture than $1 (or, with "same", $1 again); leaves it in
# $2; fails with $3.
wait_menu_bar() {
    local want=differs
    [ "$1" = same ] && { want=same; shift; }
    for _ in $(seq 200); do
        look_menu_bar "$E2E_WORK/bar.png"
        local differing
        differing=$(e2e_pixels_differing "$E2E_WORK/bar.png" "$1")
        if { [ "$want" = same ] && [ "$differing" = 0 ]; } || { [ "$want" = differs ] && [ "$differing" != 0 ]; }; then
            cp "$E2E_WORK/bar.png" "$2"
            return 0
        fi
        sleep 0.05
    done
    e2e_fail "$3"
}

# Fails unless the window $1 ($2 names it) asks for no maximize button or function in its Motif
# hints and the window manager allows it no maximizing.
expect_no_maximize() {
    local hints flags functions decorations
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p')
    IFS=', ' read -r flags functions decorations _ <<<"$hints"
    [ -n "$decorations" ] || e2e_fail "the $2 has no Motif hints"
    (((flags & 2) && !(decorations & 0x41))) || e2e_fail "the $2 asks for a maximize button: $hints"
    (((flags & 1) && !(functions & 0x11))) || e2e_fail "the $2 asks to be maximizable: $hints"
    ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE ||
        e2e_fail "the window manager lets the $2 be maximized"
}

e2e_start_display
e2e_start_game "$1"
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"
look_menu_bar "$E2E_WORK/unlit.png"

for key in F10 alt; do
    hold "$key"
    wait_menu_bar "$E2E_WORK/unlit.png" "$E2E_WORK/lit-$key.png" "$key lit no menu title"
    e2e_expect_absent '^スタート$' 0.3 "$key brought up the Start prompt"
    e2e_no_menu_is_open || e2e_fail "$key opened a menu"
    # Lit is the first title alone: the same picture whichever key lit it.
    [ "$key" = F10 ] || [ "$(e2e_pixels_differing "$E2E_WORK/lit-$key.png" "$E2E_WORK/lit-F10.png")" = 0 ] ||
        e2e_fail "$key lit another title than F10"
    hold F10
    wait_menu_bar same "$E2E_WORK/unlit.png" "$E2E_WORK/unlit-again.png" "F10 after $key left a title lit"
done
cp "$E2E_WORK/lit-F10.png" "$2/menukeys-lit.png"

# From the lit title: Down opens ゲーム; Escape closes it, Escape again leaves the bar.
hold F10
wait_menu_bar "$E2E_WORK/unlit.png" "$E2E_WORK/lit.png" "F10 lit no menu title"
hold Down
e2e_wait_menu_open
hold Escape
e2e_wait_menus_closed
hold Escape
wait_menu_bar same "$E2E_WORK/unlit.png" "$E2E_WORK/unlit-again.png" "Escape left a title lit"

# F10, two to the right, Down and Enter: ヘルプ, 説明.
before=$(e2e_program_windows)
hold F10
wait_menu_bar "$E2E_WORK/unlit.png" "$E2E_WORK/lit.png" "F10 lit no menu title"
hold Right
hold Right
hold Down
e2e_wait_menu_open
hold Return
help=$(e2e_wait_new_window "$before" "説明 picked by the keys")
e2e_wait_menus_closed

expect_no_maximize "$E2E_MAIN" "question window"
expect_no_maximize "$help" "help window"
e2e_screenshot "$2/menukeys-windows.png"
hold Return # 戻る
e2e_answer_box '^スタート$'
echo "PASS: F10 and Alt light the first menu title and F10 leaves it; Down, the arrows and Enter" \
    "go on from there; the question and help windows ask for no maximize;" \
    "screenshots $2/menukeys-lit.png, $2/menukeys-windows.png"
