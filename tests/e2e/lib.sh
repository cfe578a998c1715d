# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Helpers for end-to-end tests: the real hirei binary in a real X server (Xvfb) with a window
# manager, driven by real clicks and keys (xdotool) and watched through screenshots.
# Usage: source lib.sh; e2e_start_display; e2e_start_game BINARY; ...
# QT_SCALE_FACTOR, when set to a whole number, is handed to the game and taken into account by the
# clicks and crops; E2E_SCREEN sets the size of the X screen.
# The places of the controls come from the running game: a probe that Qt loads into it
# (tests/e2e/probe; HIREI_E2E_PROBE names the plugin, by default the one in build/) tells where
# its widgets are. Under Wine, which loads no Linux plugin, E2E_PLACES_FILE names a file of the
# same lines instead, written by the same probe code from the same windows (hirei_snapshots).

set -euo pipefail

E2E_SCALE=${QT_SCALE_FACTOR:-1}
E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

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
    [ -z "${E2E_PROBE_DIR:-}" ] || rm -rf "$E2E_PROBE_DIR"
    if [ "$status" = 0 ] && [ -n "${E2E_WORK:-}" ]; then
        rm -rf "$E2E_WORK"
    fi
}

# Starts Xvfb on a free display and a window manager that hands the focus to new windows, as a
# desktop does. A server that ends before the window manager is up (another test's server that was
# ending took the display's socket with it) is started afresh.
e2e_start_display() {
    E2E_WORK=$(mktemp -d)
    trap e2e_cleanup EXIT
    e2e_prepare_probe
    for _ in 1 2 3; do
        e2e_try_display && return 0
        kill "$E2E_WM_PID" "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_WM_PID" "$E2E_XVFB_PID" 2>/dev/null || true
    done
    e2e_fail "the X server or the window manager ended as they started, three times"
}

# Every game that the test starts loads the probe, from a folder of its own that a game run as
# another user reads too and writes its port into (see tests/e2e/probe/probe.cpp).
e2e_prepare_probe() {
    [ -z "${E2E_PLACES_FILE:-}" ] || return 0
    local plugin=${HIREI_E2E_PROBE:-$E2E_LIB_DIR/../../build/e2eprobe/generic/libhireiprobe.so}
    [ -f "$plugin" ] || e2e_fail "no probe plugin $plugin: build the target hireiprobe, or name it in HIREI_E2E_PROBE"
    E2E_PROBE_DIR=$(mktemp -d)
    mkdir -p "$E2E_PROBE_DIR/generic" "$E2E_PROBE_DIR/ports"
    cp "$plugin" "$E2E_PROBE_DIR/generic/"
    chmod 755 "$E2E_PROBE_DIR"
    chmod 1777 "$E2E_PROBE_DIR/ports"
    export QT_PLUGIN_PATH="$E2E_PROBE_DIR${QT_PLUGIN_PATH:+:$QT_PLUGIN_PATH}"
    export QT_QPA_GENERIC_PLUGINS=hireiprobe HIREI_E2E_PROBES="$E2E_PROBE_DIR/ports"
}

