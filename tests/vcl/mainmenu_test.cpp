// SPDX-License-Identifier: MIT
// The main menu: the form's bar, its drop-downs by keyboard and mouse, shortcuts, the client
// area below the bar, and the bar's repaint and scale.
#include "tests/main/screen_ppi_guard.h"
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// A caption as a reader would say it: without '&' and "...".
std::string Plain(const AnsiString& Caption)
{
    // Drops every '&' and every '.' anywhere in the caption, so "&Openen..." becomes "Openen" and
    // "Be&werken" becomes "Bewerken"; the test tables and the click log both compare captions in
    // this form.
    std::string S;
    for (char C : Caption)
        if (C != '&' && C != '.') S += C;
    return S;
}

class MainMenuTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        // Each beep the framework asks for is only counted here, so a case can expect an exact
        // number of beeps; TearDown clears the hook because the lambda holds this fixture's
        // pointer.
        GetUserHooks().Beep = [this](UINT) { ++Beeps; };
        Menu = new TMainMenu(Form);
        Menu->SetName("MainMenu1");
        // The tree built below: Bestand holds Nieuw, Openen, a separator, Exporteren (PDF, CSV), a
        // separator and Afsluiten, so Exporteren is Bestand's item 3 and Afsluiten its item 5;
        // Bewerken holds a disabled Knippen, Kopiëren and Plakken (item 2); Verborgen is hidden;
        // Help holds Info; Extra has no items.
        TMenuItem* Bestand = Top("&Bestand");
        Sub(Bestand, "&Nieuw", ShortCut('N', TShiftState{ssCtrl}));
        Sub(Bestand, "&Openen...", ShortCut('O', TShiftState{ssCtrl}));
        Sub(Bestand, "-");
        TMenuItem* Export = Sub(Bestand, "&Exporteren");
        Sub(Export, "&PDF");
        Sub(Export, "&CSV");
        Sub(Bestand, "-");
        Sub(Bestand, "&Afsluiten");
        TMenuItem* Bewerken = Top("Be&werken");
        Sub(Bewerken, "&Knippen", ShortCut('X', TShiftState{ssCtrl}))->SetEnabled(false);
        Sub(Bewerken, "K&opi\xEBren", ShortCut('C', TShiftState{ssCtrl, ssShift}));
        Sub(Bewerken, "&Plakken");
        TMenuItem* Hidden = Top("&Verborgen");
        Sub(Hidden, "&Geheim", ShortCut('H', TShiftState{ssCtrl}));
        // Hidden only after its item is added, so its Ctrl+H shortcut exists in the tree yet must
        // never fire.
        Hidden->SetVisible(false);
        Sub(Top("&Help"), "&Info");
        Top("E&xtra");
        // The edit box gets the focus at the start of each case, so letters typed while the menu
        // is idle land in it and show as "edit:" in State().
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(8, 8, 120, 21);
        Button = new TButton(Form);
        Button->SetParent(Form);
        Button->SetBounds(8, 40, 75, 25);
        // The '&' makes Alt+S the button's accelerator; no top item starts with that letter, which
        // lets the tables tell a control's accelerator from the bar's.
        Button->SetCaption("&Sluit");
        Button->OnClick = [this](TObject*) { Ran.push_back("button"); };
        // The menu goes on the form only after the controls exist, so the bar's height is taken
        // from the client area that already holds them.
        Form->SetMenu(Menu);
    }
    void TearDown() override
    {
        // Cleared before the base tear-down so no beep raised while the form is torn down reaches
        // a fixture that is going away.
        GetUserHooks().Beep = nullptr;
        VclTest::TearDown();
    }

    TMenuItem* Item(TMenuItem* Parent, const AnsiString& Caption)
    {
        auto* I = new TMenuItem(Form);
        I->SetCaption(Caption);
        // The caption is captured by value when the item is made, so a later SetCaption does not
        // change what the log records; top items log their name too, which is how "ran:Extra"
        // appears for the item with no drop-down.
        I->OnClick = [this, Caption](TObject*) { Ran.push_back(Plain(Caption)); };
        Parent->Add(I);
        return I;
    }
    TMenuItem* Top(const AnsiString& Caption) { return Item(Menu->GetItems(), Caption); }
    TMenuItem* Sub(TMenuItem* Parent, const AnsiString& Caption, TShortCut Keys = 0)
    {
        TMenuItem* I = Item(Parent, Caption);
        // A shortcut of 0 is the default and leaves the item without one.
        I->SetShortCut(Keys);
        return I;
    }
    // Returns the index among all top items, hidden ones included, matching by Plain caption; -1
    // when no item has that caption.
    int TopIndex(const char* Plain_) const
    {
        for (int I = 0; I < Menu->GetItems()->Count(); ++I)
            if (Plain(Menu->GetItems()->GetItem(I)->GetCaption()) == Plain_) return I;
        return -1;
    }

    // What a user sees of the menu now: "idle", "bar Top" (selected, nothing open), "open Item"
    // or "open Item > Hot"; then what ran, and what the edit box got.
    std::string State() const
    {
        std::string S;
        // An open drop-down takes precedence over a merely selected bar; the hot item is optional,
        // so "open Bestand" alone means a drop-down with nothing highlighted.
        if (Menu->IsOpen()) {
            S = "open " + Plain(Menu->GetOpenItem()->GetCaption());
            if (TMenuItem* H = Menu->GetHotItem()) S += " > " + Plain(H->GetCaption());
        } else if (Menu->IsActive()) {
            // Only reached when the bar is active, where the hot index names the selected top
            // item.
            S = "bar " + Plain(Menu->GetItems()->GetItem(Menu->GetHotIndex())->GetCaption());
        } else {
            S = "idle";
        }
        // Clicks are appended in the order they ran, then the edit text only if it is not empty.
        for (const std::string& R : Ran) S += " ran:" + R;
        if (!Edit->GetText().empty()) S += " edit:" + Edit->GetText();
        return S;
    }

    // Steps: "Alt" (pressed and released alone), "Alt+B", "Ctrl+O", "Down", "t:o" (typed) ...
    void Keys(const std::string& Steps)
    {
        std::istringstream In(Steps);
        std::string W;
        while (In >> W) {
            // A "t:" word is typed as text rather than pressed as a named key, so "t:o" reaches
            // whatever holds the keyboard as the letter o.
            if (W.rfind("t:", 0) == 0) {
                Type(W.substr(2));
                continue;
            }
            uint32_t Mods = 0;
            // Strips modifier prefixes in any order and combination: "Shift+Ctrl+C" leaves Mods
            // with Shift and Ctrl set and W as "C".
            for (;;) {
                if (W.rfind("Alt+", 0) == 0) Mods |= drv::modAlt, W = W.substr(4);
                else if (W.rfind("Ctrl+", 0) == 0) Mods |= drv::modCtrl, W = W.substr(5);
                else if (W.rfind("Shift+", 0) == 0) Mods |= drv::modShift, W = W.substr(6);
                else break;
            }
            // For an Alt chord the Alt key itself is held down around the other key and released
            // after it, as a user would press it; a bare "Alt" step instead presses and releases
            // Alt alone.
            if (Mods & drv::modAlt) Driver->KeyDown(VK_MENU, drv::modAlt);
            // Named keys map to their virtual-key codes and a single character to its own code, so
            // "B" in "Alt+B" is sent as 'B'; anything else gives 0.
            uint32_t Vk = W == "Alt" ? VK_MENU : W == "Down" ? VK_DOWN : W == "Up" ? VK_UP : W == "Left" ? VK_LEFT
                        : W == "Right" ? VK_RIGHT : W == "Esc" ? VK_ESCAPE : W == "Enter" ? VK_RETURN
                        : W == "F10" ? VK_F10 : W == "Shift" ? VK_SHIFT : W.size() == 1 ? uint32_t(W[0]) : 0;
            // An unknown step name fails the case at once instead of sending key 0.
            ASSERT_NE(Vk, 0u) << W;
            // A bare Alt is sent with the Alt flag set, as a real Alt key reports itself while
            // down.
            Driver->PressKey(Vk, Vk == VK_MENU ? drv::modAlt : Mods);
            if (Mods & drv::modAlt) Driver->KeyUp(VK_MENU);
            // Each step is pumped before the next, so the menu has handled one key before it sees
            // the following one.
            Pump();
        }
    }

    TPoint TopCentre(const char* Caption) const
    {
        // The middle of a top item's rectangle in the form window's coordinates, with integer
        // halves rounded down.
        TRect R = Menu->ItemRect(TopIndex(Caption));
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    // Screen point of the middle of the open window's item with this caption.
    const drv::HeadlessWindow* MenuWindowOf(const TMenuItem* Parent) const
    {
        // The windows show in the order they opened: the Nth menu window is level N.
        int Level = 0;
        // Counts the parent's ancestors: for Bestand the count is 1 (its parent is the items root,
        // which has none), for Exporteren it is 2, so Exporteren's items sit in the second menu
        // window.
        for (const TMenuItem* P = Parent; P->GetParent(); P = P->GetParent()) ++Level;
        int Seen = 0;
        for (const drv::HeadlessWindow* W : Driver->VisibleWindows())
            if (W->Desc.Kind == drv::WindowKind::Menu && ++Seen == Level) return W;
        return nullptr;
    }

    // Mouse steps over the bar ("bar:Bestand") and the open windows ("item:Openen"), each a
    // "click", "move" or "press"/"release"; "wait" lets the menu's pause of 400 ms pass, "wait399"
    // a millisecond less.
    void Mouse(const std::string& Steps)
    {
        std::istringstream In(Steps);
        std::string W;
        while (In >> W) {
            if (W.rfind("wait", 0) == 0) {
                // "wait" advances the clock 400 ms; any other "wait" word advances by its number,
                // so "wait399" gives 399 and "wait1" gives 1.
                Driver->AdvanceClock(W == "wait" ? 400 : std::stoul(W.substr(4)));
                Pump();
                continue;
            }
            // "click-bar:Bestand" splits into What "click", Where "bar" and Name "Bestand"; for
            // "click-form:x" the name is not used.
            const size_t Colon = W.find(':'), Dash = W.find('-');
            const std::string What = W.substr(0, Dash), Where = W.substr(Dash + 1, Colon - Dash - 1),
                              Name = W.substr(Colon + 1);
            drv::WindowId Win = Window();
            int X = 0, Y = 0;
            if (Where == "bar") {
                TPoint P = TopCentre(Name.c_str());
                X = P.X, Y = P.Y;
            } else if (Where == "form") {
                // A fixed point in the form window, below the bar and away from the edit box and
                // the button.
                X = 200, Y = 150;
            } else {
                // An item of an open window: found by its caption among the open items' parents.
                TMenuItem* Found = nullptr;
                // Looks through the open item's children first, then its parent's and so on up, so
                // an item of the submenu and one of the drop-down under it can both be reached
                // while the submenu is open.
                for (TMenuItem* P = Menu->GetOpenItem(); P && !Found; P = P->GetParent())
                    for (int I = 0; I < P->Count(); ++I)
                        if (Plain(P->GetItem(I)->GetCaption()) == Name) Found = P->GetItem(I);
                ASSERT_NE(Found, nullptr) << Name;
                const drv::HeadlessWindow* M = MenuWindowOf(Found->GetParent());
                ASSERT_NE(M, nullptr) << Name;
                // A three-pixel frame, 17-pixel items, 9-pixel separators.
                int Top = 3;
                // Sums the heights of the visible items before the target: for Afsluiten (item 5)
                // that is 3 + 17 + 17 + 9 + 17 + 9 = 72, and the point is 8 pixels below at Y 80,
                // X 20.
                for (int I = 0; I < Found->GetParent()->IndexOf(Found); ++I)
                    if (Found->GetParent()->GetItem(I)->GetVisible())
                        Top += Found->GetParent()->GetItem(I)->IsLine() ? 9 : 17;
                Win = M->Id, X = 20, Y = Top + 8;
                if (What == "release") {
                    // A held press keeps the pointer with the form's window, as X grabs it.
                    X += M->Bounds.Left - (Form->GetLeft() + Form->FrameInsets().Left);
                    Y += M->Bounds.Top - (Form->GetTop() + Form->FrameInsets().Top);
                    Win = Window();
                }
            }
            if (What == "click") Driver->Click(Win, X, Y);
            else if (What == "move") Driver->MoveMouse(Win, X, Y);
            else if (What == "press") Driver->Press(Win, X, Y);
            else if (What == "release") Driver->Release(Win, X, Y);
            else FAIL() << W;
            // Pumped after each mouse step, like the keyboard steps, so each event is handled
            // before the next.
            Pump();
        }
    }

    TMainMenu* Menu = nullptr;
    TEdit* Edit = nullptr;
    TButton* Button = nullptr;
    // Plain captions of every item or button that ran, in order; cleared between cases.
    std::vector<std::string> Ran;
    int Beeps = 0;
};

