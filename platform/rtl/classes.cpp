// SPDX-License-Identifier: MIT
#include "platform/rtl/classes.h"
#include "platform/rtl/typinfo.h"

#include <algorithm>

// ---- TObject ---------------------------------------------------------------------------

void TObject::Dispatch(void* Message)
{
    // TObject handles no message itself: every message passes to DefaultHandler, which ignores it.
    DefaultHandler(Message);
}

void TObject::DefaultHandler(void*) {}

const ClassInfo& TObject::StaticClassInfo()
{
    // The local static is built on first call and lives for the rest of the program; ClassName and
    // InheritsFrom both read whatever GetClassInfo returns.
    static const ClassInfo Info{"TObject"};
    return Info;
}

const ClassInfo* TObject::GetClassInfo() const
{
    return &StaticClassInfo();
}

std::string TObject::ClassName() const
{
    return GetClassInfo()->Name;
}

bool TObject::InheritsFrom(const ClassInfo* AClass) const
{
    return GetClassInfo()->InheritsFrom(AClass);
}

// ---- TPersistent --------------------------------------------------------------------------

namespace {

[[noreturn]] void AssignError(const TPersistent* Source, const TPersistent* Dest)
{
    // A null source is named "nil" in the message.
    const std::string From = Source ? Source->ClassName() : std::string("nil");
    throw EConvertError(Format("Cannot assign a %s to a %s", {From, Dest->ClassName()}));
}

} // namespace

TPersistent::TPersistent() = default;
TPersistent::~TPersistent() = default;

TKeptFormText& TPersistent::KeptFormText()
{
    // The object is made on first request and then kept, so objects that never ask carry none.
    if (!FKept)
        FKept = std::make_unique<TKeptFormText>();
    return *FKept;
}

void TPersistent::Assign(TPersistent* Source)
{
    // Assign hands the work to Source->AssignTo; the base AssignTo throws EConvertError, so the
    // call succeeds only when the source's class overrides AssignTo.
    if (!Source)
        AssignError(nullptr, this);
    Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest)
{
    AssignError(this, Dest);
}

void TPersistent::ReadBinaryData(const std::vector<uint8_t>&)
{
    throw EReadError(Format(PlatformText::SNoBinaryData, {ClassName()}));
}

const ClassInfo& TPersistent::StaticClassInfo()
{
    static const ClassInfo Info{"TPersistent", &TObject::StaticClassInfo()};
    return Info;
}

const ClassInfo* TPersistent::GetClassInfo() const
{
    return &StaticClassInfo();
}

// ---- TComponent ------------------------------------------------------------------------------

namespace {

// Only ASCII letters, digits and '_' pass, and the first character may not be a digit.
bool IsValidIdent(const std::string& S)
{
    auto Alpha = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; };
    if (S.empty() || !Alpha(S[0]))
        return false;
    return std::all_of(S.begin(), S.end(), [&](char C) { return Alpha(C) || (C >= '0' && C <= '9'); });
}

} // namespace

// InsertComponent adds this object to the owner's list and tells the owner's components of the
// arrival.
TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Destroying marks this object and everything it owns first. Partners on the free-notification
    // list are told next, then the owned components are deleted, and last the object leaves its
    // owner.
    Destroying();
    while (!FFreeNotifies.empty()) {
        TComponent* Other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // Each partner is popped and unlinked before it is told, so it is told once and its own
        // teardown cannot call back into this object.
        std::erase(Other->FFreeNotifies, this);
        Other->Notification(this, true);
    }
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::SetName(const std::string& AValue)
{
    if (AValue == FName)
        return;
    // An empty name is always accepted, even more than once. Any other name must be an identifier
    // not used by a sibling, compared without regard to case; renaming "button1" to "Button1"
    // passes because the match found is the object itself.
    if (!AValue.empty() && !IsValidIdent(AValue))
        throw EComponentError(Format(PlatformText::SInvalidComponentName, {AValue}));
    if (FOwner && !AValue.empty()) {
        TComponent* Other = FOwner->FindComponent(AValue);
        if (Other && Other != this)
            throw EComponentError(Format(PlatformText::SDuplicateComponentName, {AValue}));
    }
    FName = AValue;
}

