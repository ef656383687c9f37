// SPDX-License-Identifier: MIT
#include "components/Register.h"
#include "components/UnitEdit.h"
#include "platform/rtl/streaming.h"
#include "tests/vcl/vcl_fixture.h"

#include <string>

namespace {

class UnitEditTest : public VclTest {
protected:
    // A unit edit 200 pixels wide placed on the form; its parts come with its window.
    TUnitEdit* Make(int Width = 200, TWinControl* Parent = nullptr)
    {
        // The edit is owned by the fixture's form. Bounds are set before the parent, so parts made
        // with the window are placed from the given width.
        auto* U = new TUnitEdit(Form);
        U->SetBounds(20, 30, Width, U->GetHeight());
        U->SetParent(Parent ? Parent : Form);
        return U;
    }
    // The edit part is child 0 and the caption is child 1. The cast gives null if the type is
    // wrong.
    static TNumberEdit* EditOf(TUnitEdit* U) { return dynamic_cast<TNumberEdit*>(U->GetControl(0)); }
    static TStaticText* CaptionOf(TUnitEdit* U) { return dynamic_cast<TStaticText*>(U->GetControl(1)); }
    // Reads the screen pixel at a point given in C's client coordinates.
    gfx::Pixel Screen(TControl* C, int X, int Y) const
    {
        TPoint P = C->ClientToForm({X, Y});
        return PixelAt(P.X, P.Y);
    }
};

// Turns a colour, including system colours, into the pixel it paints.
gfx::Pixel Px(TColor C)
{
    return ColorRefToPixel(ColorToRGB(C));
}

} // namespace

TEST_F(UnitEditTest, ACodeMadeControlGetsItsPartsWithItsWindowPlacedFromItsWidth)
{
    // With no parent, no window and no load, the control has only its default height of 20 and no
    // parts.
    auto* Lone = new TUnitEdit(Form);
    Lone->SetWidth(200);
    EXPECT_EQ(Lone->GetHeight(), 20);
    EXPECT_EQ(Lone->ControlCount(), 0) << "no window and no load: no parts";
    Lone->SetParent(Form);
    EXPECT_EQ(Lone->ControlCount(), 0) << "the form is not showing yet";
    Show();
    ASSERT_EQ(Lone->ControlCount(), 2);
    TNumberEdit* Edit = EditOf(Lone);
    TStaticText* Caption = CaptionOf(Lone);
    ASSERT_TRUE(Edit && Caption);
    EXPECT_EQ(Edit->GetOwner(), Lone);
    EXPECT_EQ(Caption->GetOwner(), Lone);
    // From a width of 200: the edit is 200 less 30, giving 170. The caption starts 2 pixels past
    // it at 172 and 2 pixels down, sized 30 by 18.
    EXPECT_EQ(Edit->GetBoundsRect(), Bounds(0, 0, 170, 20));
    EXPECT_EQ(Caption->GetBoundsRect(), Bounds(172, 2, 30, 18));
    EXPECT_TRUE(Edit->GetTabStop());
    // The tab stop belongs to the edit part, not to the control around it.
    EXPECT_FALSE(Lone->GetTabStop());

    // Made after the form is shown: the parts appear at once, from the width then.
    TUnitEdit* Late = Make(120);
    ASSERT_EQ(Late->ControlCount(), 2);
    // A width of 120 follows the same rule: an edit of 90 and a caption at 92.
    EXPECT_EQ(EditOf(Late)->GetBoundsRect(), Bounds(0, 0, 90, 20));
    EXPECT_EQ(CaptionOf(Late)->GetBoundsRect(), Bounds(92, 2, 30, 18));
}

