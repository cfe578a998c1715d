// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// The floor for the browser's start-up: Qt for WebAssembly with one Japanese label, its font
// (IPAPGothic, unchanged) brought by the page as the game's is. Served from the same page, it shows
// what the game adds.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList families;
    const QDir folder(QStringLiteral("/fonts"));
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile font(folder.filePath(name));
        if (font.open(QIODevice::ReadOnly))
            families = QFontDatabase::applicationFontFamilies(
                QFontDatabase::addApplicationFontFromData(font.readAll()));
    }
    QLabel label(QStringLiteral("比例・反比例ゲーム"));
    label.setFont(QFont(families.value(0), 24));
    label.show();
    return app.exec();
}
