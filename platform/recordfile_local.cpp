// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "recordfile.h"

// Off the browser the file on disk is the shared one: its lock keeps the other copies out while
// the update runs.
bool updateShared(const QString& path, const std::function<bool()>& update, const QByteArray&)
{
    const RecordLock lock(path);
    return update();
}

// Every copy opens the file itself: it is as fresh as it gets.
void refreshShared(std::function<void()> then)
{
    then();
}
