// SPDX-License-Identifier: MIT
// The property, field and method builders declared in typinfo.h. Included at its end.
#pragma once

#include "platform/rtl/typinfo.h"

#include <any>
#include <cmath>
#include <limits>
#include <type_traits>

// A component reference property ("PopupMenu = Menu1", "ActiveControl = Edit1"): written as
// the component's name, resolved by the reader once the whole form is read, so the
// component may come later in the file. PropType::Class without GetObject.
template <class C, class T>
PropInfo ComponentProp(std::string Name, T* (C::*Get)() const, void (C::*Set)(T*));
// StringProp for getters that return a reference.
template <class C>
PropInfo StringProp(std::string Name, const AnsiString& (C::*Get)() const, void (C::*Set)(const AnsiString&),
                    std::optional<AnsiString> Default);

namespace TypInfoDetail {

[[noreturn]] void InvalidValue();  // EReadError "Invalid property value"
// EReadError saying what is wrong with the value ("not a number"); the reader puts the property
// and the value before it.
[[noreturn]] void InvalidValue(const AnsiString& Why);
[[noreturn]] void OutOfRange(int64_t Low, int64_t High);
// An integer property's value that is neither a number of its range nor one of its names.
[[noreturn]] void NotAnInteger(const FormValue& V, const IdentMap* Idents);
// A value that is none of the names of an enumeration (or not a name at all).
[[noreturn]] void NotOneOf(const IdentMap* Names);
[[noreturn]] void NotASet(const IdentMap* Names);
[[noreturn]] void NotAMember(const FormValue& Item, const IdentMap* Names);
[[noreturn]] void NotAFloat(const FormValue& V);
[[noreturn]] void HandlerDoesNotFit(const std::string& MethodName);
// The class a property or field wants (for "not a TPopupMenu").
[[noreturn]] void NotOfClass(const std::string& ClassName);
[[noreturn]] void FieldHoldsOther(TObject* Instance, const std::string& Field, const std::string& Wanted,
                                  TComponent* Value);
// The double with the fewest digits that reads back to V as a single (V itself for
// non-finite values): how single-precision properties travel in form files.
double ShortestSingle(float V);
// Hands a list, collection or binary value to a class property's sub-object.
void AssignToObject(TPersistent* Object, const FormValue& Value, TReader& Reader);
std::any MakeMethod(TReader& Reader, const std::string& MethodName);
void FixupReference(TReader& Reader, const std::string& ComponentName, std::function<void(TComponent*)> Apply);
// Keeps the property being read, as read, on the object being read (TReader::KeepProperty).
void KeepProperty(TReader& Reader);

// 32-bit unsigned values (TColor) travel as signed 32-bit integers, as the platform stores them.
template <class T>
int64_t ToFormInt(T V)
{
    if constexpr (std::is_unsigned_v<T> && sizeof(T) == 4)
        return int64_t(int32_t(V));
    else
        return int64_t(V);
}

// Accepts the range of T and the same bits read with the other signedness ($FFFFFFFF for an int).
template <class T>
bool FitsIn(int64_t V)
{
    if constexpr (sizeof(T) >= 8) {
        return std::is_signed_v<T> || V >= 0;
    } else {
        using S = std::make_signed_t<T>;
        using U = std::make_unsigned_t<T>;
        return V >= int64_t(std::numeric_limits<S>::min()) && V <= int64_t(std::numeric_limits<U>::max());
    }
}

// What FitsIn accepts, as the error says it.
template <class T>
[[noreturn]] void OutOfRangeOf()
{
    if constexpr (sizeof(T) >= 8) {
        OutOfRange(std::is_signed_v<T> ? std::numeric_limits<int64_t>::min() : 0, std::numeric_limits<int64_t>::max());
    } else {
        using S = std::make_signed_t<T>;
        using U = std::make_unsigned_t<T>;
        OutOfRange(int64_t(std::numeric_limits<S>::min()), int64_t(std::numeric_limits<U>::max()));
    }
}

template <class T>
FormValue IntValue(T V, const IdentMap* Idents)
{
    if (Idents) {
        if (const char* Name = Idents->ToName(int64_t(V)))
            return FormValue::Ident(Name);
        if (const char* Name = Idents->ToName(ToFormInt(V)))
            return FormValue::Ident(Name);
    }
    return FormValue::Integer(ToFormInt(V));
}

inline FormValue SetValue(uint32_t Mask, const IdentMap* Names)
{
    FormValue R;
    R.Type = FormValue::Kind::Set;
    for (unsigned Bit = 0; Bit < 32; ++Bit)
        if (Mask & (1u << Bit))
            if (const char* Name = Names ? Names->ToName(Bit) : nullptr)
                R.Items.push_back(FormValue::Ident(Name));
    return R;
}

// An event property's value: the handler of Root that the name gives, an unbound name when the
// reader was told to leave it so, or an error.
template <class E>
E EventValue(const FormValue& V, TReader& Reader)
{
    if (V.Type != FormValue::Kind::Ident)
        InvalidValue(PlatformText::SNotAHandlerName);
    const std::any Handler = MakeMethod(Reader, V.Text);
    if (!Handler.has_value())
        return E::Unbound(V.Text);
    const E* Event = std::any_cast<E>(&Handler);
    if (!Event)
        HandlerDoesNotFit(V.Text);
    return *Event;
}

} // namespace TypInfoDetail

