// SPDX-License-Identifier: MIT
#include "app/About.h"
#include "app/Frame.h"
#include "app/Program.h"

#include "platform/drivers/headless/headless_driver.h"
#include "platform/gfx/image.h"
#include "platform/vcl/register.h"
#include "platform/win/shellapi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The program started as its entry point does, in a scratch folder, on the headless screen.
// This test executable carries the program's version information, so the box reads it here.
class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Old is kept so TearDown can restore the working directory before Dir is deleted, and so
        // Save can write outside the scratch folder.
        Old = fs::current_path();
        // The process id and the test's name make the folder unique, so each test starts empty and
        // parallel runs of this executable do not share a folder.
        Dir = fs::temp_directory_path() / ("tavendor-about-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
        fs::current_path(Dir);
        // Two tab-separated lines with CRLF endings, written in binary mode so the \r\n bytes
        // reach the file unchanged; the file goes into the current folder before the application
        // starts.
        std::ofstream(Dir / "TAVENDOR.DAT", std::ios::binary) << "Amsterdam\t1011\r\nEde\t6711\r\n";
        // Classes are registered before InitApplication, and the driver is installed before Start
        // creates any form.
        RegisterVclClasses();
        InitApplication();
        auto D = std::make_unique<drv::HeadlessDriver>();
        // A raw pointer is kept for the tests; the Application owns the driver after the move, so
        // Driver is valid only until DoneApplication.
        Driver = D.get();
        Application->SetDriver(std::move(D));
        // Each spawn request is recorded and reported as successful, so no process is started and
        // tests can inspect Opened.
        GetShellHooks().Spawn = [this](const std::vector<std::string>& Argv) {
            Opened.push_back(Argv);
            return true;
        };
    }

    void TearDown() override
    {
        // The application goes first, then the form globals are nulled because they would point at
        // freed forms.
        DoneApplication();
        TavendorForm = nullptr;
        AboutBox = nullptr;
        // The hook captures this, so it is reset before the fixture is gone.
        GetShellHooks() = ShellHooks{};
        // The old folder becomes current again before Dir is removed, since Dir is the working
        // directory until here.
        fs::current_path(Old);
        fs::remove_all(Dir);
    }

    // TavendorForm is created before AboutBox; the tests expect the first one to be the main form
    // and the box to stay hidden until Info is clicked.
    void Start()
    {
        Application->SetTitle("Tavendor");
        Application->CreateForm(&TavendorForm);
        Application->CreateForm(&AboutBox);
        TavendorForm->Show();
        Pump();
    }
    void Pump() { Application->ProcessMessages(); }
    void ClickAt(TControl* C, int X, int Y)
    {
        // X and Y are client coordinates of C; the driver clicks in the form's window, so they are
        // converted to form coordinates first.
        TPoint P = C->ClientToForm({X, Y});
        Driver->Click(C->GetParentForm()->WindowId(), P.X, P.Y);
    }
    // Visible alone is not enough: the box must also be the driver's active window, as it is
    // inside its modal loop.
    bool BoxShowing() const { return AboutBox && AboutBox->GetVisible() && Driver->ActiveWindow() == AboutBox->WindowId(); }
    // Clicks "Info..." and runs Action once while the box is up (from inside its modal loop).
    // Action must close the box; if it does not, the headless driver ends the wait with an error.
    void WhileShown(const std::function<void()>& Action)
    {
        // The idle hook fires repeatedly during the modal loop; Done makes Action run on the first
        // idle moment the box is up and never again.
        bool Done = false;
        Driver->SetIdleHook([&] {
            if (Done || !BoxShowing()) return;
            Done = true;
            Action();
        });
        // The click opens the box, and Pump runs its modal loop, during which the hook fires.
        ClickAt(TavendorForm->Button1, 20, 10);
        Pump();
        // The hook captures Done and Action by reference, so it is cleared before they go out of
        // scope.
        Driver->SetIdleHook({});
        EXPECT_TRUE(Done) << "the box was not shown";
    }
    bool Centred() const
    {
        gfx::Rect S = Driver->ScreenBounds();
        const drv::HeadlessWindow* W = Driver->Window(AboutBox->WindowId());
        // Left and Top must match the screen centre with integer division: on a 1024-pixel screen
        // a 265-pixel box gives (1024 - 265) / 2 = 379. The driver's window must also start at the
        // client origin; W is tested before its use.
        return AboutBox->GetLeft() == (S.Width() - AboutBox->GetWidth()) / 2 &&
               AboutBox->GetTop() == (S.Height() - AboutBox->GetHeight()) / 2 && W &&
               W->Bounds.Left == AboutBox->ClientToScreen({0, 0}).X && W->Bounds.Top == AboutBox->ClientToScreen({0, 0}).Y;
    }
    void Save(const std::string& Name, const gfx::Surface& S) const
    {
        // Pictures go under the original folder because Dir is removed in TearDown.
        fs::create_directories(Old / "test-output");
        gfx::SavePng(S, (Old / "test-output" / Name).string());
    }

    fs::path Old, Dir;
    drv::HeadlessDriver* Driver = nullptr;
    std::vector<std::vector<std::string>> Opened;
};

} // namespace

