# Helpers for end-to-end tests: the real hirei binary in a real X server (Xvfb) with a window
# manager, driven by real clicks and keys (xdotool) and watched through screenshots.
# Usage: source lib.sh; e2e_start_display; e2e_start_game BINARY; ...

set -euo pipefail

e2e_fail() {
    echo "FAIL: $*" >&2
    [ -n "${E2E_WORK:-}" ] && import -display "$DISPLAY" -window root "$E2E_WORK/failure.png" 2>/dev/null &&
        echo "screen at failure: $E2E_WORK/failure.png" >&2
    exit 1
}

e2e_cleanup() {
    [ -n "${E2E_GAME_PID:-}" ] && kill "$E2E_GAME_PID" 2>/dev/null || true
    [ -n "${E2E_WM_PID:-}" ] && kill "$E2E_WM_PID" 2>/dev/null || true
    [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
}

# Starts Xvfb on a free display and a window manager that hands the focus to new windows, as a
# desktop does.
e2e_start_display() {
    E2E_WORK=$(mktemp -d)
    trap e2e_cleanup EXIT
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$E2E_WORK/display" \
        >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    local number=""
    for _ in $(seq 200); do
        number=$(cat "$E2E_WORK/display")
        [ -n "$number" ] && break
        sleep 0.05
    done
    [ -n "$number" ] || e2e_fail "Xvfb did not start"
    export DISPLAY=":$number"
    openbox >"$E2E_WORK/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    e2e_fail "the window manager did not start"
}

# Copies the binary into a folder of its own (its ranking file goes beside it) and starts it.
e2e_start_game() {
    E2E_GAME_DIR="$E2E_WORK/game"
    mkdir -p "$E2E_GAME_DIR"
    cp "$1" "$E2E_GAME_DIR/hirei"
    unset QT_QPA_PLATFORM
    HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK" "$E2E_GAME_DIR/hirei" >"$E2E_WORK/game.log" 2>&1 &
    E2E_GAME_PID=$!
    E2E_MAIN=$(e2e_wait_window '^比例・反比例ゲーム$')
}

# Prints the id of the visible window whose title matches, waiting up to 10 s for it.
e2e_wait_window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended while waiting for '$1'"
        sleep 0.05
    done
    e2e_fail "no window '$1'"
}

# Waits until no visible window's title matches.
e2e_wait_gone() {
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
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
        END { print x, y + h - 401 }'
}

# Clicks the middle of a control given in the window's design units (twips) of the client area.
e2e_click_twips() {
    local left=$1 top=$2 width=$3 height=$4 ox oy
    read -r ox oy < <(e2e_client_origin)
    xdotool mousemove $((ox + (left + width / 2) / 15)) $((oy + (top + height / 2) / 15)) sleep 0.05 click 1
}

# Saves the screen as $1.
e2e_screenshot() {
    import -window root "$1"
}

# Crops the screenshot $1 to a client-area rectangle in twips and writes it to $2.
e2e_crop_twips() {
    local ox oy
    read -r ox oy < <(e2e_client_origin)
    convert "$1" -crop "$(($4 / 15))x$(($5 / 15))+$((ox + $2 / 15))+$((oy + $3 / 15))" +repage "$6"
}

# Number of pixels in which two images differ.
e2e_pixels_differing() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}
