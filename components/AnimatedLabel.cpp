// SPDX-License-Identifier: MIT
#include "components/AnimatedLabel.h"

#include <limits>

namespace {

struct Rgb {
    int R, G, B;
};

// The red channel is the low byte, then green, then blue, and anything above bit 23 is dropped;
// 0x000080 gives R 128, G 0, B 0.
Rgb Split(uint32_t C)
{
    return {int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF)};
}

} // namespace

TAnimatedLabel::TAnimatedLabel(TComponent* AOwner) : TCustomLabel(AOwner)
{
    // The timer is created with the label as owner, and its Tag starts at 0 as the frame counter
    // before the handler is bound and enabled.
    FTimer = new TTimer(this);
    FTimer->SetTag(0);
    FTimer->SetOnTimer(TNotifyEvent([this](TObject* Sender) { OnTimer(Sender); }));
    FTimer->SetEnabled(true);
    SetInterval(100);
}

TAnimatedLabel::~TAnimatedLabel()
{
    delete FTimer;
}

int TAnimatedLabel::GetInterval() const
{
    return int(FTimer->GetInterval());
}

void TAnimatedLabel::SetInterval(int AValue)
{
    FTimer->SetInterval(unsigned(AValue));
}

void TAnimatedLabel::OnTimer(TObject*)
{
    Invalidate();
    const int Frame = FTimer->GetTag();
    // The maximum is checked before adding so the counter never overflows a signed int.
    FTimer->SetTag(Frame == std::numeric_limits<int>::max() ? 0 : Frame + 1);
}

void TAnimatedLabel::Paint()
{
    const int Frame = FTimer->GetTag();
    // Frames are grouped in tens: frame 23 is phase 2, step 3. atFlash shows the caption only in
    // odd phases, so it is visible for 10 ticks out of every 20.
    const int Phase = Frame / 10;
    const int Step = Frame % 10;
    const TRect Client = GetClientRect();
    switch (FAnimationType) {
    case atNone:
        TCustomLabel::Paint();
        break;
    case atFlash:
        if (Phase % 2 != 0) {
            TCustomLabel::Paint();
        } else {
            FCanvas->GetBrush()->SetColor(FColor);
            FCanvas->FillRect(Client);
        }
        break;
    case atFly:
        FCanvas->GetBrush()->SetColor(FColor);
        FCanvas->FillRect(Client);
        // A label without width has no position to fly through.
        if (FWidth > 0)
            FCanvas->TextOut(FWidth - 2 * (Frame % FWidth), 0, FText);
        break;
    case atFade:
        PaintFade(Phase, Step);
        break;
    }
}

void TAnimatedLabel::PaintFade(int Phase, int Step)
{
    // The font colour is taken raw (its system-colour bits are not looked up: window text
    // fades to red 8); the background is the label's colour resolved, its parent's by default.
    const Rgb Font = Split(FFont->GetColor());
    const Rgb Back = Split(uint32_t(ColorToRGB(FColor)));
    // Even phases run from the background colour to the font colour, and odd phases run back
    // again.
    const bool FadeIn = Phase % 2 == 0;
    const Rgb From = FadeIn ? Back : Font;
    const Rgb To = FadeIn ? Font : Back;
    // A linear step in nine parts: step 0 gives From and step 9 gives To. Fading one channel from
    // 0 to 255, step 3 gives 0 + 255 * 3 / 9 = 85.
    auto Mix = [Step](int F, int T) { return (F + (T - F) * Step / 9) & 0xFF; };
    const int R = Mix(From.R, To.R), G = Mix(From.G, To.G), B = Mix(From.B, To.B);
    // The channels are packed back as red low, green times 256, blue times 65536, the inverse of
    // Split.
    FCanvas->GetFont()->SetColor(TColor(R + G * 256 + B * 65536));
    FCanvas->GetBrush()->SetColor(FColor);
    FCanvas->TextOut(0, 0, FText);
}

const ClassInfo& TAnimatedLabel::StaticClassInfo()
{
    // The class information is built once, on the first call, by the lambda that initialises the
    // static.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TAnimatedLabel";
        I.Parent = &TCustomLabel::StaticClassInfo();
        // Create makes a new label for a given owner through this class information.
        I.Create = [](TComponent* Owner) -> TComponent* { return new TAnimatedLabel(Owner); };
        using A = TAnimatedLabel;
        using L = TCustomLabel;
        namespace P = vclprops;
        // The defaults listed for AnimationType and Interval, atNone and 100, match what the
        // constructor sets. The rest are TCustomLabel's properties.
        I.Properties = {
            EnumProp<A, TAnimationType>("AnimationType", &A::GetAnimationType, &A::SetAnimationType, atNone,
                                        &IdentsOf<AnimationTypeNames>()),
            IntProp<A, int>("Interval", &A::GetInterval, &A::SetInterval, 100),
            P::Align(),
            EnumProp<L, TAlignment>("Alignment", &L::GetAlignment, &L::SetAlignment, taLeftJustify, &P::AlignmentIdents()),
            P::Anchors(),
            BoolProp<L>("AutoSize", &L::GetAutoSize, &L::SetAutoSize, true),
            P::BiDiMode(),
            P::Caption(),
            P::Color(clBtnFace),
            P::Constraints(),
            P::DragCursor(),
            P::DragKind(),
            P::DragMode(),
            P::Enabled(),
            ComponentProp<L, TWinControl>("FocusControl", &L::GetFocusControl, &L::SetFocusControl),
            P::Font(),
            P::ParentBiDiMode(),
            P::ParentColor(true),
            P::ParentFont(),
            P::ParentShowHint(),
            P::PopupMenu(),
            BoolProp<L>("ShowAccelChar", &L::GetShowAccelChar, &L::SetShowAccelChar, true),
            P::ShowHint(),
            P::Visible(),
            P::OnClick(),
            P::OnDblClick(),
            P::OnDragDrop(),
            P::OnDragOver(),
            P::OnEndDock(),
            P::OnEndDrag(),
            P::OnMouseDown(),
            P::OnMouseMove(),
            P::OnMouseUp(),
            P::OnStartDock(),
            P::OnStartDrag(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TAnimatedLabel::GetClassInfo() const { return &StaticClassInfo(); }

void Animatedlabel::Register()
{
    RegisterComponents("Orsolvek 2", {&TAnimatedLabel::StaticClassInfo()});
}
