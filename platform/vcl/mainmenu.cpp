// SPDX-License-Identifier: MIT
// The main menu: a form's menu bar in the classic flat look, its drop-downs (menu windows of
// menuwindow.cpp) and the keyboard's menu mode.
#include "platform/vcl/menus.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/menuwindow.h"

namespace {
int ItemPadding() { return ScaleToScreen(6); }  // room left and right of a top item's caption
constexpr UINT BarTextFlags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
} // namespace

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner)
{
    FFont.SetName("MS Sans Serif");
}

TMainMenu::~TMainMenu()
{
    FDropDown.reset();
    if (FForm) FForm->SetMenu(nullptr);
}

void TMainMenu::SetForm(TCustomForm* AValue)
{
    if (FForm == AValue) return;
    CancelMenu();
    FForm = AValue;
}

TFont& TMainMenu::Font() const
{
    FFont.SetHeight(ScaleToScreen(-11));
    return FFont;
}

int TMainMenu::BarHeight()
{
    // One line of items and the line of menu colour below it, as the classic bar is tall.
    return GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYBORDER);
}

std::vector<TMainMenu::Slot> TMainMenu::Layout() const
{
    std::vector<Slot> Out;
    int X = 0;
    const int H = GetSystemMetrics(SM_CYMENU);
    const TMenuItem* Root = GetItems();
    for (int I = 0; I < Root->Count(); ++I) {
        const TMenuItem* Item = Root->GetItem(I);
        if (!Item->GetVisible() || Item->IsLine()) continue;
        const int W = MenuTextWidth(Font(), Item->GetCaption(), 0) + 2 * ItemPadding();
        Out.push_back({I, TRect::FromSize(X, 0, W, H)});
        X += W;
    }
    return Out;
}

TRect TMainMenu::ItemRect(int Index) const
{
    for (const Slot& S : Layout())
        if (S.Index == Index) return S.Bounds;
    return {};
}

int TMainMenu::ItemAtPoint(int X, int Y) const
{
    for (const Slot& S : Layout())
        if (S.Bounds.Contains({X, Y})) return S.Index;
    return -1;
}

int TMainMenu::NextShown(int From, int Dir) const
{
    const std::vector<Slot> L = Layout();
    if (L.empty()) return -1;
    const int N = int(L.size());
    int At = -1;
    for (int I = 0; I < N; ++I)
        if (L[size_t(I)].Index == From) At = I;
    if (At < 0) return L[Dir > 0 ? 0 : size_t(N - 1)].Index;
    return L[size_t(((At + Dir) % N + N) % N)].Index;
}

bool TMainMenu::IsOpen() const
{
    return FDropDown && FDropDown->IsVisible();
}

TMenuItem* TMainMenu::GetOpenItem() const
{
    return IsOpen() ? FDropDown->Deepest()->Root() : nullptr;
}

TMenuItem* TMainMenu::GetHotItem() const
{
    return IsOpen() ? FDropDown->Deepest()->HotItem() : nullptr;
}

TRect TMainMenu::OpenWindowRect() const
{
    return IsOpen() ? FDropDown->Deepest()->BoundsRect() : TRect{};
}

void TMainMenu::SetHot(int AValue)
{
    if (FHot == AValue) return;
    FHot = AValue;
    InvalidateBar();
}

void TMainMenu::InvalidateBar() const
{
    if (FForm) FForm->InvalidateFormRect(Rect(0, 0, FForm->SurfaceRect().Width(), BarHeight()));
}

// ---- Menu mode -------------------------------------------------------------------------------

void TMainMenu::OpenItem(int Index, bool ByKeyboard)
{
    if (!FForm || !Application) return;
    TMenuItem* Item = GetItems()->GetItem(Index);
    if (IsOpen()) FDropDown->Close();
    else Application->DismissPopups();  // another control's menu or list
    Application->CancelHint();
    FActive = true;
    SetHot(Index);
    if (!Item->GetEnabled() || !Item->HasVisibleItems()) return;
    if (!FDropDown) FDropDown = std::make_unique<MenuWindow>(static_cast<MenuBarLink*>(this));
    const TRect I = FForm->FrameInsets();
    const TPoint Origin{FForm->GetLeft() + I.Left, FForm->GetTop() + I.Top};
    const TRect R = ItemRect(Index);
    // Below the item, or above the bar where the screen ends.
    FDropDown->Open(Item, {Origin.X + R.Left, Origin.Y + BarHeight()}, {Origin.X + R.Left, Origin.Y}, ByKeyboard);
}

