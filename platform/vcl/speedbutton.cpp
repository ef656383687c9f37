// SPDX-License-Identifier: MIT
#include "platform/vcl/buttons.h"

#include <algorithm>

// ---- TSpeedButton ------------------------------------------------------------------------------

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TGlyphStrip>(4))
{
    // Any change to the glyph strip repaints the button.
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
    SetDefaultSize(23, 22);
    // The button captures the mouse and takes double clicks. Standard click events are removed
    // because MouseUp raises Click itself.
    FControlStyle = (FControlStyle + TControlStyle{csCaptureMouse, csDoubleClicks}) - TControlStyle{csClickEvents};
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetGlyph(TBitmap* AValue)
{
    FGlyph->AssignSource(AValue);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int AValue)
{
    // NumGlyphs is held to 1..4: 0 becomes 1 and 6 becomes 4. The comparison uses the clamped
    // value, so no repaint happens when nothing changes.
    AValue = std::clamp(AValue, 1, 4);
    if (AValue == GetNumGlyphs()) return;
    FGlyph->SetGlyphCount(AValue);
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout AValue)
{
    if (AValue == FLayout) return;
    FLayout = AValue;
    Invalidate();
}

void TSpeedButton::SetMargin(int AValue)
{
    // Values below -1 are raised to -1.
    AValue = std::max(AValue, -1);
    if (AValue == FMargin) return;
    FMargin = AValue;
    Invalidate();
}

void TSpeedButton::SetSpacing(int AValue)
{
    // The same floor of -1 applies to Spacing.
    AValue = std::max(AValue, -1);
    if (AValue == FSpacing) return;
    FSpacing = AValue;
    Invalidate();
}

void TSpeedButton::SetFlat(bool AValue)
{
    if (AValue == FFlat) return;
    FFlat = AValue;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool AValue)
{
    if (AValue == FTransparent) return;
    FTransparent = AValue;
    Invalidate();
}

void TSpeedButton::SetGroupIndex(int AValue)
{
    if (AValue == FGroupIndex) return;
    FGroupIndex = AValue;
    // Moving to a group tells the buttons there, which release if both are down and take this
    // button's AllowAllUp.
    UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool AValue)
{
    if (AValue == FAllowAllUp) return;
    FAllowAllUp = AValue;
    // Broadcasting hands the new AllowAllUp to the rest of the group.
    UpdateExclusive();
}

// Only a grouped button stays down; the latched one of a group goes up only where AllowAllUp
// allows, and going down releases the others.
void TSpeedButton::SetDown(bool AValue)
{
    // For example, with AllowAllUp false, a down button ignores SetDown(false), and clicking it
    // keeps it down.
    if (FGroupIndex == 0) AValue = false;
    if (AValue == FDown) return;
    if (FDown && !FAllowAllUp) return;
    FDown = AValue;
    if (FDown) {
        // A button still held by the mouse keeps bsDown; only a button at rest shows the latched
        // look at once.
        if (FState == bsUp) FState = bsExclusive;
    } else {
        FState = bsUp;
    }
    Invalidate();
    // Only going down notifies the group, which releases the other down buttons.
    if (FDown) UpdateExclusive();
}

void TSpeedButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || !GetParent()) return;
    // The group index travels in WParam and the sender in LParam. A button with no parent or no
    // group sends nothing.
    TMessage Msg{CM_BUTTONPRESSED, WPARAM(FGroupIndex), reinterpret_cast<LPARAM>(static_cast<TControl*>(this)), 0};
    GetParent()->Broadcast(Msg);
}

void TSpeedButton::CMButtonPressed(TMessage& Message)
{
    // Only speed buttons in the same group and other than the sender react.
    if (int(Message.WParam) != FGroupIndex) return;
    auto* Sender = dynamic_cast<TSpeedButton*>(reinterpret_cast<TControl*>(Message.LParam));
    if (!Sender || Sender == this) return;
    // A down receiver is released only when the sender is down.
    if (Sender->FDown && FDown) {
        FDown = false;
        FState = bsUp;
        Invalidate();
    }
    // The group shares one AllowAllUp: the last one set speaks for all.
    FAllowAllUp = Sender->FAllowAllUp;
}

void TSpeedButton::Loaded()
{
    TGraphicControl::Loaded();
    // A button loaded disabled starts with the disabled look.
    if (!GetEnabled()) FState = bsDisabled;
}

void TSpeedButton::ChangeScale(int M, int D)
{
    TGraphicControl::ChangeScale(M, D);
    // Margin and Spacing scale only when positive, so -1 and 0 stay as they are. Scaling by 144/96
    // turns a margin of 4 into 6.
    if (M == D || M <= 0 || D <= 0) return;
    if (FMargin > 0) FMargin = MulDiv(FMargin, M, D);
    if (FSpacing > 0) FSpacing = MulDiv(FSpacing, M, D);
}

