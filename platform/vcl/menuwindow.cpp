// SPDX-License-Identifier: MIT
#include "platform/vcl/menuwindow.h"

#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"

#include <algorithm>

namespace {
// The menu's lengths at the screen's scale: the frame is lines, the rest is room.
int FrameSize() { return GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXBORDER); }  // raised edge, one line of menu colour
// The left gutter is filled with the row's highlight but nothing is drawn in it here; captions
// always start after it, so enabled and disabled items line up.
int GutterLeft() { return ScaleToScreen(18); }   // room for a check mark before the caption
int GutterRight() { return ScaleToScreen(18); }  // room for a submenu arrow after the caption or shortcut
int ShortCutGap() { return ScaleToScreen(12); }
int SeparatorHeight() { return ScaleToScreen(9); }
int MinItemHeight() { return ScaleToScreen(17); }
int ItemTextRoom() { return ScaleToScreen(4); }  // above and below the caption together
constexpr UINT ItemTextFlags = DT_SINGLELINE | DT_VCENTER | DT_LEFT;

// An item can take the highlight, be stepped onto or be chosen only if it passes all three tests;
// separators and disabled items are skipped by Step, KeyChar and the mouse alike.
bool Selectable(const TMenuItem* I) { return I->GetVisible() && !I->IsLine() && I->GetEnabled(); }
} // namespace

// Measures on a throwaway 1x1 surface: DT_CALCRECT makes DrawTextA grow the empty rectangle to the
// text's extent without drawing, and the old font is put back before the DC is deleted.
int MenuTextWidth(TFont& Font, const AnsiString& Text, UINT Flags)
{
    gfx::Surface Scratch(1, 1);
    HDC DC = CreateSurfaceDC(&Scratch);
    HGDIOBJ Old = SelectObject(DC, Font.GetHandle());
    RECT R{0, 0, 0, 0};
    DrawTextA(DC, Text.c_str(), -1, &R, Flags | DT_SINGLELINE | DT_CALCRECT);
    SelectObject(DC, Old);
    DeleteDC(DC);
    return int(R.right - R.left);
}

MenuWindow::MenuWindow(MenuBarLink* Bar, MenuWindow* Parent)
    : PopupWindow(drv::WindowKind::Menu), FBar(Bar), FParent(Parent)
{
    FFont.SetName("MS Sans Serif");
}

MenuWindow::~MenuWindow() = default;

// Any submenu is closed first so a reused window never shows a child of its previous root, and the
// font height is set on each open so it follows the current screen scale.
void MenuWindow::Open(TMenuItem* Root, TPoint At, TPoint Alt, bool FirstHot)
{
    CloseSub();
    FFont.SetHeight(ScaleToScreen(-11));
    FRoot = Root;
    FItems.clear();
    for (int I = 0; I < Root->Count(); ++I)
        if (Root->GetItem(I)->GetVisible()) FItems.push_back(Root->GetItem(I));
    FHot = -1;
    // With no visible items there is nothing to measure or show, so the window stays hidden and
    // cleared.
    if (FItems.empty()) return Close();
    gfx::Size S = Measure();
    TRect Screen = Application->Driver().ScreenBounds();
    // Flip, once per axis: with the screen's right at 1024, At.X 900 and a width of 200, 1100
    // passes it, so the window starts at Alt.X - 200 and ends at Alt.X; the flipped place is not
    // checked again.
    if (At.X + S.Width > Screen.Right) At.X = Alt.X - S.Width;
    if (At.Y + S.Height > Screen.Bottom) At.Y = Alt.Y - S.Height;
    // Stepping forward from -1 lands on the first selectable item; with none, FHot stays -1.
    if (FirstHot) Step(+1, -1);
    ShowAt(TRect::FromSize(At.X, At.Y, S.Width, S.Height));
}

// The hover timer is stopped first so HoverElapsed cannot fire on a cleared window; CloseSub
// reaches the deeper levels through their own Close before this one hides.
void MenuWindow::Close()
{
    StopHover();
    CloseSub();
    Hide();
    FItems.clear();
    FRoot = nullptr;
    FHot = -1;
}

