// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game/module1.h"
#include "platform/controls.h"
#include "platform/formbuilder.h"
#include "question/questiongenerator.h"

#include <QMainWindow>
#include <array>

class Form1Testing;
class QAction;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;
struct Services;

// The question window: the start-up window, in which the whole game is played. Its controls and
// handlers carry the names they were designed with; tests reach them through Form1Testing.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit Form1(Services& services, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // Start-up.
    void Form_Activate();
    // Answering.
    void Timer1_Timer();
    void kotae_Click(int index);
    void TextA1_KeyPress(int keyAscii);
    void TextA2_KeyPress(int keyAscii);
    // Commands.
    void Command1_Click();
    void m1a_Click();
    void Command3_Click();
    void en_Click(int index);
    void Command5_Click();
    void m1d_Click();
    void m1c_Click();
    void tokutenyo_Click();
    void helpyo_Click();
    void m5c_Click();

private:
    friend class Form1Testing;

    static constexpr int questionsPerGame = 5;

    // State fields of the window.
    struct Fields {
        qint16 kaisu = 0;  // current question, 0 before the first, then 1..5
        qint16 syurui = 0; // kind of the current question, the index of the right answer button
        qint16 keisuA = 0; // the constant a of its formula
        qint16 tensu = 0;  // points left
        XTable xhyo{};     // x values by range and position
        std::array<QString, Module1::rangeCount> hanimei; // range names
    };

    void buildMenus();
    void makeTextBoxes();
    void Form_Load();
    // Clears and hides the formula controls.
    void sikikesi();
    // The next question.
    void mondaisaku();
    void setTimerInterval(int milliseconds);
    void formulaEntered(QLineEdit* box, int keyAscii);
    enum class Ending { Answer, TimeOut };
    void endOfGame(Ending ending);
    void showRange(qint16 range);
    Label* currentMark() const;

    Services& m_services;
    Fields m_fields;
    FormBuilder m_builder;
    bool m_scoreFiled = false; // this game's score has reached the ranking window once
    bool m_exiting = false;
    QuietPeriod m_questionShown; // the answer buttons wait out a click meant for the last question
    QLineEdit* m_formulaBox = nullptr; // the box that waits for the constant, while it waits

    QTimer* Timer1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* tokutenyo = nullptr;
    QPushButton* helpyo = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<Label*, 2 * tableSize> mondai{}; // the x row, then the y row
    std::array<Label*, questionsPerGame> sikiyo{};
    Label* monbang = nullptr;
    Label* tokuten = nullptr;
    std::array<CommandButton*, 4> kotae{};
    QLineEdit* TextA1 = nullptr;
    QLineEdit* TextA2 = nullptr;
    QLineEdit* TextB = nullptr;
    Label* LaY = nullptr;
    Label* LaX1 = nullptr;
    Label* LaX2 = nullptr;
    Label* La2 = nullptr;
    Label* enter = nullptr;
    LineShape* Line3 = nullptr;
    std::array<QAction*, Module1::rangeCount> en{};
};
