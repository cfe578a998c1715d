// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own, started before the application
// object is made: on Linux that reading is a large part of the start-up, and the first font
// would otherwise wait for all of it after the application object. Where Qt finds its fonts without
// fontconfig (Windows, the browser) there is nothing to read (fontpreload_none.cpp).
class FontConfigurationPreload
{
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;
    // Call before the first font: the reading of the font configuration is then done.
    void wait();

private:
    std::thread m_reader;
};
