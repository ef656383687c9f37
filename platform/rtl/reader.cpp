// SPDX-License-Identifier: MIT
// Applying form files to component trees, writing component trees back, and the form
// resources embedded at build time.
#include "platform/rtl/streaming.h"

#include <cstdio>
#include <map>

namespace {

constexpr int MaxDepth = 64;

// Inside a catch: the exception being handled gets the line of the text it came from.
[[noreturn]] void RethrowAtLine(int Line)
{
    try {
        throw;
    } catch (Exception& E) {
        if (Line > 0)
            E.SetMessage("line " + std::to_string(Line) + ": " + E.Message());
        throw;
    }
}

[[noreturn]] void UnknownProperty(const std::string& Name)
{
    throw EReadError(Format(PlatformText::SUnknownProperty, {Name}));
}

void FillStrings(TStrings* Strings, const FormValue& Value)
{
    if (Value.Type != FormValue::Kind::List)
        TypInfoDetail::InvalidValue();
    for (const FormValue& Item : Value.Items)
        if (Item.Type != FormValue::Kind::String)
            TypInfoDetail::InvalidValue();
    UpdateScope Update(*Strings);
    Strings->Clear();
    for (const FormValue& Item : Value.Items)
        Strings->Add(Item.Text);
}

void FillCollection(TCollection* Collection, const FormValue& Value, TReader& Reader)
{
    UpdateScope Update(*Collection);
    Collection->Clear();
    for (const auto& Props : Value.Collection)
        Reader.ReadProperties(Collection->AddItem(), Props);
}

} // namespace

namespace TypInfoDetail {

void AssignToObject(TPersistent* Object, const FormValue& Value, TReader& Reader)
{
    if (!Object)
        InvalidValue();
    switch (Value.Type) {
    case FormValue::Kind::List:
        if (auto* Strings = dynamic_cast<TStrings*>(Object))
            return FillStrings(Strings, Value);
        break;
    case FormValue::Kind::Collection:
        if (auto* Collection = dynamic_cast<TCollection*>(Object))
            return FillCollection(Collection, Value, Reader);
        break;
    case FormValue::Kind::Binary:
        return Object->ReadBinaryData(Value.Bytes);
    default:
        break;
    }
    InvalidValue();
}

std::any MakeMethod(TReader& Reader, const std::string& MethodName)
{
    return Reader.MakeMethod(MethodName);
}

void FixupReference(TReader& Reader, const std::string& ComponentName, std::function<void(TComponent*)> Apply)
{
    Reader.FixupReference(ComponentName, std::move(Apply));
}

} // namespace TypInfoDetail

// ---- TReader --------------------------------------------------------------------------------

void TReader::ReadRootComponent(const FormObject& Form)
{
    FLoaded.clear();
    FFixups.clear();
    FDepth = 0;
    FLine = 0;
    FLineTold = false;
    FLoaded.push_back(FRoot);
    FRoot->SetComponentStateItem(TComponentStateItem::csLoading, true);
    FRoot->SetComponentStateItem(TComponentStateItem::csReading, true);
    try {
        // A second form of the same name under one owner gets a numbered name, as on the platform.
        if (!Form.Name.empty() && !SameText(FRoot->GetName(), Form.Name)) {
            std::string Name = Form.Name;
            TComponent* Owner = FRoot->GetOwner();
            for (int N = 1; Owner && Owner->FindComponent(Name) && Owner->FindComponent(Name) != FRoot; ++N)
                Name = Form.Name + "_" + std::to_string(N);
            FRoot->SetName(Name);
        }
        ReadComponent(FRoot, Form, nullptr);
        for (const Fixup& F : FFixups) {
            try {
                TComponent* Target = SameText(F.Name, FRoot->GetName()) ? FRoot : FRoot->FindComponent(F.Name);
                if (!Target)
                    throw EReadError(Format(PlatformText::SComponentNotFound, {F.Name}));
                F.Apply(Target);
            } catch (...) {
                RethrowAtLine(F.Line);
            }
        }
    } catch (...) {
        for (TComponent* C : FLoaded) {
            C->SetComponentStateItem(TComponentStateItem::csReading, false);
            C->SetComponentStateItem(TComponentStateItem::csLoading, false);
        }
        FLoaded.clear();
        FFixups.clear();
        throw;
    }
    FFixups.clear();
    for (TComponent* C : FLoaded)
        C->SetComponentStateItem(TComponentStateItem::csReading, false);
    // Each component leaves the loading state just before its own Loaded, so the ones still
    // waiting for theirs keep suppressing events.
    const std::vector<TComponent*> Loaded = std::move(FLoaded);
    FLoaded.clear();
    for (TComponent* C : Loaded) {
        C->SetComponentStateItem(TComponentStateItem::csLoading, false);
        C->Loaded();
    }
}

