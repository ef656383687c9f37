// SPDX-License-Identifier: MIT
#include "components/FancyButton.h"

#include "platform/vcl/actnlist.h"
#include "platform/vcl/forms.h"

TGlyphCache* TheGlyphCache = nullptr;

namespace {

// Paints Color into Target wherever Mask (monochrome, W by H) is set, at (X, Y).
constexpr DWORD ropDSPDxax = 0x00E20746;

void PaintMasked(TBitmap* Target, TBitmap* Mask, int X, int Y, int W, int H, TColor Color)
{
    TCanvas* C = Target->GetCanvas();
    C->GetBrush()->SetColor(Color);
    HDC DC = C->GetHandle();
    SelectObject(DC, C->GetBrush()->GetHandle());
    SetTextColor(DC, 0x000000);
    SetBkColor(DC, 0xFFFFFF);
    BitBlt(DC, X, Y, W, H, Mask->GetCanvas()->GetHandle(), 0, 0, ropDSPDxax);
}

} // namespace

// ---- TGlyphList --------------------------------------------------------------------------------

TGlyphList::TGlyphList(int AWidth, int AHeight) : TImageList(AWidth, AHeight), FUsed(std::make_unique<TBits>()) {}

TGlyphList::~TGlyphList() = default;

int TGlyphList::AllocateSlot()
{
    int Result = FUsed->OpenBit();
    if (Result >= FUsed->GetSize()) {
        Result = Add(nullptr, nullptr);
        FUsed->SetSize(Result + 1);
    }
    FUsed->SetBit(Result, true);
    return Result;
}

int TGlyphList::AddSlot(TBitmap* Image, TColor MaskColor)
{
    const int Result = AllocateSlot();
    try {
        ReplaceMasked(Result, Image, MaskColor);
    } catch (...) {
        // A slot whose image never arrived is not in use: the count and the bits stay equal.
        FUsed->SetBit(Result, false);
        throw;
    }
    ++FUsedCount;
    return Result;
}

void TGlyphList::FreeSlot(int Index)
{
    if (Index < 0 || !FUsed->GetBit(Index)) return;
    --FUsedCount;
    FUsed->SetBit(Index, false);
}

// ---- TGlyphCache -------------------------------------------------------------------------------

TGlyphCache::TGlyphCache() : FGlyphLists(std::make_unique<TList>()) {}

TGlyphCache::~TGlyphCache()
{
    // Normally empty by now; lists still held would otherwise be lost.
    for (int I = 0; I < FGlyphLists->Count(); ++I) delete static_cast<TGlyphList*>(FGlyphLists->Get(I));
}

TGlyphList* TGlyphCache::AcquireList(int AWidth, int AHeight)
{
    for (int I = FGlyphLists->Count() - 1; I >= 0; --I) {
        auto* L = static_cast<TGlyphList*>(FGlyphLists->Get(I));
        if (L->GetWidth() == AWidth && L->GetHeight() == AHeight) return L;
    }
    auto* L = new TGlyphList(AWidth, AHeight);
    FGlyphLists->Add(L);
    return L;
}

void TGlyphCache::ReleaseList(TGlyphList* List)
{
    if (!List || List->UsedCount() != 0) return;
    FGlyphLists->Remove(List);
    delete List;
}

// ---- TButtonGlyph ------------------------------------------------------------------------------

TButtonGlyph::TButtonGlyph() : FOriginal(std::make_unique<TBitmap>())
{
    FOriginal->OnChange = [this](TObject* Sender) { SourceChanged(Sender); };
    if (!TheGlyphCache) TheGlyphCache = new TGlyphCache;
}

TButtonGlyph::~TButtonGlyph()
{
    FOriginal.reset();
    ReleaseImages();
    if (TheGlyphCache && TheGlyphCache->IsEmpty()) {
        delete TheGlyphCache;
        TheGlyphCache = nullptr;
    }
}

void TButtonGlyph::ReleaseImages()
{
    for (int& Index : FIndexs) {
        if (Index != -1) FGlyphList->FreeSlot(Index);
        Index = -1;
    }
    if (FGlyphList) {
        TheGlyphCache->ReleaseList(FGlyphList);
        FGlyphList = nullptr;
    }
}

