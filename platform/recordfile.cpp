#include "recordfile.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <csignal>
#include <unistd.h>
#endif

bool RecordFile::open(const QString& path, int recordLength)
{
#ifdef SIGXFSZ
    // A file size limit set for the session makes a write fail, like a full disk, instead of
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (m_file.isOpen() || recordLength <= 0)
        return false;
    m_file.setFileName(path);
    // Unbuffered, so that each write reaches the system at once and reports its own failure.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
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

RecordFile& fileNumber1()
{
    static RecordFile handle;
    return handle;
}
