// SPDX-License-Identifier: MIT
// The platform's metrics at 100, 150 and 200 percent, read from the controls that use them, and
// the pictures: at 200 percent frames are the doubled 96-DPI picture, text is not.
#include "tests/main/screen_ppi_guard.h"
#include "tests/vcl/vcl_fixture.h"

#include "platform/gfx/raster.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/hintwindow.h"
#include "platform/vcl/imglist.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

namespace {

class ScreenScaleTest : public VclTest {
protected:
    // The whole virtual screen, to look at (popups are windows of their own).
    void SaveScreen(const std::string& Name) const
    {
        std::filesystem::create_directories("test-output");
        gfx::SavePng(Driver->ScreenShot(), "test-output/" + Name);
    }

    int TextHeight(TControl* C) const { return gfx::Font::Get(C->GetFont()->Description())->Metrics().Height; }

    const drv::HeadlessWindow* WindowOfKind(drv::WindowKind Kind) const
    {
        for (const drv::HeadlessWindow* W : Driver->VisibleWindows())
            if (W->Desc.Kind == Kind) return W;
        return nullptr;
    }

    // Columns that differ from the edit's colour on its text's first row: the caret alone in an
    // empty focused box.
    int CaretWidth(TEdit* E)
    {
        const gfx::Pixel Back = ColorRefToPixel(ColorToRGB(E->GetColor()));
        const TPoint Row = E->ClientToForm({0, E->GetClientHeight() / 2});
        int Width = 0;
        for (int X = Row.X; X < Row.X + E->GetClientWidth(); ++X)
            if (PixelAt(X, Row.Y) != Back) ++Width;
        return Width;
    }

