// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "controls.h"

#include <QKeyEvent>
#include <QPainter>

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
    window->show();
    window->raise();
    window->activateWindow();
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& caption, const LabelLook& look)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(look.geometry);
    label->setFont(look.font);
    label->setAlignment(look.alignment | Qt::AlignTop);
    label->setWordWrap(look.wordWrap);
    setColours(label, look.background, look.text);
    return label;
}

Label::Label(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
             const QFont& font, Qt::Alignment alignment, bool sizesItself)
    : QLabel(parent), m_sizesItself(sizesItself)
{
    setObjectName(name);
    setFont(font);
    setAlignment(alignment);
    setWordWrap(!sizesItself);
    setGeometry(geometry);
    setText(caption);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    if (m_sizesItself && !isHidden())
        resize(sizeHint());
}

void Label::showEvent(QShowEvent* event)
{
    if (m_sizesItself)
        resize(sizeHint());
    QLabel::showEvent(event);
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
    painter.setPen(QPen(m_colour, m_width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(m_line.translated(-pos()));
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Enter held down must not press the button again and again, nor the one that the focus
    // moves to when the first press closes a window.
    if (!event->isAutoRepeat())
        click();
    event->accept();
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
