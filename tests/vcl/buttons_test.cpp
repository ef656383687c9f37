// SPDX-License-Identifier: MIT
#include "platform/rtl/streaming.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/extctrls.h"
#include "tests/vcl/vcl_fixture.h"

#include <optional>

namespace {

gfx::Pixel ColorToPixel(TColor C) { return ColorRefToPixel(ColorToRGB(C)); }

// Picture N of a strip of Count: solid, in the N-th of these colours, on a transparent olive
// bottom-left corner.
constexpr TColor PictureColours[] = {clRed, clLime, clBlue, clFuchsia};

// Picture N fills columns N*Side to N*Side+Side-1, so Count can be at most 4, the number of
// PictureColours. With Count 4 and Side 8 the bitmap is 32 by 8, and the blue picture 2 spans x 16
// to 23. Only the single pixel at X 0, Y Side-1 of each picture is olive.
std::unique_ptr<TBitmap> Strip(int Count, int Side = 8)
{
    auto B = std::make_unique<TBitmap>();
    B->SetSize(Count * Side, Side);
    for (int N = 0; N < Count; ++N)
        for (int Y = 0; Y < Side; ++Y)
            for (int X = 0; X < Side; ++X)
                B->Pixels().Set(N * Side + X, Y, ColorToPixel(X == 0 && Y == Side - 1 ? clOlive : PictureColours[N]));
    return B;
}

// The bounding box of the pixels of one colour inside R (empty when there are none).
TRect InkBox(const gfx::Surface& S, const TRect& R, std::function<bool(gfx::Pixel)> Is)
{
    // The box starts inside out, with Left at R.Right and Right at R.Left, so the first match sets
    // all four edges through min and max. A lone match at (3, 5) gives {3, 5, 4, 6}. With no
    // match, Left stays at least Right and the empty TRect is returned.
    TRect Box{R.Right, R.Bottom, R.Left, R.Top};
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            if (Is(S.At(X, Y))) Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1),
                                       std::max(Box.Bottom, Y + 1)};
    return Box.Left < Box.Right ? Box : TRect{};
}

// The caption's ink: black, or nearly so where the text is smoothed.
bool Dark(gfx::Pixel P)
{
    // All three 8-bit channels use the same threshold of 96, so the channel order of gfx::Pixel
    // does not matter here.
    return ((P >> 16) & 0xFF) < 96 && ((P >> 8) & 0xFF) < 96 && (P & 0xFF) < 96;
}

} // namespace

class ButtonsTest : public VclTest {
protected:
    TSpeedButton* Speed(TWinControl* Parent, int X, int Y, int Group)
    {
        // The 23 by 22 size is what the look tests count on: a centre of (11, 11) and a
        // bottom-right corner of (22, 21). The button is owned by Form, whatever its parent is.
        auto* B = new TSpeedButton(Form);
        B->SetParent(Parent);
        B->SetBounds(X, Y, 23, 22);
        B->SetGroupIndex(Group);
        return B;
    }
    gfx::Pixel Px(TControl* C, int X, int Y) const
    {
        // At turns a point inside C into a window point, so checks can be written in the control's
        // own coordinates.
        const TPoint P = At(C, X, Y);
        return PixelAt(P.X, P.Y);
    }
    std::string Written(TComponent* Root) const { return WriteFormText(WriteComponent(Root)); }
    // The text of the first object named Name in Text, up to its end.
    static std::string ObjectText(const std::string& Text, const std::string& Name)
    {
        // The end is the next "\n  end", whose two-space indent belongs to a direct child of the
        // root. When the name is missing the result is empty.
        const size_t From = Text.find("object " + Name + ":");
        if (From == std::string::npos) return "";
        return Text.substr(From, Text.find("\n  end", From) - From);
    }
};

// ---- Speed buttons: groups -----------------------------------------------------------------------