int MenuWindow::HotIndex() const
{
    // FHot indexes FItems, which skips hidden items; IndexOf maps it back to Root's full list, so
    // with a hidden item first, FHot 0 gives 1.
    return FHot < 0 || !FRoot ? -1 : FRoot->IndexOf(FItems[size_t(FHot)]);
}

MenuWindow* MenuWindow::Deepest()
{
    // SubMenu returns only visible submenus, so an allocated but hidden FSub ends the walk.
    MenuWindow* W = this;
    while (MenuWindow* S = W->SubMenu()) W = S;
    return W;
}

MenuWindow* MenuWindow::WindowAt(TPoint Screen)
{
    // Searches from the innermost window outward so an overlapping submenu wins over its parent;
    // the walk stops at this window, so windows above it in the chain are never returned.
    for (MenuWindow* W = Deepest(); W; W = W->FParent) {
        if (W->IsVisible() && W->BoundsRect().Contains(Screen)) return W;
        if (W == this) break;
    }
    return nullptr;
}

void MenuWindow::MouseInput(const drv::InputEvent& E)
{
    // At is -1 in the frame or below the last row, and CanChoose is false there as well as on
    // separators and disabled items.
    int At = ItemAt(E.X, E.Y);
    bool CanChoose = At >= 0 && Selectable(FItems[size_t(At)]);
    switch (E.Kind) {
    case drv::InputKind::MouseMove: {
        // A move anywhere in a submenu runs KeepSub up the chain, calling off a switch that
        // crossing other parent items on the way started.
        if (FParent) FParent->KeepSub();
        const int Want = CanChoose ? At : -1;
        // Moving within one item neither repaints nor restarts the pause.
        if (Want == FHot) break;
        SetHot(Want);
        // A submenu opens, or the open one gives way, only once the pointer rests.
        if (SubMenu() && Want == SubIndex()) StopHover();
        else if (SubMenu() || (Want >= 0 && FItems[size_t(Want)]->HasVisibleItems())) StartHover();
        else StopHover();
        break;
    }
    case drv::InputKind::MouseLeave:
        // Off the menu the open submenu's item stays highlighted, and nothing else changes.
        StopHover();
        // Back on the open submenu's item, or on none (-1) when no submenu is open.
        SetHot(SubIndex());
        break;
    case drv::InputKind::MouseUp:
        // Clicks on separators, disabled items or the frame do nothing.
        if (!CanChoose) break;
        StopHover();
        if (FItems[size_t(At)]->HasVisibleItems()) {
            // Clicking the highlighted item whose submenu is already open leaves it as it is;
            // otherwise the submenu opens at once, without a highlighted first item.
            if (!(SubMenu() && At == FHot)) {
                SetHot(At);
                OpenSub(At, false);
            }
        } else {
            // Leaf items are chosen: the whole chain closes before the item's click runs.
            Choose(FItems[size_t(At)]);
        }
        break;
    default: break;
    }
}