// One table row: the steps to send, the State() text expected after them, and the number of beeps
// expected, 0 unless given.
struct Sequence {
    const char* Steps;
    const char* State;
    int Beeps = 0;
};

} // namespace

TEST_F(MainMenuTest, KeySequencesSelectOpenMoveAndChoose)
{
    // The cases are independent: before each the menu is closed, the edit box is emptied and
    // focused and the log and beep count cleared, so "Alt Esc t:q" shows the q reaching the edit
    // box once the bar lets go.
    const Sequence Cases[] = {
        {"Alt", "bar Bestand"},
        {"Alt Alt", "idle"},
        {"Alt Right", "bar Bewerken"},
        {"Alt Left", "bar Extra", 0},  // wraps, past the hidden item
        {"Alt Right Right", "bar Help"},
        {"Alt Down", "open Bestand > Nieuw"},
        {"Alt Enter", "open Bestand > Nieuw"},
        {"Alt Down Down Down", "open Bestand > Exporteren"},  // past the separator
        {"Alt Down Up", "open Bestand > Afsluiten"},
        {"Alt Down Esc", "bar Bestand"},
        {"Alt Down Esc Esc", "idle"},
        {"Alt Down Esc Right Down", "open Bewerken > Kopiren"},
        {"Alt Down Right", "open Bewerken > Kopiren"},  // the disabled first item is passed over
        {"Alt Down Left", "bar Extra"},                  // an item without items only highlights
        {"Alt t:w", "open Bewerken > Kopiren"},
        {"Alt t:q", "bar Bestand", 1},
        {"Alt Esc", "idle"},
        {"Alt Esc t:q", "idle edit:q"},
        {"Alt+W", "open Bewerken > Kopiren"},
        {"Alt+B t:o", "idle ran:Openen"},
        {"Alt+B Down Down Right", "open Exporteren > PDF"},
        {"Alt+B Down Down Right Left", "open Bestand > Exporteren"},
        {"Alt+B Down Down Right Right", "open Bewerken > Kopiren"},
        {"Alt+B t:e t:c", "idle ran:CSV"},
        {"Alt+B t:e Esc", "open Bestand > Exporteren"},
        {"Alt+B Down Enter", "idle ran:Openen"},
        {"Alt+B Up Enter", "idle ran:Afsluiten"},
        {"Alt+B t:z", "open Bestand > Nieuw", 1},
        {"Alt+B Alt", "idle"},
        {"Alt+X", "idle ran:Extra"},
        {"Alt Left Enter", "idle ran:Extra"},
        {"Alt+S", "idle ran:button"},  // no top item: the button's accelerator
        {"Alt+V", "idle"},             // the hidden item's letter opens nothing
        {"F10", "bar Bestand"},
        {"F10 F10", "idle"},
        {"F10 Right Enter", "open Bewerken > Kopiren"},
        {"Ctrl+O", "idle ran:Openen"},
        {"Ctrl+X", "idle"},        // disabled
        {"Ctrl+H", "idle"},        // under a hidden item
        {"Ctrl+C", "idle"},        // the shortcut is Shift+Ctrl+C
        {"Shift+Ctrl+C", "idle ran:Kopiren"},
        {"Alt Ctrl+O", "bar Bestand"},  // the selected bar keeps the keys
    };
    // The form must be showing before keys reach it; the table itself is built before.
    Show();
    for (const Sequence& C : Cases) {
        SCOPED_TRACE(C.Steps);
        // Closing first guarantees each case starts from "idle", whatever the previous one left
        // open.
        Menu->CancelMenu();
        Edit->SetText("");
        Edit->SetFocus();
        Ran.clear();
        Beeps = 0;
        Keys(C.Steps);
        // Shown with the umlaut dropped: "Kopiren" is "Kopiëren".
        std::string S = State();
        std::erase(S, '\xEB');
        EXPECT_EQ(S, C.State);
        EXPECT_EQ(Beeps, C.Beeps);
    }
}

