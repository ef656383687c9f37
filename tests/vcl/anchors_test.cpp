// SPDX-License-Identifier: MIT
// Anchored controls following their parent's resizes, whether the form is sized by code, by
// the window manager, read from a file or scaled to the screen.
#include "tests/main/screen_ppi_guard.h"
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

#include <string>

namespace {

struct AnchorCase {
    const char* Name;
    TAnchors Anchors;
    TRect After;  // bounds once the client grows from 300 x 200 to 400 x 260
};

} // namespace

TEST_F(VclTest, AnchoredControlsKeepTheirDistancesWhenTheParentIsResized)
{
    // The control starts at (40, 30) 100 x 50 in a client of 300 x 200: 160 from the right
    // edge, 120 from the bottom, centre at (90, 55).
    const AnchorCase Cases[] = {
        {"left top stays", TAnchors{akLeft, akTop}, Bounds(40, 30, 100, 50)},
        {"right bottom moves", TAnchors{akRight, akBottom}, Bounds(140, 90, 100, 50)},
        {"all four stretch", TAnchors{akLeft, akTop, akRight, akBottom}, Bounds(40, 30, 200, 110)},
        {"left right stretches across", TAnchors{akLeft, akRight, akTop}, Bounds(40, 30, 200, 50)},
        {"none keeps the centre in proportion", TAnchors{}, Bounds(70, 46, 100, 50)},
        {"top bottom only", TAnchors{akTop, akBottom}, Bounds(70, 30, 100, 110)},
    };
    for (const AnchorCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        auto* B = new TButton(Form);
        B->SetParent(Form);
        B->SetBounds(40, 30, 100, 50);
        B->SetAnchors(C.Anchors);
        Form->SetClientWidth(400);
        Form->SetClientHeight(260);
        EXPECT_EQ(B->GetBoundsRect(), C.After);
        // Back to the first size: the place it was given, with no rounding left behind.
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        EXPECT_EQ(B->GetBoundsRect(), Bounds(40, 30, 100, 50));
        delete B;
    }
}

TEST_F(VclTest, AStretchedControlShrinksToNothingAndAMovedOneAnchorsAnew)
{
    auto* Memo = new TPanel(Form);
    Memo->SetParent(Form);
    Memo->SetBounds(10, 10, 280, 150);
    Memo->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    Form->SetClientWidth(15);
    EXPECT_EQ(Memo->GetWidth(), 0) << "a parent narrower than the margins leaves no width, not a negative one";
    Form->SetClientWidth(300);
    EXPECT_EQ(Memo->GetWidth(), 280);

    // Code that places the control makes its new place the one the anchors keep.
    auto* Ok = new TButton(Form);
    Ok->SetParent(Form);
    Ok->SetAnchors(TAnchors{akRight, akBottom});
    Ok->SetBounds(200, 160, 75, 25);
    Form->SetClientWidth(350);
    EXPECT_EQ(Ok->GetLeft(), 250);
    Ok->SetLeft(10);
    Form->SetClientWidth(300);
    EXPECT_EQ(Ok->GetLeft(), -40);
    EXPECT_EQ(Ok->GetTop(), 160) << "the height did not change";
}

TEST_F(VclTest, TheWindowManagersResizeMovesAnchoredControls)
{
    auto* Ok = new TButton(Form);
    Ok->SetParent(Form);
    Ok->SetBounds(215, 165, 75, 25);  // 10 from the client's right and bottom edges
    Ok->SetAnchors(TAnchors{akRight, akBottom});
    Show();
    const gfx::Rect Before = Driver->GetWindowBounds(Window());
    Driver->UserSetBounds(Window(), gfx::Rect{Before.Left, Before.Top, Before.Left + 500, Before.Top + 400});
    Pump();
    ASSERT_EQ(Form->GetClientWidth(), 500);
    EXPECT_EQ(Ok->GetLeft(), 500 - 10 - 75);
    EXPECT_EQ(Ok->GetTop(), 400 - 10 - 25);
    // What the user sees: the button's dark right edge where it now is, and plain face where
    // that edge stood before.
    const gfx::Pixel Face = ColorRefToPixel(ColorToRGB(clBtnFace));
    EXPECT_NE(PixelAt(500 - 10 - 1, 400 - 10 - 12), Face);
    EXPECT_EQ(PixelAt(215 + 75 - 1, 165 + 12), Face);
}

