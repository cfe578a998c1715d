// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLine>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <limits>

class Clock;
class QKeyEvent;

// Layouts are designed in twips: 15 to the pixel at 96 dpi.
constexpr int twipsToPixels(int twips)
{
    return (twips + 7) / 15;
}
constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

// A top-level window of fixed size: a title bar with the system menu, minimize and close, no
// maximize. Named one by one: for a window of the plain kind Qt asks the X11 window manager for
// every button, maximize too, whatever the window's size limits. On Windows also no resize
// border.
constexpr Qt::WindowFlags fixedSizeWindow =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Gives a widget its own background and text colour; an invalid colour keeps the default.
void setColours(QWidget* widget, const QColor& background, const QColor& text = QColor());

// Shows a top-level window in front and active, restoring it if it was minimised.
void bringToFront(QWidget* window);

// Places a window that is not shown yet with its centre on the centre of `owner`, a window on
// the screen, and inside the screen's free area.
void centreOver(QWidget* window, const QWidget* owner);

// Space and Enter (the keypad's too) press a button, Enter confirms a text box; but only as bare
// keys, and only as pressed now. With Shift, Ctrl, Alt or Meta they are an input method's keys
// (Ctrl+Space turns Japanese input on and off) or another command; a repeat comes from a key
// held down since before, whose first press has already acted, perhaps in another window (told
// by the window system's mark, or by the time stamp it shares with the release before it).
bool isEnterKey(const QKeyEvent* event);
bool isButtonKey(const QKeyEvent* event); // Space or Enter
bool pressesNow(const QKeyEvent* event);  // bare, and not a repeat

// Keeps the push buttons of a window that Qt makes (a message box's) from acting on the keys
// that pressesNow() refuses.
void guardButtonKeys(QWidget* window);

// The platform's double-click interval from the moment something new comes up (a question, a
// window): a click or a key within it is the tail of the one that brought it up, no answer to it.
class QuietPeriod
{
public:
    explicit QuietPeriod(const Clock& clock) : m_clock(clock) {}
    void start();
    bool running() const;

private:
    const Clock& m_clock;
    qint64 m_end = std::numeric_limits<qint64>::min();
};

// A label of a fixed page that keeps the box it was given or, when it fits its caption, fits it on
// one line when it is shown and every time the caption changes (setCaption) while it is not
// hidden: measuring a caption loads its font, which a hidden label may never need.
//
// A caption that wraps keeps a run of full-width Latin letters and digits (Ｅｎｔｅｒ, Ｂｅｓｔ５)
// on one line, as a word; the caption itself (text(), what a screen reader reads) keeps its own
// characters.
class Label : public QLabel
{
    Q_OBJECT
public:
    enum class Sizing { KeepsBox, FitsCaption };

    explicit Label(QWidget* parent, Sizing sizing = Sizing::KeepsBox);

    void setCaption(const QString& caption);

    // The caption as the label draws it: where a line of a wrapping caption would end inside a
    // run of full-width Latin letters and digits, a line separator before the run instead (unless
    // the run fills the line).
    QString drawnCaption() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Sizing m_sizing;
};

// A straight line of a given pen width between two points of its parent, in `colour` or, when
// that is invalid, in the usual text colour.
class LineShape : public QWidget
{
    Q_OBJECT
public:
    LineShape(QWidget* parent, const QString& name, const QLine& line, int width,
              const QColor& colour);

    QLine line() const { return m_line; }
    int penWidth() const { return m_width; }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine m_line;
    int m_width;
    QColor m_colour;
};

// A command button as on the desktop the game comes from: Enter (and the keypad's Enter)
// presses it as Space does, and while it has the keyboard focus it shows so by a dotted
// rectangle inside its face in its text colour, whatever the style, also before any key was
// pressed. Keys press it only as pressesNow() allows.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

    // While `period` runs, neither clicks nor keys press the button.
    void setQuietPeriod(const QuietPeriod* period) { m_quiet = period; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool quiet() const { return m_quiet && m_quiet->running(); }

    const QuietPeriod* m_quiet = nullptr;
};
