// SPDX-License-Identifier: MIT
#include "platform/vcl/controls.h"

#include "platform/vcl/forms.h"

// ---- TCustomControl / TGraphicControl ------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC DC)
{
    // Releases whatever handle the canvas holds before DC is lent to it for this paint.
    FCanvas->FreeHandle();
    // Patterns line up with the control's own top-left, as in a window of its own.
    SetBrushOrgEx(DC, DC->Origin.X, DC->Origin.Y, nullptr);
    // The scope lends DC to the canvas for the length of Paint and ends the loan when the function
    // returns.
    TCanvasHandleScope Lent(*FCanvas, DC);
    Paint();
}

const ClassInfo& TCustomControl::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomControl";
        I.Parent = &TWinControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomControl::GetClassInfo() const { return &StaticClassInfo(); }

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_PAINT: WMPaint(M); break;
    default: TControl::Dispatch(Message);
    }
}

void TGraphicControl::WMPaint(TMessage& Message)
{
    // WM_PAINT carries the device context in WParam, as PaintTo sends it; a paint with no DC draws
    // nothing.
    HDC DC = reinterpret_cast<HDC>(Message.WParam);
    if (!DC) return;
    TCanvasHandleScope Lent(*FCanvas, DC);
    Paint();
}

// Paints into a DC shared with the form: the origin moves to the control's top-left in form
// coordinates and the clip shrinks to its bounds inside FormClip, e.g. a 50x20 control at form
// (10,10) with FormClip (0,0,40,100) paints only (10,10)-(40,30).
void TGraphicControl::PaintTo(HDC DC, const TRect& FormClip)
{
    TPoint Origin = ClientToForm({0, 0});
    TRect Clip = Bounds(Origin.X, Origin.Y, FWidth, FHeight).Intersect(FormClip);
    if (Clip.IsEmpty()) return;
    // SaveDC and RestoreDC bracket the origin and clip set here so they do not outlast this
    // control's paint.
    int Saved = SaveDC(DC);
    DC->Origin = Origin;
    DC->Clip = Clip;
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC));
    RestoreDC(DC, Saved);
}

const ClassInfo& TGraphicControl::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TGraphicControl";
        I.Parent = &TControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TGraphicControl::GetClassInfo() const { return &StaticClassInfo(); }