// An Alt press counts as a tap that selects the bar only when nothing else happens between its
// down and its up.
TEST_F(MainMenuTest, AltTapWithAnotherKeyBetweenDoesNotSelectTheBar)
{
    Show();
    // Alt goes down, Shift is pressed and released while Alt is held, then Alt comes up: the Shift
    // in between must stop the bar from being selected.
    Driver->KeyDown(VK_MENU, drv::modAlt);
    Driver->PressKey(VK_SHIFT, drv::modAlt | drv::modShift);
    Driver->KeyUp(VK_MENU);
    Pump();
    EXPECT_EQ(State(), "idle");
    Driver->KeyDown(VK_MENU, drv::modAlt);
    // A mouse click while Alt is held likewise cancels the tap.
    Driver->Click(Window(), 200, 150);
    Driver->KeyUp(VK_MENU);
    Pump();
    EXPECT_EQ(State(), "idle") << "a click between";
    // The same Alt with nothing between does select the bar, which shows the two idle results come
    // from the interruptions and not from a bar that ignores Alt.
    Keys("Alt");
    EXPECT_EQ(State(), "bar Bestand") << "and alone it does";
}

TEST_F(MainMenuTest, MousePathsOpenSwitchCloseAndChoose)
{
    // Each case starts with the menu closed and the log empty; the expected text has no "> item"
    // part when the pointer left nothing highlighted in the drop-down.
    const Sequence Cases[] = {
        {"click-bar:Bestand", "open Bestand"},
        {"click-bar:Bestand click-bar:Bestand", "idle"},
        {"click-bar:Bestand move-bar:Bewerken", "open Bewerken"},
        {"click-bar:Bestand move-bar:Help move-bar:Bestand", "open Bestand"},
        {"click-bar:Bestand click-bar:Help", "idle"},  // the way there opened it; a click on the open item closes
        {"click-bar:Bestand click-item:Openen", "idle ran:Openen"},
        {"click-bar:Bestand move-item:Openen", "open Bestand > Openen"},
        {"click-bar:Bestand move-item:Exporteren wait", "open Exporteren"},
        {"click-bar:Bestand move-item:Exporteren wait click-item:PDF", "idle ran:PDF"},
        {"click-bar:Bestand click-item:Exporteren", "open Exporteren"},
        {"click-bar:Bestand move-item:Exporteren wait move-item:Afsluiten wait", "open Bestand > Afsluiten"},
        {"click-bar:Bewerken click-item:Knippen", "open Bewerken"},  // disabled: stays open
        {"click-bar:Bestand click-form:x", "idle"},
        {"click-bar:Extra", "idle ran:Extra"},
        {"press-bar:Bestand release-item:Openen", "idle ran:Openen"},
        {"move-bar:Help", "idle"},
    };
    Show();
    for (const Sequence& C : Cases) {
        SCOPED_TRACE(C.Steps);
        Menu->CancelMenu();
        Ran.clear();
        Mouse(C.Steps);
        EXPECT_EQ(State(), C.State);
        // The pointer is moved onto the form between cases so a hover left over from one case does
        // not highlight a top item in the next.
        Driver->MoveMouse(Window(), 200, 150);
        Pump();
    }
}

