// SPDX-License-Identifier: MIT
// The message box behind MessageBoxA: a small modal dialog built in code.
#include "platform/gfx/raster.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

#include <cmath>

namespace {

// The standard 32x32 message-box pictures, drawn rather than stored; like every picture, each
// of their pixels is a square of the screen's pixel factor, centred in the icon's scaled room.
class TMessageIcon : public TGraphicControl {
public:
    // The control takes the system icon size; the picture itself is drawn at 32 pixels and
    // enlarged by the screen's pixel factor in Paint.
    TMessageIcon(TComponent* AOwner, UINT AKind) : TGraphicControl(AOwner), FKind(AKind)
    {
        FWidth = GetSystemMetrics(SM_CXICON);
        FHeight = GetSystemMetrics(SM_CYICON);
    }

protected:
    void Paint() override
    {
        HDC DC = FCanvas->GetHandle();
        gfx::Surface* S = DC->Surface();
        // Nothing is drawn when the DC has no surface behind it.
        if (!S) return;
        gfx::Surface Picture(Side, Side, 0);
        // The mask starts all white, so every pixel Put never touches stays transparent; Put
        // clears the mask wherever it draws.
        gfx::Surface Mask(Side, Side, 0xFFFFFF, true);  // white: transparent
        DrawPicture(Picture, Mask);
        const int F = ScreenPixelFactor();
        const int Extent = Side * F;
        // The enlarged picture is centred in the control: a 64-pixel room at factor 2 gives an
        // offset of 0, a 48-pixel room at factor 1 an offset of 8. The copy is clipped to both the
        // DC's clip and the surface.
        const int X = (FWidth - Extent) / 2 + DC->Origin.X, Y = (FHeight - Extent) / 2 + DC->Origin.Y;
        gfx::MaskedCopy(*S, X, Y, gfx::Enlarge(Picture, F), gfx::Enlarge(Mask, F), DC->Clip.Intersect(S->Bounds()));
    }

private:
    static constexpr int Side = 32;

    void DrawPicture(gfx::Surface& Picture, gfx::Surface& Mask) const
    {
        // Points outside the 32x32 picture are ignored, so shapes may overrun its edges.
        auto Put = [&](int X, int Y, gfx::Pixel P) {
            if (X < 0 || Y < 0 || X >= Side || Y >= Side) return;
            Picture.Set(X, Y, P);
            Mask.Set(X, Y, 0);
        };
        const double C = 15.5;
        if (FKind == MB_ICONWARNING) {
            // A yellow triangle with a black rim and an exclamation mark.
            for (int Y = 1; Y < 31; ++Y)
                for (int X = 0; X < 32; ++X) {
                    // The half-width grows 0.52 per row from row 1: row 1 gives 0.5, covering only
                    // columns 15 and 16 around C, and row 30 about 15.6, covering every column.
                    // Pixels within 1.5 of the slanted edges, and rows 29 and 30, form the black
                    // rim.
                    double Half = (Y - 1) * 0.52 + 0.5;
                    double D = std::abs(X - C);
                    if (D <= Half) Put(X, Y, D > Half - 1.5 || Y > 28 ? 0x000000 : 0xFFFF00);
                }
            for (int Y = 10; Y < 22; ++Y) Put(15, Y, 0), Put(16, Y, 0);
            for (int Y = 24; Y < 27; ++Y) Put(15, Y, 0), Put(16, Y, 0);
            return;
        }
        gfx::Pixel Fill = FKind == MB_ICONSTOP ? gfx::Rgb(255, 0, 0) : 0xFFFFFF;
        for (int Y = 0; Y < 32; ++Y)
            for (int X = 0; X < 32; ++X) {
                // A disc of radius 14.5 around the picture's centre, with the ring beyond 13.3
                // black and the inside filled red for a stop icon, white for the others.
                double D = std::hypot(X - C, Y - C);
                if (D <= 14.5) Put(X, Y, D > 13.3 ? 0x000000 : Fill);
            }
        if (FKind == MB_ICONSTOP) {
            // Two three-pixel-wide diagonals from row 9 to row 22 cross in the middle, white on
            // the red disc.
            for (int I = 9; I < 23; ++I)
                for (int W = -1; W <= 1; ++W) Put(I + W, I, 0xFFFFFF), Put(31 - I + W, I, 0xFFFFFF);
            return;
        }
        gfx::Pixel Blue = gfx::Rgb(0, 0, 255);
        if (FKind == MB_ICONINFORMATION) {
            for (int Y = 7; Y < 10; ++Y) Put(15, Y, Blue), Put(16, Y, Blue);
            for (int Y = 12; Y < 25; ++Y) Put(15, Y, Blue), Put(16, Y, Blue);
            for (int X = 13; X < 19; ++X) Put(X, 24, Blue);
            return;
        }
        // Question mark.
        for (int A = 0; A < 180; ++A) {
            double T = (A - 30) * M_PI / 180.0;
            Put(int(C + 5 * std::cos(T - M_PI / 2)), int(12 + 5 * std::sin(T - M_PI / 2)), Blue);
        }
        for (int Y = 17; Y < 21; ++Y) Put(16, Y, Blue);
        for (int Y = 23; Y < 25; ++Y) Put(16, Y, Blue), Put(15, Y, Blue);
    }

