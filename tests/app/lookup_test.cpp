// SPDX-License-Identifier: MIT
#include "app/Frame.h"
#include "app/Program.h"

#include "platform/drivers/headless/headless_driver.h"
#include "platform/gfx/image.h"
#include "platform/rtl/streaming.h"
#include "platform/vcl/register.h"
#include "tests/main/screen_ppi_guard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One recorded message box call: its text, caption and style flags.
struct Box { std::string Text, Caption; UINT Type; };

// The program in a scratch folder of its own, on the headless driver.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Old = fs::current_path();
        // The folder name holds the process id and the test name, so concurrent runs and separate
        // tests never share a TAVENDOR.DAT.
        Dir = fs::temp_directory_path() / ("tavendor-test-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
        // The program finds TAVENDOR.DAT by a relative name, so the scratch folder becomes the
        // working directory.
        fs::current_path(Dir);
        RegisterVclClasses();
        NewApplication();
    }

    // A fresh application object on a fresh headless screen; message boxes are recorded.
    void NewApplication()
    {
        // Any earlier application is torn down first, and the global form pointer is reset so it
        // reads null until a new form is created.
        if (Application) DoneApplication();
        TavendorForm = nullptr;
        InitApplication();
        auto D = std::make_unique<drv::HeadlessDriver>();
        // Only a raw pointer is kept: the application owns the driver, so Driver is usable only
        // while this application lives.
        Driver = D.get();
        Application->SetDriver(std::move(D));
        // The hook captures this, so boxes accumulate in Boxes across NewApplication calls within
        // one test.
        GetUserHooks().MessageBox = [this](HWND, LPCSTR Text, LPCSTR Caption, UINT Type) {
            Boxes.push_back({Text, Caption, Type});
            return IDOK;
        };
    }

    void TearDown() override
    {
        // The application is destroyed and the old working directory restored before the scratch
        // folder is removed.
        DoneApplication();
        TavendorForm = nullptr;
        fs::current_path(Old);
        fs::remove_all(Dir);
    }

    void WriteData(const std::string& Bytes)
    {
        // Binary mode writes the CR LF line ends byte for byte.
        std::ofstream(Dir / "TAVENDOR.DAT", std::ios::binary) << Bytes;
    }
    void WritePlaces(const std::vector<std::pair<std::string, std::string>>& Places)
    {
        std::string Bytes;
        for (auto& [Name, Code] : Places) Bytes += Name + "\t" + Code + "\r\n";
        WriteData(Bytes);
    }
    // n places "Plaats 000" ... with codes counting down, so the two orders differ.
    void WriteNumbered(int N)
    {
        std::vector<std::pair<std::string, std::string>> P;
        for (int I = 0; I < N; ++I) {
            char Name[32], Code[16];
            // For I = 30 this gives "Plaats 030" with code "9969"; from 1000 on the name has four
            // digits, e.g. "Plaats 2426".
            std::snprintf(Name, sizeof Name, "Plaats %03d", I);
            std::snprintf(Code, sizeof Code, "%04d", 9999 - I);
            P.emplace_back(Name, Code);
        }
        WritePlaces(P);
    }

    TTavendorForm* Start()
    {
        Application->SetTitle("Tavendor");
        Application->CreateForm(&TavendorForm);
        // One pump after Show lets the form load its places and paint before any check runs.
        TavendorForm->Show();
        Pump();
        return TavendorForm;
    }
    void Pump() { Application->ProcessMessages(); }
    TListView* List() const { return TavendorForm->ListView1; }
    // -1 when the list has no top item, as with an empty list.
    int Top() const { return List()->GetTopItem() ? List()->GetTopItem()->GetIndex() : -1; }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> N;
        for (int I = 0; I < List()->GetItems()->Count(); ++I) N.push_back(List()->GetItems()->GetItem(I)->GetCaption());
        return N;
    }
    // Types into the input box, clicking it first when it has no focus (the list has it at start).
    void Type(const std::string& Utf8)
    {
        if (!TavendorForm->In->Focused()) {
            // The click lands 150 pixels into the box, and VK_END then puts the caret at the end
            // so the typed text is appended.
            TPoint P = TavendorForm->In->ClientToForm({150, 5});
            Driver->Click(TavendorForm->WindowId(), P.X, P.Y);
            Driver->PressKey(VK_END);
        }
        Driver->TypeText(Utf8);
        Pump();
    }
    void ClickAt(TControl* C, int X, int Y)
    {
        TPoint P = C->ClientToForm({X, Y});
        Driver->Click(TavendorForm->WindowId(), P.X, P.Y);
        Pump();
    }
    void ClickRow(int Index)
    {
        TPoint P = List()->GetItems()->GetItem(Index)->GetPosition();
        // Clicks 20 pixels into the row, halfway down its height.
        ClickAt(List(), P.X + 20, P.Y + List()->RowHeight() / 2);
    }
    void ClickHeader(int Column)
    {
        // Column 0 is clicked at x 40 and any other column at x 180, in the middle of the header's
        // height.
        int X = Column == 0 ? 40 : 160 + 20;
        ClickAt(List(), X, List()->HeaderHeight() / 2);
    }

    // Old is the working directory before the test; Dir is the scratch folder.
    fs::path Old, Dir;
    drv::HeadlessDriver* Driver = nullptr;
    std::vector<Box> Boxes;
};

} // namespace

