// SPDX-License-Identifier: MIT
#include "components/Register.h"

#include "components/FancyButton.h"
#include "components/URLStatic.h"
#include "components/Version.h"

void RegisterComponentClasses()
{
    for (const ClassInfo* C : {&TVersionLabel::StaticClassInfo(), &TURLStatic::StaticClassInfo(), &TFancyButton::StaticClassInfo()}) RegisterClass(*C);
}

void RegisterComponentUnits()
{
    Version::Register();
    Urlstatic::Register();
    Fancybutton::Register();
}
