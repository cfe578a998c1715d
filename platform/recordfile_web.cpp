// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "recordfile.h"

#include <QCoreApplication>
#include <QEvent>
#include <emscripten.h>

#include <map>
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
EM_JS(void, storeInBrowser, (const char* description), {
    if (globalThis.hireiStorage)
        globalThis.hireiStorage.store(UTF8ToString(description));
});

// hirei_refreshed(id) once the class's file is in place or could not be had; at once where the
// page keeps no class's file.
EM_JS(void, refreshInBrowser, (int id), {
    var waiting = globalThis.hireiStorage ? globalThis.hireiStorage.refresh() : null;
    if (waiting)
        waiting.finally(function() { Module._hirei_refreshed(id); });
    else
        Module._hirei_refreshed(id);
});

// While the page reads the class's file, a click or a key would reach the window behind the one
// that is about to open (a new game's Start under the ranking window).
class InputHold : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Wheel:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

std::map<int, std::function<void()>>& waitingForRefresh()
{
    static std::map<int, std::function<void()>> waiting;
    return waiting;
}

InputHold& inputHold()
{
    static InputHold hold;
    return hold;
}

} // namespace

bool updateShared(const QString& path, const std::function<bool()>& update,
                  const QByteArray& description)
{
    const bool updated = update();
    pendingUpdates().push_back({path, fileNumber1().recordLength(), update});
    storeInBrowser(description.constData());
    return updated;
}

void refreshShared(std::function<void()> then)
{
    static int lastId = 0;
    const int id = ++lastId;
    if (waitingForRefresh().empty() && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(&inputHold());
    waitingForRefresh().emplace(id, std::move(then));
    refreshInBrowser(id);
}

extern "C" EMSCRIPTEN_KEEPALIVE void hirei_refreshed(int id)
{
    auto& waiting = waitingForRefresh();
    const auto found = waiting.find(id);
    if (found == waiting.end())
        return;
    const std::function<void()> then = std::move(found->second);
    waiting.erase(found);
    if (waiting.empty() && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(&inputHold());
    then();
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