TEST_F(MainMenuTest, HoverHighlightsATopItemAndAPressBelowTheBarReachesTheForm)
{
    Show();
    // Hovering a top item without a click only highlights it: the hot index is set yet the bar
    // stays inactive.
    const TPoint Help = TopCentre("Help");
    Driver->MoveMouse(Window(), Help.X, Help.Y);
    Pump();
    EXPECT_EQ(Menu->GetHotIndex(), TopIndex("Help"));
    EXPECT_FALSE(Menu->IsActive());
    const TRect R = Menu->ItemRect(TopIndex("Help"));
    // The item's pixel just inside its corner shows the highlight colour while hovered, and
    // returns to the bar colour once the pointer leaves.
    EXPECT_EQ(PixelAt(R.Left + 1, R.Top + 1), ColorRefToPixel(GetSysColor(COLOR_MENUHILIGHT)));
    // A point 100 pixels below the bar is off every top item, so the hot index goes back to -1.
    Driver->MoveMouse(Window(), Help.X, Menu->BarHeight() + 100);
    Pump();
    EXPECT_EQ(Menu->GetHotIndex(), -1);
    EXPECT_EQ(PixelAt(R.Left + 1, R.Top + 1), ColorRefToPixel(GetSysColor(COLOR_MENUBAR)));
    // The button lies at client (8, 40): in the window that is 20 pixels further down.
    Driver->Click(Window(), 12, Menu->BarHeight() + 44);
    Pump();
    EXPECT_EQ(State(), "idle ran:button");
    Ran.clear();
    // Window Y 44 is client Y 24, which falls in the edit box's rows 8 to 29, so the button does
    // not run.
    Driver->Click(Window(), 12, 44);
    Pump();
    EXPECT_EQ(State(), "idle") << "20 pixels higher is over the edit box, not the button";
}

TEST_F(MainMenuTest, ClientAreaLiesBelowTheBar)
{
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetAlign(alTop);
    Panel->SetHeight(30);
    Panel->SetColor(clRed);
    auto* Rest = new TPanel(Form);
    Rest->SetParent(Form);
    Rest->SetAlign(alClient);
    struct Case {
        const char* Name;
        bool WithMenu;
        // Expected client height, the panel's top in form coordinates and the height left for the
        // client-aligned panel, for a 200-pixel window client.
        int ClientHeight, PanelY, RestHeight;
    } Cases[] = {
        {"with a menu", true, 180, 20, 150},
        {"without", false, 200, 0, 170},
        {"with it again", true, 180, 20, 150},
    };
    // The same form switches its menu on, off and on again, so the client area must follow both
    // ways: 200 with no bar, 200 - 20 = 180 with one, and the rest panel gets that minus the
    // 30-pixel top panel.
    Show();
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Form->SetMenu(C.WithMenu ? Menu : nullptr);
        Pump();
        // The form's height stays 234, which is the 200-pixel window client plus 34 of frame,
        // whether or not part of the client goes to the bar.
        EXPECT_EQ(Form->GetHeight(), 234) << "the height counts frame and bar";
        EXPECT_EQ(Form->GetClientHeight(), C.ClientHeight);
        // Client coordinates start at 0 below the bar: the top panel is at client 0 yet at form Y
        // 20 when the bar is there.
        EXPECT_EQ(Form->GetClientRect().Top, 0);
        EXPECT_EQ(Panel->GetTop(), 0);
        EXPECT_EQ(Panel->ClientToForm({0, 0}).Y, C.PanelY);
        EXPECT_EQ(Rest->GetHeight(), C.RestHeight);
        EXPECT_EQ(Panel->ClientToScreen({0, 0}).Y, 100 + 30 + C.PanelY);
        // The red panel's pixels start right below the bar, at Y 35 with the bar and Y 15 without.
        EXPECT_EQ(PixelAt(150, C.PanelY + 15), ColorRefToPixel(RGB(255, 0, 0)));
        if (C.WithMenu) {
            // The last column of the bar's row is in the bar colour, so the bar spans the full
            // width.
            EXPECT_EQ(PixelAt(299, 10), ColorRefToPixel(GetSysColor(COLOR_MENUBAR)));
        }
        EXPECT_EQ(Driver->WindowPixels(Window()).Height(), 200) << "the window's client holds bar and form";
    }
    // Deleting the menu must detach it from the form and hand its rows back to the client area.
    delete Menu;
    EXPECT_EQ(Form->GetMenu(), nullptr) << "a destroyed menu leaves the form";
    EXPECT_EQ(Form->GetClientHeight(), 200);
}

TEST_F(MainMenuTest, AFormFileNamesItsMenuAndItsClientHeightIsBelowTheBar)
{
    const std::string Text = R"(object Menu1: TForm
  Left = 10
  Top = 10
  ClientHeight = 150
  ClientWidth = 300
  Menu = MainMenu1
  PixelsPerInch = 96
  object Panel1: TPanel
    Left = 0
    Top = 4
    Width = 300
    Height = 13
    Align = alBottom
  end
  object MainMenu1: TMainMenu
    object Bestand1: TMenuItem
      Caption = '&Bestand'
      object Openen1: TMenuItem
        Caption = '&Openen...'
        ShortCut = 16463
      end
      object Sub1: TMenuItem
        Caption = '&Meer'
        object Diep1: TMenuItem
          Caption = '&Diep'
          Enabled = False
        end
      end
    end
  end
end)";
    // The same text is read at 96 and at 192 pixels per inch; the guard restores the screen's
    // setting when each pass ends.
    for (int Ppi : {96, 192}) {
        SCOPED_TRACE(Ppi);
        ScreenPpiGuard Dpi(Ppi);
        const int Scale = Ppi / 96;
        auto* F = new TForm(Application);
        TReader(F).ReadRootComponent(ParseFormText(Text));
        auto* M = static_cast<TMainMenu*>(F->FindComponent("MainMenu1"));
        ASSERT_NE(M, nullptr);
        EXPECT_EQ(F->GetMenu(), M);
        // Client sizes in the file are at 96 per inch and scale by 2 at 192: 150 becomes 300 and
        // 300 becomes 600.
        EXPECT_EQ(F->GetClientHeight(), 150 * Scale);
        EXPECT_EQ(F->GetClientWidth(), 300 * Scale);
        // The form height is the scaled client height, 34 of frame that does not scale, and the
        // bar at 20 per 96 per inch: 150 + 34 + 20 = 204 at 96, 300 + 34 + 40 = 374 at 192.
        EXPECT_EQ(F->GetHeight(), 150 * Scale + 34 + 20 * Scale);
        // The panel's Top of 4 in the file gives way to its bottom alignment: (150 - 13) * 2 = 274
        // at 192 per inch.
        EXPECT_EQ(static_cast<TPanel*>(F->FindComponent("Panel1"))->GetTop(), (150 - 13) * Scale)
            << "aligned to the bottom of the client area";
        // Bestand's item 1 is Meer, and its item 0 is the nested disabled Diep, so items read at
        // any depth.
        EXPECT_EQ(M->GetItems()->GetItem(0)->GetItem(1)->GetItem(0)->GetCaption(), "&Diep");
        // Writing back must give the client height at the current scale, not the height with the
        // bar added, and must still name the menu.
        const std::string Written = WriteFormText(WriteComponent(F));
        EXPECT_NE(Written.find("ClientHeight = " + std::to_string(150 * Scale)), std::string::npos) << Written;
        EXPECT_NE(Written.find("Menu = MainMenu1"), std::string::npos) << Written;
        // Read back, the same client area.
        const int Height = F->GetHeight();
        delete F;
        auto* Again = new TForm(Application);
        TReader(Again).ReadRootComponent(ParseFormText(Written));
        EXPECT_EQ(Again->GetClientHeight(), 150 * Scale);
        EXPECT_EQ(Again->GetHeight(), Height);
        // A second write of the read-back form gives exactly the same text, so reading and writing
        // lose nothing.
        EXPECT_EQ(WriteFormText(WriteComponent(Again)), Written);
        delete Again;
    }
}