TEST_F(LookupTest, ListsEveryLineInFileOrderWithTheLayoutOfTheWindow)
{
    WritePlaces({{"Zwolle", "8011"}, {"Amsterdam", "1011"}, {"'s-Gravenhage", "2491"}});
    TTavendorForm* F = Start();
    // Rows keep the file's order, not sorted.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Zwolle", "Amsterdam", "'s-Gravenhage"}));
    EXPECT_EQ(List()->GetItems()->GetItem(1)->GetSubItems()->Get(0), "1011");
    EXPECT_EQ(List()->Column(0)->GetCaption(), "Gemeente");
    EXPECT_EQ(List()->Column(1)->GetCaption(), "Tavendor");
    EXPECT_EQ(F->GetCaption(), "Tavendor");
    EXPECT_EQ(F->GetClientWidth(), 270);
    EXPECT_EQ(F->GetClientHeight(), 271);
    // Rect takes the corners while Bounds takes origin and size; the list starts 33 pixels down,
    // below the two boxes.
    EXPECT_EQ(List()->GetBoundsRect(), Rect(0, 33, 270, 238));
    EXPECT_EQ(F->In->GetBoundsRect(), Bounds(4, 8, 185, 22));
    EXPECT_EQ(F->Out->GetBoundsRect(), Bounds(192, 8, 73, 24));
    EXPECT_EQ(F->Button1->GetCaption(), "Info...");
    EXPECT_EQ(F->Button2->GetCaption(), "Sluiten");
    EXPECT_TRUE(F->Out->GetReadOnly());
    EXPECT_TRUE(F->Out->GetFont()->GetStyle().Contains(fsBold));
    EXPECT_TRUE(F->In->GetText().empty());
    EXPECT_EQ(List()->GetItemIndex(), -1);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(LookupTest, LoadsManyRowsAndSkipsLinesWithoutATab)
{
    // The empty line and the line without a tab yield no rows; the 60-character name is kept
    // whole.
    WriteData("Een\t1\r\n\r\nzonder tab\r\nTwee\t2\r\n" + std::string(60, 'L') + "\t" + "1234\r\n");
    Start();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Een", "Twee", std::string(60, 'L')}));
    EXPECT_EQ(List()->GetItems()->GetItem(2)->GetSubItems()->Get(0), "1234") << "a long line is taken whole";
    // A fresh application so the second Start reads the rewritten file.
    NewApplication();
    WriteNumbered(2427);
    Start();
    EXPECT_EQ(List()->GetItems()->Count(), 2427);
    // The last of 2427 rows, whose code is 9999 - 2426 = 7573.
    EXPECT_EQ(Names()[2426], "Plaats 2426");
}

TEST_F(LookupTest, WindowWidthIsFixedAndTheListTakesTheHeight)
{
    WriteNumbered(30);
    TTavendorForm* F = Start();
    // The user makes the window 400 wide and 371 high.
    Driver->UserSetBounds(F->WindowId(), gfx::Rect::FromSize(362, 250, 400, 371));
    Pump();
    // The width is held at 278, while the client height follows the user's 371.
    EXPECT_EQ(F->GetWidth(), 278);
    EXPECT_EQ(F->GetClientHeight(), 371);
    // The list's bottom moves from 238 to 338, keeping its 33-pixel distance to the bottom, and
    // Button2 sits 4 pixels under it.
    EXPECT_EQ(List()->GetBoundsRect(), Rect(0, 33, 270, 338));
    EXPECT_EQ(F->Button2->ClientToForm({0, 0}).Y, 338 + 4);
    // The window stays as wide as the manager made it, and is painted beyond the form's width.
    const gfx::Surface& Shown = Driver->WindowPixels(F->WindowId());
    ASSERT_EQ(Shown.Width(), 400);
    const gfx::Pixel FormColour = ColorRefToPixel(ColorToRGB(F->GetColor()));
    // Samples every 7th row and every 5th column from x 270 to 399, the strip wider than the form.
    for (int Y = 0; Y < Shown.Height(); Y += 7)
        for (int X = 270; X < 400; X += 5) ASSERT_EQ(Shown.At(X, Y), FormColour) << X << "," << Y;
}

TEST_F(LookupTest, TypingFindsTheFirstMatchIgnoringCaseScrollsItToTheTopAndShowsItsCode)
{
    WriteNumbered(60);
    Start();
    // "PLAATS 03" matches "Plaats 030" ignoring case, code 9999 - 30 = 9969.
    Type("PLAATS 03");
    EXPECT_EQ(List()->GetItemIndex(), 30);
    EXPECT_EQ(Top(), 30);
    EXPECT_EQ(TavendorForm->Out->GetText(), "9969");
    // Backspacing to "plaats 0" matches row 0 again: the list goes back to the top.
    Driver->PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(List()->GetItemIndex(), 0);
    EXPECT_EQ(Top(), 0);
}

TEST_F(LookupTest, AccentedCapitalsMatchTheirLowerCase)
{
    // cp1252 bytes: "Één" and "Ébène".
    WritePlaces({{"Aa", "1000"}, {"\xC9\xE9n", "2000"}, {"\xC9""b\xE8ne", "3000"}});
    Start();
    // É (0xC9) lowers to é (0xE9), so "éé" matches "Één" but not "Ébène", whose second byte is
    // 'b'.
    Type("\xC3\xA9\xC3\xA9");  // "éé" typed, UTF-8 from the keyboard
    EXPECT_EQ(TavendorForm->Out->GetText(), "2000");
    // "ééN" now matches all of "Één", still row 1.
    Type("N");
    EXPECT_EQ(List()->GetItemIndex(), 1);
}

TEST_F(LookupTest, NoMatchChangesNothingAndEmptyInputMatchesTheFirstRow)
{
    WriteNumbered(60);
    Start();
    Type("plaats 04");
    ASSERT_EQ(List()->GetItemIndex(), 40);
    int TopBefore = Top();
    // On no match, the selection, the scroll position and the code all stay as they were.
    Type("x");  // "plaats 04x": no name begins with it
    EXPECT_EQ(List()->GetItemIndex(), 40);
    EXPECT_EQ(Top(), TopBefore);
    EXPECT_EQ(TavendorForm->Out->GetText(), "9959");
    // Clearing the text fires the change handler; the empty input matches row 0, code 9999.
    TavendorForm->In->SetTextBuf("");
    Pump();
    EXPECT_EQ(List()->GetItemIndex(), 0);
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(TavendorForm->Out->GetText(), "9999");
}

TEST_F(LookupTest, ANameShorterThanTheInputNeverMatches)
{
    WritePlaces({{"Ee", "9186"}, {"Eext", "9463"}, {"Eemnes", "3755"}});
    Start();
    // "Ee" is a prefix of the input but shorter, so it is passed over; "Eext" differs at the third
    // letter; "Eemnes" matches.
    Type("eem");
    EXPECT_EQ(TavendorForm->Out->GetText(), "3755");
    // "eemnesx" is longer than "Eemnes", so nothing matches and row 2 stays selected.
    Type("nesx");
    EXPECT_EQ(List()->GetItemIndex(), 2);
}

TEST_F(LookupTest, AMatchOnTheLastPageIsSelectedButCannotScrollToTheTop)
{
    WriteNumbered(60);
    Start();
    int Visible = List()->VisibleRowCount();
    Type("plaats 059");
    EXPECT_EQ(List()->GetItemIndex(), 59);
    // Row 59 is the last one, so the list scrolls only as far as a full last page: top row 60
    // minus the visible rows; code 9999 - 59 = 9940.
    EXPECT_EQ(Top(), 60 - Visible);
    EXPECT_EQ(TavendorForm->Out->GetText(), "9940");
}

TEST_F(LookupTest, ClickingARowFillsBothBoxesWithoutMovingTheList)
{
    WritePlaces({{"Bergen (NH)", "1861"}, {"Bergen L", "5854"}, {"Bergen", "1860"}, {"Ede", "6711"}});
    Start();
    // Filling In with "Bergen" starts a search that would match "Bergen (NH)" in row 0, yet the
    // clicked row stays selected and the list does not scroll.
    ClickRow(2);
    EXPECT_EQ(TavendorForm->In->GetText(), "Bergen");
    EXPECT_EQ(TavendorForm->Out->GetText(), "1860");
    EXPECT_EQ(List()->GetItemIndex(), 2) << "the search for \"Bergen\" matches row 0 but selects nothing";
    EXPECT_EQ(Top(), 0);
    // The Selecting flag is back to false once the click is handled.
    EXPECT_FALSE(TavendorForm->Selecting);
}

TEST_F(LookupTest, ClickingBelowTheRowsChangesNeitherBox)
{
    WritePlaces({{"Ede", "6711"}, {"Epe", "8161"}});
    Start();
    ClickRow(1);
    ASSERT_EQ(TavendorForm->Out->GetText(), "8161");
    // Ten rows below the header lies past the two rows, on empty list space.
    ClickAt(List(), 40, List()->HeaderHeight() + 10 * List()->RowHeight());
    EXPECT_EQ(TavendorForm->In->GetText(), "Epe");
    EXPECT_EQ(TavendorForm->Out->GetText(), "8161");
}

TEST_F(LookupTest, HeaderClicksSortAndReverse)
{
    WritePlaces({{"Utrecht", "3511"}, {"Amsterdam", "1011"}, {"Den Haag", "2491"}, {"Denekamp", "7591"},
                 {"'s-Gravenhage", "2491"}, {"Zwolle", "8011"}});
    Start();
    // Descending on the first click; "'s-Gravenhage" sorts by its letters between Utrecht and
    // Denekamp, and "Den Haag" comes before "Denekamp".
    ClickHeader(0);  // the initial state counts as ascending by name: descending first
    EXPECT_EQ(Names(), (std::vector<std::string>{"Zwolle", "Utrecht", "'s-Gravenhage", "Denekamp", "Den Haag", "Amsterdam"}));
    ClickHeader(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Amsterdam", "Den Haag", "Denekamp", "'s-Gravenhage", "Utrecht", "Zwolle"}));
    // A new column starts ascending; the two "2491" codes sit side by side.
    ClickHeader(1);
    EXPECT_EQ(TavendorForm->SortState.SortColumn, 1);
    EXPECT_FALSE(TavendorForm->SortState.SortDescending);
    std::vector<std::string> Codes;
    for (int I = 0; I < 6; ++I) Codes.push_back(List()->GetItems()->GetItem(I)->GetSubItems()->Get(0));
    EXPECT_EQ(Codes, (std::vector<std::string>{"1011", "2491", "2491", "3511", "7591", "8011"}));
    // A second click on the same column reverses it, so Zwolle (8011) comes first.
    ClickHeader(1);
    EXPECT_EQ(List()->GetItems()->GetItem(0)->GetCaption(), "Zwolle");
    // Back on column 0 the order starts ascending again.
    ClickHeader(0);
    EXPECT_EQ(Names().front(), "Amsterdam");
    EXPECT_FALSE(TavendorForm->SortState.SortDescending);
}

TEST_F(LookupTest, CodesSortAsTextsAndTheSearchFollowsTheCurrentOrder)
{
    WritePlaces({{"Bb", "9"}, {"Ba", "12"}, {"Bc", "100"}});
    Start();
    // As texts "100" < "12" < "9", so the order is Bc, Ba, Bb.
    ClickHeader(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bc", "Ba", "Bb"})) << "\"100\" < \"12\" < \"9\" as texts";
    // The search walks the rows in their current order, so "b" finds Bc first.
    Type("b");
    EXPECT_EQ(TavendorForm->Out->GetText(), "100");
}

TEST_F(LookupTest, EmptyListFindsNothingAndHeaderClicksChangeOnlyTheState)
{
    WriteData("");
    Start();
    Type("a");
    EXPECT_EQ(List()->GetItemIndex(), -1);
    EXPECT_TRUE(TavendorForm->Out->GetText().empty());
    // With no rows the header click only updates SortState, and no box appears.
    ClickHeader(1);
    EXPECT_EQ(TavendorForm->SortState.SortColumn, 1);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(LookupTest, OversizedFileWarnsOnceAndTheWindowOpensEmpty)
{
    // One byte over the limit: a single warning, then the window opens with an empty list.
    WriteData(std::string(50001, 'x'));
    Start();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "File too large for buffer");
    EXPECT_EQ(Boxes[0].Caption, "Error");
    EXPECT_EQ(List()->GetItems()->Count(), 0);
    EXPECT_TRUE(TavendorForm->GetVisible());
}

TEST_F(LookupTest, MissingFileShowsTheOpenErrorAndNoWindow)
{
    // SetUp wrote no data file, so WinMain fails to open it, shows the stop box, creates no window
    // and still returns 0.
    int Result = WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL);
    EXPECT_EQ(Result, 0);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Caption, "Tavendor");
    EXPECT_EQ(Boxes[0].Text, "Cannot open file TAVENDOR.DAT");
    EXPECT_EQ(Boxes[0].Type, UINT(MB_OK | MB_ICONSTOP));
    EXPECT_TRUE(Driver->Windows().empty()) << "no window of the program was created";
    EXPECT_EQ(TavendorForm, nullptr);
}

// Without a display the driver cannot start; what it says reaches the user, and the program
// still ends with 0.
TEST_F(LookupTest, NoDisplayShowsTheDriversWordsAndEndsWithZero)
{
    WriteNumbered(5);
    DoneApplication();
    InitApplication();
    GetUserHooks().MessageBox = [this](HWND, LPCSTR Text, LPCSTR Caption, UINT Type) {
        Boxes.push_back({Text, Caption, Type});
        return IDOK;
    };
    // Every driver the application asks for fails with this message.
    TApplication::SetDriverFactory([]() -> std::unique_ptr<drv::Driver> {
        throw std::runtime_error("Cannot open the X display \":7\"");
    });
    int Result = WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL);
    // The factory is reset so later applications get their drivers the usual way.
    TApplication::SetDriverFactory(nullptr);
    EXPECT_EQ(Result, 0);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Cannot open the X display \":7\"");
    EXPECT_EQ(TavendorForm, nullptr);
}

