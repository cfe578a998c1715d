#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# The real program starts in a real window and greets the pupil with the Start prompt in front.
# Usage: startup.sh HIREI_BINARY SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

e2e_start_display
e2e_start_game "$1"
prompt=$(e2e_wait_window '^スタート$')
e2e_wait_focus "$prompt"
xwininfo -id "$E2E_MAIN" | grep -q 'Map State: IsViewable' || e2e_fail "question window not mapped"
e2e_screenshot "$2/startup.png"
e2e_answer_box '^スタート$'
# The prompt's own closing does not bring it back.
e2e_expect_absent '^スタート$' 0.5 "the prompt came back"
e2e_wait_focus "$E2E_MAIN"
echo "PASS: window mapped, Start prompt in front; screenshot $2/startup.png"
