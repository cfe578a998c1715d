// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class QWindow;

// Decides when the activation has "come back" to a window: the first time it becomes active,
// and whenever it becomes active after another window of the program. Passing windows (message
// boxes, menus, tooltips, an input method's candidate list) do not count as windows here: the
// window stays the one they came back to. A visit to another application in between means the
// pupil came back from there, unless the other window of the program has closed meanwhile: some
// window systems pass through "no window active" when a window closes. A return that could not
// be reported, because the activation had moved on by then, is reported at the next activation.
class ActivationRule
{
public:
    enum class Source { Target, OtherWindow, Passing };

    // Returns true when the target's activation handler should run.
    bool activated(Source source);
    void applicationDeactivated();
    void otherWindowClosed();
    // When the return was to be reported, the target was no longer in front.
    void returnHeldUp();

private:
    bool m_seen = false;
    bool m_fromOtherWindow = false;
    bool m_away = false;
    bool m_otherClosed = false;
    bool m_heldUp = false;
};

// Applies ActivationRule to the program's real windows and emits returned() (once the events
// already posted have run, so that the handler's own message box does not open inside the
// activation change, nor before a message box that a closing window has still to show) when it
// says so and
// the target is then still the active window, with no message box in front of the program.
// `isOtherWindow` names the program's other windows by their type; any other window that takes
// the focus is a passing one.
class ActivationWatcher : public QObject
{
    Q_OBJECT
public:
    using WindowTest = std::function<bool(const QWidget*)>;
    ActivationWatcher(QWidget* target, WindowTest isOtherWindow);

signals:
    void returned();

private:
    void onFocusWindowChanged(QWindow* window);
    void report();

    QPointer<QWidget> m_target;
    WindowTest m_isOtherWindow;
    QPointer<QWidget> m_otherWindow; // the last other window of the program that was active
    ActivationRule m_rule;
    bool m_reportPending = false;
};

// Where the window system does not hand the activation on when a window of the program goes (the
// browser's: it leaves no window active, so the keys reach none and the question window never
// comes back), hands it to the window a pupil sees in front: an open modal window, else the
// program's window that was active last and is still shown. Runs once what the closing started
// (the next message box) has been shown.
class ActivationHandOver : public QObject
{
    Q_OBJECT
public:
    ActivationHandOver();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void remember(QWindow* window);
    void handOver();

    QList<QPointer<QWindow>> m_activated; // the program's windows, the one active last at the end
};