void TButtonGlyph::SourceChanged(TObject* Sender)
{
    if (Sender != FOriginal.get()) return;
    FTransparentColor = FOriginal->GetTransparentColor();
    ReleaseImages();
    OnChange(this);
}

void TButtonGlyph::AssignSource(TBitmap* Value)
{
    ReleaseImages();
    FOriginal->Assign(Value);
    if (Value && Value->GetHeight() > 0) {
        FTransparentColor = Value->GetTransparentColor();
        if (Value->GetWidth() % Value->GetHeight() == 0) {
            int Count = Value->GetWidth() / Value->GetHeight();
            if (Count > 5) Count = 1;
            SetGlyphCount(Count);
        }
    }
}

void TButtonGlyph::SetGlyphCount(int AValue)
{
    if (AValue < 1 || AValue > 5) AValue = 1;
    if (AValue == FNumGlyphs) return;
    ReleaseImages();
    FNumGlyphs = AValue;
    SourceChanged(FOriginal.get());
}

int TButtonGlyph::BuildStateImage(TFancyButtonState State, bool Rebuild)
{
    if (State == fbsDown && FNumGlyphs < 3) State = fbsUp;
    int& Slot = FIndexs[size_t(State)];
    const int Old = Slot;
    if (Old != -1 && !Rebuild) return Old;
    if (FOriginal->GetWidth() == 0 || FOriginal->GetHeight() == 0) return Old;
    const int W = FOriginal->GetWidth() / FNumGlyphs, H = FOriginal->GetHeight();
    if (!FGlyphList) {
        if (!TheGlyphCache) TheGlyphCache = new TGlyphCache;
        FGlyphList = TheGlyphCache->AcquireList(W, H);
    }
    // Freed on every path by its owner; the source goes dormant whatever happens.
    auto Tmp = std::make_unique<TBitmap>();
    struct DormantOnExit {
        TBitmap* B;
        ~DormantOnExit() { B->Dormant(); }
    } Dormant{FOriginal.get()};
    Tmp->SetSize(W, H);
    Tmp->GetCanvas()->GetBrush()->SetColor(clBtnFace);
    Tmp->SetPalette(CopyPalette(FOriginal->GetPalette()));

    int Column = int(State);
    if (Column >= FNumGlyphs) Column = 0;
    if (Column == 3) Column = 1;
    const TRect Source = Rect(Column * W, 0, (Column + 1) * W, H);
    const TRect Whole = Rect(0, 0, W, H);
    if (State != fbsDisabled) {
        Tmp->GetCanvas()->CopyRect(Whole, FOriginal->GetCanvas(), Source);
        const TColor Mask = FOriginal->GetTransparentMode() == tmFixed ? FTransparentColor : clDefault;
        // A rebuild takes a new slot; the old one is handed back first, or it would stay used
        // with no owner and the list would only grow.
        if (Old != -1) FGlyphList->FreeSlot(Old);
        Slot = FGlyphList->AddSlot(Tmp.get(), Mask);
        return Slot;
    }
    if (FNumGlyphs > 1)
        MakeDisabledImage(Tmp.get(), W, H, Column);
    else
        MakeEmbossedImage(Tmp.get(), W, H);
    if (Old != -1)
        FGlyphList->ReplaceMasked(Old, Tmp.get(), clDefault);
    else
        Slot = FGlyphList->AddSlot(Tmp.get(), clDefault);
    return Slot;
}

// White, gray and the mask colour of the chosen column become highlight, shadow and face. Each
// mask is taken from the unchanged source, so one replacement never feeds the next.
void TButtonGlyph::MakeDisabledImage(TBitmap* Target, int W, int H, int Column)
{
    auto Work = std::make_unique<TBitmap>();
    Work->Assign(FOriginal.get());
    Work->SetHandleType(bmDDB);
    auto Mono = std::make_unique<TBitmap>();
    Mono->SetSize(W, H);
    Mono->SetMonochrome(true);
    const TRect Source = Rect(Column * W, 0, (Column + 1) * W, H);
    const TRect Whole = Rect(0, 0, W, H);
    Target->GetCanvas()->CopyRect(Whole, Work->GetCanvas(), Source);
    const std::pair<TColor, TColor> Swaps[] = {
        {clWhite, clBtnHighlight}, {clGray, clBtnShadow}, {ColorToRGB(FTransparentColor), clBtnFace}};
    for (const auto& [Key, Replacement] : Swaps) {
        Work->GetCanvas()->GetBrush()->SetColor(Key);
        Mono->GetCanvas()->CopyRect(Whole, Work->GetCanvas(), Source);
        PaintMasked(Target, Mono.get(), 0, 0, W, H, Replacement);
    }
}

