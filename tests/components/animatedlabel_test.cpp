// SPDX-License-Identifier: MIT
#include "components/AnimatedLabel.h"
#include "components/Register.h"
#include "platform/gfx/font_raster_cache.h"
#include "platform/rtl/streaming.h"
#include "tests/vcl/vcl_fixture.h"

#include <algorithm>
#include <cstdio>

#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int Interval = 100;

// One animated label on a shown form; Tick moves the virtual clock one interval and runs the loop.
class AnimatedLabelTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        MakeLabel();
    }
    void MakeLabel()
    {
        Label = new TAnimatedLabel(Form);
        Label->SetParent(Form);
        Label->SetAutoSize(false);
        Label->SetBounds(10, 20, 100, 20);
        Label->SetCaption("Hallo");
    }

    TTimer* Timer() const { return static_cast<TTimer*>(Label->GetComponent(0)); }
    int Frame() const { return Timer()->GetTag(); }
    void Tick(int N = 1)
    {
        for (int I = 0; I < N; ++I) {
            Driver->AdvanceClock(Interval);
            Pump();
        }
    }
    // The label's pixels as the screen shows them.
    gfx::Surface Shown() const
    {
        gfx::Surface S(Label->GetWidth(), Label->GetHeight());
        for (int Y = 0; Y < S.Height(); ++Y)
            for (int X = 0; X < S.Width(); ++X)
                S.Set(X, Y, PixelAt(Label->GetLeft() + X, Label->GetTop() + Y));
        return S;
    }
    // A fly frame drawn independently: a fill (the button face unless told) and the caption by
    // TextOut at X, in the given font (the canvas's default font when null).
    gfx::Surface FlyFrame(int X, const AnsiString& Text, TFont* Font = nullptr, TColor Fill = clBtnFace) const
    {
        gfx::Surface S(Label->GetWidth(), Label->GetHeight());
        HDC DC = CreateSurfaceDC(&S);
        TCanvas C;
        C.SetHandle(DC);
        if (Font)
            C.SetFont(Font);
        C.GetBrush()->SetColor(Fill);
        C.FillRect(Rect(0, 0, S.Width(), S.Height()));
        C.TextOut(X, 0, Text);
        C.SetHandle(nullptr);
        DeleteDC(DC);
        return S;
    }
    bool HasInk() const
    {
        const gfx::Surface S = Shown();
        const gfx::Pixel Face = ColorRefToPixel(GetSysColor(COLOR_BTNFACE));
        for (int Y = 0; Y < S.Height(); ++Y)
            for (int X = 0; X < S.Width(); ++X)
                if (S.At(X, Y) != Face) return true;
        return false;
    }
    TColor FadeColour() const { return Label->GetCanvas()->GetFont()->GetColor(); }
    static uint64_t Digest(uint64_t H, const gfx::Surface& S)
    {
        return gfx::Digest(H, std::string_view(reinterpret_cast<const char*>(S.Pixels().data()),
                                               S.Pixels().size() * sizeof(gfx::Pixel)));
    }
    // The label's first Frames frames of one animation, shown one after another, as one digest.
    uint64_t FramesDigest(TAnimationType Type, int Frames)
    {
        Label->SetAnimationType(Type);
        Timer()->SetTag(0);
        Show();
        uint64_t H = gfx::DigestStart;
        for (int K = 0; K < Frames; ++K) {
            Label->Invalidate();
            Pump();
            H = Digest(H, Shown());
            Tick();
        }
        return H;
    }

    TAnimatedLabel* Label = nullptr;
};

bool SamePixels(const gfx::Surface& A, const gfx::Surface& B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if (A.At(X, Y) != B.At(X, Y)) return false;
    return true;
}

} // namespace

