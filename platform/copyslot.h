// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QString>
#include <memory>

class QLockFile;

// Which of the copies of the program that one user runs at once this is: 0 for the first, 1 for
// the second and so on, each holding a lock file in `folder` (the user's runtime folder) while it
// runs; a copy that ends, or is killed, frees its number for the next. Without a folder to lock
// in, every copy is the first.
class CopySlot
{
public:
    explicit CopySlot(const QString& folder);
    ~CopySlot();
    CopySlot(const CopySlot&) = delete;
    CopySlot& operator=(const CopySlot&) = delete;

    int number() const { return m_number; }
    // How far this copy opens its window from where the first copy opens it: beside the others,
    // not hidden exactly under one of them.
    QPoint windowOffset() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    int m_number = 0;
};