// The black pixels of the picture in the shadow colour over a highlight echo one pixel right
// and down, on a plain face. A monochrome picture counts its black pixels as well.
void TButtonGlyph::MakeEmbossedImage(TBitmap* Target, int W, int H)
{
    auto Mono = std::make_unique<TBitmap>();
    Mono->Assign(FOriginal.get());
    Mono->SetHandleType(bmDDB);
    Mono->GetCanvas()->GetBrush()->SetColor(clBlack);
    Mono->SetWidth(W);
    if (Mono->GetMonochrome()) Mono->SetMonochrome(false);
    Mono->SetMonochrome(true);
    TCanvas* C = Target->GetCanvas();
    C->GetBrush()->SetColor(clBtnFace);
    C->FillRect(Rect(0, 0, W, H));
    PaintMasked(Target, Mono.get(), 1, 1, W, H, clBtnHighlight);
    PaintMasked(Target, Mono.get(), 0, 0, W, H, clBtnShadow);
}

void TButtonGlyph::CalcLayout(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption,
                              UINT BiDiFlags, TPoint& GlyphPos, TRect& TextBounds)
{
    const TPoint ClientSize{Client.Width(), Client.Height()};
    TPoint GlyphSize{0, 0};
    if (!FOriginal->GetEmpty()) GlyphSize = {FOriginal->GetWidth() / FNumGlyphs, FOriginal->GetHeight()};
    TPoint TextSize{0, 0};
    TextBounds = Rect(0, 0, 0, 0);
    if (!Caption.empty()) {
        HDC DC = Canvas->GetHandle();
        SelectObject(DC, Canvas->GetFont()->GetHandle());
        RECT R{0, 0, ClientSize.X, 0};
        DrawTextA(DC, Caption.c_str(), int(Caption.size()), &R, DT_CALCRECT | BiDiFlags);
        TextBounds = ToGfx(R);
        TextBounds.Right += 5;
        TextSize = {TextBounds.Width(), TextBounds.Height()};
    }
    // Integer division truncates toward zero: an image wider than the client starts left of it.
    GlyphPos.X = (ClientSize.X - GlyphSize.X + 1) / 2 + Client.Left;
    GlyphPos.Y = (ClientSize.Y - GlyphSize.Y + 1) / 2 + Client.Top;
    const TPoint TextPos{(ClientSize.X - TextSize.X + 1) / 2, (ClientSize.Y - TextSize.Y + 1) / 2};
    TextBounds = TextBounds.Offset(TextPos.X + Client.Left + Offset.X, TextPos.Y + Client.Top + Offset.Y);
}

void TButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption,
                        TFancyButtonState State, TColor ShadowColor, UINT BiDiFlags)
{
    TPoint GlyphPos;
    TRect TextBounds;
    CalcLayout(Canvas, Client, Offset, Caption, BiDiFlags, GlyphPos, TextBounds);
    DrawStateImage(Canvas, GlyphPos.X, GlyphPos.Y, State);
    DrawCaption(Canvas, Caption, TextBounds, State, ShadowColor, BiDiFlags);
}

