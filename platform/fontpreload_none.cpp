// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "fontpreload.h"

FontConfigurationPreload::FontConfigurationPreload() = default;

FontConfigurationPreload::~FontConfigurationPreload() = default;

void FontConfigurationPreload::wait() {}
