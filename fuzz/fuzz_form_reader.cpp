// SPDX-License-Identifier: MIT
// Form text from arbitrary bytes: whatever parses must write out and parse back to the same
// tree, and reading it into components must fail only with the library's own errors.
#include "platform/rtl/streaming.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

const IdentMap Names{{{0, "alpha"}, {1, "beta"}, {5, "gamma"}, {0x8000000F, "clBtnFace"}}};

class TFuzzItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    AnsiString GetText() const { return FText; }
    void SetText(const AnsiString& AValue) { FText = AValue; }
    const ClassInfo* GetClassInfo() const override
    {
        static const ClassInfo Info{"TFuzzItem", &TCollectionItem::StaticClassInfo(), {}, {
            StringProp<TFuzzItem>("Text", &TFuzzItem::GetText, &TFuzzItem::SetText, AnsiString()),
        }};
        return &Info;
    }

private:
    AnsiString FText;
};

class TFuzzControl : public TComponent {
public:
    explicit TFuzzControl(TComponent* AOwner) : TComponent(AOwner) {}
    int GetNumber() const { return FNumber; }
    void SetNumber(int AValue) { FNumber = AValue; }
    uint32_t GetColor() const { return FColor; }
    void SetColor(uint32_t AValue) { FColor = AValue; }
    float GetValue() const { return FValue; }
    void SetValue(float AValue) { FValue = AValue; }
    bool GetFlag() const { return FFlag; }
    void SetFlag(bool AValue) { FFlag = AValue; }
    uint32_t GetSet() const { return FSet; }
    void SetSet(uint32_t AValue) { FSet = AValue; }
    AnsiString GetCaption() const { return FCaption; }
    void SetCaption(const AnsiString& AValue) { FCaption = AValue; }
    TStringList* GetLines() const { return FLines.get(); }
    TCollection* GetItems() const { return FItems.get(); }
    TFuzzControl* GetBuddy() const { return FBuddy; }
    void SetBuddy(TFuzzControl* AValue) { FBuddy = AValue; }
    void Click(TObject*) {}

    TNotifyEvent OnClick;

    const ClassInfo* GetClassInfo() const override
    {
        static const ClassInfo Info{"TFuzzControl", &TComponent::StaticClassInfo(),
            [](TComponent* Owner) -> TComponent* { return new TFuzzControl(Owner); }, {
            IntProp<TFuzzControl, int>("Number", &TFuzzControl::GetNumber, &TFuzzControl::SetNumber, 0, &Names),
            IntProp<TFuzzControl, uint32_t>("Color", &TFuzzControl::GetColor, &TFuzzControl::SetColor, 0, &Names),
            FloatProp<TFuzzControl>("Value", &TFuzzControl::GetValue, &TFuzzControl::SetValue, 0.0),
            BoolProp<TFuzzControl>("Flag", &TFuzzControl::GetFlag, &TFuzzControl::SetFlag, false),
            SetProp<TFuzzControl>("Set", &TFuzzControl::GetSet, &TFuzzControl::SetSet, 0u, &Names),
            StringProp<TFuzzControl>("Caption", &TFuzzControl::GetCaption, &TFuzzControl::SetCaption, AnsiString()),
            ClassProp<TFuzzControl, TStringList>("Lines", &TFuzzControl::GetLines),
            ClassProp<TFuzzControl, TCollection>("Items", &TFuzzControl::GetItems),
            ComponentProp<TFuzzControl, TFuzzControl>("Buddy", &TFuzzControl::GetBuddy, &TFuzzControl::SetBuddy),
            EventProp<TFuzzControl, TNotifyEvent>("OnClick", &TFuzzControl::OnClick),
        }, {}, {Method("Click", &TFuzzControl::Click)}};
        return &Info;
    }

private:
    int FNumber = 0;
    uint32_t FColor = 0;
    float FValue = 0;
    bool FFlag = false;
    uint32_t FSet = 0;
    AnsiString FCaption;
    std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
    std::unique_ptr<TCollection> FItems = std::make_unique<TCollection>([](TCollection* C) { return new TFuzzItem(C); });
    TFuzzControl* FBuddy = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Registered = (RegisterClass(*TFuzzControl(nullptr).GetClassInfo()), true);
    (void)Registered;

    // A first byte 0 or 1 picks the reader (the seeds, plain form text, read strictly): 1 is the
    // lenient one (unknown classes stand in as plain components, unknown properties are kept),
    // whose tree must write back and parse again too.
    const bool Lenient = Size > 0 && Data[0] == 1;
    if (Size > 0 && Data[0] <= 1) {
        ++Data;
        --Size;
    }
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    // A warning comes once, at a line the text has.
    const int Lines = 1 + int(std::count(Text.begin(), Text.end(), '\n')) + int(std::count(Text.begin(), Text.end(), '\r'));
    int Warnings = 0;
    FormObject Form;
    try {
        Form = ParseFormText(Text, [&](int Line, const std::string&) {
            if (++Warnings > 1 || Line < 1 || Line > Lines)
                std::abort();
        });
    } catch (const EReadError&) {
        return 0;
    }
    // Written text is ASCII holding cp1252 codes: it reads back whole, without a warning.
    const std::string Written = WriteFormText(Form);
    const FormObject Again = ParseFormText(Written, [](int, const std::string&) { std::abort(); });  // must not throw
    if (!(Again == Form) || WriteFormText(Again) != Written)
        std::abort();

    TFuzzControl Root(nullptr);
    try {
        TReader Reader(&Root);
        if (Lenient) {
            Reader.KeepUnknownProperties = true;
            Reader.OnClassNotFound = [](const FormObject&, TComponent* Owner) { return new TFuzzControl(Owner); };
            Reader.OnSkipped = [&](int Line, const std::string&) {
                if (Line < 1 || Line > Lines)
                    std::abort();
            };
        }
        Reader.ReadRootComponent(Form);
        // What was read writes out as form text that parses again.
        ParseFormText(WriteFormText(WriteComponent(&Root)));
    } catch (const EReadError&) {
    } catch (const EComponentError&) {
        // Duplicate or reserved component names in the input.
    }
    return 0;
}
