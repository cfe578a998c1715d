# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Helpers for end-to-end tests: the real hirei binary in a real X server (Xvfb) with a window
# manager, driven by real clicks and keys (xdotool) and watched through screenshots.
# Usage: source lib.sh; e2e_start_display; e2e_start_game BINARY; ...
# QT_SCALE_FACTOR, when set to a whole number, is handed to the game and taken into account by the
# clicks and crops; E2E_SCREEN sets the size of the X screen.

set -euo pipefail

E2E_SCALE=${QT_SCALE_FACTOR:-1}

e2e_fail() {
    echo "FAIL: $*" >&2
    [ -n "${E2E_WORK:-}" ] && import -display "$DISPLAY" -window root "$E2E_WORK/failure.png" 2>/dev/null &&
        echo "screen at failure: $E2E_WORK/failure.png" >&2
    exit 1
}

# The work folder is kept when the test failed, for its screenshot and logs.
e2e_cleanup() {
    local status=$?
    [ -n "${E2E_GAME_PID:-}" ] && kill "$E2E_GAME_PID" 2>/dev/null || true
    [ -n "${E2E_MORE_PIDS:-}" ] && kill $E2E_MORE_PIDS 2>/dev/null || true
    [ -n "${E2E_WM_PID:-}" ] && kill "$E2E_WM_PID" 2>/dev/null || true
    [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ "$status" = 0 ] && [ -n "${E2E_WORK:-}" ]; then
        rm -rf "$E2E_WORK"
    fi
}

# Starts Xvfb on a free display and a window manager that hands the focus to new windows, as a
# desktop does. Servers started at the same moment by tests run in parallel may both take one
# display number, and the window manager then cannot connect: the pair is started again.
e2e_start_display() {
    E2E_WORK=$(mktemp -d)
    trap e2e_cleanup EXIT
    local attempt
    for attempt in 1 2 3; do
        e2e_try_display && return 0
        kill "$E2E_WM_PID" "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_WM_PID" "$E2E_XVFB_PID" 2>/dev/null || true
        echo "display ${DISPLAY:-} not usable (attempt $attempt): $(tail -n 1 "$E2E_WORK/openbox.log")" >&2
    done
    e2e_fail "the window manager did not start"
}

