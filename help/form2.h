// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPointer>
#include <QWidget>

class Form2Testing;
class QCloseEvent;
class QPushButton;

// The help window: a fixed page explaining the game, shown beside the question window.
class Form2 : public QWidget
{
    Q_OBJECT
public:
    // The help command: shows the one help window modelessly, creating it when it does not
    // exist, and brings it to the front. `questionWindow` is the window its back button returns to.
    static void showHelp(QWidget* questionWindow);
    // The size of the window's client area, as designed.
    static QSize clientSize();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void Command1_Click();

private:
    friend class Form2Testing;

    explicit Form2(QWidget* questionWindow);
    static Form2* instance(); // the existing help window or nullptr

    void returnTo(QWidget* questionWindow);

    QPushButton* Command1;

    QPointer<QWidget> m_questionWindow;
    QMetaObject::Connection m_questionWindowGone;
};
