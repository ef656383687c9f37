// SPDX-License-Identifier: MIT
#include "platform/vcl/extctrls.h"

#include <algorithm>

// ---- TBevel ------------------------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // Marks the control as replicatable and gives it a 50 by 50 default size, which Paint fills
    // from its edges.
    FControlStyle << csReplicatable;
    SetDefaultSize(50, 50);
}

void TBevel::SetShape(TBevelShape AValue)
{
    // Setting the same shape again returns before Invalidate, so it causes no repaint; SetStyle
    // below does the same.
    if (FShape == AValue) return;
    FShape = AValue;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle AValue)
{
    if (FStyle == AValue) return;
    FStyle = AValue;
    Invalidate();
}

namespace {

// Fills the half-open rectangle Left..Right by Top..Bottom with a solid brush made for this one
// call and deleted straight after, so no brush outlives the call.
void Bar(HDC DC, int Left, int Top, int Right, int Bottom, TColor Color)
{
    HBRUSH B = CreateSolidBrush(ColorToRGB(Color));
    RECT R{Left, Top, Right, Bottom};
    FillRect(DC, &R, B);
    DeleteObject(B);
}

// A frame of width L: top and left in one colour, bottom and right (with the corners they
// meet the others at) in the other.
void Frame(HDC DC, const TRect& R, int L, TColor TopLeft, TColor BottomRight)
{
    // The top and left bars span the whole side. The right and bottom bars, drawn after them,
    // paint over the top-right and bottom-left corners. With R = 0,0,50,50 and L = 1, column 49 of
    // row 0 ends up BottomRight.
    Bar(DC, R.Left, R.Top, R.Right, R.Top + L, TopLeft);
    Bar(DC, R.Left, R.Top, R.Left + L, R.Bottom, TopLeft);
    Bar(DC, R.Right - L, R.Top, R.Right, R.Bottom, BottomRight);
    Bar(DC, R.Left, R.Bottom - L, R.Right, R.Bottom, BottomRight);
}

} // namespace

// Lowered: the shadow above and left of the highlight; raised: the other way round. A frame is
// two such rectangles, the dark one a line up and left of the light one.
void TBevel::Paint()
{
    // L is the line thickness: every bar below is L pixels thick, so each line scales with
    // ScreenPixelFactor.
    HDC DC = FCanvas->GetHandle();
    const int L = ScreenPixelFactor();
    // Dark and Light swap with the style. Lowered puts the shadow colour in Dark; raised puts the
    // highlight there, so one drawing order serves both styles.
    const TColor Dark = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor Light = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    // Apart from bsBox, the shapes are placed from FWidth and FHeight rather than the client
    // rectangle.
    const int W = FWidth, H = FHeight;
    switch (FShape) {
    case bsBox: Frame(DC, GetClientRect(), L, Dark, Light); break;
    case bsFrame:
        // With W = 50 and L = 1, the light frame is 1,1,50,50 and the dark one 0,0,49,49. The dark
        // frame is drawn second, so it wins where the two overlap.
        Frame(DC, {L, L, W, H}, L, Light, Light);
        Frame(DC, {0, 0, W - L, H - L}, L, Dark, Dark);
        break;
    // Each line shape is two bars, each L thick: Dark first, then Light next to it, on the side
    // away from the top or left edge of the control.
    case bsTopLine:
        Bar(DC, 0, 0, W, L, Dark);
        Bar(DC, 0, L, W, 2 * L, Light);
        break;
    case bsBottomLine:
        Bar(DC, 0, H - 2 * L, W, H - L, Dark);
        Bar(DC, 0, H - L, W, H, Light);
        break;
    case bsLeftLine:
        Bar(DC, 0, 0, L, H, Dark);
        Bar(DC, L, 0, 2 * L, H, Light);
        break;
    case bsRightLine:
        Bar(DC, W - 2 * L, 0, W - L, H, Dark);
        Bar(DC, W - L, 0, W, H, Light);
        break;
    // A spacer paints nothing; it only takes up room.
    case bsSpacer: break;
    }
}

