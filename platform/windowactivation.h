#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Decides when the activation has "come back" to a window: the first time it becomes active,
// and whenever it becomes active right after another window of the program. Message boxes do not
// count as windows here (the window stays the one they came back to), and leaving for another
// application forgets where the activation came from.
class ActivationRule {
public:
    enum class Source { Target, OtherWindow, MessageBox };

    // Returns true when the target's activation handler should run.
    bool activated(Source source);
    void applicationDeactivated();

private:
    bool m_seen = false;
    bool m_fromOtherWindow = false;
};

// Applies ActivationRule to the program's real windows and emits returned() (queued, so the
// handler's own message box does not open inside the activation change) when it says so.
class ActivationWatcher : public QObject {
    Q_OBJECT
public:
    explicit ActivationWatcher(QWidget* target);

signals:
    void returned();

private:
    void onFocusWindowChanged(QWindow* window);

    QPointer<QWidget> m_target;
    ActivationRule m_rule;
};
