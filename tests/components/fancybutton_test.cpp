// SPDX-License-Identifier: MIT
#include "components/FancyButton.h"
#include "components/GlyphList.h"
#include "components/Register.h"
#include "platform/rtl/streaming.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/extctrls.h"
#include "tests/gfx/pixels.h"
#include "tests/vcl/vcl_fixture.h"

#include <string>
#include <vector>

namespace {

// Pictures 0-3: solid red, green, blue, orange, 8 by 8, each with a transparent bottom-left
// pixel (t); the form shows face (f) around and under them.
constexpr gfx::Pixel Colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF8000, 0x8000FF};
constexpr gfx::Pixel Face = 0xC0C0C0, White = 0xFFFFFF, Corner = 0x008080;

std::unique_ptr<TBitmap> Strip(int Count, int Size = 8)
{
    auto B = std::make_unique<TBitmap>();
    B->Pixels() = gfx::Surface(Size * Count, Size);
    for (int N = 0; N < Count; ++N)
        for (int Y = 0; Y < Size; ++Y)
            for (int X = 0; X < Size; ++X) B->Pixels().Set(N * Size + X, Y, X == 0 && Y == Size - 1 ? Corner : Colours[N]);
    return B;
}

class FancyButtonTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        RegisterComponentClasses();
        Button = Make(Form, 20, 20);
    }
    void TearDown() override
    {
        VclTest::TearDown();
        EXPECT_EQ(TheGlyphCache, nullptr);
    }
    TFancyButton* Make(TWinControl* Parent, int X, int Y, int Count = 4)
    {
        auto* B = new TFancyButton(Form);
        B->SetParent(Parent);
        B->SetLeft(X);
        B->SetTop(Y);
        auto S = Strip(Count);
        B->SetGlyph(S.get());
        B->OnClick = [this, B](TObject*) {
            Log.push_back("click " + std::to_string(int(B->GetState())) + " mr" + std::to_string(Form->GetModalResult()));
        };
        B->OnDblClick = [this](TObject*) { Log.push_back("dblclick"); };
        return B;
    }
    // The colour at the middle of the button's picture, as presented.
    gfx::Pixel Middle(TControl* C) { return PixelAt(At(C, 4, 3).X, At(C, 4, 3).Y); }
    void Press(TControl* C, int X, int Y)
    {
        const TPoint P = At(C, X, Y);
        Driver->Press(Window(), P.X, P.Y);
        Pump();
    }
    void Release(TControl* C, int X, int Y)
    {
        const TPoint P = At(C, X, Y);
        Driver->Release(Window(), P.X, P.Y);
        Pump();
    }

    TFancyButton* Button = nullptr;
    std::vector<std::string> Log;
};

TEST_F(FancyButtonTest, StartsSmallAndTakesTheSizeOfOnePicture)
{
    auto* Fresh = new TFancyButton(Form);
    EXPECT_EQ(Fresh->GetWidth(), 23);
    EXPECT_EQ(Fresh->GetHeight(), 22);
    EXPECT_EQ(Fresh->GetState(), fbsMouseOut);
    EXPECT_EQ(Fresh->GetTextShadowColor(), clNone);
    EXPECT_FALSE(Fresh->GetControlStyle().Contains(csOpaque));

    TBitmap Wide;
    Wide.SetSize(64, 16);
    Fresh->SetGlyph(&Wide);
    EXPECT_EQ(Fresh->GetNumGlyphs(), 4);
    const std::pair<int, std::array<int, 3>> Cases[] = {
        {2, {2, 32, 16}}, {0, {1, 64, 16}}, {9, {5, 12, 16}}, {4, {4, 16, 16}}};
    for (const auto& [Value, Expected] : Cases) {
        Fresh->SetNumGlyphs(Value);
        EXPECT_EQ((std::array<int, 3>{Fresh->GetNumGlyphs(), Fresh->GetWidth(), Fresh->GetHeight()}), Expected) << Value;
    }
    Fresh->SetGlyph(nullptr);
    EXPECT_EQ(Fresh->GetWidth(), 0);
    EXPECT_EQ(Fresh->GetHeight(), 0);
}

