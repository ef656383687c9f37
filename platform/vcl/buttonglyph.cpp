// SPDX-License-Identifier: MIT
// Glyph strips and the image lists they share.
#include "platform/vcl/buttons.h"
#include "platform/vcl/glyphlist.h"
#include "platform/win/winuser.h"

// One cache is shared by all strips. It is created by the first constructor or BuildImage that
// finds it null, and deleted by a strip destructor that leaves it empty.
TGlyphCache* TheGlyphCache = nullptr;

namespace {

// Paints Color into Target wherever Mask (monochrome, W by H) is set, at (X, Y).
constexpr DWORD ropDSPDxax = 0x00E20746;

// The mask is blitted from its own canvas DC with Target's brush selected as Color. The text and
// background colours are set because GDI maps a monochrome source's two values through them.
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

// A free slot below GetSize is reused. An index at or past GetSize means every slot is taken, so a
// blank image is added and the bit set grows to cover it. For example, with 3 slots used, Add
// returns 3 and the size becomes 4.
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
    // AllocateSlot sets the bit, but FUsedCount rises only after the image is in place.
    // ReleaseList relies on that count.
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
    // Negative or already-free indexes are ignored, so freeing twice never lowers the count twice.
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
    // Lists are shared by picture size. The most recently added list with a matching width and
    // height is reused; otherwise the cache creates and owns a new one.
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
    // A list is deleted only once no slot in it is in use. Until then it stays for other strips of
    // the same size.
    if (!List || List->UsedCount() != 0) return;
    FGlyphLists->Remove(List);
    delete List;
}

// ---- TGlyphStrip -------------------------------------------------------------------------------

TGlyphStrip::TGlyphStrip(int MaxCount) : FOriginal(std::make_unique<TBitmap>()), FMaxCount(std::clamp(MaxCount, 1, 5))
{
    // FMaxCount is already clamped to 1 through 5. Any change to the source, canvas drawing
    // included, reaches SourceChanged.
    FOriginal->OnChange = [this](TObject* Sender) { SourceChanged(Sender); };
    if (!TheGlyphCache) TheGlyphCache = new TGlyphCache;
}

TGlyphStrip::~TGlyphStrip()
{
    // Slots are freed and the list handed back before the shared cache is deleted. The cache goes
    // only when IsEmpty reports no lists left.
    FOriginal.reset();
    ReleaseImages();
    if (TheGlyphCache && TheGlyphCache->IsEmpty()) {
        delete TheGlyphCache;
        TheGlyphCache = nullptr;
    }
}

void TGlyphStrip::ReleaseImages()
{
    // Every look returns to -1. The list goes back to the cache, which keeps it while another
    // strip still has slots in it.
    for (int& Index : FIndexs) {
        if (Index != -1) FGlyphList->FreeSlot(Index);
        Index = -1;
    }
    if (FGlyphList) {
        TheGlyphCache->ReleaseList(FGlyphList);
        FGlyphList = nullptr;
    }
}

void TGlyphStrip::SourceChanged(TObject* Sender)
{
    // Only the owned source counts. The transparent colour is read again and all built images are
    // dropped, so the next draw rebuilds them from the new pixels. Then the strip's OnChange
    // fires.
    if (Sender != FOriginal.get()) return;
    FTransparentColor = FOriginal->GetTransparentColor();
    ReleaseImages();
    OnChange(this);
}

void TGlyphStrip::AssignSource(TBitmap* Value)
{
    // Images are released before Assign.
    ReleaseImages();
    FOriginal->Assign(Value);
    if (Value && Value->GetHeight() > 0) {
        FTransparentColor = Value->GetTransparentColor();
        // A width that is a whole multiple of the height sets the glyph count, with anything above
        // FMaxCount becoming 1. With FMaxCount 4: 64 by 16 gives 4, 80 by 16 gives 1, and 70 by 16
        // leaves the count as it was.
        if (Value->GetWidth() % Value->GetHeight() == 0) {
            int Count = Value->GetWidth() / Value->GetHeight();
            if (Count > FMaxCount) Count = 1;
            SetGlyphCount(Count);
        }
    }
}

void TGlyphStrip::SetGlyphCount(int AValue)
{
    // Counts below 1 are ignored and counts above the maximum become 1. A real change goes through
    // SourceChanged, which re-reads the transparent colour and raises OnChange.
    if (AValue < 1) return;
    if (AValue > FMaxCount) AValue = 1;
    if (AValue == FNumGlyphs) return;
    ReleaseImages();
    FNumGlyphs = AValue;
    SourceChanged(FOriginal.get());
}

