// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <QWidget>
#include <array>
#include <span>

// A window is laid out as a table of its controls, one row each, in the columns the layout was
// designed in; FormBuilder makes the controls of such a table.

enum class ControlKind { Label, Button, TextBox, Frame, Line };

// How a control looks beyond its place, colours and font.
enum ControlTrait : unsigned {
    Plain = 0,
    Centred = 1u << 0,      // a label's caption is centred in its box
    RightAligned = 1u << 1, // a label's caption lies against the right of its box
    // A label that fits its caption on one line, exactly (Label::Sizing::FitsCaption).
    SizesItself = 1u << 2,
    // A label whose designed size is its caption's in the designed font: a wider substitute font
    // makes it grow, never shrink, rather than cut the caption.
    GrowsToCaption = 1u << 3,
};

// #RRGGBB; the platform's colour for that kind of control where a row names none.
using DesignColour = int;
constexpr DesignColour platformColour = -1;

// A size in points and a weight; a row that names no size takes the window's font.
struct DesignFont {
    double points = 0;
    bool bold = false;
};

struct ControlRow {
    const char* name;
    ControlKind kind;
    QStringView caption; // a frame's title, a button's or label's caption
    // In twips of the window's client area (or of the frame that holds the control): left, top,
    // width and height; for a line its two end points x1, y1, x2, y2.
    std::array<int, 4> twips;
    DesignColour back = platformColour;
    DesignColour text = platformColour; // a line's colour
    DesignFont font = {};
    unsigned traits = Plain;
    int tab = -1;      // the place in the focus order of a control that takes the focus
    int lineWidth = 1; // in pixels
};

class FormBuilder
{
public:
    // Labels of a window whose captions wrap keep their designed box and wrap inside it (unless
    // they size themselves).
    enum class Captions { OneLine, Wrap };

    FormBuilder(QFont windowFont, Captions captions);

    // Makes the controls of `rows` on `parent` in their order, each later one lying above the
    // earlier ones, and puts the buttons and text boxes made so far into the focus order by
    // their tab places.
    void build(QWidget* parent, std::span<const ControlRow> rows);

    // A control made from a row, by its name.
    template <typename T> T* made(QStringView name) const
    {
        return static_cast<T*>(m_made.value(name.toString()));
    }

private:
    QWidget* make(QWidget* parent, const ControlRow& row) const;

    QFont m_windowFont;
    Captions m_captions;
    QHash<QString, QWidget*> m_made;
    QList<std::pair<int, QWidget*>> m_tabOrder;
};

// The name of element `index` of the control array `array`: "array(index)".
QString elementName(QStringView array, int index);
