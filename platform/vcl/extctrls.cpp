// SPDX-License-Identifier: MIT
#include "platform/vcl/extctrls.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/forms.h"

namespace {

// A bevel frame Width lines deep: top/left in one colour, bottom/right in the other. Each line
// is a pixel of the classic look, the screen's pixel factor wide.
void Frame3D(TCanvas* Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width)
{
    HDC DC = Canvas->GetHandle();
    gfx::Surface* S = DC->Surface();
    const int Line = GetSystemMetrics(SM_CXBORDER);
    // Without a surface nothing is drawn and R stays as given. Each pass draws one frame line and
    // then moves R in by Line on every side, so the caller's R ends up inside the whole frame.
    for (int I = 0; I < Width && S; ++I) {
        // R is relative to the DC; the surface is drawn in absolute coordinates, clipped to the
        // DC's clip within the surface.
        gfx::Rect Abs = R.Offset(DC->Origin.X, DC->Origin.Y);
        gfx::Frame3D(*S, Abs, ColorRefToPixel(ColorToRGB(TopColor)), ColorRefToPixel(ColorToRGB(BottomColor)),
                     DC->Clip.Intersect(S->Bounds()), Line);
        R = R.Inflate(-Line, -Line);
    }
}
} // namespace

// ---- TCustomPanel -------------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    // A panel holds child controls and paints its whole area.
    FControlStyle << csAcceptsControls << csOpaque;
    SetDefaultSize(185, 41);
    // These match the Color and ParentColor defaults in TPanel's property list.
    FColor = clBtnFace;
    FParentColor = false;
}

void TCustomPanel::SetBevelInner(TBevelCut AValue)
{
    if (FBevelInner == AValue) return;
    FBevelInner = AValue;
    // The bevel extent changes, so children are aligned again within the new inner area before the
    // repaint.
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut AValue)
{
    if (FBevelOuter == AValue) return;
    FBevelOuter = AValue;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int AValue)
{
    if (FBevelWidth == AValue) return;
    FBevelWidth = AValue;
    Realign();
    Invalidate();
}

void TCustomPanel::ChangeScale(int M, int D)
{
    // Only for a real change of scale with positive factors: M 3 and D 2 turn a border of 4 into
    // 6. BevelWidth is left unscaled.
    if (M > 0 && D > 0 && M != D) FBorderWidth = MulDiv(FBorderWidth, M, D);
    TCustomControl::ChangeScale(M, D);
}

void TCustomPanel::SetBorderWidth(int AValue)
{
    if (FBorderWidth == AValue) return;
    FBorderWidth = AValue;
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment AValue)
{
    if (FAlignment == AValue) return;
    FAlignment = AValue;
    // Alignment moves only the caption, so children need no realigning.
    Invalidate();
}

int TCustomPanel::BevelExtent() const
{
    // Counted in frame lines, then turned into pixels: BorderWidth 2, a raised outer bevel of
    // width 1, no inner bevel and a border metric of 2 give 6 pixels.
    const int Lines = FBorderWidth + (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
    return Lines * GetSystemMetrics(SM_CXBORDER);
}

void TCustomPanel::AlignControls(TControl*)
{
    int E = BevelExtent();
    // Children are aligned inside the frames Paint draws, with the extent taken off every side.
    AlignWithin(GetClientRect().Inflate(-E, -E));
}

void TCustomPanel::Paint()
{
    TRect R = GetClientRect();
    auto Colors = [](TBevelCut Cut, TColor& Top, TColor& Bottom) {
        // A lowered cut puts shadow on top and left and highlight on bottom and right; any other
        // cut the reverse.
        Top = Cut == bvLowered ? clBtnShadow : clBtnHighlight;
        Bottom = Cut == bvLowered ? clBtnHighlight : clBtnShadow;
    };
    TColor Top, Bottom;
    if (FBevelOuter != bvNone) {
        Colors(FBevelOuter, Top, Bottom);
        // A space bevel takes up its width but is painted in the panel's own colour.
        if (FBevelOuter == bvSpace) Top = Bottom = FColor;
        // Outer bevel, then border, then inner bevel: each Frame3D leaves R inside what it drew,
        // the same widths BevelExtent adds up.
        Frame3D(FCanvas.get(), R, Top, Bottom, FBevelWidth);
    }
    Frame3D(FCanvas.get(), R, FColor, FColor, FBorderWidth);
    if (FBevelInner != bvNone) {
        Colors(FBevelInner, Top, Bottom);
        if (FBevelInner == bvSpace) Top = Bottom = FColor;
        Frame3D(FCanvas.get(), R, Top, Bottom, FBevelWidth);
    }
    FCanvas->GetBrush()->SetColor(FColor);
    // What is left inside the frames is the face, filled before the caption.
    FCanvas->FillRect(R);
    if (FText.empty()) return;
    FCanvas->GetBrush()->SetStyle(bsClear);
    FCanvas->SetFont(FFont.get());
    // The caption is one line, centred vertically and placed horizontally by Alignment.
    UINT Flags = DT_VCENTER | DT_SINGLELINE | (FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT);
    RECT WR = FromGfx(R);
    HDC DC = FCanvas->GetHandle();
    SelectObject(DC, FFont->GetHandle());
    SetTextColor(DC, ColorToRGB(FFont->GetColor()));
    // Transparent, so the caption leaves the filled face showing around its glyphs.
    SetBkMode(DC, TRANSPARENT);
    // A length of -1 tells DrawTextA the string is null-terminated.
    DrawTextA(DC, FText.c_str(), -1, &WR, Flags);
}

void TCustomPanel::CMTextChanged(TMessage&)
{
    Invalidate();
}

void TCustomPanel::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    // Only CM_TEXTCHANGED is handled here; every other message goes to TCustomControl.
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    default: TCustomControl::Dispatch(Message);
    }
}