TEST_F(FancyButtonTest, APressAndReleaseInsideClicksOnceBeforeTheReleaseSteps)
{
    Button->SetModalResult(mrOk);
    Show();
    EXPECT_EQ(Middle(Button), Colours[2]);  // resting
    Move(Button, 3, 3);
    EXPECT_EQ(Button->GetState(), fbsUp);
    EXPECT_EQ(Middle(Button), Colours[0]);  // hot
    Press(Button, 3, 3);
    EXPECT_EQ(Button->GetState(), fbsDown);
    EXPECT_TRUE(Button->Tracking());
    EXPECT_EQ(Middle(Button), Colours[1]);  // pressed
    Release(Button, 3, 3);
    // OnClick saw the pressed state and no modal result yet; the release set it.
    EXPECT_EQ(Log, (std::vector<std::string>{"click 1 mr0"}));
    EXPECT_EQ(Form->GetModalResult(), mrOk);
    EXPECT_TRUE(Button->MouseInControl());
    EXPECT_EQ(Button->GetState(), fbsUp);
    EXPECT_EQ(Middle(Button), Colours[0]);
}

TEST_F(FancyButtonTest, DraggingOutShowsTheHotLookAndAReleaseOutsideIsNoClick)
{
    Button->SetModalResult(mrOk);
    Show();
    Press(Button, 3, 3);
    Move(Button, 30, 3);
    EXPECT_EQ(Button->GetState(), fbsUp);
    EXPECT_TRUE(Button->MouseInControl());
    EXPECT_EQ(Middle(Button), Colours[0]);
    Move(Button, 3, 3);
    EXPECT_EQ(Button->GetState(), fbsDown);
    Move(Button, 3, 40);
    Release(Button, 3, 40);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Form->GetModalResult(), mrNone);  // a press taken back closes no dialog
    EXPECT_FALSE(Button->MouseInControl());
    EXPECT_EQ(Button->GetState(), fbsMouseOut);
    EXPECT_EQ(Middle(Button), Colours[2]);
}

// A press dragged onto a neighbour: the neighbour takes no hot look while the first button holds
// the mouse, and takes it when the press is let go over it.
TEST_F(FancyButtonTest, ANeighbourIsEnteredWhenAPressDraggedOntoItIsLetGo)
{
    TFancyButton* Other = Make(Form, 60, 20);
    Show();
    Press(Button, 3, 3);
    Move(Other, 3, 3);
    EXPECT_FALSE(Other->MouseInControl());
    Release(Other, 3, 3);
    EXPECT_TRUE(Log.empty());
    EXPECT_TRUE(Other->MouseInControl());
    EXPECT_FALSE(Button->MouseInControl());
    EXPECT_EQ(Middle(Other), Colours[0]);  // the hot picture
    EXPECT_EQ(Middle(Button), Colours[2]);
}

TEST_F(FancyButtonTest, TheRowBelowTheButtonCountsAsInsideForAGroupButNotForAClick)
{
    Button->SetGroupIndex(1);
    Show();
    Press(Button, 3, 3);
    Move(Button, 3, Button->GetClientHeight());
    EXPECT_EQ(Button->GetState(), fbsDown);
    Move(Button, Button->GetClientWidth(), 3);
    EXPECT_EQ(Button->GetState(), fbsUp);
    Move(Button, 3, Button->GetClientHeight());
    Release(Button, 3, Button->GetClientHeight());
    EXPECT_TRUE(Button->GetDown());
    EXPECT_TRUE(Log.empty());
}