bool TSpeedButton::Inside(int X, int Y) const
{
    // Coordinates are client-relative, and the right and bottom edges are outside.
    return X >= 0 && X < FWidth && Y >= 0 && Y < FHeight;
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    // Only a left press on an enabled button starts tracking. A latched button keeps its latched
    // look while pressed.
    if (Button != mbLeft || !GetEnabled()) return;
    if (!FDown) {
        FState = bsDown;
        Invalidate();
    }
    FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging) return;
    // While the mouse is held, a latched button stays latched. An unlatched one shows pressed
    // inside its bounds and up outside.
    const TButtonState New = FDown ? bsExclusive : Inside(X, Y) ? bsDown : bsUp;
    if (New != FState) {
        FState = New;
        Invalidate();
    }
}

// A release inside clicks; a grouped button toggles Down then. Releasing outside takes the
// press back.
void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    // Releases of other buttons, and releases with no press tracked, are ignored.
    if (!FDragging || Button != mbLeft) return;
    FDragging = false;
    const bool Hit = Inside(X, Y);
    if (FGroupIndex == 0) {
        FState = bsUp;
        Invalidate();
    } else if (Hit) {
        SetDown(!FDown);
        FState = FDown ? bsExclusive : bsUp;
        Invalidate();
    } else {
        FState = FDown ? bsExclusive : bsUp;
        Invalidate();
    }
    // Click fires on any release inside, even when SetDown refused to raise a latched button.
    if (Hit) Click();
}

void TSpeedButton::WMLButtonDblClk(TWMMouse Message)
{
    // Latched: the second press of a double click is the double click; else a press like the first.
    if (FDown) {
        DblClick();
        return;
    }
    TControl::WMLButtonDown(Message);
}

void TSpeedButton::CMDialogChar(TCMDialogChar Message)
{
    // An accelerator in the caption clicks the button only when it is enabled, visible and on a
    // showing parent. Result 1 marks the character as handled.
    if (IsAccel(WORD(Message.CharCode), GetCaption()) && GetEnabled() && GetVisible() && GetParent() &&
        GetParent()->Showing()) {
        Click();
        Message.Result = 1;
    }
}

void TSpeedButton::CMEnabledChanged(TMessage& Message)
{
    TGraphicControl::Dispatch(&Message);
    // The base class handles the message first. Disabling also drops any press in progress and the
    // hover, so nothing stays pressed or lit.
    FState = !GetEnabled() ? bsDisabled : FDown ? bsExclusive : bsUp;
    if (!GetEnabled()) {
        FDragging = false;
        FMouseInControl = false;
    }
    Invalidate();
}

void TSpeedButton::CMMouseEnter(TMessage& Message)
{
    TGraphicControl::Dispatch(&Message);
    // Hover is not tracked while disabled. Only flat buttons draw hover, so only they repaint.
    if (FMouseInControl || !GetEnabled()) return;
    FMouseInControl = true;
    if (FFlat) Invalidate();
}

void TSpeedButton::CMMouseLeave(TMessage& Message)
{
    TGraphicControl::Dispatch(&Message);
    // Leaving always clears the hover, even while the button is disabled.
    if (!FMouseInControl) return;
    FMouseInControl = false;
    if (FFlat) Invalidate();
}

void TSpeedButton::CMSysColorChange(TMessage& Message)
{
    TGraphicControl::Dispatch(&Message);
    // The disabled picture is rebuilt only when the strip has one.
    if (FGlyph->LookIndex(int(bsDisabled)) != -1) FGlyph->BuildImage(int(bsDisabled), 1, true, true);
    Invalidate();
}

// Messages with no handler here go to the graphic control.
void TSpeedButton::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(TWMMouse(M)); break;
    case CM_DIALOGCHAR: CMDialogChar(TCMDialogChar(M)); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); break;
    case CM_MOUSEENTER: CMMouseEnter(M); break;
    case CM_MOUSELEAVE: CMMouseLeave(M); break;
    case CM_BUTTONPRESSED: CMButtonPressed(M); break;
    case CM_SYSCOLORCHANGE: CMSysColorChange(M); break;
    default: TGraphicControl::Dispatch(Message);
    }
}

// ---- Painting ----------------------------------------------------------------------------------