template <class C, class T>
PropInfo IntProp(std::string Name, T (C::*Get)() const, void (C::*Set)(T), std::optional<int64_t> Default,
                 const IdentMap* Idents)
{
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "IntProp takes integer properties");
    PropInfo P;
    P.Name = std::move(Name);
    P.Type = PropType::Integer;
    P.Idents = Idents;
    P.Get = [Get, Idents](TPersistent* O) { return TypInfoDetail::IntValue<T>((static_cast<C*>(O)->*Get)(), Idents); };
    P.Set = [Set, Idents](TPersistent* O, const FormValue& V, TReader&) {
        int64_t N = 0;
        if (V.Type == FormValue::Kind::Integer) {
            N = V.Int;
        } else if (V.Type == FormValue::Kind::Ident && Idents) {
            auto Found = Idents->ToValue(V.Text);
            if (!Found)
                TypInfoDetail::NotAnInteger(V, Idents);
            N = *Found;
        } else {
            TypInfoDetail::NotAnInteger(V, Idents);
        }
        if (!TypInfoDetail::FitsIn<T>(N))
            TypInfoDetail::OutOfRangeOf<T>();
        (static_cast<C*>(O)->*Set)(static_cast<T>(N));
    };
    if (Default)
        P.Default = TypInfoDetail::IntValue<T>(static_cast<T>(*Default), Idents);
    return P;
}

template <class C>
PropInfo FloatProp(std::string Name, float (C::*Get)() const, void (C::*Set)(float), std::optional<double> Default)
{
    PropInfo P;
    P.Name = std::move(Name);
    P.Type = PropType::Float;
    // The reader takes finite numbers only: an infinity (a text beyond the single range read
    // as a number) is written as the nearest finite single, so what shows can be saved.
    P.Get = [Get](TPersistent* O) {
        float V = (static_cast<C*>(O)->*Get)();
        if (std::isinf(V)) V = std::copysign(std::numeric_limits<float>::max(), V);
        return FormValue::Real(TypInfoDetail::ShortestSingle(V));
    };
    P.Set = [Set](TPersistent* O, const FormValue& V, TReader&) {
        double D = 0;
        if (V.Type == FormValue::Kind::Integer)
            D = double(V.Int);
        else if (V.Type == FormValue::Kind::Float)
            D = V.Float;
        else
            TypInfoDetail::NotAFloat(V);
        const float F = ExtendedToSingle(D);
        if (!std::isfinite(F))
            TypInfoDetail::NotAFloat(V);
        (static_cast<C*>(O)->*Set)(F);
    };
    // Compared as the float the property holds, so a default such as 0.1 still matches.
    if (Default)
        P.Default = FormValue::Real(TypInfoDetail::ShortestSingle(ExtendedToSingle(*Default)));
    return P;
}