TEST_F(ButtonsTest, SpeedButtonsOfOneGroupUnderOneParentLatchExclusively)
{
    struct Case {
        const char* Name;
        int Group;
        bool AllowAllUp;
        std::vector<int> Clicks;           // which of buttons 0-2 is clicked, in turn
        std::vector<std::string> DownAfter;  // after each click, '1' for each button down
    };
    // For "latching", clicking button 1 a second time leaves "010", because a latched button in a
    // group without AllowAllUp stays down. With AllowAllUp, the second click on button 0 raises
    // it, giving "000". Group 0 never latches.
    const Case Cases[] = {
        {"latching", 1, false, {0, 1, 1, 2}, {"100", "010", "010", "001"}},
        {"all up allowed", 1, true, {0, 0, 2, 2}, {"100", "000", "001", "000"}},
        {"plain push buttons", 0, false, {0, 1, 0}, {"000", "000", "000"}},
    };
    Show();
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        // Each case gets a new panel, so the buttons of earlier cases, which are deleted with it,
        // do not join this case's group.
        auto* Panel = new TPanel(Form);
        Panel->SetParent(Form);
        Panel->SetBounds(0, 0, 300, 80);
        TSpeedButton* B[3];
        int Clicks[3] = {0, 0, 0};
        for (int I = 0; I < 3; ++I) {
            B[I] = Speed(Panel, 10 + 30 * I, 10, K.Group);
            B[I]->SetAllowAllUp(K.AllowAllUp);
            B[I]->OnClick = TNotifyEvent([&Clicks, I](TObject*) { ++Clicks[I]; });
        }
        // Same group, other parent; and other group, same parent: neither is touched.
        auto* Elsewhere = Speed(Form, 10, 100, 1);
        // Elsewhere shares group 1 but not the parent, and OtherGroup shares the parent but has
        // group 7. Both are down before any click and must still be down at the end.
        auto* OtherGroup = Speed(Panel, 200, 10, 7);
        Elsewhere->SetDown(true);
        OtherGroup->SetDown(true);
        Pump();
        for (size_t Step = 0; Step < K.Clicks.size(); ++Step) {
            const int Which = K.Clicks[Step];
            const int Before = Clicks[Which];
            Driver->AdvanceClock(1000);  // a click, not the second half of a double click
            Click(B[Which], 11, 11);
            // OnClick fires on every click, even when the down state does not change, as in step 2
            // of "latching".
            EXPECT_EQ(Clicks[Which], Before + 1) << "step " << Step;
            std::string Down;
            for (auto* Each : B) Down += Each->GetDown() ? '1' : '0';
            EXPECT_EQ(Down, K.DownAfter[Step]) << "step " << Step;
        }
        EXPECT_TRUE(Elsewhere->GetDown());
        EXPECT_TRUE(OtherGroup->GetDown());
        delete Panel;
        delete Elsewhere;
    }
}

TEST_F(ButtonsTest, APressTakenBackOutsideNeitherClicksNorLatches)
{
    Show();
    auto* B = Speed(Form, 20, 20, 1);
    int Clicks = 0;
    B->OnClick = TNotifyEvent([&Clicks](TObject*) { ++Clicks; });
    Pump();
    // (60, 60) lies well outside the 23 by 22 button, so the move and the release both happen off
    // it.
    const TPoint In = At(B, 5, 5), Out = At(B, 60, 60);
    Driver->Press(Window(), In.X, In.Y);
    Pump();
    EXPECT_EQ(B->State(), bsDown);
    Driver->MoveMouse(Window(), Out.X, Out.Y);
    Pump();
    // Moving off while held shows the button up again, though the mouse button is still pressed.
    EXPECT_EQ(B->State(), bsUp);
    Driver->Release(Window(), Out.X, Out.Y);
    Pump();
    EXPECT_EQ(Clicks, 0);
    EXPECT_FALSE(B->GetDown());
    // A speed button never takes the focus from a control that has it.
    auto* Edit = new TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(100, 100, 80, 21);
    Edit->SetFocus();
    // This time the whole click is on the button, and group 1 makes it latch. The Edit given the
    // focus just before must keep it.
    Click(B, 5, 5);
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(B->GetDown());
    EXPECT_EQ(Form->GetActiveControl(), Edit);
}

