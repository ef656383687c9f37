// SPDX-License-Identifier: MIT
// tavendor-palette: what a form designer would put on its component palette. Installs the
// designer's registration hook, runs every unit's Register and prints each page with its
// classes, in registration order.
#include "tools/palette_pages.h"

#include <cstdio>

int main()
{
    std::vector<PalettePage> Pages;
    try {
        Pages = CollectPalettePages();
    } catch (const Exception& E) {
        std::fprintf(stderr, "tavendor-palette: %s\n", E.Message().c_str());
        return 1;
    }
    for (const PalettePage& Page : Pages) {
        std::printf("%s\n", Page.Name.c_str());
        for (TComponentClass C : Page.Classes) std::printf("  %s\n", C->Name.c_str());
    }
    return 0;
}
