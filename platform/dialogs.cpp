// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "dialogs.h"

#include "controls.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace
{

const QString boxName = QStringLiteral("messageBox");

struct IconFlag {
    int flag;
    QMessageBox::Icon icon;
};
constexpr IconFlag icons[] = {
    {MessageStyle::CriticalIcon, QMessageBox::Critical},
    {MessageStyle::QuestionIcon, QMessageBox::Question},
    {MessageStyle::ExclamationIcon, QMessageBox::Warning},
    {MessageStyle::InformationIcon, QMessageBox::Information},
};

} // namespace

void QtDialogs::messageBox(QWidget* parent, const QString& text, const QString& title, int style,
                           Answered answered)
{
    const int buttons = style & MessageStyle::buttonsPart;
    const int icon = style & MessageStyle::iconPart;
    const bool secondIsDefault =
        (style & MessageStyle::defaultButtonPart) == MessageStyle::DefaultButton2;

    auto* box = new QMessageBox(parent);
    box->setObjectName(boxName);
    box->setWindowTitle(title);
    box->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    box->setTextFormat(Qt::PlainText);
    // The program's font (set up once, already fitted to this machine) rather than the desktop's
    // message font.
    box->setFont(QApplication::font());
    for (const IconFlag& entry : icons)
        if (entry.flag == icon)
            box->setIcon(entry.icon);
    QPushButton* ok = box->addButton(QMessageBox::Ok);
    QPushButton* cancel =
        buttons == MessageStyle::OkCancel ? box->addButton(QMessageBox::Cancel) : nullptr;
    box->setDefaultButton(cancel && secondIsDefault ? cancel : ok);
    box->setEscapeButton(cancel ? cancel : ok);
    // Closed from outside (close box, closeBoxes) the box has no clicked button yet when it
    // finishes: that is its escape button, Cancel where it has one.
    QObject::connect(
        box, &QDialog::finished, box, [box, ok, cancel, answered = std::move(answered)]() mutable {
            box->deleteLater();
            const MessageAnswer answer =
                cancel && box->clickedButton() != ok ? MessageAnswer::Cancel : MessageAnswer::Ok;
            if (const Answered then = std::exchange(answered, {}))
                then(answer);
        });
    // Enter held down since before the box opened must not answer it.
    guardButtonKeys(box);
    // Modal over the whole program, as the box that waited in a loop of its own was.
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

void QtDialogs::closeBoxes(QWidget* parent)
{
    for (QMessageBox* box : parent->findChildren<QMessageBox*>(boxName, Qt::FindDirectChildrenOnly))
        if (box->isVisible())
            box->close();
}

void QtDialogs::beep()
{
    m_beep.beep();
}
