// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// The floor for the browser's start-up: Qt for WebAssembly with one Japanese label, its font
// brought by the page as the game's is. Served from the same page, it shows what the game adds.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QFile font(QStringLiteral("/fonts/ipagp.ttf"));
    if (font.open(QIODevice::ReadOnly))
        QFontDatabase::addApplicationFontFromData(font.readAll());
    QLabel label(QStringLiteral("比例・反比例ゲーム"));
    label.setFont(QFont(QStringLiteral("IPAPGothic"), 24));
    label.show();
    return app.exec();
}
