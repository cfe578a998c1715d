// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "recordfile.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace
{

void ignoreFileSizeSignal()
{
#ifdef SIGXFSZ
    // A file size limit set for the session makes a write fail, like a full disk, instead of
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

// A file made in a folder that the group or everyone may write gets the same access, so that
// one file serves all who share the folder (a class's Best 5); in a private folder it keeps
// the mode the user's umask gives it.
void shareLikeItsFolder(QFileDevice& file)
{
    const QFileDevice::Permissions folder =
        QFileInfo(QFileInfo(file.fileName()).absolutePath()).permissions();
    QFileDevice::Permissions shared;
    if (folder & QFileDevice::WriteGroup)
        shared |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    if (folder & QFileDevice::WriteOther)
        shared |= QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (shared && (file.permissions() & shared) != shared)
        file.setPermissions(file.permissions() | shared);
}

} // namespace

bool RecordFile::open(const QString& path, int recordLength)
{
    ignoreFileSizeSignal();
    if (m_file.isOpen() || recordLength <= 0)
        return false;
    m_file.setFileName(path);
    // Unbuffered, so that each write reaches the system at once and reports its own failure.
    constexpr QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    // A file that exists is opened without asking to create it: in a shared folder with the
    // sticky bit Linux may refuse that to everyone but the file's owner.
    bool opened = m_file.open(mode | QIODevice::ExistingOnly);
    if (!opened && m_file.open(mode | QIODevice::NewOnly)) {
        shareLikeItsFolder(m_file);
        opened = true;
    }
    // Whatever else is in the way (a link to a file yet to be made) as an ordinary open.
    if (!opened && !m_file.open(mode))
        return false;
    m_recordLength = recordLength;
    return true;
}

bool RecordFile::openForReading(const QString& path, int recordLength)
{
    if (m_file.isOpen() || recordLength <= 0)
        return false;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    m_recordLength = recordLength;
    return true;
}

bool RecordFile::seekTo(int number)
{
    // A pipe or a device (a link to /dev/full) has no records to seek to.
    return m_file.isOpen() && !m_file.isSequential() && number >= 1 &&
           m_file.seek(static_cast<qint64>(number - 1) * m_recordLength);
}

bool RecordFile::read(int number, QByteArray& record)
{
    if (!seekTo(number))
        return false;
    QByteArray bytes(m_recordLength, '\0');
    const qint64 got = m_file.read(bytes.data(), m_recordLength);
    if (got < 0)
        return false;
    record = bytes; // a short read leaves the rest of the record at zero bytes
    return true;
}

bool RecordFile::write(int number, const QByteArray& record)
{
    // What the record held before, so that a write the disk stops part-way (full, or past the
    // file size limit) can be undone: each record ends up either whole or as it was.
    QByteArray before;
    if (record.size() != m_recordLength || !read(number, before) || !seekTo(number))
        return false;
    const qint64 sizeBefore = m_file.size();
    const qint64 written = m_file.write(record);
    if (written == m_recordLength)
        return true;
    if (written > 0 && seekTo(number)) {
        const qint64 offset = static_cast<qint64>(number - 1) * m_recordLength;
        const qint64 existed = qBound<qint64>(0, sizeBefore - offset, written);
        if (existed > 0)
            m_file.write(before.first(existed));
        if (m_file.size() > sizeBefore)
            m_file.resize(sizeBefore);
    }
    return false;
}

bool RecordFile::flush()
{
    if (!m_file.isOpen() || !m_file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(m_file.handle()) == 0;
#else
    return ::fsync(m_file.handle()) == 0;
#endif
}

void RecordFile::close()
{
    m_file.close();
    m_recordLength = 0;
}

namespace
{

// A save holds the lock for milliseconds; one older than this was left by a process that
// can no longer be asked, on another machine.
constexpr int staleAfterMs = 2000;
constexpr int waitAtMostMs = 2500;
constexpr int retryEveryMs = 5;
// Its maker writes who holds it within microseconds of making it.
constexpr int emptyStaleAfterMs = 100;

// A lock file without its holder's name was left by a process killed right after making it;
// QLockFile would wait for it to grow old.
bool leftEmptyByKilledProcess(const QString& lockFile)
{
    const QFileInfo info(lockFile);
    return info.exists() && info.size() == 0 &&
           info.lastModified().msecsTo(QDateTime::currentDateTime()) > emptyStaleAfterMs;
}

} // namespace

QString RecordLock::lockFileOf(const QString& path)
{
    return path + QStringLiteral(".lock");
}

RecordLock::RecordLock(const QString& path) : m_lock(lockFileOf(path))
{
    if (path.isEmpty()) // no file open: nothing to lock, and no ".lock" in the working folder
        return;
    ignoreFileSizeSignal();
    m_lock.setStaleLockTime(staleAfterMs);
    // QLockFile's own waiting sleeps 100 ms and more between tries; a save is over sooner.
    const QDeadlineTimer deadline(waitAtMostMs);
    while (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return;
        // Removed only when no living process holds it (the system's lock on it).
        if (leftEmptyByKilledProcess(m_lock.fileName()))
            m_lock.removeStaleLockFile();
        QThread::msleep(retryEveryMs);
    }
    // Another user who shares the folder must be able to take over the lock file when this
    // process is killed holding it.
    QFile lockFile(m_lock.fileName());
    shareLikeItsFolder(lockFile);
}

#ifndef Q_OS_WASM
bool updateShared(const QString& path, const std::function<bool()>& update, const QByteArray&)
{
    const RecordLock lock(path);
    return update();
}

void refreshShared(std::function<void()> then)
{
    then();
}
#endif

RecordFile& fileNumber1()
{
    static RecordFile handle;
    return handle;
}