// The program starts its driver on another thread and reads its forms meanwhile: the
// application takes the driver from its factory where it first needs it, after the forms were
// read, and the loop runs as ever.
TEST_F(LookupTest, ADriverStartedElsewhereIsTakenOnceTheFormsAreRead)
{
    WriteNumbered(5);
    DoneApplication();
    InitApplication();
    // Atomic because the starter thread writes the pointer while the main thread and the idle hook
    // read it.
    std::atomic<drv::HeadlessDriver*> Started{nullptr};
    std::unique_ptr<drv::Driver> Made;
    std::thread Starter([&] {
        auto D = std::make_unique<drv::HeadlessDriver>();
        D->SetIdleHook([&Started] {
            // Once the form has a window, the idle hook asks to close it, which ends WinMain's
            // loop.
            if (TavendorForm && TavendorForm->WindowId()) Started.load()->RequestClose(TavendorForm->WindowId());
        });
        Started = D.get();
        Made = std::move(D);
    });
    int Taken = 0;
    bool FormsReadFirst = false;  // and the places loaded
    TApplication::SetDriverFactory(
        [&]() -> std::unique_ptr<drv::Driver> {
            // Counts the calls and notes whether the form and its five places already existed at
            // the first one.
            ++Taken;
            FormsReadFirst = TavendorForm && TavendorForm->ListView1->GetItems()->Count() == 5;
            // Joining makes sure Made is filled before it is moved out.
            Starter.join();
            return std::move(Made);
        },
        true);
    const int Result = WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL);
    TApplication::SetDriverFactory(nullptr);
    // Joins the thread if the factory never ran; destroying a joinable std::thread would terminate
    // the program.
    if (Starter.joinable()) Starter.join();
    EXPECT_EQ(Result, 0);
    ASSERT_NE(Started.load(), nullptr);
    EXPECT_EQ(Taken, 1);
    EXPECT_TRUE(FormsReadFirst);
    // The application ended up with the driver made on the other thread.
    EXPECT_EQ(&Application->Driver(), Started.load());
    EXPECT_TRUE(Application->GetTerminated());
    ASSERT_NE(TavendorForm, nullptr);
    EXPECT_EQ(TavendorForm->ListView1->GetItems()->Count(), 5);
    // The form was prepared while the driver started; its window has the form's icon, mask and all.
    const drv::HeadlessWindow* W = Started.load()->Window(TavendorForm->WindowId());
    ASSERT_NE(W, nullptr);
    const gfx::IconImage* Own = TavendorForm->GetIcon()->ImageFor(32);
    ASSERT_NE(Own, nullptr);
    ASSERT_FALSE(W->Icon.Color.Empty());
    EXPECT_EQ(W->Icon.Color.Pixels(), Own->Color.Pixels());
    // The mask goes along: the window manager shows the icon's background as transparent, not
    // as a square of button face.
    EXPECT_EQ(W->Icon.Mask.Pixels(), Own->Mask.Pixels());
    // A nonzero mask bit marks a transparent pixel: the corner is background, the centre is part
    // of the image.
    EXPECT_NE(W->Icon.Mask.At(0, 0), 0u);
    EXPECT_EQ(W->Icon.Mask.At(16, 16), 0u);
}

