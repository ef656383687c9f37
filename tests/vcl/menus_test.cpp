// SPDX-License-Identifier: MIT
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class MenuTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        GetUserHooks().Beep = [this](UINT) { ++Beeps; };
        Menu = new TPopupMenu(Form);
        Menu->SetName("PopupMenu1");
        // &Open, &Bewaar (disabled), -, &Sluiten, (hidden), B&ekijk
        for (const char* Caption : {"&Open", "&Bewaar", "-", "&Sluiten", "Verborgen", "B&ekijk"}) {
            auto* Item = new TMenuItem(Form);
            Item->SetCaption(Caption);
            Item->OnClick = [this, Caption](TObject*) { Chosen.push_back(Caption); };
            Menu->GetItems()->Add(Item);
        }
        Menu->GetItems()->GetItem(1)->SetEnabled(false);
        Menu->GetItems()->GetItem(4)->SetVisible(false);
        Menu->GetItems()->GetItem(0)->SetShortCut(ShortCut('O', TShiftState{ssCtrl}));
        Target = new TEdit(Form);
        Target->SetParent(Form);
        Target->SetBounds(10, 10, 120, 21);
        Target->SetPopupMenu(Menu);
    }
    void TearDown() override
    {
        GetUserHooks().Beep = nullptr;
        VclTest::TearDown();
    }
    const drv::HeadlessWindow* MenuWin() const
    {
        for (const drv::HeadlessWindow* W : Driver->VisibleWindows())
            if (W->Desc.Kind == drv::WindowKind::Menu) return W;
        return nullptr;
    }
    void RightClick(TControl* C, int X, int Y)
    {
        TPoint P = At(C, X, Y);
        Driver->Click(Window(), P.X, P.Y, drv::mbRightButton);
        Pump();
    }
    // Client y of the middle of the visible item at Row (0 = first) in the menu's window:
    // a three-pixel frame, 17-pixel items, the 9-pixel separator as row 2.
    static int RowY(int Row) { return 3 + 17 * std::min(Row, 2) + (Row > 2 ? 9 + 17 * (Row - 3) : 0) + 8; }

    TPopupMenu* Menu = nullptr;
    TEdit* Target = nullptr;
    std::vector<std::string> Chosen;
    int Beeps = 0;
};

gfx::Pixel Sys(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

} // namespace

TEST_F(MenuTest, RightClickOpensTheControlsMenuAtThePointerAndAClickChoosesAnItem)
{
    Show();
    RightClick(Target, 30, 5);
    const drv::HeadlessWindow* W = MenuWin();
    ASSERT_NE(W, nullptr) << "open after the right button's release";
    EXPECT_TRUE(Menu->IsOpen());
    EXPECT_EQ(Menu->GetPopupComponent(), Target);
    gfx::Point Cur = Driver->CursorPos();
    EXPECT_EQ(W->Bounds.Left, Cur.X);
    EXPECT_EQ(W->Bounds.Top, Cur.Y);
    EXPECT_EQ(W->Bounds.Height(), 3 + 4 * 17 + 9 + 3) << "four visible items and a separator";
    EXPECT_TRUE(Target->Focused()) << "the right press focused the box";

    // Hovering highlights, the release over an item chooses it after the menu closed.
    Driver->MoveMouse(W->Id, 20, RowY(3));
    Pump();
    EXPECT_EQ(Menu->HotIndex(), 3);
    Driver->MoveMouse(W->Id, 20, RowY(1));  // disabled: no highlight
    Pump();
    EXPECT_EQ(Menu->HotIndex(), -1);
    Driver->Click(W->Id, 20, RowY(1));
    Pump();
    EXPECT_TRUE(Menu->IsOpen()) << "a disabled item does nothing";
    EXPECT_TRUE(Chosen.empty());
    Driver->Click(W->Id, 20, RowY(3));
    Pump();
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(MenuWin(), nullptr);
    EXPECT_EQ(Chosen, std::vector<std::string>{"&Sluiten"});
}