TEST_F(FancyButtonTest, GroupMembersLatchOneAtATime)
{
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(100, 20, 120, 40);
    auto* A = Make(Panel, 10, 10);
    auto* B = Make(Panel, 30, 10);
    for (auto* M : {A, B}) M->SetGroupIndex(1);
    Show();
    Click(A, 3, 3);
    EXPECT_TRUE(A->GetDown());
    EXPECT_EQ(A->GetState(), fbsExclusive);
    Click(B, 3, 3);
    EXPECT_TRUE(B->GetDown());
    EXPECT_EQ(B->GetState(), fbsExclusive);
    EXPECT_FALSE(A->GetDown());
    EXPECT_EQ(A->GetState(), fbsMouseOut);  // painted since: the pointer is elsewhere
    // The latched member shows its latched picture (the pressed one) on a checkerboard.
    Move(Button, 0, 0);
    EXPECT_EQ(Middle(B), Colours[1]);
    // Clicking the down member keeps it down while AllowAllUp is off.
    Click(B, 3, 3);
    EXPECT_TRUE(B->GetDown());
    // AllowAllUp set on one spreads to the group; then a click lets it up.
    A->SetAllowAllUp(true);
    EXPECT_TRUE(B->GetAllowAllUp());
    Click(B, 3, 3);
    EXPECT_FALSE(B->GetDown());
    EXPECT_EQ(B->GetState(), fbsUp);
    EXPECT_EQ(Log.size(), 4u);
}

TEST_F(FancyButtonTest, DownNeedsAGroupAndGroupMessagesNeedAFancySender)
{
    Button->SetDown(true);
    EXPECT_FALSE(Button->GetDown());
    Button->SetGroupIndex(2);
    Button->SetDown(true);
    EXPECT_TRUE(Button->GetDown());
    // The latched look shows at once, also from the resting look.
    EXPECT_EQ(Button->GetState(), fbsExclusive);
    // Another control of the form speaking for group 2 is not a member.
    auto* Plain = new TPanel(Form);
    Plain->SetParent(Form);
    TMessage M{CM_BUTTONPRESSED, 2, reinterpret_cast<LPARAM>(static_cast<TControl*>(Plain)), 0};
    Form->Broadcast(M);
    EXPECT_TRUE(Button->GetDown());
    EXPECT_FALSE(Button->GetAllowAllUp());
}

TEST_F(FancyButtonTest, EnterAndEscapeSetTheModalResultOfTheFormAndClick)
{
    struct Case {
        TFancyModalResult Result;
        UINT Key;
        bool Acts;
    };
    const Case Cases[] = {{mrOk, VK_RETURN, true}, {mrCancel, VK_ESCAPE, true}, {mrOk, VK_ESCAPE, false}, {mrNone, VK_RETURN, true}};
    Show();
    for (const Case& C : Cases) {
        Form->SetModalResult(7);
        Log.clear();
        Button->SetModalResult(C.Result);
        Form->SetActiveControl(Button);
        Key(C.Key);
        EXPECT_EQ(Form->GetModalResult(), C.Acts ? C.Result : 7) << int(C.Result) << " " << C.Key;
        EXPECT_EQ(Log.size(), C.Acts ? 1u : 0u);
    }
}

TEST_F(FancyButtonTest, EnterClosesAModalForm)
{
    auto* Dialog = new TForm(Application);
    Dialog->SetBounds(50, 50, 200, 100);
    auto* Ok = new TFancyButton(Dialog);
    Ok->SetParent(Dialog);
    Ok->SetCaption("OK");
    Ok->SetModalResult(mrOk);
    Show();
    bool Pressed = false;
    Driver->SetIdleHook([&] {
        if (Pressed || !Dialog->GetVisible()) return;
        Pressed = true;
        Dialog->SetActiveControl(Ok);
        Driver->PressKey(VK_RETURN);
    });
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    Driver->SetIdleHook({});
}

