// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

// What the record file needs of the operating system, one file each: disk_posix.cpp (Linux, the
// browser's file system), disk_windows.cpp.

// Hands what the system holds of the open file `handle` to the disk; true when it took it.
bool syncToDisk(int handle);

// A file size limit set for the session makes a write fail, like a full disk, instead of ending
// the program. Windows has no such limit.
void keepFileSizeLimitFromEndingProgram();
