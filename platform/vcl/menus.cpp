// SPDX-License-Identifier: MIT
// Menu items and popup menus; the window an open menu is drawn in is menuwindow.cpp's.
#include "platform/vcl/menus.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/menuwindow.h"

#include <algorithm>

// ---- Shortcuts -------------------------------------------------------------------------------

TShortCut ShortCut(WORD Key, TShiftState Shift)
{
    // Only the low byte of Key is kept, so the flags above it never mix with the key: 'Z' (0x5A)
    // with Ctrl gives 0x405A.
    TShortCut S = TShortCut(Key & 0xFF);
    if (Shift.Contains(ssShift)) S |= scShift;
    if (Shift.Contains(ssCtrl)) S |= scCtrl;
    if (Shift.Contains(ssAlt)) S |= scAlt;
    return S;
}

// Letters and digits name themselves, F1 to F12 become "F1" to "F12", and the listed keys take
// their platform text. The modifier texts go before the name in the order Shift, Ctrl, Alt, so
// scCtrl | 'Z' gives the Ctrl text followed by "Z".
AnsiString ShortCutToText(TShortCut AShortCut)
{
    namespace T = PlatformText;
    WORD Key = AShortCut & 0xFF;
    AnsiString Name;
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))
        Name = AnsiString(1, char(Key));
    else if (Key >= VK_F1 && Key <= VK_F1 + 11)
        Name = "F" + std::to_string(Key - VK_F1 + 1);
    else
        switch (Key) {
        case VK_BACK: Name = T::SmkcBkSp; break;
        case VK_TAB: Name = T::SmkcTab; break;
        case VK_RETURN: Name = T::SmkcEnter; break;
        case VK_ESCAPE: Name = T::SmkcEsc; break;
        case VK_SPACE: Name = T::SmkcSpace; break;
        case VK_PRIOR: Name = T::SmkcPgUp; break;
        case VK_NEXT: Name = T::SmkcPgDn; break;
        case VK_END: Name = T::SmkcEnd; break;
        case VK_HOME: Name = T::SmkcHome; break;
        case VK_LEFT: Name = T::SmkcLeft; break;
        case VK_UP: Name = T::SmkcUp; break;
        case VK_RIGHT: Name = T::SmkcRight; break;
        case VK_DOWN: Name = T::SmkcDown; break;
        case VK_INSERT: Name = T::SmkcIns; break;
        case VK_DELETE: Name = T::SmkcDel; break;
        // Any other key, including key 0, gives an empty string, and its modifiers are dropped as
        // well.
        default: return {};
        }
    AnsiString Out;
    if (AShortCut & scShift) Out += T::SmkcShift;
    if (AShortCut & scCtrl) Out += T::SmkcCtrl;
    if (AShortCut & scAlt) Out += T::SmkcAlt;
    return Out + Name;
}

// ---- TMenuItem -----------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Every descendant is gathered into Below. Each one's FParent is cleared, so its own destructor
// does not call Remove on a parent being torn down. Each one's FItems is emptied, so that
// destructor has nothing below it to delete.
TMenuItem::~TMenuItem()
{
    // The items below go from a list, innermost last, not by recursion: a tree built in code
    // may be deeper than the stack.
    std::vector<TMenuItem*> Below;
    Below.swap(FItems);
    // The loop uses an index, not an iterator, because the insert can reallocate Below. Items
    // appended during the loop are reached too.
    for (size_t I = 0; I < Below.size(); ++I) {
        TMenuItem* Item = Below[I];
        Item->FParent = nullptr;
        Below.insert(Below.end(), Item->FItems.begin(), Item->FItems.end());
        Item->FItems.clear();
    }
    // Items added later are deeper or at the same depth, so deleting in reverse frees the
    // innermost items first.
    for (auto It = Below.rbegin(); It != Below.rend(); ++It) delete *It;
    if (FParent) FParent->Remove(this);
}

void TMenuItem::SetCaption(const AnsiString& AValue)
{
    // Setting the same value does not call Changed, so it does not close an open popup menu.
    if (FCaption == AValue) return;
    FCaption = AValue;
    Changed();
}

void TMenuItem::SetEnabled(bool AValue)
{
    if (FEnabled == AValue) return;
    FEnabled = AValue;
    Changed();
}

void TMenuItem::SetVisible(bool AValue)
{
    if (FVisible == AValue) return;
    FVisible = AValue;
    Changed();
}

void TMenuItem::Changed()
{
    // An item outside any menu's tree has no root FMenu, so it notifies nobody.
    if (TMenu* M = GetMenu()) M->MenuChanged();
}

bool TMenuItem::HasVisibleItems() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const TMenuItem* I) { return I->FVisible; });
}

int TMenuItem::IndexOf(const TMenuItem* Item) const
{
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : int(It - FItems.begin());
}

void TMenuItem::Add(TMenuItem* Item)
{
    Insert(Count(), Item);
}

void TMenuItem::Insert(int Index, TMenuItem* Item)
{
    // A null Item is ignored without notifying anyone.
    if (!Item) return;
    // Into itself or below itself would make the tree a loop; only an item with items can be
    // above this one.
    for (const TMenuItem* A = this; A && (A == this || !Item->FItems.empty()); A = A->FParent)
        if (A == Item) throw EInvalidOperation("A menu item cannot go into itself or an item below it");
    // The item is removed first, so Index counts positions after removal. With children [a, b, c],
    // Insert(2, a) gives [b, c, a].
    if (Item->FParent) Item->FParent->Remove(Item);
    // An out-of-range index is clamped: -5 becomes 0 and 99 becomes Count().
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    Changed();
}

