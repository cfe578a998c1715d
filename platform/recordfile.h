#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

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
    // the handle already holds a file. No lock is taken against other processes.
    bool open(const QString& path, int recordLength);
    // Opens an existing `path` for reading only; every write is then refused.
    bool openForReading(const QString& path, int recordLength);
    bool isOpen() const { return m_file.isOpen(); }
    bool isWritable() const { return m_file.isWritable(); }
    QString fileName() const { return m_file.fileName(); }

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

// The program's one file handle ("file number 1"), shared by everything that opens a file.
RecordFile& fileNumber1();
