#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# The real program under a real Japanese input method, fcitx5 with Mozc, as pupils use it: the
# constant of a formula typed with the input method on, its commit Enter and then the judging
# Enter; Ctrl+Space (fcitx5's on/off key) on an answer button; Mozc's candidate list over the
# question window; a name typed in romaji and converted, committed with Enter and saved with the
# next Enter, in Shift-JIS. Mozc's server will not run as root, so the input method and the game
# run as user 65534 when started by root, each run with a fresh home, since Mozc learns from every
# conversion. The x and y cells show the constant only as pictures: the numbers -5 to -1 of the
# x range "－５～－１" are kept as patterns, and a question of "－２～２" is read by them.
# Usage: inputmethod.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

fullwidth=(０ １ ２ ３ ４ ５ ６ ７ ８ ９)

# The input method's session: a D-Bus session bus of the pupil's own that lives as long as fcitx5,
# and Mozc's server, which fcitx5 starts and which outlives it.
IM_SESSION_PID=""
MOZC_PID=""
bus=""

end_input_method() {
    [ -n "$IM_SESSION_PID" ] || return 0
    local fcitx
    fcitx=$(pgrep -P "$IM_SESSION_PID" -x fcitx5 || true)
    if [ -n "$fcitx" ] && [ -z "$MOZC_PID" ]; then
        MOZC_PID=$(pgrep -P "$fcitx" -x mozc_server || true)
    fi
    # Ending fcitx5 ends its session, whose bus goes with it.
    [ -z "$fcitx" ] || kill "$fcitx" 2>/dev/null || true
    [ -z "$MOZC_PID" ] || kill "$MOZC_PID" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$IM_SESSION_PID" 2>/dev/null || break
        sleep 0.05
    done
    if [ -n "$fcitx" ] && kill -0 "$IM_SESSION_PID" 2>/dev/null; then
        kill -KILL "$fcitx" 2>/dev/null || true
    fi
    wait "$IM_SESSION_PID" 2>/dev/null || true
    IM_SESSION_PID=""
}

cleanup() {
    local status=$?
    [ -z "${E2E_GAME_PID:-}" ] || kill "$E2E_GAME_PID" 2>/dev/null || true
    end_input_method
    (exit "$status")
    e2e_cleanup
}

# fcitx5's state for the focused text box: 1 off, 2 on.
im_state() {
    "${as_pupil[@]}" DBUS_SESSION_BUS_ADDRESS="$bus" fcitx5-remote 2>/dev/null || true
}

im_state_is() {
    [ "$(im_state)" = "$1" ]
}

wait_im_state() {
    e2e_wait_until "$2 (fcitx5-remote says $(im_state) before the wait)" im_state_is "$1"
}

# Ctrl+Space in the focused text box, as a pupil switches the input method on.
switch_im_on() {
    wait_im_state 1 "the input method is not off in $1"
    xdotool key ctrl+space
    wait_im_state 2 "Ctrl+Space did not switch the input method on in $1"
}

# Keys at a pupil's pace.
keys() {
    xdotool key --delay 150 "$@"
}

# The whole text of the focused box, through the clipboard.
box_text() {
    xdotool key ctrl+a ctrl+c
    xclip -o -selection clipboard 2>/dev/null || true
}

expect_box() {
    local text=""
    for _ in $(seq 40); do
        text=$(box_text)
        [ "$text" = "$1" ] && return 0
        sleep 0.25
    done
    e2e_fail "$2: the box holds '$text' ($(printf '%s' "$text" | od -An -tx1 | tr -d '\n')), not '$1'"
}

# The middle of table cell $2 (0 to 4) of row $3 (x or y) in the screenshot $1, into $4: without
# the cell's edges (6 and 7 pixels at scale 1), which the next cell overlaps.
crop_cell() {
    local cell=$2 left top width height s=$E2E_SCALE
    [ "$3" = y ] && cell=$((cell + 5))
    e2e_locate "mondai($cell)"
    read -r left top width height <<<"$E2E_RECT"
    e2e_crop_rect "$1" $((left + 6 * s)) "$top" $((width - 13 * s)) "$height" "$4"
}

