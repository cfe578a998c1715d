// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QFile>
#include <QLockFile>
#include <QString>
#include <functional>

// Fixed-length records in one file, numbered from 1. Every read and write says whether it
// worked, so that a caller can skip a failing step and go on; a handle that is not open refuses
// both instead of touching some other file.
class RecordFile
{
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens `path` for reading and writing, creating it empty when it is missing. Refused while
    // the handle already holds a file. A file made here in a folder that other users may write
    // is made readable and writable for them as well. Other processes may open the file too;
    // RecordLock keeps them from using it at the same time.
    bool open(const QString& path, int recordLength);
    // Opens an existing `path` for reading only; every write is then refused.
    bool openForReading(const QString& path, int recordLength);
    bool isOpen() const { return m_file.isOpen(); }
    bool isWritable() const { return m_file.isWritable(); }
    QString fileName() const { return m_file.fileName(); }
    int recordLength() const { return m_recordLength; }

    // Record `number` (from 1) into `record`; a record beyond the end of the file (or its part
    // beyond the end) reads as zero bytes.
    bool read(int number, QByteArray& record);
    // `record` must be exactly one record long. A write that fails leaves the record as it was,
    // also when the disk took only part of it.
    bool write(int number, const QByteArray& record);
    // Hands everything written to the disk, not just to the system's cache.
    bool flush();
    void close();

private:
    bool seekTo(int number);

    QFile m_file;
    int m_recordLength = 0;
};

// Keeps the other processes that lock the same file waiting while it lives: a lock file beside
// the file (`path` + ".lock"), so that it holds for copies of the program on Linux and on
// Windows, on a local or a network disk. A lock left by a killed process on this machine is
// taken over at once, one from another machine after a couple of seconds. Where no lock file
// can be made (a read-only folder) or the wait runs out, it goes on without the lock.
class RecordLock
{
public:
    explicit RecordLock(const QString& path);
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    static QString lockFileOf(const QString& path);

private:
    friend class RecordLockTesting;

    bool held() const { return m_lock.isLocked(); }

    QLockFile m_lock;
};

// Runs `update` on the shared file `path`, open under file number 1, while no other copy of the
// program updates it and after what the others stored has been taken in; returns what `update`
// returned. On the desktop the copies share the file itself and RecordLock keeps them apart. In
// the browser every tab has a copy of the file in memory and the stored one lives in the page's
// IndexedDB: `update` runs on the tab's copy at once, and again on the stored file whenever
// another tab stored one since, so that no tab's update is lost. `update` must give the same
// result when it runs again, and so reads what it builds on from the file. `description` says
// what `update` does in words the page keeps (a class's file on a server, filed later, after a
// reload too, is updated from it); the desktop does not use it.
bool updateShared(const QString& path, const std::function<bool()>& update,
                  const QByteArray& description = {});

// Runs `then` once the shared file is as fresh as it can be had: at once on the desktop, where
// every copy opens the file itself; in the browser after the page has read the class's file
// from its server, or given up on it after a short wait, meanwhile taking no input.
void refreshShared(std::function<void()> then);

// The program's one file handle ("file number 1"), shared by everything that opens a file.
RecordFile& fileNumber1();
