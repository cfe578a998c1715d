// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// Whether the program in `programDirectory` is an installed copy: the install step (`cmake
// --install`, `make install`, the Debian package) leaves a mark in the prefix's data folder,
// share/hirei/installed, which lies at a fixed place from the program's folder whatever the
// prefix. A copy in a folder of its own (a build, a shared class folder) has none.
bool isInstalledCopy(const QString& programDirectory);

// The mark's place from the program's folder, as the install rules put it.
QString installMarkFromProgram();