void TReader::ReadComponent(TComponent* Instance, const FormObject& Form, TComponent* Container)
{
    if (++FDepth > MaxDepth) {
        --FDepth;
        throw EReadError(PlatformText::SFormNestingTooDeep);
    }
    if (Container) {
        try {
            Instance->SetParentComponent(Container);
            if (const PublishedField* Field = Form.Name.empty() ? nullptr : FRoot->GetClassInfo()->FindField(Form.Name))
                Field->Bind(FRoot, Instance);
        } catch (...) {
            RethrowAtLine(Form.Line);
        }
    }
    ReadProperties(Instance, Form.Properties);
    for (const FormObject& Child : Form.Children) {
        TComponent* Component = Child.Inherited ? FRoot->FindComponent(Child.Name) : nullptr;
        try {
            if (!Component) {
                const ClassInfo* Class = FindClass(Child.ClassName);
                if (!Class || !Class->Create)
                    throw EClassNotFound(Format(PlatformText::SClassNotFound, {Child.ClassName}));
                Component = Class->Create(FRoot);
                Component->SetComponentStateItem(TComponentStateItem::csLoading, true);
                Component->SetComponentStateItem(TComponentStateItem::csReading, true);
                FLoaded.push_back(Component);
                Component->SetName(Child.Name);
            } else {
                Component->SetComponentStateItem(TComponentStateItem::csLoading, true);
                Component->SetComponentStateItem(TComponentStateItem::csReading, true);
                FLoaded.push_back(Component);
            }
        } catch (...) {
            RethrowAtLine(Child.Line);
        }
        ReadComponent(Component, Child, Instance);
    }
    --FDepth;
}

void TReader::ReadProperties(TPersistent* Instance, const std::vector<FormProperty>& Props)
{
    for (const FormProperty& Prop : Props) {
        const int Outer = FLine;
        FLine = Prop.Line;
        try {
            ReadProperty(Instance, Prop);
        } catch (...) {
            FLine = Outer;
            // The innermost property (a collection item's) tells the line.
            if (FLineTold)
                throw;
            FLineTold = true;
            RethrowAtLine(Prop.Line);
        }
        FLine = Outer;
    }
}

// "Font.Name" walks the class property Font to its object and sets Name there. TStrings take
// their lines as "Strings", and objects with binary data take it as "Data".
void TReader::ReadProperty(TPersistent* Instance, const FormProperty& Prop)
{
    TPersistent* Object = Instance;
    std::string_view Path = Prop.Name;
    for (size_t Dot = Path.find('.'); Dot != std::string_view::npos; Dot = Path.find('.')) {
        const std::string Part(Path.substr(0, Dot));
        const PropInfo* Info = Object->GetClassInfo()->FindProperty(Part);
        if (!Info || !Info->GetObject)
            UnknownProperty(Part);
        Object = Info->GetObject(Object);
        if (!Object)
            TypInfoDetail::InvalidValue();
        Path.remove_prefix(Dot + 1);
    }
    const std::string Last(Path);
    if (const PropInfo* Info = Object->GetClassInfo()->FindProperty(Last)) {
        if (Info->Set)
            Info->Set(Object, Prop.Value, *this);
        else if (Info->GetObject)
            TypInfoDetail::AssignToObject(Info->GetObject(Object), Prop.Value, *this);
        else
            TypInfoDetail::InvalidValue();
        return;
    }
    if (auto* Strings = dynamic_cast<TStrings*>(Object); Strings && SameText(Last, "Strings"))
        return FillStrings(Strings, Prop.Value);
    if (SameText(Last, "Data") && Prop.Value.Type == FormValue::Kind::Binary)
        return Object->ReadBinaryData(Prop.Value.Bytes);
    UnknownProperty(Last);
}

std::any TReader::MakeMethod(const std::string& MethodName) const
{
    const PublishedMethod* Method = FRoot->GetClassInfo()->FindMethod(MethodName);
    if (!Method && OnMethodNotFound && OnMethodNotFound(MethodName))
        return {};
    if (!Method)
        throw EReadError(PlatformText::SInvalidPropertyValue);
    return Method->Make(FRoot);
}

void TReader::FixupReference(const std::string& ComponentName, std::function<void(TComponent*)> Apply)
{
    FFixups.push_back(Fixup{ComponentName, std::move(Apply), FLine});
}

// ---- Writing --------------------------------------------------------------------------------