template <class C>
PropInfo BoolProp(std::string Name, bool (C::*Get)() const, void (C::*Set)(bool), std::optional<bool> Default)
{
    PropInfo P;
    P.Name = std::move(Name);
    P.Type = PropType::Boolean;
    P.Get = [Get](TPersistent* O) { return FormValue::Boolean((static_cast<C*>(O)->*Get)()); };
    P.Set = [Set](TPersistent* O, const FormValue& V, TReader&) {
        if (V.Type == FormValue::Kind::Ident && SameText(V.Text, "True"))
            (static_cast<C*>(O)->*Set)(true);
        else if (V.Type == FormValue::Kind::Ident && SameText(V.Text, "False"))
            (static_cast<C*>(O)->*Set)(false);
        else
            TypInfoDetail::InvalidValue(PlatformText::SNotABoolean);
    };
    if (Default)
        P.Default = FormValue::Boolean(*Default);
    return P;
}

template <class C, class E>
PropInfo EnumProp(std::string Name, E (C::*Get)() const, void (C::*Set)(E), std::optional<E> Default, const IdentMap* Names)
{
    auto ToValue = [Names](E V) {
        const int64_t N = int64_t(V);
        const char* Ident = Names ? Names->ToName(N) : nullptr;
        return Ident ? FormValue::Ident(Ident) : FormValue::Integer(N);
    };
    PropInfo P;
    P.Name = std::move(Name);
    P.Type = PropType::Enum;
    P.Idents = Names;
    P.Get = [Get, ToValue](TPersistent* O) { return ToValue((static_cast<C*>(O)->*Get)()); };
    P.Set = [Set, Names](TPersistent* O, const FormValue& V, TReader&) {
        if (V.Type != FormValue::Kind::Ident || !Names)
            TypInfoDetail::NotOneOf(Names);
        auto Found = Names->ToValue(V.Text);
        if (!Found)
            TypInfoDetail::NotOneOf(Names);
        (static_cast<C*>(O)->*Set)(static_cast<E>(*Found));
    };
    if (Default)
        P.Default = ToValue(*Default);
    return P;
}

template <class C>
PropInfo StringProp(std::string Name, AnsiString (C::*Get)() const, void (C::*Set)(const AnsiString&),
                    std::optional<AnsiString> Default)
{
    PropInfo P;
    P.Name = std::move(Name);
    P.Type = PropType::String;
    P.Get = [Get](TPersistent* O) { return FormValue::String((static_cast<C*>(O)->*Get)()); };
    P.Set = [Set](TPersistent* O, const FormValue& V, TReader&) {
        if (V.Type != FormValue::Kind::String)
            TypInfoDetail::InvalidValue(PlatformText::SNotAString);
        (static_cast<C*>(O)->*Set)(V.Text);
    };
    if (Default)
        P.Default = FormValue::String(*Default);
    return P;
}

template <class C>
PropInfo StringProp(std::string Name, const AnsiString& (C::*Get)() const, void (C::*Set)(const AnsiString&),
                    std::optional<AnsiString> Default)
{
    PropInfo P;
    P.Name = std::move(Name);
    P.Type = PropType::String;
    P.Get = [Get](TPersistent* O) { return FormValue::String((static_cast<C*>(O)->*Get)()); };
    P.Set = [Set](TPersistent* O, const FormValue& V, TReader&) {
        if (V.Type != FormValue::Kind::String)
            TypInfoDetail::InvalidValue(PlatformText::SNotAString);
        (static_cast<C*>(O)->*Set)(V.Text);
    };
    if (Default)
        P.Default = FormValue::String(*Default);
    return P;
}

template <class C>
PropInfo SetProp(std::string Name, uint32_t (C::*Get)() const, void (C::*Set)(uint32_t), std::optional<uint32_t> Default,
                 const IdentMap* Names)
{
    PropInfo P;
    P.Name = std::move(Name);
    P.Type = PropType::Set;
    P.Idents = Names;
    P.Get = [Get, Names](TPersistent* O) { return TypInfoDetail::SetValue((static_cast<C*>(O)->*Get)(), Names); };
    P.Set = [Set, Names](TPersistent* O, const FormValue& V, TReader&) {
        if (V.Type != FormValue::Kind::Set || !Names)
            TypInfoDetail::NotASet(Names);
        uint32_t Mask = 0;
        for (const FormValue& Item : V.Items) {
            auto Bit = Item.Type == FormValue::Kind::Ident ? Names->ToValue(Item.Text) : std::nullopt;
            if (!Bit || *Bit < 0 || *Bit > 31)
                TypInfoDetail::NotAMember(Item, Names);
            Mask |= 1u << unsigned(*Bit);
        }
        (static_cast<C*>(O)->*Set)(Mask);
    };
    if (Default)
        P.Default = TypInfoDetail::SetValue(*Default, Names);
    return P;
}