TEST_F(MainMenuTest, BarAndDropDownsScaleWithTheScreen)
{
    struct Case {
        // Per screen setting: the bar height, one drop-down item's height and the drop-down
        // window's frame on each side, all doubling from 96 to 192.
        int Ppi, Bar, ItemHeight, Frame;
    } Cases[] = {{96, 20, 17, 3}, {192, 40, 34, 6}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Ppi);
        ScreenPpiGuard Dpi(C.Ppi);
        // Hidden and without its menu while resized, so the bar is laid out anew at the current
        // scale when the menu is set again.
        Form->Hide();
        Form->SetMenu(nullptr);
        // Wide enough for one row at either scale.
        Form->SetBounds(100, 100, 8 + 300 * C.Ppi / 96, 234);
        Form->SetMenu(Menu);
        Show();
        EXPECT_EQ(Menu->BarHeight(), C.Bar);
        EXPECT_EQ(Form->GetClientHeight(), 200 - C.Bar);
        const TRect R = Menu->ItemRect(TopIndex("Help"));
        // A top item is one pixel shorter than the bar per 20 of bar: 20 - 1 = 19 at 96, 40 - 2 =
        // 38 at 192.
        EXPECT_EQ(R.Height(), C.Bar - C.Bar / 20);
        Keys("Alt+H");
        const TRect W = Menu->OpenWindowRect();
        // Alt+H opens Help, whose drop-down holds only Info: 17 + 2 * 3 = 23 pixels high at 96, 34
        // + 2 * 6 = 46 at 192.
        EXPECT_EQ(W.Height(), C.ItemHeight + 2 * C.Frame) << "one item";
        // The drop-down's screen position is the form's client origin on screen, moved down by the
        // bar and across to the top item's left edge.
        EXPECT_EQ(W.Top, Form->GetTop() + Form->FrameInsets().Top + C.Bar) << "just below the bar";
        EXPECT_EQ(W.Left, Form->GetLeft() + Form->FrameInsets().Left + R.Left);
        Menu->CancelMenu();
    }
    // The width of a top item follows its caption at the screen's font.
    ScreenPpiGuard Dpi(96);
    // Measured at 96, then the screen is switched to 192 inside the same guard, which restores the
    // setting when the test ends.
    const int Narrow = Menu->ItemRect(TopIndex("Help")).Width();
    SetScreenLogPixels(192);
    const int Wide = Menu->ItemRect(TopIndex("Help")).Width();
    // A caption drawn at twice the font size is about twice as wide; up to 3 pixels either way is
    // allowed for rounding.
    EXPECT_GE(Wide, 2 * Narrow - 3);
    EXPECT_LE(Wide, 2 * Narrow + 3);
}

TEST_F(MainMenuTest, TheBarRepaintsWhenItsItemsChange)
{
    TMenuItem* Help = Menu->GetItems()->GetItem(TopIndex("Help"));
    TMenuItem* Extra = Menu->GetItems()->GetItem(TopIndex("Extra"));
    TMenuItem* Hidden = Menu->GetItems()->GetItem(TopIndex("Verborgen"));
    struct Case {
        const char* Name;
        std::function<void()> Change;
    } Cases[] = {
        {"caption", [&] { Help->SetCaption("&Hulp en info"); }},
        {"disabled", [&] { Help->SetEnabled(false); }},
        {"enabled", [&] { Help->SetEnabled(true); }},
        {"shown", [&] { Hidden->SetVisible(true); }},
        {"hidden", [&] { Hidden->SetVisible(false); }},
        {"removed", [&] { Menu->GetItems()->Remove(Extra); }},
        {"added", [&] { Menu->GetItems()->Insert(0, Extra); }},
        {"deleted", [&] { delete Extra; }},
    };
    Show();
    // Copies every pixel of the bar's rows across the window's full width, taken at the bar height
    // of that moment.
    auto BarPixels = [&] {
        const gfx::Surface& S = Driver->WindowPixels(Window());
        std::vector<gfx::Pixel> Out;
        for (int Y = 0; Y < Menu->BarHeight(); ++Y)
            for (int X = 0; X < S.Width(); ++X) Out.push_back(S.At(X, Y));
        return Out;
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Before = BarPixels();
        C.Change();
        Pump();
        const auto After = BarPixels();
        // Every change must show without any call other than a pump.
        EXPECT_NE(After, Before) << "the change shows";
        // A repaint of the whole form must give the same pixels the change drew, so the change did
        // not leave a partly updated bar.
        Form->InvalidateFormRect(Form->SurfaceRect());
        Pump();
        EXPECT_EQ(BarPixels(), After) << "as a whole repaint draws it";
    }
}

TEST_F(MainMenuTest, AChangeUnderAnOpenDropDownClosesIt)
{
    Show();
    // Opens Bestand, moves down to Exporteren and opens its submenu, so two menu windows are
    // showing.
    Keys("Alt+B Down Down Right");
    ASSERT_EQ(State(), "open Exporteren > PDF");
    // Exporteren is Bestand's item 3, and it is destroyed while its own items are on screen.
    delete Menu->GetItems()->GetItem(0)->GetItem(3);  // Exporteren, with the window showing its items
    Pump();
    // The open drop-downs close and the bar lets go, instead of showing items of an item that is
    // gone.
    EXPECT_EQ(State(), "idle");
    // The menu still works afterwards: Alt+B opens Bestand with its first item highlighted.
    Keys("Alt+B");
    EXPECT_EQ(State(), "open Bestand > Nieuw");
}