// A driver that fails in the background says so as one that fails at once does: its words reach
// the user and the program ends with 0. When the data file is missing too, both are said.
TEST_F(LookupTest, ADriverThatFailsInTheBackgroundIsReported)
{
    for (bool DataFile : {true, false}) {
        // The file is removed on each pass, so the second pass runs with no data file.
        std::filesystem::remove("TAVENDOR.DAT");
        if (DataFile) WriteNumbered(5);
        DoneApplication();
        InitApplication();
        TApplication::SetDriverFactory(
            []() -> std::unique_ptr<drv::Driver> { throw std::runtime_error("Cannot open the X display \":7\""); },
            true);
        // The failures are read from stderr here, each line prefixed with "Tavendor: ", the
        // driver's failure before the file's.
        testing::internal::CaptureStderr();
        const int Result = WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL);
        const std::string Said = testing::internal::GetCapturedStderr();
        TApplication::SetDriverFactory(nullptr);
        EXPECT_EQ(Result, 0);
        std::string Expected = "Tavendor: Cannot open the X display \":7\"\n";
        if (!DataFile) Expected += "Tavendor: Cannot open file TAVENDOR.DAT\n";
        EXPECT_EQ(Said, Expected) << "data file: " << DataFile;
        // Neither pass leaves the application with a driver.
        EXPECT_FALSE(Application->HasDriver());
    }
}