// ---- Speed buttons: looks ------------------------------------------------------------------------

TEST_F(ButtonsTest, EachLookOfASpeedButtonShowsThePictureOfItsStrip)
{
    // For strips of 1 to 4 pictures: the colour at the glyph's centre when up, disabled, down
    // (held) and latched. A one-picture strip's disabled look is embossed from its black pixels,
    // of which a red picture has none: plain face.
    struct Case {
        int Count;
        TColor Up, Disabled, Down, Latched;
    };
    // Picture 0 is used for up, 1 for disabled, 2 for held and 3 for latched. Where a strip lacks
    // a picture the first is shown: with 3 pictures the latched look is red, and with 2 the held
    // look is red.
    const Case Cases[] = {
        {1, clRed, clBtnFace, clRed, clRed},
        {2, clRed, clLime, clRed, clRed},
        {3, clRed, clLime, clBlue, clRed},
        {4, clRed, clLime, clBlue, clFuchsia},
    };
    Show();
    for (const Case& K : Cases) {
        SCOPED_TRACE(testing::Message() << K.Count << " pictures");
        auto* B = Speed(Form, 20, 20, 1);
        B->SetAllowAllUp(true);
        auto S = Strip(K.Count);
        B->SetGlyph(S.get());
        // A strip of Count square 8 by 8 pictures must give Count glyphs; the case stops here if
        // it does not.
        ASSERT_EQ(B->GetNumGlyphs(), K.Count);
        Pump();
        // No caption: the glyph is centred, its centre at (11, 11) of 23 by 22.
        auto Centre = [&] { return Px(B, 11, 11); };
        EXPECT_EQ(Centre(), ColorToPixel(K.Up)) << "up";
        const TPoint P = At(B, 11, 11);
        Driver->Press(Window(), P.X, P.Y);
        Pump();
        // Pressed, the glyph moves a pixel right and down; its centre is still inside it.
        EXPECT_EQ(Centre(), ColorToPixel(K.Down)) << "down";
        Driver->Release(Window(), P.X, P.Y);
        Pump();
        ASSERT_TRUE(B->GetDown());
        EXPECT_EQ(Centre(), ColorToPixel(K.Latched)) << "latched";
        // The button goes up before it is disabled, so the disabled look is not mixed with the
        // latched one.
        B->SetDown(false);
        B->SetEnabled(false);
        Pump();
        EXPECT_EQ(Centre(), ColorToPixel(K.Disabled)) << "disabled";
        delete B;
    }
}

TEST_F(ButtonsTest, AFlatSpeedButtonShowsItsEdgeOnlyUnderThePointerOrDown)
{
    // Top-left and bottom-right corner pixels, for flat and raised buttons, away from the
    // pointer, under it, and held down.
    const gfx::Pixel Face = ColorToPixel(clBtnFace), Light = ColorToPixel(clBtnHighlight),
                     Shadow = ColorToPixel(clBtnShadow), Dark = ColorToPixel(cl3DDkShadow);
    struct Case {
        bool Flat;
        const char* Where;
        gfx::Pixel TopLeft, BottomRight;
    };
    // A flat button shows plain face at both corners until the pointer is over it. A raised one
    // keeps the same light and dark edge whether the pointer is away or over it. Held down, both
    // invert to shadow top-left and highlight bottom-right.
    const Case Cases[] = {
        {true, "away", Face, Face},          {true, "over", Light, Shadow},      {true, "held", Shadow, Light},
        {false, "away", Light, Dark},        {false, "over", Light, Dark},       {false, "held", Shadow, Light},
    };
    // A flat button's face then matches the form, so the "away" corners read as plain face.
    Form->SetColor(clBtnFace);
    Show();
    for (const Case& K : Cases) {
        SCOPED_TRACE(testing::Message() << (K.Flat ? "flat " : "raised ") << K.Where);
        auto* B = Speed(Form, 40, 40, 0);
        B->SetFlat(K.Flat);
        // The pointer is first parked on the form, so that each case starts with it away from the
        // button.
        Move(Form, 5, 5);
        const std::string Where = K.Where;
        if (Where != "away") Move(B, 10, 10);
        if (Where == "held") {
            const TPoint P = At(B, 10, 10);
            Driver->Press(Window(), P.X, P.Y);
        }
        Pump();
        EXPECT_EQ(Px(B, 0, 0), K.TopLeft);
        EXPECT_EQ(Px(B, 22, 21), K.BottomRight);
        if (Where == "held") {
            const TPoint P = At(B, 10, 10);
            // The release comes before the delete, so the next case does not start with the mouse
            // button still down.
            Driver->Release(Window(), P.X, P.Y);
            Pump();
        }
        delete B;
        // The pump repaints the freed area before the next button is drawn there.
        Pump();
    }
}

