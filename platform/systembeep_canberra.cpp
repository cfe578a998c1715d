// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "systembeep.h"

#include <QApplication>

#include <canberra.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// libcanberra connects to the sound server and uploads the sound synchronously, which takes
// milliseconds on a good day and as long as the server likes on a bad one: it runs on a thread of
// its own, and the GUI thread only hands it a flag.
struct SystemBeep::Player {
    std::mutex mutex;
    std::condition_variable changed;
    bool wanted = false;  // a sound asked for and not yet started
    bool playing = false; // inside libcanberra
    bool stopping = false;
    SystemBeep* owner; // null once the owner is gone; guarded by mutex
    ca_context* context = nullptr;

    explicit Player(SystemBeep* o) : owner(o) {}

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return wanted || stopping; });
            if (stopping)
                break;
            wanted = false;
            playing = true;
            lock.unlock();
            const bool played = play();
            lock.lock();
            playing = false;
            if (owner)
                QMetaObject::invokeMethod(
                    owner, [o = owner, played] { o->report(played); }, Qt::QueuedConnection);
            changed.notify_all();
        }
        if (context)
            ca_context_destroy(context);
    }

    bool play()
    {
        if (!context && !open())
            return false;
        const int result = ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell",
                                           CA_PROP_EVENT_DESCRIPTION, "Answer picked or time up",
                                           CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
        if (result == CA_ERROR_DISCONNECTED || result == CA_ERROR_STATE) {
            // The server went away: connect afresh next time, it may be back by then.
            ca_context_destroy(context);
            context = nullptr;
        }
        return result == CA_SUCCESS;
    }

    bool open()
    {
        if (ca_context_create(&context) != CA_SUCCESS) {
            context = nullptr;
            return false;
        }
        ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "比例・反比例ゲーム",
                                CA_PROP_APPLICATION_ID, "io.github.hirei.hirei",
                                CA_PROP_APPLICATION_ICON_NAME, "hirei", nullptr);
        if (ca_context_open(context) != CA_SUCCESS) {
            ca_context_destroy(context);
            context = nullptr;
            return false;
        }
        return true;
    }
};

SystemBeep::SystemBeep() : m_player(std::make_shared<Player>(this))
{
    m_thread = std::thread([player = m_player] { player->run(); });
}

SystemBeep::~SystemBeep()
{
    std::unique_lock lock(m_player->mutex);
    m_player->owner = nullptr;
    m_player->stopping = true;
    m_player->changed.notify_all();
    // A server that never answers holds the thread inside libcanberra: leave it behind rather
    // than hold up the end of the program; it keeps its own reference to the player.
    const bool idle = m_player->changed.wait_for(lock, std::chrono::milliseconds(500),
                                                 [this] { return !m_player->playing; });
    lock.unlock();
    if (idle)
        m_thread.join();
    else
        m_thread.detach();
}

void SystemBeep::beep()
{
    const std::lock_guard lock(m_player->mutex);
    m_player->wanted = true;
    m_player->changed.notify_all();
}
