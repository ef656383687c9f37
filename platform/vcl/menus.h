// SPDX-License-Identifier: MIT
// Menus: items with captions ('&' marks the accelerator, "-" is a separator line), enabled and
// visible states, shortcut text and click events; the popup menu that shows them in a popup
// window at a screen position (a control's PopupMenu on a right click, the Menu key or
// Shift+F10), and the main menu, a form's menu bar with a drop-down per top item. Items are
// components of the form that reads them and children of their menu.
#pragma once

#include "platform/drivers/driver.h"
#include "platform/vcl/controls.h"

#include <memory>
#include <utility>
#include <vector>

class MenuWindow;
class TMenu;
class TCustomForm;

// Key code in the low byte, scShift/scCtrl/scAlt above it.
using TShortCut = uint16_t;
inline constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut ShortCut(WORD Key, TShiftState Shift);
// "Ctrl+Z", "Shift+Del", "F2"; empty for 0.
AnsiString ShortCutToText(TShortCut AShortCut);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    AnsiString GetCaption() const { return FCaption; }
    void SetCaption(const AnsiString& AValue);
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool AValue);
    TShortCut GetShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut AValue) { FShortCut = AValue; }
    int GetShortCutValue() const { return FShortCut; }
    void SetShortCutValue(int AValue) { FShortCut = TShortCut(AValue); }
    bool IsLine() const { return FCaption == "-"; }

    int Count() const { return int(FItems.size()); }
    TMenuItem* GetItem(int Index) const { return FItems.at(size_t(Index)); }
    TMenuItem* GetParent() const { return FParent; }
    int IndexOf(const TMenuItem* Item) const;
    // Whether a visible item lies below this one (a submenu opens from it).
    bool HasVisibleItems() const;
    void Add(TMenuItem* Item);
    // Moves Item here from where it was; an item cannot go into itself or below itself.
    void Insert(int Index, TMenuItem* Item);
    void Remove(TMenuItem* Item);
    // The menu whose tree holds this item, or null.
    TMenu* GetMenu() const;

    virtual void Click() { OnClick(this); }
    void SetParentComponent(TComponent* AValue) override;
    TComponent* GetParentComponent() const override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnClick;

private:
    friend class TMenu;
    // Tells the menu that shows this item that it changed.
    void Changed();
    AnsiString FCaption;
    bool FEnabled = true;
    bool FVisible = true;
    TShortCut FShortCut = 0;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;  // set on the menu's own root item only
    std::vector<TMenuItem*> FItems;  // children; each is deleted with its parent
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    // The root item; its children are the menu's items.
    TMenuItem* GetItems() const { return FItems.get(); }
    // Runs the OnClick of the enabled, showing item whose ShortCut this is; false for none.
    bool IsShortCut(TShortCut AShortCut);
    // An item of the tree changed (caption, state, added or removed).
    virtual void MenuChanged() {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    std::unique_ptr<TMenuItem> FItems;
};

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    bool GetAutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool AValue) { FAutoPopup = AValue; }
    // The control whose context menu this is now.
    TComponent* GetPopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* AValue) { FPopupComponent = AValue; }
    // Shows the menu with its top-left corner at screen (X, Y) (moved to stay on the screen)
    // and returns; a chosen item's OnClick runs once the menu has closed.
    virtual void Popup(int X, int Y);
    // Closes the menu without choosing.
    void CloseMenu();
    bool IsOpen() const;
    // The index among Items of the highlighted item while open, -1 for none.
    int HotIndex() const;
    // Screen rectangle of the open menu's window.
    TRect WindowRect() const;

    // Controls that use this menu, told when it goes away (TControl keeps them in step).
    void AddUser(TControl* Control);
    void RemoveUser(TControl* Control);
    // An open menu closes when its items change under it.
    void MenuChanged() override;

    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnPopup;

private:
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
    std::unique_ptr<MenuWindow> FWindow;
    std::vector<TControl*> FUsers;
};

// The menu bar a drop-down belongs to, told when the keyboard or a choice leaves the drop-down.
class MenuBarLink {
public:
    virtual ~MenuBarLink() = default;
    // Left or Right past the drop-down: the neighbouring top item's drop-down.
    virtual void MenuStep(int Dir) = 0;
    // Escape on the drop-down itself: back to the bar with its item selected.
    virtual void MenuEscaped() = 0;
    // An item chosen, a press outside or Alt: the bar leaves menu mode.
    virtual void MenuClosed() = 0;
};

