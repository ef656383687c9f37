// SPDX-License-Identifier: MIT
#include "platform/vcl/graphics.h"

// The canvas owns its font, brush and pen. Each one's OnChange only clears a flag, so the next
// drawing call that needs that object selects it into the DC again.
TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>())
{
    FFont->OnChange = [this](TObject*) { FFontValid = false; };
    FBrush->OnChange = [this](TObject*) { FBrushValid = false; };
    FPen->OnChange = [this](TObject*) { FPenValid = false; };
}

TCanvas::~TCanvas()
{
    // A null handle sends SetHandle through its deselect step, so the stock objects are back in
    // the DC before our font, brush and pen are destroyed.
    SetHandle(nullptr);
}

HDC TCanvas::GetHandle()
{
    // CreateHandle gets the first chance to supply a DC. If the handle is still null afterwards,
    // every drawing call throws instead of drawing nowhere.
    if (!FHandle) CreateHandle();
    if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
    return FHandle;
}

void TCanvas::SetHandle(HDC AValue)
{
    // Re-setting the same DC keeps the validity flags, so nothing is selected again.
    if (FHandle == AValue) return;
    if (FHandle) {
        // Leave no object of ours selected in a DC we do not own.
        SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
        SelectObject(FHandle, GetStockObject(WHITE_BRUSH));
        SelectObject(FHandle, GetStockObject(BLACK_PEN));
    }
    // A new DC holds none of our objects yet, so all three flags drop and the next Require call
    // selects them.
    FHandle = AValue;
    FFontValid = FBrushValid = FPenValid = false;
}

void TCanvas::RequireFont()
{
    HDC DC = GetHandle();
    // The flag alone is not enough, because code working on the DC directly may have selected
    // another font. The DC's current font is compared too, and the text colour is set together
    // with each selection.
    if (FFontValid && DC->Font == FFont->GetHandle()) return;
    SelectObject(DC, FFont->GetHandle());
    SetTextColor(DC, ColorToRGB(FFont->GetColor()));
    FFontValid = true;
}

void TCanvas::RequireBrush()
{
    HDC DC = GetHandle();
    if (FBrushValid && DC->Brush == FBrush->GetHandle()) return;
    SelectObject(DC, FBrush->GetHandle());
    // A clear brush leaves the background behind text untouched. Otherwise the brush colour
    // becomes the DC's background colour, which CopyRect relies on.
    if (FBrush->GetStyle() == bsClear)
        SetBkMode(DC, TRANSPARENT);
    else {
        SetBkColor(DC, ColorToRGB(FBrush->GetColor()));
        SetBkMode(DC, OPAQUE);
    }
    FBrushValid = true;
}

void TCanvas::RequirePen()
{
    HDC DC = GetHandle();
    if (FPenValid && DC->Pen == FPen->GetHandle()) return;
    SelectObject(DC, FPen->GetHandle());
    // The pen's mode becomes the DC's raster operation, so LineTo and Rectangle draw in that mode.
    SetROP2(DC, PenModeToRop2(FPen->GetMode()));
    FPenValid = true;
}

void TCanvas::Changed()
{
    OnChange(this);
}

TRect TCanvas::GetClipRect()
{
    HDC DC = GetHandle();
    // The clip is held in device coordinates, so shifting by minus the origin gives canvas
    // coordinates. For example, clip 10..50 with origin X 10 gives 0..40. It is then limited to
    // the surface, if there is one.
    gfx::Rect R = DC->Clip.Offset(-DC->Origin.X, -DC->Origin.Y);
    if (gfx::Surface* S = DC->Surface()) R = R.Intersect(S->Bounds().Offset(-DC->Origin.X, -DC->Origin.Y));
    return R;
}

void TCanvas::FillRect(const TRect& R)
{
    RequireBrush();
    RECT WR = FromGfx(R);
    ::FillRect(GetHandle(), &WR, FBrush->GetHandle());
    Changed();
}

void TCanvas::FrameRect(const TRect& R)
{
    RequireBrush();
    RECT WR = FromGfx(R);
    ::FrameRect(GetHandle(), &WR, FBrush->GetHandle());
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    RequirePen();
    RequireBrush();
    ::Rectangle(GetHandle(), X1, Y1, X2, Y2);
    Changed();
}

// Only the pen position moves here, so no Changed fires and no pen is selected.
void TCanvas::MoveTo(int X, int Y)
{
    ::MoveToEx(GetHandle(), X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y)
{
    RequirePen();
    ::LineTo(GetHandle(), X, Y);
    Changed();
}

void TCanvas::TextOut(int X, int Y, const AnsiString& Text)
{
    RequireFont();
    RequireBrush();
    ::TextOutA(GetHandle(), X, Y, Text.c_str(), int(Text.size()));
    Changed();
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const AnsiString& Text)
{
    RequireFont();
    RequireBrush();
    RECT WR = FromGfx(R);
    // ETO_OPAQUE is set only for a non-clear brush, so with bsClear the text keeps what lies under
    // R.
    UINT Options = ETO_CLIPPED | (FBrush->GetStyle() != bsClear ? UINT(ETO_OPAQUE) : 0u);
    ::ExtTextOutA(GetHandle(), X, Y, Options, &WR, Text.c_str(), UINT(Text.size()), nullptr);
    Changed();
}

gfx::Size TCanvas::TextExtent(const AnsiString& Text)
{
    RequireFont();
    SIZE S;
    ::GetTextExtentPoint32A(GetHandle(), Text.c_str(), int(Text.size()), &S);
    return {S.cx, S.cy};
}

int TCanvas::TextWidth(const AnsiString& Text) { return TextExtent(Text).Width; }
int TCanvas::TextHeight(const AnsiString& Text) { return TextExtent(Text).Height; }

void TCanvas::Draw(int X, int Y, TGraphic* Graphic)
{
    // A null or empty graphic draws nothing and fires no Changed.
    if (!Graphic || Graphic->GetEmpty()) return;
    Graphic->Draw(this, Bounds(X, Y, Graphic->GetWidth(), Graphic->GetHeight()));
    Changed();
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic)
{
    if (!Graphic || Graphic->GetEmpty()) return;
    Graphic->Draw(this, R);
    Changed();
}

// The source's brush colour is its DC's background colour: a copy into a monochrome bitmap sets
// exactly the pixels of that colour, as the original platform does.
void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect)
{
    RequireBrush();
    Source->RequireBrush();
    ::StretchBlt(GetHandle(), Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Source->GetHandle(), SourceRect.Left,
                 SourceRect.Top, SourceRect.Width(), SourceRect.Height(), SRCCOPY);
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& R)
{
    RECT WR = FromGfx(R);
    ::DrawFocusRect(GetHandle(), &WR);
    Changed();
}

TColor TCanvas::GetPixel(int X, int Y)
{
    // The value from ::GetPixel is returned as is, whereas SetPixel passes its colour through
    // ColorToRGB so that system colours resolve.
    return ::GetPixel(GetHandle(), X, Y);
}

void TCanvas::SetPixel(int X, int Y, TColor Color)
{
    ::SetPixel(GetHandle(), X, Y, ColorToRGB(Color));
    Changed();
}
