// SPDX-License-Identifier: MIT
#include "tools/form_viewer.h"

#include "components/Register.h"
#include "components/URLStatic.h"
#include "platform/rtl/streaming.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/placeholder.h"
#include "platform/win/windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each test gets a fresh application driven by a headless driver. Driver is a non-owning pointer
// that stays valid until DoneApplication in TearDown. Designer classes are registered once the
// driver is in place, so they are known before any form is loaded.
class FormViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        auto D = std::make_unique<drv::HeadlessDriver>();
        // The pointer is taken before the move, because D is empty afterwards.
        Driver = D.get();
        Application->SetDriver(std::move(D));
        viewer::RegisterDesignerClasses();
    }
    void TearDown() override { DoneApplication(); }

    viewer::LoadedForm Load(const std::string& Text)
    {
        // The callback records each event-handler name the loader could not bind. Unbound keeps
        // growing across every Load in the same test.
        return viewer::LoadForm(Text, [this](const std::string& Name) { Unbound.push_back(Name); });
    }

    // "line: message" of a form text that must fail; what failed left no form and no window.
    std::string Error(const std::string& Text)
    {
        try {
            Load(Text);
        } catch (const viewer::EFormFileError& E) {
            // A failed load must leave no form registered with Application and no window open in
            // the driver. A successful load leaves its form, which callers delete.
            EXPECT_TRUE(Application->Forms().empty());
            EXPECT_TRUE(Driver->Windows().empty());
            return std::to_string(E.Line()) + ": " + E.Message();
        }
        // Returning "no error" lets one table hold both successes and failures as plain strings.
        return "no error";
    }

    drv::HeadlessDriver* Driver = nullptr;
    std::vector<std::string> Unbound;
};

// TGalleryForm is not a class known here, so loading it tests the fallback to TForm. Clicked is
// named by two controls, which tests that duplicate handler names are reported once.
const char* const Gallery = R"(object Gallery: TGalleryForm
  Left = 10
  Top = 20
  ClientWidth = 300
  ClientHeight = 120
  Caption = 'Gallery'
  OnCreate = FormCreate
  object Panel1: TPanel
    Left = 10
    Top = 10
    Width = 20
    Height = 20
    BevelOuter = bvNone
    Color = clRed
    OnClick = Clicked
  end
  object URLStatic1: TURLStatic
    Left = 8
    Top = 80
    Caption = 'www.example.com'
    URL = 'www.example.com'
    OnClick = Clicked
  end
end
)";

TEST_F(FormViewerTest, AFormOfAnyClassLoadsAsATFormWithItsControls)
{
    const viewer::LoadedForm L = Load(Gallery);
    ASSERT_NE(L.Form, nullptr);
    // The object is a plain TForm, while the class name from the text is kept in LoadedForm so it
    // can be written back.
    EXPECT_EQ(L.Form->ClassName(), "TForm");
    EXPECT_EQ(L.ClassName, "TGalleryForm");
    EXPECT_EQ(L.Form->GetName(), "Gallery");
    EXPECT_EQ(L.Form->GetText(), "Gallery");
    EXPECT_EQ(L.Form->GetClientWidth(), 300);
    EXPECT_EQ(L.Form->GetClientHeight(), 120);
    EXPECT_NE(dynamic_cast<TURLStatic*>(L.Form->FindComponent("URLStatic1")), nullptr);
    // The loaded form becomes the main form but is not shown, so no window exists yet.
    EXPECT_EQ(Application->GetMainForm(), L.Form);
    EXPECT_TRUE(Driver->Windows().empty()) << "nothing is shown by loading";
}

TEST_F(FormViewerTest, TheSizeMayBeGivenAsWidthAndHeightOrAsTheClientArea)
{
    // A sizeable form's frame takes 8 pixels across and 34 down.
    for (const char* Size : {"Width = 308\n  Height = 154", "ClientWidth = 300\n  ClientHeight = 120"}) {
        // Both spellings must give the same form: 308 - 8 = 300 and 154 - 34 = 120.
        const viewer::LoadedForm L = Load(std::string("object F: TSomeForm\n  ") + Size + "\nend");
        EXPECT_EQ(L.Form->GetClientWidth(), 300) << Size;
        EXPECT_EQ(L.Form->GetClientHeight(), 120) << Size;
        EXPECT_EQ(L.Form->GetWidth(), 308) << Size;
        EXPECT_EQ(L.Form->GetHeight(), 154) << Size;
        // Each loaded form is deleted before the next one is loaded.
        delete L.Form;
    }
}