TEST_F(LookupTest, SluitenAndTheTitleBarEndTheLoopWithZero)
{
    WriteNumbered(5);
    int Step = 0;
    Driver->SetIdleHook([&] {
        // Only the first idle call acts: it clicks Sluiten (Button2) at 30,12 inside the button.
        if (++Step != 1 || !TavendorForm) return;
        TPoint P = TavendorForm->Button2->ClientToForm({30, 12});
        Driver->Click(TavendorForm->WindowId(), P.X, P.Y);
    });
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL), 0);
    EXPECT_TRUE(Application->GetTerminated());

    NewApplication();
    Step = 0;
    Driver->SetIdleHook([&] {
        // The second run closes the window as the title bar's close button would.
        if (++Step == 1 && TavendorForm) Driver->RequestClose(TavendorForm->WindowId());
    });
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL), 0);
    EXPECT_TRUE(Application->GetTerminated());
    // Neither way of closing shows any box.
    EXPECT_TRUE(Boxes.empty());
}

// Read at 150 and 200 percent, the window keeps its 96-DPI layout at the screen's scale: its
// client area grows with the scale, and every control stays inside it.
TEST_F(LookupTest, RendersTheWindowAtTheScreensScale)
{
    WriteNumbered(40);
    Start();
    const int Width96 = TavendorForm->GetClientWidth(), Height96 = TavendorForm->GetClientHeight();
    for (int Ppi : {144, 192}) {
        SCOPED_TRACE(Ppi);
        // The scale holds for this pass only; a new application and form are built under it.
        ScreenPpiGuard Scale(Ppi);
        NewApplication();
        Start();
        Type("plaats 01");
        fs::create_directories(Old / "test-output");
        const std::string Name = "lookup_" + std::to_string(Ppi) + ".png";
        // Pictures go to the original working directory, since the scratch folder is removed
        // afterwards.
        gfx::SavePng(Driver->WindowPixels(TavendorForm->WindowId()), (Old / "test-output" / Name).string());
        // At 144 PPI a width of 270 becomes 405; the tolerance of 1 covers rounding, e.g. a height
        // of 271 gives 406.5.
        EXPECT_NEAR(TavendorForm->GetClientWidth(), MulDiv(Width96, Ppi, 96), 1);
        EXPECT_NEAR(TavendorForm->GetClientHeight(), MulDiv(Height96, Ppi, 96), 1);
        const TRect Client = TavendorForm->GetClientRect();
        for (int I = 0; I < TavendorForm->ControlCount(); ++I) {
            TControl* C = TavendorForm->GetControl(I);
            // A control lies wholly inside the client area when its intersection with it equals
            // its own bounds.
            EXPECT_TRUE(Client.Intersect(C->GetBoundsRect()) == C->GetBoundsRect()) << C->GetName() << " is cut off";
        }
    }
}

