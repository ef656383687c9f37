// SPDX-License-Identifier: MIT
// tavendor-palette: what a form designer would put on its component palette. Installs the
// designer's registration hook, runs every unit's Register and prints each page with its
// classes, in registration order.
#include "components/Register.h"
#include "platform/rtl/typinfo.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

int main()
{
    std::vector<std::pair<std::string, std::vector<std::string>>> Pages;
    SetRegisterComponentsHook([&](const AnsiString& Page, const std::vector<TComponentClass>& Classes) {
        auto It = Pages.begin();
        while (It != Pages.end() && It->first != Page) ++It;
        if (It == Pages.end()) It = Pages.insert(Pages.end(), {Page, {}});
        for (TComponentClass C : Classes) It->second.push_back(C->Name);
    });
    try {
        RegisterComponentUnits();
    } catch (const Exception& E) {
        std::fprintf(stderr, "tavendor-palette: %s\n", E.Message().c_str());
        return 1;
    }
    SetRegisterComponentsHook({});
    for (const auto& [Page, Classes] : Pages) {
        std::printf("%s\n", Page.c_str());
        for (const std::string& C : Classes) std::printf("  %s\n", C.c_str());
    }
    return 0;
}
