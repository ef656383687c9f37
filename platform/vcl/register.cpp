// SPDX-License-Identifier: MIT
#include "platform/vcl/register.h"

#include "platform/vcl/actnlist.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

void RegisterVclClasses()
{
    for (const ClassInfo* C : {&TForm::StaticClassInfo(), &TPanel::StaticClassInfo(), &TButton::StaticClassInfo(),
                               &TEdit::StaticClassInfo(), &TLabel::StaticClassInfo(), &TListView::StaticClassInfo(),
                               &TImage::StaticClassInfo(), &TTimer::StaticClassInfo(), &TStaticText::StaticClassInfo(),
                               &TPopupMenu::StaticClassInfo(), &TMenuItem::StaticClassInfo(),
                               &TImageList::StaticClassInfo(), &TActionList::StaticClassInfo(),
                               &TAction::StaticClassInfo()})
        RegisterClass(*C);
}