const ClassInfo& TBevel::StaticClassInfo()
{
    // The lambda runs once, on the first call; later calls return the same object. The defaults
    // bsBox and bsLowered are the values given to the Shape and Style properties.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TBevel";
        I.Parent = &TGraphicControl::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TBevel(Owner); };
        using C = TBevel;
        namespace P = vclprops;
        I.Properties = {
            P::Align(),
            P::Anchors(),
            P::Constraints(),
            P::ParentShowHint(),
            EnumProp<C, TBevelShape>("Shape", &C::GetShape, &C::SetShape, bsBox, &IdentsOf<BevelShapeNames>()),
            P::ShowHint(),
            EnumProp<C, TBevelStyle>("Style", &C::GetStyle, &C::SetStyle, bsLowered, &IdentsOf<BevelStyleNames>()),
            P::Visible(),
        };
        return I;
    }();
    return Info;
}

// Returns the static info, so a call through a base pointer still reports TBevel.
const ClassInfo* TBevel::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TShape ------------------------------------------------------------------------------------

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>())
{
    // Default size is 65 by 65. The pen and brush are owned by the shape, and any change to either
    // repaints it through the OnChange handlers below.
    FControlStyle << csReplicatable;
    SetDefaultSize(65, 65);
    FBrush->OnChange = [this](TObject*) { Invalidate(); };
    FPen->OnChange = [this](TObject*) { Invalidate(); };
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType AValue)
{
    if (FShape == AValue) return;
    FShape = AValue;
    Invalidate();
}

// The outline stays inside the control whatever the pen's width: a pen that would straddle the
// edge gets a rectangle shrunk by its half widths.
void TShape::Paint()
{
    // The pen width is treated as at least 1, and the rectangle shrinks only for pens wider than 1
    // that are not psInsideFrame. Width 5 moves each edge in by 2. Width 4 moves the top and left
    // in by 2 but the right and bottom in by only 1.
    HDC DC = FCanvas->GetHandle();
    TRect R = GetClientRect();
    if (const int W = std::max(FPen->GetWidth(), 1); FPen->GetStyle() != psInsideFrame && W > 1)
        R = {R.Left + W / 2, R.Top + W / 2, R.Right - (W - 1) / 2, R.Bottom - (W - 1) / 2};
    // Side is measured after the pen shrink. The square kinds centre a Side by Side square in R:
    // for a 100 by 60 R, Side is 60 and the square starts 20 pixels in from the left.
    const int Side = std::min(R.Width(), R.Height());
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle)
        R = Bounds(R.Left + (R.Width() - Side) / 2, R.Top + (R.Height() - Side) / 2, Side, Side);
    // The old pen, brush and raster mode are saved here and put back after drawing, so the DC is
    // left as it was found.
    HGDIOBJ OldPen = SelectObject(DC, FPen->GetHandle());
    HGDIOBJ OldBrush = SelectObject(DC, FBrush->GetHandle());
    const int OldMode = SetROP2(DC, PenModeToRop2(FPen->GetMode()));
    switch (FShape) {
    case stRectangle: case stSquare: Rectangle(DC, R.Left, R.Top, R.Right, R.Bottom); break;
    case stRoundRect: case stRoundSquare:
        // Corner rounding is a quarter of Side for both round kinds, for example 15 when Side is
        // 60.
        RoundRect(DC, R.Left, R.Top, R.Right, R.Bottom, Side / 4, Side / 4);
        break;
    case stEllipse: case stCircle: Ellipse(DC, R.Left, R.Top, R.Right, R.Bottom); break;
    }
    SetROP2(DC, OldMode);
    SelectObject(DC, OldPen);
    SelectObject(DC, OldBrush);
}

// Brush and Pen are listed with a getter only; their own properties are read and written through
// the returned object.
const ClassInfo& TShape::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TShape";
        I.Parent = &TGraphicControl::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TShape(Owner); };
        using C = TShape;
        namespace P = vclprops;
        I.Properties = {
            P::Align(),
            P::Anchors(),
            ClassProp<C, TBrush>("Brush", &C::GetBrush),
            P::Constraints(),
            P::DragCursor(),
            P::DragKind(),
            P::DragMode(),
            P::Enabled(),
            P::ParentShowHint(),
            ClassProp<C, TPen>("Pen", &C::GetPen),
            EnumProp<C, TShapeType>("Shape", &C::GetShape, &C::SetShape, stRectangle, &IdentsOf<ShapeTypeNames>()),
            P::ShowHint(),
            P::Visible(),
            P::OnDragDrop(),
            P::OnDragOver(),
            P::OnEndDock(),
            P::OnEndDrag(),
            P::OnMouseDown(),
            P::OnMouseMove(),
            P::OnMouseUp(),
            P::OnStartDock(),
            P::OnStartDrag(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TShape::GetClassInfo() const { return &StaticClassInfo(); }
