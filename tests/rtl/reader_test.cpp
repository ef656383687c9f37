// SPDX-License-Identifier: MIT
// Reading form files into component trees and writing them back, through small test classes
// with their own property tables.
#include "platform/rtl/streaming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The enumerators are in the same order as the numbers in AlignIdents, so alNone, alTop and
// alClient map to 0, 1 and 2. The Align property reads and writes them only by name: "Align = 2"
// is refused.
enum class TTestAlign : uint8_t { alNone, alTop, alClient };

// The trailing string names the kind of value in error messages, as in "Color = 'red': not a
// colour". Colours with no entry here are written as plain numbers.
const IdentMap ColorIdents{{{0x000000FF, "clRed"}, {0x8000000F, "clBtnFace"}}, "colour"};
// The numbers must match the TTestAlign enumerators. The label and the three names make up the
// message "not a TTestAlign (alNone, alTop, alClient)".
const IdentMap AlignIdents{{{0, "alNone"}, {1, "alTop"}, {2, "alClient"}}, "TTestAlign"};
// For the Style set, each number is a bit position. So [fsBold, fsUnderline] sets bits 0 and 2 and
// reads as 0b101.
const IdentMap StyleIdents{{{0, "fsBold"}, {1, "fsItalic"}, {2, "fsUnderline"}}, "TTestFontStyle"};
// This is the Color default in both the field initialiser and the property table. A control whose
// colour is unchanged writes no Color line.
constexpr uint32_t clBtnFace = 0x8000000F;

// Reached only through TTestControl's Font property, so a form addresses its values as
// "Font.Height" or "Font.Style". The defaults in the table equal the field initialisers, so an
// untouched font writes nothing. Changing only the name writes just "Font.Name = 'Arial'".
class TTestFont : public TPersistent {
public:
    int GetHeight() const { return FHeight; }
    void SetHeight(int AValue) { FHeight = AValue; }
    AnsiString GetName() const { return FName; }
    void SetName(const AnsiString& AValue) { FName = AValue; }
    uint32_t GetStyle() const { return FStyle; }
    void SetStyle(uint32_t AValue) { FStyle = AValue; }
    const ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    // Returns a function-local static table, built on the first call and shared by every
    // TTestFont. The table has no factory, so a form cannot name TTestFont as an object of its
    // own.
    static const ClassInfo& StaticClassInfo()
    {
        // The writer compares each value against these defaults (-11, "MS Sans Serif", the empty
        // set) to decide what to leave out. They must stay equal to the field initialisers below.
        static const ClassInfo Info{"TTestFont", &TPersistent::StaticClassInfo(), {}, {
            IntProp<TTestFont, int>("Height", &TTestFont::GetHeight, &TTestFont::SetHeight, -11),
            StringProp<TTestFont>("Name", &TTestFont::GetName, &TTestFont::SetName, AnsiString("MS Sans Serif")),
            SetProp<TTestFont>("Style", &TTestFont::GetStyle, &TTestFont::SetStyle, 0u, &StyleIdents),
        }};
        return Info;
    }

private:
    // Must equal the -11 default in the table. Otherwise a fresh font would write a Font.Height
    // line.
    int FHeight = -11;
    AnsiString FName = "MS Sans Serif";
    uint32_t FStyle = 0;
};

// Has no property table and streams only as one binary block through the three overrides. It is
// written as "Picture.Data = {...}", and a form may also give it as "Picture = {...}".
class TTestPicture : public TPersistent {
public:
    // An empty Data counts as nothing to store, so a fresh control writes no Picture line at all.
    bool HasBinaryData() const override { return !Data.empty(); }
    // Replaces the bytes rather than appending. Reading "Picture = {01}" over older data leaves
    // just {1}.
    void ReadBinaryData(const std::vector<uint8_t>& AData) override { Data = AData; }
    std::vector<uint8_t> WriteBinaryData() const override { return Data; }
    std::vector<uint8_t> Data;
};

// The item type of TTestControl's Columns collection. The collection's factory creates one per
// "item ... end" block read, and AddItem creates one in code.
class TTestColumn : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    AnsiString GetCaption() const { return FCaption; }
    void SetCaption(const AnsiString& AValue) { FCaption = AValue; }
    int GetWidth() const { return FWidth; }
    void SetWidth(int AValue) { FWidth = AValue; }
    // No static accessor, so the table is reached only through an item. Caption defaults to empty
    // and Width to 50, so an item left at both is written as a bare "item / end".
    const ClassInfo* GetClassInfo() const override
    {
        static const ClassInfo Info{"TTestColumn", &TCollectionItem::StaticClassInfo(), {}, {
            StringProp<TTestColumn>("Caption", &TTestColumn::GetCaption, &TTestColumn::SetCaption, AnsiString()),
            IntProp<TTestColumn, int>("Width", &TTestColumn::GetWidth, &TTestColumn::SetWidth, 50),
        }};
        return &Info;
    }

private:
    AnsiString FCaption;
    // Must equal the Width default of 50 in the table. An item read without Width keeps this
    // value.
    int FWidth = 50;
};

// A global log filled by SetCaption and Loaded, and cleared in each fixture SetUp. It records when
// the csLoading flag is set and cleared relative to property setting.
std::vector<std::string> Journal;

// The general component of these tests. Plain values, owned sub-objects (Font, Lines, Columns,
// Picture), a reference to another control (Buddy), two events and two designer-only properties
// together cover each kind of property the reader and writer handle.
class TTestControl : public TComponent {
public:
    // The owner takes the new control into its component list. A form's children are all owned by
    // the root, however deeply they are nested.
    explicit TTestControl(TComponent* AOwner) : TComponent(AOwner) {}

    int GetLeft() const { return FLeft; }
    void SetLeft(int AValue) { FLeft = AValue; }
    uint32_t GetColor() const { return FColor; }
    void SetColor(uint32_t AValue) { FColor = AValue; }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    TTestAlign GetAlign() const { return FAlign; }
    void SetAlign(TTestAlign AValue) { FAlign = AValue; }
    float GetValue() const { return FValue; }
    void SetValue(float AValue) { FValue = AValue; }
    AnsiString GetCaption() const { return FCaption; }
    void SetCaption(const AnsiString& AValue)
    {
        FCaption = AValue;
        // Logs the name and whether csLoading is set when the reader calls the setter. The
        // expected "caption Button1 loading" shows the name is assigned before property values.
        Journal.push_back("caption " + GetName() + (GetComponentState().Contains(TComponentStateItem::csLoading) ? " loading" : ""));
    }
    TTestFont* GetFont() const { return FFont.get(); }
    TStringList* GetLines() const { return FLines.get(); }
    TCollection* GetColumns() const { return FColumns.get(); }
    TTestPicture* GetPicture() const { return FPicture.get(); }
    TTestControl* GetBuddy() const { return FBuddy; }
    void SetBuddy(TTestControl* AValue) { FBuddy = AValue; }
    TTestControl* GetParent() const { return FParent; }