TComponent* TComponent::FindComponent(const std::string& AName) const
{
    if (AName.empty())
        return nullptr;
    for (TComponent* C : FComponents)
        if (SameText(C->FName, AName))
            return C;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    // The component leaves any earlier owner first, so it is never in two lists; it is then
    // appended and Notification(false) runs.
    if (AComponent->FOwner)
        AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    Notification(AComponent, false);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    auto It = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (It == FComponents.end())
        return;
    // Listeners are told while the component is still in the list and still has its owner.
    Notification(AComponent, true);
    // Notification may have run code that changed the list.
    It = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (It != FComponents.end())
        FComponents.erase(It);
    AComponent->FOwner = nullptr;
}

// Newest first, so a component never outlives one created before it by the same owner.
void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* Instance = FComponents.back();
        FComponents.pop_back();
        // Clearing FOwner first makes the child's destructor skip RemoveComponent on a list that
        // is being emptied; the csDestroying guard turns this Destroying call into a no-op if the
        // state is already set.
        Instance->FOwner = nullptr;
        Instance->Destroying();
        delete Instance;
    }
}

void TComponent::Destroying()
{
    // The guard stops a repeat run, so each component in the tree is marked once.
    if (FComponentState.Contains(TComponentStateItem::csDestroying))
        return;
    FComponentState.Include(TComponentStateItem::csDestroying);
    for (TComponent* C : FComponents)
        C->Destroying();
}

void TComponent::Loaded()
{
    FComponentState.Exclude(TComponentStateItem::csLoading);
}

// Owned components may refer to the one that comes or goes, so they hear of it too.
void TComponent::Notification(TComponent* AComponent, bool Removing)
{
    // The list is walked backwards and the index checked again on each step, because a handler may
    // remove entries; if the list shrinks from 3 to 1 at I = 2, I = 1 is skipped by the check. The
    // component that comes or goes is not told about itself.
    for (size_t I = FComponents.size(); I-- > 0;)
        if (I < FComponents.size() && FComponents[I] != AComponent)
            FComponents[I]->Notification(AComponent, Removing);
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    // The link is kept on both sides without duplicates; null and self are ignored.
    if (!AComponent || AComponent == this)
        return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this) == AComponent->FFreeNotifies.end())
        AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (!AComponent)
        return;
    std::erase(FFreeNotifies, AComponent);
    std::erase(AComponent->FFreeNotifies, this);
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::SetComponentStateItem(TComponentStateItem I, bool On)
{
    if (On)
        FComponentState.Include(I);
    else
        FComponentState.Exclude(I);
}

namespace {

ClassInfo MakeComponentInfo()
{
    ClassInfo Info{"TComponent", &TPersistent::StaticClassInfo()};
    PropInfo Name;
    Name.Name = "Name";
    Name.Type = PropType::String;
    // Reading goes through SetName, so the identifier and duplicate checks apply to loaded names
    // too. A value that is not a string throws EReadError, and an empty name is not stored. Tag is
    // an integer property with a default of 0.
    Name.Get = [](TPersistent* P) { return FormValue::String(static_cast<TComponent*>(P)->GetName()); };
    Name.Set = [](TPersistent* P, const FormValue& V, TReader&) {
        if (V.Type != FormValue::Kind::String)
            throw EReadError(PlatformText::SNotAString);
        static_cast<TComponent*>(P)->SetName(V.Text);
    };
    Name.Stored = [](TPersistent* P) { return !static_cast<TComponent*>(P)->GetName().empty(); };
    Info.Properties.push_back(std::move(Name));
    Info.Properties.push_back(IntProp<TComponent, int>("Tag", &TComponent::GetTag, &TComponent::SetTag, 0));
    return Info;
}

} // namespace

const ClassInfo& TComponent::StaticClassInfo()
{
    static const ClassInfo Info = MakeComponentInfo();
    return Info;
}

const ClassInfo* TComponent::GetClassInfo() const
{
    return &StaticClassInfo();
}

// ---- Design-time registration --------------------------------------------------------------------------

namespace {

RegisterComponentsHook& ComponentsHook()
{
    // The hook is empty until SetRegisterComponentsHook sets it, and until then RegisterComponents
    // throws; a new hook replaces the one before it.
    static RegisterComponentsHook Hook;
    return Hook;
}

} // namespace

void RegisterComponents(const AnsiString& Page, std::initializer_list<TComponentClass> Classes)
{
    const RegisterComponentsHook& Hook = ComponentsHook();
    if (!Hook)
        throw EComponentError(PlatformText::SRegisterComponents);
    Hook(Page, std::vector<TComponentClass>(Classes));
}

void SetRegisterComponentsHook(RegisterComponentsHook Hook)
{
    ComponentsHook() = std::move(Hook);
}
