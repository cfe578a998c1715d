// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "recordfile.h"

#include <emscripten.h>

#include <vector>

// The browser's side of updateShared. The page (storage.js) keeps the stored file in IndexedDB;
// in one transaction, which IndexedDB runs after every other tab's transaction on the same store,
// it reads the stored file, lays it over the tab's copy and runs the pending updates again when
// another tab stored one since, then stores the tab's copy.

namespace
{

struct PendingUpdate {
    QString path;
    int recordLength;
    std::function<bool()> update;
};

std::vector<PendingUpdate>& pendingUpdates()
{
    static std::vector<PendingUpdate> pending;
    return pending;
}

// Without the page's storage (a test under node) the tab's copy is all there is.
EM_JS(void, storeInBrowser, (), {
    if (globalThis.hireiStorage)
        globalThis.hireiStorage.store();
});

} // namespace

bool updateShared(const QString& path, const std::function<bool()>& update)
{
    const bool updated = update();
    pendingUpdates().push_back({path, fileNumber1().recordLength(), update});
    storeInBrowser();
    return updated;
}

// Called by the page with the stored file in place of the tab's copy: every update not yet
// stored runs again on it, on a file number 1 opened for it when the ranking window has closed
// its file in the meantime.
extern "C" EMSCRIPTEN_KEEPALIVE void hirei_runPendingUpdates()
{
    for (const PendingUpdate& pending : pendingUpdates()) {
        RecordFile& file = fileNumber1();
        const bool openedHere = !file.isOpen();
        if (openedHere && !file.open(pending.path, pending.recordLength))
            continue;
        pending.update();
        if (openedHere)
            file.close();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE int hirei_pendingUpdateCount()
{
    return static_cast<int>(pendingUpdates().size());
}

// The first `count` updates are in the stored file now.
extern "C" EMSCRIPTEN_KEEPALIVE void hirei_dropStoredUpdates(int count)
{
    auto& pending = pendingUpdates();
    pending.erase(pending.begin(), pending.begin() + std::min<std::size_t>(count, pending.size()));
}
