// SPDX-License-Identifier: MIT
#include "platform/rtl/typinfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

bool FormValue::operator==(const FormValue& O) const
{
    // Values of different kinds never compare equal, so Integer 1 and Float 1.0 differ; within a
    // kind, only the member that kind uses is compared, e.g. Text for String and Ident,
    // case-sensitively.
    if (Type != O.Type)
        return false;
    switch (Type) {
    case Kind::Integer: return Int == O.Int;
    // Compared as doubles, so a NaN value is not equal to itself.
    case Kind::Float: return Float == O.Float;
    case Kind::String:
    case Kind::Ident: return Text == O.Text;
    case Kind::Set:
    case Kind::List: return Items == O.Items;
    // Compares each item's property list through FormProperty::operator==, which ignores Line.
    case Kind::Collection: return Collection == O.Collection;
    case Kind::Binary: return Bytes == O.Bytes;
    }
    return false;
}

const FormProperty* TKeptFormText::Find(std::string_view Name) const
{
    // Searched from the back, so when the text had a name twice the later kept property wins.
    for (auto It = Properties.rbegin(); It != Properties.rend(); ++It)
        if (SameText(It->Property.Name, Name))
            return &It->Property;
    return nullptr;
}

std::optional<int64_t> IdentMap::ToValue(std::string_view Name) const
{
    // The first entry matching the name case-insensitively wins; ToName likewise returns the first
    // name of a value that several names share.
    for (const IdentEntry& E : Entries)
        if (SameText(E.Name, Name))
            return E.Value;
    return std::nullopt;
}

const char* IdentMap::ToName(int64_t Value) const
{
    for (const IdentEntry& E : Entries)
        if (E.Value == Value)
            return E.Name;
    return nullptr;
}

std::string IdentMap::NameList() const
{
    std::string List;
    for (const IdentEntry& E : Entries) {
        // Example: entries alNone and alTop give "alNone, alTop"; an empty map gives an empty
        // string.
        if (!List.empty())
            List += ", ";
        List += E.Name;
    }
    return List;
}

// ---- ClassInfo ---------------------------------------------------------------------------

namespace {

template <class T>
const T* FindIn(const ClassInfo* Class, std::vector<T> ClassInfo::*List, std::string_view Name)
{
    // Walks from the class up through Parent, so a name redeclared in a descendant is found there
    // before the ancestor's; the member pointer picks which of the three lists is searched.
    for (; Class; Class = Class->Parent)
        for (const T& Item : Class->*List)
            if (SameText(Item.Name, Name))
                return &Item;
    return nullptr;
}

} // namespace

const PropInfo* ClassInfo::FindProperty(std::string_view AName) const
{
    return FindIn(this, &ClassInfo::Properties, AName);
}

const PublishedField* ClassInfo::FindField(std::string_view AName) const
{
    return FindIn(this, &ClassInfo::Fields, AName);
}

const PublishedMethod* ClassInfo::FindMethod(std::string_view AName) const
{
    return FindIn(this, &ClassInfo::Methods, AName);
}

std::vector<const PropInfo*> ClassInfo::AllProperties() const
{
    std::vector<const ClassInfo*> Chain;
    // The chain is collected from the class upward and walked in reverse, so the root's properties
    // come first.
    for (const ClassInfo* C = this; C; C = C->Parent)
        Chain.push_back(C);
    std::vector<const PropInfo*> All;
    for (auto It = Chain.rbegin(); It != Chain.rend(); ++It) {
        for (const PropInfo& P : (*It)->Properties) {
            // A redeclared name replaces the pointer in place, keeping the ancestor's position but
            // using the descendant's descriptor: base Left, Top with a derived Left and Width
            // gives Left (derived), Top, Width.
            auto Same = std::find_if(All.begin(), All.end(), [&](const PropInfo* Q) { return SameText(Q->Name, P.Name); });
            if (Same != All.end())
                *Same = &P;
            else
                All.push_back(&P);
        }
    }
    return All;
}

bool ClassInfo::InheritsFrom(const ClassInfo* AClass) const
{
    // Compares table addresses: a class inherits from itself, and a different table with the same
    // name does not match.
    for (const ClassInfo* C = this; C; C = C->Parent)
        if (C == AClass)
            return true;
    return false;
}

// ---- Class registry -----------------------------------------------------------------------