TEST_F(UnitEditTest, ResizingMovesNothingAndAUnitChangeOnlyResizesTheCaption)
{
    Show();
    TUnitEdit* U = Make();
    // The layout is fixed when the parts are made. A new size of 320 by 40 leaves them where they
    // were.
    U->SetBounds(20, 30, 320, 40);
    EXPECT_EQ(EditOf(U)->GetBoundsRect(), Bounds(0, 0, 170, 20));
    EXPECT_EQ(CaptionOf(U)->GetBoundsRect(), Bounds(172, 2, 30, 18));

    U->SetUnit("kg");
    EXPECT_EQ(U->GetUnit(), "kg");
    EXPECT_EQ(CaptionOf(U)->GetText(), "kg");
    // A unit text resizes the caption, but its left and top stay at 172 and 2.
    const TRect R = CaptionOf(U)->GetBoundsRect();
    EXPECT_EQ(R.Left, 172);
    EXPECT_EQ(R.Top, 2);
    EXPECT_NE(R.Width(), 30) << "sized to its text by its own AutoSize";
    U->SetUnit("kilogram");
    EXPECT_GT(CaptionOf(U)->GetWidth(), R.Width());
    EXPECT_EQ(CaptionOf(U)->GetLeft(), 172);

    // A new font reaches both parts through their parent font; the control places nothing.
    U->GetFont()->SetHeight(-16);
    EXPECT_EQ(EditOf(U)->GetFont()->GetHeight(), -16);
    EXPECT_EQ(CaptionOf(U)->GetFont()->GetHeight(), -16);
    EXPECT_EQ(CaptionOf(U)->GetLeft(), 172);
}

TEST_F(UnitEditTest, ValueGoesThroughTheEditPart)
{
    Show();
    TUnitEdit* U = Make();
    // Value lives in the edit part, so it is written with seven digits and read back rounded to
    // 12345680. Letters in the edit read as 0.
    U->SetValue(12345678);
    EXPECT_EQ(EditOf(U)->GetText(), "1.234568E7");
    EXPECT_EQ(U->GetValue(), 12345680.0f);
    EditOf(U)->SetText("mm");
    EXPECT_EQ(U->GetValue(), 0);
}

TEST_F(UnitEditTest, ColoursApplyOnlyOnceSetAndUnitColourAlsoPaintsTheControl)
{
    Form->SetColor(clBtnFace);
    Show();
    TUnitEdit* U = Make();
    U->SetUnit("mm");
    Pump();
    // All defaults: the edit in the window colour, the caption and the control in the form's.
    EXPECT_EQ(EditOf(U)->GetColor(), clWindow);
    EXPECT_TRUE(CaptionOf(U)->GetParentColor());
    EXPECT_TRUE(U->GetParentColor());
    // Before SetUnitColor is called, the unit colour reports the form's colour.
    EXPECT_EQ(U->GetUnitColor(), clBtnFace);

    // Setting UnitColor paints both the caption and the control itself, and turns ParentColor off.
    // The gap at column 171 and row 1 above the caption show the control's own ground.
    U->SetUnitColor(clYellow);
    Pump();
    EXPECT_EQ(CaptionOf(U)->GetColor(), clYellow);
    EXPECT_EQ(U->GetColor(), clYellow);
    EXPECT_FALSE(U->GetParentColor());
    EXPECT_EQ(EditOf(U)->GetColor(), clWindow);
    EXPECT_EQ(Screen(U, 171, 10), Px(clYellow)) << "the gap between the parts";
    EXPECT_EQ(Screen(U, 190, 1), Px(clYellow)) << "above the caption";

    // EditColor changes only the edit part and leaves the caption's colour alone.
    U->SetEditColor(clAqua);
    Pump();
    EXPECT_EQ(EditOf(U)->GetColor(), clAqua);
    EXPECT_EQ(Screen(EditOf(U), 3, 3), Px(clAqua));
    EXPECT_EQ(CaptionOf(U)->GetColor(), clYellow);
}

TEST_F(UnitEditTest, ShowShowsThePartsButNotTheControl)
{
    Form->SetColor(clBtnFace);
    Show();
    TUnitEdit* U = Make();
    U->SetUnit("kg");
    // Everything is hidden first. Show on the unit edit then makes its parts visible but leaves
    // the control hidden, so the form face shows at columns 5, 100 and 180.
    U->Hide();
    EditOf(U)->Hide();
    CaptionOf(U)->Hide();
    Pump();
    U->Show();
    Pump();
    EXPECT_TRUE(EditOf(U)->GetVisible());
    EXPECT_TRUE(CaptionOf(U)->GetVisible());
    EXPECT_FALSE(U->GetVisible());
    for (int X : {5, 100, 180}) EXPECT_EQ(Screen(U, X, 10), Px(clBtnFace)) << "nothing on screen at " << X;
    // Called through the base type it is the platform's own Show.
    static_cast<TControl*>(U)->Show();
    EXPECT_TRUE(U->GetVisible());
}