void TButtonGlyph::DrawStateImage(TCanvas* Canvas, int X, int Y, TFancyButtonState State)
{
    if (FOriginal->GetWidth() <= 0 || FOriginal->GetHeight() <= 0) return;
    const int Index = BuildStateImage(State, false);
    if (Index < 0 || !FGlyphList) return;
    ImageList_DrawEx(FGlyphList->GetHandle(), Index, Canvas->GetHandle(), X, Y, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
}

void TButtonGlyph::DrawCaption(TCanvas* Canvas, const AnsiString& Caption, TRect Bounds, TFancyButtonState State,
                               TColor ShadowColor, UINT BiDiFlags)
{
    Canvas->GetBrush()->SetStyle(bsClear);
    HDC DC = Canvas->GetHandle();
    SelectObject(DC, Canvas->GetFont()->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    const UINT Flags = BiDiFlags | DT_CENTER | DT_VCENTER;
    RECT R = FromGfx(Bounds);
    auto Text = [&](TColor Color) {
        SetTextColor(DC, ColorToRGB(Color));
        DrawTextA(DC, Caption.c_str(), int(Caption.size()), &R, Flags);
    };
    if (State == fbsDisabled) {
        DrawEngravedTextA(DC, Caption.c_str(), int(Caption.size()), &R, Flags);
    } else if (ShadowColor != clNone) {
        Text(ShadowColor);
        OffsetRect(&R, -2, -2);
        Text(Canvas->GetFont()->GetColor());
    } else {
        Text(Canvas->GetFont()->GetColor());
    }
}

// ---- TFancyButton ------------------------------------------------------------------------------

TFancyButton::TFancyButton(TComponent* AOwner) : TCustomControl(AOwner), FGlyph(std::make_unique<TButtonGlyph>())
{
    FGlyph->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
    SetBounds(0, 0, 23, 22);
    FControlStyle = (FControlStyle + TControlStyle{csCaptureMouse, csDoubleClicks}) - TControlStyle{csOpaque};
    OnKeyPress = [this](TObject* Sender, char& Key) { ButtonKeyPress(Sender, Key); };
}

TFancyButton::~TFancyButton()
{
    FGlyph.reset();
}

TBitmap* TFancyButton::GetGlyph() const
{
    return FGlyph->SourceBitmap();
}

void TFancyButton::SetGlyph(TBitmap* AValue)
{
    FGlyph->AssignSource(AValue);
    TBitmap* Source = FGlyph->SourceBitmap();
    SetBounds(FLeft, FTop, Source->GetWidth() / GetNumGlyphs(), Source->GetHeight());
    Invalidate();
}

void TFancyButton::GlyphChanged(TObject*)
{
    // Any change but the action's own makes the glyph the button's.
    if (!FApplyingActionImage) FGlyphFromAction = false;
    Invalidate();
}

// Follows the action's image index, and the picture behind it when the list's images change.
class TFancyButtonActionLink : public TControlActionLink {
public:
    explicit TFancyButtonActionLink(TFancyButton* AClient) : TControlActionLink(AClient) {}
    void SetImageIndex(int AValue) override
    {
        if (auto* A = CustomAction()) static_cast<TFancyButton*>(FClient)->ApplyActionImage(A, AValue);
    }
};

std::unique_ptr<TControlActionLink> TFancyButton::CreateActionLink()
{
    return std::make_unique<TFancyButtonActionLink>(this);
}

void TFancyButton::ActionChange(TObject* Sender, bool CheckDefaults)
{
    TCustomControl::ActionChange(Sender, CheckDefaults);
    if (auto* A = dynamic_cast<TCustomAction*>(Sender)) ApplyActionImage(A, A->GetImageIndex());
}

// The image is drawn over clFuchsia into a one-picture glyph with that transparent colour, so
// the button shows it in every look and takes its size, as a stored glyph would. A glyph of the
// button's own is never replaced; one from the action goes when the action has no image.
void TFancyButton::ApplyActionImage(TCustomAction* Action, int ImageIndex)
{
    if (GetComponentState().Contains(TComponentStateItem::csDestroying)) return;
    if (!FGlyph->SourceBitmap()->GetEmpty() && !FGlyphFromAction) return;
    TCustomActionList* List = Action->GetActionList();
    TCustomImageList* Images = List ? List->GetImages() : nullptr;
    struct Applying {
        bool& Flag;
        explicit Applying(bool& F) : Flag(F) { Flag = true; }
        ~Applying() { Flag = false; }
    } Guard(FApplyingActionImage);
    if (Images && ImageIndex >= 0 && ImageIndex < Images->GetCount()) {
        const int W = Images->GetWidth(), H = Images->GetHeight();
        TBitmap Image;
        Image.SetSize(W, H);
        TCanvas* C = Image.GetCanvas();
        C->GetBrush()->SetColor(clFuchsia);
        C->FillRect(Rect(0, 0, W, H));
        Images->Draw(C, 0, 0, ImageIndex, true);
        Image.SetTransparentColor(clFuchsia);
        FGlyph->AssignSource(&Image);
        FGlyph->SetGlyphCount(1);
        FGlyphFromAction = true;
        SetBounds(FLeft, FTop, W, H);
    } else if (FGlyphFromAction) {
        FGlyph->AssignSource(nullptr);
        FGlyphFromAction = false;
    }
    Invalidate();
}

int TFancyButton::GetNumGlyphs() const
{
    return FGlyph->GlyphCount();
}

void TFancyButton::SetNumGlyphs(int AValue)
{
    AValue = std::clamp(AValue, 1, 5);
    if (AValue == GetNumGlyphs()) return;
    FGlyph->SetGlyphCount(AValue);
    TBitmap* Source = FGlyph->SourceBitmap();
    SetBounds(FLeft, FTop, Source->GetWidth() / AValue, Source->GetHeight());
    Invalidate();
}

void TFancyButton::SetState(TFancyButtonState AValue)
{
    if (AValue == FState) return;
    FState = AValue;
    SetEnabled(AValue != fbsDisabled);
    FGlyph->BuildStateImage(AValue, false);
    Repaint();
}

void TFancyButton::SetTextOffsetLeft(int AValue)
{
    FTextOffsetLeft = AValue;
    Invalidate();
}

void TFancyButton::SetTextOffsetTop(int AValue)
{
    FTextOffsetTop = AValue;
    Invalidate();
}

void TFancyButton::SetTextShadowColor(TColor AValue)
{
    FTextShadowColor = AValue;
    Invalidate();
}

HPALETTE TFancyButton::GetPalette() const
{
    return GetGlyph()->GetPalette();
}

void TFancyButton::Loaded()
{
    TCustomControl::Loaded();
    // The glyph is read in place, after the stored size: its size wins.
    TBitmap* Source = FGlyph->SourceBitmap();
    if (!Source->GetEmpty()) SetBounds(FLeft, FTop, Source->GetWidth() / GetNumGlyphs(), Source->GetHeight());
    FGlyph->BuildStateImage(FState, false);
}

bool TFancyButton::Inside(int X, int Y) const
{
    // The row just below the client area counts as inside; the column right of it does not.
    return X >= 0 && X < GetClientWidth() && Y >= 0 && Y <= GetClientHeight();
}

void TFancyButton::Paint()
{
    if (FState == fbsUp || FState == fbsMouseOut) FState = FMouseInControl ? fbsUp : fbsMouseOut;
    if (FState == fbsDisabled) FDragging = false;
    TCanvas* C = GetCanvas();
    C->SetFont(GetFont());
    TRect PaintRect = Rect(0, 0, FWidth, FHeight);
    if (GetNumGlyphs() == 1) PaintRect = PaintRect.Offset(2, 2);
    TPoint Offset{FTextOffsetLeft, FTextOffsetTop};
    if (FState == fbsDown || FState == fbsExclusive) {
        if (FState == fbsExclusive) {
            C->GetBrush()->SetBitmap(AllocPatternBitmap(clBtnFace, clBtnHighlight));
            C->FillRect(PaintRect);
            C->GetBrush()->SetBitmap(nullptr);
        }
        Offset = {FTextOffsetLeft + 1, FTextOffsetTop + 1};
    }
    FGlyph->Draw(C, PaintRect, Offset, GetCaption(), FState, FTextShadowColor, DrawTextBiDiModeFlags(0));
}

void TFancyButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && FState != fbsDisabled) {
        if (!FDown) {
            FState = fbsDown;
            Invalidate();
        }
        FDragging = true;
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TFancyButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FDragging) {
        const TFancyButtonState New = FDown ? fbsExclusive : Inside(X, Y) ? fbsDown : fbsUp;
        if (New != FState) {
            FState = New;
            Invalidate();
        }
    } else if (!FMouseInControl) {
        UpdateTracking();
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TFancyButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FDragging) {
        FDragging = false;
        const bool Hit = Inside(X, Y);
        if (FGroupIndex == 0) {
            if (FState != fbsDisabled) FState = fbsMouseOut;
            FMouseInControl = false;
            Invalidate();
        } else if (Hit) {
            SetDown(!FDown);
            if (FDown) Repaint();
        } else {
            if (FDown) FState = fbsExclusive;
            Repaint();
        }
        // A press taken back by releasing outside closes no dialog.
        if (Hit) SetOwnerModalResult();
        UpdateTracking();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TFancyButton::SetOwnerModalResult()
{
    if (auto* Form = dynamic_cast<TCustomForm*>(GetOwner())) Form->SetModalResult(FModalResult);
}

void TFancyButton::UpdateTracking()
{
    if (FState == fbsDisabled) return;
    POINT P;
    if (!GetCursorPos(&P)) return;
    const bool Over = FindDragTarget({P.x, P.y}, true) == this;
    if (Over != FMouseInControl) Perform(FMouseInControl ? CM_MOUSELEAVE : CM_MOUSEENTER, 0, 0);
}

void TFancyButton::SetDown(bool AValue)
{
    if (FGroupIndex == 0) AValue = false;
    if (AValue == FDown) return;
    if (FDown && !FAllowAllUp) return;
    FDown = AValue;
    if (AValue) {
        // The latched look shows at once, whatever look the button had.
        if (FState != fbsExclusive) Invalidate();
        FState = fbsExclusive;
        UpdateExclusive();
    } else {
        FState = FMouseInControl ? fbsUp : fbsMouseOut;
        Repaint();
    }
}

void TFancyButton::SetGroupIndex(int AValue)
{
    if (AValue == FGroupIndex) return;
    FGroupIndex = AValue;
    UpdateExclusive();
}

void TFancyButton::SetAllowAllUp(bool AValue)
{
    if (AValue == FAllowAllUp) return;
    FAllowAllUp = AValue;
    UpdateExclusive();
}

void TFancyButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || !GetParent()) return;
    TMessage Msg{CM_BUTTONPRESSED, WPARAM(FGroupIndex), reinterpret_cast<LPARAM>(static_cast<TControl*>(this)), 0};
    GetParent()->Broadcast(Msg);
}