TEST_F(AnimatedLabelTest, OwnsATimerWhoseTagCountsFromConstruction)
{
    ASSERT_EQ(Label->ComponentCount(), 1);
    ASSERT_NE(dynamic_cast<TTimer*>(Label->GetComponent(0)), nullptr);
    EXPECT_EQ(Label->GetAnimationType(), atNone);
    EXPECT_EQ(Label->GetInterval(), 100);
    EXPECT_TRUE(Timer()->GetEnabled());
    EXPECT_EQ(Frame(), 0);
    Tick(3);  // the form is not even shown: the counter runs anyway
    EXPECT_EQ(Frame(), 3);
}

TEST_F(AnimatedLabelTest, FlashIsBlankForTenTicksThenShownForTen)
{
    Label->SetAnimationType(atFlash);
    Show();
    for (int K = 0; K <= 41; ++K) {
        ASSERT_EQ(Frame(), K);
        EXPECT_EQ(HasInk(), (K / 10) % 2 == 1) << "after " << K << " ticks";
        Tick();
    }
}

TEST_F(AnimatedLabelTest, FlyMovesTwoPixelsLeftPerTickAndStartsOverAfterWidthTicks)
{
    Label->SetAnimationType(atFly);
    Show();
    std::vector<int> Positions;
    for (int K = 0; K <= 101; ++K) {
        const int X = 100 - 2 * (K % 100);
        Positions.push_back(X);
        ASSERT_TRUE(SamePixels(Shown(), FlyFrame(X, "Hallo"))) << "after " << K << " ticks, x " << X;
        Tick();
    }
    EXPECT_EQ(Positions[1], 98);
    EXPECT_EQ(Positions[99], -98);
    EXPECT_EQ(Positions[100], 100);
}

TEST_F(AnimatedLabelTest, FadeFollowsTheWorkedExampleBothWays)
{
    // Font red 255 over a black label: the red component goes 0 -> 255 -> 0.
    Label->SetColor(0);
    Label->GetFont()->SetColor(TColor(0x0000FF));
    Label->SetAnimationType(atFade);
    Show();
    const int In[10] = {0, 28, 56, 85, 113, 141, 170, 198, 226, 255};
    const int Out[10] = {255, 227, 199, 170, 142, 114, 85, 57, 29, 0};
    for (int K = 0; K < 40; ++K) {
        const int Step = K % 10;
        const int Red = (K / 10) % 2 == 0 ? In[Step] : Out[Step];
        ASSERT_EQ(FadeColour(), TColor(Red)) << "frame " << K;
        Tick();
    }
    // Each component on its own: green and blue of the font against the button face.
    Label->SetColor(clBtnFace);
    Label->GetFont()->SetColor(TColor(0x00FF0000));  // blue 255
    Tick(10 - Frame() % 10 + 9);  // step 9 of a fade-in (the counter is at a multiple of 20 plus 19)
    ASSERT_EQ(Frame() % 20, 19);
    // Fade-out ends on the background: the system button face, (192, 192, 192).
    EXPECT_EQ(FadeColour(), TColor(0xC0C0C0));
    Tick(10);
    EXPECT_EQ(FadeColour(), TColor(0xFF0000));
}

TEST_F(AnimatedLabelTest, FadeTakesColoursRawWithoutSystemColourLookup)
{
    Label->SetAnimationType(atFade);
    Show();
    auto At = [&](int Frame) {
        Timer()->SetTag(Frame - 1);
        Tick();
        return FadeColour();
    };
    // Window text (0x80000008) fades toward red 8, green 0, blue 0.
    Label->SetColor(0);
    Label->GetFont()->SetColor(clWindowText);
    EXPECT_EQ(At(9), TColor(0x000008));
    EXPECT_EQ(At(10), TColor(0x000008));
    EXPECT_EQ(At(19), TColor(0));
    // Font colour 0 and label colour 0: black throughout.
    Label->GetFont()->SetColor(0);
    for (int F : {0, 4, 9, 13, 19}) EXPECT_EQ(At(F), TColor(0)) << F;
}