namespace {

// A class known by name; its table is looked up the first time the name is asked for.
struct Registered {
    std::string_view Name;
    const ClassInfo& (*Get)() = nullptr;
    // RegisterClass with a table fills Info; RegisterClass with a ClassRef fills Get and leaves
    // Info for Table() to fill.
    const ClassInfo* Info = nullptr;

    const ClassInfo& Table()
    {
        if (!Info) {
            Info = &Get();
            // Checked when the table is first built: a ClassRef named "TFoo" whose function
            // returns a table named "TBar" raises EStreamError at lookup, not at registration.
            if (!SameText(Info->Name, Name))
                throw EStreamError(Format("The class registered as %s is named %s", {std::string(Name), Info->Name}));
        }
        return *Info;
    }
};

std::vector<Registered>& Registry()
{
    // A function-local static, so registration from other files' static initializers finds the
    // vector already constructed.
    static std::vector<Registered> Classes;
    return Classes;
}

void Register(Registered R)
{
    for (Registered& C : Registry()) {
        // Names collide case-insensitively: "TButton" and "tbutton" are one entry.
        if (!SameText(C.Name, R.Name)) continue;
        // The same class again is no news; only a name taken twice builds the tables to compare.
        if (R.Get && C.Get == R.Get) return;
        // Otherwise the two tables are compared by address, which builds the registered one
        // through Table() and calls a ClassRef's function; the same address means one class
        // registered twice and is accepted.
        if (&C.Table() == (R.Info ? R.Info : &R.Get())) return;
        throw EStreamError(Format("A class named %s already exists", {std::string(R.Name)}));
    }
    // New names are appended, keeping the order RegisteredClassNames reports.
    Registry().push_back(R);
}

} // namespace

void RegisterClass(const ClassInfo& AClass)
{
    // Name views AClass.Name, so the table must outlive its registration.
    Register({.Name = AClass.Name, .Info = &AClass});
}

void RegisterClass(ClassRef AClass)
{
    // The name is the view the caller gave, so its characters must stay valid as long as the
    // registry is used, as a string literal's do.
    Register({.Name = AClass.Name, .Get = AClass.Info});
}

const ClassInfo* FindClass(std::string_view AName)
{
    // Looking up a class registered through a ClassRef builds its table on first use and may raise
    // EStreamError for a name mismatch.
    for (Registered& C : Registry())
        if (SameText(C.Name, AName))
            return &C.Table();
    return nullptr;
}

std::vector<std::string_view> RegisteredClassNames()
{
    std::vector<std::string_view> Names;
    for (const Registered& C : Registry()) Names.push_back(C.Name);
    return Names;
}

// ---- Builder support ---------------------------------------------------------------------