TEST_F(UnitEditTest, ARecreatedWindowKeepsExactlyTwoChildren)
{
    Show();
    TUnitEdit* U = Make();
    TControl* Edit = U->GetControl(0);
    TControl* Caption = U->GetControl(1);
    // Recreating the window must reuse the existing parts: the same two children, and the control
    // still owns only two components.
    U->RecreateWnd();
    ASSERT_EQ(U->ControlCount(), 2);
    EXPECT_EQ(U->GetControl(0), Edit);
    EXPECT_EQ(U->GetControl(1), Caption);
    EXPECT_EQ(U->ComponentCount(), 2);
}

TEST_F(UnitEditTest, PropertiesSetBeforeThePartsExistAreKeptAndApplied)
{
    // Settings made before any parent or window are held by the control, readable at once, and
    // passed on to the parts when showing creates them.
    auto* U = new TUnitEdit(Form);
    U->SetWidth(150);
    U->SetUnit("mm");
    U->SetValue(2.5f);
    U->SetEditColor(clAqua);
    U->SetUnitColor(clYellow);
    U->Show();
    EXPECT_EQ(U->ControlCount(), 0);
    EXPECT_EQ(U->GetValue(), 2.5f);
    EXPECT_EQ(U->GetColor(), clYellow);
    U->SetParent(Form);
    Show();
    ASSERT_EQ(U->ControlCount(), 2);
    EXPECT_EQ(CaptionOf(U)->GetText(), "mm");
    EXPECT_EQ(EditOf(U)->GetText(), "2.5");
    EXPECT_EQ(EditOf(U)->GetColor(), clAqua);
    EXPECT_EQ(CaptionOf(U)->GetColor(), clYellow);
}

TEST_F(UnitEditTest, AControlNarrowerThanThirtyPixelsGetsAnEmptyEditPart)
{
    Show();
    // Widths of 30, 20 and 0 all give an edit of width 0, never negative. The caption still sits
    // at the width less 28, that is at 2, -8 and -28.
    for (int W : {30, 20, 0}) {
        TUnitEdit* U = Make(W);
        EXPECT_EQ(EditOf(U)->GetWidth(), 0) << W;
        EXPECT_EQ(CaptionOf(U)->GetLeft(), W - 28) << W;
    }
    Pump();  // and paints
}

TEST_F(UnitEditTest, FormFilesRestoreUnitValueAndColoursOnTheLoadedControl)
{
    RegisterComponentClasses();
    const std::string Text =
        "object Form1: TForm\n"
        "  object Plain: TUnitEdit\n"
        "    Left = 8\n"
        "    Top = 8\n"
        "    Width = 120\n"
        "    Height = 20\n"
        "    TabOrder = 0\n"
        "  end\n"
        "  object Weight: TUnitEdit\n"
        "    Left = 8\n"
        "    Top = 40\n"
        "    Width = 150\n"
        "    Height = 20\n"
        "    Unit = 'kg'\n"
        "    Value = 72.5\n"
        "    EditColor = clAqua\n"
        "    UnitColor = clYellow\n"
        "    DragKind = dkDock\n"
        "    ImeName = 'Latin'\n"
        "    ParentColor = False\n"
        "    TabOrder = 1\n"
        "    TabStop = True\n"
        "  end\n"
        "end\n";
    auto* Copy = new TForm(Application);
    // Loading creates the parts in Loaded, before any window. Plain at width 120 gets an edit of
    // 90; Weight at 150 gets an edit of 120.
    TReader(Copy).ReadRootComponent(ParseFormText(Text));
    auto* Plain = dynamic_cast<TUnitEdit*>(Copy->FindComponent("Plain"));
    auto* Weight = dynamic_cast<TUnitEdit*>(Copy->FindComponent("Weight"));
    ASSERT_TRUE(Plain && Weight);
    ASSERT_EQ(Plain->ControlCount(), 2) << "made by Loaded, before any window";
    EXPECT_FALSE(Plain->HandleAllocated());
    EXPECT_EQ(EditOf(Plain)->GetBoundsRect(), Bounds(0, 0, 90, 20));
    EXPECT_EQ(EditOf(Plain)->GetText(), "");
    ASSERT_EQ(Weight->ControlCount(), 2);
    EXPECT_EQ(EditOf(Weight)->GetBoundsRect(), Bounds(0, 0, 120, 20));
    EXPECT_EQ(CaptionOf(Weight)->GetText(), "kg");
    EXPECT_EQ(EditOf(Weight)->GetText(), "72.5");
    EXPECT_EQ(EditOf(Weight)->GetColor(), clAqua);
    EXPECT_EQ(CaptionOf(Weight)->GetColor(), clYellow);
    // The stored values reach the loaded parts: the unit text, the value in the edit, each part's
    // colour, and the control's own colour from UnitColor.
    EXPECT_EQ(Weight->GetColor(), clYellow);
    // The parts belong to the control, so the file holds only the control.
    FormObject Written = WriteComponent(Copy);
    Written.Properties.clear();
    EXPECT_EQ(WriteFormText(Written), Text);
    // Showing creates the window, which must reuse the parts made at load.
    Copy->Show();
    Pump();
    EXPECT_EQ(Weight->ControlCount(), 2) << "its window found the parts: none added";
}

