// SPDX-License-Identifier: MIT
#include "platform/rtl/classes.h"
#include "platform/rtl/typinfo.h"

#include <algorithm>

// ---- TObject ---------------------------------------------------------------------------

void TObject::Dispatch(void* Message)
{
    DefaultHandler(Message);
}

void TObject::DefaultHandler(void*) {}

const ClassInfo& TObject::StaticClassInfo()
{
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
    const std::string From = Source ? Source->ClassName() : std::string("nil");
    throw EConvertError(Format("Cannot assign a %s to a %s", {From, Dest->ClassName()}));
}

} // namespace

void TPersistent::Assign(TPersistent* Source)
{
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
    throw EReadError(RtlText::SInvalidPropertyValue);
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

bool IsValidIdent(const std::string& S)
{
    auto Alpha = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; };
    if (S.empty() || !Alpha(S[0]))
        return false;
    return std::all_of(S.begin(), S.end(), [&](char C) { return Alpha(C) || (C >= '0' && C <= '9'); });
}

} // namespace

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Destroying();
    while (!FFreeNotifies.empty()) {
        TComponent* Other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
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
    if (!AValue.empty() && !IsValidIdent(AValue))
        throw EComponentError(Format("'%s' is not a valid component name", {AValue}));
    if (FOwner && !AValue.empty()) {
        TComponent* Other = FOwner->FindComponent(AValue);
        if (Other && Other != this)
            throw EComponentError(Format("A component named %s already exists", {AValue}));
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
        Instance->FOwner = nullptr;
        Instance->Destroying();
        delete Instance;
    }
}

void TComponent::Destroying()
{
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
    for (size_t I = FComponents.size(); I-- > 0;)
        if (I < FComponents.size() && FComponents[I] != AComponent)
            FComponents[I]->Notification(AComponent, Removing);
}

void TComponent::FreeNotification(TComponent* AComponent)
{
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
    Name.Get = [](TPersistent* P) { return FormValue::String(static_cast<TComponent*>(P)->GetName()); };
    Name.Set = [](TPersistent* P, const FormValue& V, TReader&) {
        if (V.Type != FormValue::Kind::String)
            throw EReadError(RtlText::SInvalidPropertyValue);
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

// ---- Collections ------------------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* ACollection) : FCollection(ACollection)
{
    if (FCollection) {
        FCollection->FItems.push_back(this);
        FCollection->Changed(nullptr);
    }
}

TCollectionItem::~TCollectionItem()
{
    if (FCollection) {
        auto& Items = FCollection->FItems;
        Items.erase(std::remove(Items.begin(), Items.end(), this), Items.end());
        FCollection->Changed(nullptr);
    }
}

int TCollectionItem::GetIndex() const
{
    if (!FCollection)
        return -1;
    const auto& Items = FCollection->FItems;
    return static_cast<int>(std::find(Items.begin(), Items.end(), this) - Items.begin());
}

void TCollectionItem::Changed(bool AllItems)
{
    if (FCollection)
        FCollection->Changed(AllItems ? nullptr : this);
}

const ClassInfo& TCollectionItem::StaticClassInfo()
{
    static const ClassInfo Info{"TCollectionItem", &TPersistent::StaticClassInfo()};
    return Info;
}

const ClassInfo* TCollectionItem::GetClassInfo() const
{
    return &StaticClassInfo();
}

TCollection::~TCollection()
{
    FUpdateCount = 1;  // no Update calls into a half-destroyed derived class
    Clear();
}

TCollectionItem* TCollection::AddItem()
{
    if (!FFactory)
        throw EInvalidOperation("Collection has no item class");
    TCollectionItem* Item = FFactory(this);
    if (Item && Item->FCollection != this)
        throw EInvalidOperation("Collection item was made for another collection");
    return Item;
}

TCollectionItem* TCollection::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError(Format(RtlText::SListIndexError, {IntToStr(Index)}));
    return FItems[size_t(Index)];
}

void TCollection::Delete(int Index)
{
    delete Items(Index);
}

void TCollection::Clear()
{
    if (FItems.empty())
        return;
    UpdateScope Update(*this);
    while (!FItems.empty()) {
        TCollectionItem* Item = FItems.back();
        FItems.pop_back();
        Item->FCollection = nullptr;
        delete Item;
    }
}

void TCollection::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TCollection*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    if (Other == this)
        return;
    UpdateScope Update(*this);
    Clear();
    for (TCollectionItem* Item : Other->FItems)
        AddItem()->Assign(Item);
}

void TCollection::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Changed(TCollectionItem* Item)
{
    if (FUpdateCount == 0)
        Update(Item);
}

const ClassInfo& TCollection::StaticClassInfo()
{
    static const ClassInfo Info{"TCollection", &TPersistent::StaticClassInfo()};
    return Info;
}

const ClassInfo* TCollection::GetClassInfo() const
{
    return &StaticClassInfo();
}

// ---- TList -------------------------------------------------------------------------------------

[[noreturn]] void ListIndexError(int Index)
{
    throw EListError(Format(RtlText::SListIndexError, {IntToStr(Index)}));
}

int TList::Add(void* Item)
{
    FItems.push_back(Item);
    return Count() - 1;
}

void TList::Insert(int Index, void* Item)
{
    if (Index < 0 || Index > Count())
        ListIndexError(Index);
    FItems.insert(FItems.begin() + Index, Item);
}

void TList::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    FItems.erase(FItems.begin() + Index);
}

