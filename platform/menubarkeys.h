// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

class QMenuBar;

// The menu bar as desktop programs have it: F10, like Alt pressed and let go, moves into it, its
// first title lit and no menu open (the arrows, Down and Enter go on from there), and out again
// back to the control that had the focus. Qt's Fusion style, that of Linux and the browser,
// draws no lit title until a menu is open: here it lights the title the keys are on.
void reachMenuBarByKeys(QMenuBar* bar);
