// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "dialogs.h"

#include "controls.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

MessageAnswer QtDialogs::messageBox(QWidget* parent, const QString& text, const QString& title,
                                    int style)
{
    const int buttons = style & 0xF;
    const int icon = style & 0x70;
    const bool secondIsDefault = (style & 0xF00) == 256;

    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowTitle(title);
    box.setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    box.setTextFormat(Qt::PlainText);
    // The program's font (set up once, already fitted to this machine) rather than the desktop's
    // message font.
    box.setFont(QApplication::font());
    switch (icon) {
    case 16:
        box.setIcon(QMessageBox::Critical);
        break;
    case 32:
        box.setIcon(QMessageBox::Question);
        break;
    case 48:
        box.setIcon(QMessageBox::Warning);
        break;
    case 64:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    QPushButton* cancel = buttons == 1 ? box.addButton(QMessageBox::Cancel) : nullptr;
    box.setDefaultButton(cancel && secondIsDefault ? cancel : ok);
    box.setEscapeButton(cancel ? cancel : ok);
    // Enter held down since before the box opened must not answer it.
    guardButtonKeys(&box);
    box.exec();
    return box.clickedButton() == cancel && cancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
}

void QtDialogs::beep()
{
    m_beep.beep();
}

void closeMessageBoxes(QWidget* parent)
{
    for (QMessageBox* box : parent->findChildren<QMessageBox*>(QStringLiteral("messageBox"),
                                                               Qt::FindDirectChildrenOnly))
        if (box->isVisible())
            box->close();
}
