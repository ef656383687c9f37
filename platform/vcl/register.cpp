// SPDX-License-Identifier: MIT
#include "platform/vcl/register.h"

#include "platform/vcl/actnlist.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

// Each ClassRef pairs the name the form reader looks up with the function that returns that
// class's info. Each name matches the Name field that function sets, as "TProgressBar" does. The
// info function is passed rather than called, so no info is built here. Registration must run
// before any form that names these classes is read. The loops and the two single calls all pass
// RegisterClass the same kind of ClassRef, so a new class can go in any of them.
void RegisterVclClasses()
{
    for (ClassRef C : {ClassRef{"TForm", &TForm::StaticClassInfo}, {"TPanel", &TPanel::StaticClassInfo},
                       {"TButton", &TButton::StaticClassInfo}, {"TEdit", &TEdit::StaticClassInfo},
                       {"TLabel", &TLabel::StaticClassInfo}, {"TListView", &TListView::StaticClassInfo},
                       {"TImage", &TImage::StaticClassInfo}, {"TTimer", &TTimer::StaticClassInfo},
                       {"TStaticText", &TStaticText::StaticClassInfo}, {"TPopupMenu", &TPopupMenu::StaticClassInfo},
                       {"TMenuItem", &TMenuItem::StaticClassInfo}, {"TImageList", &TImageList::StaticClassInfo},
                       {"TActionList", &TActionList::StaticClassInfo}, {"TAction", &TAction::StaticClassInfo},
                       {"TCheckBox", &TCheckBox::StaticClassInfo}, {"TRadioButton", &TRadioButton::StaticClassInfo},
                       {"TGroupBox", &TGroupBox::StaticClassInfo}, {"TRadioGroup", &TRadioGroup::StaticClassInfo},
                       {"TBevel", &TBevel::StaticClassInfo}, {"TShape", &TShape::StaticClassInfo},
                       {"TListBox", &TListBox::StaticClassInfo}, {"TComboBox", &TComboBox::StaticClassInfo},
                       {"TScrollBar", &TScrollBar::StaticClassInfo}, {"TProgressBar", &TProgressBar::StaticClassInfo},
                       {"TTrackBar", &TTrackBar::StaticClassInfo}, {"TSpeedButton", &TSpeedButton::StaticClassInfo},
                       {"TBitBtn", &TBitBtn::StaticClassInfo}})
        RegisterClass(C);
    for (ClassRef C : {ClassRef{"TPageControl", &TPageControl::StaticClassInfo}, {"TTabSheet", &TTabSheet::StaticClassInfo},
                       {"TStatusBar", &TStatusBar::StaticClassInfo}})
        RegisterClass(C);
    RegisterClass({"TMemo", &TMemo::StaticClassInfo});
    RegisterClass(ClassRef{"TMainMenu", &TMainMenu::StaticClassInfo});
}