same_picture() {
    [ "$(e2e_pixels_differing "$1" "$2")" = 0 ]
}

# Waits until the mark of question $1 (0 to 4) differs from the picture $2, and leaves it in $3.
wait_mark_change() {
    e2e_wait_change "sikiyo($1)" "$2" "$3" "$4"
}

# Prints the constant a of the question on screen when the patterns read it, else nothing: -4 to
# -1 for a proportion, -6 for an inverse one. The middle cells tell the kind as e2e_right_answer
# does; under x = 1 stands a for a proportion, under x = 2 a / 2 for an inverse one.
read_constant() {
    local shot=$E2E_WORK/read.png
    e2e_screenshot "$shot"
    crop_cell "$shot" 2 x "$E2E_WORK/x2.png"
    crop_cell "$shot" 2 y "$E2E_WORK/y2.png"
    local column=4 factor=2
    if same_picture "$E2E_WORK/x2.png" "$E2E_WORK/y2.png"; then
        column=3 factor=1
    fi
    crop_cell "$shot" "$column" y "$E2E_WORK/cell.png"
    for n in 1 2 3 4 5; do
        if same_picture "$E2E_WORK/cell.png" "$E2E_WORK/minus$n.png"; then
            echo $((-n * factor))
            return 0
        fi
    done
}

# Answers the question on screen (question $1, 0 to 4) with the right button and waits for its
# first mark.
pick_right() {
    e2e_pick_right_answer
    wait_mark_change "$1" "$E2E_WORK/mark-blank.png" "$E2E_WORK/mark.png" \
        "the pick of question $(($1 + 1)) was not marked"
    same_picture "$E2E_WORK/mark.png" "$E2E_WORK/mark-right.png" ||
        e2e_fail "the right answer to question $(($1 + 1)) was not marked ○"
}

# The judging Enter, and the mark of question $1 afterwards: ○○ for a right constant.
judge() {
    xdotool key Return
    wait_mark_change "$1" "$E2E_WORK/mark-right.png" "$E2E_WORK/mark.png" \
        "$2: Enter did not judge the constant"
    same_picture "$E2E_WORK/mark.png" "$E2E_WORK/mark-right-wrong.png" && e2e_fail "$2: marked ○×, not ○○"
    same_picture "$E2E_WORK/mark.png" "$E2E_WORK/mark-blank.png" && e2e_fail "$2: the mark went"
    echo "ok: $2"
}

# The cases with a negative constant, each done once, in this order: the dash that Mozc offers
# for the minus is picked last, since Mozc then puts it first for every later conversion.
minus_cases=(minus prolonged dash)

# Types the negative constant $2 with the input method on in the way of the first case left, and
# judges it as question $1.
type_negative() {
    local n=$((-$2)) what
    case ${minus_cases[0]} in
    minus)
        what="a pupil types -$n, Enter commits −${fullwidth[n]}, Enter judges it"
        xdotool type --delay 150 -- "-$n"
        keys Return
        expect_box "−${fullwidth[n]}" "$what"
        ;;
    prolonged)
        what="a pupil types -, Enter commits ー, types $n, Enter commits ${fullwidth[n]}, Enter judges ー${fullwidth[n]}"
        xdotool type --delay 150 -- "-"
        keys Return
        xdotool type --delay 150 -- "$n"
        keys Return
        expect_box "ー${fullwidth[n]}" "$what"
        ;;
    dash)
        what="a pupil converts -$n with Space, picks Mozc's ― from the candidate list, Enter commits ―${fullwidth[n]}, Enter judges it"
        xdotool type --delay 150 -- "-$n"
        keys space space
        e2e_wait_window '^Fcitx5 Input Window$' >/dev/null
        e2e_screenshot "$shots/inputmethod-candidates.png"
        e2e_expect_absent '^スタート$' 1 "a Start prompt came up over Mozc's candidate list"
        keys 9 Return # the ninth candidate: ― [ダッシュ]
        expect_box "―${fullwidth[n]}" "$what"
        e2e_expect_absent '^スタート$' 0.5 "a Start prompt came up when Mozc's candidate list closed"
        ;;
    esac
    judge "$1" "$what"
    minus_cases=("${minus_cases[@]:1}")
}