void TMenuItem::Remove(TMenuItem* Item)
{
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    // An item that is not a child here changes nothing and triggers no notification.
    if (It == FItems.end()) return;
    FItems.erase(It);
    Item->FParent = nullptr;
    Changed();
}

TMenu* TMenuItem::GetMenu() const
{
    const TMenuItem* I = this;
    while (I->FParent) I = I->FParent;
    return I->FMenu;
}

void TMenuItem::SetParentComponent(TComponent* AValue)
{
    // Only a menu or a menu item is taken as the parent; any other component is ignored.
    if (auto* M = dynamic_cast<TMenu*>(AValue))
        M->GetItems()->Add(this);
    else if (auto* I = dynamic_cast<TMenuItem*>(AValue))
        I->Add(this);
}

TComponent* TMenuItem::GetParentComponent() const
{
    // The hidden root's place is reported as the menu itself, so top items appear as children of
    // the menu.
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

// ---- TMenu, TPopupMenu ---------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr))
{
    // The root has no owner and lives in the unique_ptr. It is the only item with FMenu set, which
    // is how GetMenu finds the menu.
    FItems->FMenu = this;
}

TMenu::~TMenu() = default;

bool TMenu::IsShortCut(TShortCut AShortCut)
{
    // 0 is the default FShortCut, so without this check every item that has no shortcut would
    // match.
    if (AShortCut == 0) return false;
    // Depth first over the items that show, without recursion.
    std::vector<TMenuItem*> Pending{FItems.get()};
    while (!Pending.empty()) {
        TMenuItem* Item = Pending.back();
        Pending.pop_back();
        if (Item != FItems.get() && Item->GetShortCut() == AShortCut) {
            Item->Click();
            return true;
        }
        for (int I = Item->Count() - 1; I >= 0; --I) {
            TMenuItem* C = Item->GetItem(I);
            if (C->GetVisible() && C->GetEnabled()) Pending.push_back(C);
        }
    }
    return false;
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu()
{
    FWindow.reset();
    // The loop runs over a copy, since each SetPopupMenu call may change FUsers through
    // RemoveUser.
    for (TControl* C : std::vector<TControl*>(FUsers)) C->SetPopupMenu(nullptr);
}

void TPopupMenu::Popup(int X, int Y)
{
    // Without an Application nothing happens, and OnPopup is not fired.
    if (!Application) return;
    // OnPopup runs before the window opens, so a handler can still change the items it will show.
    OnPopup(this);
    Application->DismissPopups();
    Application->CancelHint();
    // The window is created on the first popup and reused after that.
    if (!FWindow) FWindow = std::make_unique<MenuWindow>();
    FWindow->Open(GetItems(), {X, Y}, {X, Y}, false);
}

void TPopupMenu::CloseMenu()
{
    if (FWindow) FWindow->Close();
}

void TPopupMenu::MenuChanged()
{
    CloseMenu();
}

bool TPopupMenu::IsOpen() const
{
    return FWindow && FWindow->IsVisible();
}

int TPopupMenu::HotIndex() const
{
    // -1 whenever the menu is not open.
    return IsOpen() ? FWindow->HotIndex() : -1;
}

TRect TPopupMenu::WindowRect() const
{
    // An empty rectangle until the menu has popped up once.
    return FWindow ? FWindow->BoundsRect() : TRect{};
}

void TPopupMenu::AddUser(TControl* Control)
{
    // Adding a control that is already listed does nothing.
    if (std::find(FUsers.begin(), FUsers.end(), Control) == FUsers.end()) FUsers.push_back(Control);
}

void TPopupMenu::RemoveUser(TControl* Control)
{
    // Every copy of Control is removed; a control that is not listed leaves the list unchanged.
    FUsers.erase(std::remove(FUsers.begin(), FUsers.end(), Control), FUsers.end());
}

// ---- Class information ---------------------------------------------------------------------

const ClassInfo& TMenuItem::StaticClassInfo()
{
    // The static local is built once, on the first call.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TMenuItem";
        I.Parent = &TComponent::StaticClassInfo();
        // Create lets the class information construct an item for a given owner.
        I.Create = [](TComponent* Owner) -> TComponent* { return new TMenuItem(Owner); };
        using C = TMenuItem;
        // Each property names its getter, its setter and its default value.
        I.Properties = {
            StringProp<C>("Caption", &C::GetCaption, &C::SetCaption, AnsiString()),
            BoolProp<C>("Enabled", &C::GetEnabled, &C::SetEnabled, true),
            IntProp<C, int>("ShortCut", &C::GetShortCutValue, &C::SetShortCutValue, 0),
            BoolProp<C>("Visible", &C::GetVisible, &C::SetVisible, true),
            EventProp<C, TNotifyEvent>("OnClick", &C::OnClick),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TMenuItem::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TMenu::StaticClassInfo()
{
    // TMenu records only its name and parent, with no Create and no properties.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TMenu";
        I.Parent = &TComponent::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TMenu::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TPopupMenu::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TPopupMenu";
        I.Parent = &TMenu::StaticClassInfo();
        // A popup menu can be created through its class information; its parent entry is TMenu's.
        I.Create = [](TComponent* Owner) -> TComponent* { return new TPopupMenu(Owner); };
        using C = TPopupMenu;
        I.Properties = {
            BoolProp<C>("AutoPopup", &C::GetAutoPopup, &C::SetAutoPopup, true),
            EventProp<C, TNotifyEvent>("OnPopup", &C::OnPopup),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TPopupMenu::GetClassInfo() const { return &StaticClassInfo(); }
