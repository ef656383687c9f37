// SPDX-License-Identifier: MIT
#include "platform/base/strconsts.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/forms.h"

#include <algorithm>
#include <map>

namespace {

// ---- The kinds' standard glyphs ------------------------------------------------------------------

// 16 by 16 pictures, one character a pixel; '.' is the transparent olive of the classic glyphs.
using Art = std::array<const char*, 16>;

// Each art is 16 strings of 16 characters, indexed row Y then column X. Any character other than
// '.' must be a key of ArtColours, because the lookups use at(), which throws std::out_of_range
// for a missing key.
const Art CheckArt = {
    "................", "................", "..............g.", ".............gg.", "............ggg.", "...........ggg..",
    "..g.......ggg...", "..gg.....ggg....", "..ggg...ggg.....", "...ggg.ggg......", "....ggggg.......", ".....ggg........",
    "......g.........", "................", "................", "................",
};
const Art CrossArt = {
    "................", "................", "...rr......rr...", "...rRr....rRr...", "....rRr..rRr....", ".....rRrrRr.....",
    "......rRRr......", ".......RR.......", "......rRRr......", ".....rRrrRr.....", "....rRr..rRr....", "...rRr....rRr...",
    "...rr......rr...", "................", "................", "................",
};
const Art QuestionArt = {
    "................", ".....bbbbbb.....", "....bBBBBBBb....", "...bBBb..bBBb...", "...bBb....bBb...", "..........bBb...",
    ".........bBBb...", "........bBBb....", ".......bBBb.....", ".......bBb......", ".......bBb......", "........b.......",
    ".......bBb......", ".......bBb......", "........b.......", "................",
};
const Art NoArt = {
    "................", ".....rrrrrr.....", "...rrRRRRRRrr...", "..rRRr....rRRr..", "..rRRRr.....rRr.", ".rRr.rRr....rRr.",
    ".rRr..rRr....rRr", ".rRr...rRr...rRr", ".rRr....rRr..rRr", ".rRr.....rRr.rRr", "..rRr.....rRRRr.", "..rRRr....rRRr..",
    "...rrRRRRRRrr...", ".....rrrrrr.....", "................", "................",
};
const Art DoorArt = {
    "................", "..kkkkkkkkkk....", "..k.......kk....", "..k......kyk....", "..k.....kyyk....", "..k.....kyyk....",
    "..k.....kyyk....", "..k.....kykk....", "..k.....kyyk....", "..k.....kyyk....", "..k.....kyyk....", "..k.....kyyk....",
    "..k......kyk....", "..k.......kk....", "..kkkkkkkkkkk...", "................",
};
const Art StopArt = {
    "................", ".....kkkkkk.....", "....kRRRRRRk....", "...kRRRRRRRRk...", "..kRRwRRRRwRRk..", ".kRRRwwRRwwRRRk.",
    ".kRRRRwwwwRRRRk.", ".kRRRRRwwRRRRRk.", ".kRRRRwwwwRRRRk.", ".kRRRwwRRwwRRRk.", "..kRRwRRRRwRRk..", "...kRRRRRRRRk...",
    "....kRRRRRRk....", ".....kkkkkk.....", "................", "................",
};
const Art RetryArt = {
    "................", "......ggggg.....", "....ggGGGGGgg...", "...gGGg...gGGg..", "..gGg.......gGg.", "..gGg.....gGGGGg",
    "..gGg......gGGg.", "..gGg.......gg..", "..gGg...........", "..gGg.......gGg.", "...gGGg...gGGg..", "....ggGGGGGgg...",
    "......ggggg.....", "................", "................", "................",
};
const Art IgnoreArt = {
    "................", "................", "................", ".....bbbbb......", "...bbBBBBBbb....", "..bBBb...bBBb...",
    ".bBb.......bBb..", ".bBb.....bBBBBb.", "..........bBBb..", "...........bb...", "................", "ssssssssssssssss",
    "sssssssssssssss.", "................", "................", "................",
};
const Art AllArt = {
    "................", "................", "............g...", "...........gg...", "..........ggg..g", ".g.......ggg..gg",
    ".gg.....ggg..ggg", ".ggg...ggg..ggg.", "..ggg.ggg..ggg..", "...ggggg..ggg...", "....ggg..ggg....", ".....g..ggg.....",
    "......gggg......", ".......gg.......", "........g.......", "................",
};

const std::map<char, TColor>& ArtColours()
{
    // Built once, on the first call, and shared by every glyph made afterwards.
    static const std::map<char, TColor> Map = {
        {'k', clBlack}, {'g', clGreen}, {'G', clLime},   {'r', clMaroon}, {'R', clRed},
        {'b', clNavy},  {'B', clBlue},  {'y', clYellow}, {'w', clWhite},  {'s', clGray},
    };
    return Map;
}

// OK and Yes share one picture. bkCustom has none and yields nullptr, so callers must not pass it
// on to MakeKindGlyph.
const Art* KindArt(TBitBtnKind Kind)
{
    switch (Kind) {
    case bkOK:
    case bkYes: return &CheckArt;
    case bkCancel: return &CrossArt;
    case bkHelp: return &QuestionArt;
    case bkNo: return &NoArt;
    case bkClose: return &DoorArt;
    case bkAbort: return &StopArt;
    case bkRetry: return &RetryArt;
    case bkIgnore: return &IgnoreArt;
    case bkAll: return &AllArt;
    case bkCustom: break;
    }
    return nullptr;
}

gfx::Pixel ToPixel(TColor C) { return ColorRefToPixel(ColorToRGB(C)); }

// The picture and its disabled twin: the picture's darker pixels in gray over a white echo a
// pixel right and down, which the glyph strip turns into shadow and highlight; light fills
// (white, yellow) drop out, as on a disabled classic glyph.
void MakeKindGlyph(TBitBtnKind Kind, TBitmap& Strip)
{
    // Kind must not be bkCustom, since A is dereferenced without a check; SetKind only calls this
    // for other kinds. The strip is two 16-pixel cells side by side, the picture on the left and
    // the disabled twin on the right.
    const Art* A = KindArt(Kind);
    constexpr int N = 16;
    // Every pixel starts as clOlive, the colour made transparent at the end, so '.' cells are
    // simply left untouched.
    Strip.Pixels() = gfx::Surface(2 * N, N, ToPixel(clOlive));
    gfx::Surface& S = Strip.Pixels();
    auto Dark = [](char C) {
        const gfx::Pixel P = ToPixel(ArtColours().at(C));
        // A colour counts as dark when its three channel bytes sum to under 384, which is an
        // average below 128. A pixel with channels 100, 100, 100 sums to 300 and is dark.
        return ((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF) < 384;
    };
    for (int Y = 0; Y < N; ++Y)
        for (int X = 0; X < N; ++X) {
            const char C = (*A)[size_t(Y)][X];
            if (C == '.') continue;
            S.Set(X, Y, ToPixel(ArtColours().at(C)));
            // The white echo sits one pixel right and down in the twin. It is skipped for a dark
            // pixel in the last row or column, so it never spills out of the strip.
            if (Dark(C) && X + 1 < N && Y + 1 < N) S.Set(N + X + 1, Y + 1, ToPixel(clWhite));
        }
    // The gray pass runs only after every echo is placed. Gray therefore covers any white that
    // landed on another dark pixel; in a single pass, a later echo could paint over earlier gray.
    for (int Y = 0; Y < N; ++Y)
        for (int X = 0; X < N; ++X)
            if (const char C = (*A)[size_t(Y)][X]; C != '.' && Dark(C)) S.Set(N + X, Y, ToPixel(clGray));
    Strip.SetTransparentColor(clOlive);
}

// GetKind and SetKind both use these two tests, so what a kind sets is exactly what GetKind checks
// for.
bool KindIsDefault(TBitBtnKind Kind) { return Kind == bkOK || Kind == bkYes; }
bool KindIsCancel(TBitBtnKind Kind) { return Kind == bkCancel || Kind == bkNo; }

} // namespace

// ---- TBitBtn -----------------------------------------------------------------------------------

TBitBtn::TBitBtn(TComponent* AOwner)
    : TButton(AOwner), FGlyph(std::make_unique<TGlyphStrip>(4)), FCanvas(std::make_unique<TCanvas>())
{
    // Glyph edits reach GlyphChanged, which counts them as a change to the kind's glyph unless
    // SetKind is installing it.
    FGlyph->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
}

TBitBtn::~TBitBtn() = default;

// bkCustom yields an empty caption, which IsCustomCaption relies on for custom buttons.
AnsiString TBitBtn::KindCaption(TBitBtnKind Kind)
{
    namespace T = PlatformText;
    switch (Kind) {
    case bkOK: return T::SOKButton;
    case bkCancel: return T::SCancelButton;
    case bkHelp: return T::SHelpButton;
    case bkYes: return T::SYesButton;
    case bkNo: return T::SNoButton;
    case bkClose: return T::SCloseButton;
    case bkAbort: return T::SAbortButton;
    case bkRetry: return T::SRetryButton;
    case bkIgnore: return T::SIgnoreButton;
    case bkAll: return T::SAllButton;
    case bkCustom: break;
    }
    return "";
}

// Help, Close and Custom carry no modal result. Closing a form for bkClose is done in Click
// instead.
TModalResult TBitBtn::KindModalResult(TBitBtnKind Kind)
{
    switch (Kind) {
    case bkOK: return mrOk;
    case bkCancel: return mrCancel;
    case bkYes: return mrYes;
    case bkNo: return mrNo;
    case bkAbort: return mrAbort;
    case bkRetry: return mrRetry;
    case bkIgnore: return mrIgnore;
    case bkAll: return mrAll;
    case bkCustom:
    case bkHelp:
    case bkClose: break;
    }
    return mrNone;
}

TBitBtnKind TBitBtn::GetKind() const
{
    // Any departure from what FKind gives makes the button report bkCustom. For example, bkOK with
    // ModalResult changed to mrCancel reads back as bkCustom, while FKind itself still holds bkOK.
    if (FKind == bkCustom) return bkCustom;
    if (FModifiedGlyph || FDefault != KindIsDefault(FKind) || FCancel != KindIsCancel(FKind) ||
        FModalResult != KindModalResult(FKind))
        return bkCustom;
    return FKind;
}

// A kind brings its glyph, modal result, Default and Cancel, and its caption unless the button
// has one of its own (read from a form file before the kind, or set by hand).
void TBitBtn::SetKind(TBitBtnKind AValue)
{
    // The comparison is with GetKind, not FKind, so setting the stored kind again on a modified
    // button re-applies everything it gives.
    if (AValue == GetKind()) return;
    // This is read before FKind changes, because IsCustomCaption depends on GetKind.
    const bool OwnCaption = IsCustomCaption();
    const TBitBtnKind Old = FKind;
    FKind = AValue;
    if (AValue != bkCustom) {
        SetDefault(KindIsDefault(AValue));
        SetCancel(KindIsCancel(AValue));
        SetModalResult(KindModalResult(AValue));
        TBitmap Strip;
        MakeKindGlyph(AValue, Strip);
        // If AssignSource raises the strip's OnChange, this flag keeps GlyphChanged from marking
        // the kind's own glyph as modified.
        FSettingKind = true;
        FGlyph->AssignSource(&Strip);
        FSettingKind = false;
        FModifiedGlyph = false;
        // The second test catches a button that reads as custom but still shows the old kind's
        // caption. For example, a bkOK button with a changed ModalResult counts its OK caption as
        // its own, yet switching it to bkCancel still swaps in the Cancel caption.
        if (!OwnCaption || (GetCaption() == KindCaption(Old) && Old != bkCustom)) SetCaption(KindCaption(AValue));
    }
    Invalidate();
}

// Under bkCustom, any non-empty caption counts as the button's own. Otherwise the caption is its
// own only when it differs from the kind's.
bool TBitBtn::IsCustomCaption() const
{
    const TBitBtnKind K = GetKind();
    if (K == bkCustom) return !GetCaption().empty();
    return GetCaption() != KindCaption(K);
}

void TBitBtn::SetGlyph(TBitmap* AValue)
{
    FGlyph->AssignSource(AValue);
    Invalidate();
}

void TBitBtn::GlyphChanged(TObject*)
{
    // Outside SetKind, any glyph change marks the glyph as the user's, which makes GetKind report
    // bkCustom.
    if (!FSettingKind) FModifiedGlyph = true;
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int AValue)
{
    // Values are held to 1 through 4, so 0 becomes 1 and 7 becomes 4. A count that ends up
    // unchanged causes no repaint.
    AValue = std::clamp(AValue, 1, 4);
    if (AValue == GetNumGlyphs()) return;
    FGlyph->SetGlyphCount(AValue);
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout AValue)
{
    if (AValue == FLayout) return;
    FLayout = AValue;
    Invalidate();
}

void TBitBtn::SetMargin(int AValue)
{
    // Anything below -1 is stored as -1; SetSpacing below does the same.
    AValue = std::max(AValue, -1);
    if (AValue == FMargin) return;
    FMargin = AValue;
    Invalidate();
}

void TBitBtn::SetSpacing(int AValue)
{
    AValue = std::max(AValue, -1);
    if (AValue == FSpacing) return;
    FSpacing = AValue;
    Invalidate();
}

void TBitBtn::ChangeScale(int M, int D)
{
    TButton::ChangeScale(M, D);
    // Only positive margins and spacings scale, so -1 and 0 are kept as they are. Scaling from 96
    // to 144 turns a spacing of 4 into MulDiv(4, 144, 96) = 6.
    if (M == D || M <= 0 || D <= 0) return;
    if (FMargin > 0) FMargin = MulDiv(FMargin, M, D);
    if (FSpacing > 0) FSpacing = MulDiv(FSpacing, M, D);
}

void TBitBtn::Click()
{
    TButton::Click();
    // This tests FKind rather than GetKind, so a Close button still closes its form after its
    // other properties have been changed. The base Click runs first.
    if (FKind == bkClose)
        if (TCustomForm* F = GetParentForm()) F->Close();
}

// Inside the raised edge: the glyph and caption, a line down and right while pressed.
void TBitBtn::PaintContent(HDC DC, const RECT& Face)
{
    // Font and drawing go through FCanvas, bound to DC for this call only.
    TCanvasHandleScope Scope(*FCanvas, DC);
    FCanvas->SetFont(GetFont());
    RECT R = Face;
    // The content area sits inside the raised edge. While pressed, both glyph and caption shift by
    // one border width, giving the pressed look.
    InflateRect(&R, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    const int Line = GetSystemMetrics(SM_CXBORDER);
    const TPoint Offset = FPressed ? TPoint{Line, Line} : TPoint{0, 0};
    const UINT BiDi = DrawTextBiDiModeFlags(0);
    TPoint GlyphPos;
    TRect TextBounds;
    FGlyph->CalcLayout(FCanvas.get(), ToGfx(R), Offset, GetCaption(), FLayout, FMargin, FSpacing, BiDi, GlyphPos,
                       TextBounds);
    // Disabled takes precedence over pressed, so a disabled button never draws as down. The same
    // BiDi flags lay out and draw the caption.
    const TButtonState State = !GetEnabled() ? bsDisabled : FPressed ? bsDown : bsUp;
    FGlyph->DrawImage(FCanvas.get(), GlyphPos.X, GlyphPos.Y, int(State), int(State), State == bsDisabled);
    TGlyphStrip::DrawCaption(FCanvas.get(), GetCaption(), TextBounds, State == bsDisabled, clNone, BiDi);
}

void TBitBtn::CMSysColorChange(TMessage& Message)
{
    TButton::Dispatch(&Message);
    // The base handling runs first. The disabled image is rebuilt only when one has already been
    // built.
    if (FGlyph->LookIndex(int(bsDisabled)) != -1) FGlyph->BuildImage(int(bsDisabled), 1, true, true);
    Invalidate();
}

void TBitBtn::Dispatch(void* Message)
{
    // Only CM_SYSCOLORCHANGE is handled here; every other message goes to the base.
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case CM_SYSCOLORCHANGE: CMSysColorChange(M); break;
    default: TButton::Dispatch(Message);
    }
}

// ---- Published properties ----------------------------------------------------------------------

const ClassInfo& TBitBtn::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        using B = TBitBtn;
        ClassInfo I;
        I.Name = "TBitBtn";
        I.Parent = &TButton::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TBitBtn(Owner); };
        // What a kind gives is stored only once the button is no longer of that kind.
        auto Custom = [](PropInfo P) {
            // A kind-driven property is written only when the button reads as bkCustom. It then
            // defers to any existing Stored test, or else stores a value that differs from the
            // default, or any value when there is no default.
            P.Stored = [Inner = P.Stored, Get = P.Get, Default = P.Default](TPersistent* O) {
                if (static_cast<B*>(O)->GetKind() != bkCustom) return false;
                if (Inner) return Inner(O);
                return !Default || !(Get(O) == *Default);
            };
            return P;
        };
        PropInfo Caption = vclprops::Caption();
        // The caption is written only when the base test agrees and the caption is the button's
        // own, not the one its kind supplies.
        Caption.Stored = [Inner = Caption.Stored](TPersistent* O) {
            return Inner(O) && static_cast<B*>(O)->IsCustomCaption();
        };
        PropInfo Glyph = ClassProp<B, TBitmap>("Glyph", &B::GetGlyph);
        // An empty glyph is never written. Wrapped by Custom, a non-empty one is written only on a
        // custom button.
        Glyph.Stored = [](TPersistent* O) { return !static_cast<B*>(O)->GetGlyph()->GetEmpty(); };
        // Kind defaults to bkCustom, and GetKind reports bkCustom for any modified button, so only
        // unmodified kinds are recorded as such.
        PropInfo Kind = EnumProp<B, TBitBtnKind>("Kind", &B::GetKind, &B::SetKind, bkCustom, &IdentsOf<BitBtnKindNames>());
        namespace P = vclprops;
        I.Properties = {
            P::Action(),
            P::Anchors(),
            P::BiDiMode(),
            Custom(BoolProp<TButton>("Cancel", &TButton::GetCancel, &TButton::SetCancel, false)),
            Caption,
            P::Constraints(),
            Custom(BoolProp<TButton>("Default", &TButton::GetDefault, &TButton::SetDefault, false)),
            P::DragMode(),
            P::Enabled(),
            P::Font(),
            Custom(Glyph),
            Kind,
            EnumProp<B, TButtonLayout>("Layout", &B::GetLayout, &B::SetLayout, blGlyphLeft,
                                       &IdentsOf<ButtonLayoutNames>()),
            IntProp<B, int>("Margin", &B::GetMargin, &B::SetMargin, -1),
            Custom(IntProp<TButton, TModalResult>("ModalResult", &TButton::GetModalResult, &TButton::SetModalResult, 0)),
            Custom(IntProp<B, int>("NumGlyphs", &B::GetNumGlyphs, &B::SetNumGlyphs, 1)),
            P::ParentFont(),
            P::ParentShowHint(),
            P::PopupMenu(),
            P::ShowHint(),
            IntProp<B, int>("Spacing", &B::GetSpacing, &B::SetSpacing, 4),
            EnumProp<B, TButtonStyle>("Style", &B::GetStyle, &B::SetStyle, bsAutoDetect, &IdentsOf<ButtonStyleNames>()),
            P::TabOrder(),
            P::TabStop(true),
            P::Visible(),
            P::OnClick(),
            P::OnEnter(),
            P::OnExit(),
            P::OnKeyDown(),
            P::OnKeyPress(),
            P::OnKeyUp(),
            P::OnMouseDown(),
            P::OnMouseMove(),
            P::OnMouseUp(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TBitBtn::GetClassInfo() const { return &StaticClassInfo(); }
