// SPDX-License-Identifier: MIT
// The window an open menu is drawn in: a popup menu, a drop-down of the menu bar, or a
// submenu of either. Internal to the menus (menus.cpp, mainmenu.cpp); not installed.
#pragma once

#include "platform/vcl/menus.h"
#include "platform/vcl/popupwindow.h"

#include <memory>
#include <vector>

class TTimer;

// How long the pointer rests on an item before its submenu opens, or before an open submenu
// of another item closes (the classic menu show delay).
inline constexpr unsigned MenuShowDelay = 400;

// The menu font's width of a caption (DrawText's prefix rules unless Flags say otherwise).
int MenuTextWidth(TFont& Font, const AnsiString& Text, UINT Flags);

// Shows the visible children of one item in the classic menu look and turns pointer and keys
// into a chosen item; an item with children opens a submenu window of its own beside it, at
// once by a click or the keys, after MenuShowDelay when the pointer rests on it.
class MenuWindow : public PopupWindow {
public:
    // Bar: the menu bar of a drop-down (null for a popup menu); Parent: the window of which
    // this is a submenu.
    explicit MenuWindow(MenuBarLink* Bar = nullptr, MenuWindow* Parent = nullptr);
    ~MenuWindow() override;

    // Shows Root's visible items with the top-left at At; where the window would leave the
    // screen it ends at Alt instead (left of Alt.X, above Alt.Y). FirstHot highlights the first
    // item that can be chosen, as opening by the keyboard does.
    void Open(TMenuItem* Root, TPoint At, TPoint Alt, bool FirstHot);
    // Hides this window and its open submenus.
    void Close();
    TMenuItem* Root() const { return FRoot; }
    // The index among Root's items of the highlighted item, -1 for none.
    int HotIndex() const;
    TMenuItem* HotItem() const { return FHot >= 0 ? FItems[size_t(FHot)] : nullptr; }
    // The open submenu, or null.
    MenuWindow* SubMenu() const { return FSub && FSub->IsVisible() ? FSub.get() : nullptr; }
    // The innermost open window of this chain.
    MenuWindow* Deepest();
    // The open window of this chain under a screen point, or null.
    MenuWindow* WindowAt(TPoint Screen);

    bool TakesInput() const override { return true; }
    void MouseInput(const drv::InputEvent& E) override;
    bool KeyDown(uint32_t Key, uint32_t Modifiers) override;
    bool KeyChar(char Ch) override;
    void Dismiss() override;

protected:
    void Paint(HDC DC, const TRect& Client) override;

private:
    int ItemHeight(const TMenuItem* Item);
    gfx::Size Measure();
    int ItemAt(int X, int Y);
    int ItemTop(int Index);
    void SetHot(int AValue);
    void Step(int Dir, int From);
    void OpenSub(int Index, bool FirstHot);
    void CloseSub();
    // The index among FItems of the item whose submenu is open, -1 for none.
    int SubIndex() const;
    // The pointer moved into this window's submenu: a switch pending here is called off and the
    // submenu's item is highlighted again (up the chain).
    void KeepSub();
    // After the pause the highlighted item's submenu replaces the open one.
    void StartHover();
    void StopHover();
    void HoverElapsed();
    // Closes the whole chain, tells the bar, then runs the item's OnClick.
    void Choose(TMenuItem* Item);
    void CloseAll();
    MenuWindow& Top();

    MenuBarLink* FBar;
    MenuWindow* FParent;
    std::unique_ptr<MenuWindow> FSub;
    std::unique_ptr<TTimer> FHover;
    TFont FFont;
    TMenuItem* FRoot = nullptr;
    std::vector<TMenuItem*> FItems;  // the visible items, in order
    int FHot = -1;                   // index into FItems
};