TEST_F(LookupTest, RendersTheWindow)
{
    WriteNumbered(40);
    Start();
    Type("plaats 01");
    fs::create_directories(Old / "test-output");
    gfx::SavePng(Driver->WindowPixels(TavendorForm->WindowId()), (Old / "test-output" / "lookup.png").string());
    // The selected row is highlighted only while the list has the focus; the typed text is in In.
    gfx::Pixel Face = ColorRefToPixel(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Driver->WindowPixels(TavendorForm->WindowId()).At(2, 250), Face);
}

TEST_F(LookupTest, TheWindowsFormFileSurvivesAWriteAndReadBack)
{
    WritePlaces({{"Ede", "6711"}});
    Start();
    // The form as a designer would write it out as text.
    std::string Written = WriteFormText(WriteComponent(TavendorForm));
    // What a designer would save holds the layout, captions, hints and handler names.
    for (const char* Expected : {"object ListView1: TListView", "Caption = 'Gemeente'", "OnClick = ListView1Click",
                                 "OnColumnClick = ListView1ColumnClick", "object In: TEdit", "OnChange = EditChange",
                                 "Hint = 'Hier komt de gevraagde tavendor'", "Font.Style = [fsBold]",
                                 "BorderIcons = [biSystemMenu, biMinimize]", "Constraints.MaxWidth = 278"})
        EXPECT_NE(Written.find(Expected), std::string::npos) << Expected << "\n" << Written;

    // Read back into a second window: the same layout and the handlers bound again.
    const std::string Original = *FindFormResource("TTavendorForm");
    RegisterFormResource("TTavendorForm", Written);
    TTavendorForm* Second = nullptr;
    Application->CreateForm(&Second);
    // Put back at once so later forms are read from the original text.
    RegisterFormResource("TTavendorForm", Original);
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(Second->GetClientWidth(), 270);
    EXPECT_EQ(Second->Out->GetBoundsRect(), TavendorForm->Out->GetBoundsRect());
    EXPECT_EQ(Second->Button2->GetHint(), "Sluit dit venster af");
    EXPECT_EQ(Second->ListView1->Column(1)->GetWidth(), 70);
    // The second window gets a name of its own; everything below the first line is the same.
    std::string Again = WriteFormText(WriteComponent(Second));
    // The first line carries the object's name, which differs, so the comparison starts at the
    // first line break.
    EXPECT_EQ(Again.substr(Again.find('\n')), Written.substr(Written.find('\n')));
    Second->Show();
    Pump();
    TPoint P = Second->ListView1->GetItems()->GetItem(0)->GetPosition();
    P = Second->ListView1->ClientToForm({P.X + 10, P.Y + 4});
    // A click on the second form's first row runs its re-bound click handler, which fills Out with
    // that row's code.
    Driver->Click(Second->WindowId(), P.X, P.Y);
    Pump();
    EXPECT_EQ(Second->Out->GetText(), "6711");
}
