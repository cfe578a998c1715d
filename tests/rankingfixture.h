// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

// Shared by the tests of the ranking window: ranking files made byte by byte, and a way to
// drive the modal filing window while it is open.

#include "game/module1.h"
#include "game/services.h"
#include "platform/recordfile.h"
#include "ranking/form3.h"
#include "scripted.h"
#include "testing.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <memory>

// One record as the file holds it: `name` filled up with blank bytes to 10, then the score.
inline QByteArray recordBytes(const QByteArray& name, qint16 score)
{
    QByteArray bytes = name.leftJustified(10, ' ', true);
    bytes.resize(12);
    qToLittleEndian(score, bytes.data() + 10);
    return bytes;
}

inline QByteArray blankRecords(int count)
{
    return recordBytes({}, 0).repeated(count);
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's outside world for one test: its directory is a fresh temporary directory.
struct RankingWorld {
    ScriptedRandom random;
    ScriptedDialogs dialogs;
    ScriptedClock clock;
    QTemporaryDir dir;
    Services services{random, dialogs, dir.path(), dir.filePath(QStringLiteral("user")), clock};

    QString programFile() const { return dir.filePath(QStringLiteral("kivou.rnk")); }
};

// Every test of the ranking file or window starts from reset globals and a world of its own,
inline std::unique_ptr<RankingWorld> freshRankingWorld()
{
    Module1::reset();
    return std::make_unique<RankingWorld>();
}

// and ends with no ranking window left open; false when the ranking file was left open.
inline bool closeRankingWindows()
{
    if (Form3* viewing = Form3Testing::openViewingWindow())
        viewing->close();
    return !fileNumber1().isOpen();
}

inline QString caption(QWidget* window, const QString& name)
{
    auto* label = window->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// Shows the filing window and runs `whileOpen` on it once it is up. Returns false when
// `whileOpen` left the window open (it is then closed). The window is gone on return.
inline bool fileWhile(Services& services, const std::function<void(Form3&)>& whileOpen)
{
    Form3::showFiling(services, nullptr);
    bool closedByAction = false;
    if (QPointer<Form3> window = qobject_cast<Form3*>(QApplication::activeModalWidget())) {
        whileOpen(*window);
        closedByAction = !window || !window->isVisible();
    }
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<Form3*>(widget) && widget->isModal() && widget->isVisible())
            widget->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closedByAction;
}

// The same for a pupil who reads the window before typing in it.
inline bool fileWhile(RankingWorld& world, const std::function<void(Form3&)>& whileOpen)
{
    return fileWhile(world.services, [&](Form3& window) {
        world.clock.pass(readingTime);
        whileOpen(window);
    });
}
