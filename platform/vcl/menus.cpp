// SPDX-License-Identifier: MIT
// Menu items, popup menus and the window an open popup menu is drawn in.
#include "platform/vcl/menus.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/popupwindow.h"

#include <algorithm>

// ---- Shortcuts -------------------------------------------------------------------------------

TShortCut ShortCut(WORD Key, TShiftState Shift)
{
    TShortCut S = TShortCut(Key & 0xFF);
    if (Shift.Contains(ssShift)) S |= scShift;
    if (Shift.Contains(ssCtrl)) S |= scCtrl;
    if (Shift.Contains(ssAlt)) S |= scAlt;
    return S;
}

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
        default: return {};
        }
    AnsiString Out;
    if (AShortCut & scShift) Out += T::SmkcShift;
    if (AShortCut & scCtrl) Out += T::SmkcCtrl;
    if (AShortCut & scAlt) Out += T::SmkcAlt;
    return Out + Name;
}

// ---- The open menu's window ------------------------------------------------------------------

namespace {
// The menu's lengths at the screen's scale: the frame is lines, the rest is room.
int FrameSize() { return GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXBORDER); }  // raised edge, one line of menu colour
int GutterLeft() { return ScaleToScreen(18); }   // room for a check mark before the caption
int GutterRight() { return ScaleToScreen(18); }  // room for a submenu arrow after the caption or shortcut
int ShortCutGap() { return ScaleToScreen(12); }
int SeparatorHeight() { return ScaleToScreen(9); }
int MinItemHeight() { return ScaleToScreen(17); }
int ItemTextRoom() { return ScaleToScreen(4); }  // above and below the caption together
constexpr UINT ItemTextFlags = DT_SINGLELINE | DT_VCENTER | DT_LEFT;

bool Selectable(const TMenuItem* I) { return I->GetVisible() && !I->IsLine() && I->GetEnabled(); }
} // namespace

// Draws the visible items of a popup menu in the classic look and turns pointer and keyboard
// input into a chosen item.
class MenuWindow : public PopupWindow {
public:
    explicit MenuWindow(TPopupMenu& AMenu) : PopupWindow(drv::WindowKind::Menu), FMenu(AMenu)
    {
        FFont.SetName("MS Sans Serif");
    }

    void Open(int X, int Y)
    {
        FItems.clear();
        TMenuItem* Root = FMenu.GetItems();
        for (int I = 0; I < Root->Count(); ++I)
            if (Root->GetItem(I)->GetVisible()) FItems.push_back(Root->GetItem(I));
        FHot = -1;
        if (FItems.empty()) return Hide();
        gfx::Size S = Measure();
        TRect Screen = Application->Driver().ScreenBounds();
        // Where it does not fit, the menu opens to the left of or above the point.
        if (X + S.Width > Screen.Right) X -= S.Width;
        if (Y + S.Height > Screen.Bottom) Y -= S.Height;
        ShowAt(TRect::FromSize(X, Y, S.Width, S.Height));
    }

    int HotIndex() const
    {
        if (FHot < 0) return -1;
        return FMenu.GetItems()->IndexOf(FItems[size_t(FHot)]);
    }

    bool TakesInput() const override { return true; }

    void MouseInput(const drv::InputEvent& E) override
    {
        int At = ItemAt(E.X, E.Y);
        switch (E.Kind) {
        case drv::InputKind::MouseMove: SetHot(At >= 0 && Selectable(FItems[size_t(At)]) ? At : -1); break;
        case drv::InputKind::MouseLeave: SetHot(-1); break;
        case drv::InputKind::MouseUp:
            if (At >= 0 && Selectable(FItems[size_t(At)])) Choose(FItems[size_t(At)]);
            break;
        default: break;
        }
    }