# One try of the above; fails when the window manager cannot use the display.
e2e_try_display() {
    : >"$E2E_WORK/display"
    Xvfb -displayfd 5 -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp 5>"$E2E_WORK/display" \
        >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    # Up to 20 s each for the server and the window manager: on a loaded machine (the whole suite
    # at once) they start slowly, and a ready one ends the wait at once.
    local number=""
    for _ in $(seq 400); do
        number=$(cat "$E2E_WORK/display")
        [ -n "$number" ] && break
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    [ -n "$number" ] || e2e_fail "Xvfb did not start"
    export DISPLAY=":$number"
    openbox >"$E2E_WORK/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    for _ in $(seq 400); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$E2E_WM_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Copies the binary into a folder of its own (its ranking file goes beside it) and starts it.
e2e_start_game() {
    E2E_GAME_DIR="$E2E_WORK/game"
    mkdir -p "$E2E_GAME_DIR"
    cp "$1" "$E2E_GAME_DIR/hirei"
    e2e_run_game "$E2E_GAME_DIR/hirei"
}

# Starts the binary where it is, with HOME and XDG_RUNTIME_DIR in E2E_HOME (default: a new folder
# in the work folder); any further words are a command that runs it, e.g. as another user.
e2e_run_game() {
    local binary=$1
    shift
    local home=${E2E_HOME:-$E2E_WORK/home}
    mkdir -p -m 700 "$home"
    unset QT_QPA_PLATFORM
    "$@" env HOME="$home" XDG_RUNTIME_DIR="$home" "$binary" >"$E2E_WORK/game.log" 2>&1 &
    E2E_GAME_PID=$!
    E2E_MAIN=$(e2e_wait_window '^比例・反比例ゲーム$')
}

# Two or more copies of the program started from one folder, as at a classroom PC, on a screen
# large enough for them all: e2e_start_copies BINARY makes the display and the folder, each
# e2e_start_copy NAME starts one, and e2e_drive NAME makes that one the copy that the helpers
# drive. Their process ids, question windows and (while open) ranking windows are kept by name.
declare -A E2E_COPY_PID E2E_COPY_MAIN E2E_COPY_RANKING
e2e_start_copies() {
    export E2E_SCREEN=${E2E_SCREEN:-1600x1000x24}
    e2e_start_display
    E2E_OWN_WINDOWS=1 # the lookups find the windows of the copy in E2E_GAME_PID only
    E2E_GAME_DIR="$E2E_WORK/game"
    mkdir -p "$E2E_GAME_DIR"
    cp "$1" "$E2E_GAME_DIR/hirei"
}

e2e_start_copy() {
    e2e_run_game "$E2E_GAME_DIR/hirei"
    mv "$E2E_WORK/game.log" "$E2E_WORK/game-$1.log" # it goes on writing there
    E2E_COPY_PID[$1]=$E2E_GAME_PID
    E2E_COPY_MAIN[$1]=$E2E_MAIN
    E2E_MORE_PIDS="${E2E_MORE_PIDS:-} $E2E_GAME_PID"
}

# Brings the copy's window up: the ranking window while it is open, else the question window.
e2e_drive() {
    E2E_GAME_PID=${E2E_COPY_PID[$1]}
    E2E_MAIN=${E2E_COPY_MAIN[$1]}
    xdotool windowactivate --sync "${E2E_COPY_RANKING[$1]:-${E2E_COPY_MAIN[$1]}}" 2>/dev/null || true
}

# Prints the ids of the visible windows whose title matches. With E2E_OWN_WINDOWS set, only
# those of the game started last (E2E_GAME_PID), for tests that run two copies at once.
e2e_search() {
    if [ -n "${E2E_OWN_WINDOWS:-}" ]; then
        xdotool search --all --onlyvisible --pid "$E2E_GAME_PID" --name "$1" 2>/dev/null
    else
        xdotool search --onlyvisible --name "$1" 2>/dev/null
    fi
}

# Prints the id of the visible window whose title matches, waiting up to 10 s for it.
e2e_wait_window() {
    local id
    for _ in $(seq 200); do
        id=$(e2e_search "$1" | tail -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended while waiting for '$1'"
        sleep 0.05
    done
    e2e_fail "no window '$1'"
}

# Waits until no visible window's title matches.
e2e_wait_gone() {
    for _ in $(seq 200); do
        e2e_search "$1" >/dev/null || return 0
        sleep 0.05
    done
    e2e_fail "window '$1' stayed open"
}

# The focused window's id.
e2e_focused() {
    xdotool getwindowfocus 2>/dev/null || true
}

# Waits until the window with the given id has the keyboard focus.
e2e_wait_focus() {
    for _ in $(seq 200); do
        [ "$(e2e_focused)" = "$1" ] && return 0
        sleep 0.05
    done
    e2e_fail "window $1 did not get the focus"
}

# Answers the message box titled $1 with Enter (its default button) and waits for it to close.
e2e_answer_box() {
    local box
    box=$(e2e_wait_window "$1")
    e2e_wait_focus "$box"
    xdotool key Return
    e2e_wait_gone "$1"
}

# Origin of the question window's client area (below its menu bar) on the screen, as "X Y".
e2e_client_origin() {
    xwininfo -id "$E2E_MAIN" | awk '
        /Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF }
        /^  Height/ { h = $NF }
        END { print x, y + h - 401 * scale }' scale="$E2E_SCALE"
}

# The controls the tests press, by object name (ranking and help windows' prefixed with the
# window's), as their left, top, width and height in twips of their window's client area.
declare -gA E2E_CONTROL=(
    [Command1]="2880 5040 1935 855"      # スタート
    [Command3]="4920 5400 2175 495"      # ｘの値の表示・変更
    [Command5]="7200 5280 1335 615"      # 終了
    [tokutenyo]="120 4680 2655 1215"     # 得点
    [helpyo]="1320 1560 855 495"         # 説明
    ["kotae(0)"]="3240 2640 2415 495"      # ｙはｘに比例 (in Frame1 at 2880, 2160)
    ["kotae(1)"]="5880 2640 2415 495"      # ｙはｘに反比例
    [Form3.Command1]="3240 5760 732 372" # 戻る
    [Form3.Command2]="3240 120 732 372"  # 初期化
    [Form2.Command1]="4800 6120 975 495" # 戻る
)

# Clicks the control $1 of the question window, or with a window id $2, of that window.
e2e_click() {
    local place=${E2E_CONTROL[$1]:-}
    [ -n "$place" ] || e2e_fail "no control $1 in E2E_CONTROL"
    # shellcheck disable=SC2086
    if [ $# -gt 1 ]; then e2e_click_window_twips "$2" $place; else e2e_click_twips $place; fi
}

# Clicks the middle of a control given in the window's design units (twips) of the client area.
e2e_click_twips() {
    local left=$1 top=$2 width=$3 height=$4 ox oy
    read -r ox oy < <(e2e_client_origin)
    xdotool mousemove $((ox + (left + width / 2) * E2E_SCALE / 15)) \
        $((oy + (top + height / 2) * E2E_SCALE / 15)) sleep 0.05 click 1
}

# Saves the screen as $1.
e2e_screenshot() {
    import -window root "$1"
}

# Crops the screenshot $1 to a client-area rectangle in twips and writes it to $2.
e2e_crop_twips() {
    local ox oy
    read -r ox oy < <(e2e_client_origin)
    local s=$E2E_SCALE
    convert "$1" -crop "$(($4 * s / 15))x$(($5 * s / 15))+$((ox + $2 * s / 15))+$((oy + $3 * s / 15))" \
        +repage "$6"
}

# Number of pixels in which two images differ.
e2e_pixels_differing() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

# A pupil looks at a new question or window before answering it: longer than the platform's
# double-click interval (400 ms here), for which the answer buttons of a question just drawn and
# the name box of a ranking window just opened take no click and no Enter.
e2e_read_screen() {
    sleep 0.8
}

# The question number and the table, which change with every question drawn.
e2e_crop_question() {
    e2e_crop_twips "$1" 1320 120 7215 1935 "$2"
}

# Notes the question on the screen (or the table before a game), so that e2e_read_question can
# tell when the next one is drawn.
e2e_note_question() {
    e2e_screenshot "$E2E_WORK/now.png"
    e2e_crop_question "$E2E_WORK/now.png" "$E2E_WORK/asked.png"
}

# Waits until another question than the noted one is drawn, notes it and reads it. The answer
# buttons' quiet period starts when the program draws the question, which on a loaded machine (or
# under Wine) comes well after the click or key that asked for it.
e2e_read_question() {
    [ -f "$E2E_WORK/asked.png" ] || e2e_fail "no question was noted before this one"
    for _ in $(seq 200); do
        e2e_screenshot "$E2E_WORK/now.png"
        e2e_crop_question "$E2E_WORK/now.png" "$E2E_WORK/question-now.png"
        if [ "$(e2e_pixels_differing "$E2E_WORK/question-now.png" "$E2E_WORK/asked.png")" != 0 ]; then
            mv "$E2E_WORK/question-now.png" "$E2E_WORK/asked.png"
            e2e_read_screen
            return 0
        fi
        [ -z "${E2E_GAME_PID:-}" ] || kill -0 "$E2E_GAME_PID" 2>/dev/null ||
            e2e_fail "the game ended: $(tail -n 5 "$E2E_WORK/game.log")"
        sleep 0.05
    done
    e2e_fail "no new question was drawn"
}

# Starts a game with スタート; e2e_read_question then waits for its first question.
e2e_click_start() {
    e2e_note_question
    e2e_click Command1
}

# Picks the right answer button for the question on screen, after E2E_THINK seconds if set. In
# the first x range the middle x cell shows 0; the cell below it shows 0 too for y = a·x and "×"
# for y = a / x, so the two cells look the same exactly for a proportion.
e2e_pick_right_answer() {
    [ -z "${E2E_THINK:-}" ] || sleep "$E2E_THINK"
    e2e_click "kotae($(e2e_right_answer))"
}

# Prints the index of the right answer button for the question on screen (see above).
e2e_right_answer() {
    local shot="$E2E_WORK/question.png"
    e2e_screenshot "$shot"
    e2e_crop_twips "$shot" 5280 360 1095 735 "$E2E_WORK/x.png"
    e2e_crop_twips "$shot" 5280 1320 1095 735 "$E2E_WORK/y.png"
    if [ "$(e2e_pixels_differing "$E2E_WORK/x.png" "$E2E_WORK/y.png")" = 0 ]; then
        echo 0
    else
        echo 1
    fi
}

# Prints the id of the program's second window with the program's title (the ranking window
# over the question window), waiting up to 10 s for it.
e2e_wait_ranking() {
    local ranking=""
    for _ in $(seq 200); do
        for id in $(e2e_search '^比例・反比例ゲーム$' || true); do
            [ "$id" != "$E2E_MAIN" ] && ranking=$id
        done
        [ -n "$ranking" ] && { echo "$ranking"; return 0; }
        sleep 0.05
    done
    e2e_fail "the ranking window did not open"
}

# Types the name $1 into the focused name box, key by key; with E2E_PASTE_NAMES set, pastes it by
# Ctrl+V from the X clipboard instead (Wine reads the keyboard map once, so the keys that xdotool
# maps afresh for each character beyond the keyboard all arrive there as the first one).
e2e_type_name() {
    if [ -n "${E2E_PASTE_NAMES:-}" ]; then
        printf '%s' "$1" | xclip -selection clipboard >/dev/null 2>&1
        xdotool key ctrl+v
    else
        xdotool type --delay 50 "$1"
    fi
}

# From the Start prompt: Start, then the first $1 questions answered right, each with the
# formula "1" and Enter; the next question is then on the screen.
e2e_start_and_answer() {
    e2e_answer_box '^スタート$'
    e2e_wait_focus "$E2E_MAIN"
    e2e_click_start
    for _ in $(seq "$1"); do
        e2e_read_question
        e2e_pick_right_answer
        xdotool type --delay 20 "1"
        xdotool key Return
    done
}

# Plays a game from the Start prompt up to the ranking window: five right answers, each with the
# formula "1" and Enter. The ranking window's id is then in E2E_RANKING, its name box focused.
# With a folder $1, leaves formula.png (question 1 after the pick) in it.
e2e_play_to_ranking() {
    local shots=${1:-}
    e2e_answer_box '^スタート$'
    e2e_wait_focus "$E2E_MAIN"
    e2e_click_start
    for q in 1 2 3 4 5; do
        e2e_read_question
        e2e_pick_right_answer
        [ "$q" = 1 ] && [ -n "$shots" ] && { sleep 0.3; e2e_screenshot "$shots/formula.png"; }
        xdotool type --delay 20 "1"
        xdotool key Return
    done

    # The ranking window opens over the question window with the name box focused.
    E2E_RANKING=$(e2e_wait_ranking)
    e2e_wait_focus "$E2E_RANKING"
    e2e_read_screen
}

# From Start, answers questions 1 to 4 right with the formula "1" and Enter, picks question 5
# right and types its constant "1": Enter is the pupil's next key.
e2e_play_questions_to_last_constant() {
    for q in 1 2 3 4 5; do
        e2e_read_question
        e2e_pick_right_answer
        xdotool type --delay 20 "1"
        [ "$q" = 5 ] || xdotool key Return
    done
}

# The same from the Start prompt of a program just started.
e2e_play_to_last_constant() {
    e2e_answer_box '^スタート$'
    e2e_wait_focus "$E2E_MAIN"
    e2e_click_start
    e2e_play_questions_to_last_constant
}

# Types the name $1 into the focused ranking window and presses Enter, and answers the two
# prompts that follow. With a folder $2, leaves ranking.png (the name typed) in it.
e2e_file_name() {
    local name=$1 shots=${2:-}
    e2e_type_name "$name"
    sleep 0.2
    [ -n "$shots" ] && e2e_screenshot "$shots/ranking.png"
    xdotool key Return
    e2e_answer_end_prompts
}

# Answers the two prompts at the end of a game, in their order: the restart message, with no Start
# prompt over it while it is open, then the Start prompt.
e2e_answer_end_prompts() {
    local box
    box=$(e2e_wait_window '^再スタート$')
    e2e_wait_focus "$box"
    for _ in $(seq 10); do
        e2e_search '^スタート$' >/dev/null && e2e_fail "the Start prompt opened over the restart message"
        sleep 0.05
    done
    xdotool key Return
    e2e_wait_gone '^再スタート$'
    e2e_answer_box '^スタート$'
}

# Plays one whole game from the Start prompt and files it under the name $1. With a folder $2,
# leaves formula.png (question 1 after the pick) and ranking.png (the name typed) in it.
e2e_play_game() {
    e2e_play_to_ranking "${2:-}"
    e2e_file_name "$1" "${2:-}"
}

# Clicks Exit and waits up to 10 s for the program to end by itself, with exit status 0.
e2e_exit_game() {
    e2e_click Command5 # 終了
    e2e_wait_exit
}

# Waits up to 10 s for the program to end by itself, with exit status 0.
e2e_wait_exit() {
    for _ in $(seq 200); do
        if ! kill -0 "$E2E_GAME_PID" 2>/dev/null; then
            local status=0
            wait "$E2E_GAME_PID" || status=$?
            E2E_GAME_PID=""
            [ "$status" = 0 ] || e2e_fail "the game ended with status $status: $(tail -n 5 "$E2E_WORK/game.log")"
            return 0
        fi
        sleep 0.05
    done
    e2e_fail "the game did not end"
}

# Fails unless the ranking file $1 was written whole (75 records, 900 bytes) with the ASCII name
# $2 and the score $3 in place 1 of the first range.
e2e_expect_first_place() {
    local file=$1 name=$2 score=$3
    [ -f "$file" ] || e2e_fail "no $file"
    local size
    size=$(stat -c %s "$file")
    [ "$size" = 900 ] || e2e_fail "$file has $size bytes, not 900"
    local first expected
    first=$(head -c 12 "$file" | od -An -tx1 | tr -d ' \n')
    expected=$(printf '%-10s' "$name" | od -An -tx1 | tr -d ' \n')$(printf '%02x%02x' $((score & 255)) $((score >> 8 & 255)))
    [ "$first" = "$expected" ] ||
        e2e_fail "place 1 of the first range holds $first, not $expected ($name, $score)"
}

# The screen position of the top left corner of the window with id $1, as "X Y".
e2e_window_origin() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF }
        END { print x, y }'
}