// On any ground the blank, flying and fading frames take the label's own colour resolved,
// which by default is its parent's.
TEST_F(AnimatedLabelTest, FramesFillWithTheLabelsOwnColourResolved)
{
    struct Case {
        const char* Name;
        TColor FormColour;
        bool OwnColour;
        TColor LabelColour;
    };
    const Case Cases[] = {
        {"white form", clWhite, false, clWhite},
        {"plain colour of its own", clBtnFace, true, TColor(0x00123405)},
        {"system colour of its own", clWhite, true, clHighlight},
        {"black of its own", clWhite, true, TColor(0)},
    };
    for (const Case& C : Cases) {
        // A new label each time: a fade leaves its colour in the canvas font that flying uses.
        delete Label;
        MakeLabel();
        Label->GetFont()->SetColor(0);
        Form->SetColor(C.FormColour);
        if (C.OwnColour) Label->SetColor(C.LabelColour);
        ASSERT_EQ(Label->GetColor(), C.LabelColour) << C.Name;
        const COLORREF Resolved = ColorToRGB(C.LabelColour);
        const gfx::Pixel Fill = ColorRefToPixel(Resolved);
        Show();
        auto Paint = [&](TAnimationType Type, int Frame) {
            Label->SetAnimationType(Type);
            Timer()->SetTag(Frame - 1);
            Tick();
        };

        Paint(atFly, 45);
        EXPECT_TRUE(SamePixels(Shown(), FlyFrame(10, "Hallo", nullptr, C.LabelColour))) << C.Name << ": fly frame";
        Paint(atFlash, 4);
        const gfx::Surface Blank = Shown();
        EXPECT_TRUE(std::all_of(Blank.Pixels().begin(), Blank.Pixels().end(), [&](gfx::Pixel P) { return P == Fill; }))
            << C.Name << ": blank flash frame";
        // Black text fades in from the colour and out to it: 8 / 9 of the way on step 8 of the way out.
        Paint(atFade, 0);
        EXPECT_EQ(FadeColour(), TColor(Resolved)) << C.Name;
        EXPECT_EQ(PixelAt(Label->GetLeft(), Label->GetTop()), Fill) << C.Name << ": the text's ground";
        Paint(atFade, 18);
        auto Part = [&](int Shift) { return ((Fill >> Shift) & 0xFF) * 8 / 9; };
        EXPECT_EQ(ColorRefToPixel(COLORREF(FadeColour())), gfx::Pixel(Part(16) << 16 | Part(8) << 8 | Part(0))) << C.Name;
        Paint(atFade, 19);
        EXPECT_EQ(FadeColour(), TColor(Resolved)) << C.Name;
    }
}

TEST_F(AnimatedLabelTest, ShowsTheAmpersandItselfInFlyFrames)
{
    Label->SetCaption("A&B");
    Label->SetAnimationType(atFly);
    Show();
    Timer()->SetTag(44);
    Tick();  // frame 45: x = 10
    EXPECT_TRUE(SamePixels(Shown(), FlyFrame(10, "A&B")));
    EXPECT_FALSE(SamePixels(Shown(), FlyFrame(10, "AB")));
}

TEST_F(AnimatedLabelTest, FlyAndFadeDrawInTheCanvasFontOnlyTheLastNormalPaintSet)
{
    TFont Big;
    Big.SetHeight(-18);
    Big.SetStyle(TFontStyles{fsBold});
    Label->SetFont(&Big);
    Label->SetAnimationType(atFly);
    Show();
    Tick(45);
    EXPECT_TRUE(SamePixels(Shown(), FlyFrame(10, "Hallo")));  // the canvas's default font
    Label->SetAnimationType(atNone);
    Tick();  // a normal paint gives the canvas the label's font
    Label->SetAnimationType(atFly);
    Timer()->SetTag(44);
    Tick();
    EXPECT_TRUE(SamePixels(Shown(), FlyFrame(10, "Hallo", &Big)));
}