    bool KeyDown(uint32_t Key, uint32_t) override
    {
        switch (Key) {
        case VK_UP: Step(-1, FHot < 0 ? int(FItems.size()) : FHot); break;
        case VK_DOWN: Step(+1, FHot); break;
        case VK_HOME: Step(+1, -1); break;
        case VK_END: Step(-1, int(FItems.size())); break;
        case VK_RETURN:
            if (FHot >= 0) Choose(FItems[size_t(FHot)]);
            else Hide();
            break;
        case VK_ESCAPE: case VK_MENU: case VK_APPS: Hide(); break;
        default: return false;
        }
        return true;
    }

    bool KeyChar(char Ch) override
    {
        if (static_cast<unsigned char>(Ch) < 32) return false;
        std::vector<int> Matches;
        for (size_t I = 0; I < FItems.size(); ++I)
            if (Selectable(FItems[I]) && IsAccel(WORD(static_cast<unsigned char>(Ch)), FItems[I]->GetCaption()))
                Matches.push_back(int(I));
        if (Matches.empty()) {
            MessageBeep(0);
            return true;
        }
        if (Matches.size() == 1) {
            Choose(FItems[size_t(Matches[0])]);
            return true;
        }
        // Several items share the letter: each press moves to the next of them.
        auto Next = std::upper_bound(Matches.begin(), Matches.end(), FHot);
        SetHot(Next == Matches.end() ? Matches.front() : *Next);
        return true;
    }

protected:
    void Paint(HDC DC, const TRect& Client) override
    {
        RECT R = FromGfx(Client);
        FillRect(DC, &R, GetSysColorBrush(COLOR_MENU));
        DrawEdge(DC, &R, EDGE_RAISED, BF_RECT);
        HGDIOBJ OldFont = SelectObject(DC, FFont.GetHandle());
        SetBkMode(DC, TRANSPARENT);
        int Y = FrameSize();
        for (size_t I = 0; I < FItems.size(); ++I) {
            const TMenuItem* Item = FItems[I];
            int H = ItemHeight(Item);
            RECT Row{FrameSize(), Y, Client.Right - FrameSize(), Y + H};
            Y += H;
            if (Item->IsLine()) {
                const int L = GetSystemMetrics(SM_CXBORDER);
                RECT Line{Row.left + L, Row.top + H / 2 - L, Row.right - L, Row.top + H / 2 + L};
                DrawEdge(DC, &Line, EDGE_ETCHED, BF_TOP);
                continue;
            }
            bool Hot = int(I) == FHot;
            if (Hot) FillRect(DC, &Row, GetSysColorBrush(COLOR_HIGHLIGHT));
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
        }
        SelectObject(DC, OldFont);
    }

private:
    int TextHeight() { return gfx::Font::Get(FFont.Description())->Metrics().Height; }
    int ItemHeight(const TMenuItem* Item)
    {
        return Item->IsLine() ? SeparatorHeight() : std::max(MinItemHeight(), TextHeight() + ItemTextRoom());
    }

    int TextWidth(const AnsiString& S, UINT Flags)
    {
        gfx::Surface Scratch(1, 1);
        HDC DC = CreateSurfaceDC(&Scratch);
        HGDIOBJ Old = SelectObject(DC, FFont.GetHandle());
        RECT R{0, 0, 0, 0};
        DrawTextA(DC, S.c_str(), -1, &R, Flags | DT_CALCRECT);
        SelectObject(DC, Old);
        DeleteDC(DC);
        return int(R.right - R.left);
    }

    gfx::Size Measure()
    {
        int Captions = 0, Keys = 0, H = 0;
        for (const TMenuItem* Item : FItems) {
            H += ItemHeight(Item);
            if (Item->IsLine()) continue;
            Captions = std::max(Captions, TextWidth(Item->GetCaption(), DT_SINGLELINE));
            AnsiString K = ShortCutToText(Item->GetShortCut());
            if (!K.empty()) Keys = std::max(Keys, TextWidth(K, DT_SINGLELINE | DT_NOPREFIX));
        }
        int W = GutterLeft() + Captions + (Keys ? ShortCutGap() + Keys : 0) + GutterRight();
        return {W + 2 * FrameSize(), H + 2 * FrameSize()};
    }