# Clicks the middle of a control given in twips of the client area of the window with id $1
# (a window without a menu bar).
e2e_click_window_twips() {
    local id=$1 left=$2 top=$3 width=$4 height=$5 ox oy
    read -r ox oy < <(e2e_window_origin "$id")
    xdotool mousemove $((ox + (left + width / 2) * E2E_SCALE / 15)) \
        $((oy + (top + height / 2) * E2E_SCALE / 15)) sleep 0.05 click 1
}

# The centre of the window $1 on the screen, as "X Y".
e2e_window_centre() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF }
        /^  Width/ { w = $NF }
        /^  Height/ { h = $NF }
        END { print int(x + w / 2), int(y + h / 2) }'
}

# Fails unless the window $1 has its centre within 10 pixels of the centre of the window $2.
e2e_expect_centred_over() {
    local x1 y1 x2 y2
    read -r x1 y1 < <(e2e_window_centre "$1")
    read -r x2 y2 < <(e2e_window_centre "$2")
    local dx=$((x1 - x2)) dy=$((y1 - y2))
    [ "${dx#-}" -le 10 ] && [ "${dy#-}" -le 10 ] ||
        e2e_fail "$3 has its centre at $x1,$y1, not over the question window's $x2,$y2"
}

# Menus of the question window: menu $1 (0 ゲーム, 1 ｘの値, 2 ヘルプ) and the item $2 of it,
# counted without separators. Places are those of the menu bar and its popups at scale 1, from
# the window's top left corner.
E2E_MENU_TITLE_X=(30 84 139)
E2E_MENU_ITEM_X=(59 110 155)
E2E_MENU_ITEM_Y=("35 62 89" "35 59 83 107" "35")