shots=$2
e2e_start_display
trap cleanup EXIT
chmod 755 "$E2E_WORK"
pupil=()
[ "$(id -u)" = 0 ] && pupil=(setpriv --reuid=65534 --regid=65534 --clear-groups)
home=$E2E_WORK/home
as_pupil=("${pupil[@]}" env HOME="$home" XDG_CONFIG_HOME="$home/.config"
    XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime")

# A fresh home whose fcitx5 profile has the Japanese keyboard and Mozc, Mozc first.
mkdir -m 700 "$home" "$home/runtime"
mkdir -p "$home/.config/fcitx5" "$E2E_WORK/game"
cat >"$home/.config/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=jp
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-jp
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE
cp "$1" "$E2E_WORK/game/hirei"
[ "$(id -u)" = 0 ] && chown -R 65534:65534 "$home" "$E2E_WORK/game"

# Asked before fcitx5 owns its name on the bus, fcitx5-remote would have the bus start another.
"${as_pupil[@]}" dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$HOME/bus"; exec fcitx5' \
    >"$E2E_WORK/fcitx5.log" 2>&1 &
IM_SESSION_PID=$!
owned=""
for _ in $(seq 400); do
    bus=$(cat "$home/bus" 2>/dev/null || true)
    if [ -n "$bus" ] && "${as_pupil[@]}" DBUS_SESSION_BUS_ADDRESS="$bus" dbus-send --session \
        --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true'; then
        owned=yes
        break
    fi
    kill -0 "$IM_SESSION_PID" 2>/dev/null || e2e_fail "fcitx5 ended: $(tail -n 5 "$E2E_WORK/fcitx5.log")"
    sleep 0.05
done
[ -n "$owned" ] || e2e_fail "fcitx5 did not take its name on the session bus"

# A sanitized game records whole stacks: the leaks of fcitx5's Qt plugin, suppressed in
# tests/sanitizers/lsan.supp, are known by its frames, which the fast unwinder's stacks often lack.
E2E_HOME=$home e2e_run_game "$E2E_WORK/game/hirei" "${as_pupil[@]}" DBUS_SESSION_BUS_ADDRESS="$bus" \
    QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx QT_DEBUG_PLUGINS=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:fast_unwind_on_malloc=0}"
grep -q 'libfcitx5platforminputcontextplugin.so" loaded library' "$E2E_WORK/game.log" ||
    e2e_fail "the game did not load fcitx5's Qt 6 plugin (fcitx5-frontend-qt6)"
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"

# The patterns: the x cells of "－５～－１" show -5 to -1. The pupil picks that range, starts,
# goes back to "－２～２" and starts again.
e2e_look "sikiyo(4)" "$E2E_WORK/mark-blank.png"
e2e_menu_pick_mouse "en(2)" # ｘの値 → －５～－１
e2e_answer_box '^ｘの値の変更$'
e2e_click_start
e2e_read_question
e2e_screenshot "$E2E_WORK/range2.png"
for n in 1 2 3 4 5; do crop_cell "$E2E_WORK/range2.png" $((5 - n)) x "$E2E_WORK/minus$n.png"; done
e2e_menu_pick_mouse "en(0)" # ｘの値 → －２～２
e2e_answer_box '^ｘの値の変更$'
e2e_click_start
e2e_read_question

# Question 1: the right pick gives the pattern of ○; the input method goes on in the formula box,
# and the constant ０, never right, gives that of ○×.
e2e_pick_right_answer
wait_mark_change 0 "$E2E_WORK/mark-blank.png" "$E2E_WORK/mark-right.png" "the first pick was not marked"
switch_im_on "the formula box"
fcitx=$(pgrep -P "$IM_SESSION_PID" -x fcitx5 || true)
MOZC_PID=$(pgrep -P "${fcitx:-0}" -x mozc_server || true)
[ -n "$MOZC_PID" ] || e2e_fail "fcitx5 runs no mozc_server"
xdotool type --delay 150 0
keys Return
expect_box "０" "a pupil types 0 with the input method on and Enter commits ０"
xdotool key Return
wait_mark_change 0 "$E2E_WORK/mark-right.png" "$E2E_WORK/mark-right-wrong.png" "Enter did not judge ０"
e2e_read_question