# One start of the server and the window manager; returns 1 if either ended before both were up.
e2e_try_display() {
    : >"$E2E_WORK/display"
    Xvfb -displayfd 5 -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp 5>"$E2E_WORK/display" \
        >>"$E2E_WORK/xvfb.log" 2>&1 &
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
    openbox >>"$E2E_WORK/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    for _ in $(seq 400); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$E2E_WM_PID" 2>/dev/null && kill -0 "$E2E_XVFB_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    e2e_fail "the window manager did not start"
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

# Waits until no visible window's title matches, up to 10 s (or $2 s).
e2e_wait_gone() {
    for _ in $(seq $((${2:-10} * 20))); do
        e2e_search "$1" >/dev/null || return 0
        sleep 0.05
    done
    e2e_fail "window '$1' stayed open"
}

# Waits up to 10 s (or $E2E_WAIT s) until the command (the words after $1) succeeds, else fails
# saying $1.
e2e_wait_until() {
    local failure=$1
    shift
    for _ in $(seq $((${E2E_WAIT:-10} * 20))); do
        "$@" && return 0
        sleep 0.05
    done
    e2e_fail "$failure"
}

# The focused window's id.
e2e_focused() {
    xdotool getwindowfocus 2>/dev/null || true
}

e2e_has_focus() {
    [ "$(e2e_focused)" = "$1" ]
}

# Waits until the window with the given id has the keyboard focus.
e2e_wait_focus() {
    e2e_wait_until "window $1 did not get the focus" e2e_has_focus "$1"
}

# Answers the message box titled $1 with Enter (its default button) and waits for it to close.
e2e_answer_box() {
    local box
    box=$(e2e_wait_window "$1")
    e2e_wait_focus "$box"
    xdotool key Return
    e2e_wait_gone "$1"
}

# Reads the lines of the game's probe (see tests/e2e/probe/places.h) into E2E_PLACES: of the game
# E2E_GAME_PID, or under Wine those of E2E_PLACES_FILE. With E2E_KEEP_PLACES set, keeps the lines
# read last, for several places out of one look.
declare -gA E2E_PROBE_PORT=()
e2e_read_places() {
    [ -z "${E2E_KEEP_PLACES:-}" ] || [ -z "${E2E_PLACES:-}" ] || return 0
    if [ -n "${E2E_PLACES_FILE:-}" ]; then
        E2E_PLACES=$(<"$E2E_PLACES_FILE")
        return 0
    fi
    local pid=${E2E_GAME_PID:-none} port fd first=""
    port=${E2E_PROBE_PORT[$pid]:-}
    for _ in $(seq 200); do
        [ -z "$port" ] || break
        [ -f "$HIREI_E2E_PROBES/$pid" ] && port=$(<"$HIREI_E2E_PROBES/$pid")
        [ -n "$port" ] && break
        e2e_expect_game_alive
        sleep 0.05
    done
    [ -n "$port" ] || e2e_fail "the game (process $pid) started no probe: $(tail -n 3 "$E2E_WORK/game.log" 2>/dev/null)"
    E2E_PROBE_PORT[$pid]=$port
    exec {fd}<>"/dev/tcp/127.0.0.1/$port" || e2e_fail "the game's probe does not answer on port $port"
    # The first character as the answer comes, then the rest up to the end that the probe's close
    # makes (cat takes the socket in blocks, read would take it byte by byte).
    IFS= read -r -N 1 -t 10 -u "$fd" first || e2e_fail "the game's probe did not answer within 10 s"
    E2E_PLACES=$first$(cat <&"$fd")
    exec {fd}<&-
}

# Areas that several controls make up, by the controls at their two opposite corners.
declare -gA E2E_AREA=(
    [sikiyo]="sikiyo(0) sikiyo(4)" # the five result marks
    [mondai]="mondai(0) mondai(9)" # the table's ten cells
    [question]="monbang mondai(9)" # the question number and the table
)
# Areas that a test makes up itself, in twips of the question window's client area.
declare -gA E2E_TWIPS_AREA=()

# Sets E2E_RECT to the place of the control or area $1 on the screen as "X Y WIDTH HEIGHT", in
# pixels: of the question window, or with a window id $2, of that window; $3 "menu" for a menu's
# title, "item" for a menu's item (in the menu window $2), "client" for the window's client area.
# A control goes by its object name, one of the ranking or help window with that window's in front
# ("Form3.Text1"); an area by its name in E2E_AREA or E2E_TWIPS_AREA. Fails naming what it did not
# find, and with E2E_FOR_CLICK set, a widget that another one covers. Under Wine (E2E_PLACES_FILE)
# a window goes by its name alone, and the file does not say what is shown.
e2e_locate() {
    local name=$1 window=${2:-$E2E_MAIN} kind=${3:-widget} form=Form1 members=$1 twips=""
    if [ -n "${E2E_TWIPS_AREA[$name]:-}" ]; then
        twips=${E2E_TWIPS_AREA[$name]}
        kind=client
    fi
    if [[ $name == Form[23].* ]]; then
        form=${name%%.*}
        members=${name#*.}
    fi
    [ -z "${E2E_AREA[$name]:-}" ] || members=${E2E_AREA[$name]}
    e2e_read_places
    # A menu's items go by the menu's window.
    [ "$kind" != item ] || form=$(awk -v id="$window" '$1 == id { print $2; exit }' <<<"$E2E_PLACES")
    local found
    found=$(awk -v id="$window" -v form="$form" -v members="$members" -v kind="$kind" \
        -v byname="${E2E_PLACES_FILE:+1}" -v click="${E2E_FOR_CLICK:-}" '
        BEGIN { n = split(members, wanted, " "); for (i = 1; i <= n; i++) want[wanted[i]] = 1 }
        (byname ? $2 == form : $1 == id) {
            window = $2
            if ($3 == "client") client = $5 " " $6 " " $7 " " $8
            if ($3 == "client" && kind == "client") { found[$4] = 1; left = 0; top = 0; right = $7; bottom = $8 }
            else if ($3 == kind && $4 in want) {
                if (!byname && $9 != "shown") { hidden = $4; next }
                if (click && !byname && kind == "widget" && $10 != $4) { covered = $4 " lies under " $10; next }
                found[$4] = 1
                if (left == "" || $5 < left) left = $5
                if (top == "" || $6 < top) top = $6
                if (right == "" || $5 + $7 > right) right = $5 + $7
                if (bottom == "" || $6 + $8 > bottom) bottom = $6 + $8
            }
        }
        END {
            if (window == "") { print "nowindow"; exit }
            if (window != form) { print "otherwindow " window; exit }
            if (hidden != "") { print "hidden " hidden; exit }
            if (covered != "") { print "covered " covered; exit }
            for (i = 1; i <= n; i++) if (!(wanted[i] in found) && kind != "client") { print "nocontrol " wanted[i]; exit }
            print "ok", left, top, right - left, bottom - top, client
        }' <<<"$E2E_PLACES")
    case $found in
    ok*) ;;
    nowindow) e2e_fail "window $window is none of the game's windows on the screen (looking for $name of $form)" ;;
    otherwindow*) e2e_fail "window $window is the game's ${found#otherwindow } window, not $form (looking for $name)" ;;
    nocontrol*) e2e_fail "the game's $form window has no $kind ${found#nocontrol }" ;;
    hidden*) e2e_fail "the $kind ${found#hidden } of the game's $form window is not shown" ;;
    *) e2e_fail "in the game's $form window, the $kind ${found#covered }: a click would not reach it" ;;
    esac
    local x y w h cx ch
    read -r _ x y w h cx _ _ ch <<<"$found"
    # The client area lies at the window's bottom (below the question window's menu bar, which is
    # not as high under Wine as on Linux).
    local info line wx="" wy="" wh=""
    info=$(xwininfo -id "$window" 2>&1) || e2e_fail "window $window has gone: $info"
    while read -r line; do
        case $line in
        "Absolute upper-left X:"*) wx=${line##* } ;;
        "Absolute upper-left Y:"*) wy=${line##* } ;;
        "Height:"*) wh=${line##* } ;;
        esac
    done <<<"$info"
    local ox=$((wx + cx)) oy=$((wy + wh - ch)) s=$E2E_SCALE
    if [ -n "$twips" ]; then
        read -r x y w h <<<"$twips"
        E2E_RECT="$((ox + x * s / 15)) $((oy + y * s / 15)) $((w * s / 15)) $((h * s / 15))"
    else
        E2E_RECT="$((ox + x)) $((oy + y)) $w $h"
    fi
}