template <class C, class T>
PropInfo ClassProp(std::string Name, T* (C::*Get)() const)
{
    static_assert(std::is_base_of_v<TPersistent, T>, "class properties hold persistent objects");
    PropInfo P;
    P.Name = std::move(Name);
    P.Type = PropType::Class;
    P.GetObject = [Get](TPersistent* O) -> TPersistent* { return (static_cast<C*>(O)->*Get)(); };
    P.Set = [Get](TPersistent* O, const FormValue& V, TReader& R) {
        TypInfoDetail::AssignToObject((static_cast<C*>(O)->*Get)(), V, R);
    };
    return P;
}

template <class C, class T>
PropInfo ComponentProp(std::string Name, T* (C::*Get)() const, void (C::*Set)(T*))
{
    static_assert(std::is_base_of_v<TComponent, T>, "component references point at components");
    PropInfo P;
    P.Name = std::move(Name);
    P.Type = PropType::Class;
    P.Get = [Get](TPersistent* O) {
        T* Target = (static_cast<C*>(O)->*Get)();
        return FormValue::Ident(Target ? Target->GetName() : std::string());
    };
    P.Stored = [Get](TPersistent* O) {
        T* Target = (static_cast<C*>(O)->*Get)();
        return Target && !Target->GetName().empty();
    };
    P.Set = [Set](TPersistent* O, const FormValue& V, TReader& R) {
        if (V.Type != FormValue::Kind::Ident)
            TypInfoDetail::InvalidValue(PlatformText::SNotAComponentName);
        TypInfoDetail::FixupReference(R, V.Text, [O, Set](TComponent* Found) {
            T* Target = dynamic_cast<T*>(Found);
            if (!Target)
                TypInfoDetail::NotOfClass(T::StaticClassInfo().Name);
            (static_cast<C*>(O)->*Set)(Target);
        });
    };
    return P;
}

template <class C, class E>
PropInfo EventProp(std::string Name, E C::*Field)
{
    PropInfo P;
    P.Name = std::move(Name);
    P.Type = PropType::Event;
    P.Get = [Field](TPersistent* O) { return FormValue::Ident((static_cast<C*>(O)->*Field).MethodName()); };
    P.Stored = [Field](TPersistent* O) { return !(static_cast<C*>(O)->*Field).MethodName().empty(); };
    P.Set = [Field](TPersistent* O, const FormValue& V, TReader& R) {
        static_cast<C*>(O)->*Field = TypInfoDetail::EventValue<E>(V, R);
    };
    return P;
}

template <class C, class T>
PublishedField Field(std::string Name, T* C::*Member)
{
    static_assert(std::is_base_of_v<TComponent, T>, "published fields hold components");
    std::string Bound = Name;
    return PublishedField{std::move(Name), [Member, Bound](TObject* Instance, TComponent* Value) {
        T* Typed = dynamic_cast<T*>(Value);
        if (Value && !Typed)
            TypInfoDetail::FieldHoldsOther(Instance, Bound, T::StaticClassInfo().Name, Value);
        static_cast<C*>(Instance)->*Member = Typed;
    }};
}

template <class C, class... A>
PublishedMethod Method(std::string Name, void (C::*M)(A...))
{
    std::string Bound = Name;
    return PublishedMethod{std::move(Name), [M, Bound](TObject* Instance) {
        C* Target = static_cast<C*>(Instance);
        return std::any(
            TEvent<A...>([Target, M](A... Args) { (Target->*M)(std::forward<A>(Args)...); }, Bound, Instance));
    }};
}
