// SPDX-License-Identifier: MIT
// The component palette as a form designer builds it: every unit's Register run through the
// designer's hook, the classes gathered per page.
#pragma once

#include "platform/rtl/typinfo.h"

#include <string>
#include <vector>

struct PalettePage {
    std::string Name;
    std::vector<TComponentClass> Classes;  // in registration order
};

// Pages in the order they were first named. Installs the hook for the time of the call;
// raises what a unit's Register raises.
std::vector<PalettePage> CollectPalettePages();