int TGlyphStrip::BuildImage(int Look, int Column, bool Disabled, bool Rebuild)
{
    // Look indexes FIndexs, and the cached slot is returned unless Rebuild is set. An empty source
    // returns Old unchanged.
    int& Slot = FIndexs[size_t(Look)];
    const int Old = Slot;
    if (Old != -1 && !Rebuild) return Old;
    if (FOriginal->GetWidth() == 0 || FOriginal->GetHeight() == 0) return Old;
    // W is the width of one column. For example, 64 by 16 with 4 glyphs gives 16 by 16 pictures,
    // and column 2 spans x 32 to 48.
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

    // A column out of range falls back to column 0.
    if (Column < 0 || Column >= FNumGlyphs) Column = 0;
    const TRect Source = Rect(Column * W, 0, (Column + 1) * W, H);
    const TRect Whole = Rect(0, 0, W, H);
    if (!Disabled) {
        Tmp->GetCanvas()->CopyRect(Whole, FOriginal->GetCanvas(), Source);
        // Only a fixed transparent mode masks by colour; auto mode passes clDefault.
        const TColor Mask = FOriginal->GetTransparentMode() == tmFixed ? FTransparentColor : clDefault;
        // A rebuild takes a new slot; the old one is handed back first, or it would stay used
        // with no owner and the list would only grow. Should the new one fail, the look has no
        // slot rather than one that another glyph may take.
        if (Old != -1) {
            FGlyphList->FreeSlot(Old);
            Slot = -1;
        }
        Slot = FGlyphList->AddSlot(Tmp.get(), Mask);
        return Slot;
    }
    if (FNumGlyphs > 1)
        MakeDisabledImage(Tmp.get(), W, H, Column);
    else
        MakeEmbossedImage(Tmp.get(), W, H);
    // A disabled look is replaced in its own slot, with clDefault as the mask colour.
    if (Old != -1)
        FGlyphList->ReplaceMasked(Old, Tmp.get(), clDefault);
    else
        Slot = FGlyphList->AddSlot(Tmp.get(), clDefault);
    return Slot;
}

