// SPDX-License-Identifier: MIT
// Page controls and their tab sheets: the tab strip's layout (one row that scrolls, or rows that
// wrap, with the selected tab's row next to the page), switching pages by mouse and keys, and the
// classic look through DrawTab and DrawEdge of win.
#include "platform/vcl/comctrls.h"

#include "platform/gfx/text.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/imglist.h"

#include <algorithm>

namespace {

// Whether Control is Ancestor or lies inside it.
bool Inside(const TControl* Control, const TControl* Ancestor)
{
    // The walk includes Control itself; a null Control gives false.
    for (const TControl* C = Control; C; C = C->GetParent())
        if (C == Ancestor) return true;
    return false;
}

// The caption as drawn: "&&" is one ampersand, a single '&' marks the next letter.
AnsiString ShownText(const AnsiString& Caption)
{
    // E.g. "a&&b" shows as "a&b" and "&File" as "File"; a '&' at the very end has no next letter
    // and is kept.
    AnsiString S;
    for (size_t I = 0; I < Caption.size(); ++I) {
        if (Caption[I] == '&' && I + 1 < Caption.size()) ++I;
        S += Caption[I];
    }
    return S;
}

} // namespace

// ---- TTabSheet ------------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner)
{
    FControlStyle << csAcceptsControls << csSetCaption;
    FVisible = false;  // the page control shows the active one
    FColor = clBtnFace;
}

TTabSheet::~TTabSheet()
{
    // Keeps the page control from holding a pointer to a freed sheet; during the page control's
    // own destruction FPageControl is already null, so nothing is called.
    if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* AValue) { SetParent(AValue); }

void TTabSheet::SetParent(TWinControl* AValue)
{
    // Setting the same parent again does nothing; otherwise the sheet leaves its old page list
    // before joining the new one, and only a TPageControl parent registers it.
    if (FParent == AValue) return;
    if (FPageControl) FPageControl->RemovePage(this);
    TCustomControl::SetParent(AValue);
    if (auto* Pages = dynamic_cast<TPageControl*>(AValue)) Pages->InsertPage(this);
}

int TTabSheet::GetPageIndex() const
{
    // The position in FPages, or -1 without a page control.
    if (!FPageControl) return -1;
    const auto& P = FPageControl->FPages;
    return int(std::find(P.begin(), P.end(), this) - P.begin());
}

void TTabSheet::SetPageIndex(int AValue)
{
    // While loading, the index is only kept for TPageControl::Loaded, which orders all sheets at
    // once.
    if (IsLoading()) {
        FLoadedPageIndex = AValue;
        return;
    }
    if (FPageControl) FPageControl->MovePage(this, AValue);
}

void TTabSheet::SetTabVisible(bool AValue)
{
    if (FTabVisible == AValue) return;
    FTabVisible = AValue;
    if (FPageControl) FPageControl->PagesChanged();
}

// Counts only earlier sheets with visible tabs: with sheets A (tab hidden), B and C, C's tab index
// is 1; a sheet with a hidden tab gets -1.
int TTabSheet::GetTabIndex() const
{
    if (!FPageControl || !FTabVisible) return -1;
    int N = 0;
    for (TTabSheet* P : FPageControl->FPages) {
        if (P == this) return N;
        if (P->FTabVisible) ++N;
    }
    return -1;
}

void TTabSheet::SetImageIndex(int AValue)
{
    if (FImageIndex == AValue) return;
    FImageIndex = AValue;
    if (FPageControl) FPageControl->PagesChanged();
}

void TTabSheet::SetHighlighted(bool AValue)
{
    if (FHighlighted == AValue) return;
    FHighlighted = AValue;
    if (FPageControl) FPageControl->Invalidate();
}

void TTabSheet::Paint()
{
    RECT R = FromGfx(GetClientRect());
    HBRUSH Back = CreateSolidBrush(ColorToRGB(FColor));
    ::FillRect(FCanvas->GetHandle(), &R, Back);
    DeleteObject(Back);
}

void TTabSheet::CMTextChanged(TMessage& Message)
{
    TCustomControl::Dispatch(&Message);
    if (FPageControl) FPageControl->PagesChanged();
}

void TTabSheet::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    case CM_VISIBLECHANGED:
        TCustomControl::Dispatch(Message);
        // OnShow or OnHide runs after the base has handled the change, WParam telling which, but
        // not while loading.
        if (!IsLoading()) (M.WParam ? OnShow : OnHide)(this);
        break;
    default: TCustomControl::Dispatch(Message);
    }
}

// ---- TPageControl: pages --------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner)
{
    FControlStyle << csAcceptsControls << csDoubleClicks << csOpaque;
    FControlStyle >> csSetCaption;
    SetDefaultSize(289, 193);
    FColor = clBtnFace;
    FTabStop = true;
}

TPageControl::~TPageControl()
{
    // FDestroying makes RemovePage, PagesChanged and SetImages' relayout do nothing during
    // teardown.
    FDestroying = true;
    // The sheets go with the base class's children; they must not call back into this part.
    for (TTabSheet* P : FPages) P->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
    SetImages(nullptr);
}