bool TMainMenu::OpenByAccel(char Ch)
{
    for (const Slot& S : Layout()) {
        TMenuItem* Item = GetItems()->GetItem(S.Index);
        if (!IsAccel(WORD(static_cast<unsigned char>(Ch)), Item->GetCaption())) continue;
        if (!Item->GetEnabled()) return true;
        if (Item->HasVisibleItems()) {
            OpenItem(S.Index, true);
        } else {
            CancelMenu();
            Item->Click();
        }
        return true;
    }
    return false;
}

void TMainMenu::ToggleSelected()
{
    if (FActive) return CancelMenu();
    const int First = NextShown(-1, +1);
    if (First < 0) return;
    if (Application) Application->DismissPopups();
    FActive = true;
    SetHot(First);
}

void TMainMenu::CancelMenu()
{
    if (FDropDown) FDropDown->Close();
    MenuClosed();
}

void TMainMenu::MenuStep(int Dir)
{
    const int Next = NextShown(FHot, Dir);
    if (Next >= 0) OpenItem(Next, true);
}

void TMainMenu::MenuEscaped()
{
    // Still selected: the arrows move along the bar, Escape again leaves it.
    FActive = true;
    InvalidateBar();
}

void TMainMenu::MenuClosed()
{
    FActive = false;
    FTracking = false;
    FPressed = -1;
    SetHot(-1);
    InvalidateBar();
}

void TMainMenu::MenuChanged()
{
    // The windows hold the items they show: a change under an open menu closes it.
    if (FActive || IsOpen()) CancelMenu();
    SetHot(-1);
    InvalidateBar();
}

// ---- Input -----------------------------------------------------------------------------------

bool TMainMenu::BarMouse(const drv::InputEvent& E)
{
    using K = drv::InputKind;
    if (!FForm) return false;
    if (E.Kind == K::MouseLeave) {
        if (!FActive) SetHot(-1);
        return false;
    }
    const bool InBar = E.Y >= 0 && E.Y < BarHeight() && E.X >= 0 && E.X < FForm->SurfaceRect().Width();
    if (FTracking && !InBar && (E.Kind == K::MouseMove || E.Kind == K::MouseUp)) {
        // The press that opened the drop-down is still held: the window under the pointer
        // hears the move, and the release chooses there.
        if (E.Kind == K::MouseUp) FTracking = false;
        const TRect I = FForm->FrameInsets();
        const TPoint Screen{FForm->GetLeft() + I.Left + E.X, FForm->GetTop() + I.Top + E.Y};
        if (MenuWindow* W = IsOpen() ? FDropDown->WindowAt(Screen) : nullptr) {
            drv::InputEvent C = E;
            const TRect B = W->BoundsRect();
            C.Window = W->WindowId();
            C.X = Screen.X - B.Left;
            C.Y = Screen.Y - B.Top;
            W->MouseInput(C);
        }
        return true;
    }
    if (!InBar) {
        if (E.Kind == K::MouseMove && !FActive) SetHot(-1);
        if (E.Kind == K::MouseDown && FActive && !IsOpen()) CancelMenu();
        if (E.Kind == K::MouseUp && FPressed >= 0) {
            FPressed = -1;
            if (!FActive) SetHot(-1);
        }
        return false;
    }
    const int At = ItemAtPoint(E.X, E.Y);
    switch (E.Kind) {
    case K::MouseMove:
        if (IsOpen()) {
            if (At >= 0 && At != FHot) OpenItem(At, false);
        } else if (FPressed < 0 && (At >= 0 || !FActive)) {
            SetHot(At);
        }
        break;
    case K::MouseDown: {
        if (E.Button != drv::mbLeftButton) break;
        if (At < 0 || (IsOpen() && At == FHot)) {
            CancelMenu();
            break;
        }
        TMenuItem* Item = GetItems()->GetItem(At);
        if (!Item->GetEnabled()) break;
        if (Item->HasVisibleItems()) {
            OpenItem(At, false);
            FTracking = true;
        } else {
            FPressed = At;
            SetHot(At);
        }
        break;
    }
    case K::MouseUp: {
        FTracking = false;
        const int Pressed = FPressed;
        FPressed = -1;
        if (Pressed >= 0 && Pressed == At) {
            CancelMenu();
            GetItems()->GetItem(At)->Click();
        }
        break;
    }
    default: break;
    }
    return true;
}