bool MenuWindow::KeyDown(uint32_t Key, uint32_t)
{
    // Any key calls off a pending hover switch; false is returned only for keys not handled below,
    // so the caller can pass them on.
    StopHover();
    switch (Key) {
    // Up with nothing highlighted starts one past the end, so the wrap lands on the last
    // selectable item: with 5 items From is 5 and the first try is 4.
    case VK_UP: Step(-1, FHot < 0 ? int(FItems.size()) : FHot); break;
    case VK_DOWN: Step(+1, FHot); break;
    case VK_HOME: Step(+1, -1); break;
    case VK_END: Step(-1, int(FItems.size())); break;
    case VK_RIGHT:
        // Right opens the highlighted item's submenu with its first item highlighted; otherwise,
        // in a drop-down, the bar moves to its next item, and since the bar link is handed down to
        // each submenu this works from any level.
        if (FHot >= 0 && FItems[size_t(FHot)]->HasVisibleItems()) OpenSub(FHot, true);
        else if (FBar) FBar->MenuStep(+1);
        break;
    case VK_LEFT:
        // In a submenu Left closes only this level; the parent keeps its highlight on the item.
        if (FParent) Close();
        else if (FBar) FBar->MenuStep(-1);
        break;
    case VK_RETURN:
        // Return with nothing highlighted closes every level.
        if (FHot < 0) CloseAll();
        else if (FItems[size_t(FHot)]->HasVisibleItems()) OpenSub(FHot, true);
        else Choose(FItems[size_t(FHot)]);
        break;
    case VK_ESCAPE:
        // One level back: a submenu to its parent, a drop-down to its selected bar item.
        if (FParent) {
            Close();
        } else {
            // The bar is told only after this window has hidden.
            MenuBarLink* Bar = FBar;
            Close();
            if (Bar) Bar->MenuEscaped();
        }
        break;
    case VK_MENU: case VK_APPS: CloseAll(); break;
    default: return false;
    }
    return true;
}

bool MenuWindow::KeyChar(char Ch)
{
    // Control characters are not accelerators; returning false leaves them to the caller.
    if (static_cast<unsigned char>(Ch) < 32) return false;
    std::vector<int> Matches;
    for (size_t I = 0; I < FItems.size(); ++I)
        if (Selectable(FItems[I]) && IsAccel(WORD(static_cast<unsigned char>(Ch)), FItems[I]->GetCaption()))
            Matches.push_back(int(I));
    // A letter matching no item beeps but still counts as handled, so it reaches nothing else.
    if (Matches.empty()) {
        MessageBeep(0);
        return true;
    }
    // A single match acts at once: an item with children opens with its first item highlighted, a
    // leaf is chosen.
    if (Matches.size() == 1) {
        TMenuItem* Item = FItems[size_t(Matches[0])];
        if (Item->HasVisibleItems()) {
            SetHot(Matches[0]);
            OpenSub(Matches[0], true);
        } else {
            Choose(Item);
        }
        return true;
    }
    // Several items share the letter: each press moves to the next of them.
    auto Next = std::upper_bound(Matches.begin(), Matches.end(), FHot);
    // Matches is ascending, so upper_bound gives the first match after FHot, wrapping to the
    // first: with matches 1, 4, 6, FHot 4 goes to 6, FHot 6 to 1 and FHot -1 to 1.
    SetHot(Next == Matches.end() ? Matches.front() : *Next);
    return true;
}

void MenuWindow::Dismiss()
{
    CloseAll();
}