TEST_F(VclTest, AMenuItemCannotGoBelowItselfAndADeepTreeIsFreedWithoutRecursion)
{
    auto* Root = new TMenuItem(nullptr);
    auto* Child = new TMenuItem(nullptr);
    Root->Add(Child);
    // Adding an item beneath itself or beneath its own child throws, and each refusal leaves both
    // items as they were: Root still has no parent and Child no items.
    EXPECT_THROW(Child->Add(Root), EInvalidOperation);
    EXPECT_THROW(Child->Add(Child), EInvalidOperation);
    EXPECT_EQ(Root->GetParent(), nullptr);
    EXPECT_EQ(Child->Count(), 0);
    // Deeper than a stack takes one frame per level; built from the bottom up.
    auto* Deepest = new TMenuItem(nullptr);
    Deepest->SetShortCut(ShortCut('Q', TShiftState{ssCtrl}));
    int Clicked = 0;
    Deepest->OnClick = [&](TObject*) { ++Clicked; };
    TMenuItem* Chain = Deepest;
    for (int I = 0; I < 200000; ++I) {
        auto* Up = new TMenuItem(nullptr);
        Up->Add(Chain);
        Chain = Up;
    }
    // The chain hangs from Child, which hangs from Root, so the shortcut lies 200002 levels below
    // Root.
    Child->Add(Chain);
    auto* Menu = new TMainMenu(nullptr);
    Menu->GetItems()->Add(Root);
    // The shortcut search must reach the deepest item, report a match and run its click exactly
    // once.
    EXPECT_TRUE(Menu->IsShortCut(ShortCut('Q', TShiftState{ssCtrl})));
    EXPECT_EQ(Clicked, 1);
    // A shortcut no item has is not matched, which makes the search walk the whole chain.
    EXPECT_FALSE(Menu->IsShortCut(ShortCut('W', TShiftState{ssCtrl})));
    // Deleting the menu runs over the same deep chain.
    delete Menu;
}

TEST_F(MainMenuTest, AltLetterGoesToAControlBeforeTheBarAndToTheBarWhenNoControlTakesIt)
{
    auto* Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(140, 8, 120, 21);
    auto* Label = new TLabel(Form);
    Label->SetParent(Form);
    Label->SetBounds(140, 40, 60, 13);
    auto* Check = new TCheckBox(Form);
    Check->SetParent(Form);
    Check->SetBounds(140, 60, 120, 17);
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(8, 80, 120, 40);
    auto* Inner = new TCheckBox(Form);
    Inner->SetParent(Panel);
    Inner->SetBounds(4, 4, 100, 17);
    auto* Pages = new TPageControl(Form);
    Pages->SetParent(Form);
    Pages->SetBounds(140, 90, 150, 80);
    TTabSheet* Sheets[2];
    for (TTabSheet*& S : Sheets) {
        S = new TTabSheet(Form);
        S->SetPageControl(Pages);
        S->SetCaption("Blad");
    }
    auto* OnSheet = new TCheckBox(Form);
    OnSheet->SetParent(Sheets[1]);
    OnSheet->SetBounds(4, 4, 100, 17);
    // Afsluiten is Bestand's item 5 and Plakken is Bewerken's item 2; both start without a
    // shortcut and get one only in the cases that need it.
    TMenuItem* Afsluiten = Menu->GetItems()->GetItem(0)->GetItem(5);
    ASSERT_EQ(Afsluiten->GetCaption(), "&Afsluiten");
    TMenuItem* Plakken = Menu->GetItems()->GetItem(TopIndex("Bewerken"))->GetItem(2);
    ASSERT_EQ(Plakken->GetCaption(), "&Plakken");

    struct Case {
        const char* Name;
        std::function<void()> Setup;
        const char* Keys;
        // " check", " inner" and " onsheet" follow the State() text for each check box left
        // checked.
        const char* State;  // the menu's State(), then "checked" for whichever box got checked
        // When set, the control expected to hold the focus after the keys.
        TWinControl* Focus = nullptr;
    } Cases[] = {
        {"a letter only the bar has", [] {}, "Alt+B", "open Bestand > Nieuw"},
        {"a letter only a button has", [] {}, "Alt+S", "idle ran:button"},
        {"a label's letter on both: the label", [&] { Label->SetCaption("Be&werk:"); Label->SetFocusControl(Other); },
         "Alt+W", "idle", Other},
        {"a check box's letter on both: the box", [&] { Check->SetCaption("&Help tonen"); }, "Alt+H", "idle check"},
        {"a button's letter on both: the button", [&] { Button->SetCaption("E&xtra knop"); }, "Alt+X", "idle ran:button"},
        {"a disabled check box", [&] { Check->SetCaption("&Help tonen"); Check->SetEnabled(false); },
         "Alt+H", "open Help > Info"},
        {"a hidden button", [&] { Button->SetCaption("E&xtra knop"); Button->SetVisible(false); }, "Alt+X", "idle ran:Extra"},
        {"a label whose control cannot take the focus",
         [&] { Label->SetCaption("Be&werk:"); Label->SetFocusControl(Other); Other->SetEnabled(false); }, "Alt+W",
         "open Bewerken > Kopiren", Edit},
        {"a box in a disabled panel", [&] { Inner->SetCaption("&Bestand"); Panel->SetEnabled(false); }, "Alt+B",
         "open Bestand > Nieuw"},
        {"a box on the hidden sheet", [&] { OnSheet->SetCaption("&Bestand"); Pages->SetActivePage(Sheets[0]); },
         "Alt+B", "open Bestand > Nieuw"},
        {"the same box on the shown sheet", [&] { OnSheet->SetCaption("&Bestand"); Pages->SetActivePage(Sheets[1]); },
         "Alt+B", "idle onsheet"},
        {"an item's Alt shortcut before the button", [&] { Afsluiten->SetShortCut(ShortCut('S', TShiftState{ssAlt})); },
         "Alt+S", "idle ran:Afsluiten"},
        {"an item's shortcut before the focused edit box", [&] { Plakken->SetShortCut(ShortCut('V', TShiftState{ssCtrl})); },
         "Ctrl+V", "idle ran:Plakken"},
        {"a selected bar takes the letter itself", [&] { Button->SetCaption("E&xtra knop"); }, "Alt Alt+X",
         "idle ran:Extra"},
    };
    Show();
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Every control is brought back to the same neutral state before each case's setup, so a
        // case sees only the changes its own setup makes.
        for (TCustomCheckBox* B : {static_cast<TCustomCheckBox*>(Check), static_cast<TCustomCheckBox*>(Inner),
                                   static_cast<TCustomCheckBox*>(OnSheet)}) {
            B->SetCaption("");
            B->SetChecked(false);
            B->SetEnabled(true);
        }
        Label->SetCaption("");
        Label->SetFocusControl(nullptr);
        Button->SetCaption("&Sluit");
        Button->SetVisible(true);
        Other->SetEnabled(true);
        Panel->SetEnabled(true);
        Afsluiten->SetShortCut(0);
        Plakken->SetShortCut(0);
        // The first, empty sheet is shown by default; the sheet cases pick a sheet in their setup.
        Pages->SetActivePage(Sheets[0]);
        C.Setup();
        // Closed after the setup, so a setup that changes items cannot leave the menu open for the
        // keys.
        Menu->CancelMenu();
        Edit->SetText("");
        // The edit box is focused again because a case such as the label one moves the focus
        // elsewhere.
        Edit->SetFocus();
        Ran.clear();
        Keys(C.Keys);
        std::string S = State();
        std::erase(S, '\xEB');
        if (Check->GetChecked()) S += " check";
        if (Inner->GetChecked()) S += " inner";
        if (OnSheet->GetChecked()) S += " onsheet";
        EXPECT_EQ(S, C.State);
        if (C.Focus) {
            EXPECT_EQ(Form->GetActiveControl(), C.Focus);
        }
    }
}