namespace {

// A dialog as the designer writes one: the buttons anchored to the bottom right corner, the
// memo stretched, all inside a client-aligned panel.
const char* const DialogText = R"(object Dialog: TForm
  Left = 0
  Top = 0
  ClientWidth = 300
  ClientHeight = 200
  PixelsPerInch = 96
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 200
    Align = alClient
    object Memo1: TPanel
      Left = 8
      Top = 8
      Width = 284
      Height = 150
      Anchors = [akLeft, akTop, akRight, akBottom]
    end
    object OK: TButton
      Left = 217
      Top = 167
      Width = 75
      Height = 25
      Anchors = [akRight, akBottom]
    end
  end
end)";

} // namespace

TEST_F(VclTest, AnchorsReadFromAFileHoldAtEveryScale)
{
    for (int Screen : {96, 144, 192}) {
        SCOPED_TRACE(Screen);
        ScreenPpiGuard Dpi(Screen);
        auto* F = new TForm(Application);
        TReader(F).ReadRootComponent(ParseFormText(DialogText));
        auto* Memo = static_cast<TControl*>(F->FindComponent("Memo1"));
        auto* Ok = static_cast<TControl*>(F->FindComponent("OK"));
        const int Gap = MulDiv(8, Screen, 96);
        // Scaled as a whole, not moved by the anchors on the way.
        EXPECT_EQ(Ok->GetLeft() + Ok->GetWidth(), F->GetClientWidth() - Gap);
        EXPECT_EQ(Ok->GetTop() + Ok->GetHeight(), F->GetClientHeight() - Gap);
        EXPECT_EQ(Memo->GetLeft(), Gap);
        F->SetClientWidth(F->GetClientWidth() + 120);
        F->SetClientHeight(F->GetClientHeight() + 80);
        EXPECT_EQ(Ok->GetLeft() + Ok->GetWidth(), F->GetClientWidth() - Gap) << "through the aligned panel";
        EXPECT_EQ(Ok->GetTop() + Ok->GetHeight(), F->GetClientHeight() - Gap);
        EXPECT_EQ(Memo->GetLeft() + Memo->GetWidth(), F->GetClientWidth() - Gap);
        EXPECT_EQ(Memo->GetLeft(), Gap);
        delete F;
    }
}

// The older designer stores Width and Height, the menu bar within them: the bar read later from
// the form's Menu must not move the anchored controls by its height.
TEST_F(VclTest, AMenuBarReadAfterTheControlsLeavesThemWhereTheFileSays)
{
    const char* const Text = R"(object Menued: TForm
  Left = 0
  Top = 0
  Width = 320
  Height = 260
  Menu = MainMenu1
  object OK: TButton
    Left = 237
    Top = 150
    Width = 75
    Height = 25
    Anchors = [akRight, akBottom]
  end
  object Centre: TButton
    Left = 100
    Top = 80
    Width = 75
    Height = 25
    Anchors = []
  end
  object MainMenu1: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&Bestand'
    end
  end
end)";
    auto* F = new TForm(Application);
    TReader(F).ReadRootComponent(ParseFormText(Text));
    auto* Ok = static_cast<TControl*>(F->FindComponent("OK"));
    auto* Centre = static_cast<TControl*>(F->FindComponent("Centre"));
    ASSERT_GT(F->MenuBarHeight(), 0);
    EXPECT_EQ(Ok->GetTop(), 150);
    EXPECT_EQ(Centre->GetTop(), 80);
    const int Below = F->GetClientHeight() - (Ok->GetTop() + Ok->GetHeight());
    F->SetHeight(F->GetHeight() + 50);
    EXPECT_EQ(F->GetClientHeight() - (Ok->GetTop() + Ok->GetHeight()), Below);
    delete F;
}
