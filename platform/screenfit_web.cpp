// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "screenfit.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <emscripten.h>

namespace
{

EM_JS(void, fitPage, (int width, int height), {
    if (globalThis.hireiScreen)
        globalThis.hireiScreen.fit(width, height);
});

} // namespace

ScreenFit::ScreenFit(QWidget& window)
{
    QWindow* const platformWindow = window.windowHandle();
    const QMargins frame = platformWindow->frameMargins();
    const QSize size = window.size().grownBy(frame);
    fitPage(size.width(), size.height());
    // The page has resized the screen: the window goes to its corner, frame and all. Qt 6.4's
    // browser platform takes a window's frame position (QWidget::move) for its client area's.
    QWindowSystemInterface::flushWindowSystemEvents();
    platformWindow->setPosition(window.screen()->geometry().topLeft() +
                                QPoint(frame.left(), frame.top()));
}