bool TMainMenu::BarKeyDown(WORD Key, TShiftState Shift)
{
    const bool Alt = Shift.Contains(ssAlt), Ctrl = Shift.Contains(ssCtrl), Shifted = Shift.Contains(ssShift);
    const bool Letter = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
    if (FActive && !IsOpen()) {
        switch (Key) {
        case VK_LEFT: case VK_RIGHT: {
            const int Next = NextShown(FHot, Key == VK_LEFT ? -1 : +1);
            if (Next >= 0) SetHot(Next);
            return true;
        }
        case VK_UP: case VK_DOWN: case VK_RETURN: {
            TMenuItem* Item = FHot >= 0 && FHot < GetItems()->Count() ? GetItems()->GetItem(FHot) : nullptr;
            if (!Item || !Item->GetEnabled()) return true;
            if (Item->HasVisibleItems()) {
                OpenItem(FHot, true);
            } else if (Key == VK_RETURN) {
                CancelMenu();
                Item->Click();
            }
            return true;
        }
        case VK_ESCAPE: case VK_F10: CancelMenu(); return true;
        default: break;
        }
        if (Alt && Letter && !OpenByAccel(char(Key))) MessageBeep(0);
        // Nothing reaches the controls while the bar is selected; letters come as typed text.
        return true;
    }
    if (Key == VK_F10 && !Alt && !Ctrl && !Shifted) {
        ToggleSelected();
        return true;
    }
    if (Alt && !Ctrl && Letter) return OpenByAccel(char(Key));
    return false;
}

void TMainMenu::BarChar(char Ch)
{
    if (!FActive || IsOpen() || static_cast<unsigned char>(Ch) < 32) return;
    if (!OpenByAccel(Ch)) MessageBeep(0);
}

// ---- Painting --------------------------------------------------------------------------------

void TMainMenu::PaintBar(HDC DC, const TRect& Bar)
{
    RECT R = FromGfx(Bar);
    FillRect(DC, &R, GetSysColorBrush(COLOR_MENUBAR));
    HGDIOBJ OldFont = SelectObject(DC, Font().GetHandle());
    SetBkMode(DC, TRANSPARENT);
    for (const Slot& S : Layout()) {
        const TMenuItem* Item = GetItems()->GetItem(S.Index);
        RECT Cell = FromGfx(S.Bounds.Offset(Bar.Left, Bar.Top));
        const bool Hot = S.Index == FHot;
        if (Hot) FillRect(DC, &Cell, GetSysColorBrush(COLOR_MENUHILIGHT));
        const AnsiString Caption = Item->GetCaption();
        if (Item->GetEnabled()) {
            SetTextColor(DC, GetSysColor(Hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
            DrawTextA(DC, Caption.c_str(), -1, &Cell, BarTextFlags);
        } else if (Hot) {
            SetTextColor(DC, GetSysColor(COLOR_GRAYTEXT));
            DrawTextA(DC, Caption.c_str(), -1, &Cell, BarTextFlags);
        } else {
            DrawEngravedTextA(DC, Caption.c_str(), -1, &Cell, BarTextFlags);
        }
    }
    SelectObject(DC, OldFont);
}

// ---- Class information -----------------------------------------------------------------------

const ClassInfo& TMainMenu::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TMainMenu";
        I.Parent = &TMenu::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TMainMenu(Owner); };
        using C = TMainMenu;
        I.Properties = {
            BoolProp<C>("AutoMerge", &C::GetAutoMerge, &C::SetAutoMerge, false),
            // Where the designer shows the component's icon: kept as read.
            DesignerProp("Left", PropType::Integer),
            DesignerProp("Top", PropType::Integer),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TMainMenu::GetClassInfo() const { return &StaticClassInfo(); }