namespace {

constexpr int MaxSubObjectDepth = 16;

void WriteProperties(TPersistent* Object, const std::string& Prefix, std::vector<FormProperty>& Out, int Depth)
{
    if (Depth > MaxSubObjectDepth)
        return;
    // The object header carries a component's name.
    const PropInfo* ComponentName = TComponent::StaticClassInfo().Properties.data();
    for (const PropInfo* P : Object->GetClassInfo()->AllProperties()) {
        if (P == ComponentName)
            continue;
        if (P->Stored && !P->Stored(Object))
            continue;
        const std::string Name = Prefix + P->Name;
        if (P->GetObject) {
            TPersistent* Sub = P->GetObject(Object);
            if (!Sub)
                continue;
            if (auto* Strings = dynamic_cast<TStrings*>(Sub)) {
                if (Strings->Count() == 0)
                    continue;
                FormValue List;
                List.Type = FormValue::Kind::List;
                for (int I = 0; I < Strings->Count(); ++I)
                    List.Items.push_back(FormValue::String(Strings->Get(I)));
                Out.push_back({Name + ".Strings", std::move(List)});
            } else if (auto* Collection = dynamic_cast<TCollection*>(Sub)) {
                if (Collection->Count() == 0)
                    continue;
                FormValue Items;
                Items.Type = FormValue::Kind::Collection;
                for (int I = 0; I < Collection->Count(); ++I) {
                    Items.Collection.emplace_back();
                    WriteProperties(Collection->Items(I), {}, Items.Collection.back(), Depth + 1);
                }
                Out.push_back({Name, std::move(Items)});
            } else {
                WriteProperties(Sub, Name + ".", Out, Depth + 1);
                if (Sub->HasBinaryData()) {
                    FormValue Data;
                    Data.Type = FormValue::Kind::Binary;
                    Data.Bytes = Sub->WriteBinaryData();
                    Out.push_back({Name + ".Data", std::move(Data)});
                }
            }
            continue;
        }
        if (!P->Get)
            continue;
        FormValue Value = P->Get(Object);
        if (!P->Stored && P->Default && Value == *P->Default)
            continue;
        Out.push_back({Name, std::move(Value)});
    }
}

FormObject ComponentObject(TComponent* C)
{
    FormObject O;
    O.Name = C->GetName();
    O.ClassName = C->ClassName();
    WriteProperties(C, {}, O.Properties, 0);
    return O;
}

} // namespace

FormObject WriteComponent(TComponent* Root)
{
    FormObject Form = ComponentObject(Root);
    const int N = Root->ComponentCount();
    // Parent of each owned component as an index among them; -1 places it under Root.
    std::vector<int> Parent(size_t(N), -1);
    for (int I = 0; I < N; ++I) {
        TComponent* P = Root->GetComponent(I)->GetParentComponent();
        for (int J = 0; P && P != Root && J < N; ++J)
            if (Root->GetComponent(J) == P && J != I)
                Parent[size_t(I)] = J;
    }
    // A parent chain that never reaches Root is a cycle: break it at Root.
    for (int I = 0; I < N; ++I) {
        int At = I;
        for (int Steps = 0; At >= 0 && Steps <= N; ++Steps)
            At = Parent[size_t(At)];
        if (At >= 0)
            Parent[size_t(I)] = -1;
    }
    std::function<void(FormObject&, int)> AddChildren = [&](FormObject& Node, int Index) {
        for (int I = 0; I < N; ++I) {
            if (Parent[size_t(I)] != Index)
                continue;
            Node.Children.push_back(ComponentObject(Root->GetComponent(I)));
            AddChildren(Node.Children.back(), I);
        }
    };
    AddChildren(Form, -1);
    return Form;
}

// ---- Form resources -------------------------------------------------------------------------------

namespace {

std::map<std::string, std::string>& FormResources()
{
    static std::map<std::string, std::string> Resources;
    return Resources;
}

} // namespace

void RegisterFormResource(const std::string& ClassName, std::string_view Text)
{
    FormResources()[AnsiUpperCase(ClassName)] = std::string(Text);
}

const std::string* FindFormResource(const std::string& ClassName)
{
    auto It = FormResources().find(AnsiUpperCase(ClassName));
    return It == FormResources().end() ? nullptr : &It->second;
}

void InitInheritedComponent(TComponent* Root, const std::string& ClassName)
{
    const std::string* Text = FindFormResource(ClassName);
    if (!Text)
        throw EReadError(Format(PlatformText::SResNotFound, {ClassName}));
    TReader(Root).ReadRootComponent(ParseFormText(*Text, [&](int Line, const std::string& Message) {
        std::fprintf(stderr, "%s:%d: warning: %s\n", ClassName.c_str(), Line, Message.c_str());
    }));
}
