// SPDX-License-Identifier: MIT
#include "platform/vcl/forms.h"

// Builds the property table on the first call only and returns that same object on every later
// call; the function-local static's lambda runs exactly once, even with concurrent first callers.
const ClassInfo& TControlScrollBar::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TControlScrollBar";
        // Chains this description to TPersistent's, the class it derives from.
        I.Parent = &TPersistent::StaticClassInfo();
        using S = TControlScrollBar;
        // Each entry names a form-file property and pairs a getter and setter with a default
        // value; Color and Style also take an identifier table for their values.
        I.Properties = {
            IntProp<S, int>("ButtonSize", &S::GetButtonSize, &S::SetButtonSize, 0),
            IntProp<S, TColor>("Color", &S::GetColor, &S::SetColor, clBtnHighlight, &ColorIdents()),
            IntProp<S, int>("Increment", &S::GetIncrement, &S::SetIncrement, 8),
            IntProp<S, int>("Margin", &S::GetMargin, &S::SetMargin, 0),
            BoolProp<S>("ParentColor", &S::GetParentColor, &S::SetParentColor, true),
            IntProp<S, int>("Position", &S::GetPosition, &S::SetPosition, 0),
            IntProp<S, int>("Range", &S::GetRange, &S::SetRange, 0),
            BoolProp<S>("Smooth", &S::GetSmooth, &S::SetSmooth, false),
            IntProp<S, int>("Size", &S::GetSize, &S::SetSize, 0),
            EnumProp<S, TScrollBarStyle>("Style", &S::GetStyle, &S::SetStyle, ssRegular, &IdentsOf<ScrollBarStyleNames>()),
            IntProp<S, int>("ThumbSize", &S::GetThumbSize, &S::SetThumbSize, 0),
            BoolProp<S>("Tracking", &S::GetTracking, &S::SetTracking, false),
            BoolProp<S>("Visible", &S::GetVisible, &S::SetVisible, true),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TControlScrollBar::GetClassInfo() const { return &StaticClassInfo(); }
