// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Decides when the activation has "come back" to a window: the first time it becomes active,
// and whenever it becomes active after another window of the program. Message boxes do not count
// as windows here (the window stays the one they came back to). A visit to another application in
// between means the pupil came back from there, unless the other window of the program has closed
// meanwhile: some window systems pass through "no window active" when a window closes.
class ActivationRule
{
public:
    enum class Source { Target, OtherWindow, MessageBox };

    // Returns true when the target's activation handler should run.
    bool activated(Source source);
    void applicationDeactivated();
    void otherWindowClosed();

private:
    bool m_seen = false;
    bool m_fromOtherWindow = false;
    bool m_away = false;
    bool m_otherClosed = false;
};

// Applies ActivationRule to the program's real windows and emits returned() (queued, so the
// handler's own message box does not open inside the activation change) when it says so.
class ActivationWatcher : public QObject
{
    Q_OBJECT
public:
    explicit ActivationWatcher(QWidget* target);

signals:
    void returned();

private:
    void onFocusWindowChanged(QWindow* window);

    QPointer<QWidget> m_target;
    QPointer<QWidget> m_otherWindow; // the last other window of the program that was active
    ActivationRule m_rule;
};