TEST_F(FormViewerTest, HandlersAreToldOnceEachAndLeftUnbound)
{
    const viewer::LoadedForm L = Load(Gallery);
    // Clicked appears twice but is reported once, in order of first appearance: the form's
    // OnCreate comes before the children's OnClick.
    EXPECT_EQ(Unbound, (std::vector<std::string>{"FormCreate", "Clicked"}));
    auto* Link = static_cast<TURLStatic*>(L.Form->FindComponent("URLStatic1"));
    // The event holds no callable yet still remembers the handler name, which is what lets
    // FormAsText write it back.
    EXPECT_FALSE(Link->OnClick);
    EXPECT_EQ(Link->OnClick.MethodName(), "Clicked");
}

TEST_F(FormViewerTest, WrittenBackTheFormKeepsItsClassHandlersAndValues)
{
    const viewer::LoadedForm First = Load(Gallery);
    // FormAsText reads the live form, so the text is taken before the form is deleted.
    const std::string Text = viewer::FormAsText(First);
    delete First.Form;
    // rfind at position 0 checks for a prefix. Each nesting level indents by two more spaces, so a
    // child's property sits at four.
    EXPECT_EQ(Text.rfind("object Gallery: TGalleryForm\n", 0), 0u) << Text;
    EXPECT_NE(Text.find("  OnCreate = FormCreate\n"), std::string::npos) << Text;
    EXPECT_NE(Text.find("    URL = 'www.example.com'\n"), std::string::npos) << Text;
    // Read again, it writes the same text.
    EXPECT_EQ(viewer::FormAsText(Load(Text)), Text);
}

TEST_F(FormViewerTest, BadFilesTellLineAndFaultAndLeaveNothingBehind)
{
    struct Case { const char* Text; const char* Error; };
    // A fault is reported at the line where it is found: an unterminated string at the line it
    // opens on, and end of text at the empty line after the last. Width = -5 with Height = 100
    // gives a client of 0 x 66, since 100 - 34 = 66 and the width shows as 0. ClientWidth 20000
    // makes the form 20008 x 134, over the 16384 side limit, reported at the object line. A
    // duplicate name is reported at the second object's line.
    const Case Cases[] = {
        {"", "1: not a text form file (it does not begin with 'object')"},
        {"TPF0\x07TMyForm", "1: not a text form file (it does not begin with 'object')"},
        {"<html></html>", "1: not a text form file (it does not begin with 'object')"},
        {"object F: TForm\n  Caption = 'open\nend", "2: unterminated string"},
        {"object F: TForm\n  Left = 1\n", "3: unexpected end of text"},
        {"object F: TForm\n\n  object A: TNoSuchControl\n  end\nend", "3: Class TNoSuchControl not found"},
        {"object F: TForm\n  object A: TPanel\n    Colour = clRed\n  end\nend", "3: Colour = clRed: TPanel has no property Colour"},
        {"object F: TForm\n  Left = 'ten'\nend", "2: Left = 'ten': not a number"},
        {"object F: TForm\n  object L: TAnimatedLabel\n    AnimationType = atSpin\n  end\nend",
         "3: AnimationType = atSpin: not a TAnimationType (atNone, atFlash, atFly, atFade)"},
        {"object F: TForm\n  object B: TFancyButton\n    ModalResult = 9\n  end\nend", "3: ModalResult = 9: out of range 0..8"},
        {"object F: TForm\n  object U: TUnitEdit\n    UnitColor = clPurpel\n  end\nend",
         "3: UnitColor = clPurpel: not a colour"},
        {"object F: TForm\n  object N: TNumberEdit\n    Value = 'twelve'\n  end\nend", "3: Value = 'twelve': not a number"},
        {"object F: TForm\n  ClientWidth = 260\n  ClientHeight = 0\nend",
         "3: ClientHeight = 0: the form's client area would be 260 x 0 pixels"},
        {"object F: TForm\n  Width = -5\n  Height = 100\nend", "2: Width = -5: the form's client area would be 0 x 66 pixels"},
        {"object F: TForm\n  object I: TImage\n    Picture.Data = {\n      0011}\n  end\nend", "3: Picture.Data = {...}: Unknown picture format "},
        {"object F: TButton\nend", "1: TButton is not a form class"},
        {"object F: TForm\n  ClientWidth = 20000\n  ClientHeight = 100\nend",
         "1: the form is 20008 x 134 pixels; at most 16384 either way"},
        {"object F: TForm\n  object A: TPanel\n  end\n  object A: TPanel\n  end\nend",
         "4: A component named A already exists"},
    };
    // Error checks after every case that the failure left nothing behind, so failures cannot build
    // up across cases.
    for (const Case& C : Cases)
        EXPECT_EQ(Error(C.Text), C.Error) << C.Text;
}