const ClassInfo& TCustomPanel::StaticClassInfo()
{
    // Built on the first call and kept; TCustomPanel gives only its name and parent, with no
    // Create and no properties.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomPanel";
        I.Parent = &TCustomControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomPanel::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TPanel::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TPanel";
        I.Parent = &TCustomPanel::StaticClassInfo();
        // Forms that name TPanel create it through this.
        I.Create = [](TComponent* Owner) -> TComponent* { return new TPanel(Owner); };
        using P = TCustomPanel;
        // The getters and setters are TCustomPanel's; the last argument of each entry is the
        // property's default.
        I.Properties = {
            vclprops::Align(),
            EnumProp<P, TAlignment>("Alignment", &P::GetAlignment, &P::SetAlignment, taCenter, &vclprops::AlignmentIdents()),
            vclprops::Anchors(),
            EnumProp<P, TBevelCut>("BevelInner", &P::GetBevelInner, &P::SetBevelInner, bvNone, &IdentsOf<BevelCutNames>()),
            EnumProp<P, TBevelCut>("BevelOuter", &P::GetBevelOuter, &P::SetBevelOuter, bvRaised, &IdentsOf<BevelCutNames>()),
            IntProp<P, int>("BevelWidth", &P::GetBevelWidth, &P::SetBevelWidth, 1),
            IntProp<P, int>("BorderWidth", &P::GetBorderWidth, &P::SetBorderWidth, 0),
            vclprops::Caption(),
            vclprops::Color(clBtnFace),
            vclprops::Constraints(),
            vclprops::Ctl3D(),
            vclprops::Enabled(),
            vclprops::Font(),
            vclprops::ParentColor(false),
            vclprops::ParentCtl3D(),
            vclprops::ParentFont(),
            vclprops::ParentShowHint(),
            vclprops::PopupMenu(),
            vclprops::ShowHint(),
            vclprops::TabOrder(),
            vclprops::TabStop(false),
            vclprops::Visible(),
            vclprops::OnClick(),
            vclprops::OnDblClick(),
            vclprops::OnEnter(),
            vclprops::OnExit(),
            vclprops::OnMouseDown(),
            vclprops::OnMouseMove(),
            vclprops::OnMouseUp(),
            vclprops::OnResize(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TPanel::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TImage ----------------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>())
{
    SetDefaultSize(105, 105);
    FPicture->OnChange = [this](TObject*) {
        // Resizes only with AutoSize on and a graphic loaded; any change repaints.
        if (FAutoSize && FPicture->GetGraphic()) {
            // While a form is read its lengths are still the file's, scaled with the form after.
            const int F = IsLoading() ? 1 : ScreenPixelFactor();
            // Keeps the position and takes the picture's size times the factor.
            SetBounds(FLeft, FTop, FPicture->GetWidth() * F, FPicture->GetHeight() * F);
        }
        Invalidate();
    };
}

TImage::~TImage() = default;

void TImage::SetPicture(TPicture* AValue)
{
    FPicture->Assign(AValue);
}

void TImage::SetStretch(bool AValue)
{
    if (FStretch == AValue) return;
    FStretch = AValue;
    Invalidate();
}

void TImage::SetCenter(bool AValue)
{
    if (FCenter == AValue) return;
    FCenter = AValue;
    Invalidate();
}

void TImage::SetTransparent(bool AValue)
{
    if (FTransparent == AValue) return;
    FTransparent = AValue;
    Invalidate();
}

void TImage::SetAutoSize(bool AValue)
{
    // Turning AutoSize off keeps the current size; turning it on with a graphic sizes the control
    // to the picture.
    FAutoSize = AValue;
    if (AValue && FPicture->GetGraphic()) SetBounds(FLeft, FTop, FPicture->GetWidth(), FPicture->GetHeight());
}

// Unstretched, each picture pixel is a square of the screen's pixel factor.
TRect TImage::DestRect() const
{
    const int F = ScreenPixelFactor();
    int W = FPicture->GetWidth() * F, H = FPicture->GetHeight() * F;
    if (FStretch) return GetClientRect();
    // A 10 by 8 picture at factor 2 in a 30 by 30 image gives a 20 by 16 rectangle at (5, 7); a
    // picture larger than the image gets a negative offset.
    if (FCenter) return Bounds((FWidth - W) / 2, (FHeight - H) / 2, W, H);
    return Bounds(0, 0, W, H);
}

void TImage::Paint()
{
    // Drawn through StretchDraw even when not stretched, because DestRect already holds the scaled
    // size.
    if (TGraphic* G = FPicture->GetGraphic()) FCanvas->StretchDraw(DestRect(), G);
}

const ClassInfo& TImage::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TImage";
        I.Parent = &TGraphicControl::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TImage(Owner); };
        using C = TImage;
        I.Properties = {
            vclprops::Align(),
            vclprops::Anchors(),
            BoolProp<C>("AutoSize", &C::GetAutoSize, &C::SetAutoSize, false),
            BoolProp<C>("Center", &C::GetCenter, &C::SetCenter, false),
            vclprops::Constraints(),
            vclprops::Enabled(),
            vclprops::ParentShowHint(),
            ClassProp<C, TPicture>("Picture", &C::GetPicture),
            vclprops::PopupMenu(),
            vclprops::ShowHint(),
            BoolProp<C>("Stretch", &C::GetStretch, &C::SetStretch, false),
            BoolProp<C>("Transparent", &C::GetTransparent, &C::SetTransparent, false),
            vclprops::Visible(),
            vclprops::OnClick(),
            vclprops::OnDblClick(),
            vclprops::OnMouseDown(),
            vclprops::OnMouseMove(),
            vclprops::OnMouseUp(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TImage::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TTimer ----------------------------------------------------------------------------------

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer()
{
    // Guarded because Application may be gone; otherwise the timer is unregistered so it does not
    // stay registered once freed.
    if (Application) Application->RemoveTimer(this);
}

void TTimer::SetEnabled(bool AValue)
{
    if (FEnabled == AValue) return;
    FEnabled = AValue;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned AValue)
{
    if (FInterval == AValue) return;
    FInterval = AValue;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent AValue)
{
    FOnTimer = std::move(AValue);
    // No equality check: setting any handler restarts the timer.
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    if (!Application) return;
    // When not active the timer is removed and nothing is scheduled.
    if (!Active()) {
        Application->RemoveTimer(this);
        return;
    }
    // Without a driver the clock reads 0, so the first tick is due at the interval itself.
    uint64_t Now = Application->HasDriver() ? Application->Driver().Now() : 0;
    // At 5000 with an interval of 1000 the timer is due at 6000; every restart measures from now.
    FDueAt = Now + FInterval;
    Application->AddTimer(this);
    // Told after AddTimer, with FDueAt already set to the new due time.
    Application->TimerChanged(this);
}

void TTimer::Fire(uint64_t Now)
{
    // Rescheduled before the handler runs, so an Interval or Enabled change made inside it, which
    // goes through UpdateTimer, is not overwritten.
    FDueAt = Now + FInterval;
    Timer();
}

const ClassInfo& TTimer::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TTimer";
        I.Parent = &TComponent::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TTimer(Owner); };
        using C = TTimer;
        I.Properties = {
            BoolProp<C>("Enabled", &C::GetEnabled, &C::SetEnabled, true),
            IntProp<C, unsigned>("Interval", &C::GetInterval, &C::SetInterval, 1000),
        };
        PropInfo OnTimer;
        OnTimer.Name = "OnTimer";
        OnTimer.Type = PropType::Event;
        // The handler is read back as its method name.
        OnTimer.Get = [](TPersistent* O) { return FormValue::Ident(static_cast<C*>(O)->GetOnTimer().MethodName()); };
        // Goes through SetOnTimer (which restarts the timer), so not an EventProp.
        OnTimer.Set = [](TPersistent* O, const FormValue& V, TReader& R) {
            static_cast<C*>(O)->SetOnTimer(TypInfoDetail::EventValue<TNotifyEvent>(V, R));
        };
        // Written out only when a handler is named.
        OnTimer.Stored = [](TPersistent* O) { return !static_cast<C*>(O)->GetOnTimer().MethodName().empty(); };
        I.Properties.push_back(OnTimer);
        return I;
    }();
    return Info;
}

const ClassInfo* TTimer::GetClassInfo() const { return &StaticClassInfo(); }