    // The dynamic_cast leaves FParent null for a parent that is not a TTestControl. The writer
    // then places the component directly under the root.
    void SetParentComponent(TComponent* AValue) override { FParent = dynamic_cast<TTestControl*>(AValue); }
    // The writer nests each object under the component returned here. A null result, as for the
    // timer, puts it under the root.
    TComponent* GetParentComponent() const override { return FParent; }
    // Appends each component of the scope that is still loading, marked with "?". The journal thus
    // shows the order in which the loading flags are cleared.
    void Loaded() override
    {
        TComponent::Loaded();
        std::string Entry = "loaded " + GetName();
        // A root read with no owner scans its own components. This is why the form's entry lists
        // Panel1, Button1 and Edit1.
        const TComponent* Scope = GetOwner() ? GetOwner() : this;
        for (int I = 0; I < Scope->ComponentCount(); ++I)
            if (Scope->GetComponent(I)->GetComponentState().Contains(TComponentStateItem::csLoading))
                Entry += " " + Scope->GetComponent(I)->GetName() + "?";
        Journal.push_back(Entry);
    }

    // The reader binds this by looking up the handler name in the root's Method table.
    // MethodName() keeps that name so the writer can store it again.
    TNotifyEvent OnClick;
    // Its char& parameter must match the handler's signature. Binding EditKeyPress to OnClick, or
    // ButtonClick here, is refused.
    TEvent<TObject*, char&> OnKey;

    const ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    static const ClassInfo& StaticClassInfo()
    {
        // The lambda is the factory the reader calls when a form names TTestControl. The order of
        // the entries is the order the writer emits them, after the inherited ones such as Tag.
        // The two DesignerProp entries have no accessors: their values are type-checked, kept as
        // form text, and written only if they were read.
        static const ClassInfo Info{"TTestControl", &TComponent::StaticClassInfo(),
            [](TComponent* Owner) -> TComponent* { return new TTestControl(Owner); }, {
            IntProp<TTestControl, int>("Left", &TTestControl::GetLeft, &TTestControl::SetLeft, 0),
            IntProp<TTestControl, uint32_t>("Color", &TTestControl::GetColor, &TTestControl::SetColor, clBtnFace, &ColorIdents),
            BoolProp<TTestControl>("Visible", &TTestControl::GetVisible, &TTestControl::SetVisible, true),
            EnumProp<TTestControl, TTestAlign>("Align", &TTestControl::GetAlign, &TTestControl::SetAlign, TTestAlign::alNone, &AlignIdents),
            FloatProp<TTestControl>("Value", &TTestControl::GetValue, &TTestControl::SetValue, 0.0),
            StringProp<TTestControl>("Caption", &TTestControl::GetCaption, &TTestControl::SetCaption, AnsiString()),
            ClassProp<TTestControl, TTestFont>("Font", &TTestControl::GetFont),
            ClassProp<TTestControl, TStringList>("Lines", &TTestControl::GetLines),
            ClassProp<TTestControl, TCollection>("Columns", &TTestControl::GetColumns),
            ClassProp<TTestControl, TTestPicture>("Picture", &TTestControl::GetPicture),
            ComponentProp<TTestControl, TTestControl>("Buddy", &TTestControl::GetBuddy, &TTestControl::SetBuddy),
            EventProp<TTestControl, TNotifyEvent>("OnClick", &TTestControl::OnClick),
            EventProp<TTestControl, TEvent<TObject*, char&>>("OnKey", &TTestControl::OnKey),
            DesignerProp("DesignSize", PropType::IntegerList),
            DesignerProp("ExplicitLeft", PropType::Integer),
        }};
        return Info;
    }

private:
    // Each initialiser equals the default in the property table, so a freshly created control
    // writes only its name and class.
    int FLeft = 0;
    uint32_t FColor = clBtnFace;
    bool FVisible = true;
    TTestAlign FAlign = TTestAlign::alNone;
    float FValue = 0;
    AnsiString FCaption;
    // The class properties expose getters only. The reader therefore fills these existing objects
    // in place, and they live as long as the control.
    std::unique_ptr<TTestFont> FFont = std::make_unique<TTestFont>();
    std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
    // Every item the collection creates, whether read from a form or added in code, is a
    // TTestColumn it owns.
    std::unique_ptr<TCollection> FColumns =
        std::make_unique<TCollection>([](TCollection* C) { return new TTestColumn(C); });
    std::unique_ptr<TTestPicture> FPicture = std::make_unique<TTestPicture>();
    // Not owned. The reader sets it only after the whole tree exists, so "Buddy = Edit1" can come
    // before Edit1 is declared.
    TTestControl* FBuddy = nullptr;
    TTestControl* FParent = nullptr;
};

// A plain component: creatable by name, but not a TTestControl.
class TTestTimer : public TComponent {
public:
    using TComponent::TComponent;
    const ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    // Declares no properties of its own but has a factory. It is a class a form can create that is
    // not a TTestControl, for the type checks on Buddy and on the Button1 field.
    static const ClassInfo& StaticClassInfo()
    {
        static const ClassInfo Info{"TTestTimer", &TComponent::StaticClassInfo(),
            [](TComponent* Owner) -> TComponent* { return new TTestTimer(Owner); }};
        return Info;
    }
};

// The root class of the tests. It adds no properties, only a Field table that binds children to
// Button1 and Panel1 by name, and a Method table of handlers the reader binds events to by name.
class TTestForm : public TTestControl {
public:
    using TTestControl::TTestControl;
    // Set by the reader when it creates a child named Button1. A child of that name whose class is
    // not a TTestControl is refused with an error naming the field.
    TTestControl* Button1 = nullptr;
    TTestControl* Panel1 = nullptr;
    TObject* ClickedBy = nullptr;
    char Key = 0;

