// SPDX-License-Identifier: MIT
#include "components/Register.h"
#include "components/URLStatic.h"
#include "platform/rtl/streaming.h"
#include "platform/win/shellapi.h"
#include "tests/vcl/vcl_fixture.h"

#include <string>
#include <vector>

namespace {

// A link and a plain label side by side on the headless screen; the opener is a recorder.
class URLStaticTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        // The shell's process starter is replaced with a recorder that logs each argument list and
        // reports success.
        GetShellHooks().Spawn = [this](const std::vector<std::string>& Argv) {
            Opened.push_back(Argv);
            return true;
        };
        Link = new TURLStatic(Form);
        Link->SetParent(Form);
        Link->SetBounds(20, 20, 120, 14);
        Link->SetCaption("Orsolvek Software");
        Link->SetURL("www.orsolvek.example");
        Plain = new TLabel(Form);
        Plain->SetParent(Form);
        Plain->SetBounds(20, 60, 120, 14);
        Plain->SetCaption("Gewoon label");
        // The same four handlers go on both labels, each writing to its own log. The down entry
        // adds the button number, plus x2 for a double click.
        for (TLabel* L : {static_cast<TLabel*>(Link), Plain}) {
            auto& Log = L == Link ? LinkEvents : PlainEvents;
            L->OnMouseDown = [&Log](TObject*, TMouseButton B, TShiftState S, int, int) {
                Log.push_back("down" + std::to_string(int(B)) + (S.Contains(ssDouble) ? "x2" : ""));
            };
            L->OnMouseUp = [&Log](TObject*, TMouseButton B, TShiftState, int, int) { Log.push_back("up" + std::to_string(int(B))); };
            L->OnClick = [&Log](TObject*) { Log.push_back("click"); };
            L->OnDblClick = [&Log](TObject*) { Log.push_back("dblclick"); };
        }
        Show();
    }
    void TearDown() override
    {
        // Resets the shell hooks, so the recorder, which captures this fixture, does not outlive
        // it.
        GetShellHooks() = ShellHooks{};
        VclTest::TearDown();
    }
    void Press(TControl* C, uint8_t Button = drv::mbLeftButton)
    {
        // Presses at 30,7 inside the control, converted to window coordinates, then pumps so the
        // handlers have run before the checks.
        TPoint P = At(C, 30, 7);
        Driver->Press(Window(), P.X, P.Y, Button);
        Pump();
    }
    void Release(TControl* C, uint8_t Button = drv::mbLeftButton)
    {
        TPoint P = At(C, 30, 7);
        Driver->Release(Window(), P.X, P.Y, Button);
        Pump();
    }

    TURLStatic* Link = nullptr;
    TLabel* Plain = nullptr;
    std::vector<std::vector<std::string>> Opened;
    std::vector<std::string> LinkEvents, PlainEvents;
    // The argument list expected for the fixture's address: the opener command and the address
    // with an http scheme in front.
    const std::vector<std::string> OpenMaker{"xdg-open", "http://www.orsolvek.example"};
};

} // namespace

TEST_F(URLStaticTest, ANewLinkLooksLikeOne)
{
    auto* L = new TURLStatic(Form);
    EXPECT_EQ(L->GetURL(), "");
    EXPECT_EQ(L->GetCaption(), "");
    EXPECT_EQ(L->GetCursor(), crHandPoint);
    EXPECT_EQ(L->GetFont()->GetColor(), clBlue);
    EXPECT_EQ(L->GetFont()->GetName(), "Arial");
    EXPECT_EQ(L->GetFont()->GetStyle(), TFontStyles{fsUnderline});
    // Only the font height comes from a plain label. The name, colour, style, cursor, transparency
    // and auto size are the link's own.
    EXPECT_EQ(L->GetFont()->GetHeight(), TLabel(nullptr).GetFont()->GetHeight());
    EXPECT_TRUE(L->GetTransparent());
    EXPECT_TRUE(L->GetAutoSize());
    EXPECT_EQ(L->GetAlignment(), taLeftJustify);
}

TEST_F(URLStaticTest, ALeftPressOpensTheAddressOnceWithoutAClick)
{
    // The address opens when the button goes down, in place of OnMouseDown and OnClick. The
    // release still fires OnMouseUp and opens nothing more.
    Press(Link);
    EXPECT_EQ(Opened, (std::vector<std::vector<std::string>>{OpenMaker})) << "opened when the button goes down";
    Release(Link);
    EXPECT_EQ(Opened.size(), 1u);
    EXPECT_EQ(LinkEvents, (std::vector<std::string>{"up0"})) << "no OnMouseDown, no OnClick; OnMouseUp still comes";

    // Moving the clock on a second keeps the next click from pairing into a double click, so it
    // opens a second time.
    Driver->AdvanceClock(1000);
    Click(Link, 30, 7);
    EXPECT_EQ(Opened.size(), 2u) << "once per press";
}

