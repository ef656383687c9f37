// SPDX-License-Identifier: MIT
// Run-time class information: per-class tables of published properties, fields and
// methods, and the class registry the form reader creates components from.
#pragma once

#include "platform/rtl/classes.h"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// ---- Values as a form file holds them --------------------------------------------------

struct FormProperty;

struct FormValue {
    enum class Kind : uint8_t { Integer, Float, String, Ident, Set, List, Collection, Binary };
    Kind Type = Kind::Integer;
    int64_t Int = 0;
    double Float = 0;
    AnsiString Text;                                   // String (cp1252) or Ident
    std::vector<FormValue> Items;                      // List items; Set members (as Ident)
    std::vector<std::vector<FormProperty>> Collection; // one property list per item
    std::vector<uint8_t> Bytes;                        // Binary

    static FormValue Integer(int64_t V);
    static FormValue Real(double V);
    static FormValue String(AnsiString V);
    static FormValue Ident(AnsiString V);
    static FormValue Boolean(bool V);
    bool operator==(const FormValue& O) const;
};

// One "Name = Value" line; Name may be a dotted path ("Font.Name").
struct FormProperty {
    std::string Name;
    FormValue Value;
    int Line = 0;  // where it stood in the text (0: not parsed); not compared
    bool operator==(const FormProperty& O) const { return Name == O.Name && Value == O.Value; }
};

// What the form reader kept of an object's text without applying it, written back as read by
// WriteComponent: properties the classic designer writes that mean nothing here (DesignSize,
// ExplicitLeft ...), properties no table names (read leniently), and for a stand-in of a class
// the reader does not know, that class's name and all of its properties.
struct TKeptFormText {
    struct Kept {
        FormProperty Property;
        // Where it goes back: after the property of this name, or (AfterKept) right after the
        // kept one before it; first when After is empty.
        std::string After;
        bool AfterKept = false;
    };
    std::string ClassName;  // a stand-in: the class the file names; only Properties are written
    std::vector<Kept> Properties;
    const FormProperty* Find(std::string_view Name) const;  // the last of that name; case-insensitive
};

// Defined here, where FormProperty is complete: making a FormValue builds its Collection.
inline FormValue FormValue::Integer(int64_t V) { FormValue R; R.Type = Kind::Integer; R.Int = V; return R; }
inline FormValue FormValue::Real(double V) { FormValue R; R.Type = Kind::Float; R.Float = V; return R; }
inline FormValue FormValue::String(AnsiString V) { FormValue R; R.Type = Kind::String; R.Text = std::move(V); return R; }
inline FormValue FormValue::Ident(AnsiString V) { FormValue R; R.Type = Kind::Ident; R.Text = std::move(V); return R; }
inline FormValue FormValue::Boolean(bool V) { return Ident(V ? "True" : "False"); }

// ---- Identifier maps (colours, cursors, enumerations) -------------------------------

struct IdentEntry { int64_t Value; const char* Name; };
struct IdentMap {
    std::vector<IdentEntry> Entries;
    // What one of the names is, for error messages: "colour", or an enumeration's type name.
    std::string What;
    std::optional<int64_t> ToValue(std::string_view Name) const;  // case-insensitive
    const char* ToName(int64_t Value) const;                      // nullptr when unnamed
    std::string NameList() const;                                 // "alNone, alTop, ..."
};

// An enumeration that form files name keeps its identifiers in one table beside it, checked
// against it when compiled:
//   inline constexpr EnumIdent<TAlign> AlignNames[] = {{alNone, "alNone"}, {alTop, "alTop"}, ...};
//   static_assert(NamesEveryEnumerator(AlignNames));
// The check holds when the table lists the enumerators from 0 up, each under its own spelling,
// and the enumeration has no further one; a property takes the table as &IdentsOf<AlignNames>().
template <class E>
struct EnumIdent {
    E Value;
    const char* Name;
};

namespace TypInfoDetail {
// The compiler's spelling of a constant in a template argument: "TAlign::alTop" for an
// enumerator, "(TAlign)9" for a value that has none. Empty for the latter.
template <auto V>
consteval std::string_view EnumeratorName()
{
    const std::string_view F = __PRETTY_FUNCTION__;
    const size_t At = F.find("V = ") + 4;
    const std::string_view S = F.substr(At, F.find_first_of(";]", At) - At);
    if (S.empty() || S[0] == '(') return {};
    const size_t Colon = S.rfind(':');
    return Colon == std::string_view::npos ? S : S.substr(Colon + 1);
}

// The compiler's spelling of a type, without namespaces: "TAlign".
template <class T>
consteval std::string_view TypeName()
{
    const std::string_view F = __PRETTY_FUNCTION__;
    const size_t At = F.find("T = ") + 4;
    std::string_view S = F.substr(At, F.find_first_of(";]", At) - At);
    const size_t Colon = S.rfind(':');
    return Colon == std::string_view::npos ? S : S.substr(Colon + 1);
}

template <class E, size_t N, size_t... I>
consteval bool NamesMatch(const EnumIdent<E> (&Names)[N], std::index_sequence<I...>)
{
    return ((Names[I].Value == E(I) && EnumeratorName<E(I)>() == std::string_view(Names[I].Name)) && ...) &&
           EnumeratorName<E(N)>().empty();
}
} // namespace TypInfoDetail