TEST_F(FancyButtonTest, TheAcceleratorClicksAShowingEnabledButton)
{
    Button->SetCaption("&Open");
    Show();
    Key('O', drv::modAlt);
    EXPECT_EQ(Log.size(), 1u);
    Key('X', drv::modAlt);
    EXPECT_EQ(Log.size(), 1u);
    Button->SetState(fbsDisabled);
    Key('O', drv::modAlt);
    EXPECT_EQ(Log.size(), 1u);
}

TEST_F(FancyButtonTest, ADoubleClickIsADoubleClickOnlyWhileDown)
{
    Show();
    const TPoint P = At(Button, 3, 3);
    Driver->DoubleClick(Window(), P.X, P.Y);
    Pump();
    // Not latched: two presses, two clicks.
    EXPECT_EQ(Log, (std::vector<std::string>{"click 1 mr0", "click 1 mr0"}));
    Log.clear();
    Button->SetGroupIndex(1);
    Button->SetDown(true);  // stays down: AllowAllUp is off
    Driver->AdvanceClock(1000);
    Driver->DoubleClick(Window(), P.X, P.Y);
    Pump();
    EXPECT_EQ(Log, (std::vector<std::string>{"click 3 mr0", "dblclick"}));
}

TEST_F(FancyButtonTest, TheDisabledStateDisablesTheWindowAndBack)
{
    Button->SetCaption("Uit");
    Show();
    Button->SetState(fbsDisabled);
    EXPECT_FALSE(Button->GetEnabled());
    Click(Button, 3, 3);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Button->GetState(), fbsDisabled);
    // Enabled alone does not change the look.
    Button->SetEnabled(true);
    EXPECT_EQ(Button->GetState(), fbsDisabled);
    Button->SetState(fbsMouseOut);
    EXPECT_TRUE(Button->GetEnabled());
    Click(Button, 3, 3);
    EXPECT_EQ(Log.size(), 1u);
}

TEST_F(FancyButtonTest, ASystemColourChangeRebuildsOnlyTheDisabledImageInItsSlot)
{
    auto S = Strip(3);
    S->Pixels().Set(4, 3, White);
    Button->SetGlyph(S.get());
    Show();
    TButtonGlyph* G = Button->ButtonGlyph();
    for (TFancyButtonState St : {fbsUp, fbsMouseOut, fbsDisabled}) G->BuildStateImage(St, false);
    const int Up = G->StateIndex(fbsUp), Out = G->StateIndex(fbsMouseOut), Disabled = G->StateIndex(fbsDisabled);
    Button->SetState(fbsDisabled);
    EXPECT_EQ(Middle(Button), White);  // white shows as the highlight, white too
    const int Index = COLOR_BTNHIGHLIGHT;
    const COLORREF Old = GetSysColor(Index), Yellow = RGB(255, 255, 0);
    SetSysColors(1, &Index, &Yellow);
    Pump();
    EXPECT_EQ(Middle(Button), 0xFFFF00u);
    EXPECT_EQ(G->StateIndex(fbsDisabled), Disabled);
    EXPECT_EQ(G->StateIndex(fbsUp), Up);
    EXPECT_EQ(G->StateIndex(fbsMouseOut), Out);
    EXPECT_EQ(G->GlyphList()->UsedCount(), 3);
    SetSysColors(1, &Index, &Old);
}

