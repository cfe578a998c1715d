// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "rankingfile.h"

#include <emscripten.h>

// For the page (storage.js): a save or reset that the page kept, run on its copy of the class's
// file at `path`. 1 when it was done.
extern "C" EMSCRIPTEN_KEEPALIVE int hirei_replayUpdate(const char* description, const char* path)
{
    return RankingFile::replay(QByteArray(description), QString::fromUtf8(path)) ? 1 : 0;
}