TEST_F(AnimatedLabelTest, IntervalZeroStopsOnTheFrameAndAPositiveOneResumes)
{
    Label->SetAnimationType(atFly);
    Show();
    Tick(7);
    Label->SetInterval(0);
    EXPECT_EQ(Label->GetInterval(), 0);
    const gfx::Surface Stopped = Shown();
    Tick(30);
    EXPECT_EQ(Frame(), 7);
    EXPECT_TRUE(SamePixels(Shown(), Stopped));
    Label->SetInterval(250);
    Driver->AdvanceClock(249);
    Pump();
    EXPECT_EQ(Frame(), 7);
    Driver->AdvanceClock(1);
    Pump();
    EXPECT_EQ(Frame(), 8);
    EXPECT_TRUE(SamePixels(Shown(), FlyFrame(100 - 16, "Hallo")));
}

TEST_F(AnimatedLabelTest, SettingTheAnimationTypeNeitherResetsNorRepaints)
{
    Show();
    Tick(13);
    const int Presents = Driver->Window(Window())->PresentCount;
    Label->SetAnimationType(atFade);
    Pump();
    EXPECT_EQ(Frame(), 13);
    EXPECT_EQ(Driver->Window(Window())->PresentCount, Presents);
    Tick();
    // Frame 14 drawn as a fade now: step 4 of fading window text (raw red 8) out to button face.
    EXPECT_EQ(FadeColour(), TColor((8 + 184 * 4 / 9) | (192 * 4 / 9) << 8 | (192 * 4 / 9) << 16));
    EXPECT_EQ(Driver->Window(Window())->PresentCount, Presents + 1);
}

TEST_F(AnimatedLabelTest, EachTickRepaintsAndPresentsOnlyTheLabel)
{
    auto* Other = new TLabel(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 100, 80, 20);
    Other->SetCaption("Stil");
    for (TAnimationType T : {atNone, atFlash, atFly, atFade}) {
        Label->SetAnimationType(T);
        Show();
        const int Presents = Driver->Window(Window())->PresentCount;
        Tick();
        const drv::HeadlessWindow* W = Driver->Window(Window());
        EXPECT_EQ(W->PresentCount, Presents + 1);
        ASSERT_EQ(W->LastDirty.size(), 1u);
        EXPECT_EQ(W->LastDirty[0], gfx::Rect(10, 20, 110, 40)) << int(T);
    }
}

TEST_F(AnimatedLabelTest, TheCounterStartsOverAfterTheLargestInt)
{
    Label->SetAnimationType(atFlash);
    Show();
    Timer()->SetTag(std::numeric_limits<int>::max() - 1);
    Tick();
    EXPECT_EQ(Frame(), std::numeric_limits<int>::max());
    // Phase 214748364 is even: blank, as a new label's first frames.
    EXPECT_FALSE(HasInk());
    Tick();
    EXPECT_EQ(Frame(), 0);
    EXPECT_FALSE(HasInk());
    Tick(10);
    EXPECT_TRUE(HasInk());
}

TEST_F(AnimatedLabelTest, AFlyingLabelWithoutWidthDrawsNothing)
{
    Label->SetAnimationType(atFly);
    Label->SetBounds(10, 20, 0, 20);
    Show();
    Tick(3);
    // The form clips a zero-width label away; paint it straight into a DC of its own.
    gfx::Surface S(4, 20, 0x123456);
    HDC DC = CreateSurfaceDC(&S);
    Label->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC));
    DeleteDC(DC);
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 4; ++X) ASSERT_EQ(S.At(X, Y), 0x123456u);
}

