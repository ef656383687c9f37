// SPDX-License-Identifier: MIT
// Applying form files to component trees, writing component trees back, and the form
// resources embedded at build time.
#include "platform/rtl/streaming.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

namespace {

// Limits component nesting while a form is applied. It is separate from the parser's limit on text
// nesting.
constexpr int MaxDepth = 64;

// Inside a catch: the exception being handled gets the line of the text it came from.
[[noreturn]] void RethrowAtLine(int Line)
{
    // Must run inside a catch handler: the bare throw re-raises the exception being handled. Only
    // Exception objects get the prefix; others pass out unchanged. The same object is rethrown, so
    // its exact type is kept.
    try {
        throw;
    } catch (Exception& E) {
        if (Line > 0)
            E.SetMessage("line " + std::to_string(Line) + ": " + E.Message());
        throw;
    }
}

// A value as the form file has it, shortened, for error messages.
std::string ValueText(const FormValue& V)
{
    constexpr size_t Shown = 40;
    switch (V.Type) {
    case FormValue::Kind::Integer:
        return std::to_string(V.Int);
    case FormValue::Kind::Float: {
        char Buf[32];
        auto [End, Ec] = std::to_chars(Buf, Buf + sizeof Buf, V.Float);
        return Ec == std::errc() ? std::string(Buf, End) : std::string("?");
    }
    case FormValue::Kind::Ident:
        return V.Text;
    case FormValue::Kind::String: {
        std::string Out;
        bool Quoted = false;
        for (size_t I = 0; I < V.Text.size() && I < Shown; ++I) {
            const auto B = static_cast<unsigned char>(V.Text[I]);
            if (B >= 0x20 && B < 0x7F) {
                if (!Quoted) Out += '\'';
                Quoted = true;
                Out += V.Text[I];
                if (B == '\'') Out += '\'';
            } else {
                if (Quoted) Out += '\'';
                Quoted = false;
                Out += '#' + std::to_string(B);
            }
        }
        // Closes a quote that is still open, or writes '' when the string is empty.
        if (Quoted || V.Text.empty()) Out += V.Text.empty() ? "''" : "'";
        return V.Text.size() > Shown ? Out + " + ..." : Out;
    }
    case FormValue::Kind::Set: {
        std::string Out = "[";
        for (size_t I = 0; I < V.Items.size(); ++I)
            Out += (I ? ", " : "") + ValueText(V.Items[I]);
        return Out + "]";
    }
    case FormValue::Kind::List:
        return "(...)";
    case FormValue::Kind::Collection:
        return "<...>";
    case FormValue::Kind::Binary:
        return "{...}";
    }
    return {};
}

// Inside a catch: the exception being handled names the property and the value it came from,
// and their line.
[[noreturn]] void RethrowAtProperty(const std::string& Name, const std::string& Value, int Line)
{
    try {
        throw;
    } catch (Exception& E) {
        // The message becomes SAtProperty of the name, the value and the old message, and
        // RethrowAtLine then prefixes the line.
        E.SetMessage(Format(PlatformText::SAtProperty, {Name, Value, E.Message()}));
        RethrowAtLine(Line);
    }
}

void FillStrings(TStrings* Strings, const FormValue& Value)
{
    // Every item is checked before Clear, so an invalid list leaves the existing lines untouched.
    if (Value.Type != FormValue::Kind::List)
        TypInfoDetail::InvalidValue(PlatformText::SNotAListOfStrings);
    for (const FormValue& Item : Value.Items)
        if (Item.Type != FormValue::Kind::String)
            TypInfoDetail::InvalidValue(PlatformText::SNotAListOfStrings);
    UpdateScope Update(*Strings);
    Strings->Clear();
    for (const FormValue& Item : Value.Items)
        Strings->Add(Item.Text);
}

// Replaces all items. Each new item gets its properties through Reader.ReadProperties, so kept
// properties and queued references attach to that item.
void FillCollection(TCollection* Collection, const FormValue& Value, TReader& Reader)
{
    UpdateScope Update(*Collection);
    Collection->Clear();
    for (const auto& Props : Value.Collection)
        Reader.ReadProperties(Collection->AddItem(), Props);
}

} // namespace