// Besides the side, the pixels in all are bounded: rendering holds them about three times over.
TEST_F(FormViewerTest, AFormBeyondThePixelBudgetIsRefusedWithItsLine)
{
    struct Case { int Width, Height; const char* Error; };
    // 8192 x 8192 is exactly 67108864, as is 16384 x 4096, so both fit, while 8193 x 8192 is one
    // column over. 16000 x 16000 is within the side limit but far over the total. Here the limit
    // applies to Width and Height as given.
    const Case Cases[] = {
        {8192, 8192, "no error"},
        {16384, 4096, "no error"},
        {8193, 8192, "2: the form is 8193 x 8192 pixels; at most 67108864 in all"},
        {16000, 16000, "2: the form is 16000 x 16000 pixels; at most 67108864 in all"},
    };
    for (const Case& C : Cases) {
        const std::string Text = "\nobject F: TForm\n  Width = " + std::to_string(C.Width) + "\n  Height = " +
                                 std::to_string(C.Height) + "\nend\n";
        EXPECT_EQ(Error(Text), C.Error) << C.Width << " x " << C.Height;
        // Successful cases leave their form registered. The loop walks a copy of Forms(), so
        // deleting a form does not change the list being iterated.
        for (TCustomForm* F : std::vector<TCustomForm*>(Application->Forms())) delete F;
    }
}

// A file saved as UTF-8 with a byte order mark is a form file too; what cp1252 cannot hold is
// told once with its line, and the form loads.
TEST_F(FormViewerTest, AUtf8FileLoadsAndTellsLostCharactersOnce)
{
    std::vector<std::string> Told;
    // The text starts with a UTF-8 byte order mark, which must be passed over before 'object' is
    // recognised. No unbound-handler callback is given, and the third argument collects warnings
    // with their lines.
    const viewer::LoadedForm L = viewer::LoadForm(
        "\xEF\xBB\xBFobject F: TForm\n  Caption = 'Kalkula\xC4\x8Dka \xE2\x80\x93 \xC3\xAB'\n  Hint = '\xC4\x8D'\nend\n", {},
        [&](int Line, const std::string& Message) { Told.push_back(std::to_string(Line) + ": " + Message); });
    // Characters that have a cp1252 byte are converted, and the rest become '?'.
    EXPECT_EQ(L.Form->GetCaption(), "Kalkula?ka \x96 \xEB");
    EXPECT_EQ(Told, std::vector<std::string>{"2: 2 characters the code page cannot hold show as '?', the first here"});
}

TEST_F(FormViewerTest, AFileThatCannotBeReadIsAnErrorOfTheWholeFile)
{
    const std::filesystem::path Dir = std::filesystem::temp_directory_path();
    for (const std::string& Path : {std::string("/nonexistent/form.dfm"), Dir.string()}) {
        try {
            viewer::ReadFormFile(Path);
            ADD_FAILURE() << Path;
        } catch (const viewer::EFormFileError& E) {
            EXPECT_EQ(E.Line(), 0);
            EXPECT_EQ(E.Message().rfind("cannot ", 0), 0u) << E.Message();
        }
    }
    // The process id in the name keeps concurrent test runs from sharing the file.
    const std::filesystem::path File = Dir / ("tav-viewer-" + std::to_string(getpid()) + ".dfm");
    std::ofstream(File) << Gallery;
    // ReadFormFile returns the file's text unchanged.
    EXPECT_EQ(viewer::ReadFormFile(File.string()), Gallery);
    std::filesystem::remove(File);
}