    // Records the sender, so a test can check that the bound OnClick reaches this form with the
    // clicked control.
    void ButtonClick(TObject* Sender) { ClickedBy = Sender; }
    void EditKeyPress(TObject*, char& AKey)
    {
        Key = AKey;
        // Clearing the key through the reference lets the test check that the caller's char
        // changes, as the event signature promises.
        AKey = 0;
    }

    const ClassInfo* GetClassInfo() const override
    {
        // The empty factory and empty property list mean TTestForm is created only in code, as a
        // root, and inherits all of TTestControl's properties.
        static const ClassInfo Info{"TTestForm", &TTestControl::StaticClassInfo(), {}, {},
            {Field("Button1", &TTestForm::Button1), Field("Panel1", &TTestForm::Panel1)},
            {Method("ButtonClick", &TTestForm::ButtonClick), Method("EditKeyPress", &TTestForm::EditKeyPress)}};
        return &Info;
    }
};

// Each test reads into the fixture's own form or into a fresh TTestForm. Failed reads go through
// ReadError so that Form is not left half-read.
class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterClass(TTestControl::StaticClassInfo());
        // A second registration of the same table is accepted. A different table under a name
        // already taken throws EStreamError instead.
        RegisterClass(TTestControl::StaticClassInfo());  // twice is fine
        RegisterClass(TTestTimer::StaticClassInfo());
        // Journal is global, so it is cleared here to keep one test's log out of the next.
        Journal.clear();
    }

    // Parses the text and reads it into Form. Any error propagates to the test.
    void Read(const std::string& Text) { TReader(&Form).ReadRootComponent(ParseFormText(Text)); }

    // Reads into a fresh form and returns the EReadError message, or "no error" if the read
    // succeeds. Exceptions of other types are not caught here.
    std::string ReadError(const std::string& Text)
    {
        TTestForm Fresh(nullptr);
        try {
            TReader(&Fresh).ReadRootComponent(ParseFormText(Text));
        } catch (const EReadError& E) {
            // Even after a failed read, the root must not be left flagged as loading.
            EXPECT_FALSE(Fresh.GetComponentState().Contains(TComponentStateItem::csLoading));
            return E.Message();
        }
        return "no error";
    }

    // Created with no owner, so its Loaded scans its own components.
    TTestForm Form{nullptr};
};

// Button1 is nested under Panel1 and names Edit1 before Edit1 is declared. This checks parenthood,
// field binding and forward references together.
const char* const MainForm = R"(object MainForm: TTestForm
  Left = 10
  Caption = 'Tavendor'
  Font.Height = -13
  Font.Style = [fsBold, fsUnderline]
  object Panel1: TTestControl
    Align = alClient
    Color = clRed
    object Button1: TTestControl
      Caption = 'OK'
      Value = 1.5
      Visible = False
      OnClick = ButtonClick
      Buddy = Edit1
    end
  end
  object Edit1: TTestControl
    Left = 8
    Color = $00123456
    OnKey = EditKeyPress
  end
end
)";

} // namespace

TEST_F(ReaderTest, ReadsPropertiesChildrenFieldsAndEvents)
{
    Read(MainForm);
    EXPECT_EQ(Form.GetName(), "MainForm");
    EXPECT_EQ(Form.GetLeft(), 10);
    EXPECT_EQ(Form.GetCaption(), "Tavendor");
    EXPECT_EQ(Form.GetFont()->GetHeight(), -13);
    // [fsBold, fsUnderline] sets bits 0 and 2 from StyleIdents: 1 + 4 = 0b101.
    EXPECT_EQ(Form.GetFont()->GetStyle(), 0b101u);
    // A value the form leaves out keeps its default.
    EXPECT_EQ(Form.GetFont()->GetName(), "MS Sans Serif");

    ASSERT_EQ(Form.ComponentCount(), 3);  // all owned by the root, in reading order
    ASSERT_NE(Form.Panel1, nullptr);
    ASSERT_NE(Form.Button1, nullptr);
    EXPECT_EQ(Form.GetComponent(0), Form.Panel1);
    EXPECT_EQ(Form.GetComponent(1), Form.Button1);
    // The lowercase lookup finds Edit1, so component names are matched ignoring case.
    auto* Edit = dynamic_cast<TTestControl*>(Form.FindComponent("edit1"));
    ASSERT_NE(Edit, nullptr);

    EXPECT_EQ(Form.Panel1->GetParent(), &Form);
    EXPECT_EQ(Form.Button1->GetParent(), Form.Panel1);
    EXPECT_EQ(Edit->GetParent(), &Form);

    EXPECT_EQ(Form.Panel1->GetAlign(), TTestAlign::alClient);
    // clRed resolves through ColorIdents to 0x000000FF. Edit1's "$00123456" is read as a
    // hexadecimal number.
    EXPECT_EQ(Form.Panel1->GetColor(), 0x000000FFu);
    EXPECT_EQ(Edit->GetColor(), 0x00123456u);
    EXPECT_EQ(Form.Button1->GetValue(), 1.5f);
    EXPECT_FALSE(Form.Button1->GetVisible());
    EXPECT_EQ(Form.Button1->GetBuddy(), Edit);  // named before Edit1 existed

    EXPECT_EQ(Form.Button1->OnClick.MethodName(), "ButtonClick");
    // Calling the event runs TTestForm::ButtonClick on the root with Button1 as sender.
    Form.Button1->OnClick(Form.Button1);
    EXPECT_EQ(Form.ClickedBy, Form.Button1);
    char Key = 'x';
    Edit->OnKey(Edit, Key);
    EXPECT_EQ(Form.Key, 'x');
    EXPECT_EQ(Key, 0);  // by reference, as the handler's signature says
}

TEST_F(ReaderTest, LoadedRunsInReadingOrderOnceEverythingIsRead)
{
    // The setters log "loading" because csLoading is already set while properties are assigned.
    // Loaded runs for every component in reading order only after the whole tree is read. Each
    // Loaded sees only the components after it still flagged.
    Read(MainForm);
    // Setters run while loading; each Loaded sees the components after it still loading.
    EXPECT_EQ(Journal, (std::vector<std::string>{
                           "caption MainForm loading",
                           "caption Button1 loading",
                           "loaded MainForm Panel1? Button1? Edit1?",
                           "loaded Panel1 Button1? Edit1?",
                           "loaded Button1 Edit1?",
                           "loaded Edit1",
                       }));
    // Once reading returns, neither csLoading nor csReading remains on any owned component.
    for (int I = 0; I < Form.ComponentCount(); ++I) {
        EXPECT_FALSE(Form.GetComponent(I)->GetComponentState().Contains(TComponentStateItem::csLoading));
        EXPECT_FALSE(Form.GetComponent(I)->GetComponentState().Contains(TComponentStateItem::csReading));
    }
}

