// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
#include "keyrepeat.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>

#include <windows.h>

namespace
{

// The previous-state bit of each key's last WM_KEYDOWN: set while the key is held down. Qt
// turns the message into its key event right after this filter has seen it.
class KeyDownMarks : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)
            m_heldDown.insert(static_cast<quint32>(msg->wParam), (msg->lParam & (1 << 30)) != 0);
        return false;
    }

    // Keys whose message this filter has not seen (events made up by a program) keep Qt's mark.
    bool heldDown(const QKeyEvent* event) const
    {
        return m_heldDown.value(event->nativeVirtualKey(), event->isAutoRepeat());
    }

private:
    QHash<quint32, bool> m_heldDown;
};

KeyDownMarks* marks = nullptr;

} // namespace

bool isHeldKeyRepeat(const QKeyEvent* event)
{
    return event->isAutoRepeat() && (!marks || marks->heldDown(event));
}

void watchKeyRepeats()
{
    if (marks)
        return;
    marks = new KeyDownMarks;
    QCoreApplication::instance()->installNativeEventFilter(marks);
}
