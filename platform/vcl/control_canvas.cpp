// SPDX-License-Identifier: MIT
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

TControlCanvas::~TControlCanvas()
{
    FreeHandle();
}

void TControlCanvas::FreeHandle()
{
    if (!FOwnDC) return;
    SetHandle(nullptr);
    DeleteDC(FOwnDC);
    FOwnDC = nullptr;
}

void TControlCanvas::CreateHandle()
{
    TCustomForm* Form = FControl->GetParentForm();
    gfx::Surface* Buffer = Form && FControl->IsShowing() ? Form->DrawingBuffer() : nullptr;
    FOwnDC = CreateSurfaceDC(Buffer ? Buffer : &FNowhere);
    if (Buffer) {
        // Clipped to the client areas of the control and of every parent below the form.
        const TPoint Origin = FControl->ClientToForm({0, 0});
        TRect Clip = FControl->GetClientRect().Offset(Origin.X, Origin.Y);
        for (TWinControl* P = FControl->GetParent(); P && P != Form; P = P->GetParent()) {
            const TPoint O = P->ClientToForm({0, 0});
            Clip = Clip.Intersect(P->GetClientRect().Offset(O.X, O.Y));
        }
        FOwnDC->Origin = Origin;
        FOwnDC->BrushOrigin = Origin;
        FOwnDC->Clip = Clip.Intersect(Buffer->Bounds());
    }
    SetHandle(FOwnDC);
}

void TControlCanvas::Changed()
{
    TCanvas::Changed();
    if (!FOwnDC || FOwnDC->Target == &FNowhere) return;
    const TRect Drawn = FOwnDC->Clip;
    // A fresh DC for the next call: the control may have moved in between.
    FreeHandle();
    if (TCustomForm* Form = FControl->GetParentForm()) Form->PresentRect(Drawn);
}