    // The item at client (X, Y), or -1.
    int ItemAt(int X, int Y)
    {
        TRect B = BoundsRect();
        if (X < FrameSize() || X >= B.Width() - FrameSize() || Y < FrameSize()) return -1;
        int Top = FrameSize();
        for (size_t I = 0; I < FItems.size(); ++I) {
            int H = ItemHeight(FItems[I]);
            if (Y < Top + H) return int(I);
            Top += H;
        }
        return -1;
    }

    void SetHot(int AValue)
    {
        if (FHot == AValue) return;
        FHot = AValue;
        Invalidate();
    }

    // The next selectable item from From in direction Dir, wrapping around.
    void Step(int Dir, int From)
    {
        int N = int(FItems.size());
        int At = From;
        for (int Tries = 0; Tries < N; ++Tries) {
            At = ((At + Dir) % N + N) % N;
            if (Selectable(FItems[size_t(At)])) return SetHot(At);
        }
    }

    void Choose(TMenuItem* Item)
    {
        // The handler may free the menu, and this window with it: nothing of it is used after.
        Hide();
        Item->Click();
    }

    TPopupMenu& FMenu;
    TFont FFont;
    std::vector<TMenuItem*> FItems;  // the visible items, in order
    int FHot = -1;                   // index into FItems
};

// ---- TMenuItem -----------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem()
{
    while (!FItems.empty()) delete FItems.back();
    if (FParent) FParent->Remove(this);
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
    if (!Item || Item == this) return;
    if (Item->FParent) Item->FParent->Remove(Item);
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item)
{
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    if (It == FItems.end()) return;
    FItems.erase(It);
    Item->FParent = nullptr;
}

TMenu* TMenuItem::GetMenu() const
{
    const TMenuItem* I = this;
    while (I->FParent) I = I->FParent;
    return I->FMenu;
}

void TMenuItem::SetParentComponent(TComponent* AValue)
{
    if (auto* M = dynamic_cast<TMenu*>(AValue))
        M->GetItems()->Add(this);
    else if (auto* I = dynamic_cast<TMenuItem*>(AValue))
        I->Add(this);
}

TComponent* TMenuItem::GetParentComponent() const
{
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

// ---- TMenu, TPopupMenu ---------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr))
{
    FItems->FMenu = this;
}

TMenu::~TMenu() = default;

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu()
{
    FWindow.reset();
    for (TControl* C : std::vector<TControl*>(FUsers)) C->SetPopupMenu(nullptr);
}

void TPopupMenu::Popup(int X, int Y)
{
    if (!Application) return;
    OnPopup(this);
    Application->DismissPopups();
    Application->CancelHint();
    if (!FWindow) FWindow = std::make_unique<MenuWindow>(*this);
    FWindow->Open(X, Y);
}

void TPopupMenu::CloseMenu()
{
    if (FWindow) FWindow->Hide();
}

bool TPopupMenu::IsOpen() const
{
    return FWindow && FWindow->IsVisible();
}

int TPopupMenu::HotIndex() const
{
    return IsOpen() ? FWindow->HotIndex() : -1;
}

TRect TPopupMenu::WindowRect() const
{
    return FWindow ? FWindow->BoundsRect() : TRect{};
}

void TPopupMenu::AddUser(TControl* Control)
{
    if (std::find(FUsers.begin(), FUsers.end(), Control) == FUsers.end()) FUsers.push_back(Control);
}

void TPopupMenu::RemoveUser(TControl* Control)
{
    FUsers.erase(std::remove(FUsers.begin(), FUsers.end(), Control), FUsers.end());
}

// ---- Class information ---------------------------------------------------------------------

const ClassInfo& TMenuItem::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TMenuItem";
        I.Parent = &TComponent::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TMenuItem(Owner); };
        using C = TMenuItem;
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