TEST_F(MenuTest, KeyboardOpensNavigatesAndChooses)
{
    Show();
    Target->SetFocus();
    // One table row per key sequence: the keys after opening, then the item chosen ("" none,
    // menu closed) or "open" when the menu stays open with the given item highlighted.
    struct Case {
        const char* Name;
        uint32_t OpenKey, OpenMods;
        std::vector<uint32_t> Keys;
        std::string Result;
        int Hot;
    };
    const std::vector<Case> Cases = {
        {"Down highlights the first item", VK_APPS, 0, {VK_DOWN}, "open", 0},
        {"Down skips the disabled item and the separator", VK_APPS, 0, {VK_DOWN, VK_DOWN}, "open", 3},
        {"Down skips the hidden item", VK_F10, drv::modShift, {VK_DOWN, VK_DOWN, VK_DOWN}, "open", 5},
        {"Down wraps round", VK_APPS, 0, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, "open", 0},
        {"Up from nothing goes to the last", VK_APPS, 0, {VK_UP}, "open", 5},
        {"Enter chooses", VK_APPS, 0, {VK_DOWN, VK_DOWN, VK_RETURN}, "&Sluiten", -1},
        {"Escape closes", VK_APPS, 0, {VK_DOWN, VK_ESCAPE}, "", -1},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        Chosen.clear();
        Key(K.OpenKey, K.OpenMods);
        ASSERT_TRUE(Menu->IsOpen());
        for (uint32_t Vk : K.Keys) Key(Vk);
        if (K.Result == "open") {
            EXPECT_TRUE(Menu->IsOpen());
            EXPECT_EQ(Menu->HotIndex(), K.Hot);
            Key(VK_ESCAPE);
        } else {
            EXPECT_FALSE(Menu->IsOpen());
            EXPECT_EQ(Chosen, K.Result.empty() ? std::vector<std::string>{} : std::vector<std::string>{K.Result});
        }
        EXPECT_EQ(Target->GetText(), "") << "keys went to the menu, not the box";
    }

    // Accelerator letters: the only enabled match is chosen at once; a disabled one beeps.
    Chosen.clear();
    Key(VK_APPS);
    Type("s");
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(Chosen, std::vector<std::string>{"&Sluiten"});
    Key(VK_APPS);
    Type("b");
    EXPECT_TRUE(Menu->IsOpen());
    EXPECT_EQ(Beeps, 1);
    Type("E");
    EXPECT_EQ(Chosen, (std::vector<std::string>{"&Sluiten", "B&ekijk"}));
    EXPECT_EQ(Target->GetText(), "");
}

TEST_F(MenuTest, KeysTheServerGivesToTheMenusWindowStillReachTheMenu)
{
    // Where no window manager keeps the focus, another client may hand it to the menu window.
    Show();
    Target->SetFocus();
    Key(VK_APPS);
    ASSERT_TRUE(Menu->IsOpen());
    drv::WindowId MenuWindow = 0;
    for (const drv::HeadlessWindow* W : Driver->VisibleWindows())
        if (W->Desc.Kind == drv::WindowKind::Menu) MenuWindow = W->Id;
    ASSERT_NE(MenuWindow, 0u);
    Driver->Inject({.Kind = drv::InputKind::KeyDown, .Window = MenuWindow, .Key = VK_ESCAPE});
    Pump();
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(Target->GetText(), "");
}

TEST_F(MenuTest, APressOutsideClosesTheMenuAndGoesNoFurther)
{
    auto* Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 100, 120, 21);
    Show();
    RightClick(Target, 5, 5);
    ASSERT_TRUE(Menu->IsOpen());
    Click(Other, 5, 5);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_TRUE(Target->Focused()) << "the press that closed the menu did not reach the other box";
    EXPECT_TRUE(Chosen.empty());
}

