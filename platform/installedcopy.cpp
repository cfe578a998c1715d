// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "installedcopy.h"

#include <QDir>
#include <QFileInfo>

// Tests for a mark file at a path fixed at compile time.
QString installMarkFromProgram()
{
    return QStringLiteral(HIREI_INSTALL_MARK);
}

bool isInstalledCopy(const QString& programDirectory)
{
    // QDir would take an empty path for the working folder.
    return !programDirectory.isEmpty() &&
           QFileInfo(QDir(programDirectory).filePath(installMarkFromProgram())).isFile();
}
