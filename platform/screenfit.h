// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

// The game fitted to the device's screen in the browser. The page (page.js) makes the canvas as
// large as its room allows with the aspect of the given window and its frame, and zooms Qt's
// screen into it, sharp at the device's pixel ratio (packaging/web/qt-patches): the screen is then
// exactly that window's size, so the window fills it and the other windows and the message boxes
// open over it. As the device rotates the page zooms again, and the screen keeps its size.
class ScreenFit
{
public:
    // Once the window is shown, before the page is.
    explicit ScreenFit(QWidget& window);
};