# Clicks the control $1 of the question window, or with a window id $2, of that window; with a
# number $3, that many times, 120 ms apart (a double click for 2).
e2e_click() {
    E2E_FOR_CLICK=1 e2e_locate "$1" "${2:-}"
    # shellcheck disable=SC2086 # the four numbers
    e2e_click_middle $E2E_RECT "${3:-1}"
}

# Clicks the middle of the rectangle of the screen's pixels at $1, $2 of width $3 and height $4,
# $5 times (default once).
e2e_click_middle() {
    e2e_click_at $(($1 + $3 / 2)) $(($2 + $4 / 2)) "${5:-1}"
}

# Clicks the screen's point $1, $2, $3 times (default once). The hand comes to rest before it
# presses, as a pupil's does: a press at once would land where the pointer was.
e2e_click_at() {
    xdotool mousemove "$1" "$2" sleep 0.05 click --repeat "${3:-1}" --delay 120 1
}

# Saves the screen as $1.
e2e_screenshot() {
    import -window root "$1"
}

# Crops the screenshot $1 to the control or area $2 (see e2e_locate) of the question window,
# or with "ID:NAME" of the window ID, and writes it to $3.
e2e_crop() {
    e2e_locate_area "$2"
    # shellcheck disable=SC2086 # the four numbers of the place
    e2e_crop_rect "$1" $E2E_RECT "$3"
}