void TFancyButton::CMButtonPressed(TMessage& Message)
{
    if (int(Message.WParam) != FGroupIndex) return;
    // Only another fancy button speaks for the group; anything else sending this is ignored.
    auto* Sender = dynamic_cast<TFancyButton*>(reinterpret_cast<TControl*>(Message.LParam));
    if (!Sender || Sender == this) return;
    if (Sender->FDown && FDown) {
        FDown = false;
        FState = fbsUp;
        Invalidate();
    }
    FAllowAllUp = Sender->FAllowAllUp;
}

void TFancyButton::ButtonKeyPress(TObject*, char& Key)
{
    if (Key != 13 && !(Key == 27 && FModalResult == 2)) return;
    SetOwnerModalResult();
    Click();
}

void TFancyButton::WMLButtonDblClk(TWMMouse Message)
{
    if (FDown) {
        DblClick();
        return;
    }
    // Not latched: the second press of a quick double click is a press like the first.
    TControl::WMLButtonDown(Message);
}

void TFancyButton::CMDialogChar(TCMDialogChar Message)
{
    if (IsAccel(WORD(Message.CharCode), GetCaption()) && FState != fbsDisabled && GetVisible() && GetParent() &&
        GetParent()->Showing()) {
        Click();
        Message.Result = 1;  // one accelerator clicks one control
    }
}