// ---- Layout --------------------------------------------------------------------------------------

TEST_F(ButtonsTest, GlyphAndCaptionArePlacedByLayoutMarginAndSpacing)
{
    // A 100 by 60 speed button, an 8 by 8 glyph, caption "Wg". G: glyph's left or top (along the
    // layout's axis); T: where the caption's box starts on that axis. W and H: the caption's size.
    struct Case {
        TButtonLayout Layout;
        int Margin, Spacing;
        std::function<int(int Text)> GlyphAt, TextAt;
    };
    // Say the caption is T = 20 wide. Centred with spacing 4 the pair is 32 wide, the glyph at
    // (100-32+1)/2 = 34 and the text at 46. With three equal gaps the gap is (100-8-20)/3 = 24,
    // putting the glyph at 24 and the text at 56. Margin 10 with spacing -1 puts the text at
    // 18+(100-18-20)/2 = 49.
    const Case Cases[] = {
        {blGlyphLeft, 5, 3, [](int) { return 5; }, [](int) { return 5 + 8 + 3; }},
        {blGlyphRight, 5, 3, [](int) { return 100 - 5 - 8; }, [](int T) { return 100 - 5 - 8 - 3 - T; }},
        {blGlyphTop, 2, 1, [](int) { return 2; }, [](int) { return 2 + 8 + 1; }},
        {blGlyphBottom, 2, 1, [](int) { return 60 - 2 - 8; }, [](int T) { return 60 - 2 - 8 - 1 - T; }},
        // Margin -1: the pair centred; Spacing -1 as well: three equal gaps.
        {blGlyphLeft, -1, 4, [](int T) { return (100 - (8 + 4 + T) + 1) / 2; },
         [](int T) { return (100 - (8 + 4 + T) + 1) / 2 + 8 + 4; }},
        {blGlyphLeft, -1, -1, [](int T) { return (100 - 8 - T) / 3; }, [](int T) { return 2 * ((100 - 8 - T) / 3) + 8; }},
        // A margin and Spacing -1: the caption centred in the room beside the glyph.
        {blGlyphLeft, 10, -1, [](int) { return 10; }, [](int T) { return 18 + (100 - 18 - T) / 2; }},
    };
    Form->SetColor(clBtnFace);
    Show();
    for (const Case& K : Cases) {
        SCOPED_TRACE(testing::Message() << "layout " << int(K.Layout) << " margin " << K.Margin << " spacing "
                                        << K.Spacing);
        auto* B = Speed(Form, 10, 10, 0);
        // This replaces the 23 by 22 size from Speed, so the button covers window pixels (10, 10)
        // to (110, 70).
        B->SetBounds(10, 10, 100, 60);
        // While the pointer is away, a flat button on a face-coloured form draws no edge.
        // Otherwise its dark corner pixels would pass Dark and count as caption ink.
        B->SetFlat(true);
        auto S = Strip(1);
        B->SetGlyph(S.get());
        B->SetCaption("Wg");
        B->SetLayout(K.Layout);
        B->SetMargin(K.Margin);
        B->SetSpacing(K.Spacing);
        Pump();
        const gfx::Surface& Pixels = Driver->WindowPixels(Window());
        const TRect Button = Rect(10, 10, 110, 70);
        // The olive corner pixel does not match, yet the box is still 8 by 8: column 0 is red in
        // rows 0-6 and row 7 is red in columns 1-7.
        const TRect Glyph = InkBox(Pixels, Button, [](gfx::Pixel P) { return P == ColorToPixel(clRed); });
        const TRect Ink = InkBox(Pixels, Button, Dark);
        ASSERT_FALSE(Glyph.IsEmpty());
        ASSERT_FALSE(Ink.IsEmpty());
        TBitmap Measure;
        Measure.SetSize(1, 1);
        Measure.GetCanvas()->SetFont(B->GetFont());
        // Text is the caption's box size the cases are checked against: X across, Y down.
        const TPoint Text = B->Strip()->CaptionSize(Measure.GetCanvas(), "Wg", 100, 0);
        const bool Across = K.Layout == blGlyphLeft || K.Layout == blGlyphRight;
        // The subtracted 10 is the button's offset in the window on either axis.
        const int GlyphAt = (Across ? Glyph.Left : Glyph.Top) - (Across ? 10 : 10);
        const int Size = Across ? Text.X : Text.Y;
        EXPECT_EQ(GlyphAt, K.GlyphAt(Size));
        // The ink lies inside the caption's box, which starts where the layout says.
        const int TextAt = K.TextAt(Size) + 10;
        const int InkFrom = Across ? Ink.Left : Ink.Top, InkTo = Across ? Ink.Right : Ink.Bottom;
        // The ink need only lie within the caption's box, since drawn letters may start a little
        // inside it.
        EXPECT_GE(InkFrom, TextAt);
        EXPECT_LE(InkTo, TextAt + Size);
        // Across the axis, both are centred.
        const TRect& Cross = Glyph;
        // Across the axis the glyph is centred with the odd pixel rounded up: (60-8+1)/2 = 26 from
        // the top, or (100-8+1)/2 = 46 from the left.
        if (Across)
            EXPECT_EQ(Cross.Top - 10, (60 - 8 + 1) / 2);
        else
            EXPECT_EQ(Cross.Left - 10, (100 - 8 + 1) / 2);
        delete B;
    }
}

