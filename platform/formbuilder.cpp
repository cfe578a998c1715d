// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "formbuilder.h"

#include "controls.h"
#include "fonts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <algorithm>

namespace
{

QColor colourOf(DesignColour colour)
{
    // platformColour is -1, which as a QRgb would give white, so it becomes an invalid QColor
    // instead. Other values need no alpha byte, as this constructor ignores it and makes the
    // colour opaque.
    return colour == platformColour ? QColor() : QColor(QRgb(colour));
}

QRect pixelRect(const std::array<int, 4>& twips)
{
    return twipsRect(twips[0], twips[1], twips[2], twips[3]);
}

Qt::Alignment alignmentOf(unsigned traits)
{
    // Centred wins when both bits are set.
    if (traits & Centred)
        return Qt::AlignHCenter | Qt::AlignTop;
    if (traits & RightAligned)
        return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

QString elementName(QStringView array, int index)
{
    // Element 3 of "box" is "box(3)".
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

FormBuilder::FormBuilder(QFont windowFont, Captions captions)
    : m_windowFont(std::move(windowFont)), m_captions(captions)
{
}

void FormBuilder::build(QWidget* parent, std::span<const ControlRow> rows)
{
    for (const ControlRow& row : rows) {
        QWidget* control = make(parent, row);
        // A name used twice leads made() to the later control only.
        m_made.insert(control->objectName(), control);
        if (row.kind == ControlKind::Button || row.kind == ControlKind::TextBox)
            m_tabOrder.append({row.tab, control});
    }
    // The list outlives the call, so controls from an earlier build() are sorted in with the new
    // ones and the whole chain is set again. Equal tab places keep the order of their rows, and a
    // row without a place (-1) comes first.
    std::stable_sort(m_tabOrder.begin(), m_tabOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder[i - 1].second, m_tabOrder[i].second);
}

QWidget* FormBuilder::make(QWidget* parent, const ControlRow& row) const
{
    const QString caption = row.caption.toString();
    QWidget* control = nullptr;
    switch (row.kind) {
    case ControlKind::Label: {
        const bool fits = row.traits & SizesItself;
        auto* label =
            new Label(parent, fits ? Label::Sizing::FitsCaption : Label::Sizing::KeepsBox);
        label->setAlignment(alignmentOf(row.traits));
        // Only a label that keeps its designed box wraps in it; the other two kinds take their
        // width from the caption.
        label->setWordWrap(m_captions == Captions::Wrap && !fits && !(row.traits & GrowsToCaption));
        label->setText(caption);
        setColours(label, colourOf(row.back), colourOf(row.text));
        control = label;
        break;
    }
    case ControlKind::Button:
        // Auto-default as Qt has it: in a dialog (the ranking window) the button with the focus
        // is the one Enter presses and shows so by its frame; outside a dialog no button is.
        control = new CommandButton(caption, parent);
        break;
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(parent);
        // The parent's text colour is for its caption; a box keeps the platform's own colours
        // but for those its row names.
        QPalette palette = box->palette();
        const QPalette standard = QApplication::palette(box);
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
                palette.setColor(group, role, standard.color(group, role));
        // Without a colour group setColor covers all three, so a colour the row names also
        // replaces the standard one just copied for a disabled box.
        if (row.back != platformColour)
            palette.setColor(QPalette::Base, colourOf(row.back));
        if (row.text != platformColour)
            palette.setColor(QPalette::Text, colourOf(row.text));
        box->setPalette(palette);
        control = box;
        break;
    }
    case ControlKind::Frame: {
        auto* frame = new QGroupBox(caption, parent);
        setColours(frame, colourOf(row.back), colourOf(row.text));
        control = frame;
        break;
    }
    case ControlKind::Line: {
        const QLine line(twipsToPixels(row.twips[0]), twipsToPixels(row.twips[1]),
                         twipsToPixels(row.twips[2]), twipsToPixels(row.twips[3]));
        auto* shape = new LineShape(parent, QString::fromLatin1(row.name), line, row.lineWidth,
                                    colourOf(row.text));
        // A line leaves here because the steps below would take its second end point for a width
        // and height.
        return shape;
    }
    }
    control->setObjectName(QString::fromLatin1(row.name));
    // A row with no size gets the window font whole; its bold flag is then ignored.
    control->setFont(row.font.points > 0 ? uiFont(row.font.points, row.font.bold) : m_windowFont);
    control->setGeometry(pixelRect(row.twips));
    // The size hint depends on the font and the growth starts from the designed size, so both are
    // set first. Each dimension takes the larger value: a box of 80 by 16 with a hint of 95 by 14
    // becomes 95 by 16.
    if (row.traits & GrowsToCaption)
        control->resize(control->size().expandedTo(control->sizeHint()));
    return control;
}