TEST_F(URLStaticTest, ADoubleClickOpensOnce)
{
    TPoint P = At(Link, 30, 7);
    // Only the first press of a double click opens the address. The log then shows that press's
    // release followed by the inherited path.
    Driver->DoubleClick(Window(), P.X, P.Y);
    Pump();
    EXPECT_EQ(Opened, (std::vector<std::vector<std::string>>{OpenMaker}));
    // The second press arrives as a double click and goes the inherited way.
    EXPECT_EQ(LinkEvents, (std::vector<std::string>{"up0", "dblclick", "down0x2", "up0"}));
}

TEST_F(URLStaticTest, RightAndMiddleButtonsBehaveAsOnAPlainLabel)
{
    for (uint8_t Button : {drv::mbRightButton, drv::mbMiddleButton}) {
        LinkEvents.clear();
        PlainEvents.clear();
        for (TControl* C : {static_cast<TControl*>(Link), static_cast<TControl*>(Plain)}) {
            // The clock moves on before each press so that none pair into a double click. The
            // link's log must then match the plain label's exactly.
            Driver->AdvanceClock(1000);
            Press(C, Button);
            Release(C, Button);
        }
        EXPECT_FALSE(LinkEvents.empty());
        EXPECT_EQ(LinkEvents, PlainEvents) << int(Button);
    }
    EXPECT_TRUE(Opened.empty());
}

TEST_F(URLStaticTest, ANewURLTakesEffectAtTheNextPressAndChangesNothingElse)
{
    // After a pump the form needs no paint. SetURL must not invalidate it or change the caption.
    Pump();
    ASSERT_FALSE(Form->NeedsPaint());
    Link->SetURL("https://www.example.org/tavendor");
    EXPECT_FALSE(Form->NeedsPaint()) << "no repaint";
    EXPECT_EQ(Link->GetCaption(), "Orsolvek Software");
    EXPECT_EQ(Link->GetURL(), "https://www.example.org/tavendor");
    Click(Link, 30, 7);
    ASSERT_EQ(Opened.size(), 1u);
    // Element 1 is the address. An address already starting with https is passed as given, while
    // the fixture's one gained an http prefix.
    EXPECT_EQ(Opened[0][1], "https://www.example.org/tavendor");
}

TEST_F(URLStaticTest, IsDrawnBlueOnItsParentWithAHandCursor)
{
    Move(Link, 30, 7);
    EXPECT_EQ(Driver->Cursor(), drv::PointerShape::Hand);
    Move(Plain, 30, 7);
    EXPECT_EQ(Driver->Cursor(), drv::PointerShape::Arrow);

    // Counts pure blue pixels over the link's rectangle. More than 100 must come from text and
    // underline.
    const gfx::Pixel Blue = gfx::Rgb(0, 0, 255), Face = ColorRefToPixel(GetSysColor(COLOR_BTNFACE));
    int BlueCount = 0, Other = 0;
    for (int Y = 20; Y < 34; ++Y)
        for (int X = 20; X < 140; ++X) {
            gfx::Pixel P = PixelAt(X, Y);
            if (P == Blue) ++BlueCount;
            else if (P != Face) ++Other;
        }
    EXPECT_GT(BlueCount, 100) << "text and underline";
    EXPECT_EQ(PixelAt(139, 21), Face) << "transparent: the form shows through";
    (void)Other;  // anti-aliased edges
}

TEST_F(URLStaticTest, TheURLIsAlwaysWrittenAndReadBack)
{
    // A second link with no URL set checks that an empty URL is still written.
    auto* Empty = new TURLStatic(Form);
    Empty->SetName("Empty");
    Empty->SetParent(Form);
    Form->SetName("LinkForm");
    Link->SetName("URLStatic1");
    const std::string Text = WriteFormText(WriteComponent(Form));
    EXPECT_NE(Text.find("URL = 'www.orsolvek.example'"), std::string::npos) << Text;
    const size_t EmptyAt = Text.find("object Empty: TURLStatic");
    ASSERT_NE(EmptyAt, std::string::npos) << Text;
    EXPECT_NE(Text.find("URL = ''", EmptyAt), std::string::npos) << "stored even when empty\n" << Text;

    // Only the links are read back into a second form.
    FormObject Links = ParseFormText(Text);
    // The root's properties are cleared and every child except the links is removed, so only
    // TURLStatic objects are read into the copy.
    Links.Properties.clear();
    std::erase_if(Links.Children, [](const FormObject& O) { return O.ClassName != "TURLStatic"; });
    RegisterComponentClasses();
    auto* Copy = new TForm(Application);
    TReader(Copy).ReadRootComponent(Links);
    auto* Read = dynamic_cast<TURLStatic*>(Copy->FindComponent("URLStatic1"));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->GetURL(), "www.orsolvek.example");
    EXPECT_EQ(Read->GetCaption(), "Orsolvek Software");
}