void TFancyButton::CMFontChanged(TMessage&)
{
    Invalidate();
}

void TFancyButton::CMTextChanged(TMessage&)
{
    Invalidate();
}

void TFancyButton::CMMouseEnter(TMessage& Message)
{
    TCustomControl::Dispatch(&Message);
    if (FMouseInControl || FState == fbsDisabled || GetDragMode() == dmAutomatic || GetCapture()) return;
    FMouseInControl = true;
    Repaint();
}

void TFancyButton::CMMouseLeave(TMessage& Message)
{
    TCustomControl::Dispatch(&Message);
    if (!FMouseInControl || FState == fbsDisabled || FDragging) return;
    FMouseInControl = false;
    Invalidate();
}

void TFancyButton::CMSyscolorChange(TMessage&)
{
    FGlyph->BuildStateImage(fbsDisabled, true);
    Repaint();
}

void TFancyButton::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(TWMMouse(M)); break;
    case CM_DIALOGCHAR: CMDialogChar(TCMDialogChar(M)); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    case CM_MOUSEENTER: CMMouseEnter(M); break;
    case CM_MOUSELEAVE: CMMouseLeave(M); break;
    case CM_BUTTONPRESSED: CMButtonPressed(M); break;
    case CM_SYSCOLORCHANGE: CMSyscolorChange(M); break;
    default: TCustomControl::Dispatch(Message);
    }
}