    // The height of the open menu's window holding only Items, closed again after.
    int MenuHeight(const std::vector<const char*>& Items)
    {
        auto* Menu = new TPopupMenu(Form);
        for (const char* Caption : Items) {
            auto* Item = new TMenuItem(Form);
            Item->SetCaption(Caption);
            Menu->GetItems()->Add(Item);
        }
        Menu->Popup(10, 10);
        Pump();
        const drv::HeadlessWindow* W = WindowOfKind(drv::WindowKind::Menu);
        const int H = W ? W->Desc.Bounds.Height() : -1;
        if (GetScreenLogPixels() == 192) SaveScreen("menu_192.png");
        Key(VK_ESCAPE);
        delete Menu;
        return H;
    }
};

TEST_F(ScreenScaleTest, PlatformMetricsFollowTheScreen)
{
    struct Case {
        int Ppi;
        int ScrollBar, Edge, Line, Check, FontHeight, Caret;
        int RowRoom, HeaderRoom, EditRoom, HintWidth, MenuItem, MenuSeparator, MessageBoxHeight;
    };
    // Lines are whole pixel factors (150 percent keeps one); room and sizes are the 96-DPI
    // lengths times the scale, rounded half away from zero.
    const Case Cases[] = {
        {96, 16, 2, 1, 13, -11, 1, 3, 4, 8, 8, 17 + 6, 9 + 6, 12 + 32 + 14 + 23 + 12},
        {144, 24, 2, 1, 20, -17, 1, 5, 6, 10, 12, 26 + 6, 14 + 6, 18 + 48 + 21 + 35 + 18},
        {192, 32, 4, 2, 26, -22, 2, 6, 8, 16, 16, 34 + 12, 18 + 12, 24 + 64 + 28 + 46 + 24},
    };
    Show();
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Ppi);
        ScreenPpiGuard Scale(C.Ppi);
        EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), C.ScrollBar);
        EXPECT_EQ(TCustomListView::ScrollBarSize(), C.ScrollBar);
        EXPECT_EQ(GetSystemMetrics(SM_CXMENUCHECK), C.Check);
        EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), C.Line);
        EXPECT_EQ(TFont().GetHeight(), C.FontHeight);

        auto* List = new TListView(Form);
        List->SetParent(Form);
        List->SetBounds(0, 0, 100, 100);
        EXPECT_EQ(List->ClientOffset().X, C.Edge) << "the list's sunken edge";
        EXPECT_EQ(List->RowHeight() - TextHeight(List), C.RowRoom);
        EXPECT_EQ(List->HeaderHeight() - TextHeight(List), C.HeaderRoom);
        delete List;

        auto* Edit = new TEdit(Form);
        Edit->SetBounds(10, 10, 120, 40);
        Edit->SetParent(Form);  // made in code, the box fits its font
        EXPECT_EQ(Edit->ClientOffset().X, C.Edge) << "the edit's sunken edge";
        EXPECT_EQ(Edit->GetHeight() - TextHeight(Edit), C.EditRoom) << "two edges and the room around the text";
        Edit->SetFocus();
        Pump();
        Form->Repaint();
        Pump();
        EXPECT_EQ(CaretWidth(Edit), C.Caret);
        delete Edit;

        THintWindow Hint;
        EXPECT_EQ(Hint.CalcHintRect(300, "").Width(), C.HintWidth) << "the padding on both sides";
        if (C.Ppi == 192) {
            const TRect R = Hint.CalcHintRect(300, "Zoek een plaats of een postcode");
            Hint.ActivateHint(R.Offset(40, 300), "Zoek een plaats of een postcode");
            Pump();
            SaveScreen("hint_192.png");
            Hint.ReleaseHandle();
        }
        EXPECT_EQ(MenuHeight({"&Open"}), C.MenuItem) << "one item and the frame";
        EXPECT_EQ(MenuHeight({"-"}), C.MenuSeparator) << "a separator and the frame";

        int BoxHeight = -1;
        Driver->SetIdleHook([&] {
            TCustomForm* Box = Application->ActiveForm();
            if (!Box || Box == Form) return;
            BoxHeight = Box->GetClientHeight();
            if (C.Ppi == 192) SaveScreen("messagebox_192.png");
            Box->SetModalResult(mrOk);
        });
        MessageBoxA(nullptr, "Postcode niet gevonden.", "Tavendor", MB_OK | MB_ICONINFORMATION);
        Driver->SetIdleHook(nullptr);
        EXPECT_EQ(BoxHeight, C.MessageBoxHeight) << "margins, icon, gap and a button";
    }
}

// A panel with both bevels, a sunken edit box and a label, laid out at Scale times the 96-DPI
// lengths, as a form read at that scale has them; the window's pixels.
gfx::Surface RenderSmallForm(int Ppi)
{
    ScreenPpiGuard Scale(Ppi);
    const int S = Ppi / 96;
    InitApplication();
    auto D = std::make_unique<drv::HeadlessDriver>();
    drv::HeadlessDriver* Driver = D.get();
    Application->SetDriver(std::move(D));
    auto* Form = new TForm(Application);
    Form->SetBounds(0, 0, 8 + 120 * S, 34 + 60 * S);
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(4 * S, 4 * S, 50 * S, 24 * S);
    Panel->SetBevelInner(bvLowered);
    Panel->SetCaption("");
    auto* Edit = new TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetAutoSize(false);
    Edit->SetBounds(60 * S, 4 * S, 40 * S, 21 * S);
    auto* Label = new TLabel(Form);
    Label->SetParent(Form);
    Label->SetBounds(4 * S, 36 * S, 100 * S, 16 * S);
    Label->SetCaption("Hengelo 7550");
    Form->Show();
    Application->ProcessMessages();
    gfx::Surface Pixels = Driver->WindowPixels(Form->WindowId());
    DoneApplication();
    return Pixels;
}