    UINT FKind;
};

class TMessageForm : public TForm {
public:
    explicit TMessageForm(TComponent* AOwner) : TForm(AOwner) {}
    // Built by ShowMessageBox before the form is shown; read by KeyDown.
    AnsiString CopyText;

protected:
    // Ctrl+C copies caption, text and buttons, laid out as the original platform does.
    void KeyDown(WORD& Key, TShiftState Shift) override
    {
        // KeyPreview is on, so the form sees the keys before its buttons; Ctrl+C or Ctrl+Insert
        // copy, and clearing Key stops any control acting on them. The text goes from cp1252 to
        // UTF-8 for the clipboard.
        if ((Key == 'C' || Key == VK_INSERT) && Shift.Contains(ssCtrl)) {
            Application->Driver().SetClipboardText(Cp1252ToUtf8(CopyText));
            Key = 0;
            return;
        }
        TForm::KeyDown(Key, Shift);
    }
};

} // namespace

int ShowMessageBox(HWND, const AnsiString& Text, const AnsiString& Caption, UINT Type)
{
    struct ButtonSpec { const char* Caption; int Result; };
    namespace T = PlatformText;
    std::vector<ButtonSpec> Buttons;
    // The low four bits of Type pick the buttons; any other value gets OK alone.
    switch (Type & 0xF) {
    case MB_OKCANCEL: Buttons = {{T::SMsgBoxOK, IDOK}, {T::SMsgBoxCancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL: Buttons = {{T::SMsgBoxYes, IDYES}, {T::SMsgBoxNo, IDNO}, {T::SMsgBoxCancel, IDCANCEL}}; break;
    case MB_YESNO: Buttons = {{T::SMsgBoxYes, IDYES}, {T::SMsgBoxNo, IDNO}}; break;
    default: Buttons = {{T::SMsgBoxOK, IDOK}}; break;
    }
    // The next four bits pick the icon; zero means no icon and no icon room.
    UINT IconKind = Type & 0xF0;

    TMessageForm Form(nullptr);
    Form.SetBorderStyle(bsDialog);
    Form.SetPosition(poScreenCenter);
    Form.SetKeyPreview(true);
    Form.SetCaption(Caption);
    Form.GetFont()->SetName("MS Sans Serif");
    Form.GetFont()->SetHeight(ScaleToScreen(-11));

    auto* Label = new TLabel(&Form);
    Label->SetParent(&Form);
    Label->SetShowAccelChar(false);
    Label->SetAutoSize(false);
    auto Font = gfx::Font::Get(Form.GetFont()->Description());
    // The classic box's lengths at 96 DPI, at the screen's scale.
    const int Margin = ScaleToScreen(12), TextMaxWidth = ScaleToScreen(360), LabelRoom = ScaleToScreen(2);
    const int IconW = GetSystemMetrics(SM_CXICON), IconH = GetSystemMetrics(SM_CYICON);
    gfx::TextLayout L = gfx::LayoutText(*Font, Text, TextMaxWidth, 0, gfx::tfNoPrefix | gfx::tfWordBreak | gfx::tfCalcRect);
    // The text is word-wrapped at the maximum width, and at least 1 pixel wide and one line high,
    // so empty text still gets a row.
    int TextW = std::max(L.Bounds.Width(), 1), TextH = std::max(L.Bounds.Height(), Font->Metrics().Height);
    Label->SetWordWrap(true);

    int Left = Margin, Top = Margin;
    int IconSpace = 0;
    if (IconKind) {
        auto* Icon = new TMessageIcon(&Form, IconKind == MB_ICONSTOP ? MB_ICONSTOP : IconKind);
        Icon->SetParent(&Form);
        Icon->SetBounds(Left, Top, IconW, IconH);
        IconSpace = IconW + Margin;
    }
    int BodyH = std::max(IconKind ? IconH : 0, TextH);
    // Text shorter than the icon is centred against it: an icon of 32 and text of 13 put the text
    // 9 pixels below the margin.
    int TextTop = Top + (BodyH - TextH) / 2;
    Label->SetBounds(Left + IconSpace, TextTop, TextW + LabelRoom, TextH);
    Label->SetCaption(Text);

    const int BW = ScaleToScreen(75), BH = ScaleToScreen(23), Gap = ScaleToScreen(6);
    // Three buttons at 96 DPI take 3 * 75 + 2 * 6 = 237 pixels.
    int ButtonsW = int(Buttons.size()) * BW + int(Buttons.size() - 1) * Gap;
    // The client is as wide as the larger of the body and the button row, each with its margins,
    // and never narrower than 120 at 96 DPI.
    int ClientW = std::max(Left + IconSpace + TextW + LabelRoom + Margin, ButtonsW + 2 * Margin);
    ClientW = std::max(ClientW, ScaleToScreen(120));
    int ButtonTop = Top + BodyH + ScaleToScreen(14);
    int ClientH = ButtonTop + BH + Margin;
    Form.SetClientWidth(ClientW);
    Form.SetClientHeight(ClientH);

    // The button row is centred as a group.
    int X = (ClientW - ButtonsW) / 2;
    AnsiString ButtonLine;
    for (size_t I = 0; I < Buttons.size(); ++I) {
        auto* B = new TButton(&Form);
        B->SetParent(&Form);
        B->SetBounds(X, ButtonTop, BW, BH);
        B->SetCaption(Buttons[I].Caption);
        B->SetModalResult(Buttons[I].Result);
        if (I == 0) B->SetDefault(true);
        // The first button is the default; the Cancel button, or the only button of a one-button
        // box, answers Escape.
        if (Buttons[I].Result == IDCANCEL || Buttons.size() == 1) B->SetCancel(true);
        X += BW + Gap;
        AnsiString Plain;
        for (const char* P = Buttons[I].Caption; *P; ++P)
            if (*P != '&') Plain += *P;
        ButtonLine += Plain + "   ";
    }
    const char* Rule = "---------------------------\r\n";
    Form.CopyText = AnsiString(Rule) + Caption + "\r\n" + Rule + Text + "\r\n" + Rule + ButtonLine + "\r\n" + Rule;
    TModalResult R = Form.ShowModal();
    // Escape or closing a one-button box gives mrCancel, which is reported as IDOK.
    return R == mrCancel && Buttons.size() == 1 ? IDOK : R;
}

void ShowMessage(const AnsiString& Text)
{
    // Without an application the box gets an empty title.
    AnsiString Title = Application ? Application->GetTitle() : AnsiString();
    MessageBoxA(nullptr, Text.c_str(), Title.c_str(), MB_OK);
}
