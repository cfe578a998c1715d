#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# Two copies of the real program started from one folder, as at a classroom PC: both play a game
# and reach the name prompt, then the second files its score and the first one after it. Both
# names and scores must be in the one kivou.rnk beside them. The second copy's window opens
# beside the first one's, and each ranking and help window over its own question window.
# Usage: twocopies.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

e2e_start_copies "$1"

e2e_start_copy A
e2e_play_to_ranking
E2E_COPY_RANKING[A]=$E2E_RANKING
e2e_expect_centred_over "${E2E_COPY_RANKING[A]}" "${E2E_COPY_MAIN[A]}" "the first copy's ranking window"

e2e_start_copy B
# The second copy's question window opens beside the first one's, not hidden under it.
read -r ax ay < <(e2e_window_centre "${E2E_COPY_MAIN[A]}")
read -r bx by < <(e2e_window_centre "${E2E_COPY_MAIN[B]}")
[ $((bx - ax)) -ge 20 ] && [ $((by - ay)) -ge 20 ] ||
    e2e_fail "the second copy's window opened at $bx,$by, over the first one's at $ax,$ay"
e2e_play_to_ranking
E2E_COPY_RANKING[B]=$E2E_RANKING
e2e_expect_centred_over "${E2E_COPY_RANKING[B]}" "${E2E_COPY_MAIN[B]}" "the second copy's ranking window"
e2e_screenshot "$2/two-copies.png"

# B files first. Its window is still the focused one.
e2e_file_name BBB
E2E_COPY_RANKING[B]=""

# Then A, whose window has stayed open all this time.
e2e_drive A
e2e_wait_focus "${E2E_COPY_RANKING[A]}"
e2e_file_name AAA
E2E_COPY_RANKING[A]=""
e2e_screenshot "$2/two-copies-after.png"

# Both in the first range's places 1 and 2, best first and the later filing above an equal
# score (each game scores 50 unless a countdown ticked on a slow machine), and nothing else in
# the file.
file="$E2E_GAME_DIR/kivou.rnk"
[ -f "$file" ] || e2e_fail "no $file"
[ "$(stat -c %s "$file")" = 900 ] || e2e_fail "$file has $(stat -c %s "$file") bytes, not 900"
# The name (blanks dropped) and the score of record $1.
record() {
    local bytes
    bytes=$(dd if="$file" bs=12 skip=$(($1 - 1)) count=1 status=none | od -An -v -tu1)
    awk '{ name = ""; for (i = 1; i <= 10; i++) if ($i != 32) name = name sprintf("%c", $i)
           print (name == "" ? "(empty)" : name), $11 + 256 * $12 }' <<<"$bytes"
}
read -r first first_score < <(record 1)
read -r second second_score < <(record 2)
case "$first $second" in
"AAA BBB" | "BBB AAA") ;;
*) e2e_fail "places 1 and 2 hold '$first' and '$second', not AAA and BBB" ;;
esac
[ "$second_score" -gt 0 ] || e2e_fail "$second was filed with $second_score points"
[ "$first_score" -gt "$second_score" ] || { [ "$first_score" = "$second_score" ] && [ "$first" = AAA ]; } ||
    e2e_fail "place 1 holds $first $first_score above $second $second_score"
rest=$(tail -c +25 "$file" | od -An -v -tx1 | tr -d ' \n')
blank=$(printf '%-10s\0\0' '' | od -An -v -tx1 | tr -d ' \n')
[ "$rest" = "$(printf "$blank%.0s" $(seq 73))" ] || e2e_fail "records 3 to 75 are not blank"

# The help window of the second copy opens over its own question window.
e2e_drive B
e2e_wait_focus "${E2E_COPY_MAIN[B]}"
before=$(e2e_program_windows)
e2e_click helpyo # 説明
help=$(e2e_wait_new_window "$before" "説明")
e2e_expect_centred_over "$help" "${E2E_COPY_MAIN[B]}" "the help window"
e2e_screenshot "$2/two-copies-help.png"
e2e_click Form2.Command1 "$help" # 戻る
e2e_answer_box '^スタート$'

for copy in A B; do
    e2e_drive "$copy"
    e2e_exit_game
done
echo "PASS: two copies in one folder filed BBB ($second_score) and then AAA ($first_score) into one kivou.rnk;" \
    "the second copy's window opened beside the first, the ranking and help windows over their own"