e2e_main_origin() {
    e2e_window_origin "$E2E_MAIN"
}

# Opens menu $1 with a click on its title.
e2e_menu_open_mouse() {
    local ox oy
    read -r ox oy < <(e2e_main_origin)
    xdotool mousemove $((ox + E2E_MENU_TITLE_X[$1])) $((oy + 9)) sleep 0.05 click 1
    sleep 0.3
}

# Picks item $2 of menu $1 with the mouse.
e2e_menu_pick_mouse() {
    local ox oy ys
    e2e_menu_open_mouse "$1"
    read -r ox oy < <(e2e_main_origin)
    read -r -a ys <<<"${E2E_MENU_ITEM_Y[$1]}"
    xdotool mousemove $((ox + E2E_MENU_ITEM_X[$1])) $((oy + ys[$2])) sleep 0.1 click 1
}

# Opens menu $1 from the keyboard: Alt, the arrows to its title, Down.
e2e_menu_open_keys() {
    xdotool key alt
    sleep 0.2
    for _ in $(seq "$1"); do xdotool key Right; done
    xdotool key Down
    sleep 0.3
}

# Picks item $2 of menu $1 with the keyboard: arrows, then Enter.
e2e_menu_pick_keys() {
    e2e_menu_open_keys "$1"
    for _ in $(seq "$2"); do xdotool key Down; done
    xdotool key Return
}

