// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

// A disk that takes only the first `bytes` of a file, for as long as this lives: the process's
// file size limit, which holds for root too. SIGXFSZ is ignored meanwhile, so that a write past
// the limit fails instead of ending the test. Windows has no such limit: there `available` is
// false and a test that needs it skips.
class FileSizeLimit
{
public:
#ifdef Q_OS_WIN
    static constexpr bool available = false;
    explicit FileSizeLimit(qint64) {}
#else
    static constexpr bool available = true;
    explicit FileSizeLimit(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
#endif
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // For a test that needs the limit: its reason to skip where there is none.
    static constexpr const char* missing = "Windows has no file size limit";

#ifndef Q_OS_WIN
private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
#endif
};