namespace TypInfoDetail {

void InvalidValue()
{
    // Every helper in this namespace ends by throwing EReadError; none returns to its caller.
    throw EReadError(PlatformText::SInvalidPropertyValue);
}

void InvalidValue(const AnsiString& Why)
{
    throw EReadError(Why);
}

void OutOfRange(int64_t Low, int64_t High)
{
    InvalidValue(Format(PlatformText::SOutOfRange, {std::to_string(Low), std::to_string(High)}));
}

void NotAnInteger(const FormValue& V, const IdentMap* Idents)
{
    // The map's own noun is used only when it has one and the value is not a Float; a Float gets
    // the whole-number message instead.
    if (Idents && !Idents->What.empty() && V.Type != FormValue::Kind::Float)
        InvalidValue(Format(PlatformText::SNotA, {Idents->What}));
    InvalidValue(V.Type == FormValue::Kind::Float ? PlatformText::SNotAWholeNumber : PlatformText::SNotANumber);
}

void NotOneOf(const IdentMap* Names)
{
    if (!Names)
        InvalidValue();
    InvalidValue(Format(PlatformText::SNotOneOf, {Names->What, Names->NameList()}));
}

void NotASet(const IdentMap* Names)
{
    if (!Names)
        InvalidValue();
    InvalidValue(Format(PlatformText::SNotASetOf, {Names->What, Names->NameList()}));
}

void NotAMember(const FormValue& Item, const IdentMap* Names)
{
    // A non-identifier item means the value as a whole is not such a set; NotASet throws, so the
    // line below runs only for identifiers.
    if (Item.Type != FormValue::Kind::Ident)
        NotASet(Names);
    InvalidValue(Format(PlatformText::SMemberNotOneOf, {Item.Text, Names->What, Names->NameList()}));
}

void NotAFloat(const FormValue& V)
{
    if (V.Type != FormValue::Kind::Integer && V.Type != FormValue::Kind::Float)
        InvalidValue(PlatformText::SNotANumber);
    // Finite as a double, beyond the single range.
    char Max[32];
    // to_chars without a format gives the shortest text that reads back as the largest single; the
    // fixed text is used only if that call fails.
    auto [End, Ec] = std::to_chars(Max, Max + sizeof Max, std::numeric_limits<float>::max());
    const std::string High = Ec == std::errc() ? std::string(Max, End) : std::string("3.4e38");
    InvalidValue(Format(PlatformText::SOutOfRange, {"-" + High, High}));
}

void HandlerDoesNotFit(const std::string& MethodName)
{
    InvalidValue(Format(PlatformText::SHandlerDoesNotFit, {MethodName}));
}

void NotOfClass(const std::string& ClassName)
{
    InvalidValue(Format(PlatformText::SNotA, {ClassName}));
}

void FieldHoldsOther(TObject* Instance, const std::string& Field, const std::string& Wanted, TComponent* Value)
{
    InvalidValue(Format(PlatformText::SFieldHoldsOther, {Instance->ClassName(), Field, Wanted, Value->ClassName()}));
}

double ShortestSingle(float V)
{
    // Infinities and NaNs widen unchanged; only finite values go through decimal text.
    if (!std::isfinite(V))
        return double(V);
    char Buf[32];
    // The float's shortest decimal read back as a double: 0.1f becomes 0.1 rather than
    // 0.100000001490116..., so written values look as typed.
    auto [End, Ec] = std::to_chars(Buf, Buf + sizeof Buf, V);
    double D = 0;
    if (Ec != std::errc() || std::from_chars(Buf, End, D).ec != std::errc())
        return double(V);
    // Rounding the decimal to a double and that to a single could in principle cross a halfway
    // point; the exact value is the fallback then.
    return ExtendedToSingle(D) == V ? D : double(V);
}

} // namespace TypInfoDetail

// ---- Designer properties -------------------------------------------------------------------

PropInfo DesignerProp(std::string Name, PropType Type, std::optional<FormValue> Default, size_t Count)
{
    PropInfo P;
    // Copied rather than moved, because the Stored lambda below captures Name as well.
    P.Name = Name;
    P.Type = Type;
    P.Default = std::move(Default);
    // Stored only when the object kept this name from its text, so a designer property absent from
    // the file is never written.
    P.Stored = [Name](TPersistent* O) {
        const TKeptFormText* Kept = O->GetKeptFormText();
        return Kept && Kept->Find(Name);
    };
    // Neither the object nor the value is applied; once the value's kind passes the checks, the
    // reader goes to KeepProperty.
    P.Set = [Type, Count](TPersistent*, const FormValue& V, TReader& R) {
        using K = FormValue::Kind;
        switch (Type) {
        case PropType::Boolean:
            // Booleans arrive as identifiers; True and False match in any case, e.g. "TRUE", and
            // anything else raises.
            if (V.Type != K::Ident || (!SameText(V.Text, "True") && !SameText(V.Text, "False")))
                TypInfoDetail::InvalidValue(PlatformText::SNotABoolean);
            break;
        case PropType::IntegerList:
            // Count is captured when the descriptor is built: with the default of 2, the value
            // must be a list of exactly two Integer items.
            if (V.Type != K::List || V.Items.size() != Count ||
                std::any_of(V.Items.begin(), V.Items.end(), [](const FormValue& I) { return I.Type != K::Integer; }))
                TypInfoDetail::InvalidValue(Format(PlatformText::SNotAListOfIntegers, {std::to_string(Count)}));
            break;
        default:
            // Every other PropType, Integer included, needs an Integer value; a Float is named in
            // its own message.
            if (V.Type != K::Integer)
                TypInfoDetail::InvalidValue(V.Type == K::Float ? PlatformText::SNotAWholeNumber : PlatformText::SNotANumber);
            break;
        }
        TypInfoDetail::KeepProperty(R);
    };
    return P;
}
