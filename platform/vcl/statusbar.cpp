// SPDX-License-Identifier: MIT
// Status bars: panels from a collection laid out left to right (the last one takes what is
// left), or one simple text across the bar; the size grip at the bottom-right of a sizeable
// form that is not maximised.
#include "platform/vcl/comctrls.h"

#include "platform/vcl/forms.h"

#include <algorithm>

// ---- TStatusPanel -------------------------------------------------------------------------------

TStatusPanel::TStatusPanel(TCollection* ACollection) : TCollectionItem(ACollection) {}

void TStatusPanel::SetText(const AnsiString& AValue)
{
    if (FText == AValue) return;
    FText = AValue;
    // Text, alignment, bevel and style pass false to Changed, while a width change passes true,
    // since it moves every panel after it.
    Changed(false);
}

void TStatusPanel::SetWidth(int AValue)
{
    // Pixel coordinates: the bound keeps the sum of the widths in range.
    AValue = std::clamp(AValue, 0, 0x7FFF);
    // The clamp comes before the comparison, so setting 40000 on a panel that is already 32767
    // wide changes nothing, and -5 becomes 0.
    if (FWidth == AValue) return;
    FWidth = AValue;
    Changed(true);
}

void TStatusPanel::SetAlignment(TAlignment AValue)
{
    if (FAlignment == AValue) return;
    FAlignment = AValue;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel AValue)
{
    if (FBevel == AValue) return;
    FBevel = AValue;
    Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle AValue)
{
    if (FStyle == AValue) return;
    FStyle = AValue;
    Changed(false);
}

void TStatusPanel::Assign(TPersistent* Source)
{
    // The fields are copied directly rather than through the setters, so the width is not clamped
    // again and a single Changed(true) covers every field.
    if (auto* Other = dynamic_cast<TStatusPanel*>(Source)) {
        FText = Other->FText;
        FWidth = Other->FWidth;
        FAlignment = Other->FAlignment;
        FBevel = Other->FBevel;
        FStyle = Other->FStyle;
        Changed(true);
        return;
    }
    TCollectionItem::Assign(Source);
}

const ClassInfo& TStatusPanel::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TStatusPanel";
        I.Parent = &TCollectionItem::StaticClassInfo();
        using C = TStatusPanel;
        // These defaults match the classic panel's: pbLowered, psText, left alignment and a width
        // of 50.
        I.Properties = {
            EnumProp<C, TAlignment>("Alignment", &C::GetAlignment, &C::SetAlignment, taLeftJustify,
                                    &vclprops::AlignmentIdents()),
            EnumProp<C, TStatusPanelBevel>("Bevel", &C::GetBevel, &C::SetBevel, pbLowered,
                                           &IdentsOf<StatusPanelBevelNames>()),
            EnumProp<C, TStatusPanelStyle>("Style", &C::GetStyle, &C::SetStyle, psText,
                                           &IdentsOf<StatusPanelStyleNames>()),
            StringProp<C>("Text", &C::GetText, &C::SetText, AnsiString()),
            IntProp<C, int>("Width", &C::GetWidth, &C::SetWidth, 50),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TStatusPanel::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TStatusPanels ------------------------------------------------------------------------------

TStatusPanel* TStatusPanels::Add() { return new TStatusPanel(this); }

TStatusPanel* TStatusPanels::GetItem(int Index) const
{
    // An index out of range gives null rather than an exception; the loops in this file stay
    // within Count.
    if (Index < 0 || Index >= Count()) return nullptr;
    return static_cast<TStatusPanel*>(Items(Index));
}

void TStatusPanels::Update(TCollectionItem*)
{
    // Any panel change repaints the whole bar, whichever item changed; with no owner, nothing
    // happens.
    if (FOwner) FOwner->Invalidate();
}

// ---- TStatusBar ---------------------------------------------------------------------------------

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this))
{
    // The bar is marked opaque because Paint fills the whole client area before drawing the
    // panels.
    FControlStyle << csOpaque;
    FControlStyle >> csSetCaption;
    SetDefaultSize(200, 19);
    FColor = clBtnFace;
    FParentColor = false;
    // alBottom here matches the default of the Align property listed in StaticClassInfo.
    FAlign = alBottom;
}

TStatusBar::~TStatusBar() { FPanels.reset(); }

void TStatusBar::SetSimplePanel(bool AValue)
{
    if (FSimplePanel == AValue) return;
    FSimplePanel = AValue;
    Invalidate();
}

void TStatusBar::SetSimpleText(const AnsiString& AValue)
{
    if (FSimpleText == AValue) return;
    FSimpleText = AValue;
    // SimpleText is stored in any case but only repaints while the simple panel is the one being
    // shown.
    if (FSimplePanel) Invalidate();
}

