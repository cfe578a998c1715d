// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "disk.h"

#include <csignal>
#include <unistd.h>

bool syncToDisk(int handle)
{
    return ::fsync(handle) == 0;
}

void keepFileSizeLimitFromEndingProgram()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
