// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QSize>

class QWidget;

// The game fitted to the device's screen in the browser. The page (page.js) makes the canvas as
// large as its room allows with the aspect of the game's windows together, and zooms Qt's screen
// into it, sharp at the device's pixel ratio (packaging/web/qt-patches): the screen is then exactly
// as large as the main window and the largest of the other windows with their title bars, so the
// main window lies in its top left corner and every other window and message box opens over the
// game. As the device rotates the page zooms again, and the screen keeps its size.
class ScreenFit
{
public:
    // Before `window`, the question window, is first shown; `others` are the client areas of the
    // windows that open over it.
    ScreenFit(QWidget& window, const QList<QSize>& others);
};
