// SPDX-License-Identifier: MIT
#include "platform/vcl/forms.h"

// Returns the deepest control under ScreenPos on the first showing form, active form first, whose
// client area holds the point; the form itself if no child is there, or null with no Application
// or no such form.
TControl* FindDragTarget(TPoint ScreenPos, bool AllowDisabled)
{
    if (!Application) return nullptr;
    // The active form lies on top of the others.
    std::vector<TCustomForm*> Order;
    TCustomForm* Active = Application->ActiveForm();
    if (Active) Order.push_back(Active);
    for (TCustomForm* F : Application->Forms())
        if (F != Active) Order.push_back(F);
    for (TCustomForm* F : Order) {
        if (!F || !F->IsShowing()) continue;
        const TPoint P = F->ScreenToClient(ScreenPos);
        if (!F->GetClientRect().Contains(P)) continue;
        TControl* C = F->DeepControlAtPos(P, AllowDisabled);
        return C ? C : F;
    }
    return nullptr;
}