TEST_F(AboutTest, TheBoxIsBuiltHiddenFromItsFormWithItsLayout)
{
    Start();
    TAboutBox* B = AboutBox;
    ASSERT_NE(B, nullptr);
    EXPECT_FALSE(B->GetVisible());
    EXPECT_EQ(Application->GetMainForm(), TavendorForm);
    EXPECT_EQ(B->GetOwner(), Application);
    EXPECT_EQ(B->GetCaption(), "About Tavendor");
    EXPECT_EQ(B->GetClientWidth(), 257);
    EXPECT_EQ(B->GetClientHeight(), 190);
    EXPECT_EQ(B->GetBorderStyle(), bsDialog);
    EXPECT_EQ(B->GetPosition(), poScreenCenter);
    EXPECT_EQ(B->GetColor(), clBtnFace);
    EXPECT_EQ(B->GetFont()->GetName(), "MS Sans Serif");
    EXPECT_EQ(B->GetFont()->GetHeight(), -11);
    EXPECT_EQ(B->GetFont()->GetColor(), clWindowText);
    EXPECT_EQ(B->GetFont()->GetStyle(), TFontStyles{});

    // Bounds takes left, top, width and height, so Panel1 covers x 8 to 248 and y 8 to 152.
    struct Placed { TControl* Control; TWinControl* Parent; TRect Bounds; };
    const Placed Layout[] = {
        {B->Panel1, B, Bounds(8, 8, 241, 145)},
        {B->ProgramIcon, B->Panel1, Bounds(8, 8, 41, 41)},
        {B->VersionLabel1, B->Panel1, Bounds(68, 44, 105, 13)},
        {B->URLStatic1, B->Panel1, Bounds(36, 68, 169, 14)},
        {B->Comments, B->Panel1, Bounds(40, 96, 160, 39)},
        {B->OKButton, B, Bounds(91, 160, 75, 25)},
    };
    for (const Placed& P : Layout) {
        ASSERT_NE(P.Control, nullptr);
        EXPECT_EQ(P.Control->GetParent(), P.Parent) << P.Control->GetName();
        EXPECT_EQ(P.Control->GetBoundsRect(), P.Bounds) << P.Control->GetName();
    }
    // The name label sizes itself to its text from its designed place.
    EXPECT_EQ(B->Tavendor->GetParent(), B->Panel1);
    EXPECT_EQ(B->Tavendor->GetCaption(), "Tavendor");
    EXPECT_TRUE(B->Tavendor->GetAutoSize());
    // Only the position and height are fixed here; the width follows the text's measured size.
    EXPECT_EQ(B->Tavendor->GetLeft(), 98);
    EXPECT_EQ(B->Tavendor->GetTop(), 16);
    EXPECT_EQ(B->Tavendor->GetHeight(), 13);

    EXPECT_EQ(B->Panel1->GetBevelInner(), bvRaised);
    EXPECT_EQ(B->Panel1->GetBevelOuter(), bvLowered);
    EXPECT_TRUE(B->Panel1->GetParentColor());
    EXPECT_EQ(B->Panel1->GetCaption(), "");
    EXPECT_EQ(B->Panel1->GetTabOrder(), 0);
    EXPECT_EQ(B->OKButton->GetTabOrder(), 1);

    EXPECT_TRUE(B->ProgramIcon->GetStretch());
    // The cast yields null when the picture holds no icon; the ASSERT stops the test there.
    auto* Icon = dynamic_cast<TIcon*>(B->ProgramIcon->GetPicture()->GetGraphic());
    ASSERT_NE(Icon, nullptr);
    EXPECT_EQ(Icon->SaveToBytes(), TavendorForm->GetIcon()->SaveToBytes()) << "the lookup window's icon";

    EXPECT_EQ(B->VersionLabel1->GetCaption(), "Version 1.1.1.0");
    EXPECT_EQ(B->VersionLabel1->GetAlignment(), taCenter);
    EXPECT_FALSE(B->VersionLabel1->GetAutoSize());

    TURLStatic* L = B->URLStatic1;
    EXPECT_EQ(L->GetCaption(), "Orsolvek Software");
    EXPECT_EQ(L->GetURL(), TAV_MAKER_URL);
    EXPECT_EQ(L->GetAlignment(), taCenter);
    EXPECT_FALSE(L->GetAutoSize());
    EXPECT_EQ(L->GetCursor(), crHandPoint);
    EXPECT_EQ(L->GetFont()->GetName(), "Arial");
    EXPECT_EQ(L->GetFont()->GetHeight(), -11);
    EXPECT_EQ(L->GetFont()->GetColor(), clBlue);
    EXPECT_EQ(L->GetFont()->GetStyle(), TFontStyles{fsUnderline});
    EXPECT_FALSE(L->GetParentFont());
    EXPECT_TRUE(L->GetTransparent());

    const AnsiString Notice = B->Comments->GetCaption();
    EXPECT_FALSE(Notice.empty());
    // find returns the first full stop, so it is the last character only when the text has exactly
    // one and ends with it: "A. B." fails with 1 against 4.
    EXPECT_EQ(Notice.find('.'), Notice.size() - 1) << "one sentence: " << Notice;
    EXPECT_EQ(B->Comments->GetAlignment(), taCenter);
    EXPECT_TRUE(B->Comments->GetWordWrap());
    EXPECT_FALSE(B->Comments->GetAutoSize()) << "keeps its designed 160 x 39";

    EXPECT_EQ(B->OKButton->GetCaption(), "OK");
    EXPECT_TRUE(B->OKButton->GetDefault());
    EXPECT_EQ(B->OKButton->GetModalResult(), mrOk);
}

