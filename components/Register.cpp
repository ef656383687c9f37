// SPDX-License-Identifier: MIT
#include "components/Register.h"

#include "components/AnimatedLabel.h"
#include "components/FancyButton.h"
#include "components/NumberEdit.h"
#include "components/URLStatic.h"
#include "components/UnitEdit.h"
#include "components/Version.h"

void RegisterComponentClasses()
{
    for (const ClassInfo* C : {&TVersionLabel::StaticClassInfo(), &TURLStatic::StaticClassInfo(),
                               &TAnimatedLabel::StaticClassInfo(), &TNumberEdit::StaticClassInfo(),
                               &TUnitEdit::StaticClassInfo(), &TFancyButton::StaticClassInfo()})
        RegisterClass(*C);
}

void RegisterComponentUnits()
{
    Version::Register();
    Urlstatic::Register();
    Animatedlabel::Register();
    Numberedit::Register();
    Unitedit::Register();
    Fancybutton::Register();
}