TEST_F(FancyButtonTest, OnePictureSitsTwoPixelsInAndALatchedButtonHasACheckerboard)
{
    auto One = Strip(1);
    Button->SetGlyph(One.get());
    Show();
    // Row 0 and column 0 show the face; the picture starts at (2, 2) and its last two rows
    // and columns are cut off.
    const TPoint O = At(Button, 0, 0);
    EXPECT_EQ(PixelAt(O.X + 1, O.Y + 1), Face);
    EXPECT_EQ(PixelAt(O.X + 2, O.Y + 2), Colours[0]);
    EXPECT_EQ(PixelAt(O.X + 7, O.Y + 7), Colours[0]);
    EXPECT_EQ(PixelAt(O.X + 2, O.Y + 7), Colours[0]);  // the corner was cut off, not drawn

    auto Three = Strip(3, 12);
    // A transparent middle square lets the ground show.
    for (int Y = 4; Y < 8; ++Y)
        for (int X = 16; X < 20; ++X) Three->Pixels().Set(X, Y, Corner);
    Button->SetGlyph(Three.get());
    Button->SetGroupIndex(1);
    Button->SetDown(true);
    Pump();
    // Four pictures or fewer than three: the latched look draws picture 0 over the pattern.
    EXPECT_EQ(Button->GetState(), fbsExclusive);
    EXPECT_EQ(PixelAt(O.X + 6, O.Y + 6), Colours[0]);
    Button->SetNumGlyphs(4);
    auto Four = Strip(4, 12);
    for (int Y = 4; Y < 8; ++Y)
        for (int X = 16; X < 20; ++X) Four->Pixels().Set(X, Y, Corner);
    Button->SetGlyph(Four.get());
    Pump();
    std::string Ground;
    for (int X = 4; X < 8; ++X) Ground += PixelAt(O.X + X, O.Y + 4) == White ? 'h' : PixelAt(O.X + X, O.Y + 4) == Face ? 'f' : '?';
    EXPECT_EQ(Ground, "hfhf");  // both even: highlight, from the button's own corner
}

TEST_F(FancyButtonTest, TextPropertiesRepaintEvenWhenUnchanged)
{
    Show();
    const std::function<void()> Sets[] = {[&] { Button->SetTextOffsetLeft(0); }, [&] { Button->SetTextOffsetTop(0); },
                                          [&] { Button->SetTextShadowColor(clNone); }};
    for (const auto& Set : Sets) {
        Pump();
        ASSERT_FALSE(Form->NeedsPaint());
        Set();
        EXPECT_TRUE(Form->NeedsPaint());
    }
}