# Sets E2E_RECT to the place of the control or area $1 of the question window, or with "ID:NAME"
# of the window ID (see e2e_locate).
e2e_locate_area() {
    if [[ $1 == *:* ]]; then
        e2e_locate "${1#*:}" "${1%%:*}"
    else
        e2e_locate "$1"
    fi
}

# Crops the screenshot $1 to a rectangle $2..$5 in twips of the question window's client area and
# writes it to $6.
e2e_crop_twips() {
    local ox oy s=$E2E_SCALE
    e2e_locate client "" client
    read -r ox oy _ <<<"$E2E_RECT"
    e2e_crop_rect "$1" $((ox + $2 * s / 15)) $((oy + $3 * s / 15)) $(($4 * s / 15)) $(($5 * s / 15)) "$6"
}

# Crops the screenshot $1 to the rectangle of the screen's pixels at $2, $3 of width $4 and
# height $5, into $6.
e2e_crop_rect() {
    convert "$1" -crop "$(e2e_geometry "$2" "$3" "$4" "$5")" +repage "$6"
}

# The rectangle at $1, $2 of width $3 and height $4 as ImageMagick writes it.
e2e_geometry() {
    echo "$3x$4+$1+$2"
}

# The picture of the control or area $1 now (as for e2e_crop) into $2.
e2e_look() {
    e2e_screenshot "$E2E_WORK/look.png"
    e2e_crop "$E2E_WORK/look.png" "$1" "$2"
}

# Number of pixels in which two images differ.
e2e_pixels_differing() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Fails if the game has ended.
e2e_expect_game_alive() {
    [ -z "${E2E_GAME_PID:-}" ] || kill -0 "$E2E_GAME_PID" 2>/dev/null ||
        e2e_fail "the game ended: $(tail -n 5 "$E2E_WORK/game.log" 2>/dev/null)"
}

# Waits up to 10 s until the picture of the area $2 (as for e2e_crop) is ($1 "same") or is not
# ($1 "differs") the image $3, and leaves it in $4; else fails with $5 and the pixels differing.
# E2E_SEEN_MS is then the time of the screenshot that showed it.
e2e_wait_picture() {
    local want=$1 area=$2 reference=$3 out=$4 differing keep="" shot=$E2E_WORK/look.png taken
    for _ in $(seq 200); do
        taken=$(e2e_milliseconds)
        e2e_screenshot "$shot"
        # The places read at the first look stay: the window's layout does not change meanwhile.
        E2E_KEEP_PLACES=$keep e2e_locate_area "$area"
        keep=1
        # shellcheck disable=SC2086 # the four numbers of the place
        differing=$(e2e_pixels_differing "${shot}[$(e2e_geometry $E2E_RECT)]" "$reference")
        if { [ "$want" = same ] && [ "$differing" = 0 ]; } || { [ "$want" = differs ] && [ "$differing" != 0 ]; }; then
            # shellcheck disable=SC2086 # the four numbers of the place
            e2e_crop_rect "$shot" $E2E_RECT "$out"
            E2E_SEEN_MS=$taken
            return 0
        fi
        e2e_expect_game_alive
        sleep 0.05
    done
    e2e_fail "$5 ($differing pixels differ)"
}

