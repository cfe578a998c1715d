// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "windowactivation.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

bool ActivationRule::activated(Source source)
{
    switch (source) {
    case Source::Passing:
        return false;
    case Source::OtherWindow:
        m_fromOtherWindow = true;
        m_away = false;
        m_otherClosed = false;
        return false;
    case Source::Target:
        break;
    }
    const bool fire = !m_seen || m_heldUp || (m_fromOtherWindow && (!m_away || m_otherClosed));
    m_seen = true;
    m_fromOtherWindow = false;
    m_away = false;
    m_otherClosed = false;
    m_heldUp = false;
    return fire;
}

void ActivationRule::returnHeldUp()
{
    m_heldUp = true;
}

void ActivationRule::applicationDeactivated()
{
    m_away = true;
}

void ActivationRule::otherWindowClosed()
{
    m_otherClosed = true;
}

ActivationWatcher::ActivationWatcher(QWidget* target, WindowTest isOtherWindow)
    : QObject(target), m_target(target), m_isOtherWindow(std::move(isOtherWindow))
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            &ActivationWatcher::onFocusWindowChanged);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    m_rule.applicationDeactivated();
            });
}

void ActivationWatcher::onFocusWindowChanged(QWindow* window)
{
    if (!window || !m_target)
        return;
    QWidget* widget = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == window) {
            widget = w;
            break;
        }
    }
    using Source = ActivationRule::Source;
    // A menu's popup or a window of no widget at all (an input method's) is a passing one too:
    // only the windows named as the program's own count.
    Source source = Source::Passing;
    if (widget == m_target) {
        source = Source::Target;
        if (!m_otherWindow || !m_otherWindow->isVisible())
            m_rule.otherWindowClosed();
    } else if (widget && m_isOtherWindow(widget)) {
        source = Source::OtherWindow;
        m_otherWindow = widget;
    }
    if (m_rule.activated(source) && !m_reportPending) {
        // A timer runs after the events already posted, among them what the closing of the other
        // window has still to show (the restart message), which the report must see. Changes that
        // arrive together (the activation handed to the other window and back before the program
        // saw either) are one return: the report already on its way covers them.
        m_reportPending = true;
        QTimer::singleShot(0, this, &ActivationWatcher::report);
    }
}

// The activation may have moved on before the report: a message box opened over the target as
// the other window closed (the end of a game), or, where the window system settles the
// activation late (Windows), the other window came back in front. The target has then not come
// back yet, and the handler runs when it does.
void ActivationWatcher::report()
{
    m_reportPending = false;
    if (!m_target)
        return;
    const QWindow* target = m_target->windowHandle();
    if (target && QGuiApplication::focusWindow() == target && !QApplication::activeModalWidget())
        emit returned();
    else
        m_rule.returnHeldUp();
}

ActivationHandOver::ActivationHandOver()
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActivationHandOver::remember);
}

void ActivationHandOver::remember(QWindow* window)
{
    if (!window)
        return;
    m_activated.removeAll(window);
    m_activated.removeAll(nullptr);
    m_activated.append(window);
}

bool ActivationHandOver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        // A timer runs after the events already posted: the message box that follows a closed
        // window is then on the screen and takes the activation itself.
        QTimer::singleShot(0, this, &ActivationHandOver::handOver);
    return false;
}

void ActivationHandOver::handOver()
{
    const QWindow* active = QGuiApplication::focusWindow();
    if (active && active->isVisible())
        return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->activateWindow();
        return;
    }
    for (auto it = m_activated.crbegin(); it != m_activated.crend(); ++it) {
        QWindow* window = *it;
        if (window && window->isVisible() && window->type() != Qt::Popup &&
            window->type() != Qt::ToolTip) {
            window->requestActivate();
            return;
        }
    }
}
