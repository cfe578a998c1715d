#pragma once

#include <QFont>

// The program's gothic font at the given size: "ＭＳ Ｐゴシック" where Windows has it, else the
// closest free proportional gothic.
QFont uiFont(double pointSize, bool bold = false);
