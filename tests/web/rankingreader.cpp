// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// The desktop program's reading and saving of a kivou.rnk, for the browser tests: prints the
// Best 5 of every x range ("range place name score", names in UTF-8) and saves the table back
// as the program does; exits 1 when the saved file differs from the one read by a single byte.
// Usage: hirei_rankingreader FOLDER/kivou.rnk

#include "ranking/rankingfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace
{

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2 || QFileInfo(QString::fromLocal8Bit(argv[1])).fileName() != "kivou.rnk")
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray read = bytesOf(path);
    if (RankingFile::open(QFileInfo(path).absolutePath(), {}) != QFileInfo(path).absoluteFilePath())
        return 2;
    RankingFile::Jikanhyo jikanhyo{};
    RankingFile::Namaehyo namaehyo;
    RankingFile::readEntries(jikanhyo, namaehyo);
    for (int entry = 0; entry < 20; ++entry)
        std::printf("%d %d %s %d\n", entry / 5, entry % 5 + 1,
                    namaehyo[entry].trimmed().toUtf8().constData(), jikanhyo[entry]);
    const bool saved = RankingFile::writeEntries(jikanhyo, namaehyo);
    RankingFile::close();
    return saved && bytesOf(path) == read ? 0 : 1;
}