# Waits until the area $1 shows another picture than the image $2, leaves it in $3; else fails
# with $4.
e2e_wait_change() {
    e2e_wait_picture differs "$@"
}

# Waits until the area $1 shows the image $2 again; else fails with $3.
e2e_wait_same() {
    e2e_wait_picture same "$1" "$2" "$E2E_WORK/seen-same.png" "$3"
}

# Waits until the area $1 shows another picture than the image $2 (a missing file for none) and
# then holds still between two looks: what the keys before asked for is drawn whole. Leaves the
# picture in $3.
e2e_wait_drawn() {
    e2e_wait_change "$1" "$2" "$3" "nothing new was drawn in $1"
    for _ in $(seq 100); do
        E2E_KEEP_PLACES=1 e2e_look "$1" "$E2E_WORK/seen-again.png"
        [ "$(e2e_pixels_differing "$E2E_WORK/seen-again.png" "$3")" = 0 ] && return 0
        mv "$E2E_WORK/seen-again.png" "$3"
        sleep 0.05
    done
    e2e_fail "$1 did not hold still"
}

# Runs the check $2... again and again for $1 seconds, the last time at the end: a fixed watch,
# for what must not happen (a window that must not come, a picture that must not change). The
# check fails the test itself.
e2e_watch() {
    local end
    end=$(($(e2e_milliseconds) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }')))
    shift
    while :; do
        "$@"
        [ "$(e2e_milliseconds)" -lt "$end" ] || return 0
        sleep 0.05
    done
}

e2e_milliseconds() {
    echo $(($(date +%s%N) / 1000000))
}

# Fails with $4 if the area $1 shows anything but the image $2 within $3 seconds.
e2e_expect_unchanged() {
    e2e_watch "$3" e2e_expect_picture "$1" "$2" "$4"
}

# Fails with $3 unless the area $1 shows the image $2 now.
e2e_expect_picture() {
    e2e_look "$1" "$E2E_WORK/seen-now.png"
    [ "$(e2e_pixels_differing "$E2E_WORK/seen-now.png" "$2")" = 0 ] || e2e_fail "$3"
}

# The countdown: waits until the points have fallen $1 times from what they show now.
e2e_wait_ticks() {
    e2e_look tokuten "$E2E_WORK/points.png"
    for _ in $(seq "$1"); do
        e2e_wait_change tokuten "$E2E_WORK/points.png" "$E2E_WORK/points.png" "the countdown did not tick"
    done
}

# A pupil looks at a new question or window before answering it: longer than the platform's
# double-click interval (400 ms here), for which the answer buttons of a question just drawn and
# the name box of a ranking window just opened take no click and no Enter.
e2e_read_screen() {
    sleep 0.8
}

# Notes the question on the screen (or the table before a game), so that e2e_read_question can
# tell when the next one is drawn.
e2e_note_question() {
    e2e_look question "$E2E_WORK/asked.png"
}

# Waits until another question than the noted one is drawn, notes it and reads it. The answer
# buttons' quiet period starts when the program draws the question, which on a loaded machine (or
# under Wine) comes well after the click or key that asked for it.
e2e_read_question() {
    [ -f "$E2E_WORK/asked.png" ] || e2e_fail "no question was noted before this one"
    e2e_wait_change question "$E2E_WORK/asked.png" "$E2E_WORK/asked.png" "no new question was drawn"
    # The pupil reads from the moment the question showed, not from when the test had compared
    # that screenshot. The right answer is worked out meanwhile, from that screenshot and the
    # places read for it: on a loaded machine the comparing and that work alone took longer than
    # the countdown leaves after the reading, and the pick came after the first point was lost.
    local seen=$E2E_SEEN_MS
    E2E_ANSWER=$(E2E_KEEP_PLACES=1 E2E_ANSWER_SHOT=$E2E_WORK/look.png e2e_right_answer)
    local left=$((800 - ($(e2e_milliseconds) - seen)))
    [ "$left" -le 0 ] || sleep "$((left / 1000)).$(printf '%03d' $((left % 1000)))"
}

# Starts a game with スタート; e2e_read_question then waits for its first question.
e2e_click_start() {
    e2e_note_question
    e2e_click Command1
}

# Picks the right answer button for the question on screen, once the countdown has ticked
# E2E_THINK_TICKS times if set. In the first x range the middle x cell shows 0; the cell below it
# shows 0 too for y = a·x and "×" for y = a / x, so the two cells look the same exactly for a
# proportion.
e2e_pick_right_answer() {
    [ -z "${E2E_THINK_TICKS:-}" ] || e2e_wait_ticks "$E2E_THINK_TICKS"
    local answer=${E2E_ANSWER:-}
    unset E2E_ANSWER
    if [ -z "$answer" ]; then
        e2e_read_places # once for the cells and the button: the countdown runs
        answer=$(E2E_KEEP_PLACES=1 e2e_right_answer)
    fi
    E2E_KEEP_PLACES=1 e2e_click "kotae($answer)"
}

# Picks the right answer and waits until its mark is drawn, with the formula; the mark of
# question $1 (1 to 5) is then in $E2E_WORK/picked.png.
e2e_pick_right_answer_seen() {
    e2e_look "sikiyo($(($1 - 1)))" "$E2E_WORK/unpicked.png"
    e2e_pick_right_answer
    e2e_wait_change "sikiyo($(($1 - 1)))" "$E2E_WORK/unpicked.png" "$E2E_WORK/picked.png" \
        "the pick of question $1 was not marked"
}

# Prints the index of the right answer button for the question on screen (see above), or with
# E2E_ANSWER_SHOT, for the question in that screenshot.
e2e_right_answer() {
    local shot=${E2E_ANSWER_SHOT:-$E2E_WORK/question.png} x y
    [ -n "${E2E_ANSWER_SHOT:-}" ] || e2e_screenshot "$shot"
    e2e_locate "mondai(2)"
    x=$E2E_RECT
    E2E_KEEP_PLACES=1 e2e_locate "mondai(7)"
    y=$E2E_RECT
    # The two cells compared as read from the one screenshot, in one process: the countdown runs.
    # shellcheck disable=SC2086 # the four numbers of each place
    if [ "$(e2e_pixels_differing "${shot}[$(e2e_geometry $x)]" "${shot}[$(e2e_geometry $y)]")" = 0 ]; then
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
        e2e_map_characters "$1"
        xdotool type --delay 50 "$1"
    fi
}

# Gives each character of $1 beyond the keyboard a spare key of its own before any is typed, so
# that xdotool need not map a key afresh for each: a program slowed by the machine reads the new
# map only when it gets to the key, by then mapped for a later character (on two busy cores three
# of "〜タロウX" were lost so).
e2e_map_characters() {
    local LC_ALL=C.UTF-8 i code keysym map mapping=()
    local -a spares
    map=$(xmodmap -pke)
    mapfile -t spares < <(awk 'NF == 3 { print $2 }' <<<"$map" | sort -rn)
    for ((i = 0; i < ${#1}; ++i)); do
        printf -v code '%d' "'${1:i:1}"
        [ "$code" -ge 128 ] || continue
        printf -v keysym 'U%04X' "$code"
        # A key of its own already, or given one for an earlier place in $1.
        grep -qw "$keysym" <<<"$map" && continue
        [ ${#spares[@]} -gt 0 ] || e2e_fail "no spare key for ${1:i:1}"
        mapping+=(-e "keycode ${spares[0]} = $keysym")
        map+=$'\n'"keycode ${spares[0]} = $keysym"
        spares=("${spares[@]:1}")
    done
    [ ${#mapping[@]} = 0 ] || xmodmap "${mapping[@]}"
}

# Types the name $1 into the focused ranking window's name box and waits until the box shows it.
e2e_type_name_seen() {
    local box
    box="$(e2e_focused):Form3.Text1"
    e2e_look "$box" "$E2E_WORK/name-before.png"
    e2e_type_name "$1"
    e2e_wait_drawn "$box" "$E2E_WORK/name-before.png" "$E2E_WORK/name.png"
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
        if [ "$q" = 1 ] && [ -n "$shots" ]; then
            e2e_pick_right_answer_seen 1
            e2e_screenshot "$shots/formula.png"
        else
            e2e_pick_right_answer
        fi
        xdotool type --delay 20 "1"
        xdotool key Return
    done

    # The ranking window opens over the question window with the name box focused.
    E2E_RANKING=$(e2e_wait_ranking)
    e2e_wait_focus "$E2E_RANKING"
    e2e_read_screen
}

# From Start, answers questions 1 to 4 right with the formula "1" and Enter, picks question 5
# right and types its constant "1": Enter is the pupil's next key. With a number $1, from that
# question on, the ones before answered by the test.
e2e_play_questions_to_last_constant() {
    for q in $(seq "${1:-1}" 5); do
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

# Types the name $1 into the focused ranking window and presses Enter once the name box shows
# it, and answers the two prompts that follow. With a folder $2, leaves ranking.png (the name
# typed) in it.
e2e_file_name() {
    local name=$1 shots=${2:-}
    e2e_type_name_seen "$name"
    [ -z "$shots" ] || e2e_screenshot "$shots/ranking.png"
    xdotool key Return
    e2e_answer_end_prompts
}

# Answers the two prompts at the end of a game, in their order: the restart message, with no Start
# prompt over it while it is open, then the Start prompt.
e2e_answer_end_prompts() {
    local box
    box=$(e2e_wait_window '^再スタート$')
    e2e_wait_focus "$box"
    e2e_expect_absent '^スタート$' 0.5 "the Start prompt opened over the restart message"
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

# The question window's menus go by their object names (m1, m4, m5), their items by their
# actions' (m1a, en(2), ...).

# Sets E2E_MENU_OF to the menu that holds the item $1 and the item's place there, counted from 0
# without separators (what Down takes the open menu to), as "MENU INDEX".
e2e_find_menu_item() {
    e2e_read_places
    E2E_MENU_OF=$(awk -v name="$1" '
        $3 == "item" {
            if ($2 != menu) { menu = $2; n = 0 }
            if ($4 == name) { print menu, n + 0; exit }
            n++
        }' <<<"$E2E_PLACES")
    [ -n "$E2E_MENU_OF" ] || e2e_fail "the game has no menu item $1"
}

# Opens the menu $1 with a click on its title.
e2e_menu_open_mouse() {
    E2E_FOR_CLICK=1 e2e_locate "$1" "$E2E_MAIN" menu
    # shellcheck disable=SC2086 # the four numbers
    e2e_click_middle $E2E_RECT
    e2e_wait_menu_open
}

# Picks the item $1 with the mouse: its menu's title, then the item in the open menu.
e2e_menu_pick_mouse() {
    local menu popup
    e2e_find_menu_item "$1"
    read -r menu _ <<<"$E2E_MENU_OF"
    e2e_menu_open_mouse "$menu"
    e2e_read_places
    popup=$(awk -v menu="$menu" '$2 == menu && $3 == "client" && $9 == "shown" { print $1 }' <<<"$E2E_PLACES")
    [ -n "$popup" ] || e2e_fail "the menu $menu did not open for its item $1"
    E2E_KEEP_PLACES=1 e2e_locate "$1" "$popup" item
    # shellcheck disable=SC2086 # the four numbers
    e2e_click_middle $E2E_RECT
    e2e_wait_menus_closed
}

# Opens the menu $1 from the keyboard: Alt, the arrows to its title, Down.
e2e_menu_open_keys() {
    local index
    e2e_read_places
    index=$(awk -v id="$E2E_MAIN" -v byname="${E2E_PLACES_FILE:+1}" -v name="$1" '
        (byname ? $2 == "Form1" : $1 == id) && $3 == "menu" {
            if ($4 == name) { print n + 0; exit }
            n++
        }' <<<"$E2E_PLACES")
    [ -n "$index" ] || e2e_fail "the question window's menu bar has no menu $1"
    xdotool key alt
    for _ in $(seq "$index"); do xdotool key Right; done
    xdotool key Down
    e2e_wait_menu_open
}

# Picks the item $1 with the keyboard: its menu opened, the arrows to it, Enter.
e2e_menu_pick_keys() {
    local menu index
    e2e_find_menu_item "$1"
    read -r menu index <<<"$E2E_MENU_OF"
    e2e_menu_open_keys "$menu"
    for _ in $(seq "$index"); do xdotool key Down; done
    xdotool key Return
    e2e_wait_menus_closed
}

# The ids of the program's open menus: its windows that the window manager does not frame.
e2e_open_menus() {
    local id
    for id in $(xdotool search --onlyvisible --class '^hirei$' 2>/dev/null || true); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$id"
    done
    return 0
}

e2e_menu_is_open() {
    [ -n "$(e2e_open_menus)" ]
}

e2e_no_menu_is_open() {
    [ -z "$(e2e_open_menus)" ]
}

# Waits until a menu is open.
e2e_wait_menu_open() {
    e2e_wait_until "no menu opened" e2e_menu_is_open
}

# Waits until no menu is open.
e2e_wait_menus_closed() {
    e2e_wait_until "a menu stayed open" e2e_no_menu_is_open
}

# Fails if a window of the program whose title matches $1 shows up within $2 seconds: a fixed
# watch, for a window that must not come.
e2e_expect_absent() {
    e2e_watch "$2" e2e_expect_no_window "$1" "${3:-a window '$1' came up}"
}

# Fails with $2 if a window whose title matches $1 is open now.
e2e_expect_no_window() {
    ! e2e_search "$1" >/dev/null || e2e_fail "$2"
}

# Fails with $2 if a window of the program's title other than the question window opens within
# $1 seconds: a fixed watch.
e2e_expect_no_other_window() {
    e2e_watch "$1" e2e_expect_only_main "$2"
}

e2e_expect_only_main() {
    [ "$(e2e_program_windows)" = "$E2E_MAIN" ] || e2e_fail "$1"
}

# Waits until the window $1 has gone from the screen.
e2e_wait_closed() {
    for _ in $(seq 200); do
        xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
        sleep 0.05
    done
    e2e_fail "window $1 stayed open"
}

# Fails with $3 unless the window $1 stays on the screen for $2 seconds: a fixed watch.
e2e_expect_window_stays() {
    e2e_watch "$2" e2e_expect_window_open "$1" "$3"
}

e2e_expect_window_open() {
    xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || e2e_fail "$2"
}

# Prints the id of a window of the program's title that is not among the ids $1 (from
# e2e_program_windows), waiting up to 10 s (or $3 s) for it and then for its focus; fails naming
# $2.
e2e_wait_new_window() {
    local window=""
    for _ in $(seq $((${3:-10} * 20))); do
        window=$(comm -13 <(echo "$1") <(e2e_program_windows) | head -n 1)
        [ -n "$window" ] && break
        e2e_expect_game_alive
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
    e2e_pick_right_answer_seen 1
    e2e_look "Frame1(0)" "$E2E_WORK/formula-before.png"
    xdotool type --delay 20 "3"
    e2e_wait_drawn "Frame1(0)" "$E2E_WORK/formula-before.png" "$E2E_WORK/formula.png"
    import -frame -window "$E2E_MAIN" "$1/formula.png"
    xdotool key Return
    for _ in 2 3 4 5; do
        e2e_read_question
        e2e_pick_right_answer
        xdotool type --delay 20 "1"
        xdotool key Return
    done

    local ranking
    ranking=$(e2e_wait_ranking)
    e2e_wait_focus "$ranking"
    e2e_read_screen
    e2e_type_name_seen "ひれい"
    import -frame -window "$ranking" "$1/ranking.png"
    xdotool key Return
    e2e_answer_end_prompts

    e2e_click helpyo # 説明
    local help
    help=$(e2e_wait_ranking) # the help window is the other window with the program's title
    e2e_wait_drawn "$help:Form2.Command1" "$E2E_WORK/none.png" "$E2E_WORK/help-back.png"
    import -frame -window "$help" "$1/help.png"
}
