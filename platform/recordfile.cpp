#include "recordfile.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

bool RecordFile::open(const QString& path, int recordLength)
{
    if (m_file.isOpen() || recordLength <= 0)
        return false;
    m_file.setFileName(path);
    // Unbuffered, so that each write reaches the system at once and reports its own failure.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    m_recordLength = recordLength;
    return true;
}

bool RecordFile::seekTo(int number)
{
    return m_file.isOpen() && number >= 1 &&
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
    if (record.size() != m_recordLength || !seekTo(number))
        return false;
    return m_file.write(record) == m_recordLength;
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