void TStatusBar::SetSizeGrip(bool AValue)
{
    if (FSizeGrip == AValue) return;
    FSizeGrip = AValue;
    Invalidate();
}

void TStatusBar::SetUseSystemFont(bool AValue)
{
    if (FUseSystemFont == AValue) return;
    FUseSystemFont = AValue;
    // Turning the option on resets the font to a default TFont and stops it following the parent;
    // turning it off keeps the current font.
    if (AValue) {
        // The system's status font is the default font here.
        TFont Default;
        FFont->Assign(&Default);
        FParentFont = false;
    }
}

void TStatusBar::ChangeScale(int M, int D)
{
    TCustomControl::ChangeScale(M, D);
    // The base class scales first; panel widths are then scaled only for a real, positive factor.
    // For example, going from 96 to 144 turns a 50-pixel panel into MulDiv(50, 144, 96) = 75, and
    // SetWidth then clamps the result.
    if (M == D || M <= 0 || D <= 0) return;
    for (int I = 0; I < FPanels->Count(); ++I) {
        TStatusPanel* P = FPanels->GetItem(I);
        P->SetWidth(MulDiv(P->GetWidth(), M, D));
    }
}

bool TStatusBar::ShowsSizeGrip() const
{
    const auto* Form = dynamic_cast<const TCustomForm*>(FParent);
    // The grip needs SizeGrip on, a form as the direct parent, and a form that is not maximised.
    if (!FSizeGrip || !Form || Form->GetWindowState() == wsMaximized) return false;
    const TBorderStyle B = Form->GetBorderStyle();
    // The bar must also reach the form's right edge: with a 400-pixel client width, a bar at 0
    // that is 400 wide shows the grip, while one 300 wide does not.
    return (B == bsSizeable || B == bsSizeToolWin) && FLeft + FWidth >= Form->GetClientWidth();
}

TRect TStatusBar::SizeGripRect() const
{
    if (!ShowsSizeGrip()) return {};
    // The grip is a square as wide as a vertical scroll bar, capped by the bar's height; a
    // 17-pixel scroll bar on a 19-pixel bar gives a 17 by 17 square at the bottom-right corner.
    const int Side = std::min(GetSystemMetrics(SM_CXVSCROLL), FHeight);
    return {FWidth - Side, FHeight - Side, FWidth, FHeight};
}

// Panel I runs from 2 pixels after the previous one's right edge to the sum of the widths so
// far; the last runs to the bar's end, short of the grip.
TRect TStatusBar::PanelRect(int Index) const
{
    const int N = FSimplePanel ? 1 : FPanels->Count();
    if (Index < 0 || Index >= N) return {};
    // Panels start two scaled pixels below the top, and Gap separates neighbouring panels.
    const int Top = ScaleToScreen(2), Gap = ScaleToScreen(2);
    const TRect Grip = SizeGripRect();
    const int End = Grip.IsEmpty() ? FWidth : Grip.Left;
    if (FSimplePanel) return {0, Top, std::max(0, End), FHeight};
    int Left = 0, Right = 0;
    // Right is the running sum of the widths, so each gap comes out of the next panel's width.
    // Widths 50, 100 and 80 give [0,50], [52,150] and [152,230].
    for (int I = 0; I <= Index; ++I) {
        Left = I == 0 ? 0 : Right + Gap;
        Right += FPanels->GetItem(I)->GetWidth();
    }
    // The last panel is first stretched to End; every panel is then cut off at End, so none
    // overlaps the grip.
    if (Index == N - 1) Right = std::max(Right, End);
    Right = std::min(Right, End);
    // A panel that starts at or past End is empty, and Paint stops at the first empty one.
    if (Right <= Left) return {};
    return {Left, Top, Right, FHeight};
}