TEST_F(MainMenuTest, TheArrowsCarryAnOpenDropDownPastADisabledTopItemAndRoundTheBar)
{
    // Disabling a top item keeps it on the bar and reachable by the arrows; it only cannot drop
    // down.
    Menu->GetItems()->GetItem(TopIndex("Bewerken"))->SetEnabled(false);
    // The bar: Bestand, Bewerken (disabled), Help, Extra (no items); Verborgen is hidden.
    const Sequence Cases[] = {
        {"Alt+B Right", "bar Bewerken"},  // highlighted, and nothing to drop down
        {"Alt+B Right Right", "open Help > Info"},
        {"Alt+B Right Left", "open Bestand > Nieuw"},
        {"Alt+B Right Down", "bar Bewerken"},
        {"Alt+B Right Enter", "bar Bewerken"},
        {"Alt+B Left", "bar Extra"},
        {"Alt+B Left Left", "open Help > Info"},
        {"Alt+B Left Right", "open Bestand > Nieuw"},  // round from the last to the first
        {"Alt+H Right Right", "open Bestand > Nieuw"},
        {"Alt+H Right Right Left", "bar Extra"},
        {"Alt+B Right Esc", "bar Bewerken"},              // out of drop-down mode, still selected
        {"Alt+B Right Esc Right", "bar Help"},            // so the arrows only move the highlight
        {"Alt+B Right Esc Esc", "idle"},
        {"Alt Right Right", "bar Help"},                  // selected by Alt: nothing opens
        {"Alt Left Left Left Left", "bar Bestand"},       // round the bar the other way
        {"Alt+B Right Right Right Right Right", "bar Bewerken"},  // once round, to the disabled one again
    };
    // Each case starts with the menu closed, the edit box empty and focused and the log cleared.
    Show();
    for (const Sequence& C : Cases) {
        SCOPED_TRACE(C.Steps);
        Menu->CancelMenu();
        Edit->SetText("");
        Edit->SetFocus();
        Ran.clear();
        Keys(C.Steps);
        EXPECT_EQ(State(), C.State);
    }
    // The pointer does the same: past the disabled item the next one opens.
    Menu->CancelMenu();
    // With the pointer the disabled item is only highlighted; moving on to Help opens Help, and a
    // click on the open Help closes everything.
    Mouse("click-bar:Bestand move-bar:Bewerken");
    EXPECT_EQ(State(), "bar Bewerken");
    Mouse("move-bar:Help");
    EXPECT_EQ(State(), "open Help");
    Mouse("click-bar:Help");
    EXPECT_EQ(State(), "idle");
}

TEST_F(MainMenuTest, ASubmenuOpensAndGivesWayAfterThePointerRests)
{
    // The pause is 400 ms from when the pointer reaches an item: 399 ms leave the submenu closed
    // and one more opens it.
    const Sequence Cases[] = {
        {"click-bar:Bestand move-item:Exporteren", "open Bestand > Exporteren"},
        {"click-bar:Bestand move-item:Exporteren wait399", "open Bestand > Exporteren"},
        {"click-bar:Bestand move-item:Exporteren wait399 wait1", "open Exporteren"},
        // Each item reached starts the pause again.
        {"click-bar:Bestand move-item:Exporteren wait300 move-item:Openen wait300 move-item:Exporteren wait300",
         "open Bestand > Exporteren"},
        {"click-bar:Bestand click-item:Exporteren", "open Exporteren"},  // a click does not wait
        // The open submenu stays while the pointer only passes another item...
        {"click-bar:Bestand move-item:Exporteren wait move-item:Afsluiten wait399", "open Exporteren"},
        {"click-bar:Bestand move-item:Exporteren wait move-item:Afsluiten wait", "open Bestand > Afsluiten"},
        // ... or goes on into the submenu, or back to its item.
        {"click-bar:Bestand move-item:Exporteren wait move-item:Afsluiten move-item:PDF wait", "open Exporteren > PDF"},
        {"click-bar:Bestand move-item:Exporteren wait move-item:Afsluiten move-item:Exporteren wait", "open Exporteren"},
        {"click-bar:Bestand move-item:Exporteren wait move-item:Nieuw wait click-item:Nieuw", "idle ran:Nieuw"},
    };
    // Each case starts with the menu closed and the log empty, and ends with the pointer moved
    // onto the form.
    Show();
    for (const Sequence& C : Cases) {
        SCOPED_TRACE(C.Steps);
        Menu->CancelMenu();
        Ran.clear();
        Mouse(C.Steps);
        EXPECT_EQ(State(), C.State);
        Driver->MoveMouse(Window(), 200, 150);
        Pump();
    }
    // The keyboard does not wait either: Right opens the highlighted item's submenu at once.
    Menu->CancelMenu();
    Ran.clear();
    // The pointer highlights Exporteren without waiting, so its submenu is not yet open when Right
    // is pressed.
    Mouse("click-bar:Bestand move-item:Exporteren");
    Keys("Right");
    EXPECT_EQ(State(), "open Exporteren > PDF");
    // The 400 ms that were started by the hover run out after Right has already opened the
    // submenu.
    Mouse("wait");
    EXPECT_EQ(State(), "open Exporteren > PDF") << "a pause left over changes nothing";
    Menu->CancelMenu();
}