// The caption shows UnitColor whatever ParentColor says, so a form written and read again keeps
// both: UnitColor whenever it is not clBtnFace or ParentColor is off, and ParentColor after it.
TEST_F(UnitEditTest, UnitColourAndParentColourSurviveARoundTrip)
{
    RegisterComponentClasses();
    struct Case {
        const char* Name;
        bool SetUnitColour;
        TColor UnitColour;
        bool ParentColour;
        const char* Stored;  // the lines written for the two
        TColor CaptionRead;  // the caption's colour as read back
    };
    // Only clBtnFace with ParentColor on leaves both lines unwritten. In that case the caption
    // reads back in the form's white.
    const Case Cases[] = {
        {"own colour, parent's ground", true, clYellow, true, "    UnitColor = clYellow\n    ParentColor = True\n", clYellow},
        {"own colour, own ground", true, clYellow, false, "    UnitColor = clYellow\n    ParentColor = False\n", clYellow},
        {"button face, own ground", true, clBtnFace, false, "    UnitColor = clBtnFace\n    ParentColor = False\n",
         clBtnFace},
        // The default is not stored: read back, the caption follows its parent as if never set.
        {"button face, parent's ground", true, clBtnFace, true, "", clWhite},
        {"untouched", false, clBtnFace, true, "", clWhite},
    };
    Form->SetColor(clWhite);
    for (const Case& C : Cases) {
        TUnitEdit* U = Make();
        U->SetName("Box");
        U->SetUnit("kg");
        // Order matters here. UnitColor turns ParentColor off, so ParentColor is set afterwards to
        // reach the wanted pair.
        if (C.SetUnitColour) U->SetUnitColor(C.UnitColour);
        U->SetParentColor(C.ParentColour);
        const std::string Text = WriteFormText(WriteComponent(Form));
        // The control is deleted after writing, so each case starts from a form with no Box on it.
        delete U;

        // Collects the UnitColor and ParentColor lines, in that order, each with its line break,
        // to compare with the expected text.
        std::string Lines;
        for (const char* Name : {"    UnitColor = ", "    ParentColor = "})
            if (size_t At = Text.find(Name); At != std::string::npos) Lines += Text.substr(At, Text.find('\n', At) + 1 - At);
        EXPECT_EQ(Lines, C.Stored) << C.Name;

        auto* Copy = new TForm(Application);
        TReader(Copy).ReadRootComponent(ParseFormText(Text));
        auto* Read = dynamic_cast<TUnitEdit*>(Copy->FindComponent("Box"));
        ASSERT_NE(Read, nullptr) << C.Name;
        EXPECT_EQ(Read->GetUnitColor(), C.UnitColour) << C.Name;
        EXPECT_EQ(Read->GetParentColor(), C.ParentColour) << C.Name;
        // The control's own colour is the form's white while ParentColor is on, and the unit
        // colour otherwise.
        EXPECT_EQ(Read->GetColor(), C.ParentColour ? clWhite : C.UnitColour) << C.Name;
        EXPECT_EQ(CaptionOf(Read)->GetColor(), C.CaptionRead) << C.Name;
        // Writing the read copy again must give the same text.
        EXPECT_EQ(WriteFormText(WriteComponent(Copy)), Text) << C.Name;
        delete Copy;
    }
}