void TStatusBar::PaintPanel(HDC DC, const TRect& R, const AnsiString& Text, TAlignment Alignment,
                            TStatusPanelBevel Bevel)
{
    RECT Box = FromGfx(R);
    // BF_ADJUST shrinks Box to the area inside the edge; with no bevel, the inset by one screen
    // pixel factor keeps the text in the same place.
    if (Bevel == pbLowered) DrawEdge(DC, &Box, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    else if (Bevel == pbRaised) DrawEdge(DC, &Box, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    else InflateRect(&Box, -ScreenPixelFactor(), -ScreenPixelFactor());
    // Owner-drawn panels pass empty text, so only the bevel is drawn here.
    if (Text.empty()) return;
    const int Margin = ScaleToScreen(2);
    RECT T{Box.left + Margin, Box.top, Box.right - Margin, Box.bottom};
    const UINT Align = Alignment == taCenter ? DT_CENTER : Alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    SelectObject(DC, FFont->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, ColorToRGB(FFont->GetColor()));
    // A length of -1 reads the string up to its terminating zero; long text ends in an ellipsis,
    // and '&' is drawn as it is.
    DrawTextA(DC, Text.c_str(), -1, &T, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | Align);
}

void TStatusBar::Paint()
{
    HDC DC = FCanvas->GetHandle();
    RECT Client = FromGfx(GetClientRect());
    HBRUSH Back = CreateSolidBrush(ColorToRGB(FColor));
    ::FillRect(DC, &Client, Back);
    DeleteObject(Back);
    if (FSimplePanel) {
        // The simple panel always uses left alignment and a lowered bevel, whatever the panels
        // say.
        PaintPanel(DC, PanelRect(0), FSimpleText, taLeftJustify, pbLowered);
    } else {
        for (int I = 0; I < FPanels->Count(); ++I) {
            const TRect R = PanelRect(I);
            // Panels after an empty one lie even further right, so there is nothing more to draw.
            if (R.IsEmpty()) break;
            TStatusPanel* P = FPanels->GetItem(I);
            if (P->GetStyle() == psOwnerDraw) {
                // The bevel is drawn first, then DrawPanel receives the rectangle inset by one
                // screen pixel factor.
                PaintPanel(DC, R, AnsiString(), P->GetAlignment(), P->GetBevel());
                const int F = ScreenPixelFactor();
                DrawPanel(P, R.Inflate(-F, -F));
            } else {
                PaintPanel(DC, R, P->GetText(), P->GetAlignment(), P->GetBevel());
            }
        }
    }
    // The grip is drawn last, in the corner the panels were kept out of.
    if (TRect Grip = SizeGripRect(); !Grip.IsEmpty()) {
        RECT G = FromGfx(Grip);
        DrawFrameControl(DC, &G, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
}

void TStatusBar::CMFontChanged(TMessage& Message)
{
    TCustomControl::Dispatch(&Message);
    // A font set by the program, rather than inherited from the parent or read from a form file,
    // turns UseSystemFont off.
    if (!FApplyingParent && !IsLoading()) FUseSystemFont = false;
    Invalidate();
}

void TStatusBar::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case CM_FONTCHANGED: CMFontChanged(M); break;
    default: TCustomControl::Dispatch(Message);
    }
}

const ClassInfo& TStatusBar::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TStatusBar";
        I.Parent = &TCustomControl::StaticClassInfo();
        // Create lets a class found by name make a status bar owned by Owner.
        I.Create = [](TComponent* Owner) -> TComponent* { return new TStatusBar(Owner); };
        using C = TStatusBar;
        namespace P = vclprops;
        // The defaults listed here match what the constructor sets: alBottom, clBtnFace and
        // ParentColor false.
        I.Properties = {
            P::Action(),
            EnumProp<TControl, TAlign>("Align", &TControl::GetAlign, &TControl::SetAlign, alBottom, &P::AlignIdents()),
            P::Anchors(),
            BoolProp<C>("AutoHint", &C::GetAutoHint, &C::SetAutoHint, false),
            P::BiDiMode(), P::Color(clBtnFace), P::Constraints(), P::DragCursor(), P::DragKind(), P::DragMode(),
            P::Enabled(), P::Font(),
            ClassProp<C, TStatusPanels>("Panels", &C::GetPanels),
            P::ParentBiDiMode(), P::ParentColor(false), P::ParentFont(), P::ParentShowHint(), P::PopupMenu(),
            P::ShowHint(),
            BoolProp<C>("SimplePanel", &C::GetSimplePanel, &C::SetSimplePanel, false),
            StringProp<C>("SimpleText", &C::GetSimpleText, &C::SetSimpleText, AnsiString()),
            BoolProp<C>("SizeGrip", &C::GetSizeGrip, &C::SetSizeGrip, true),
            BoolProp<C>("UseSystemFont", &C::GetUseSystemFont, &C::SetUseSystemFont, true),
            P::Visible(),
            P::OnClick(), P::OnDblClick(), P::OnDragDrop(), P::OnDragOver(),
            EventProp<C, TDrawPanelEvent>("OnDrawPanel", &C::OnDrawPanel),
            P::OnEndDock(), P::OnEndDrag(), P::OnMouseDown(), P::OnMouseMove(), P::OnMouseUp(), P::OnResize(),
            P::OnStartDock(), P::OnStartDrag(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TStatusBar::GetClassInfo() const { return &StaticClassInfo(); }