TEST_F(AboutTest, InfoShowsTheSameBoxCentredEachTimeAndEnterClosesIt)
{
    Start();
    TAboutBox* const Created = AboutBox;
    // Two rounds show the same instance is reused and re-centred after being moved.
    for (int Showing = 0; Showing < 2; ++Showing) {
        WhileShown([&] {
            EXPECT_EQ(AboutBox, Created);
            EXPECT_TRUE(Centred()) << "showing " << Showing;
            EXPECT_EQ(AboutBox->VersionLabel1->GetCaption(), "Version 1.1.1.0");
            // The user drags the box away; the next showing is centred again all the same.
            Driver->UserSetBounds(AboutBox->WindowId(), {10, 20, 10 + 257, 20 + 190});
            // Enter presses the default OK button, whose modal result is mrOk.
            Driver->PressKey(VK_RETURN);
        });
        EXPECT_FALSE(AboutBox->GetVisible()) << "Enter closed it";
        EXPECT_EQ(AboutBox->GetModalResult(), mrOk);
        EXPECT_EQ(Driver->ActiveWindow(), TavendorForm->WindowId());
    }
    // Nothing was clicked on the link, so no opener was started.
    EXPECT_TRUE(Opened.empty());
}

TEST_F(AboutTest, TheLinkHandsTheMakersAddressToTheOpenerAndTheBoxStaysOpen)
{
    Start();
    WhileShown([&] {
        // (84, 7) is about the middle of the 169 x 14 link.
        ClickAt(AboutBox->URLStatic1, 84, 7);
        Application->ProcessMessages();
        EXPECT_TRUE(AboutBox->GetVisible());
        EXPECT_EQ(Opened, (std::vector<std::vector<std::string>>{{"xdg-open", std::string("http://") + TAV_MAKER_URL}}));
        // (37, 12) is the middle of the 75 x 25 OK button, which closes the box.
        ClickAt(AboutBox->OKButton, 37, 12);
    });
    EXPECT_FALSE(AboutBox->GetVisible());
    EXPECT_EQ(AboutBox->GetModalResult(), mrOk);
}