template <class E, size_t N>
consteval bool NamesEveryEnumerator(const EnumIdent<E> (&Names)[N])
{
    return TypInfoDetail::NamesMatch(Names, std::make_index_sequence<N>{});
}

// The identifier map of such a table, made on first use.
template <auto& Names>
const IdentMap& IdentsOf()
{
    static const IdentMap Map = [] {
        IdentMap M;
        for (const auto& Entry : Names) M.Entries.push_back({int64_t(Entry.Value), Entry.Name});
        M.What = TypInfoDetail::TypeName<decltype(Names[0].Value)>();
        return M;
    }();
    return Map;
}

// ---- Property descriptors ------------------------------------------------------------

class TReader;

enum class PropType : uint8_t { Integer, Float, Boolean, Enum, Set, String, Class, Event, Binary, IntegerList };

struct PropInfo {
    std::string Name;
    PropType Type = PropType::Integer;
    // Reads the current value in form-file form (writer, round trips). Empty for Class.
    std::function<FormValue(TPersistent*)> Get;
    // Stores a value read from a form file; raises EReadError on a value of the wrong kind.
    std::function<void(TPersistent*, const FormValue&, TReader&)> Set;
    // Whether the writer stores it; when empty, "differs from Default" (or always, with no Default).
    std::function<bool(TPersistent*)> Stored;
    std::optional<FormValue> Default;
    // Class properties: the owned sub-object ("Font", "Columns", "Picture"...).
    std::function<TPersistent*(TPersistent*)> GetObject;
    const IdentMap* Idents = nullptr;  // names for Enum, Set members, or named Integer values
};

// A published field: the form reader stores the component of that name in it.
struct PublishedField {
    std::string Name;
    std::function<void(TObject* Instance, TComponent* Value)> Bind;
};

// A published method: makes a bound event handler (a TEvent<...> in a std::any).
struct PublishedMethod {
    std::string Name;
    std::function<std::any(TObject* Instance)> Make;
};

struct ClassInfo {
    std::string Name;
    const ClassInfo* Parent = nullptr;
    std::function<TComponent*(TComponent* Owner)> Create;  // empty: not creatable by name
    std::vector<PropInfo> Properties;                      // own published properties, in order
    std::vector<PublishedField> Fields;
    std::vector<PublishedMethod> Methods;

    // Search this class and its ancestors, case-insensitively.
    const PropInfo* FindProperty(std::string_view AName) const;
    const PublishedField* FindField(std::string_view AName) const;
    const PublishedMethod* FindMethod(std::string_view AName) const;
    // All published properties, ancestors' first; a redeclared name keeps the ancestor's place.
    std::vector<const PropInfo*> AllProperties() const;
    bool InheritsFrom(const ClassInfo* AClass) const;
};

void RegisterClass(const ClassInfo& AClass);
// Registers a class by name whose table (the class's StaticClassInfo) is built only when a form
// first asks for the class: a program knows many classes and reads few. The name must be the
// table's; FindClass raises EStreamError when it is not.
struct ClassRef {
    std::string_view Name;
    const ClassInfo& (*Info)();
};
void RegisterClass(ClassRef AClass);
const ClassInfo* FindClass(std::string_view AName);  // nullptr when unknown; case-insensitive
// The names of the registered classes, in registration order (for tools that list them).
std::vector<std::string_view> RegisteredClassNames();

// ---- Property builders --------------------------------------------------------------
// Used in each class's table, e.g. IntProp<TControl>("Left", &TControl::GetLeft, &TControl::SetLeft, 0).

template <class C, class T>
PropInfo IntProp(std::string Name, T (C::*Get)() const, void (C::*Set)(T), std::optional<int64_t> Default,
                 const IdentMap* Idents = nullptr);
template <class C>
PropInfo FloatProp(std::string Name, float (C::*Get)() const, void (C::*Set)(float), std::optional<double> Default);
template <class C>
PropInfo BoolProp(std::string Name, bool (C::*Get)() const, void (C::*Set)(bool), std::optional<bool> Default);
template <class C, class E>
PropInfo EnumProp(std::string Name, E (C::*Get)() const, void (C::*Set)(E), std::optional<E> Default, const IdentMap* Names);
template <class C>
PropInfo StringProp(std::string Name, AnsiString (C::*Get)() const, void (C::*Set)(const AnsiString&),
                    std::optional<AnsiString> Default);
// Sets are bit masks: bit i set = member with value i in Names.
template <class C>
PropInfo SetProp(std::string Name, uint32_t (C::*Get)() const, void (C::*Set)(uint32_t), std::optional<uint32_t> Default,
                 const IdentMap* Names);
template <class C, class T>
PropInfo ClassProp(std::string Name, T* (C::*Get)() const);
template <class C, class E>
PropInfo EventProp(std::string Name, E C::*Field);
// A property the classic designer writes that means nothing at run time here (TextHeight,
// DesignSize, ExplicitLeft ...): its value is checked as Type (Integer, Boolean, or an
// IntegerList of Count integers), kept as read and written back where it stood; stored only
// when read. Default only documents what the designer assumes.
PropInfo DesignerProp(std::string Name, PropType Type, std::optional<FormValue> Default = std::nullopt, size_t Count = 2);

// Published field / method table entries.
template <class C, class T>
PublishedField Field(std::string Name, T* C::*Member);
template <class C, class... A>
PublishedMethod Method(std::string Name, void (C::*M)(A...));

#include "platform/rtl/typinfo_impl.h"
