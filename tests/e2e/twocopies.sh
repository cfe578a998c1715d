#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Two copies of the real program started from one folder, as at a classroom PC: both play a game
# and reach the name prompt, then the second files its score and the first one after it. Both
# names and scores must be in the one kivou.rnk beside them.
# Usage: twocopies.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

export E2E_SCREEN=${E2E_SCREEN:-1600x1000x24}
e2e_start_display
E2E_OWN_WINDOWS=1 # the lookups find the windows of the copy in E2E_GAME_PID only
E2E_GAME_DIR="$E2E_WORK/game"
mkdir -p "$E2E_GAME_DIR"
cp "$1" "$E2E_GAME_DIR/hirei"

# Makes the copy started as $1 the one that the helpers drive, and brings its window up: the
# ranking window while it is open, else the question window.
declare -A pid main ranking
drive() {
    E2E_GAME_PID=${pid[$1]}
    E2E_MAIN=${main[$1]}
    xdotool windowactivate --sync "${ranking[$1]:-${main[$1]}}" 2>/dev/null || true
}

start_copy() {
    e2e_run_game "$E2E_GAME_DIR/hirei"
    mv "$E2E_WORK/game.log" "$E2E_WORK/game-$1.log" # it goes on writing there
    pid[$1]=$E2E_GAME_PID
    main[$1]=$E2E_MAIN
    E2E_MORE_PIDS="${E2E_MORE_PIDS:-} $E2E_GAME_PID"
}

start_copy A
e2e_play_to_ranking
ranking[A]=$E2E_RANKING

start_copy B
e2e_play_to_ranking
ranking[B]=$E2E_RANKING
e2e_screenshot "$2/two-copies.png"

# B files first. Its window is still the focused one.
e2e_file_name BBB
ranking[B]=""

# Then A, whose window has stayed open all this time.
drive A
e2e_wait_focus "${ranking[A]}"
e2e_file_name AAA
ranking[A]=""
e2e_screenshot "$2/two-copies-after.png"

# Both at 50 points: the later filing above the earlier one, and nothing else in the file.
file="$E2E_GAME_DIR/kivou.rnk"
e2e_expect_first_place "$file" AAA 50
second=$(head -c 24 "$file" | tail -c 12 | od -An -tx1 | tr -d ' \n')
expected=$(printf '%-10s' BBB | od -An -tx1 | tr -d ' \n')3200
[ "$second" = "$expected" ] || e2e_fail "place 2 of the first range holds $second, not $expected (BBB, 50)"
rest=$(tail -c +25 "$file" | od -An -tx1 | tr -d ' \n')
blank=$(printf '%-10s\0\0' '' | od -An -tx1 | tr -d ' \n')
[ "$rest" = "$(printf "$blank%.0s" $(seq 73))" ] || e2e_fail "records 3 to 75 are not blank"

for copy in A B; do
    drive "$copy"
    e2e_exit_game
done
echo "PASS: two copies in one folder filed BBB and then AAA, both with 50 points, into one kivou.rnk"
