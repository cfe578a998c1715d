#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# A pick is heard: the real game, on a PulseAudio server of the test's own whose only sink is a
# null sink, plays the desktop's event sound when the pupil picks an answer, and the recording of
# that sink's monitor is silent until the click and holds the sound after it.
# Usage: sound.sh HIREI_BINARY
source "$(dirname "$0")/lib.sh"

e2e_start_display
pulse=$E2E_WORK/pulse
mkdir -p -m 700 "$pulse"
stop_sound() {
    local status=$?
    [ -n "${record_pid:-}" ] && kill "$record_pid" 2>/dev/null
    [ -n "${pulse_pid:-}" ] && kill "$pulse_pid" 2>/dev/null
    (exit "$status")
    e2e_cleanup
}
trap stop_sound EXIT

# A server of its own, reached by its socket alone, with no cookie and no real sound card.
HOME=$pulse XDG_RUNTIME_DIR=$pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --disable-shm=yes --log-target=stderr \
    -L "module-null-sink sink_name=hirei_test" \
    -L "module-native-protocol-unix socket=$pulse/native auth-anonymous=1" \
    >"$E2E_WORK/pulseaudio.log" 2>&1 &
pulse_pid=$!
export PULSE_SERVER=unix:$pulse/native
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.05
done
pactl info >/dev/null 2>&1 || e2e_fail "pulseaudio did not start: $(tail -n 3 "$E2E_WORK/pulseaudio.log")"

recording=$E2E_WORK/monitor.raw
parecord --device=hirei_test.monitor --raw --format=s16le --rate=44100 --channels=1 \
    --latency-msec=20 "$recording" 2>"$E2E_WORK/parecord.log" &
record_pid=$!

# The loudest sample of the recording from byte $1 on (0 for silence).
loudest_from() {
    tail -c +$(($1 + 1)) "$recording" | od -An -v -td2 -w2 |
        awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'
}

e2e_start_game "$1"
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"
e2e_click_start
e2e_read_question
# An idle null sink gives its monitor nothing at all, so what was recorded so far may be empty.
before=$(stat -c %s "$recording")
quiet=$(loudest_from 0)
[ "$quiet" -lt 64 ] || e2e_fail "sound before the pick (loudest sample $quiet)"

e2e_pick_right_answer
loud=0
for _ in $(seq 60); do
    sleep 0.05
    loud=$(loudest_from "$before")
    [ "$loud" -ge 1000 ] && break
done
[ "$loud" -ge 1000 ] || e2e_fail "no sound after the pick (loudest sample $loud): $(tail -n 5 "$E2E_WORK/game.log")"
e2e_exit_game
echo "PASS: silent until the pick (loudest sample $quiet), then the event sound (loudest $loud) on the server's sink"