// White, gray and the mask colour of the chosen column become highlight, shadow and face. Each
// mask is taken from the unchanged source, so one replacement never feeds the next.
void TGlyphStrip::MakeDisabledImage(TBitmap* Target, int W, int H, int Column)
{
    auto Work = std::make_unique<TBitmap>();
    Work->Assign(FOriginal.get());
    // Work is a copy of the source whose brush colour is changed on each pass. Target starts as
    // the plain column, and each replacement is then painted through Mono.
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
void TGlyphStrip::MakeEmbossedImage(TBitmap* Target, int W, int H)
{
    auto Mono = std::make_unique<TBitmap>();
    // Mono takes the whole source and is then cut to one column's width. The brush is black before
    // SetMonochrome, so by the conversion rule the black pixels become set. A picture that is
    // already monochrome is made colour first, so that conversion runs on it too.
    Mono->Assign(FOriginal.get());
    Mono->SetHandleType(bmDDB);
    Mono->GetCanvas()->GetBrush()->SetColor(clBlack);
    Mono->SetWidth(W);
    if (Mono->GetMonochrome()) Mono->SetMonochrome(false);
    Mono->SetMonochrome(true);
    TCanvas* C = Target->GetCanvas();
    C->GetBrush()->SetColor(clBtnFace);
    C->FillRect(Rect(0, 0, W, H));
    // The highlight goes down one pixel and right one pixel first. The shadow at the origin is
    // drawn over it, so it covers the echo wherever the two overlap.
    PaintMasked(Target, Mono.get(), 1, 1, W, H, clBtnHighlight);
    PaintMasked(Target, Mono.get(), 0, 0, W, H, clBtnShadow);
}

void TGlyphStrip::DrawImage(TCanvas* Canvas, int X, int Y, int Look, int Column, bool Disabled)
{
    // Nothing is drawn for an empty source or when no slot exists after BuildImage. Otherwise the
    // list draws the slot transparently at (X, Y).
    if (FOriginal->GetWidth() <= 0 || FOriginal->GetHeight() <= 0) return;
    const int Index = BuildImage(Look, Column, Disabled, false);
    if (Index < 0 || !FGlyphList) return;
    ImageList_DrawEx(FGlyphList->GetHandle(), Index, Canvas->GetHandle(), X, Y, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
}

TPoint TGlyphStrip::PictureSize(TCanvas* Canvas) const
{
    if (FOriginal->GetEmpty()) return {0, 0};
    // Drawn on a window, each picture pixel is a square of the screen's pixel factor.
    const int F = DevicePixelFactor(Canvas->GetHandle());
    // For example, 64 by 16 with 4 glyphs at a factor of 2 gives 32 by 32.
    return {FOriginal->GetWidth() / FNumGlyphs * F, FOriginal->GetHeight() * F};
}

TPoint TGlyphStrip::CaptionSize(TCanvas* Canvas, const AnsiString& Caption, int MaxWidth, UINT BiDiFlags) const
{
    if (Caption.empty()) return {0, 0};
    HDC DC = Canvas->GetHandle();
    SelectObject(DC, Canvas->GetFont()->GetHandle());
    RECT R{0, 0, MaxWidth, 0};
    // DT_CALCRECT fills R with the text's extent instead of drawing it. An empty caption measures
    // 0 by 0 without touching the DC.
    DrawTextA(DC, Caption.c_str(), int(Caption.size()), &R, DT_CALCRECT | BiDiFlags);
    return {R.right - R.left, R.bottom - R.top};
}

void TGlyphStrip::CalcLayout(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption,
                             TButtonLayout Layout, int Margin, int Spacing, UINT BiDiFlags, TPoint& GlyphPos,
                             TRect& TextBounds)
{
    const TPoint Size{Client.Width(), Client.Height()};
    const TPoint Glyph = PictureSize(Canvas);
    const TPoint Text = CaptionSize(Canvas, Caption, Size.X, BiDiFlags);
    // Across the pair's axis each is centred; along it, Margin and Spacing place them.
    const bool Across = Layout == blGlyphLeft || Layout == blGlyphRight;
    auto Along = [Across](TPoint P) { return Across ? P.X : P.Y; };
    // Centring rounds up: a 16-pixel glyph in 25 pixels starts at (25 - 16 + 1) / 2 = 5.
    TPoint G{(Size.X - Glyph.X + 1) / 2, (Size.Y - Glyph.Y + 1) / 2};
    TPoint T{(Size.X - Text.X + 1) / 2, (Size.Y - Text.Y + 1) / 2};
    const int Room = Along(Size), GlyphLen = Along(Glyph), TextLen = Along(Text);
    // A missing glyph or caption needs no gap.
    if (GlyphLen == 0 || TextLen == 0) Spacing = 0;
    // A value of -1 shares the free room. With Room 100, glyph 16 and text 40: both -1 gives
    // Margin = Spacing = 44 / 3 = 14. Spacing 4 alone gives Margin (100 - 60 + 1) / 2 = 20. Margin
    // 10 alone gives Spacing (100 - 26 - 40) / 2 = 17.
    if (Margin == -1) {
        if (Spacing == -1) {
            Margin = (Room - (GlyphLen + TextLen)) / 3;
            Spacing = Margin;
        } else {
            Margin = (Room - (GlyphLen + Spacing + TextLen) + 1) / 2;
        }
    } else if (Spacing == -1) {
        Spacing = (Room - (Margin + GlyphLen) - TextLen) / 2;
    }
    int GlyphAt = 0, TextAt = 0;
    switch (Layout) {
    case blGlyphLeft:
    case blGlyphTop:
        GlyphAt = Margin;
        TextAt = GlyphAt + GlyphLen + Spacing;
        break;
    case blGlyphRight:
    case blGlyphBottom:
        // Right and bottom layouts measure from the far edge, with the text placed before the
        // glyph.
        GlyphAt = Room - Margin - GlyphLen;
        TextAt = GlyphAt - Spacing - TextLen;
        break;
    }
    (Across ? G.X : G.Y) = GlyphAt;
    (Across ? T.X : T.Y) = TextAt;
    // Results are turned from client-relative positions into canvas positions by adding Client's
    // origin and Offset.
    GlyphPos = {G.X + Client.Left + Offset.X, G.Y + Client.Top + Offset.Y};
    TextBounds = Rect(0, 0, Text.X, Text.Y).Offset(T.X + Client.Left + Offset.X, T.Y + Client.Top + Offset.Y);
}

void TGlyphStrip::DrawCaption(TCanvas* Canvas, const AnsiString& Caption, TRect Bounds, bool Disabled,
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
    // A shadowed caption is drawn first in ShadowColor. It is drawn again in the font colour two
    // scaled pixels up and left, so the shadow shows below and to the right. clNone means no
    // shadow.
    if (Disabled) {
        DrawEngravedTextA(DC, Caption.c_str(), int(Caption.size()), &R, Flags);
    } else if (ShadowColor != clNone) {
        Text(ShadowColor);
        const int Lift = ScaleToScreen(2);
        OffsetRect(&R, -Lift, -Lift);
        Text(Canvas->GetFont()->GetColor());
    } else {
        Text(Canvas->GetFont()->GetColor());
    }
}
