// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "controls.h"

#include "clock.h"
#include "keyrepeat.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QTextLayout>
#include <algorithm>

void setColours(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget->palette();
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        widget->setAutoFillBackground(true);
    }
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
    }
    widget->setPalette(palette);
}

void bringToFront(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    // Not show(): in the browser that makes every window that is not a dialog full screen,
    // without its title bar, hiding the question window.
    window->setVisible(true);
    window->raise();
    window->activateWindow();
}

void centreOver(QWidget* window, const QWidget* owner)
{
    const QRect ownerFrame = owner->frameGeometry();
    // The window manager's frame around the window is known only once it is shown; the owner's
    // is the same.
    QRect frame(QPoint(), window->size() + ownerFrame.size() - owner->size());
    frame.moveCenter(ownerFrame.center());
    if (const QScreen* screen = owner->screen()) {
        const QRect free = screen->availableGeometry();
        frame.moveLeft(std::max(free.left(), std::min(frame.left(), free.right() - frame.width())));
        frame.moveTop(std::max(free.top(), std::min(frame.top(), free.bottom() - frame.height())));
    }
    window->move(frame.topLeft());
}

bool isEnterKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isButtonKey(const QKeyEvent* event)
{
    return isEnterKey(event) || event->key() == Qt::Key_Space;
}

namespace
{

// The window system's time of each key's last release, for all the program's windows. A held
// key repeats as a release and a press with one time stamp; Qt marks the two as a repeat only
// when nothing came in between, but a window that opens while the key is down (the ranking
// window after the last constant) sends events of its own in between.
class KeyReleaseTimes : public QObject
{
public:
    using QObject::QObject;

    static KeyReleaseTimes& instance()
    {
        static QPointer<KeyReleaseTimes> times;
        if (!times) {
            times = new KeyReleaseTimes(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(times);
            watchKeyRepeats();
        }
        return *times;
    }

    // Events made up by a program (tests) have no time stamp.
    bool repeatsRelease(const QKeyEvent* press) const
    {
        return press->timestamp() != 0 && m_times.value(press->key()) == press->timestamp();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The releases that Qt makes up for the repeats it marks are not the window system's.
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                m_times.insert(key->key(), key->timestamp());
        }
        return false;
    }

private:
    QHash<int, quint64> m_times;
};

} // namespace

bool pressesNow(const QKeyEvent* event)
{
    constexpr Qt::KeyboardModifiers modifiers =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !isHeldKeyRepeat(event) && !(event->modifiers() & modifiers) &&
           !KeyReleaseTimes::instance().repeatsRelease(event);
}

namespace
{

class ButtonKeyGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        return isButtonKey(key) && !pressesNow(key);
    }
};

} // namespace

void guardButtonKeys(QWidget* window)
{
    // From now on, so that the releases before a repeat are known.
    KeyReleaseTimes::instance();
    auto* guard = new ButtonKeyGuard(window);
    window->installEventFilter(guard);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        button->installEventFilter(guard);
}

void QuietPeriod::start()
{
    m_end = m_clock.milliseconds() + QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

bool QuietPeriod::running() const
{
    return m_clock.milliseconds() < m_end;
}

Label::Label(QWidget* parent, Sizing sizing) : QLabel(parent), m_sizing(sizing)
{
    // A caption is its text: a name from a ranking file (another PC's, a class's server's) or
    // one typed that looks like markup is shown as it is, as in the message boxes.
    setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    if (m_sizing == Sizing::FitsCaption && !isHidden())
        resize(sizeHint());
}

void Label::showEvent(QShowEvent* event)
{
    if (m_sizing == Sizing::FitsCaption)
        resize(sizeHint());
    QLabel::showEvent(event);
}

namespace
{

bool isFullWidthLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'\uFF10' && u <= u'\uFF19') || (u >= u'\uFF21' && u <= u'\uFF3A') ||
           (u >= u'\uFF41' && u <= u'\uFF5A');
}

} // namespace

QString Label::drawnCaption() const
{
    QString shown = text();
    if (!wordWrap())
        return shown;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    const qreal width = contentsRect().width();
    // Each pass moves one run to the next line, and the text before it stays as it was.
    for (;;) {
        QTextLayout layout(shown, font());
        layout.setTextOption(option);
        layout.beginLayout();
        qsizetype moveFrom = -1;
        qsizetype lineStart = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const qsizetype start = line.textStart();
            if (start > 0 && isFullWidthLetterOrDigit(shown[start - 1]) &&
                isFullWidthLetterOrDigit(shown[start])) {
                qsizetype runStart = start - 1;
                while (runStart > lineStart && isFullWidthLetterOrDigit(shown[runStart - 1]))
                    --runStart;
                if (runStart > lineStart) {
                    moveFrom = runStart;
                    break;
                }
            }
            lineStart = start;
        }
        layout.endLayout();
        if (moveFrom < 0)
            return shown;
        shown.insert(moveFrom, QChar::LineSeparator);
    }
}

// A caption drawn as it is: as QLabel draws it. Else as QLabel draws a plain caption (these
// labels have no frame, margin or indent), from the caption with its line separators.
void Label::paintEvent(QPaintEvent* event)
{
    const QString shown = drawnCaption();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextWordWrap |
                      Qt::TextForceLeftToRight;
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), shown,
                          foregroundRole());
}

LineShape::LineShape(QWidget* parent, const QString& name, const QLine& line, int width,
                     const QColor& colour)
    : QWidget(parent), m_line(line), m_width(width), m_colour(colour)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int half = width / 2;
    setGeometry(QRect(line.p1(), line.p2()).normalized().adjusted(-half, -half, half, half));
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor colour = m_colour.isValid() ? m_colour : palette().color(QPalette::WindowText);
    painter.setPen(QPen(colour, m_width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(m_line.translated(-pos()));
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    KeyReleaseTimes::instance(); // from the first window on
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    if (!isButtonKey(event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // A key held down must not press the button again and again, nor the one that the focus
    // moves to when the first press closes a window; with a modifier it is another key.
    event->accept();
    if (!pressesNow(event) || quiet())
        return;
    if (isEnterKey(event))
        click();
    else
        QPushButton::keyPressEvent(event); // Space: pressed down, clicked when let go
}

void CommandButton::mousePressEvent(QMouseEvent* event)
{
    // Also the second press of a double click, which arrives as a double click.
    if (quiet()) {
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void CommandButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
}