TEST_F(FormViewerTest, RenderingPaintsTheClientArea)
{
    const viewer::LoadedForm L = Load(Gallery);
    const gfx::Surface Pixels = viewer::RenderForm(L.Form, *Driver, 0);
    // The surface covers only the client area, 300 x 120, without the window frame.
    ASSERT_EQ(Pixels.Width(), 300);
    ASSERT_EQ(Pixels.Height(), 120);
    // Panel1 covers pixels 10..29 on both axes in clRed with no bevel. So (15,15) is red, while
    // (9,9), just outside it, and (0,0) show the form's button-face colour.
    EXPECT_EQ(Pixels.At(0, 0), ColorRefToPixel(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(Pixels.At(15, 15), ColorRefToPixel(RGB(255, 0, 0)));
    EXPECT_EQ(Pixels.At(9, 9), ColorRefToPixel(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(FormViewerTest, RenderingLetsVirtualTimeRunWithEveryTimerFiringWhenDue)
{
    // Each tick makes the form invalid, but only the end is painted and presented.
    struct Case { unsigned Interval; uint64_t After; std::vector<uint64_t> Ticks; int Presents; };
    const Case Cases[] = {
        {100, 0, {}, 0},
        {100, 1000, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}, 1},
        {300, 1000, {300, 600, 900}, 1},
        {2000, 1000, {}, 0},
    };
    for (const Case& C : Cases) {
        // Restarting per case starts each case from a fresh driver and clock, and Now() is then
        // checked against After.
        DoneApplication();
        InitApplication();
        auto D = std::make_unique<drv::HeadlessDriver>();
        // The reference is taken before ownership moves to Application.
        drv::HeadlessDriver& Clock = *D;
        Application->SetDriver(std::move(D));
        const viewer::LoadedForm L = Load(Gallery);
        std::vector<uint64_t> Ticks;
        auto* Timer = new TTimer(L.Form);
        Timer->SetInterval(C.Interval);
        Timer->SetOnTimer(TNotifyEvent([&](TObject*) {
            Ticks.push_back(Clock.Now());
            L.Form->Invalidate();
        }));
        L.Form->Show();
        Application->ProcessMessages();
        // Presents made by showing the form are counted here, so only those caused by RenderForm
        // are compared.
        const int Shown = Clock.Window(L.Form->WindowId())->PresentCount;
        viewer::RenderForm(L.Form, Clock, C.After);
        EXPECT_EQ(Ticks, C.Ticks) << C.Interval << " " << C.After;
        EXPECT_EQ(Clock.Now(), C.After);
        EXPECT_EQ(Clock.Window(L.Form->WindowId())->PresentCount - Shown, C.Presents) << C.Interval << " " << C.After;
        // RenderForm holds painting while time runs, and it must release the hold before it
        // returns.
        EXPECT_FALSE(Application->GetPaintingHeld());
    }
}

// Painting only the last moment shows what painting every tick on the way would have shown.
TEST_F(FormViewerTest, TheGalleryAfterAWhileLooksAsIfPaintedEveryTick)
{
    const std::string Text = viewer::ReadFormFile(TAV_GALLERY);
    // Each call ends the previous application, which invalidates any earlier driver reference and
    // forms, so Held is never used after EveryTick is made.
    auto Fresh = [&]() -> drv::HeadlessDriver& {
        DoneApplication();
        InitApplication();
        auto D = std::make_unique<drv::HeadlessDriver>();
        drv::HeadlessDriver& Made = *D;
        Application->SetDriver(std::move(D));
        return Made;
    };
    for (uint64_t After : {40u, 1000u, 1500u, 2550u, 61230u}) {
        drv::HeadlessDriver& Held = Fresh();
        const gfx::Surface Rendered = viewer::RenderForm(Load(Text).Form, Held, After);

        drv::HeadlessDriver& EveryTick = Fresh();
        TForm* Form = Load(Text).Form;
        Form->Show();
        Application->ProcessMessages();
        // The unowned Stop timer fires at After and ends the loop below.
        TTimer Stop(nullptr);
        bool Due = false;
        Stop.SetInterval(unsigned(After));
        Stop.SetOnTimer(TNotifyEvent([&](TObject*) { Due = true; }));
        // With auto-advance, each HandleMessage can move the clock on to the next due timer, so
        // every tick is painted and presented along the way.
        EveryTick.SetAutoAdvance(true);
        int Steps = 0;
        while (!Due) {
            Application->HandleMessage();
            ++Steps;
        }
        // More than one step shows the run went through intermediate ticks rather than one jump.
        ASSERT_GT(Steps, 1) << After;
        // The last presented frame must match, pixel for pixel, the single render made at the same
        // time.
        EXPECT_TRUE(Rendered.Pixels() == EveryTick.WindowPixels(Form->WindowId()).Pixels()) << After;
    }
}

TEST_F(FormViewerTest, TheGalleryShowsEveryControlOfThePalette)
{
    std::vector<std::string> Palette;
    // The hook collects the class names that RegisterComponentUnits registers, and clearing it
    // afterwards stops later registrations from being captured.
    SetRegisterComponentsHook([&](const AnsiString&, const std::vector<TComponentClass>& Classes) {
        for (TComponentClass C : Classes) Palette.push_back(C->Name);
    });
    RegisterComponentUnits();
    SetRegisterComponentsHook({});
    const viewer::LoadedForm L = Load(viewer::ReadFormFile(TAV_GALLERY));
    // Every handler named in the gallery must bind, so none is reported.
    EXPECT_TRUE(Unbound.empty());
    for (const std::string& Class : Palette) {
        int Count = 0;
        for (int I = 0; I < L.Form->ComponentCount(); ++I)
            Count += L.Form->GetComponent(I)->ClassName() == Class;
        EXPECT_GE(Count, 2) << Class << " should be on the gallery in more than one setting";
    }
}

TEST_F(FormViewerTest, TheStandardPageShowsEachStandardControlInSeveralSettings)
{
    const viewer::LoadedForm L = Load(viewer::ReadFormFile(TAV_STANDARD));
    EXPECT_TRUE(Unbound.empty());
    for (const char* Class : {"TCheckBox", "TRadioButton", "TGroupBox", "TRadioGroup", "TBevel", "TShape"}) {
        int Count = 0;
        for (int I = 0; I < L.Form->ComponentCount(); ++I)
            Count += L.Form->GetComponent(I)->ClassName() == Class;
        EXPECT_GE(Count, 2) << Class << " should be on the page in more than one setting";
    }
    // It renders, and writes back as text that reads again.
    viewer::RenderForm(L.Form, *Driver, 0);
    // The text written from the loaded form must parse again without error.
    EXPECT_NO_THROW(ParseFormText(viewer::FormAsText(L)));
}

} // namespace

// ---- Opening any form file ------------------------------------------------------------------------

namespace {

// A form made with classes not known here, with the designer's own properties, in the order the
// writer writes: opened leniently and written back, it is the same text.
const char* const Foreign = R"(object Foreign: TForeignForm
  Left = 192
  Top = 114
  Width = 400
  Height = 300
  ClientWidth = 392
  ClientHeight = 266
  Caption = 'Foreign'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  ParentFont = False
  ShowHint = False
  Glass = True
  OldCreateOrder = False
  TextHeight = 13
  object Grid: TStringGrid
    Left = 8
    Top = 8
    Width = 200
    Height = 120
    ColCount = 3
    Options = [goFixedVertLine, goEditing]
    ExplicitWidth = 180
    object Inner: TSpinEdit
      Left = 4
      Top = 30
      Width = 60
      Height = 22
      MaxValue = 10
    end
    object Label1: TLabel
      Left = 4
      Top = 8
      Width = 39
      Height = 13
      Caption = 'In a grid'
      Transparency = 50
    end
  end
  object Dialog: TOpenDialog
    Filter = 'Text|*.txt'
    Left = 300
    Top = 8
  end
  object Panel1: TPanel
    Left = 220
    Top = 60
    Width = 150
    Height = 60
    Caption = 'Known'
    TabOrder = 0
    Shading = 4
    DesignSize = (
      150
      60)
  end
end
)";

} // namespace

TEST_F(FormViewerTest, LenientlyAnyFormOpensWithPlaceholdersAndWritesBackAsRead)
{
    std::vector<std::string> Told;
    // The final true selects lenient loading, where unknown classes and properties become warnings
    // rather than errors.
    const viewer::LoadedForm L = viewer::LoadForm(
        Foreign, {}, [&](int Line, const std::string& Message) { Told.push_back(std::to_string(Line) + ": " + Message); },
        true);
    // Each warning gives the line of the property or of the object. Properties of an unknown class
    // are not checked one by one. Designer properties such as OldCreateOrder, TextHeight, Font.*
    // and DesignSize draw no warning.
    EXPECT_EQ(Told, (std::vector<std::string>{
                        "16: TForm has no property Glass; kept as read",
                        "19: class TStringGrid is not known here; kept as read",
                        "27: class TSpinEdit is not known here; kept as read",
                        "40: TLabel has no property Transparency; kept as read",
                        "43: class TOpenDialog is not known here; kept as read",
                        "55: TPanel has no property Shading; kept as read",
                    }));
    auto* Grid = dynamic_cast<TPlaceholderControl*>(L.Form->FindComponent("Grid"));
    ASSERT_NE(Grid, nullptr);
    EXPECT_EQ(Grid->StandInClassName(), "TStringGrid");
    // The placeholder takes its bounds from Left, Top, Width and Height as read.
    EXPECT_EQ(Grid->GetBoundsRect(), Bounds(8, 8, 200, 120));
    auto* Label = dynamic_cast<TLabel*>(L.Form->FindComponent("Label1"));
    ASSERT_NE(Label, nullptr);
    // A known control inside an unknown one is real, and its parent is the placeholder.
    EXPECT_EQ(Label->GetParent(), Grid);
    EXPECT_EQ(Label->GetCaption(), "In a grid");
    EXPECT_NE(dynamic_cast<TPlaceholderControl*>(L.Form->FindComponent("Inner")), nullptr);
    // Dialog has only Left and Top, so it becomes a non-visual placeholder component.
    EXPECT_NE(dynamic_cast<TPlaceholderComponent*>(L.Form->FindComponent("Dialog")), nullptr) << "no size: non-visual";
    // Writing back must reproduce the text exactly, so placeholders and unknown properties keep
    // their values in the order read.
    EXPECT_EQ(viewer::FormAsText(L), Foreign);
    delete L.Form;
    // Strict, the first of them is the file's error, at the line the warning named.
    EXPECT_EQ(Error(Foreign), "16: Glass = True: TForm has no property Glass");
}

TEST_F(FormViewerTest, APlaceholderIsAFramedNameOnButtonFaceClippedToItsBounds)
{
    // Both TChart controls are unknown and load leniently as placeholders. The white form makes
    // their face and frame easy to tell apart from it.
    const viewer::LoadedForm L = viewer::LoadForm(
        "object F: TForm\n  ClientWidth = 200\n  ClientHeight = 60\n  Color = clWhite\n"
        "  object Wide: TChart\n    Left = 10\n    Top = 10\n    Width = 150\n    Height = 20\n  end\n"
        "  object Narrow: TChart\n    Left = 10\n    Top = 35\n    Width = 30\n    Height = 20\n  end\nend\n",
        {}, {}, true);
    const gfx::Surface& Pixels = viewer::RenderForm(L.Form, *Driver, 0);
    const gfx::Pixel Face = ColorRefToPixel(GetSysColor(COLOR_BTNFACE));
    const gfx::Pixel Frame = ColorRefToPixel(GetSysColor(COLOR_BTNSHADOW));
    const gfx::Pixel White = ColorRefToPixel(RGB(255, 255, 255));
    // The frame's corners and edges, the face inside, the form around.
    for (auto [X, Y] : {std::pair{10, 10}, {159, 10}, {10, 29}, {159, 29}, {80, 10}, {80, 29}})
        EXPECT_EQ(Pixels.At(X, Y), Frame) << X << "," << Y;
    EXPECT_EQ(Pixels.At(155, 25), Face);
    EXPECT_EQ(Pixels.At(9, 9), White);
    // (160,30) lies one pixel past Wide's corner, so it shows the white form.
    EXPECT_EQ(Pixels.At(160, 30), White);
    // "Wide: TChart" is written inside; the narrow one's text stops at its frame.
    auto TextIn = [&](int Left, int Top, int Right, int Bottom) {
        int N = 0;
        for (int Y = Top; Y < Bottom; ++Y)
            for (int X = Left; X < Right; ++X) {
                const gfx::Pixel P = Pixels.At(X, Y);
                N += gfx::RedOf(P) < 100 && gfx::GreenOf(P) < 100 && gfx::BlueOf(P) < 100;
            }
        return N;
    };
    EXPECT_GT(TextIn(11, 11, 159, 29), 20);
    EXPECT_GT(TextIn(11, 36, 39, 54), 5);
    // Narrow ends at x 39, so no text at x 40 or beyond shows that its caption is clipped to its
    // bounds.
    EXPECT_EQ(TextIn(40, 35, 200, 60), 0);
}