TEST_F(ReaderTest, WriterLeavesDefaultsOutAndReadsBack)
{
    Form.SetName("Form1");
    // 0x80000005 is 2147483653, beyond a signed 32-bit int. Taken as signed it is 2147483653 -
    // 4294967296 = -2147483643, the number expected below.
    Form.SetColor(0x80000005);  // a system colour with no name here: its bits as a signed integer
    Form.GetFont()->SetName("Arial");
    Form.GetLines()->Add("een");
    // The apostrophe is written doubled, as 'tw''ee', and reads back as one.
    Form.GetLines()->Add("tw'ee");
    auto* Column = static_cast<TTestColumn*>(Form.GetColumns()->AddItem());
    Column->SetCaption("Gemeente");
    Column->SetWidth(160);
    // Left at Width 50 and an empty caption, this item is written as an empty "item / end".
    Form.GetColumns()->AddItem();
    // The two bytes are written as the hex digits DEAD inside braces.
    Form.GetPicture()->Data = {0xDE, 0xAD};
    auto* Panel = new TTestControl(&Form);
    Panel->SetName("Panel1");
    Panel->SetParentComponent(&Form);
    auto* Button = new TTestControl(&Form);
    Button->SetName("Button1");
    Button->SetParentComponent(Panel);
    Button->SetTag(7);
    Button->SetVisible(false);
    Button->SetBuddy(Panel);
    Button->OnClick = TNotifyEvent([](TObject*) {}, "ButtonClick");
    // A handler with no name has nothing to store, so Panel1 writes no OnClick line.
    Panel->OnClick = TNotifyEvent([](TObject*) {});  // set in code: no name to store
    // With no parent component, the timer is written directly under the root, after Panel1's
    // subtree.
    auto* Timer = new TTestTimer(&Form);  // no parent: placed under the root
    Timer->SetName("Timer1");

    // The expected text leaves out every default: the form's Left and Visible, Font.Height and
    // Panel1's values. Button1's Tag, inherited from TComponent, comes before Visible.
    const std::string Text = WriteFormText(WriteComponent(&Form));
    EXPECT_EQ(Text,
              "object Form1: TTestForm\n"
              "  Color = -2147483643\n"
              "  Font.Name = 'Arial'\n"
              "  Lines.Strings = (\n"
              "    'een'\n"
              "    'tw''ee')\n"
              "  Columns = <\n"
              "    item\n"
              "      Caption = 'Gemeente'\n"
              "      Width = 160\n"
              "    end\n"
              "    item\n"
              "    end>\n"
              "  Picture.Data = {\n"
              "    DEAD}\n"
              "  object Panel1: TTestControl\n"
              "    object Button1: TTestControl\n"
              "      Tag = 7\n"
              "      Visible = False\n"
              "      Buddy = Panel1\n"
              "      OnClick = ButtonClick\n"
              "    end\n"
              "  end\n"
              "  object Timer1: TTestTimer\n"
              "  end\n"
              "end\n");

    TTestForm Copy(nullptr);
    // Reading the written text into a second form and writing it again must give the same text.
    TReader(&Copy).ReadRootComponent(ParseFormText(Text));
    EXPECT_EQ(Copy.GetColor(), 0x80000005u);
    // GetText ends every line, the last one included, with CRLF.
    EXPECT_EQ(Copy.GetLines()->GetText(), "een\r\ntw'ee\r\n");
    EXPECT_EQ(Copy.GetPicture()->Data, (std::vector<uint8_t>{0xDE, 0xAD}));
    ASSERT_EQ(Copy.GetColumns()->Count(), 2);
    // The second item had no Width line, so it keeps the default 50.
    EXPECT_EQ(static_cast<TTestColumn*>(Copy.GetColumns()->Items(1))->GetWidth(), 50);
    EXPECT_EQ(WriteFormText(WriteComponent(&Copy)), Text);
}

// A single-precision property is written with the fewest digits that read back to the same
// single, whatever double lies closest to it.
TEST_F(ReaderTest, SinglePrecisionPropertiesAreWrittenAtTheirOwnPrecision)
{
    struct Case { float Value; const char* Text; };
    // Each expected text is the shortest that reads back to the same float. For example, 1/3 as a
    // float prints as 0.33333334. Whole numbers keep a ".0", as in 12345680.0 and 16777216.0.
    // Exponents have at least two digits, as in 1e-07. The smallest float, 1.4e-45f, needs only
    // "1e-45".
    const Case Cases[] = {
        {0.1f, "0.1"}, {1.0f / 3.0f, "0.33333334"}, {-2.5f, "-2.5"}, {12345680.0f, "12345680.0"},
        {1e-7f, "1e-07"}, {3.4028235e38f, "3.4028235e+38"}, {1.4e-45f, "1e-45"}, {16777216.0f, "16777216.0"},
    };
    for (const Case& C : Cases) {
        TTestForm Source(nullptr);
        Source.SetName("Form1");
        Source.SetValue(C.Value);
        const std::string Text = WriteFormText(WriteComponent(&Source));
        EXPECT_EQ(Text, "object Form1: TTestForm\n  Value = " + std::string(C.Text) + "\nend\n");
        TTestForm Copy(nullptr);
        TReader(&Copy).ReadRootComponent(ParseFormText(Text));
        // The value must compare exactly equal after the round trip, not just approximately.
        EXPECT_EQ(Copy.GetValue(), C.Value) << C.Text;
    }
}

