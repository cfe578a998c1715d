// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "copyslot.h"

#include <QDir>
#include <QLockFile>

namespace
{
constexpr int slotsTried = 16; // more copies than this share the last number
constexpr int offsetStep = 40;
constexpr int offsetsBeforeRepeating = 4;
} // namespace

CopySlot::CopySlot(const QString& folder)
{
    if (folder.isEmpty())
        return;
    for (int number = 0; number < slotsTried; ++number) {
        auto lock = std::make_unique<QLockFile>(
            QDir(folder).filePath(QStringLiteral("hirei-copy-%1.lock").arg(number)));
        // Held for the whole run: only a lock whose process is gone is free.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            m_number = number;
            return;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return; // the folder takes no lock files: the first
    }
    m_number = slotsTried - 1;
}

CopySlot::~CopySlot() = default;

QPoint CopySlot::windowOffset() const
{
    return QPoint(offsetStep, offsetStep) * (m_number % offsetsBeforeRepeating);
}