TTabSheet* TPageControl::GetPage(int Index) const
{
    return Index >= 0 && Index < PageCount() ? FPages[size_t(Index)] : nullptr;
}

void TPageControl::InsertPage(TTabSheet* Page)
{
    Page->FPageControl = this;
    FPages.push_back(Page);
    // The first sheet inserted outside loading becomes the active page and is shown; every other
    // sheet starts hidden.
    if (!FActivePage && !IsLoading() && !Page->IsLoading()) {
        SetActivePage(Page);
        return;
    }
    if (Page != FActivePage) Page->SetVisible(false);
    PagesChanged();
}

void TPageControl::RemovePage(TTabSheet* Page)
{
    if (FDestroying) return;
    // Removing the active sheet hands over to the next sheet forward, visible tab or not; if that
    // is the sheet itself, the only one, there is none.
    TTabSheet* Next = Page == FActivePage ? FindNextPage(Page, true, false) : FActivePage;
    if (Next == Page) Next = nullptr;
    FPages.erase(std::remove(FPages.begin(), FPages.end(), Page), FPages.end());
    Page->FPageControl = nullptr;
    if (Page == FActivePage) {
        // Clearing FActivePage first makes SetActivePage see a change from none, so it never hides
        // or refocuses the removed sheet.
        FActivePage = nullptr;
        SetActivePage(Next);
    }
    PagesChanged();
}

void TPageControl::MovePage(TTabSheet* Page, int NewIndex)
{
    const int Old = Page->GetPageIndex();
    // Clamped to the list: with 4 sheets an index of 9 becomes 3.
    NewIndex = std::clamp(NewIndex, 0, PageCount() - 1);
    if (Old < 0 || Old == NewIndex) return;
    FPages.erase(FPages.begin() + Old);
    FPages.insert(FPages.begin() + NewIndex, Page);
    PagesChanged();
}