TEST_F(ReaderTest, ListsAndCollectionsReplaceWhatWasThere)
{
    // Existing content is put in place before the read, to check that the read replaces it.
    Form.GetLines()->Add("old");
    Form.GetColumns()->AddItem();
    Form.GetColumns()->AddItem();
    Read("object F: TTestForm\n"
         "  Lines = ('x')\n"
         "  Columns = <item Caption = 'A' end>\n"
         "  Picture = {01}\n"
         "end");
    // The earlier "old" line is gone, and the two earlier columns are replaced by the single item
    // read.
    EXPECT_EQ(Form.GetLines()->GetText(), "x\r\n");
    ASSERT_EQ(Form.GetColumns()->Count(), 1);
    EXPECT_EQ(static_cast<TTestColumn*>(Form.GetColumns()->Items(0))->GetCaption(), "A");
    EXPECT_EQ(Form.GetPicture()->Data, std::vector<uint8_t>{1});
}

TEST_F(ReaderTest, ErrorsNameThePropertyAndValueAndSayWhatIsWrong)
{
    struct Case { const char* Body; const char* Message; };
    // Each message repeats the property and its value as read. Strings over 40 characters are cut
    // and shown with " + ...". Lists and binary data are shown as (...) and {...}. Numbers are
    // shown normalised, so 1E39 appears as 1e+39. Left accepts -2147483648..4294967295, so
    // 4294967296, which is 2^32, is one past the top.
    const Case Cases[] = {
        {"object X: TNoSuchClass\nend", "Class TNoSuchClass not found"},
        {"Nope = 1", "Nope = 1: TTestForm has no property Nope"},
        {"Font.Nope = 1", "Font.Nope = 1: TTestFont has no property Nope"},
        {"Caption.Sub = 1", "Caption.Sub = 1: Caption has no properties of its own"},
        {"Left = 'ten'", "Left = 'ten': not a number"},
        {"Left = 'it''s'#9", "Left = 'it''s'#9: not a number"},
        {"Left = '0123456789012345678901234567890123456789more'",
         "Left = '0123456789012345678901234567890123456789' + ...: not a number"},
        {"Left = 1.5", "Left = 1.5: not a whole number"},
        {"Left = 4294967296", "Left = 4294967296: out of range -2147483648..4294967295"},
        {"Color = clNoSuchColour", "Color = clNoSuchColour: not a colour"},
        {"Color = 'red'", "Color = 'red': not a colour"},
        {"Visible = 1", "Visible = 1: not True or False"},
        {"Visible = Maybe", "Visible = Maybe: not True or False"},
        {"Align = 2", "Align = 2: not a TTestAlign (alNone, alTop, alClient)"},
        {"Align = alSideways", "Align = alSideways: not a TTestAlign (alNone, alTop, alClient)"},
        {"Caption = Tavendor", "Caption = Tavendor: not a string"},
        {"Font.Style = [fsBold, fsBlinking]",
         "Font.Style = [fsBold, fsBlinking]: fsBlinking is not a TTestFontStyle (fsBold, fsItalic, fsUnderline)"},
        {"Font.Style = fsBold", "Font.Style = fsBold: not a set of TTestFontStyle (fsBold, fsItalic, fsUnderline)"},
        {"Value = 'x'", "Value = 'x': not a number"},
        {"Value = 1E39", "Value = 1e+39: out of range -3.4028235e+38..3.4028235e+38"},
        {"Lines = (1)", "Lines = (...): not a list of strings"},
        {"Lines = 'x'", "Lines = 'x': not a list of strings"},
        {"Columns = 'x'", "Columns = 'x': not a collection"},
        {"Font = 'Arial'", "Font = 'Arial': not a value for a TTestFont"},
        {"Font = {00}", "Font = {...}: a TTestFont holds no binary data"},
        {"Font.Data = {00}", "Font.Data = {...}: a TTestFont holds no binary data"},
        {"OnClick = NoSuchMethod", "OnClick = NoSuchMethod: TTestForm has no handler NoSuchMethod"},
        {"OnClick = EditKeyPress", "OnClick = EditKeyPress: EditKeyPress takes other parameters than this event"},
        {"OnClick = 'ButtonClick'", "OnClick = 'ButtonClick': not a handler name"},
        {"Buddy = Nobody", "Buddy = Nobody: Component Nobody not found"},
        {"Buddy = 5", "Buddy = 5: not a component name"},
        {"Buddy = T\n  object T: TTestTimer\n  end", "Buddy = T: not a TTestControl"},
        {"object Button1: TTestTimer\nend", "TTestForm.Button1 holds a TTestControl, not a TTestTimer"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ReadError(std::string("object F: TTestForm\n") + C.Body + "\nend"), std::string("line 2: ") + C.Message)
            << C.Body;
}

TEST_F(ReaderTest, ClassNotFoundIsItsOwnError)
{
    TTestForm Fresh(nullptr);
    // The earlier error table catches this same failure as an EReadError, so EClassNotFound is a
    // narrower kind of read error.
    EXPECT_THROW(TReader(&Fresh).ReadRootComponent(ParseFormText("object F: TTestForm\nobject A: TMissing\nend\nend")),
                 EClassNotFound);
}

TEST_F(ReaderTest, ErrorsTellTheLineOfWhatFailed)
{
    const char* const Text = "object F: TTestForm\n"  // 1
                             "  object Panel1: TTestControl\n"
                             "    Left = 1\n"
                             "    Columns = <\n"
                             "      item\n"
                             "        Caption = 'a'\n"
                             "      end\n"
                             "      item\n"
                             "        Width = 'wide'\n"  // 9
                             "      end>\n"
                             "  end\n"
                             "end";
    EXPECT_EQ(ReadError(Text), "line 9: Width = 'wide': not a number");
    EXPECT_EQ(ReadError("object F: TTestForm\n\n  object A: TTestControl\n    object B: TMissing\n    end\n  end\nend"),
              "line 4: Class TMissing not found");
    // Errors of other kinds keep their class.
    TTestForm Fresh(nullptr);
    try {
        TReader(&Fresh).ReadRootComponent(
            ParseFormText("object F: TTestForm\n  object A: TTestControl\n  end\n  object A: TTestControl\n  end\nend"));
        FAIL();
    } catch (const EComponentError& E) {
        // A duplicate name raises EComponentError, not EReadError, but its message still gets the
        // line prefix.
        EXPECT_EQ(E.Message(), "line 4: A component named A already exists");
    }
}

TEST_F(ReaderTest, AHookCanLeaveUnknownHandlersUnboundByName)
{
    TTestForm Fresh(nullptr);
    std::vector<std::string> Asked;
    TReader Reader(&Fresh);
    // The hook runs only for handler names the root lacks; ButtonClick exists and is never asked
    // about. Returning true leaves the event unbound but keeps its name. Returning false makes the
    // read fail as it would without a hook.
    Reader.OnMethodNotFound = [&](const std::string& Name) {
        Asked.push_back(Name);
        return Name != "Refused";
    };
    Reader.ReadRootComponent(ParseFormText("object F: TTestForm\n"
                                           "  OnClick = ButtonClick\n"
                                           "  object A: TTestControl\n"
                                           "    OnClick = NoCodeHere\n"
                                           "    OnKey = NoCodeHere\n"
                                           "  end\n"
                                           "end"));
    EXPECT_EQ(Asked, (std::vector<std::string>{"NoCodeHere", "NoCodeHere"}));  // ButtonClick exists
    auto* A = static_cast<TTestControl*>(Fresh.FindComponent("A"));
    ASSERT_NE(A, nullptr);
    EXPECT_FALSE(A->OnClick);
    EXPECT_FALSE(A->OnKey);
    // Calling an unbound event does nothing.
    A->OnClick(A);  // harmless
    EXPECT_TRUE(Fresh.OnClick);
    // Written back, the names are where they were.
    const FormObject Written = WriteComponent(&Fresh);
    ASSERT_EQ(Written.Children.size(), 1u);
    EXPECT_EQ(Written.Children[0].Properties, (std::vector<FormProperty>{{"OnClick", FormValue::Ident("NoCodeHere")},
                                                                         {"OnKey", FormValue::Ident("NoCodeHere")}}));

    TTestForm Other(nullptr);
    TReader Refusing(&Other);
    Refusing.OnMethodNotFound = [](const std::string& Name) { return Name != "Refused"; };
    try {
        // Refused by the hook, the name gives the same error as with no hook at all.
        Refusing.ReadRootComponent(ParseFormText("object F: TTestForm\n  OnClick = Refused\nend"));
        FAIL();
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), "line 2: OnClick = Refused: TTestForm has no handler Refused");
    }
}