TEST_F(MainMenuTest, ANarrowFormWrapsTheBarAndItsClientAreaMovesDown)
{
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetAlign(alTop);
    Panel->SetHeight(30);
    Panel->SetColor(clRed);
    Panel->SetBevelOuter(bvNone);
    Show();
    // The height of one row of the bar; the bar is that many rows high plus one pixel.
    const int Row = TMainMenu::LineHeight();
    // The widths of Bestand, Bewerken, Help and Extra, on one row in the 300-pixel form.
    std::vector<int> W;
    for (const char* Name : {"Bestand", "Bewerken", "Help", "Extra"}) W.push_back(Menu->ItemRect(TopIndex(Name)).Width());
    // The four visible top items fit in one row of the 300-pixel form; the widths below are chosen
    // around this sum.
    const int All = W[0] + W[1] + W[2] + W[3];
    ASSERT_LT(All, 300);
    struct Case {
        int Width, Rows;
        const char* ExtraAt;  // the row and column Extra lands in
    } Cases[] = {
        {300, 1, "0 3"}, {All, 1, "0 3"}, {All - 1, 2, "1 0"}, {W[0] + W[1], 2, "1 1"},
        {W[0], 4, "3 0"}, {1, 4, "3 0"},  // each item wider than the window has a row to itself
        {300, 1, "0 3"},                  // and wide again, one row
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Width);
        const TRect I = Form->FrameInsets();
        // The window's client is resized as a user would, keeping its height of 200 and its screen
        // position.
        Driver->UserSetBounds(Window(), {Form->GetLeft() + I.Left, Form->GetTop() + I.Top, Form->GetLeft() + I.Left + C.Width,
                                         Form->GetTop() + I.Top + 200});
        Pump();
        // One row gives Row + 1, four rows give 4 * Row + 1; the client height is 200 minus that.
        const int Bar = C.Rows * Row + 1;
        EXPECT_EQ(Menu->BarHeight(), Bar);
        EXPECT_EQ(Form->GetClientHeight(), 200 - Bar) << "the window keeps its height; the client area gives way";
        EXPECT_EQ(Panel->ClientToForm({0, 0}).Y, Bar);
        EXPECT_EQ(Form->FormToClient({0, Bar}).Y, 0);
        const TRect Extra = Menu->ItemRect(TopIndex("Extra"));
        // Extra's column is the number of other visible top items whose rows start at the same Y
        // as Extra's, and its row is its top divided by the row height.
        int Column = 0;
        for (const char* Name : {"Bestand", "Bewerken", "Help"})
            Column += Menu->ItemRect(TopIndex(Name)).Top == Extra.Top;
        EXPECT_EQ(std::to_string(Extra.Top / Row) + " " + std::to_string(Column), C.ExtraAt);
        // The pixels: the bar in the menu colour down to its last line, the red panel below.
        const int X = std::min(C.Width, 300) - 1;
        EXPECT_EQ(PixelAt(X, Bar - 1), ColorRefToPixel(GetSysColor(COLOR_MENUBAR)));
        EXPECT_EQ(PixelAt(X, Bar), ColorRefToPixel(RGB(255, 0, 0)));
        const gfx::Surface Shown = Driver->WindowPixels(Window());
        Form->InvalidateFormRect(Form->SurfaceRect());
        Pump();
        // The surface after the resize must equal what a full repaint then draws.
        EXPECT_TRUE(Driver->WindowPixels(Window()) == Shown) << "the resize painted what a whole repaint paints";
        // A click on Extra in its row runs it; Help drops down below its own row.
        Ran.clear();
        // Two pixels into the item, or 0 when the window is only one pixel wide.
        const int In = std::min(2, C.Width - 1);  // inside the item and the window
        Driver->Click(Window(), Extra.Left + In, Extra.Top + 2);
        Pump();
        EXPECT_EQ(State(), "idle ran:Extra");
        const TRect Help = Menu->ItemRect(TopIndex("Help"));
        Ran.clear();
        Driver->Click(Window(), Help.Left + In, Help.Top + 2);
        Pump();
        ASSERT_EQ(State(), "open Help");
        // The last row's item ends one pixel above the bar's bottom, so a drop-down from that row
        // starts at the bar's bottom; from an upper row it starts at the item's own bottom.
        const int Below = Help.Bottom == Bar - 1 ? Bar : Help.Bottom;
        EXPECT_EQ(Menu->OpenWindowRect().Top, Form->GetTop() + I.Top + Below);
        Menu->CancelMenu();
        Pump();
    }
    // A new item that no longer fits takes a row from the client area.
    Driver->UserSetBounds(Window(), {100 + 4, 100 + 30, 100 + 4 + All, 100 + 30 + 200});
    Pump();
    ASSERT_EQ(Menu->BarHeight(), Row + 1);
    // A fifth top item no longer fits and gets a row of its own, taken from the client area rather
    // than added to the window.
    TMenuItem* More = Top("&Meer");
    Pump();
    EXPECT_EQ(Menu->BarHeight(), 2 * Row + 1);
    EXPECT_EQ(Form->GetClientHeight(), 200 - 2 * Row - 1);
    EXPECT_EQ(PixelAt(1, 2 * Row + 1), ColorRefToPixel(RGB(255, 0, 0)));
    // Removing the item gives the row back: the client area grows again and the red panel starts
    // at Row + 1.
    delete More;
    Pump();
    EXPECT_EQ(Form->GetClientHeight(), 200 - Row - 1);
    EXPECT_EQ(PixelAt(1, Row + 1), ColorRefToPixel(RGB(255, 0, 0)));
}

TEST_F(MainMenuTest, AFormFileKeepsItsClientHeightBelowAWrappedBar)
{
    const std::string Text = R"(object Smal1: TForm
  Left = 10
  Top = 10
  ClientHeight = 150
  ClientWidth = 120
  Menu = MainMenu1
  PixelsPerInch = 96
  object MainMenu1: TMainMenu
    object Bestand1: TMenuItem
      Caption = '&Bestand'
    end
    object Bewerken1: TMenuItem
      Caption = 'Be&werken'
    end
    object Beeld1: TMenuItem
      Caption = 'Bee&ld'
    end
    object Help1: TMenuItem
      Caption = '&Help'
    end
  end
end)";
    // Read at 96 and at 192 per inch; the guard restores the screen's setting after each pass.
    for (int Ppi : {96, 192}) {
        SCOPED_TRACE(Ppi);
        ScreenPpiGuard Dpi(Ppi);
        const int Scale = Ppi / 96;
        auto* F = new TForm(Application);
        TReader(F).ReadRootComponent(ParseFormText(Text));
        auto* M = static_cast<TMainMenu*>(F->FindComponent("MainMenu1"));
        ASSERT_NE(M, nullptr);
        // Four captions cannot share one row at 120 pixels, so the bar is at least two rows high.
        EXPECT_GE(M->BarHeight(), 2 * TMainMenu::LineHeight()) << "four items do not fit 120 pixels";
        EXPECT_EQ(F->GetClientWidth(), 120 * Scale);
        // The file's client height is kept below the wrapped bar, scaled to 300 at 192 per inch.
        EXPECT_EQ(F->GetClientHeight(), 150 * Scale);
        // The form grows by the bar's full wrapped height instead of taking it from the client
        // area.
        EXPECT_EQ(F->GetHeight(), 150 * Scale + 34 + M->BarHeight());
        const std::string Written = WriteFormText(WriteComponent(F));
        // The written client height is the scaled one from the file, not one that includes the
        // bar.
        EXPECT_NE(Written.find("ClientHeight = " + std::to_string(150 * Scale)), std::string::npos) << Written;
        delete F;
    }
}
