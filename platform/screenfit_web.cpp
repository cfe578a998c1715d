// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "screenfit.h"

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

// The frame the platform draws around a window with a title bar.
QMargins titledFrame()
{
    QWindow probe;
    probe.setFlags(Qt::Dialog);
    probe.create();
    return probe.frameMargins();
}

} // namespace

ScreenFit::ScreenFit(QWidget& window, const QList<QSize>& others)
{
    // The question window shows full screen, without a frame, in the screen's top left corner.
    QSize size = window.size();
    // Qt centres a window only when it is smaller than 8/9 of the screen (in whole pixels); else
    // it leaves it at the corner, its title bar off the screen.
    const QMargins titled = titledFrame();
    const auto centred = [](int length) { return (9 * (length + 1) + 7) / 8; };
    for (const QSize& other : others) {
        size = size.expandedTo(other.grownBy(titled))
                   .expandedTo({centred(other.width()), centred(other.height())});
    }
    fitPage(size.width(), size.height());
    // Before any window shows: the first drawing is at the screen's final size and scale, and
    // nothing is laid out twice.
    QWindowSystemInterface::flushWindowSystemEvents();
}