TEST_F(ButtonsTest, ScalingAFormScalesMarginsAndSpacingsButNotTheirAutomaticValues)
{
    auto* A = Speed(Form, 0, 0, 0);
    A->SetMargin(3);
    A->SetSpacing(5);
    auto* B = new TBitBtn(Form);
    B->SetParent(Form);
    B->SetMargin(-1);
    B->SetSpacing(-1);
    // Scaling by 2 over 1 doubles set values: margin 3 becomes 6, spacing 5 becomes 10, and width
    // 23 becomes 46. The -1 that asks for automatic placement must stay -1.
    Form->ScaleBy(2, 1);
    EXPECT_EQ(A->GetMargin(), 6);
    EXPECT_EQ(A->GetSpacing(), 10);
    EXPECT_EQ(B->GetMargin(), -1);
    EXPECT_EQ(B->GetSpacing(), -1);
    EXPECT_EQ(A->GetWidth(), 46);
}

// ---- Bit buttons ---------------------------------------------------------------------------------

TEST_F(ButtonsTest, EachKindGivesItsCaptionModalResultAndDefaultOrCancel)
{
    struct Case {
        TBitBtnKind Kind;
        const char* Caption;
        TModalResult Result;
        bool Default, Cancel;
    };
    // Only OK and Yes are Default, and only Cancel and No are Cancel. Help and Close leave mrNone;
    // Close's effect is checked in the Enter and Escape test.
    const Case Cases[] = {
        {bkOK, "OK", mrOk, true, false},           {bkCancel, "Annuleren", mrCancel, false, true},
        {bkHelp, "&Help", mrNone, false, false},   {bkYes, "&Ja", mrYes, true, false},
        {bkNo, "&Nee", mrNo, false, true},         {bkClose, "&Sluiten", mrNone, false, false},
        {bkAbort, "Afbreken", mrAbort, false, false}, {bkRetry, "&Opnieuw", mrRetry, false, false},
        {bkIgnore, "&Negeren", mrIgnore, false, false}, {bkAll, "&Alles", mrAll, false, false},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Caption);
        auto* B = new TBitBtn(Form);
        B->SetParent(Form);
        B->SetKind(K.Kind);
        EXPECT_EQ(B->GetKind(), K.Kind);
        EXPECT_EQ(B->GetCaption(), K.Caption);
        EXPECT_EQ(B->GetModalResult(), K.Result);
        EXPECT_EQ(B->GetDefault(), K.Default);
        EXPECT_EQ(B->GetCancel(), K.Cancel);
        // The standard glyph: a picture and its disabled twin, of the classic transparent olive.
        EXPECT_EQ(B->GetNumGlyphs(), 2);
        // Width twice the height means two square pictures side by side.
        EXPECT_EQ(B->GetGlyph()->GetWidth(), 2 * B->GetGlyph()->GetHeight());
        // Written: the kind alone.
        B->SetName("B");
        const std::string Text = Written(B);
        // BitBtnKindNames is indexed by the kind's numeric value to get the name the writer uses.
        EXPECT_NE(Text.find(std::string("Kind = ") + BitBtnKindNames[size_t(K.Kind)].Name), std::string::npos) << Text;
        // Everything the kind implies is left out, so reading the kind alone rebuilds the button.
        for (const char* Absent : {"Caption =", "Glyph", "ModalResult =", "Default =", "Cancel =", "NumGlyphs ="})
            EXPECT_EQ(Text.find(Absent), std::string::npos) << Absent << " in\n" << Text;
        delete B;
    }
}