// ---- Published properties ----------------------------------------------------------------------

namespace {

const IdentMap& StateIdents()
{
    static const IdentMap M{{{0, "fbsUp"}, {1, "fbsDown"}, {2, "fbsMouseOut"}, {3, "fbsExclusive"}, {4, "fbsDisabled"}}};
    return M;
}

} // namespace

const ClassInfo& TFancyButton::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        using B = TFancyButton;
        ClassInfo I;
        I.Name = "TFancyButton";
        I.Parent = &TCustomControl::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TFancyButton(Owner); };
        PropInfo Modal = IntProp<B, TFancyModalResult>("ModalResult", &B::GetModalResult, &B::SetModalResult, 0);
        Modal.Set = [Inner = Modal.Set](TPersistent* O, const FormValue& V, TReader& R) {
            if (V.Type == FormValue::Kind::Integer && (V.Int < 0 || V.Int > 8)) TypInfoDetail::InvalidValue();
            Inner(O, V, R);
        };
        PropInfo Glyph = ClassProp<B, TBitmap>("Glyph", &B::GetGlyph);
        Glyph.Stored = [](TPersistent* O) {
            auto* Button = static_cast<B*>(O);
            return !Button->GetGlyph()->GetEmpty() && !Button->GlyphFromAction();
        };
        PropInfo ParentBiDiMode = BoolProp<TControl>("ParentBiDiMode", &TControl::GetParentBiDiMode,
                                                     &TControl::SetParentBiDiMode, true);
        I.Properties = {
            EnumProp<B, TFancyButtonState>("State", &B::GetState, &B::SetState, fbsMouseOut, &StateIdents()),
            Modal,
            BoolProp<B>("AllowAllUp", &B::GetAllowAllUp, &B::SetAllowAllUp, false),
            IntProp<B, int>("GroupIndex", &B::GetGroupIndex, &B::SetGroupIndex, 0),
            BoolProp<B>("Down", &B::GetDown, &B::SetDown, false),
            Glyph,
            IntProp<B, int>("NumGlyphs", &B::GetNumGlyphs, &B::SetNumGlyphs, 0),
            IntProp<B, int>("TextOffsetLeft", &B::GetTextOffsetLeft, &B::SetTextOffsetLeft, 0),
            IntProp<B, int>("TextOffsetTop", &B::GetTextOffsetTop, &B::SetTextOffsetTop, 0),
            IntProp<B, TColor>("TextShadowColor", &B::GetTextShadowColor, &B::SetTextShadowColor, clNone, &ColorIdents()),
            vclprops::Action(),
            vclprops::Anchors(),
            vclprops::BiDiMode(),
            vclprops::Constraints(),
            vclprops::Caption(),
            vclprops::Font(),
            vclprops::ParentFont(),
            vclprops::ParentShowHint(),
            ParentBiDiMode,
            vclprops::PopupMenu(),
            vclprops::ShowHint(),
            vclprops::Visible(),
            vclprops::OnClick(),
            vclprops::OnDblClick(),
            vclprops::OnMouseDown(),
            vclprops::OnMouseMove(),
            vclprops::OnMouseUp(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TFancyButton::GetClassInfo() const { return &StaticClassInfo(); }

void Fancybutton::Register()
{
    RegisterComponents("Orsolvek 2", {&TFancyButton::StaticClassInfo()});
}