int TList::Remove(void* Item)
{
    const int Index = IndexOf(Item);
    if (Index >= 0)
        Delete(Index);
    return Index;
}

int TList::IndexOf(void* Item) const
{
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

void* TList::Get(int Index) const
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    return FItems[size_t(Index)];
}

void TList::Put(int Index, void* Item)
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    FItems[size_t(Index)] = Item;
}

void TList::Exchange(int A, int B)
{
    if (A < 0 || A >= Count())
        ListIndexError(A);
    if (B < 0 || B >= Count())
        ListIndexError(B);
    std::swap(FItems[size_t(A)], FItems[size_t(B)]);
}

// ---- TBits ----------------------------------------------------------------------------------------

namespace {

[[noreturn]] void BitsError()
{
    throw EBitsError("Bits index out of range");
}

} // namespace

void TBits::SetSize(int AValue)
{
    if (AValue < 0)
        BitsError();
    FBits.resize(size_t(AValue), false);
}

bool TBits::GetBit(int Index) const
{
    if (Index < 0)
        BitsError();
    return Index < GetSize() && FBits[size_t(Index)];
}

void TBits::SetBit(int Index, bool AValue)
{
    if (Index < 0)
        BitsError();
    if (Index >= GetSize())
        SetSize(Index + 1);
    FBits[size_t(Index)] = AValue;
}

int TBits::OpenBit() const
{
    auto It = std::find(FBits.begin(), FBits.end(), false);
    return static_cast<int>(It - FBits.begin());
}

// ---- TStrings -------------------------------------------------------------------------------------

int TStrings::Add(const AnsiString& S)
{
    const int Index = Count();
    Insert(Index, S);
    return Index;
}

int TStrings::AddObject(const AnsiString& S, TObject* AObject)
{
    const int Index = Add(S);
    PutObject(Index, AObject);
    return Index;
}

int TStrings::IndexOf(const AnsiString& S) const
{
    for (int I = 0; I < Count(); ++I)
        if (SameText(Get(I), S))
            return I;
    return -1;
}

AnsiString TStrings::GetText() const
{
    AnsiString R;
    for (int I = 0; I < Count(); ++I) {
        R += Get(I);
        R += "\r\n";
    }
    return R;
}

// Lines end at CR LF, CR or LF; a break at the very end adds no empty line.
void TStrings::SetText(const AnsiString& AValue)
{
    UpdateScope Update(*this);
    Clear();
    size_t Start = 0;
    while (Start < AValue.size()) {
        size_t End = AValue.find_first_of("\r\n", Start);
        if (End == AnsiString::npos) {
            Add(AValue.substr(Start));
            break;
        }
        Add(AValue.substr(Start, End - Start));
        Start = End + 1;
        if (AValue[End] == '\r' && Start < AValue.size() && AValue[Start] == '\n')
            ++Start;
    }
}

void TStrings::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TStrings*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    if (Other == this)
        return;
    UpdateScope Update(*this);
    Clear();
    for (int I = 0; I < Other->Count(); ++I)
        AddObject(Other->Get(I), Other->GetObject(I));
}

void TStrings::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Changed();
}

void TStringList::Changed()
{
    if (!Updating()) OnChange(this);
}

const ClassInfo& TStrings::StaticClassInfo()
{
    static const ClassInfo Info{"TStrings", &TPersistent::StaticClassInfo()};
    return Info;
}

const ClassInfo* TStrings::GetClassInfo() const
{
    return &StaticClassInfo();
}

const ClassInfo& TStringList::StaticClassInfo()
{
    static const ClassInfo Info{"TStringList", &TStrings::StaticClassInfo()};
    return Info;
}

const ClassInfo* TStringList::GetClassInfo() const
{
    return &StaticClassInfo();
}

// ---- TStringList ------------------------------------------------------------------------------------

void TStringList::CheckIndex(int Index, bool AllowEnd) const
{
    if (Index < 0 || Index > Count() || (Index == Count() && !AllowEnd))
        ListIndexError(Index);
}

AnsiString TStringList::Get(int Index) const
{
    CheckIndex(Index);
    return FItems[size_t(Index)].Text;
}

void TStringList::Put(int Index, const AnsiString& S)
{
    CheckIndex(Index);
    FItems[size_t(Index)].Text = S;
    Changed();
}

TObject* TStringList::GetObject(int Index) const
{
    CheckIndex(Index);
    return FItems[size_t(Index)].Object;
}

void TStringList::PutObject(int Index, TObject* AObject)
{
    CheckIndex(Index);
    FItems[size_t(Index)].Object = AObject;
    Changed();
}

void TStringList::Insert(int Index, const AnsiString& S)
{
    CheckIndex(Index, true);
    FItems.insert(FItems.begin() + Index, Entry{S, nullptr});
    Changed();
}

void TStringList::Delete(int Index)
{
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TStringList::Clear()
{
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}

// ---- Design-time registration --------------------------------------------------------------------------

namespace {

RegisterComponentsHook& ComponentsHook()
{
    static RegisterComponentsHook Hook;
    return Hook;
}

} // namespace

void RegisterComponents(const AnsiString& Page, std::initializer_list<TComponentClass> Classes)
{
    const RegisterComponentsHook& Hook = ComponentsHook();
    if (!Hook)
        throw EComponentError(RtlText::SRegisterComponents);
    Hook(Page, std::vector<TComponentClass>(Classes));
}

void SetRegisterComponentsHook(RegisterComponentsHook Hook)
{
    ComponentsHook() = std::move(Hook);
}