void MenuWindow::Paint(HDC DC, const TRect& Client)
{
    RECT R = FromGfx(Client);
    FillRect(DC, &R, GetSysColorBrush(COLOR_MENU));
    DrawEdge(DC, &R, EDGE_RAISED, BF_RECT);
    HGDIOBJ OldFont = SelectObject(DC, FFont.GetHandle());
    SetBkMode(DC, TRANSPARENT);
    // Rows are stacked from the frame down with the same ItemHeight that ItemAt and ItemTop use,
    // so hit testing matches what is drawn.
    int Y = FrameSize();
    for (size_t I = 0; I < FItems.size(); ++I) {
        const TMenuItem* Item = FItems[I];
        int H = ItemHeight(Item);
        RECT Row{FrameSize(), Y, Client.Right - FrameSize(), Y + H};
        Y += H;
        if (Item->IsLine()) {
            const int L = GetSystemMetrics(SM_CXBORDER);
            // The etched line sits across the row's middle, inset one border width at each end:
            // with a row of 9 and a border of 1 it spans top+3 to top+5.
            RECT Line{Row.left + L, Row.top + H / 2 - L, Row.right - L, Row.top + H / 2 + L};
            DrawEdge(DC, &Line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        bool Hot = int(I) == FHot;
        if (Hot) FillRect(DC, &Row, GetSysColorBrush(COLOR_HIGHLIGHT));
        // The caption is left-aligned and the shortcut right-aligned in the same rectangle,
        // between the two gutters; DT_NOPREFIX keeps any '&' in the shortcut text literal, while
        // captions underline their accelerator.
        RECT Text{Row.left + GutterLeft(), Row.top, Row.right - GutterRight(), Row.bottom};
        const AnsiString Caption = Item->GetCaption();
        const AnsiString Keys = ShortCutToText(Item->GetShortCut());
        const UINT KeyFlags = DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX;
        if (Item->GetEnabled()) {
            SetTextColor(DC, GetSysColor(Hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
            DrawTextA(DC, Caption.c_str(), -1, &Text, ItemTextFlags);
            if (!Keys.empty()) DrawTextA(DC, Keys.c_str(), -1, &Text, KeyFlags);
        } else {
            DrawEngravedTextA(DC, Caption.c_str(), -1, &Text, ItemTextFlags);
            if (!Keys.empty()) DrawEngravedTextA(DC, Keys.c_str(), -1, &Text, KeyFlags);
        }
        if (Item->HasVisibleItems()) {
            // The arrow in the right gutter, in the caption's colour.
            RECT Arrow{Row.right - GutterRight(), Row.top, Row.right, Row.bottom};
            SetTextColor(DC, GetSysColor(!Item->GetEnabled() ? COLOR_GRAYTEXT
                                         : Hot               ? COLOR_HIGHLIGHTTEXT
                                                             : COLOR_MENUTEXT));
            DrawFrameControl(DC, &Arrow, DFC_MENU, DFCS_MENUARROW);
        }
    }
    SelectObject(DC, OldFont);
}

int MenuWindow::ItemHeight(const TMenuItem* Item)
{
    const int Text = gfx::Font::Get(FFont.Description())->Metrics().Height;
    // E.g. a line height of 13 at 96 DPI gives max(17, 13 + 4) = 17; separators have a fixed
    // height whatever the font.
    return Item->IsLine() ? SeparatorHeight() : std::max(MinItemHeight(), Text + ItemTextRoom());
}

gfx::Size MenuWindow::Measure()
{
    // Separators add height but no width.
    int Captions = 0, Keys = 0, H = 0;
    for (const TMenuItem* Item : FItems) {
        H += ItemHeight(Item);
        if (Item->IsLine()) continue;
        Captions = std::max(Captions, MenuTextWidth(FFont, Item->GetCaption(), 0));
        AnsiString K = ShortCutToText(Item->GetShortCut());
        if (!K.empty()) Keys = std::max(Keys, MenuTextWidth(FFont, K, DT_NOPREFIX));
    }
    // The shortcut column and its gap count only if some item has a shortcut: captions of 100 and
    // shortcuts of 40 give 18 + 100 + 12 + 40 + 18 = 188 at 96 DPI, before the two frames.
    int W = GutterLeft() + Captions + (Keys ? ShortCutGap() + Keys : 0) + GutterRight();
    return {W + 2 * FrameSize(), H + 2 * FrameSize()};
}

int MenuWindow::ItemAt(int X, int Y)
{
    TRect B = BoundsRect();
    // Points on the left, right or top frame miss; points below the last row fall out of the loop.
    if (X < FrameSize() || X >= B.Width() - FrameSize() || Y < FrameSize()) return -1;
    int Top = FrameSize();
    for (size_t I = 0; I < FItems.size(); ++I) {
        int H = ItemHeight(FItems[I]);
        if (Y < Top + H) return int(I);
        Top += H;
    }
    return -1;
}

int MenuWindow::ItemTop(int Index)
{
    int Top = FrameSize();
    for (int I = 0; I < Index; ++I) Top += ItemHeight(FItems[size_t(I)]);
    return Top;
}

void MenuWindow::SetHot(int AValue)
{
    // Repaints only on a real change.
    if (FHot == AValue) return;
    FHot = AValue;
    Invalidate();
}

void MenuWindow::Step(int Dir, int From)
{
    // At most N tries, so a menu with no selectable item leaves FHot alone, and an empty one
    // changes nothing.
    int N = int(FItems.size());
    int At = From;
    for (int Tries = 0; Tries < N; ++Tries) {
        // The double modulo keeps negative indices in range: with 5 items, From 0 and Dir -1 gives
        // ((-1 % 5) + 5) % 5 = 4. A successful step also closes any open submenu.
        At = ((At + Dir) % N + N) % N;
        if (Selectable(FItems[size_t(At)])) {
            CloseSub();
            return SetHot(At);
        }
    }
}

void MenuWindow::OpenSub(int Index, bool FirstHot)
{
    TMenuItem* Item = FItems[size_t(Index)];
    // Same item's submenu already open: nothing reopens; from the keys its first item is
    // highlighted if none is.
    if (SubMenu() && FSub->Root() == Item) {
        if (FirstHot && FSub->FHot < 0) FSub->Step(+1, -1);
        return;
    }
    SetHot(Index);
    // Made on first use, after this window, so the application hands it the keys while shown.
    if (!FSub) FSub = std::make_unique<MenuWindow>(FBar, this);
    const TRect B = BoundsRect();
    // Top lifts the submenu by its own frame so its first row lines up with this item; At overlaps
    // this window's right frame, Alt puts a flipped submenu left of this window with its last row
    // ending level with the item's bottom.
    const int Top = B.Top + ItemTop(Index) - FrameSize();
    FSub->Open(Item, {B.Right - FrameSize(), Top}, {B.Left + FrameSize(), Top + ItemHeight(Item) + 2 * FrameSize()}, FirstHot);
}

void MenuWindow::CloseSub()
{
    // FSub stays allocated after closing and is reused by the next OpenSub.
    if (FSub) FSub->Close();
}

int MenuWindow::SubIndex() const
{
    const MenuWindow* S = SubMenu();
    if (!S) return -1;
    auto It = std::find(FItems.begin(), FItems.end(), S->Root());
    // -1 when the submenu's root is not among this window's items.
    return It == FItems.end() ? -1 : int(It - FItems.begin());
}

void MenuWindow::KeepSub()
{
    StopHover();
    // Passing over other items on the way into the submenu moved the highlight; it goes back to
    // the submenu's item here.
    if (SubMenu()) SetHot(SubIndex());
    if (FParent) FParent->KeepSub();
}

void MenuWindow::StartHover()
{
    // The timer is made once, on first use; its handler calls back into this window, which owns
    // it.
    if (!FHover) {
        FHover = std::make_unique<TTimer>(nullptr);
        FHover->SetInterval(MenuShowDelay);
        FHover->SetOnTimer([this](TObject*) { HoverElapsed(); });
    }
    // Restarted on each item the pointer reaches: the pause counts from the last.
    FHover->SetEnabled(false);
    // Disabling then enabling restarts the interval from zero.
    FHover->SetEnabled(true);
}

void MenuWindow::StopHover()
{
    if (FHover) FHover->SetEnabled(false);
}

void MenuWindow::HoverElapsed()
{
    StopHover();
    // When the pause ends the highlighted item decides: with children its submenu opens, replacing
    // any other through the shared FSub, otherwise the open submenu closes.
    if (FHot >= 0 && FItems[size_t(FHot)]->HasVisibleItems()) {
        OpenSub(FHot, false);
    } else {
        CloseSub();
    }
}

MenuWindow& MenuWindow::Top()
{
    MenuWindow* W = this;
    while (W->FParent) W = W->FParent;
    return *W;
}

void MenuWindow::CloseAll()
{
    MenuWindow& T = Top();
    // The bar is read before the chain closes and is told only after every level is hidden; each
    // window of a chain gets the same bar link from its parent.
    MenuBarLink* Bar = FBar;
    T.Close();
    if (Bar) Bar->MenuClosed();
}

void MenuWindow::Choose(TMenuItem* Item)
{
    // The handler may free the menu, and this window with it: nothing of it is used after.
    CloseAll();
    Item->Click();
}