TEST_F(AboutTest, TheLookupWindowTakesNoInputWhileTheBoxIsUp)
{
    Start();
    WhileShown([&] {
        // If this click got through, the program would end; the Terminated check below catches
        // that.
        ClickAt(TavendorForm->Button2, 30, 12);  // "Sluiten"
        ClickAt(TavendorForm->In, 20, 8);
        Driver->TypeText("ede");
        Application->ProcessMessages();
        EXPECT_FALSE(Application->GetTerminated());
        EXPECT_TRUE(AboutBox->GetVisible());
        // An empty field shows the typed keys did not reach the lookup window.
        EXPECT_EQ(TavendorForm->In->GetText(), "");
        // Closing through the window frame gives mrCancel rather than the OK button's mrOk.
        Driver->RequestClose(AboutBox->WindowId());  // the title bar's close button
    });
    EXPECT_FALSE(AboutBox->GetVisible());
    EXPECT_EQ(AboutBox->GetModalResult(), mrCancel);
    EXPECT_FALSE(Application->GetTerminated());
}

TEST_F(AboutTest, TheProgramCreatesTheBoxAfterTheLookupWindowAndEndsWithZero)
{
    int Step = 0;
    bool WasHiddenAtStart = false, Shown = false;
    // The hook drives WinMain step by step; each branch raises Step, so every step runs once and
    // Step ends at 3 only when all three were reached.
    Driver->SetIdleHook([&] {
        if (Step == 0 && TavendorForm && TavendorForm->GetVisible()) {
            ++Step;
            // The box must already exist, hidden, and be the second form when the lookup window
            // first shows.
            WasHiddenAtStart = AboutBox && !AboutBox->GetVisible() && Application->Forms().size() == 2 &&
                               Application->Forms()[0] == TavendorForm && Application->Forms()[1] == AboutBox;
            ClickAt(TavendorForm->Button1, 20, 10);
        } else if (Step == 1 && BoxShowing()) {
            ++Step;
            Shown = true;
            Driver->PressKey(VK_RETURN);
        } else if (Step == 2 && !AboutBox->GetVisible()) {
            ++Step;
            // Clicking Button2 closes the lookup window, which ends WinMain.
            ClickAt(TavendorForm->Button2, 30, 12);
        }
    });
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL), 0);
    EXPECT_TRUE(WasHiddenAtStart);
    EXPECT_TRUE(Shown);
    EXPECT_EQ(Step, 3);
}