TEST_F(ButtonsTest, WhatIsChangedAwayFromTheKindIsStoredAndReadsBack)
{
    struct Case {
        const char* Name;
        std::function<void(TBitBtn*)> Change;
        std::vector<std::string> Present, Absent;
    };
    // A caption of its own is written next to the kind. Changing the modal result, the glyph or
    // Default drops "Kind =", so the other kind values are written out in full: ModalResult as its
    // number, and the glyph as Glyph.Data with NumGlyphs.
    const Case Cases[] = {
        {"own caption", [](TBitBtn* B) { B->SetCaption("Klaar"); }, {"Caption = 'Klaar'", "Kind = bkOK"},
         {"Glyph", "ModalResult", "Default"}},
        {"other modal result", [](TBitBtn* B) { B->SetModalResult(mrYes); },
         {"Caption = 'OK'", "ModalResult = 6", "Default = True", "Glyph.Data", "NumGlyphs = 2"}, {"Kind ="}},
        {"own glyph", [](TBitBtn* B) { auto S = Strip(3); B->SetGlyph(S.get()); },
         {"Caption = 'OK'", "Glyph.Data", "NumGlyphs = 3", "ModalResult = 1"}, {"Kind ="}},
        {"not default", [](TBitBtn* B) { B->SetDefault(false); }, {"Glyph.Data", "ModalResult = 1"},
         {"Kind =", "Default = True"}},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        // Each case uses its own root F, so the written text holds only F and B.
        auto* F = new TForm(Application);
        F->SetName("F");
        auto* B = new TBitBtn(F);
        B->SetParent(F);
        B->SetName("B");
        B->SetKind(bkOK);
        K.Change(B);
        const std::string Text = Written(F);
        for (const std::string& P : K.Present) EXPECT_NE(Text.find(P), std::string::npos) << P << " not in\n" << Text;
        for (const std::string& A : K.Absent) EXPECT_EQ(Text.find(A), std::string::npos) << A << " in\n" << Text;
        // Read back, it writes the same text and is the same button.
        const AnsiString Caption = B->GetCaption();
        const TBitBtnKind Kind = B->GetKind();
        const int GlyphWidth = B->GetGlyph()->GetWidth();
        delete F;
        auto* Again = new TForm(Application);
        TReader(Again).ReadRootComponent(ParseFormText(Text));
        // Writing what was read must give the same text: reading must not bring back kind values
        // that were written out, or drop any.
        EXPECT_EQ(Written(Again), Text);
        auto* Read = dynamic_cast<TBitBtn*>(Again->FindComponent("B"));
        ASSERT_NE(Read, nullptr);
        EXPECT_EQ(Read->GetCaption(), Caption);
        EXPECT_EQ(Read->GetKind(), Kind);
        EXPECT_EQ(Read->GetGlyph()->GetWidth(), GlyphWidth);
        delete Again;
    }
}

