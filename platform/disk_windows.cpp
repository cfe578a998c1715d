// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "disk.h"

#include <io.h>

bool syncToDisk(int handle)
{
    return _commit(handle) == 0;
}

void keepFileSizeLimitFromEndingProgram() {}
