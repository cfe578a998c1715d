// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "clock.h"

#include <QElapsedTimer>

namespace
{

// Counts from its own construction, so only differences between readings mean anything.
class SteadyClock final : public Clock
{
public:
    SteadyClock() { m_timer.start(); }
    qint64 milliseconds() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

} // namespace

const Clock& steadyClock()
{
    // Built on the first call and shared by all later ones, so their readings are comparable.
    static const SteadyClock clock;
    return clock;
}