TEST_F(ButtonsTest, EnterAndEscapeReachTheKindsButtonsAndCloseClosesTheForm)
{
    auto* Edit = new TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 100, 21);
    auto* Ok = new TBitBtn(Form);
    Ok->SetParent(Form);
    Ok->SetBounds(10, 50, 75, 25);
    Ok->SetKind(bkOK);
    auto* Cancel = new TBitBtn(Form);
    Cancel->SetParent(Form);
    Cancel->SetBounds(100, 50, 75, 25);
    Cancel->SetKind(bkCancel);
    auto* Close = new TBitBtn(Form);
    Close->SetParent(Form);
    Close->SetBounds(190, 50, 75, 25);
    Close->SetKind(bkClose);
    Show();
    Edit->SetFocus();
    Pump();
    struct Case {
        WORD Key;
        TModalResult Result;
    };
    // The form's modal result is cleared before each key, so each result comes from that key
    // alone, while the Edit holds the focus.
    for (const Case K : {Case{VK_RETURN, mrOk}, Case{VK_ESCAPE, mrCancel}}) {
        Form->SetModalResult(mrNone);
        Key(K.Key);
        EXPECT_EQ(Form->GetModalResult(), K.Result) << K.Key;
    }
    Form->SetModalResult(mrNone);
    int Clicks = 0;
    Close->OnClick = TNotifyEvent([&Clicks](TObject*) { ++Clicks; });
    ASSERT_TRUE(Form->GetVisible());
    Click(Close, 30, 12);
    EXPECT_EQ(Clicks, 1);
    // A Close button hides the form, and OnClick still fires once.
    EXPECT_FALSE(Form->GetVisible());
}

TEST_F(ButtonsTest, ABitButtonDrawsItsGlyphBesideTheCaptionAndGraysItWhenDisabled)
{
    Form->SetColor(clBtnFace);
    auto* B = new TBitBtn(Form);
    B->SetParent(Form);
    // The button covers window pixels (10, 10) to (100, 40).
    B->SetBounds(10, 10, 90, 30);
    auto S = Strip(2);
    B->SetGlyph(S.get());
    B->SetCaption("Wg");
    Show();
    const gfx::Surface& Pixels = Driver->WindowPixels(Window());
    const TRect Button = Rect(10, 10, 100, 40);
    const TRect Glyph = InkBox(Pixels, Button, [](gfx::Pixel P) { return P == ColorToPixel(clRed); });
    // Inside the focus rectangle.
    const TRect Ink = InkBox(Pixels, Rect(16, 16, 94, 34), Dark);
    ASSERT_FALSE(Glyph.IsEmpty());
    ASSERT_FALSE(Ink.IsEmpty());
    // Only the first picture of the 16-pixel strip is drawn, not both.
    EXPECT_EQ(Glyph.Width(), 8);
    // Glyph left of the caption with the default spacing between them, the pair centred.
    EXPECT_GE(Ink.Left, Glyph.Right + 4);
    EXPECT_LE(Ink.Left, Glyph.Right + 6);
    const int LeftRoom = Glyph.Left - 10, RightRoom = 100 - Ink.Right;
    // The room left of the glyph and right of the ink may differ by 3 at most, since the pair is
    // centred.
    EXPECT_LE(std::abs(LeftRoom - RightRoom), 3) << LeftRoom << " " << RightRoom;
    B->SetEnabled(false);
    Pump();
    // Disabled, no red pixel is left: the second picture, lime, is shown instead.
    EXPECT_TRUE(InkBox(Pixels, Button, [](gfx::Pixel P) { return P == ColorToPixel(clRed); }).IsEmpty());
    EXPECT_FALSE(InkBox(Pixels, Button, [](gfx::Pixel P) { return P == ColorToPixel(clLime); }).IsEmpty());
}

