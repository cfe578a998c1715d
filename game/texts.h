// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include "module1.h"

#include <QString>
#include <array>

// The program's own texts that more than one window shows.
namespace Texts
{

// The title of the program's windows and of the message boxes that speak for the whole program.
inline QString programTitle()
{
    return QStringLiteral("比例・反比例ゲーム");
}

// The names of the x ranges, by range number (Module1::hani).
inline const std::array<QString, Module1::rangeCount>& rangeNames()
{
    static const std::array<QString, Module1::rangeCount> names{
        QStringLiteral("－２～２"), QStringLiteral("１～５"), QStringLiteral("－５～－１"),
        QStringLiteral("ランダム")};
    return names;
}

} // namespace Texts
