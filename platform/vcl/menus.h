// SPDX-License-Identifier: MIT
// Menus: items with captions ('&' marks the accelerator, "-" is a separator line), enabled and
// visible states, shortcut text and click events, and the popup menu that shows them in a
// popup window at a screen position (a control's PopupMenu on a right click, the Menu key or
// Shift+F10). Items are components of the form that reads them and children of their menu.
#pragma once

#include "platform/vcl/controls.h"

#include <memory>
#include <vector>

class MenuWindow;
class TMenu;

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
    void SetCaption(const AnsiString& AValue) { FCaption = AValue; }
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool AValue) { FEnabled = AValue; }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    TShortCut GetShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut AValue) { FShortCut = AValue; }
    int GetShortCutValue() const { return FShortCut; }
    void SetShortCutValue(int AValue) { FShortCut = TShortCut(AValue); }
    bool IsLine() const { return FCaption == "-"; }

    int Count() const { return int(FItems.size()); }
    TMenuItem* GetItem(int Index) const { return FItems.at(size_t(Index)); }
    TMenuItem* GetParent() const { return FParent; }
    int IndexOf(const TMenuItem* Item) const;
    void Add(TMenuItem* Item);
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

    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnPopup;

private:
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
    std::unique_ptr<MenuWindow> FWindow;
    std::vector<TControl*> FUsers;
};