# Fails if a window whose title matches $1 shows up within $2 seconds.
e2e_expect_absent() {
    local tries
    tries=$(awk -v s="$2" 'BEGIN { print int(s / 0.05) }')
    for _ in $(seq "$tries"); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && e2e_fail "${3:-a window '$1' came up}"
        sleep 0.05
    done
}

# Prints the id of a window of the program's title that is not among the ids $1 (from
# e2e_program_windows), waiting up to 10 s for it and then for its focus; fails naming $2.
e2e_wait_new_window() {
    local window=""
    for _ in $(seq 200); do
        window=$(comm -13 <(echo "$1") <(e2e_program_windows) | head -n 1)
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || e2e_fail "no window opened for $2"
    e2e_wait_focus "$window"
    echo "$window"
}

# The icon sizes the window $1 offers the window manager, one "Icon (W x H)" line each.
e2e_icon_sizes() {
    xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' || true
}

# The same, waiting up to 5 s for the theme's icon, which comes in several sizes (a window without
# one offers Qt's or the window manager's, in one size): the program sets it only once its window
# has been painted.
e2e_theme_icon_sizes() {
    local sizes=""
    for _ in $(seq 100); do
        sizes=$(e2e_icon_sizes "$1")
        [ "$(echo "$sizes" | grep -c Icon)" -gt 1 ] && break
        sleep 0.05
    done
    echo "$sizes"
}