# Question 2, the focus on the first answer button: Ctrl+Space, meant for the input method, picks
# nothing.
xdotool key ctrl+space
e2e_expect_absent '^スタート$' 1 "Ctrl+Space on an answer button brought a Start prompt"
e2e_expect_picture "sikiyo(1)" "$E2E_WORK/mark-blank.png" \
    "Ctrl+Space on an answer button during a question picked an answer"
echo "ok: a pupil presses Ctrl+Space on an answer button during a question: nothing is picked"

# Questions until each case of a negative constant has had one; the other constants are typed as
# 1. The first game ends with a name; a later one is left as soon as the cases are done.
question=1
game=1
while :; do
    a=$(read_constant)
    pick_right "$question"
    if [ -n "$a" ] && [ ${#minus_cases[@]} -gt 0 ]; then
        type_negative "$question" "$a"
    else
        xdotool type --delay 150 1
        keys Return Return
    fi
    question=$((question + 1))
    if [ "$question" -lt 5 ]; then
        e2e_read_question
        [ "$game" -gt 1 ] && [ ${#minus_cases[@]} = 0 ] && break
        continue
    fi

    ranking=$(e2e_wait_ranking)
    e2e_wait_focus "$ranking"
    e2e_read_screen
    if [ "$game" = 1 ]; then
        # yamada, Space, Enter: 山田 in the box, and the window stays open with the file as it was.
        switch_im_on "the name box"
        cp "$E2E_WORK/game/kivou.rnk" "$E2E_WORK/before.rnk"
        xdotool type --delay 150 yamada
        keys space Return
        expect_box "山田" "a pupil types yamada, Space converts, Enter commits"
        e2e_screenshot "$shots/inputmethod-name.png"
        e2e_expect_window_stays "$ranking" 1 "the Enter that committed 山田 closed the ranking window"
        cmp -s "$E2E_WORK/game/kivou.rnk" "$E2E_WORK/before.rnk" ||
            e2e_fail "the Enter that committed 山田 changed kivou.rnk"
        echo "ok: a pupil types yamada, Space, Enter: 山田 in the box, the window open, nothing saved"
        # The next Enter saves 山田 in Shift-JIS, padded with blanks to ten bytes.
        xdotool key Return
        e2e_answer_box '^再スタート$'
        e2e_answer_box '^スタート$'
        size=$(stat -c %s "$E2E_WORK/game/kivou.rnk")
        [ "$size" = 900 ] || e2e_fail "kivou.rnk has $size bytes, not 900"
        name=$(head -c 10 "$E2E_WORK/game/kivou.rnk" | od -An -tx1 | tr -d ' \n')
        [ "$name" = 8e529363202020202020 ] ||
            e2e_fail "place 1 holds the name $name, not 山田 (8e52 9363) and six blanks"
        score=$(od -An -tu2 -j 10 -N 2 "$E2E_WORK/game/kivou.rnk" | tr -d ' ')
        ((score > 0 && score <= 50)) || e2e_fail "place 1 holds the score $score"
        echo "ok: the next Enter saves 山田 as 8e52 9363 and six blanks, with $score points"
    else
        e2e_click Form3.Command1 "$ranking" # 戻る
        e2e_answer_box '^再スタート$'
        e2e_answer_box '^スタート$'
    fi
    [ ${#minus_cases[@]} = 0 ] && break
    game=$((game + 1))
    [ "$game" -le 10 ] || e2e_fail "ten games drew too few negative constants that could be read"
    e2e_wait_focus "$E2E_MAIN"
    e2e_click_start
    question=0
    e2e_read_question
done

e2e_exit_game
end_input_method
for _ in $(seq 100); do
    kill -0 "$MOZC_PID" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$MOZC_PID" 2>/dev/null && e2e_fail "mozc_server outlived the input method"
echo "PASS: fcitx5 with Mozc: constants typed with the input method on judged right after the commit Enter (−, ー and ― for the minus); Ctrl+Space picked nothing; no Start prompt from the candidate list; 山田 committed, then saved in Shift-JIS"
