#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
# The desktop's question window at scale 1 after the Start prompt, its client area alone, for the
# browser's to be compared with.
# Usage: desktop-question.sh HIREI_BINARY OUTPUT_PNG
source "$(dirname "$0")/../e2e/lib.sh"

e2e_start_display
e2e_start_game "$1"
e2e_answer_box '^スタート$'
e2e_wait_focus "$E2E_MAIN"
sleep 0.3
e2e_screenshot "$E2E_WORK/desktop.png"
e2e_crop_twips "$E2E_WORK/desktop.png" 0 0 8700 6015 "$2"