// ---- Streaming -----------------------------------------------------------------------------------

TEST_F(ButtonsTest, SpeedButtonsWriteBackWhatTheyReadAndLeaveDefaultsOut)
{
    // A has settings away from the defaults, B shares A's group 3, and C has nothing but its
    // bounds.
    const char* Text = R"(object F: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  object A: TSpeedButton
    Left = 8
    Top = 8
    Width = 40
    Height = 30
    AllowAllUp = True
    GroupIndex = 3
    Down = True
    Caption = '&Vet'
    Flat = True
    Layout = blGlyphTop
    Margin = 2
    Spacing = 0
    Transparent = False
  end
  object B: TSpeedButton
    Left = 50
    Top = 8
    Width = 23
    Height = 22
    AllowAllUp = True
    GroupIndex = 3
  end
  object C: TSpeedButton
    Left = 80
    Top = 8
    Width = 23
    Height = 22
  end
end
)";
    auto* F = new TForm(Application);
    TReader(F).ReadRootComponent(ParseFormText(Text));
    auto* A = dynamic_cast<TSpeedButton*>(F->FindComponent("A"));
    auto* B = dynamic_cast<TSpeedButton*>(F->FindComponent("B"));
    ASSERT_TRUE(A && B);
    EXPECT_TRUE(A->GetDown());
    // A and B share group 3, so only A, whose text says Down, is down.
    EXPECT_FALSE(B->GetDown());
    EXPECT_EQ(A->GetLayout(), blGlyphTop);
    const std::string Out = Written(F);
    // Each object must be written back line for line as read, so default values stay out of the
    // text.
    for (const char* Name : {"A", "B", "C"}) EXPECT_EQ(ObjectText(Out, Name), ObjectText(Text, Name)) << Name;
    // The group shares one AllowAllUp: set on one, the others follow.
    B->SetAllowAllUp(false);
    EXPECT_FALSE(A->GetAllowAllUp());
    delete F;

    // A glyph goes out as data and comes back with its picture count.
    auto* G = new TForm(Application);
    G->SetName("G");
    auto* S = new TSpeedButton(G);
    S->SetParent(G);
    S->SetName("S");
    auto Pictures = Strip(4);
    S->SetGlyph(Pictures.get());
    const std::string WithGlyph = Written(G);
    EXPECT_NE(WithGlyph.find("NumGlyphs = 4"), std::string::npos) << WithGlyph;
    delete G;
    auto* Again = new TForm(Application);
    TReader(Again).ReadRootComponent(ParseFormText(WithGlyph));
    auto* Read = dynamic_cast<TSpeedButton*>(Again->FindComponent("S"));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->GetNumGlyphs(), 4);
    // (17, 3) lies in picture 2 of the strip, x 16 to 23, so it must be blue after the round trip.
    EXPECT_EQ(Read->GetGlyph()->Pixels().At(17, 3), ColorToPixel(clBlue));
    EXPECT_EQ(Written(Again), WithGlyph);
    delete Again;
}