namespace TypInfoDetail {

// Applies a value to an object-valued property that has no setter. The value's kind picks the
// target: a list fills TStrings, a collection fills TCollection, and binary data goes to
// ReadBinaryData on any object. Anything else reports what the object would accept.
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
    if (dynamic_cast<TStrings*>(Object))
        InvalidValue(PlatformText::SNotAListOfStrings);
    if (dynamic_cast<TCollection*>(Object))
        InvalidValue(PlatformText::SNotACollection);
    InvalidValue(Format(PlatformText::SNotAValueFor, {Object->ClassName()}));
}

// These forwarders give the property tables in TypInfoDetail a plain function to reach the reader.
std::any MakeMethod(TReader& Reader, const std::string& MethodName)
{
    return Reader.MakeMethod(MethodName);
}

void FixupReference(TReader& Reader, const std::string& ComponentName, std::function<void(TComponent*)> Apply)
{
    Reader.FixupReference(ComponentName, std::move(Apply));
}

void KeepProperty(TReader& Reader)
{
    Reader.KeepProperty();
}

} // namespace TypInfoDetail

// ---- TReader --------------------------------------------------------------------------------

void TReader::ReadRootComponent(const FormObject& Form)
{
    // Resets all per-read state, so one TReader can read again after an earlier read. This
    // includes a read that failed and left FDepth raised.
    FLoaded.clear();
    FFixups.clear();
    FDepth = 0;
    FLine = 0;
    FProperty = nullptr;
    FInstance = nullptr;
    FPrevious = nullptr;
    FLineTold = false;
    FSkipTold.clear();
    // The root comes first in FLoaded, so it leaves the loading state and gets Loaded before the
    // components it holds.
    FLoaded.push_back(FRoot);
    FRoot->SetComponentStateItem(TComponentStateItem::csLoading, true);
    FRoot->SetComponentStateItem(TComponentStateItem::csReading, true);
    try {
        // A second form of the same name under one owner gets a numbered name, as on the platform.
        if (!Form.Name.empty() && !SameText(FRoot->GetName(), Form.Name)) {
            std::string Name = Form.Name;
            TComponent* Owner = FRoot->GetOwner();
            // For example, if the owner already holds another "Form1", this tries Form1_1, then
            // Form1_2, until the name is free or the match is the root itself.
            for (int N = 1; Owner && Owner->FindComponent(Name) && Owner->FindComponent(Name) != FRoot; ++N)
                Name = Form.Name + "_" + std::to_string(N);
            FRoot->SetName(Name);
        }
        ReadComponent(FRoot, Form, nullptr);
        // References are resolved only once the whole tree exists, so a property can name a
        // component declared later in the text. The root matches by its own name; any other name
        // is looked up with FindComponent on the root.
        for (const Fixup& F : FFixups) {
            try {
                TComponent* Target = SameText(F.Name, FRoot->GetName()) ? FRoot : FRoot->FindComponent(F.Name);
                if (!Target)
                    throw EReadError(Format(PlatformText::SComponentNotFound, {F.Name}));
                F.Apply(Target);
            } catch (...) {
                // Errors here get the property, value and line recorded when the reference was
                // queued.
                RethrowAtProperty(F.Property, F.Value, F.Line);
            }
        }
    } catch (...) {
        // On failure, both flags are cleared on every component created or reached, and no Loaded
        // call is made.
        for (TComponent* C : FLoaded) {
            C->SetComponentStateItem(TComponentStateItem::csReading, false);
            C->SetComponentStateItem(TComponentStateItem::csLoading, false);
        }
        FLoaded.clear();
        FFixups.clear();
        throw;
    }
    FFixups.clear();
    // Reading is cleared on all components first, so none is still marked reading while any Loaded
    // runs.
    for (TComponent* C : FLoaded)
        C->SetComponentStateItem(TComponentStateItem::csReading, false);
    // Each component leaves the loading state just before its own Loaded, so the ones still
    // waiting for theirs keep suppressing events.
    const std::vector<TComponent*> Loaded = std::move(FLoaded);
    // A moved-from vector is left in an unspecified state, so it is cleared to be empty. The local
    // copy keeps the creation order: the root, then each parent before its children.
    FLoaded.clear();
    for (TComponent* C : Loaded) {
        C->SetComponentStateItem(TComponentStateItem::csLoading, false);
        C->Loaded();
    }
}

