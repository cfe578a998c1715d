// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "fontpreload.h"

#include <fontconfig/fontconfig.h>

FontConfigurationPreload::FontConfigurationPreload()
{
    // Qt's font database calls FcInit itself and finds the configuration loaded; fontconfig keeps
    // one configuration for the process, so Qt's own reading in the meantime would only be work
    // done twice.
    m_reader = std::thread([] { FcInit(); });
}

FontConfigurationPreload::~FontConfigurationPreload()
{
    wait();
}

void FontConfigurationPreload::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}