TEST_F(AboutTest, RendersLikeAClassicAboutBox)
{
    Start();
    WhileShown([&] {
        Application->ProcessMessages();
        const gfx::Surface& Px = Driver->WindowPixels(AboutBox->WindowId());
        Save("about.png", Px);
        Save("about_screen.png", Driver->ScreenShot());
        // Converts a system colour index to the pixel value the surface stores.
        auto Sys = [](int I) { return ColorRefToPixel(GetSysColor(I)); };
        // Panel1 at (8, 8, 241 x 145): a lowered outer bevel around a raised inner one.
        EXPECT_EQ(Px.At(8, 80), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(Px.At(9, 80), Sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(Px.At(248, 80), Sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(Px.At(247, 80), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(Px.At(120, 8), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(Px.At(120, 152), Sys(COLOR_BTNHIGHLIGHT));
        // Counts pixels matching Pred over the half-open rectangle R, in window coordinates.
        auto Count = [&](TRect R, auto Pred) {
            int N = 0;
            for (int Y = R.Top; Y < R.Bottom; ++Y)
                for (int X = R.Left; X < R.Right; ++X) N += Pred(Px.At(X, Y)) ? 1 : 0;
            return N;
        };
        // Dark means every channel below 80, which covers black and near-black antialiased text.
        auto Dark = [](gfx::Pixel P) { return gfx::RedOf(P) < 80 && gfx::GreenOf(P) < 80 && gfx::BlueOf(P) < 80; };
        // The stretched icon: its black outline and the stamp's red.
        EXPECT_GT(Count(Bounds(16, 16, 41, 41), Dark), 60);
        EXPECT_GT(Count(Bounds(16, 16, 41, 41), [](gfx::Pixel P) { return P == gfx::Rgb(255, 0, 0); }), 10);
        // The link in blue, the version and the notice in the window text colour.
        EXPECT_GT(Count(Bounds(44, 76, 169, 14), [](gfx::Pixel P) { return P == gfx::Rgb(0, 0, 255); }), 100);
        EXPECT_GT(Count(Bounds(76, 52, 105, 13), Dark), 40);
        EXPECT_GT(Count(Bounds(48, 104, 160, 39), Dark), 150);
        Driver->PressKey(VK_RETURN);
    });
}

// What the window manager is told: the lookup window offers minimise but no maximise; the box
// is a dialog of the lookup window with neither.
TEST_F(AboutTest, TheBoxIsADialogOfTheLookupWindowWithoutMinimiseOrMaximiseWithTheProgramsIcon)
{
    Start();
    const drv::WindowDesc& Main = Driver->Window(TavendorForm->WindowId())->Desc;
    EXPECT_EQ(Main.Kind, drv::WindowKind::Normal);
    EXPECT_TRUE(Main.Minimizable);
    EXPECT_FALSE(Main.Maximizable);
    // Equal minimum and maximum widths of 270 fix the lookup window's width.
    EXPECT_EQ(Main.MinSize.Width, 270);
    EXPECT_EQ(Main.MaxSize.Width, 270);

    drv::WindowDesc Box;
    gfx::IconImage BoxIcon;
    WhileShown([&] {
        // The description and icon are copied while the box is shown and checked after it has
        // closed.
        Box = Driver->Window(AboutBox->WindowId())->Desc;
        BoxIcon = Driver->Window(AboutBox->WindowId())->Icon;
        Driver->PressKey(VK_RETURN);
    });
    // The box has no icon of its own: it carries the program's.
    const gfx::IconImage& MainIcon = Driver->Window(TavendorForm->WindowId())->Icon;
    // A non-empty main icon keeps the comparison from passing on two empty images.
    ASSERT_FALSE(MainIcon.Color.Empty());
    EXPECT_EQ(BoxIcon.Color, MainIcon.Color);
    EXPECT_EQ(Box.Kind, drv::WindowKind::Dialog);
    EXPECT_EQ(Box.Owner, TavendorForm->WindowId());
    EXPECT_FALSE(Box.Minimizable);
    EXPECT_FALSE(Box.Maximizable);
    EXPECT_FALSE(Box.Resizable);
}

// Another client destroys the lookup window while the box is up: the program ends as when the
// window is closed, with 0.
TEST_F(AboutTest, ALookupWindowDestroyedByAnotherClientEndsTheProgram)
{
    int Step = 0;
    Driver->SetIdleHook([&] {
        if (Step == 0 && TavendorForm && TavendorForm->GetVisible()) {
            ++Step;
            ClickAt(TavendorForm->Button1, 20, 10);
        } else if (Step == 1 && BoxShowing()) {
            ++Step;
            // The lookup window disappears while the box's modal loop is still running.
            Driver->DestroyByOtherClient(TavendorForm->WindowId());
        }
    });
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL), 0);
    EXPECT_EQ(Step, 2);
    EXPECT_TRUE(Application->GetTerminated());
    EXPECT_FALSE(AboutBox->GetVisible());
    // A window id of 0 shows the form's lost window was released.
    EXPECT_EQ(TavendorForm->WindowId(), 0u) << "the lost window is freed";
}
