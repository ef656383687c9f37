// SPDX-License-Identifier: MIT
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

#include <algorithm>

// Lets the box hold child controls, take its caption as its text and paint its whole area itself,
// starting at 185 by 105 pixels.
TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    FControlStyle << csAcceptsControls << csSetCaption << csOpaque;
    SetDefaultSize(185, 105);
}

int TCustomGroupBox::CaptionHeight()
{
    // The caption height comes from the font's metrics, looked up by its description, so it can be
    // measured without selecting anything into a device context.
    return gfx::Font::Get(FFont->Description())->Metrics().Height;
}

TRect TCustomGroupBox::InsideFrame()
{
    // With a pixel factor of 1 and a caption height of 13, a 185 by 105 box gives {2, 15, 183,
    // 103}.
    const int Edge = 2 * ScreenPixelFactor();
    return {Edge, CaptionHeight() + Edge, FWidth - Edge, FHeight - Edge};
}

void TCustomGroupBox::AlignControls(TControl*)
{
    // Children are placed inside the frame and below the caption rather than over the whole client
    // area.
    AlignWithin(InsideFrame());
}

// The etched frame's top line runs through the middle of the caption's line; the caption
// stands in a gap of the box's colour from 8 pixels in.
void TCustomGroupBox::Paint()
{
    HDC DC = FCanvas->GetHandle();
    RECT Client = FromGfx(GetClientRect());
    // This brush fills the client area and later clears the caption's gap; it is deleted at the
    // end of Paint.
    HBRUSH Back = CreateSolidBrush(ColorToRGB(FColor));
    ::FillRect(DC, &Client, Back);
    const int H = CaptionHeight();
    const int Line = ScreenPixelFactor();
    RECT Frame = Client;
    // With H = 13 and Line = 1 the frame's top is 5, which puts its top line across the middle of
    // the caption row.
    Frame.top = H / 2 - Line;
    if (FCtl3D) {
        DrawEdge(DC, &Frame, EDGE_ETCHED, BF_RECT);
    } else {
        HBRUSH Dark = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        // Each pass draws a one-pixel frame and then shrinks the rectangle by one, so Line nested
        // frames give a border as thick as the screen factor.
        for (int I = 0; I < Line; ++I, InflateRect(&Frame, -1, -1)) ::FrameRect(DC, &Frame, Dark);
        DeleteObject(Dark);
    }
    if (!FText.empty()) {
        SelectObject(DC, FFont->GetHandle());
        SetBkMode(DC, TRANSPARENT);
        const int Indent = ScaleToScreen(8);
        RECT Text{Indent, 0, Client.right - Indent, H};
        // DT_CALCRECT only measures; it moves Text's right and bottom to the caption's extent
        // without drawing.
        DrawTextA(DC, FText.c_str(), -1, &Text, DT_SINGLELINE | DT_CALCRECT);
        // Clamps a caption wider than the box so its gap stops at the right indent.
        Text.right = std::min(Text.right, Client.right - Indent);
        ::FillRect(DC, &Text, Back);
        if (FEnabled) {
            SetTextColor(DC, ColorToRGB(FFont->GetColor()));
            DrawTextA(DC, FText.c_str(), -1, &Text, DT_SINGLELINE);
        } else {
            DrawEngravedTextA(DC, FText.c_str(), -1, &Text, DT_SINGLELINE);
        }
    }
    DeleteObject(Back);
}

void TCustomGroupBox::CMDialogChar(TWMKey Message)
{
    // Only a key matching the caption's accelerator, on a box that can take focus, is handled.
    if (!IsAccel(WORD(Message.CharCode), FText) || !CanFocus()) return;
    if (TWinControl* First = FindNextControl(nullptr, true, true, false)) First->SetFocus();
    Message.Result = 1;
}

void TCustomGroupBox::CMFontChanged(TMessage& Message)
{
    // The base class handles the font change first; then the children are realigned, because the
    // caption height and the inside frame depend on the font.
    TCustomControl::Dispatch(&Message);
    Realign();
    Invalidate();
}

void TCustomGroupBox::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case CM_DIALOGCHAR: CMDialogChar(TWMKey(M)); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    default: TCustomControl::Dispatch(Message);
    }
}

const ClassInfo& TCustomGroupBox::StaticClassInfo()
{
    // The function-local static is built once, on the first call.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomGroupBox";
        I.Parent = &TCustomControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomGroupBox::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TGroupBox::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TGroupBox";
        I.Parent = &TCustomGroupBox::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TGroupBox(Owner); };
        namespace P = vclprops;
        // Color defaults to clBtnFace, ParentColor to true and TabStop to false.
        I.Properties = {
            P::Align(), P::Anchors(), P::BiDiMode(), P::Caption(), P::Color(clBtnFace), P::Constraints(), P::Ctl3D(),
            P::DragCursor(), P::DragKind(), P::DragMode(), P::Enabled(), P::Font(), P::ParentBiDiMode(),
            P::ParentColor(true), P::ParentCtl3D(), P::ParentFont(), P::ParentShowHint(), P::PopupMenu(), P::ShowHint(),
            P::TabOrder(), P::TabStop(false), P::Visible(), P::OnClick(), P::OnDblClick(), P::OnDragDrop(),
            P::OnDragOver(), P::OnEndDock(), P::OnEndDrag(), P::OnEnter(), P::OnExit(), P::OnMouseDown(),
            P::OnMouseMove(), P::OnMouseUp(), P::OnStartDock(), P::OnStartDrag(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TGroupBox::GetClassInfo() const { return &StaticClassInfo(); }