void TPageControl::PagesChanged()
{
    if (FDestroying || IsLoading()) return;
    const int Count = int(GetLayout().Tabs.size());
    // FFirstTab stays within the visible tabs, 0 when there are none.
    FFirstTab = std::clamp(FFirstTab, 0, std::max(0, Count - 1));
    if (FActivePage) MakeTabVisible(FActivePage->GetPageIndex());
    Realign();
    Invalidate();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const
{
    const int N = PageCount();
    if (N == 0) return nullptr;
    // Without a current sheet, or one not in the list, Start is set so the first step wraps to the
    // first sheet going forward or the last going back. If no other sheet qualifies, the walk
    // comes back to CurPage itself at step N.
    int Start = CurPage ? CurPage->GetPageIndex() : -1;
    if (Start < 0) Start = GoForward ? N - 1 : 0;
    for (int Step = 1; Step <= N; ++Step) {
        TTabSheet* P = FPages[size_t(((Start + (GoForward ? Step : -Step)) % N + N) % N)];
        if (!CheckTabVisible || P->FTabVisible) return P;
    }
    return nullptr;
}

void TPageControl::SetActivePage(TTabSheet* AValue)
{
    // A sheet of another page control is ignored; null is allowed and leaves no active page.
    if (AValue && AValue->FPageControl != this) return;
    // While loading the choice is only recorded; Loaded shows it.
    if (IsLoading()) {
        FActivePage = AValue;
        return;
    }
    if (AValue == FActivePage) {
        ShowActivePage();
        return;
    }
    TTabSheet* Old = FActivePage;
    TCustomForm* Form = GetParentForm();
    // Checked before the switch so the focus can be moved out of the page about to be hidden.
    const bool FocusWasInside = Form && Old && Inside(Form->GetActiveControl(), Old);
    FActivePage = AValue;
    ShowActivePage();
    // The focus leaves the hidden page for the tab strip, as a window that lost its page does.
    if (FocusWasInside && !Inside(Form->GetActiveControl(), FActivePage) && CanFocus()) SetFocus();
    if (Old && Old != FActivePage) Old->SetVisible(false);
}

// The active sheet shown at the display rectangle, the others hidden.
void TPageControl::ShowActivePage()
{
    if (FActivePage) {
        MakeTabVisible(FActivePage->GetPageIndex());
        FActivePage->SetBoundsRect(DisplayRect());
        FActivePage->SetVisible(true);
    }
    Invalidate();
}

bool TPageControl::CanChange()
{
    bool Allow = true;
    // OnChanging can refuse by clearing Allow.
    OnChanging(this, Allow);
    return Allow;
}

bool TPageControl::ChangeActivePage(TTabSheet* Page, bool FocusIntoPage)
{
    if (!Page || Page == FActivePage || !CanChange()) return false;
    TTabSheet* Old = FActivePage;
    TCustomForm* Form = GetParentForm();
    // The focus goes into the new page only when asked and only if it was inside the old page: to
    // the page's first tab-stop control, else to the tab strip.
    FocusIntoPage = FocusIntoPage && Form && Old && Inside(Form->GetActiveControl(), Old);
    FActivePage = Page;
    ShowActivePage();
    if (FocusIntoPage) {
        TWinControl* First = Page->FindNextControl(nullptr, true, true, false);
        if (First && First->CanFocus()) First->SetFocus();
        else if (CanFocus()) SetFocus();
    } else if (Form && Old && Inside(Form->GetActiveControl(), Old) && CanFocus()) {
        SetFocus();
    }
    // The old page is hidden after the new one shows, then OnChange runs with the switch complete.
    if (Old) Old->SetVisible(false);
    Change();
    return true;
}

void TPageControl::SelectNextPage(bool GoForward)
{
    TCustomForm* Form = GetParentForm();
    const bool FromInside = Form && FActivePage && Inside(Form->GetActiveControl(), FActivePage);
    ChangeActivePage(FindNextPage(FActivePage, GoForward, true), FromInside);
}

int TPageControl::GetTabIndex() const { return FActivePage ? FActivePage->GetTabIndex() : -1; }

void TPageControl::SetTabIndex(int AValue)
{
    for (TTabSheet* P : FPages)
        if (P->FTabVisible && AValue-- == 0) {
            SetActivePage(P);
            return;
        }
}

void TPageControl::Loaded()
{
    TCustomControl::Loaded();
    // PageIndex read from the file reorders the sheets, which came in the file's order.
    std::vector<std::pair<std::pair<int, int>, TTabSheet*>> Keyed;
    for (int I = 0; I < PageCount(); ++I) {
        TTabSheet* P = FPages[size_t(I)];
        // Each sheet's key is its loaded PageIndex, or its present position with a second key of 1
        // so a sheet that gave an index wins a tie; the stable sort keeps file order among equal
        // keys. E.g. A at 0 without an index and B with index 0 give (0,1) and (0,0), so B comes
        // first.
        Keyed.push_back({{P->FLoadedPageIndex >= 0 ? P->FLoadedPageIndex : I, P->FLoadedPageIndex >= 0 ? 0 : 1}, P});
        P->FLoadedPageIndex = -1;
    }
    std::stable_sort(Keyed.begin(), Keyed.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    for (size_t I = 0; I < Keyed.size(); ++I) FPages[I] = Keyed[I].second;
    // With no active page loaded, the first sheet with a visible tab becomes active.
    if (!FActivePage && !FPages.empty()) FActivePage = FindNextPage(nullptr, true, true);
    for (TTabSheet* P : FPages)
        if (P != FActivePage) P->SetVisible(false);
    PagesChanged();
    ShowActivePage();
}

// ---- TPageControl: properties -------------------------------------------------------------------

void TPageControl::SetTabPosition(TTabPosition AValue)
{
    if (FTabPosition == AValue) return;
    FTabPosition = AValue;
    PagesChanged();
}

void TPageControl::SetStyle(TTabStyle AValue)
{
    if (FStyle == AValue) return;
    FStyle = AValue;
    PagesChanged();
}

void TPageControl::SetMultiLine(bool AValue)
{
    if (FMultiLine == AValue) return;
    FMultiLine = AValue;
    // Multi-line strips never scroll, so the scroll position starts over.
    FFirstTab = 0;
    PagesChanged();
}

void TPageControl::SetTabWidth(int AValue)
{
    // 0 means each tab is as wide as its caption.
    AValue = std::clamp(AValue, 0, 0x7FFF);
    if (FTabWidth == AValue) return;
    FTabWidth = AValue;
    PagesChanged();
}

void TPageControl::SetTabHeight(int AValue)
{
    AValue = std::clamp(AValue, 0, 0x7FFF);
    if (FTabHeight == AValue) return;
    FTabHeight = AValue;
    PagesChanged();
}

void TPageControl::SetHotTrack(bool AValue)
{
    if (FHotTrack == AValue) return;
    FHotTrack = AValue;
    // The hot tab is reset so no stale hover colour remains.
    FHotPage = -1;
    Invalidate();
}

void TPageControl::SetImages(TCustomImageList* AValue)
{
    if (FImages == AValue) return;
    // The free notification lets Notification clear FImages when the list is destroyed.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = AValue;
    if (FImages) FImages->FreeNotification(this);
    if (!FDestroying) PagesChanged();
}

void TPageControl::Notification(TComponent* AComponent, bool Removing)
{
    TCustomControl::Notification(AComponent, Removing);
    if (Removing && AComponent == FImages) {
        FImages = nullptr;
        PagesChanged();
    }
}

void TPageControl::ChangeScale(int M, int D)
{
    TCustomControl::ChangeScale(M, D);
    // Only explicit tab sizes are scaled, 0 staying automatic: TabWidth 80 with M 144 and D 96
    // becomes 120.
    if (M == D || M <= 0 || D <= 0) return;
    if (FTabWidth > 0) SetTabWidth(MulDiv(FTabWidth, M, D));
    if (FTabHeight > 0) SetTabHeight(MulDiv(FTabHeight, M, D));
}

// ---- TPageControl: layout -----------------------------------------------------------------------

int TPageControl::ItemHeight() const
{
    if (FTabHeight > 0) return FTabHeight;
    int H = gfx::Font::Get(FFont->Description())->Metrics().Height;
    // An image list's height counts in screen pixels, so a taller image makes every tab taller.
    if (FImages) H = std::max(H, FImages->GetHeight() * ScreenPixelFactor());
    return H + ScaleToScreen(5);
}

int TPageControl::TabTextWidth(const TTabSheet* Page) const
{
    int W = gfx::Font::Get(FFont->Description())->TextWidth(ShownText(Page->GetCaption()));
    // An image adds its scaled width and a 3-pixel gap before the caption.
    if (FImages && Page->FImageIndex >= 0) W += FImages->GetWidth() * ScreenPixelFactor() + ScaleToScreen(3);
    return W;
}

// Tabs: each as wide as its caption plus 6 pixels either side (or TabWidth), from 2 pixels in;
// the selected one grows 2 pixels each way over its neighbours and the page frame. Buttons:
// the same widths, 3 pixels apart, above a page without a frame.
TPageControl::Layout TPageControl::GetLayout() const
{
    Layout L;
    const int W = FWidth, H = FHeight;
    const bool Buttons = FStyle != tsTabs;
    const int Raise = Buttons ? 0 : ScaleToScreen(2), Gap = Buttons ? ScaleToScreen(3) : 0;
    const int Pad = ScaleToScreen(6);
    L.ItemHeight = ItemHeight();
    struct Item { int Page; int Width; };
    std::vector<Item> Items;
    for (int I = 0; I < PageCount(); ++I)
        if (FPages[size_t(I)]->FTabVisible)
            Items.push_back({I, FTabWidth > 0 ? FTabWidth : TabTextWidth(FPages[size_t(I)]) + 2 * Pad});
    // The width left once the selected tab's raise is kept free at both ends.
    const int Avail = std::max(0, W - 2 * Raise);

    // Lines of tabs as they fill the width, the first tabs in line 0.
    std::vector<int> LineOf(Items.size(), 0);
    int Lines = 1;
    if (FMultiLine) {
        int X = 0;
        for (size_t I = 0; I < Items.size(); ++I) {
            if (X > 0 && X + Items[I].Width > Avail) {
                ++Lines;
                X = 0;
            }
            LineOf[I] = Lines - 1;
            X += Items[I].Width + Gap;
        }
    }
    // The selected tab's line is next to the page, the lines after it follow outward.
    int SelectedLine = 0;
    for (size_t I = 0; I < Items.size(); ++I)
        if (FPages[size_t(Items[I].Page)] == FActivePage) SelectedLine = LineOf[I];
    L.Rows = Lines;
    // Lines of tabs, the gaps between them, and the raise; zero when no tab is visible.
    const int StripHeight = Items.empty() ? 0 : Lines * L.ItemHeight + (Lines - 1) * Gap + Raise;
    if (Bottom()) {
        L.Strip = {0, H - StripHeight, W, H};
        // The button styles leave a gap between strip and page.
        L.Frame = {0, 0, W, L.Strip.Top - (Buttons && StripHeight ? Gap : 0)};
    } else {
        L.Strip = {0, 0, W, StripHeight};
        L.Frame = {0, StripHeight + (Buttons && StripHeight ? Gap : 0), W, H};
    }
    for (int Line = 0; Line < Lines; ++Line) {
        std::vector<size_t> Members;
        int Total = 0;
        for (size_t I = 0; I < Items.size(); ++I)
            if (LineOf[I] == Line) {
                Members.push_back(I);
                Total += Items[I].Width;
            }
        // Full lines of a wrapped strip are stretched to the width, as the classic one is.
        const int Extra = Lines > 1 && !Buttons ? std::max(0, Avail - Total) : 0;
        const int Row = (Line - SelectedLine + Lines) % Lines;
        const int RowTop = Bottom() ? L.Strip.Top + Row * (L.ItemHeight + Gap)
                                    : L.Strip.Bottom - (Row + 1) * L.ItemHeight - Row * Gap;
        int X = Raise;
        for (size_t K = 0; K < Members.size(); ++K) {
            // The shares add up exactly to Extra: 10 pixels over 3 tabs give 3, 3 and 4.
            const int Share = Extra * int(K + 1) / int(Members.size()) - Extra * int(K) / int(Members.size());
            const int TabW = Items[Members[K]].Width + Share;
            L.Tabs.push_back({Items[Members[K]].Page, {X, RowTop, X + TabW, RowTop + L.ItemHeight}, Row});
            X += TabW + Gap;
        }
    }
    // Sorted by page so back() is the last tab, which the scroll checks rely on.
    std::sort(L.Tabs.begin(), L.Tabs.end(), [](const Tab& A, const Tab& B) { return A.Page < B.Page; });

    // One row wider than the control scrolls under two arrow buttons at its end.
    if (!FMultiLine && !L.Tabs.empty() && L.Tabs.back().R.Right > W - Raise) {
        L.Scrolls = true;
        // The two square arrow buttons, each the smaller of the row height and the scroll bar
        // width, sit side by side at the right end.
        const int S = std::min(L.ItemHeight, GetSystemMetrics(SM_CXHSCROLL));
        const int Top = Bottom() ? L.Strip.Bottom - Raise - S : L.Strip.Top + Raise;
        L.Arrows = {W - 2 * S, Top, W, Top + S};
        const int First = std::clamp(FFirstTab, 0, int(L.Tabs.size()) - 1);
        // Every tab moves left so the first shown tab starts at Raise; tabs before it get an empty
        // rectangle, which means scrolled off.
        const int Shift = L.Tabs[size_t(First)].R.Left - Raise;
        for (size_t I = 0; I < L.Tabs.size(); ++I)
            L.Tabs[I].R = int(I) < First ? TRect{} : L.Tabs[I].R.Offset(-Shift, 0);
    }
    return L;
}

TRect TPageControl::DisplayRect() const
{
    const Layout L = GetLayout();
    TRect R = L.Frame;
    if (FStyle == tsTabs) {
        const int Margin = ScaleToScreen(4);
        // Only the tab style has a page frame to keep clear of.
        R = R.Inflate(-Margin, -Margin);
    }
    // Never inverted: a frame smaller than the margins gives an empty rectangle at its left and
    // top.
    return {R.Left, R.Top, std::max(R.Left, R.Right), std::max(R.Top, R.Bottom)};
}

TRect TPageControl::TabRect(int PageIndex) const
{
    const Layout L = GetLayout();
    for (const Tab& T : L.Tabs) {
        if (T.Page != PageIndex || T.R.IsEmpty()) continue;
        TRect R = T.R;
        // A tab under the arrows is cut at them; one fully under them counts as not shown.
        if (L.Scrolls) R.Right = std::min(R.Right, L.Arrows.Left);
        return R.Right > R.Left ? R : TRect{};
    }
    return {};
}

int TPageControl::IndexOfTabAt(int X, int Y) const
{
    const Layout L = GetLayout();
    if (L.Scrolls && X >= L.Arrows.Left) return -1;
    const int Raise = FStyle == tsTabs ? ScaleToScreen(2) : 0;
    // The selected tab stands out over its neighbours: it is hit first.
    for (const Tab& T : L.Tabs)
        if (!T.R.IsEmpty() && FPages[size_t(T.Page)] == FActivePage && T.R.Inflate(Raise, 0).Offset(0, Bottom() ? Raise : -Raise).Contains({X, Y}))
            return T.Page;
    for (const Tab& T : L.Tabs)
        if (!T.R.IsEmpty() && T.R.Contains({X, Y})) return T.Page;
    return -1;
}

int TPageControl::RowCount() const { return GetLayout().Rows; }

void TPageControl::MakeTabVisible(int PageIndex)
{
    // Multi-line strips never scroll; a strip that fits goes back to its first tab.
    if (FMultiLine) return;
    Layout L = GetLayout();
    if (!L.Scrolls) {
        FFirstTab = 0;
        return;
    }
    int At = -1;
    for (size_t I = 0; I < L.Tabs.size(); ++I)
        if (L.Tabs[I].Page == PageIndex) At = int(I);
    if (At < 0) return;
    if (At < FFirstTab) FFirstTab = At;
    // Forward until the tab's right edge clears the arrows.
    while (FFirstTab < At && L.Tabs[size_t(At)].R.Right > L.Arrows.Left) {
        ++FFirstTab;
        L = GetLayout();
    }
}

void TPageControl::AlignControls(TControl*)
{
    const TRect R = DisplayRect();
    // Every sheet, hidden or not, gets the display rectangle, so showing another needs no resize.
    for (TTabSheet* P : FPages) P->SetBoundsRect(R);
    AlignWithin(R);
}

// ---- TPageControl: painting ---------------------------------------------------------------------

void TPageControl::Paint()
{
    HDC DC = FCanvas->GetHandle();
    const RECT Client = FromGfx(GetClientRect());
    HBRUSH Back = CreateSolidBrush(ColorToRGB(FColor));
    ::FillRect(DC, &Client, Back);
    DeleteObject(Back);
    const Layout L = GetLayout();
    if (FStyle == tsTabs) {
        RECT Frame = FromGfx(L.Frame);
        DrawEdge(DC, &Frame, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    // The clip change for the arrows is undone by RestoreDC, so the arrows themselves are not
    // clipped.
    const int Saved = SaveDC(DC);
    if (L.Scrolls) {
        // Tabs run under the arrows and are cut off there.
        const TRect Keep = TRect{0, 0, L.Arrows.Left, FHeight}.Offset(DC->Origin.X, DC->Origin.Y);
        DC->Clip = DC->Clip.Intersect(Keep);
    }
    const Tab* Selected = nullptr;
    for (const Tab& T : L.Tabs) {
        if (T.R.IsEmpty()) continue;  // scrolled off to the left
        if (FPages[size_t(T.Page)] == FActivePage) Selected = &T;
        else PaintTab(DC, L, T, false);
    }
    // The selected tab is painted last so its raised rectangle covers its neighbours' edges.
    if (Selected) PaintTab(DC, L, *Selected, true);
    RestoreDC(DC, Saved);
    if (L.Scrolls) PaintArrows(DC, L);
}

void TPageControl::PaintTab(HDC DC, const Layout& L, const Tab& T, bool Selected)
{
    TTabSheet* Page = FPages[size_t(T.Page)];
    const int F = ScreenPixelFactor(), Raise = ScaleToScreen(2);
    RECT R = FromGfx(T.R);
    RECT Face = R;  // where the caption goes
    if (FStyle == tsTabs) {
        if (Selected) {
            // Raised over its neighbours and joined to the page: it covers the frame's edge.
            InflateRect(&R, Raise, 0);
            if (Bottom()) {
                // The selected tab grows by the raise outward and 2 device pixels into the page,
                // covering the frame's edge; its caption moves outward with it.
                R.top -= 2 * F;
                R.bottom += Raise;
                OffsetRect(&Face, 0, Raise);
            } else {
                R.top -= Raise;
                R.bottom += 2 * F;
                OffsetRect(&Face, 0, -Raise);
            }
        }
        DrawTab(DC, &R, Bottom());
        if (Page->FHighlighted) {
            RECT Inner{R.left + 2 * F, R.top + 2 * F, R.right - 2 * F, R.bottom - 2 * F};
            ::FillRect(DC, &Inner, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
    } else {
        if (Selected) {
            // In the button styles the selected tab looks pressed and its caption moves one device
            // pixel down and right; plain unselected tabs in the other button style get no edge.
            DrawEdge(DC, &R, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
            OffsetRect(&Face, F, F);
        } else if (FStyle == tsButtons) {
            DrawEdge(DC, &R, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
        }
        if (Page->FHighlighted) {
            RECT Inner = R;
            InflateRect(&Inner, -2 * F, -2 * F);
            ::FillRect(DC, &Inner, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
    }
    // Image and caption, centred in the tab.
    SelectObject(DC, FFont->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    const AnsiString Caption = Page->GetCaption();
    RECT Text{0, 0, 0, 0};
    DrawTextA(DC, Caption.c_str(), -1, &Text, DT_SINGLELINE | DT_CALCRECT);
    const int TextW = Text.right - Text.left, TextH = Text.bottom - Text.top;
    const bool Image = FImages && Page->FImageIndex >= 0;
    const int ImageW = Image ? FImages->GetWidth() * F : 0, ImageH = Image ? FImages->GetHeight() * F : 0;
    const int ImageGap = Image ? ScaleToScreen(3) : 0;
    const int Whole = ImageW + ImageGap + TextW;
    // Image and caption are centred as one block; a block wider than the face starts at its left.
    int X = Face.left + std::max(0, ((Face.right - Face.left) - Whole) / 2);
    if (Image) {
        FImages->Draw(FCanvas.get(), X, Face.top + ((Face.bottom - Face.top) - ImageH) / 2, Page->FImageIndex,
                      FEnabled);
        X += ImageW + ImageGap;
    }
    Text.left = X;
    // The caption is cut at the face's right edge.
    Text.right = std::min(X + TextW, int(Face.right));
    Text.top = Face.top + ((Face.bottom - Face.top) - TextH) / 2;
    Text.bottom = Text.top + TextH;
    if (!FEnabled) {
        DrawEngravedTextA(DC, Caption.c_str(), -1, &Text, DT_SINGLELINE);
    } else {
        // Colour precedence: a highlighted sheet first, then a hot-tracked tab that is not
        // selected, then the font's own colour.
        int Colour = Page->FHighlighted ? COLOR_HIGHLIGHTTEXT : -1;
        if (Colour < 0 && FHotTrack && T.Page == FHotPage && !Selected) Colour = COLOR_HOTLIGHT;
        SetTextColor(DC, Colour >= 0 ? GetSysColor(Colour) : ColorToRGB(FFont->GetColor()));
        DrawTextA(DC, Caption.c_str(), -1, &Text, DT_SINGLELINE);
    }
    // The focus rectangle spans the face less 3 pixels each side and one device pixel above and
    // below the text, and only on the selected tab while the control has focus.
    if (Selected && Focused()) {
        RECT Focus = Text;
        Focus.left = Face.left + ScaleToScreen(3);
        Focus.right = Face.right - ScaleToScreen(3);
        InflateRect(&Focus, 0, F);
        if (Focus.right > Focus.left) DrawFocusRect(DC, &Focus);
    }
    (void)L;
}

void TPageControl::PaintArrows(HDC DC, const Layout& L)
{
    const int Half = L.Arrows.Width() / 2;
    // The left arrow is inactive at the first tab, the right once the last tab clears the arrows;
    // the sign of FPressedArrow picks which one looks pushed.
    const bool AtStart = FFirstTab <= 0;
    const bool AtEnd = L.Tabs.empty() || L.Tabs.back().R.Right <= L.Arrows.Left;
    RECT Left = FromGfx(TRect{L.Arrows.Left, L.Arrows.Top, L.Arrows.Left + Half, L.Arrows.Bottom});
    RECT Right = FromGfx(TRect{L.Arrows.Left + Half, L.Arrows.Top, L.Arrows.Right, L.Arrows.Bottom});
    DrawFrameControl(DC, &Left, DFC_SCROLL,
                     DFCS_SCROLLLEFT | (AtStart ? UINT(DFCS_INACTIVE) : 0u) | (FPressedArrow < 0 ? UINT(DFCS_PUSHED) : 0u));
    DrawFrameControl(DC, &Right, DFC_SCROLL,
                     DFCS_SCROLLRIGHT | (AtEnd ? UINT(DFCS_INACTIVE) : 0u) | (FPressedArrow > 0 ? UINT(DFCS_PUSHED) : 0u));
}

// ---- TPageControl: mouse and keys -----------------------------------------------------------------

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    const Layout L = GetLayout();
    // A click on the arrows scrolls one tab; right only while the last tab still runs under them,
    // left only while tabs are scrolled off.
    if (L.Scrolls && L.Arrows.Contains({X, Y})) {
        const bool Right = X >= L.Arrows.Left + L.Arrows.Width() / 2;
        if (Right && L.Tabs.back().R.Right > L.Arrows.Left) ++FFirstTab;
        else if (!Right && FFirstTab > 0) --FFirstTab;
        Invalidate();
        return;
    }
    const int Hit = IndexOfTabAt(X, Y);
    if (Hit < 0) return;
    // Clicking a tab focuses the tab strip before switching pages.
    if (CanFocus() && !Focused()) SetFocus();
    ChangeActivePage(FPages[size_t(Hit)], false);
    Invalidate();
}

void TPageControl::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (!FHotTrack) return;
    const int Hot = IndexOfTabAt(X, Y);
    if (Hot == FHotPage) return;
    FHotPage = Hot;
    Invalidate();
}

void TPageControl::CMMouseLeave(TMessage& Message)
{
    TCustomControl::Dispatch(&Message);
    if (FHotPage < 0) return;
    FHotPage = -1;
    Invalidate();
}

void TPageControl::KeyDown(WORD& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
    TTabSheet* Target = nullptr;
    switch (Key) {
    case VK_LEFT: case VK_UP:
        // Left and Up stop at the first visible tab rather than wrapping.
        if (FActivePage && FActivePage->GetTabIndex() > 0) Target = FindNextPage(FActivePage, false, true);
        break;
    case VK_RIGHT: case VK_DOWN: {
        TTabSheet* Next = FindNextPage(FActivePage, true, true);
        // Right and Down take only a later page, so the last tab does not wrap to the first.
        if (Next && (!FActivePage || Next->GetPageIndex() > FActivePage->GetPageIndex())) Target = Next;
        break;
    }
    case VK_HOME: Target = FindNextPage(nullptr, true, true); break;
    case VK_END: Target = FindNextPage(nullptr, false, true); break;
    default: return;
    }
    if (Target) ChangeActivePage(Target, false);
    // The arrow, Home and End keys are used up even when the page cannot change.
    Key = 0;
}

void TPageControl::DoEnter()
{
    // Repaints so the focus rectangle appears or goes.
    Invalidate();
    TCustomControl::DoEnter();
}

void TPageControl::DoExit()
{
    Invalidate();
    TCustomControl::DoExit();
}

// Asks for the arrow keys, so they reach KeyDown instead of moving between controls.
void TPageControl::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp from anywhere inside: the innermost
// page control around the focus answers.
void TPageControl::CMDialogKey(TWMKey Message)
{
    const WORD Key = WORD(Message.CharCode);
    if (Key != VK_TAB && Key != VK_NEXT && Key != VK_PRIOR) return;
    const TShiftState Shift = Application ? Application->CurrentShiftState() : TShiftState{};
    if (!Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
    TCustomForm* Form = GetParentForm();
    TControl* Focus = Form ? Form->GetActiveControl() : nullptr;
    const TControl* Nearest = Focus;
    while (Nearest && !dynamic_cast<const TPageControl*>(Nearest)) Nearest = Nearest->GetParent();
    if (Nearest != this || !IsShowing()) return;
    // Tab goes forward unless Shift is held, PageDown forward and PageUp back; Result 1 marks the
    // key as used.
    SelectNextPage(Key == VK_TAB ? !Shift.Contains(ssShift) : Key == VK_NEXT);
    Message.Result = 1;
}

// An accelerator of a tab's caption shows its page (OnChanging may refuse) and focuses the tabs.
void TPageControl::CMDialogChar(TWMKey Message)
{
    for (TTabSheet* P : FPages) {
        // Hidden tabs are skipped, and so is every tab while the control cannot take focus.
        if (!P->FTabVisible || !IsAccel(WORD(Message.CharCode), P->GetCaption()) || !CanFocus()) continue;
        // The key counts as used even if OnChanging refuses the change.
        Message.Result = 1;
        ChangeActivePage(P, false);
        if (CanFocus()) SetFocus();
        Invalidate();
        return;
    }
}

void TPageControl::CMFontChanged(TMessage& Message)
{
    TCustomControl::Dispatch(&Message);
    PagesChanged();
}

void TPageControl::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(M); break;
    case CM_DIALOGKEY: CMDialogKey(TWMKey(M)); break;
    case CM_DIALOGCHAR: CMDialogChar(TWMKey(M)); break;
    case CM_MOUSELEAVE: CMMouseLeave(M); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    default: TCustomControl::Dispatch(Message);
    }
}

// ---- Class information ----------------------------------------------------------------------------

const ClassInfo& TTabSheet::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TTabSheet";
        I.Parent = &TCustomControl::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TTabSheet(Owner); };
        using C = TTabSheet;
        namespace P = vclprops;
        // Stored, for every sheet of a page control, only where the pages' order is not the
        // order the writer lists the sheets in (their owner's).
        PropInfo PageIndex = IntProp<C, int>("PageIndex", &C::GetPageIndex, &C::SetPageIndex, std::nullopt);
        // Stored if any sheet's place in its owner's component order differs from its page index:
        // with the owner listing A then B and the pages ordered B, A, the first check already
        // differs.
        PageIndex.Stored = [](TPersistent* O) {
            auto* Sheet = static_cast<C*>(O);
            TPageControl* Pages = Sheet->GetPageControl();
            TComponent* Owner = Sheet->GetOwner();
            if (!Pages || !Owner) return false;
            int Rank = 0;
            for (int K = 0; K < Owner->ComponentCount(); ++K)
                if (auto* Other = dynamic_cast<C*>(Owner->GetComponent(K)); Other && Other->GetPageControl() == Pages)
                    if (Pages->GetPage(Rank++) != Other) return true;
            return false;
        };
        I.Properties = {
            P::Caption(), P::DragMode(), P::Enabled(), P::Font(),
            BoolProp<C>("Highlighted", &C::GetHighlighted, &C::SetHighlighted, false),
            IntProp<C, int>("ImageIndex", &C::GetImageIndex, &C::SetImageIndex, -1),
            PageIndex, P::ParentFont(), P::ParentShowHint(), P::PopupMenu(), P::ShowHint(),
            BoolProp<C>("TabVisible", &C::GetTabVisible, &C::SetTabVisible, true),
            P::OnDragDrop(), P::OnDragOver(), P::OnEndDrag(), P::OnEnter(), P::OnExit(),
            EventProp<C, TNotifyEvent>("OnHide", &C::OnHide), P::OnMouseDown(), P::OnMouseMove(), P::OnMouseUp(),
            P::OnResize(), EventProp<C, TNotifyEvent>("OnShow", &C::OnShow), P::OnStartDrag(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TTabSheet::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TPageControl::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TPageControl";
        I.Parent = &TCustomControl::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TPageControl(Owner); };
        using C = TPageControl;
        namespace P = vclprops;
        PropInfo TabIndex = IntProp<C, int>("TabIndex", &C::GetTabIndex, &C::SetTabIndex, -1);
        // Not stored, since the active page already records which tab is selected.
        TabIndex.Stored = [](TPersistent*) { return false; };  // ActivePage holds it
        I.Properties = {
            ComponentProp<C, TTabSheet>("ActivePage", &C::GetActivePage, &C::SetActivePage),
            P::Align(), P::Anchors(), P::BiDiMode(), P::Constraints(), P::DragCursor(), P::DragKind(), P::DragMode(),
            P::Enabled(), P::Font(),
            BoolProp<C>("HotTrack", &C::GetHotTrack, &C::SetHotTrack, false),
            ComponentProp<C, TCustomImageList>("Images", &C::GetImages, &C::SetImages),
            BoolProp<C>("MultiLine", &C::GetMultiLine, &C::SetMultiLine, false),
            P::ParentBiDiMode(), P::ParentFont(), P::ParentShowHint(), P::PopupMenu(), P::ShowHint(),
            EnumProp<C, TTabStyle>("Style", &C::GetStyle, &C::SetStyle, tsTabs, &IdentsOf<TabStyleNames>()),
            IntProp<C, int>("TabHeight", &C::GetTabHeight, &C::SetTabHeight, 0),
            TabIndex, P::TabOrder(),
            EnumProp<C, TTabPosition>("TabPosition", &C::GetTabPosition, &C::SetTabPosition, tpTop,
                                      &IdentsOf<TabPositionNames>()),
            P::TabStop(true),
            IntProp<C, int>("TabWidth", &C::GetTabWidth, &C::SetTabWidth, 0),
            P::Visible(),
            EventProp<C, TNotifyEvent>("OnChange", &C::OnChange),
            EventProp<C, TTabChangingEvent>("OnChanging", &C::OnChanging),
            P::OnDragDrop(), P::OnDragOver(), P::OnEndDock(), P::OnEndDrag(), P::OnEnter(), P::OnExit(),
            P::OnMouseDown(), P::OnMouseMove(), P::OnMouseUp(), P::OnResize(), P::OnStartDock(), P::OnStartDrag(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TPageControl::GetClassInfo() const { return &StaticClassInfo(); }