// A form's menu bar (the form's Menu): the visible top items in rows across the top of the
// form's window, wrapping to another row where the window is too narrow for them, each dropping
// down its own items. The form lays its client area out below the bar, paints it and hands it
// the pointer records over it and the keys (Alt, F10, the arrows while it is selected, and an
// Alt+letter that no control of the form claims); shortcuts of its items come before the
// focused control's keys.
class TMainMenu : public TMenu, private MenuBarLink {
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;

    bool GetAutoMerge() const { return FAutoMerge; }
    void SetAutoMerge(bool AValue) { FAutoMerge = AValue; }
    // The form that shows the bar (set by the form's SetMenu).
    TCustomForm* GetForm() const { return FForm; }
    void SetForm(TCustomForm* AValue);

    // One row of items on the screen.
    static int LineHeight();
    // The bar's height in its form's window now, or across a window client Width wide: its rows
    // and the line of menu colour below them.
    int BarHeight() const;
    int BarHeightFor(int Width) const;
    // A top item's place in the bar (window client coordinates), empty when it is not shown.
    TRect ItemRect(int Index) const;
    // The top item highlighted (selected, open or under the pointer), -1 for none.
    int GetHotIndex() const { return FHot; }
    // Menu mode: the bar selected by the keyboard or a drop-down open.
    bool IsActive() const { return FActive; }
    // Whether a drop-down is open.
    bool IsOpen() const;
    // The item whose items show in the innermost open window; null while none is open.
    TMenuItem* GetOpenItem() const;
    // The highlighted item of the innermost open window, or null.
    TMenuItem* GetHotItem() const;
    // Screen rectangle of the innermost open window; empty while none is open.
    TRect OpenWindowRect() const;

    // Selects the bar (its first item highlighted, nothing open), or leaves it when active.
    void ToggleSelected();
    // Leaves menu mode, closing any drop-down.
    void CancelMenu();
    // Pointer records of the form's window (window client coordinates): true when the bar took it.
    bool BarMouse(const drv::InputEvent& E);
    // A key of the form that owns the bar, before the controls see it: true when the bar used it.
    bool BarKeyDown(WORD Key, TShiftState Shift);
    // A typed character while the bar is selected.
    void BarChar(char Ch);
    // Alt+letter that no control of the form took: opens the visible top item with that
    // accelerator (clicks one without items); false when none has it.
    bool OpenAccel(char Ch);
    void PaintBar(HDC DC, const TRect& Bar);
    void MenuChanged() override;

    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    void MenuStep(int Dir) override;
    void MenuEscaped() override;
    void MenuClosed() override;
    // The visible top items' places in rows across a window client Width wide.
    struct Slot { int Index; TRect Bounds; };
    std::vector<Slot> Layout(int Width) const;
    std::vector<Slot> Layout() const;
    int Lines(int Width) const;
    static int Rows(const std::vector<Slot>& L);
    // The form's window client width the bar spans.
    int FormWidth() const;
    int ItemAtPoint(int X, int Y) const;
    int NextShown(int From, int Dir) const;
    // Opens top item Index's drop-down (or only highlights an item without items).
    void OpenItem(int Index, bool ByKeyboard);
    void SetHot(int AValue);
    void InvalidateBar() const;

    // The menu font at the screen's scale now.
    TFont& Font() const;
    // The visible top items' widths, measured once per change of items or of the font.
    const std::vector<std::pair<int, int>>& ItemWidths() const;
    static std::vector<Slot> Flow(const std::vector<std::pair<int, int>>& Widths, int Width);
    mutable std::vector<std::pair<int, int>> FWidths;  // (index among Items, width)
    mutable int FWidthsFont = 0;                       // the font height they were measured at, 0: none

    bool FAutoMerge = false;
    TCustomForm* FForm = nullptr;
    mutable TFont FFont;
    std::unique_ptr<MenuWindow> FDropDown;
    int FHot = -1;
    bool FActive = false;
    // Drop-down mode: a drop-down was open and the arrows or the pointer still open each top
    // item they reach, past the disabled ones and those without items that open nothing.
    bool FDropped = false;
    int FPressed = -1;       // a top item without items pressed, clicked on its release
    bool FTracking = false;  // a press on the bar is held: the release may land in the drop-down
};
