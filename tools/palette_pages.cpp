// SPDX-License-Identifier: MIT
#include "tools/palette_pages.h"

#include "components/Register.h"

#include <algorithm>

std::vector<PalettePage> CollectPalettePages()
{
    std::vector<PalettePage> Pages;
    SetRegisterComponentsHook([&](const AnsiString& Page, const std::vector<TComponentClass>& Classes) {
        auto It = std::find_if(Pages.begin(), Pages.end(), [&](const PalettePage& P) { return P.Name == Page; });
        // A page named again by a later unit gets its classes appended to the existing entry, so
        // each page appears once, at the place where it was first named.
        if (It == Pages.end()) It = Pages.insert(Pages.end(), PalettePage{Page, {}});
        It->Classes.insert(It->Classes.end(), Classes.begin(), Classes.end());
    });
    // Removes the hook on return and also when a Register throws, because the hook refers to the
    // local Pages, which no longer exists once the call has ended.
    struct Unhook {
        ~Unhook() { SetRegisterComponentsHook({}); }
    } Guard;
    RegisterComponentUnits();
    return Pages;
}