TEST_F(ReaderTest, DeeplyNestedTreesBuiltInCodeAreRefused)
{
    // Building the tree directly, without ParseFormText, checks that ReadRootComponent itself
    // refuses a nesting 80 levels deep.
    FormObject Tree{"F", "TTestForm"};
    FormObject* Leaf = &Tree;
    for (int I = 0; I < 80; ++I) {
        Leaf->Children.push_back(FormObject{"", "TTestControl"});
        Leaf = &Leaf->Children.back();
    }
    TTestForm Fresh(nullptr);
    EXPECT_THROW(TReader(&Fresh).ReadRootComponent(Tree), EReadError);
}

TEST_F(ReaderTest, FormResourcesAreFoundByClassName)
{
    RegisterFormResource("TTestForm", "object MainForm: TTestForm\n  Left = 42\nend\n");
    // Resource names are looked up ignoring case.
    ASSERT_NE(FindFormResource("ttestform"), nullptr);
    // Reads the registered text into the existing form instance rather than creating a new one.
    InitInheritedComponent(&Form, "TTESTFORM");
    EXPECT_EQ(Form.GetLeft(), 42);
    EXPECT_EQ(FindFormResource("TNothing"), nullptr);
    try {
        InitInheritedComponent(&Form, "TNothing");
        FAIL();
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), "Resource TNothing not found");
    }
}

TEST_F(ReaderTest, ErrorsOfAFormResourceNameItsFileAndLine)
{
    struct Case { const char* Text; const char* Message; };
    // When a file name is given at registration, messages start "file:line:" instead of "line N:".
    // This holds for parse errors such as an unterminated string too.
    const Case Cases[] = {
        {"object F: TTestForm\n  Left = 'x'\nend\n", "forms/Bad.dfm:2: Left = 'x': not a number"},
        {"object F: TTestForm\n  OnClick = GoClik\nend\n", "forms/Bad.dfm:2: OnClick = GoClik: TTestForm has no handler GoClik"},
        {"object F: TTestForm\n  Left = 'abc\nend\n", "forms/Bad.dfm:2: unterminated string"},
    };
    for (const Case& C : Cases) {
        // Registering TBadForm again replaces its text, so each case reads its own form.
        RegisterFormResource("TBadForm", C.Text, "forms/Bad.dfm");
        TTestForm Fresh(nullptr);
        try {
            InitInheritedComponent(&Fresh, "TBadForm");
            ADD_FAILURE() << C.Text;
        } catch (const EReadError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
    }
    // Registered without a file name, the form's errors keep the reader's own form.
    RegisterFormResource("TBadForm", Cases[0].Text);
    TTestForm Fresh(nullptr);
    try {
        InitInheritedComponent(&Fresh, "TBadForm");
        FAIL();
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), "line 2: Left = 'x': not a number");
    }
    const std::vector<std::string> Names = FormResourceNames();
    // The list includes every name registered so far, TBadForm among them.
    EXPECT_NE(std::find(Names.begin(), Names.end(), "TBadForm"), Names.end());
}

TEST_F(ReaderTest, ASecondFormOfTheSameNameIsNumbered)
{
    TComponent Application(nullptr);
    auto* First = new TTestForm(&Application);
    auto* Second = new TTestForm(&Application);
    TReader(First).ReadRootComponent(ParseFormText("object About: TTestForm\nend"));
    // Both forms are owned by Application. The second is renamed About_1 so that names under one
    // owner stay distinct.
    TReader(Second).ReadRootComponent(ParseFormText("object About: TTestForm\nend"));
    EXPECT_EQ(First->GetName(), "About");
    EXPECT_EQ(Second->GetName(), "About_1");
}

TEST(ClassRegistry, LooksUpByNameIgnoringCase)
{
    RegisterClass(TTestControl::StaticClassInfo());
    EXPECT_EQ(FindClass("ttestcontrol"), &TTestControl::StaticClassInfo());
    EXPECT_EQ(FindClass("TUnknown"), nullptr);
    // An impostor is a different table object with a name already taken. It is refused even though
    // it carries the same name.
    const ClassInfo Impostor{"TTestControl"};
    EXPECT_THROW(RegisterClass(Impostor), EStreamError);
}