TEST_F(AnimatedLabelTest, FormFilesRoundTripEveryOwnAndRepublishedProperty)
{
    RegisterComponentClasses();
    const std::string Text =
        "object Form1: TForm\n"
        "  object Label1: TAnimatedLabel\n"
        "    Left = 8\n"
        "    Top = 4\n"
        "    Width = 120\n"
        "    Height = 16\n"
        "    AnimationType = atFade\n"
        "    Interval = 250\n"
        "    Align = alTop\n"
        "    Alignment = taCenter\n"
        "    Anchors = [akLeft, akRight]\n"
        "    AutoSize = False\n"
        "    BiDiMode = bdRightToLeft\n"
        "    Caption = 'Flits & co'\n"
        "    Color = clRed\n"
        "    Constraints.MinWidth = 20\n"
        "    DragCursor = crHandPoint\n"
        "    DragKind = dkDock\n"
        "    DragMode = dmAutomatic\n"
        "    Enabled = False\n"
        "    Font.Charset = DEFAULT_CHARSET\n"
        "    Font.Color = clBlue\n"
        "    Font.Height = -11\n"
        "    Font.Name = 'MS Sans Serif'\n"
        "    Font.Style = []\n"
        "    ParentBiDiMode = False\n"
        "    ParentColor = False\n"
        "    ParentFont = False\n"
        "    ParentShowHint = False\n"
        "    ShowAccelChar = False\n"
        "    ShowHint = True\n"
        "    Visible = False\n"
        "  end\n"
        "end\n";
    auto* Copy = new TForm(Application);
    TReader(Copy).ReadRootComponent(ParseFormText(Text));
    auto* L = dynamic_cast<TAnimatedLabel*>(Copy->FindComponent("Label1"));
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->GetAnimationType(), atFade);
    EXPECT_EQ(L->GetInterval(), 250);
    EXPECT_EQ(L->GetDragCursor(), crHandPoint);
    EXPECT_EQ(L->GetDragKind(), dkDock);
    EXPECT_FALSE(L->GetParentBiDiMode());
    EXPECT_EQ(L->GetCaption(), "Flits & co");
    // The timer belongs to the label, not the form: it is never written.
    FormObject Written = WriteComponent(Copy);
    Written.Properties.clear();  // the form's own, not under test
    EXPECT_EQ(WriteFormText(Written), Text);
    // Properties the label leaves out of TLabel's list are unknown to it.
    for (const char* Name : {"Transparent", "Layout", "WordWrap", "OnMouseEnter", "OnMouseLeave"})
        EXPECT_EQ(TAnimatedLabel::StaticClassInfo().FindProperty(Name), nullptr) << Name;
}

// Every frame of every animation on the default colours (a button-face form, the label taking
// its colour from it, window text) is the picture recorded before the fill followed the label's
// colour. The fonts are checked first: elsewhere they may draw other pixels.
TEST_F(AnimatedLabelTest, DefaultColoursDrawTheRecordedFrames)
{
    constexpr uint64_t ReferenceCaption = 0x86fb4c25a77062f7ull;
    constexpr uint64_t Recorded[] = {0xbd035b46ca372dc3ull, 0x68747c9f7c7cac63ull, 0x5712e5e27648072bull,
                                     0x7657a1db8e82b867ull};
    const uint64_t Caption = Digest(gfx::DigestStart, FlyFrame(0, "Hallo"));
    const TAnimationType Types[] = {atNone, atFlash, atFly, atFade};
    uint64_t Found[4];
    for (size_t I = 0; I < 4; ++I) Found[I] = FramesDigest(Types[I], 40);
    char Text[160];
    std::snprintf(Text, sizeof Text, "caption 0x%016llx frames 0x%016llx 0x%016llx 0x%016llx 0x%016llx",
                  static_cast<unsigned long long>(Caption), static_cast<unsigned long long>(Found[0]),
                  static_cast<unsigned long long>(Found[1]), static_cast<unsigned long long>(Found[2]),
                  static_cast<unsigned long long>(Found[3]));
    if (Caption != ReferenceCaption)
        GTEST_SKIP() << "the fonts draw other pixels than on the reference machine: " << Text;
    for (size_t I = 0; I < 4; ++I) EXPECT_EQ(Found[I], Recorded[I]) << int(Types[I]) << ": " << Text;
}