// Raised, or sunken while down; a flat one shows a thin raised edge only under the pointer and a
// thin sunken one while down. A latched button's face is the face/highlight checkerboard.
void TSpeedButton::Paint()
{
    // The state is brought in line with Enabled here in case it changed without a message.
    if (!GetEnabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown ? bsExclusive : bsUp;
    }
    TCanvas* C = GetCanvas();
    HDC DC = C->GetHandle();
    const int Line = ScreenPixelFactor();
    const bool Sunken = FState == bsDown || FState == bsExclusive;
    RECT R{0, 0, FWidth, FHeight};
    if (!FFlat) {
        DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONPUSH | (Sunken ? UINT(DFCS_PUSHED) : 0u));
        // The non-flat face is drawn by the frame control, and the content area is inset by the
        // system edge sizes.
        InflateRect(&R, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    } else {
        // A transparent flat button leaves its background unpainted.
        if (!FTransparent) {
            C->GetBrush()->SetColor(clBtnFace);
            C->FillRect(ToGfx(R));
        }
        if (Sunken || (FMouseInControl && GetEnabled())) {
            RECT E = R;
            DrawEdge(DC, &E, Sunken ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
        InflateRect(&R, -Line, -Line);
    }
    // A latched button gets the checkerboard, except a flat one under the pointer.
    if (FState == bsExclusive && !(FFlat && FMouseInControl)) {
        C->GetBrush()->SetBitmap(AllocPatternBitmap(clBtnFace, clBtnHighlight));
        C->FillRect(ToGfx(R));
        // The pattern is taken off the brush so later fills on this canvas are solid.
        C->GetBrush()->SetBitmap(nullptr);
    }
    // Sunken content shifts one line right and down.
    const TPoint Offset = Sunken ? TPoint{Line, Line} : TPoint{0, 0};
    C->SetFont(GetFont());
    TPoint GlyphPos;
    TRect TextBounds;
    const TRect Client = Rect(0, 0, FWidth, FHeight);
    const UINT BiDi = DrawTextBiDiModeFlags(0);
    FGlyph->CalcLayout(C, Client, Offset, GetCaption(), FLayout, FMargin, FSpacing, BiDi, GlyphPos, TextBounds);
    // The strip's order: up, disabled, down, latched; a missing picture is the first.
    const int Look = int(FState);
    FGlyph->DrawImage(C, GlyphPos.X, GlyphPos.Y, Look, Look, FState == bsDisabled);
    TGlyphStrip::DrawCaption(C, GetCaption(), TextBounds, FState == bsDisabled, clNone, BiDi);
}

// ---- Published properties ----------------------------------------------------------------------

const ClassInfo& TSpeedButton::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        using B = TSpeedButton;
        ClassInfo I;
        I.Name = "TSpeedButton";
        I.Parent = &TGraphicControl::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TSpeedButton(Owner); };
        PropInfo Glyph = ClassProp<B, TBitmap>("Glyph", &B::GetGlyph);
        // An empty glyph is not written to the form file.
        Glyph.Stored = [](TPersistent* O) { return !static_cast<B*>(O)->GetGlyph()->GetEmpty(); };
        namespace P = vclprops;
        // The defaults mark values that are not stored: Margin -1, Spacing 4, Transparent true,
        // NumGlyphs 1.
        I.Properties = {
            P::Action(),
            BoolProp<B>("AllowAllUp", &B::GetAllowAllUp, &B::SetAllowAllUp, false),
            P::Anchors(),
            P::BiDiMode(),
            P::Constraints(),
            IntProp<B, int>("GroupIndex", &B::GetGroupIndex, &B::SetGroupIndex, 0),
            BoolProp<B>("Down", &B::GetDown, &B::SetDown, false),
            P::Caption(),
            P::Enabled(),
            BoolProp<B>("Flat", &B::GetFlat, &B::SetFlat, false),
            P::Font(),
            Glyph,
            EnumProp<B, TButtonLayout>("Layout", &B::GetLayout, &B::SetLayout, blGlyphLeft,
                                       &IdentsOf<ButtonLayoutNames>()),
            IntProp<B, int>("Margin", &B::GetMargin, &B::SetMargin, -1),
            IntProp<B, int>("NumGlyphs", &B::GetNumGlyphs, &B::SetNumGlyphs, 1),
            P::ParentFont(),
            P::ParentShowHint(),
            P::ParentBiDiMode(),
            P::PopupMenu(),
            P::ShowHint(),
            IntProp<B, int>("Spacing", &B::GetSpacing, &B::SetSpacing, 4),
            BoolProp<B>("Transparent", &B::GetTransparent, &B::SetTransparent, true),
            P::Visible(),
            P::OnClick(),
            P::OnDblClick(),
            P::OnMouseDown(),
            P::OnMouseMove(),
            P::OnMouseUp(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TSpeedButton::GetClassInfo() const { return &StaticClassInfo(); }