// Tables registered by reference are built when a form first names the class.
int LazyBuilt = 0;
// Counts how often the table is built. Because the static is initialised on the first call,
// LazyBuilt shows whether the registry has called this function yet.
const ClassInfo& LazyInfo()
{
    static const ClassInfo Info = [] {
        ++LazyBuilt;
        return ClassInfo{"TLazyOne"};
    }();
    return Info;
}
// Its table is named TOtherName, so registering it under any other name is a mismatch.
const ClassInfo& MisnamedInfo()
{
    static const ClassInfo Info{"TOtherName"};
    return Info;
}

TEST(ClassRegistry, ATableRegisteredByReferenceIsBuiltOnFirstLookup)
{
    // A ClassRef registers a name with a function that returns the table. The registry calls the
    // function only on the first lookup of that name.
    RegisterClass(ClassRef{"TLazyOne", &LazyInfo});
    RegisterClass(ClassRef{"TLazyOne", &LazyInfo});  // again: harmless
    EXPECT_EQ(LazyBuilt, 0);
    // A lookup of another name does not build the table.
    EXPECT_EQ(FindClass("TUnknown"), nullptr);
    EXPECT_EQ(LazyBuilt, 0);
    EXPECT_EQ(FindClass("tlazyone"), &LazyInfo());
    EXPECT_EQ(FindClass("TLazyOne"), &LazyInfo());
    // Two lookups, one in a different case, built the table once.
    EXPECT_EQ(LazyBuilt, 1);
    // Registering the built table itself is accepted, because it is the same object the reference
    // returns.
    RegisterClass(LazyInfo());  // the same class by its table
    // Another class under a taken name, by table or by reference, is refused.
    static const ClassInfo Impostor{"TLazyOne"};
    EXPECT_THROW(RegisterClass(Impostor), EStreamError);
    EXPECT_THROW(RegisterClass(ClassRef{"TLazyOne", &MisnamedInfo}), EStreamError);
    // A reference whose table has another name is a mistake that shows when the class is asked for.
    RegisterClass(ClassRef{"TMisnamed", &MisnamedInfo});
    // The registry learns the table's real name only by building it, so the mismatch throws at
    // lookup, not at registration.
    EXPECT_THROW(FindClass("TMisnamed"), EStreamError);
}

TEST(ClassInfoTables, AncestorsComeFirstAndRedeclarationsKeepTheirPlace)
{
    static const ClassInfo Base{"TBase", nullptr, {}, {PropInfo{"A"}, PropInfo{"B"}}};
    // Derived redeclares "a", which matches Base's "A" ignoring case, with a different type.
    static const ClassInfo Derived{"TDerived", &Base, {}, {PropInfo{"C"}, PropInfo{"a", PropType::String}}};
    std::vector<std::string> Names;
    for (const PropInfo* P : Derived.AllProperties())
        Names.push_back(P->Name);
    // Ancestor properties come first. The redeclared "a" takes A's place instead of going after C.
    EXPECT_EQ(Names, (std::vector<std::string>{"a", "B", "C"}));
    EXPECT_EQ(Derived.FindProperty("A")->Type, PropType::String);  // the redeclaration wins
    // Lookup ignores case and returns a pointer into the table that declares the property.
    EXPECT_EQ(Derived.FindProperty("b"), &Base.Properties[1]);
    EXPECT_TRUE(Derived.InheritsFrom(&Base));
    EXPECT_FALSE(Base.InheritsFrom(&Derived));
}

// An embedded form in UTF-8 reads into cp1252; what cp1252 cannot hold is told once on stderr.
TEST_F(ReaderTest, AnEmbeddedUtf8FormTellsLostCharactersOnStandardError)
{
    struct Case { const char* Text; const char* Caption; const char* Told; };
    // In the first case, a character cp1252 has no code for becomes '?'. One warning naming the
    // resource and the line goes to stderr. In the second case every character maps, so nothing is
    // printed.
    const Case Cases[] = {
        {"\xEF\xBB\xBFobject F: TTestForm\n  Caption = 'Kalkula\xC4\x8Dka \xC3\xAB'\nend\n", "Kalkula?ka \xEB",
         "TUtf8Form:2: warning: a character the code page cannot hold shows as '?'\n"},
        {"object F: TTestForm\n  Caption = 'Mijn formulier \xE2\x80\x93 \xC3\xAB test'\nend\n",
         "Mijn formulier \x96 \xEB test", ""},
    };
    for (const Case& C : Cases) {
        RegisterFormResource("TUtf8Form", C.Text);
        TTestForm Fresh(nullptr);
        // Captures stderr around the read alone, so that only warnings from reading are compared.
        testing::internal::CaptureStderr();
        InitInheritedComponent(&Fresh, "TUtf8Form");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), C.Told);
        EXPECT_EQ(Fresh.GetCaption(), C.Caption);
    }
}

// ---- Lenient reading ------------------------------------------------------------------------------

namespace {

// Every kind of text a lenient reader keeps, in the order the writer writes: read and written
// back, it is the same text.
const char* const Designed = R"(object MainForm: TTestForm
  Left = 10
  Colour = clRed
  Caption = 'Tavendor'
  Font.Height = -13
  Font.Charset = DEFAULT_CHARSET
  Columns = <
    item
      Caption = 'A'
      Tag = 3
    end
    item
      Tag = 4
    end>
  DesignSize = (
    278
    305)
  ExplicitLeft = 8
  Tail = 'last'
  Colour = clBlue
  object Box: TFancyBox
    Left = 1
    Frobs = [a, b]
    Glyph = {
      00FF}
    object Inner: TOtherBox
      Zap = 1
    end
    object Button1: TTestControl
      Caption = 'OK'
      Glow = True
    end
  end
  object Box2: TFancyBox
    Width = 5
  end
  object Edit1: TTestControl
    Left = 4
    Glow = False
  end
end
)";

// Lines of the first of each kind above.
const std::vector<std::string> DesignedWarnings = {
    "3: TTestForm has no property Colour; kept as read",
    "6: TTestFont has no property Charset; kept as read",
    "10: TTestColumn has no property Tag; kept as read",
    "19: TTestForm has no property Tail; kept as read",
    "21: class TFancyBox is not known here; kept as read",
    "26: class TOtherBox is not known here; kept as read",
    "31: TTestControl has no property Glow; kept as read",
};

