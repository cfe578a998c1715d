// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFontDatabase>
#include <QStringList>

// The names a font of the windows may resolve to on this machine: the designed family where it is
// installed, else the free gothic that stands in for it. Each family goes by its English and its
// Japanese name, and a Japanese Windows gives the Japanese one.
inline QStringList gothicNames()
{
    const QStringList designed{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")};
    const QStringList installed = QFontDatabase::families();
    for (const QString& name : designed)
        if (installed.contains(name))
            return designed;
    return {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")};
}
