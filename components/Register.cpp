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
    // Each ClassRef pairs a stored class name with the function that gives that class's info.
    for (ClassRef C : {ClassRef{"TVersionLabel", &TVersionLabel::StaticClassInfo},
                       {"TURLStatic", &TURLStatic::StaticClassInfo}, {"TAnimatedLabel", &TAnimatedLabel::StaticClassInfo},
                       {"TNumberEdit", &TNumberEdit::StaticClassInfo}, {"TUnitEdit", &TUnitEdit::StaticClassInfo},
                       {"TFancyButton", &TFancyButton::StaticClassInfo}})
        RegisterClass(C);
}

void RegisterComponentUnits()
{
    // The units are called in the same order in which RegisterComponentClasses lists their
    // classes.
    Version::Register();
    Urlstatic::Register();
    Animatedlabel::Register();
    Numberedit::Register();
    Unitedit::Register();
    Fancybutton::Register();
}