// Sets up a reader that keeps unknown properties as text and creates a TTestControl for any
// unknown class. It records each skipped item as "line: message" in Told.
struct LenientRead {
    explicit LenientRead(TComponent* Root) : Reader(Root)
    {
        Reader.KeepUnknownProperties = true;
        // The created control keeps the form's own class name and properties as kept text. The
        // writer can then write them back as read.
        Reader.OnClassNotFound = [](const FormObject&, TComponent* Owner) { return new TTestControl(Owner); };
        // The lambda captures this, so a LenientRead must stay where it was constructed. Copying
        // or moving it would leave the hook pointing at the old object.
        Reader.OnSkipped = [this](int Line, const std::string& Message) { Told.push_back(std::to_string(Line) + ": " + Message); };
    }
    TReader Reader;
    std::vector<std::string> Told;
};

} // namespace

TEST_F(ReaderTest, LenientReadingKeepsWhatItDoesNotKnowAndWritesItBackAsRead)
{
    LenientRead R(&Form);
    R.Reader.ReadRootComponent(ParseFormText(Designed));
    EXPECT_EQ(R.Told, DesignedWarnings);
    // What it knows is applied, inside unknown objects too.
    EXPECT_EQ(Form.GetCaption(), "Tavendor");
    EXPECT_EQ(Form.GetFont()->GetHeight(), -13);
    ASSERT_NE(Form.Button1, nullptr);
    EXPECT_EQ(Form.Button1->GetCaption(), "OK");
    auto* Box = static_cast<TTestControl*>(Form.FindComponent("Box"));
    ASSERT_NE(Box, nullptr);
    // Objects inside an unknown class are still created and read, and take the replacement control
    // as their parent.
    EXPECT_EQ(Form.Button1->GetParent(), Box);
    EXPECT_EQ(static_cast<TTestControl*>(Form.FindComponent("Inner"))->GetParent(), Box);
    // A stand-in applies nothing: its Left is kept, not set.
    EXPECT_EQ(Box->GetLeft(), 0);
    ASSERT_NE(Box->GetKeptFormText(), nullptr);
    EXPECT_EQ(Box->GetKeptFormText()->ClassName, "TFancyBox");
    // Known and kept properties interleave in their original order, so the written text matches
    // the input exactly.
    EXPECT_EQ(WriteFormText(WriteComponent(&Form)), Designed);
}

// Strict, each kind is an error of the line the lenient reader names.
TEST_F(ReaderTest, StrictReadingRefusesWhatLenientReadingKeepsAtTheSameLine)
{
    struct Case { const char* Text; const char* Warning; const char* Error; };
    const Case Cases[] = {
        {"object F: TTestForm\n  Colour = clRed\nend", "2: TTestForm has no property Colour; kept as read",
         "line 2: Colour = clRed: TTestForm has no property Colour"},
        {"object F: TTestForm\n  Font.Size = 8\nend", "2: TTestFont has no property Size; kept as read",
         "line 2: Font.Size = 8: TTestFont has no property Size"},
        {"object F: TTestForm\n  Columns = <\n    item\n      Tag = 3\n    end>\nend",
         "4: TTestColumn has no property Tag; kept as read", "line 4: Tag = 3: TTestColumn has no property Tag"},
        {"object F: TTestForm\n\n  object A: TMissing\n    Left = 1\n  end\nend", "3: class TMissing is not known here; kept as read",
         "line 3: Class TMissing not found"},
        {"object F: TTestForm\n  object A: TMissing\n    object B: TMissingToo\n    end\n  end\nend",
         "2: class TMissing is not known here; kept as read", "line 2: Class TMissing not found"},
    };
    for (const Case& C : Cases) {
        // Strictly read, each case fails at the same line the lenient reader names in its first
        // warning.
        EXPECT_EQ(ReadError(C.Text), C.Error) << C.Text;
        TTestForm Fresh(nullptr);
        LenientRead R(&Fresh);
        R.Reader.ReadRootComponent(ParseFormText(C.Text));
        ASSERT_FALSE(R.Told.empty()) << C.Text;
        EXPECT_EQ(R.Told.front(), C.Warning) << C.Text;
        // The lenient reader writes back the same text as a plain parse and write of the input.
        EXPECT_EQ(WriteFormText(WriteComponent(&Fresh)), WriteFormText(ParseFormText(C.Text))) << C.Text;
    }
}

// Values a lenient reader keeps are still checked where the reader knows the property.
TEST_F(ReaderTest, DesignerPropertiesAreCheckedKeptAndStoredOnlyWhenRead)
{
    // DesignSize must be a list of exactly two integers. A lone number or a list holding a string
    // is refused even by a strict reader.
    EXPECT_EQ(ReadError("object F: TTestForm\n  DesignSize = 5\nend"), "line 2: DesignSize = 5: not a list of 2 integers");
    EXPECT_EQ(ReadError("object F: TTestForm\n  DesignSize = (\n    1\n    'x')\nend"),
              "line 2: DesignSize = (...): not a list of 2 integers");
    EXPECT_EQ(ReadError("object F: TTestForm\n  ExplicitLeft = 'x'\nend"), "line 2: ExplicitLeft = 'x': not a number");
    // Not read, not written.
    TTestControl Plain(nullptr);
    // A control that read no designer properties writes none. With no name, only the class is
    // written.
    EXPECT_EQ(WriteFormText(WriteComponent(&Plain)), "object TTestControl\nend\n");
    const FormProperty* Kept = nullptr;
    Read("object F: TTestForm\n  ExplicitLeft = -3\nend");
    ASSERT_NE(Form.GetKeptFormText(), nullptr);
    // A strict read also keeps designer values as form text. Find matches the name ignoring case.
    Kept = Form.GetKeptFormText()->Find("explicitleft");
    ASSERT_NE(Kept, nullptr);
    EXPECT_EQ(Kept->Value, FormValue::Integer(-3));
}

// A kept property whose neighbour was not written (it holds its default now) goes last.
TEST_F(ReaderTest, AKeptPropertyWhoseNeighbourIsGoneIsWrittenLast)
{
    LenientRead R(&Form);
    R.Reader.ReadRootComponent(ParseFormText("object F: TTestForm\n  Visible = True\n  Shade = 2\n  Caption = 'x'\nend"));
    // Visible = True is the default, so it is not written. Shade then has no neighbour left to
    // follow and goes last, after Caption.
    EXPECT_EQ(WriteFormText(WriteComponent(&Form)), "object F: TTestForm\n  Caption = 'x'\n  Shade = 2\nend\n");
}