TEST_F(MenuTest, ClassicLook)
{
    Show();
    Key(VK_APPS);
    Key(VK_DOWN);
    const drv::HeadlessWindow* W = MenuWin();
    ASSERT_NE(W, nullptr);
    const gfx::Surface& S = W->Pixels;
    // The raised frame: light top-left outside, dark bottom-right outside.
    EXPECT_EQ(S.At(0, 0), Sys(COLOR_3DLIGHT));
    EXPECT_EQ(S.At(1, 1), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(S.At(S.Width() - 1, S.Height() - 1), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(S.At(S.Width() - 2, S.Height() - 2), Sys(COLOR_BTNSHADOW));
    // The highlight bar over the first item, the menu colour elsewhere.
    EXPECT_EQ(S.At(4, RowY(0)), Sys(COLOR_HIGHLIGHT));
    EXPECT_EQ(S.At(4, RowY(3)), Sys(COLOR_MENU));
    // The separator is an etched line: shadow over highlight.
    int Sep = 3 + 2 * 17 + 9 / 2 - 1;
    EXPECT_EQ(S.At(10, Sep), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(S.At(10, Sep + 1), Sys(COLOR_BTNHIGHLIGHT));
    // The disabled item is engraved: highlight-coloured and shadow-coloured ink, no menu text.
    int Light = 0, Shadow = 0, Black = 0;
    for (int Y = RowY(1) - 8; Y < RowY(1) + 8; ++Y)
        for (int X = 3; X < S.Width() - 3; ++X) {
            Light += S.At(X, Y) == Sys(COLOR_BTNHIGHLIGHT);
            Shadow += S.At(X, Y) == Sys(COLOR_BTNSHADOW);
            Black += S.At(X, Y) == Sys(COLOR_MENUTEXT);
        }
    EXPECT_GT(Light, 5);
    EXPECT_GT(Shadow, 5);
    EXPECT_EQ(Black, 0);
    SavePng("menu.png");
}

TEST_F(MenuTest, DestroyingTheMenuClearsTheControlsReference)
{
    auto* Label = new TLabel(Form);
    Label->SetParent(Form);
    Label->SetPopupMenu(Menu);
    delete Menu;
    EXPECT_EQ(Target->GetPopupMenu(), nullptr);
    EXPECT_EQ(Label->GetPopupMenu(), nullptr);
    Show();
    Key(VK_APPS);  // the edit box's own menu now
    EXPECT_TRUE(Application->InputPopup() != nullptr);
}

TEST_F(MenuTest, FormFileRoundTripOfAControlWithAPopupMenu)
{
    Form->SetName("Form1");
    Target->SetName("Edit1");
    Menu->GetItems()->GetItem(0)->SetName("Open1");
    FormObject Written = WriteComponent(Form);
    std::string Text = WriteFormText(Written);
    EXPECT_NE(Text.find("PopupMenu = PopupMenu1"), std::string::npos) << Text;
    EXPECT_NE(Text.find("object PopupMenu1: TPopupMenu"), std::string::npos) << Text;

    // A fresh form reads it back: the edit box's menu is the form's menu with its items.
    auto* Second = new TForm(Application);
    TReader(Second).ReadRootComponent(ParseFormText(Text));
    auto* E = dynamic_cast<TEdit*>(Second->FindComponent("Edit1"));
    auto* M = dynamic_cast<TPopupMenu*>(Second->FindComponent("PopupMenu1"));
    ASSERT_NE(E, nullptr);
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(E->GetPopupMenu(), M);
    ASSERT_EQ(M->GetItems()->Count(), 6);
    EXPECT_EQ(M->GetItems()->GetItem(0)->GetCaption(), "&Open");
    EXPECT_EQ(M->GetItems()->GetItem(0)->GetShortCut(), ShortCut('O', TShiftState{ssCtrl}));
    EXPECT_FALSE(M->GetItems()->GetItem(1)->GetEnabled());
    EXPECT_TRUE(M->GetItems()->GetItem(2)->IsLine());
    EXPECT_FALSE(M->GetItems()->GetItem(4)->GetVisible());
    // Written back the same, but for the second form's own name.
    std::string Again = WriteFormText(WriteComponent(Second));
    EXPECT_EQ(Again.substr(Again.find('\n')), Text.substr(Text.find('\n')));
}

TEST(ShortCutText, NamesKeysAndModifiers)
{
    EXPECT_EQ(ShortCutToText(ShortCut('Z', TShiftState{ssCtrl})), "Ctrl+Z");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_DELETE, TShiftState{ssShift})), "Shift+Del");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_F1 + 1, TShiftState{})), "F2");
    EXPECT_EQ(ShortCutToText(0), "");
}
