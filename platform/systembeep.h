// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <memory>
#include <thread>

// The sound of a pick or a time-out: the desktop's own event sound "bell" (Linux, through
// libcanberra, so that it follows the sound theme and the mute settings) or the system's default
// sound (Windows). Where neither plays, the X bell rings instead.
class SystemBeep final : public QObject
{
    Q_OBJECT
public:
    SystemBeep();
    ~SystemBeep() override;

    // Returns at once: connecting to the sound server and starting the sound happen elsewhere,
    // so that a countdown never waits for them.
    void beep();

signals:
    // Once for each sound started (several quick beeps may share one): whether the event sound
    // played; when it did not, the X bell has rung.
    void finished(bool eventSoundPlayed);

private:
    void report(bool eventSoundPlayed);

    struct Player;
    std::shared_ptr<Player> m_player; // only where libcanberra is built in
    std::thread m_thread;
};