TEST_F(FancyButtonTest, FormFilesKeepTheGlyphAndItsCount)
{
    auto Strip5 = Strip(5);
    Button->SetName("Fancy");
    Button->SetGlyph(Strip5.get());
    Button->SetNumGlyphs(1);
    Button->SetNumGlyphs(5);
    Button->SetTextShadowColor(clRed);
    Button->SetModalResult(mrCancel);
    const std::string Text = WriteFormText(WriteComponent(Form));
    EXPECT_NE(Text.find("NumGlyphs = 5"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Glyph.Data = {"), std::string::npos);
    EXPECT_NE(Text.find("TextShadowColor = clRed"), std::string::npos);
    EXPECT_EQ(Text.find("State ="), std::string::npos);

    // The glyph's size wins over a stored size; a one-picture glyph still writes its count.
    std::string Edited = Text;
    const size_t W = Edited.find("Width = 8");
    ASSERT_NE(W, std::string::npos);
    Edited.replace(W, 9, "Width = 77");
    auto* Copy = new TForm(Application);
    TReader(Copy).ReadRootComponent(ParseFormText(Edited));
    ASSERT_EQ(Copy->ControlCount(), 1);
    auto* Read = dynamic_cast<TFancyButton*>(Copy->GetControl(0));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->GetNumGlyphs(), 5);
    EXPECT_EQ(Read->GetWidth(), 8);
    EXPECT_EQ(Read->GetHeight(), 8);
    EXPECT_EQ(Read->GetModalResult(), mrCancel);
    EXPECT_EQ(Read->GetGlyph()->Pixels(), Strip5->Pixels());
    EXPECT_NE(Read->ButtonGlyph()->StateIndex(fbsMouseOut), -1);  // built when loaded

    Button->SetNumGlyphs(1);
    EXPECT_NE(WriteFormText(WriteComponent(Form)).find("NumGlyphs = 1"), std::string::npos);
    EXPECT_THROW(TReader(new TForm(Application))
                     .ReadRootComponent(ParseFormText("object F: TForm\n  object B: TFancyButton\n    ModalResult = 9\n  end\nend\n")),
                 EReadError);
}

// Two 6 by 5 pictures whose bottom-left colour (green) is transparent: red with one green
// hole and a blue dot, and blue all over.
const std::map<char, gfx::Pixel> ActionPal = {{'f', Face}, {'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF}};

TImageList* MakeImages(TComponent* Owner)
{
    auto* Images = new TImageList(Owner);
    Images->SetWidth(6);
    Images->SetHeight(5);
    TBitmap Pic;
    Pic.Pixels() = gfx::test::FromRows({"rgrrrr", "rrbrrr", "rrrrrr", "rrrrrr", "grrrrr"}, ActionPal);
    Images->AddMasked(&Pic, clDefault);
    Pic.Pixels() = gfx::test::FromRows({"bbbbbb", "bbbbbb", "bbbbbb", "bbbbbb", "gbbbbb"}, ActionPal);
    Images->AddMasked(&Pic, clDefault);
    return Images;
}

class FancyActionTest : public FancyButtonTest {
protected:
    void SetUp() override
    {
        FancyButtonTest::SetUp();
        Images = MakeImages(Form);
        Images->SetName("Pictures");
        List = new TActionList(Form);
        List->SetName("Actions");
        List->SetImages(Images);
        Action = new TAction(Form);
        Action->SetName("Save");
        Action->SetActionList(List);
        Action->SetImageIndex(0);
        Linked = new TFancyButton(Form);
        Linked->SetName("SaveButton");
        Linked->SetParent(Form);
        Linked->SetBounds(60, 40, 23, 22);
    }
    // The button's client area as presented, one character per pixel.
    std::vector<std::string> Shown(TControl* C)
    {
        const TPoint O = At(C, 0, 0);
        gfx::Surface S(C->GetWidth(), C->GetHeight());
        for (int Y = 0; Y < S.Height(); ++Y)
            for (int X = 0; X < S.Width(); ++X) S.Set(X, Y, PixelAt(O.X + X, O.Y + Y));
        return gfx::test::ToRows(S, ActionPal);
    }

    TImageList* Images = nullptr;
    TActionList* List = nullptr;
    TAction* Action = nullptr;
    TFancyButton* Linked = nullptr;
};

TEST_F(FancyActionTest, TheActionsImageBecomesTheGlyphWhileTheButtonHasNoneOfItsOwn)
{
    Linked->SetAction(Action);
    EXPECT_TRUE(Linked->GlyphFromAction());
    EXPECT_EQ(Linked->GetNumGlyphs(), 1);
    EXPECT_EQ(Linked->GetWidth(), 6);
    EXPECT_EQ(Linked->GetHeight(), 5);
    Show();
    // One picture: drawn two pixels in and cut by the button; the hole shows the form.
    const std::vector<std::string> Red = {"ffffff", "ffffff", "ffrfrr", "ffrrbr", "ffrrrr"};
    EXPECT_EQ(Shown(Linked), Red);

    // Disabled through the action: the window takes no input, the look stays.
    Action->SetEnabled(false);
    Pump();
    EXPECT_FALSE(Linked->GetEnabled());
    EXPECT_EQ(Linked->GetState(), fbsMouseOut);
    EXPECT_EQ(Shown(Linked), Red);

    // The glyph follows the index, and goes (the size stays) when there is no image.
    Action->SetImageIndex(1);
    Pump();
    EXPECT_EQ(Shown(Linked), (std::vector<std::string>{"ffffff", "ffffff", "ffbbbb", "ffbbbb", "ffbbbb"}));
    Action->SetImageIndex(5);
    EXPECT_FALSE(Linked->GlyphFromAction());
    EXPECT_TRUE(Linked->GetGlyph()->GetEmpty());
    EXPECT_EQ(Linked->GetWidth(), 6);
    Action->SetImageIndex(0);
    EXPECT_TRUE(Linked->GlyphFromAction());

    // The image list goes: so does the picture it gave.
    delete Images;
    EXPECT_EQ(List->GetImages(), nullptr);
    EXPECT_TRUE(Linked->GetGlyph()->GetEmpty());
}

TEST_F(FancyActionTest, AGlyphOfTheButtonsOwnIsNeverReplaced)
{
    auto Own = Strip(4);
    Linked->SetGlyph(Own.get());
    Linked->SetAction(Action);
    EXPECT_FALSE(Linked->GlyphFromAction());
    EXPECT_EQ(Linked->GetGlyph()->Pixels(), Own->Pixels());
    EXPECT_EQ(Linked->GetWidth(), 8);

    // A glyph given after the action's image replaces it for good.
    auto* Other = new TFancyButton(Form);
    Other->SetAction(Action);
    ASSERT_TRUE(Other->GlyphFromAction());
    Other->SetGlyph(Own.get());
    EXPECT_FALSE(Other->GlyphFromAction());
    Action->SetImageIndex(1);
    EXPECT_EQ(Other->GetGlyph()->Pixels(), Own->Pixels());
}

TEST_F(FancyActionTest, AFormFileKeepsTheImageListTheActionAndTheLinkedButton)
{
    Action->SetCaption("Opslaan");
    Action->SetHint("Slaat op");
    Action->SetImageIndex(1);
    Linked->SetAction(Action);
    Linked->SetShowHint(true);
    const std::string Text = WriteFormText(WriteComponent(Form));
    EXPECT_NE(Text.find("Bitmap = {"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Images = Pictures"), std::string::npos);
    EXPECT_NE(Text.find("Action = Save"), std::string::npos);
    // The button's caption, hint and picture come from the action, so it does not store them.
    EXPECT_EQ(Text.find("Caption = 'Opslaan'"), Text.rfind("Caption = 'Opslaan'"));
    EXPECT_EQ(Text.find("Hint = 'Slaat op'"), Text.rfind("Hint = 'Slaat op'"));
    const size_t ButtonAt = Text.find("object SaveButton");
    ASSERT_NE(ButtonAt, std::string::npos);
    EXPECT_EQ(Text.find("Glyph.Data", ButtonAt), std::string::npos);

    auto* Copy = new TForm(Application);
    TReader(Copy).ReadRootComponent(ParseFormText(Text));
    auto* ReadImages = dynamic_cast<TImageList*>(Copy->FindComponent("Pictures"));
    auto* ReadButton = dynamic_cast<TFancyButton*>(Copy->FindComponent("SaveButton"));
    ASSERT_NE(ReadImages, nullptr);
    ASSERT_NE(ReadButton, nullptr);
    ASSERT_EQ(ReadImages->GetCount(), 2);
    for (size_t I = 0; I < 2; ++I) {
        EXPECT_EQ(ReadImages->GetHandle()->Images[I], Images->GetHandle()->Images[I]) << I;
        EXPECT_EQ(ReadImages->GetHandle()->Masks[I], Images->GetHandle()->Masks[I]) << I;
    }
    EXPECT_EQ(ReadButton->GetAction(), Copy->FindComponent("Save"));
    EXPECT_EQ(ReadButton->GetCaption(), "Opslaan");
    EXPECT_EQ(ReadButton->GetHint(), "Slaat op");
    EXPECT_TRUE(ReadButton->GlyphFromAction());
    EXPECT_EQ(ReadButton->GetGlyph()->Pixels(), Linked->GetGlyph()->Pixels());
    EXPECT_EQ(ReadButton->GetWidth(), 6);
    EXPECT_NE(ReadButton->ButtonGlyph()->StateIndex(fbsMouseOut), -1);  // built when loaded
    EXPECT_EQ(WriteFormText(WriteComponent(Copy)), Text);
}

} // namespace
