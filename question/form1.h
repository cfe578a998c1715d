// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/controls.h"
#include "question/questiongenerator.h"

#include <QMainWindow>
#include <array>

class Label;
class LineShape;
class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
struct Services;

// The question window: the start-up window, in which the whole game is played. The handlers are
// public so that tests can drive them as the toolkit would.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    // State fields of the window.
    struct Fields {
        qint16 kaisu = 0;  // current question, 0 before the first, then 1..5
        qint16 syurui = 0; // kind of the current question, the index of the right answer button
        qint16 keisuA = 0; // the constant a of its formula
        qint16 tensu = 0;  // points left
        XTable xhyo{};     // x values by range and position
        std::array<QString, 4> hanimei; // range names
    };

    explicit Form1(Services& services, QWidget* parent = nullptr);

    const Fields& fields() const { return m_fields; }
    QTimer* timer1() const { return m_timer1; }

    // Start-up and the formula controls.
    void activationHandler();
    void sikikesi();
    // The next question.
    void mondaisaku();
    // Answering.
    void timer1Tick();
    void kotaeClick(int index);
    void textA1KeyPress(int keyAscii);
    void textA2KeyPress(int keyAscii);
    // Commands.
    void command1Click();
    void m1aClick();
    void command3Click();
    void enClick(int index);
    void command5Click();
    void m1dClick();
    void m1cClick();
    void tokutenyoClick();
    void helpyoClick();
    void m5cClick();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildFrame();
    void makeTextBoxes();
    void buildMenus();
    void load();
    void setTimerInterval(int milliseconds);
    void formulaEntered(QLineEdit* box, int keyAscii);
    enum class Ending { Answer, TimeOut };
    void endOfGame(Ending ending);
    void showRangeMessage(qint16 range);
    Label* currentMark() const;

    Services& m_services;
    Fields m_fields;
    bool m_scoreFiled = false; // this game's score has reached the ranking window once
    bool m_exiting = false;
    QuietPeriod m_questionShown; // the answer buttons wait out a click meant for the last question
    QLineEdit* m_formulaBox = nullptr; // the box that waits for the constant, while it waits

    QTimer* m_timer1 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command3 = nullptr;
    QPushButton* m_command5 = nullptr;
    QPushButton* m_tokutenyo = nullptr;
    QPushButton* m_helpyo = nullptr;
    QGroupBox* m_frame1 = nullptr;
    std::array<Label*, 10> m_mondai{};
    std::array<Label*, 5> m_bango{};
    std::array<Label*, 5> m_sikiyo{};
    Label* m_monbang = nullptr;
    Label* m_tokuten = nullptr;
    std::array<CommandButton*, 4> m_kotae{};
    QLineEdit* m_textA1 = nullptr;
    QLineEdit* m_textA2 = nullptr;
    QLineEdit* m_textB = nullptr;
    Label* m_laY = nullptr;
    Label* m_laX1 = nullptr;
    Label* m_laX2 = nullptr;
    Label* m_la2 = nullptr;
    Label* m_enter = nullptr;
    LineShape* m_line3 = nullptr;
    std::array<QAction*, 4> m_en{};
};