TEST(ScreenScalePictures, FramesAtTwiceTheScaleAreTheDoubledPictureAndTextIsNot)
{
    const gfx::Surface Small = RenderSmallForm(96);
    const gfx::Surface Large = RenderSmallForm(192);
    ASSERT_EQ(Large.Width(), 2 * Small.Width());
    const gfx::Surface Doubled = gfx::Enlarge(Small, 2);
    // The panel (both bevels and the face) and the edit box's sunken edge, pixel for pixel;
    // the edit's caret and the label's text are left out.
    const struct { gfx::Rect R; int Ring; } Frames[] = {{gfx::Rect::FromSize(8, 8, 100, 48), 100},
                                                        {gfx::Rect::FromSize(120, 8, 80, 42), 4}};
    for (const auto& [R, Ring] : Frames)
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X) {
                const bool InRing = X < R.Left + Ring || X >= R.Right - Ring || Y < R.Top + Ring || Y >= R.Bottom - Ring;
                if (InRing) {
                    ASSERT_EQ(Large.At(X, Y), Doubled.At(X, Y)) << "at " << X << "," << Y;
                }
            }

    // The label's text is drawn from a font twice the size: somewhere a 2x2 square of it is
    // not one colour, as a doubled picture would always be.
    int Mixed = 0;
    for (int Y = 72; Y + 1 < 104; Y += 2)
        for (int X = 8; X + 1 < 208; X += 2) {
            const gfx::Pixel P = Large.At(X, Y);
            if (Large.At(X + 1, Y) != P || Large.At(X, Y + 1) != P || Large.At(X + 1, Y + 1) != P) ++Mixed;
        }
    EXPECT_GT(Mixed, 10);
    bool TextDrawn = false;
    for (int Y = 72; Y < 104 && !TextDrawn; ++Y)
        for (int X = 8; X < 208 && !TextDrawn; ++X) TextDrawn = Large.At(X, Y) != Large.At(0, 70);
    EXPECT_TRUE(TextDrawn);
}

// An image list's picture on a window at 200 percent: every pixel a 2x2 square, the transparent
// ones leaving the background; into a bitmap it stays one to one.
TEST_F(ScreenScaleTest, ImagesOnAWindowAreEnlargedByTheWholeFactorWithTheirMasks)
{
    ScreenPpiGuard Scale(192);
    auto* Images = new TImageList(Form);
    Images->SetWidth(3);
    Images->SetHeight(2);
    TBitmap Picture;
    Picture.SetSize(3, 2);
    const TColor Colours[2][3] = {{clRed, clLime, clFuchsia}, {clBlue, clFuchsia, clYellow}};
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X) Picture.GetCanvas()->SetPixel(X, Y, Colours[Y][X]);
    Images->AddMasked(&Picture, clFuchsia);

    gfx::Surface Screen(10, 8, 0x808080);
    HDC Window = CreateSurfaceDC(&Screen);
    ImageList_DrawEx(Images->GetHandle(), 0, Window, 2, 1, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
    DeleteDC(Window);
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 10; ++X) {
            const bool Inside = X >= 2 && X < 8 && Y >= 1 && Y < 5;
            const TColor C = Inside ? Colours[(Y - 1) / 2][(X - 2) / 2] : clFuchsia;
            const gfx::Pixel Want = C == clFuchsia ? 0x808080 : ColorRefToPixel(ColorToRGB(C));
            EXPECT_EQ(Screen.At(X, Y), Want) << "at " << X << "," << Y;
        }

    TBitmap Into;
    Into.SetSize(4, 3);
    Into.GetCanvas()->GetBrush()->SetColor(clBlack);
    Into.GetCanvas()->FillRect(Rect(0, 0, 4, 3));
    Images->Draw(Into.GetCanvas(), 0, 0, 0, true);
    EXPECT_EQ(Into.GetCanvas()->GetPixel(2, 1), ColorToRGB(clYellow)) << "a bitmap keeps the image's pixels";
    EXPECT_EQ(Into.GetCanvas()->GetPixel(3, 2), ColorToRGB(clBlack));
}

} // namespace