# Prints the ids of the visible windows with the program's title.
e2e_program_windows() {
    xdotool search --onlyvisible --name '^比例・反比例ゲーム$' 2>/dev/null | sort || true
}

# From the Start prompt of a game just started: the question window during a question
# (question.png) and after a right pick with the formula box shown (formula.png), the ranking
# window while a name is typed (ranking.png) and the help window (help.png), each into the
# folder $1.
e2e_take_screenshots() {
    e2e_answer_box '^スタート$'
    e2e_wait_focus "$E2E_MAIN"

    e2e_click_start
    e2e_read_question # before the first tick: the points show 10
    import -frame -window "$E2E_MAIN" "$1/question.png"
    e2e_pick_right_answer
    sleep 0.3
    xdotool type --delay 20 "3"
    sleep 0.2
    import -frame -window "$E2E_MAIN" "$1/formula.png"
    xdotool key Return
    for _ in 2 3 4 5; do
        e2e_read_question
        e2e_pick_right_answer
        sleep 0.2
        xdotool type --delay 20 "1"
        xdotool key Return
    done

    local ranking
    ranking=$(e2e_wait_ranking)
    e2e_wait_focus "$ranking"
    e2e_read_screen
    e2e_type_name "ひれい"
    sleep 0.3
    import -frame -window "$ranking" "$1/ranking.png"
    xdotool key Return
    e2e_answer_end_prompts

    e2e_click helpyo # 説明
    local help
    help=$(e2e_wait_ranking) # the help window is the other window with the program's title
    sleep 0.3
    import -frame -window "$help" "$1/help.png"
}
