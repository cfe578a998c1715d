// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

class QApplication;

// What every start of the program needs before its first window: Qt's own Japanese texts for
// the standard buttons, and the program's font.
void setUpApplication(QApplication& app);
