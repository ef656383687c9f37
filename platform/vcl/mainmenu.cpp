// SPDX-License-Identifier: MIT
// The main menu: a form's menu bar in the classic flat look, its drop-downs (menu windows of
// menuwindow.cpp) and the keyboard's menu mode.
#include "platform/vcl/menus.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/menuwindow.h"

#include <climits>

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

int TMainMenu::LineHeight()
{
    return GetSystemMetrics(SM_CYMENU);
}

int TMainMenu::BarHeightFor(int Width) const
{
    // The rows of items and the line of menu colour below them, as the classic bar is tall.
    return Lines(Width) * LineHeight() + GetSystemMetrics(SM_CYBORDER);
}

int TMainMenu::BarHeight() const
{
    return BarHeightFor(FormWidth());
}

int TMainMenu::FormWidth() const
{
    return FForm ? FForm->WindowClientRect().Width() : INT_MAX;
}

const std::vector<std::pair<int, int>>& TMainMenu::ItemWidths() const
{
    // The form asks for the bar's height whenever it maps a point: measuring each time would
    // draw every caption again.
    const int FontHeight = Font().GetHeight();
    if (FWidthsFont == FontHeight) return FWidths;
    FWidths.clear();
    const TMenuItem* Root = GetItems();
    for (int I = 0; I < Root->Count(); ++I) {
        const TMenuItem* Item = Root->GetItem(I);
        if (!Item->GetVisible() || Item->IsLine()) continue;
        FWidths.emplace_back(I, MenuTextWidth(Font(), Item->GetCaption(), 0) + 2 * ItemPadding());
    }
    FWidthsFont = FontHeight;
    return FWidths;
}

std::vector<TMainMenu::Slot> TMainMenu::Flow(const std::vector<std::pair<int, int>>& Widths, int Width)
{
    std::vector<Slot> Out;
    const int H = LineHeight();
    int X = 0, Y = 0;
    for (const auto& [Index, W] : Widths) {
        // An item that does not fit begins the next row; one wider than the window has a row
        // to itself.
        if (X > 0 && W > Width - X) {
            X = 0;
            Y += H;
        }
        Out.push_back({Index, TRect::FromSize(X, Y, W, H)});
        X += W;
    }
    return Out;
}

std::vector<TMainMenu::Slot> TMainMenu::Layout(int Width) const
{
    return Flow(ItemWidths(), Width);
}

std::vector<TMainMenu::Slot> TMainMenu::Layout() const
{
    return Layout(FormWidth());
}

int TMainMenu::Rows(const std::vector<Slot>& L)
{
    // An empty bar still takes its row.
    return L.empty() ? 1 : L.back().Bounds.Bottom / LineHeight();
}

int TMainMenu::Lines(int Width) const
{
    return Rows(Layout(Width));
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
    FDropped = true;
    SetHot(Index);
    if (!Item->GetEnabled() || !Item->HasVisibleItems()) return;
    if (!FDropDown) FDropDown = std::make_unique<MenuWindow>(static_cast<MenuBarLink*>(this));
    const TRect I = FForm->FrameInsets();
    const TPoint Origin{FForm->GetLeft() + I.Left, FForm->GetTop() + I.Top};
    const TRect R = ItemRect(Index);
    // Below the item's row (the bottom row: below the bar's line), or above the row where
    // the screen ends.
    const int Bar = BarHeight();
    const int Below = R.Bottom + GetSystemMetrics(SM_CYBORDER) == Bar ? Bar : R.Bottom;
    FDropDown->Open(Item, {Origin.X + R.Left, Origin.Y + Below}, {Origin.X + R.Left, Origin.Y + R.Top}, ByKeyboard);
}

bool TMainMenu::OpenAccel(char Ch)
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
    FDropped = false;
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
    FDropped = false;
    InvalidateBar();
}

void TMainMenu::MenuClosed()
{
    FActive = false;
    FDropped = false;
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
    // The widths measured before the change still tell how many rows the form laid out for.
    const int Width = FormWidth();
    const int Before = FWidthsFont ? Rows(Flow(FWidths, Width)) : 0;
    FWidthsFont = 0;
    if (FForm && Before != Lines(Width)) FForm->MenuBarChanged();
    else InvalidateBar();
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
    const bool Dropping = IsOpen() || (FActive && FDropped);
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
        if (Dropping) {
            if (At >= 0 && At != FHot) OpenItem(At, false);
        } else if (FPressed < 0 && (At >= 0 || !FActive)) {
            SetHot(At);
        }
        break;
    case K::MouseDown: {
        if (E.Button != drv::mbLeftButton) break;
        if (At < 0 || (Dropping && At == FHot)) {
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
            // In drop-down mode (the highlighted item opened nothing: disabled, or without
            // items) the next item's drop-down opens, as it would from an open one.
            const int Next = NextShown(FHot, Key == VK_LEFT ? -1 : +1);
            if (Next >= 0 && FDropped) OpenItem(Next, true);
            else if (Next >= 0) SetHot(Next);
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
        case VK_ESCAPE:
            // One level back, as from an open drop-down.
            if (FDropped) MenuEscaped();
            else CancelMenu();
            return true;
        case VK_F10: CancelMenu(); return true;
        default: break;
        }
        if (Alt && Letter && !OpenAccel(char(Key))) MessageBeep(0);
        // Nothing reaches the controls while the bar is selected; letters come as typed text.
        return true;
    }
    if (Key == VK_F10 && !Alt && !Ctrl && !Shifted) {
        ToggleSelected();
        return true;
    }
    // Alt+letter comes later: the form's controls hear it before the bar (OpenAccel).
    return false;
}

void TMainMenu::BarChar(char Ch)
{
    if (!FActive || IsOpen() || static_cast<unsigned char>(Ch) < 32) return;
    if (!OpenAccel(Ch)) MessageBeep(0);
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