void TReader::ReadComponent(TComponent* Instance, const FormObject& Form, TComponent* Container)
{
    // The counter is lowered before this throw. When a deeper call throws, FDepth stays raised
    // until the next ReadRootComponent resets it.
    if (++FDepth > MaxDepth) {
        --FDepth;
        throw EReadError(PlatformText::SFormNestingTooDeep);
    }
    if (Container) {
        try {
            Instance->SetParentComponent(Container);
            // Points the root class's published field of the same name, if there is one, at the
            // new instance. Unnamed objects bind nothing.
            if (const PublishedField* Field = Form.Name.empty() ? nullptr : FRoot->GetClassInfo()->FindField(Form.Name))
                Field->Bind(FRoot, Instance);
        } catch (...) {
            RethrowAtLine(Form.Line);
        }
    }
    if (const TKeptFormText* Kept = Instance->GetKeptFormText(); Kept && !Kept->ClassName.empty()) {
        // A stand-in keeps its object's properties as the text has them, applying none.
        TKeptFormText& K = Instance->KeptFormText();
        for (size_t I = 0; I < Form.Properties.size(); ++I)
            K.Properties.push_back({Form.Properties[I], I ? Form.Properties[I - 1].Name : std::string(), I > 0});
    } else {
        ReadProperties(Instance, Form.Properties);
    }
    for (const FormObject& Child : Form.Children) {
        // An inherited child was created by an ancestor form, so it is found by name in the root
        // and not renamed. If it is not found, it is created like a new one.
        TComponent* Component = Child.Inherited ? FRoot->FindComponent(Child.Name) : nullptr;
        try {
            if (!Component) {
                const ClassInfo* Class = FindClass(Child.ClassName);
                if (Class && Class->Create) {
                    // The root owns every created component whatever its container; the container
                    // becomes its parent only through SetParentComponent in the recursive call.
                    Component = Class->Create(FRoot);
                } else if (OnClassNotFound && (Component = OnClassNotFound(Child, FRoot))) {
                    Component->KeptFormText().ClassName = Child.ClassName;
                    Skipped(AnsiUpperCase(Child.ClassName), Child.Line, Format(PlatformText::SKeptUnknownClass, {Child.ClassName}));
                } else {
                    throw EClassNotFound(Format(PlatformText::SClassNotFound, {Child.ClassName}));
                }
                // The flags are set and the component listed in FLoaded before SetName, which can
                // throw. Failure cleanup therefore reaches it, and the name is set in the loading
                // state.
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
        // This recursion is outside the try, so errors from the child's own contents carry their
        // own lines.
        ReadComponent(Component, Child, Instance);
    }
    --FDepth;
}

void TReader::ReadProperties(TPersistent* Instance, const std::vector<FormProperty>& Props)
{
    // A collection item's list is read inside its collection property: the outer list goes on after it.
    struct ListScope {
        // The destructor restores the outer values even when a property throws.
        explicit ListScope(TReader& R, TPersistent* Instance)
            : FR(R), FInstance(R.FInstance), FPrevious(R.FPrevious), FPreviousKept(R.FPreviousKept)
        {
            R.FInstance = Instance;
            R.FPrevious = nullptr;
            R.FPreviousKept = false;
        }
        ~ListScope()
        {
            FR.FInstance = FInstance;
            FR.FPrevious = FPrevious;
            FR.FPreviousKept = FPreviousKept;
        }
        TReader& FR;
        TPersistent* FInstance;
        const FormProperty* FPrevious;
        bool FPreviousKept;
    } Scope(*this, Instance);
    for (const FormProperty& Prop : Props) {
        // FLine and FProperty point at the property being applied, so KeepProperty,
        // UnknownProperty and FixupReference can record it. They are saved and restored because a
        // collection item's properties overwrite them.
        const int Outer = FLine;
        const FormProperty* OuterProperty = FProperty;
        FLine = Prop.Line;
        FProperty = &Prop;
        const TKeptFormText* Kept = Instance->GetKeptFormText();
        const size_t KeptBefore = Kept ? Kept->Properties.size() : 0;
        try {
            ReadProperty(Instance, Prop);
            Kept = Instance->GetKeptFormText();
            // If the kept list grew, this property was kept. The next kept property then joins the
            // same run in MergeKept.
            FPreviousKept = Kept && Kept->Properties.size() > KeptBefore;
            FPrevious = &Prop;
        } catch (...) {
            FLine = Outer;
            FProperty = OuterProperty;
            // The innermost property (a collection item's) tells the line, its name and value.
            if (FLineTold)
                throw;
            // FLineTold stays set until the next ReadRootComponent, so every enclosing
            // ReadProperties rethrows without adding to the message.
            FLineTold = true;
            RethrowAtProperty(Prop.Name, ValueText(Prop.Value), Prop.Line);
        }
        FLine = Outer;
        FProperty = OuterProperty;
    }
}

// "Font.Name" walks the class property Font to its object and sets Name there. TStrings take
// their lines as "Strings", and objects with binary data take it as "Data".
void TReader::ReadProperty(TPersistent* Instance, const FormProperty& Prop)
{
    // Walks the dotted path. Each part before the last must name a property whose GetObject
    // returns a non-null object. For "Font.Name", Font is read on Instance and Name is then looked
    // up on the font object.
    TPersistent* Object = Instance;
    std::string_view Path = Prop.Name;
    for (size_t Dot = Path.find('.'); Dot != std::string_view::npos; Dot = Path.find('.')) {
        const std::string Part(Path.substr(0, Dot));
        const PropInfo* Info = Object->GetClassInfo()->FindProperty(Part);
        if (!Info)
            return UnknownProperty(Object, Part);
        if (!Info->GetObject)
            TypInfoDetail::InvalidValue(Format(PlatformText::SNoSubProperties, {Part}));
        Object = Info->GetObject(Object);
        if (!Object)
            TypInfoDetail::InvalidValue();
        Path.remove_prefix(Dot + 1);
    }
    const std::string Last(Path);
    if (const PropInfo* Info = Object->GetClassInfo()->FindProperty(Last)) {
        // A setter takes priority. Otherwise an object-valued property is filled by the value's
        // kind. A property with neither cannot be set from a form.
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
    UnknownProperty(Object, Last);
}

void TReader::UnknownProperty(TPersistent* Object, const std::string& Name)
{
    // Without KeepUnknownProperties this throws. Otherwise it reports once per upper-cased
    // Class.Name and keeps the property.
    if (!KeepUnknownProperties)
        throw EReadError(Format(PlatformText::SNoSuchProperty, {Object->ClassName(), Name}));
    Skipped(AnsiUpperCase(Object->ClassName() + "." + Name), FLine,
            Format(PlatformText::SKeptUnknownProperty, {Object->ClassName(), Name}));
    KeepProperty();
}

void TReader::KeepProperty()
{
    // Valid only while ReadProperties is applying a property. It stores a copy together with the
    // name of the previous property in the same list and whether that one was kept.
    if (!FInstance || !FProperty)
        TypInfoDetail::InvalidValue();
    FInstance->KeptFormText().Properties.push_back({*FProperty, FPrevious ? FPrevious->Name : std::string(), FPreviousKept});
}

void TReader::Skipped(const std::string& Key, int Line, const std::string& Message)
{
    // Keys are compared exactly, and callers upper-case them, so case variants are reported once.
    // FSkipTold is cleared at the start of each read.
    for (const std::string& Told : FSkipTold)
        if (Told == Key)
            return;
    FSkipTold.push_back(Key);
    if (OnSkipped)
        OnSkipped(Line, Message);
}

std::any TReader::MakeMethod(const std::string& MethodName) const
{
    // Handlers are looked up on the root class only. If none is found and OnMethodNotFound returns
    // true, the result is an empty std::any; otherwise this throws, naming the root class and the
    // method.
    const PublishedMethod* Method = FRoot->GetClassInfo()->FindMethod(MethodName);
    if (!Method && OnMethodNotFound && OnMethodNotFound(MethodName))
        return {};
    if (!Method)
        throw EReadError(Format(PlatformText::SNoSuchHandler, {FRoot->ClassName(), MethodName}));
    return Method->Make(FRoot);
}

void TReader::FixupReference(const std::string& ComponentName, std::function<void(TComponent*)> Apply)
{
    // The line, name and shortened value are captured now because FLine and FProperty move on
    // before the reference is resolved.
    FFixups.push_back(Fixup{ComponentName, std::move(Apply), FLine, FProperty ? FProperty->Name : std::string(),
                            FProperty ? ValueText(FProperty->Value) : std::string()});
}

// ---- Writing --------------------------------------------------------------------------------

namespace {

// Bounds recursion into nested object properties, including objects that refer back to each other.
// Deeper levels are left out without an error.
constexpr int MaxSubObjectDepth = 16;

void MergeKept(std::vector<FormProperty>& Out, const TPersistent* Object);

// Prefix accumulates the dotted path, for example "Font.". Properties are appended to Out in the
// order AllProperties gives.
void WriteProperties(TPersistent* Object, const std::string& Prefix, std::vector<FormProperty>& Out, int Depth)
{
    if (Depth > MaxSubObjectDepth)
        return;
    // The object header carries a component's name.
    const PropInfo* ComponentName = TComponent::StaticClassInfo().Properties.data();
    for (const PropInfo* P : Object->GetClassInfo()->AllProperties()) {
        // A pointer comparison, so it matches only the first entry of TComponent's own table.
        if (P == ComponentName)
            continue;
        if (P->Stored && !P->Stored(Object))
            continue;
        const std::string Name = Prefix + P->Name;
        if (P->GetObject) {
            TPersistent* Sub = P->GetObject(Object);
            if (!Sub)
                continue;
            // Written as "Name.Strings", which ReadProperty's Strings fallback reads back. An
            // empty list is not written.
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
                // Each item gets its own property list, with that item's kept properties merged
                // in.
                for (int I = 0; I < Collection->Count(); ++I) {
                    Items.Collection.emplace_back();
                    WriteProperties(Collection->Items(I), {}, Items.Collection.back(), Depth + 1);
                    MergeKept(Items.Collection.back(), Collection->Items(I));
                }
                Out.push_back({Name, std::move(Items)});
            } else {
                // Other objects are flattened into dotted names, such as "Font.Name". Their binary
                // data goes out as "Name.Data", which ReadProperty's Data fallback reads back.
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
        // Default is consulted only when there is no Stored predicate. A property whose Stored
        // returns true is written even when it holds its default.
        if (!P->Stored && P->Default && Value == *P->Default)
            continue;
        Out.push_back({Name, std::move(Value)});
    }
}

// Puts Object's kept properties back among those written from its tables, each run of them
// that stood together after the property it followed in the text.
void MergeKept(std::vector<FormProperty>& Out, const TPersistent* Object)
{
    const TKeptFormText* K = Object->GetKeptFormText();
    if (!K || K->Properties.empty())
        return;
    const auto& Kept = K->Properties;
    std::multimap<std::string, size_t> Runs;  // the upper-cased anchor -> where a run begins
    // A run starts at the first kept entry and at each entry that did not follow a kept one. For
    // example, X after "Left", then Y after X, then Z after "Top" gives runs LEFT to X,Y and TOP
    // to Z.
    for (size_t I = 0; I < Kept.size(); ++I)
        if (I == 0 || !Kept[I].AfterKept)
            Runs.emplace(AnsiUpperCase(Kept[I].After), I);
    std::vector<FormProperty> Merged;
    Merged.reserve(Out.size() + Kept.size());
    auto PlaceRun = [&](size_t Start) {
        for (size_t I = Start; I < Kept.size() && (I == Start || Kept[I].AfterKept); ++I)
            Merged.push_back(Kept[I].Property);
    };
    auto PlaceRunsAfter = [&](const std::string& Anchor) {
        auto [First, Last] = Runs.equal_range(AnsiUpperCase(Anchor));
        for (auto It = First; It != Last; ++It)
            PlaceRun(It->second);
        // Placed runs are erased, so a name written twice places its runs only once.
        Runs.erase(First, Last);
    };
    // Runs anchored to an empty name, the ones that came first in their list, go before
    // everything.
    PlaceRunsAfter({});
    for (FormProperty& P : Out) {
        const std::string Name = P.Name;
        Merged.push_back(std::move(P));
        PlaceRunsAfter(Name);
    }
    // Runs whose anchor was not written (it held its default now): last, in their order.
    std::vector<size_t> Rest;
    for (const auto& Run : Runs)
        Rest.push_back(Run.second);
    // The multimap is ordered by anchor, so sorting by index restores the order the runs had in
    // the text.
    std::sort(Rest.begin(), Rest.end());
    for (size_t Start : Rest)
        PlaceRun(Start);
    Out = std::move(Merged);
}

// Builds one object without children. A component with a kept class name is written with its
// properties exactly as they were read, nothing from its tables.
FormObject ComponentObject(TComponent* C)
{
    FormObject O;
    O.Name = C->GetName();
    O.ClassName = C->ClassName();
    if (const TKeptFormText* Kept = C->GetKeptFormText(); Kept && !Kept->ClassName.empty()) {
        O.ClassName = Kept->ClassName;
        for (const TKeptFormText::Kept& K : Kept->Properties)
            O.Properties.push_back(K.Property);
        return O;
    }
    WriteProperties(C, {}, O.Properties, 0);
    MergeKept(O.Properties, C);
    return O;
}

} // namespace

// Builds the tree from the components Root owns, placing each under its parent component.
FormObject WriteComponent(TComponent* Root)
{
    FormObject Form = ComponentObject(Root);
    const int N = Root->ComponentCount();
    // Parent of each owned component as an index among them; -1 places it under Root.
    std::vector<int> Parent(size_t(N), -1);
    for (int I = 0; I < N; ++I) {
        // A parent that is null, is Root, or is not owned by Root leaves the entry at -1.
        TComponent* P = Root->GetComponent(I)->GetParentComponent();
        for (int J = 0; P && P != Root && J < N; ++J)
            if (Root->GetComponent(J) == P && J != I)
                Parent[size_t(I)] = J;
    }
    // A parent chain that never reaches Root is a cycle: break it at Root.
    for (int I = 0; I < N; ++I) {
        int At = I;
        // Follows the chain for up to N+1 steps. A chain that reaches -1 does so within N steps;
        // otherwise it is a cycle. For A and B as each other's parents, A is moved under Root and
        // B then ends under A.
        for (int Steps = 0; At >= 0 && Steps <= N; ++Steps)
            At = Parent[size_t(At)];
        if (At >= 0)
            Parent[size_t(I)] = -1;
    }
    // Children are added in owned-component order. Cycles have been broken, so the recursion ends.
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

struct FormResource {
    // Keeps the name as registered for FormResourceNames, while the map key is upper-cased.
    std::string ClassName;  // as registered
    std::string Text;
    std::string FileName;
};

std::map<std::string, FormResource>& FormResources()
{
    // A function-local static is built on first use, so registering works even when called during
    // other objects' static initialization.
    static std::map<std::string, FormResource> Resources;
    return Resources;
}

// Inside a catch: "line N: ..." of the reader and parser becomes "File.dfm:N: ...".
[[noreturn]] void RethrowInFile(const std::string& FileName)
{
    try {
        throw;
    } catch (Exception& E) {
        const std::string& M = E.Message();
        size_t Pos = 5;
        int Line = 0;
        if (M.compare(0, 5, "line ") == 0)
            while (Pos < M.size() && M[Pos] >= '0' && M[Pos] <= '9' && Line < 100000000)
                Line = Line * 10 + (M[Pos++] - '0');
        if (Line > 0 && M.compare(Pos, 2, ": ") == 0)
            E.SetMessage(Format(PlatformText::SAtFileLine, {FileName, std::to_string(Line), M.substr(Pos + 2)}));
        else
            E.SetMessage(Format(PlatformText::SAtFile, {FileName, M}));
        throw;
    }
}

} // namespace

void RegisterFormResource(const std::string& ClassName, std::string_view Text, std::string_view FileName)
{
    // The key is upper-cased, so lookups ignore case and registering a name again replaces the
    // earlier text.
    FormResources()[AnsiUpperCase(ClassName)] = FormResource{ClassName, std::string(Text), std::string(FileName)};
}

const std::string* FindFormResource(const std::string& ClassName)
{
    auto It = FormResources().find(AnsiUpperCase(ClassName));
    // Returns nullptr when the class has no registered text.
    return It == FormResources().end() ? nullptr : &It->second.Text;
}

std::vector<std::string> FormResourceNames()
{
    std::vector<std::string> Names;
    // Names come back as registered, in upper-cased key order.
    for (const auto& [Key, Resource] : FormResources())
        Names.push_back(Resource.ClassName);
    return Names;
}

// Parses the registered text and reads it into Root. Warnings go to stderr as "name:line: warning:
// message", using the file name or, failing that, the class name.
void InitInheritedComponent(TComponent* Root, const std::string& ClassName)
{
    auto It = FormResources().find(AnsiUpperCase(ClassName));
    if (It == FormResources().end())
        throw EReadError(Format(PlatformText::SResNotFound, {ClassName}));
    const FormResource& Resource = It->second;
    const std::string& Named = Resource.FileName.empty() ? ClassName : Resource.FileName;
    try {
        TReader(Root).ReadRootComponent(ParseFormText(Resource.Text, [&](int Line, const std::string& Message) {
            std::fprintf(stderr, "%s:%d: warning: %s\n", Named.c_str(), Line, Message.c_str());
        }));
    } catch (...) {
        // Without a file name, the message keeps its "line N:" form.
        if (Resource.FileName.empty())
            throw;
        RethrowInFile(Resource.FileName);
    }
}
