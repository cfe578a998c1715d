// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

// The program's gothic font at the given size: "ＭＳ Ｐゴシック" where Windows has it, else the
// closest free proportional gothic, made smaller and narrower where needed so that its lines
// and digits take no more room than the designed font's. Needs the application object.
QFont uiFont(double pointSize, bool bold = false);
