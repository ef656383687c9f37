// SPDX-License-Identifier: MIT
// The containers of the class library: collections, TList, TBits, TStrings and TStringList.
#include "platform/rtl/classes.h"
#include "platform/rtl/typinfo.h"

#include <algorithm>

// ---- Collections ------------------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* ACollection) : FCollection(ACollection)
{
    // The item joins at the end of the list. The collection is told with a null item, and Changed
    // holds the call back while the collection is updating, as during Assign.
    if (FCollection) {
        FCollection->FItems.push_back(this);
        FCollection->Changed(nullptr);
    }
}

// The item is erased by value, and the collection is then notified. Clear sets FCollection to null
// before deleting, so this branch neither touches the vector being emptied nor calls Update.
TCollectionItem::~TCollectionItem()
{
    if (FCollection) {
        auto& Items = FCollection->FItems;
        Items.erase(std::remove(Items.begin(), Items.end(), this), Items.end());
        FCollection->Changed(nullptr);
    }
}

// A linear search, so each call costs time in proportion to the item count. An item that belongs
// to no collection gets -1.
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
    // Clear's own UpdateScope then counts from 2 back to 1, never 0, so its EndUpdate never calls
    // Update either.
    FUpdateCount = 1;  // no Update calls into a half-destroyed derived class
    Clear();
}

// The factory must construct the item with this collection, whose constructor has already appended
// it. A null result is returned as it is.
TCollectionItem* TCollection::AddItem()
{
    if (!FFactory)
        throw EInvalidOperation("Collection has no item class");
    TCollectionItem* Item = FFactory(this);
    if (Item && Item->FCollection != this)
        throw EInvalidOperation("Collection item was made for another collection");
    return Item;
}

// This raises the same message as ListIndexError, for a negative index as well as one at or past
// Count.
TCollectionItem* TCollection::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError(Format(PlatformText::SListIndexError, {IntToStr(Index)}));
    return FItems[size_t(Index)];
}

// Deleting the item runs its destructor, which removes it from FItems and notifies the collection.
void TCollection::Delete(int Index)
{
    delete Items(Index);
}

// Items are freed from the back, in reverse creation order. Each is detached first, so its
// destructor skips the erase, and the scope calls Update(nullptr) once at the end.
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

// A source that is not a collection goes to TPersistent::Assign. Assigning to itself returns
// early, because Clear would destroy the source's items. New items come from this collection's
// AddItem, so its factory decides their class.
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

// An EndUpdate without a matching BeginUpdate is ignored. The outermost one reports a single
// Update(nullptr), even when nothing changed.
void TCollection::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

// While an update is open, changes are dropped here; EndUpdate reports them all at once with a
// null item.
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
    throw EListError(Format(PlatformText::SListIndexError, {IntToStr(Index)}));
}

// Returns the index of the appended item, which is always the last one.
int TList::Add(void* Item)
{
    FItems.push_back(Item);
    return Count() - 1;
}

// Index == Count is allowed and appends.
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

// Only the first occurrence is removed. Returns its former index, or -1 when the item was not
// found.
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

// Both indexes are checked before the swap, so an error leaves the list unchanged; A == B is
// allowed.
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
    throw EBitsError(PlatformText::SBitsIndexError);
}

} // namespace

// Growing adds clear bits; shrinking drops the bits past the new size.
void TBits::SetSize(int AValue)
{
    if (AValue < 0)
        BitsError();
    FBits.resize(size_t(AValue), false);
}

// Reading past the end gives false and does not grow the set.
bool TBits::GetBit(int Index) const
{
    if (Index < 0)
        BitsError();
    return Index < GetSize() && FBits[size_t(Index)];
}

// Writing past the end grows the set. With size 3, SetBit(7, true) makes the size 8, with bits 3
// to 6 clear.
void TBits::SetBit(int Index, bool AValue)
{
    if (Index < 0)
        BitsError();
    if (Index >= GetSize())
        SetSize(Index + 1);
    FBits[size_t(Index)] = AValue;
}

// For bits 1,1,0,1 this gives 2. When all 4 are set it gives 4, and an empty set gives 0.
int TBits::OpenBit() const
{
    auto It = std::find(FBits.begin(), FBits.end(), false);
    return static_cast<int>(It - FBits.begin());
}

// ---- TStrings -------------------------------------------------------------------------------------

int TStrings::Add(const AnsiString& S)
{
    // Inserting at Count makes the derived Insert do the append, so Add works for any TStrings.
    const int Index = Count();
    Insert(Index, S);
    return Index;
}

int TStrings::AddObject(const AnsiString& S, TObject* AObject)
{
    // Outside an update, AddObject causes two changes, one from the insert and one from setting
    // the object.
    const int Index = Add(S);
    PutObject(Index, AObject);
    return Index;
}

int TStrings::IndexOf(const AnsiString& S) const
{
    // Returns the first line that matches under SameText, so duplicate lines after it are never
    // found.
    for (int I = 0; I < Count(); ++I)
        if (SameText(Get(I), S))
            return I;
    return -1;
}

AnsiString TStrings::GetText() const
{
    AnsiString R;
    // Every line gets CR LF, the last included, and an empty list gives an empty text. With the
    // line-end rules of SetText, lines "a" and "" round-trip through "a\r\n\r\n".
    for (int I = 0; I < Count(); ++I) {
        R += Get(I);
        R += "\r\n";
    }
    return R;
}

// Lines end at CR LF, CR or LF; a break at the very end adds no empty line.
void TStrings::SetText(const AnsiString& AValue)
{
    // The whole rebuild is one update, so Changed runs once. For example, "x\r\ny\rz\n" gives the
    // lines x, y and z, and "\n\n" gives two empty lines.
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
        // CR followed by LF is one break, but LF followed by CR is two.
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
    // Assigning to itself returns early, because Clear would empty the source before it was
    // copied.
    if (Other == this)
        return;
    UpdateScope Update(*this);
    Clear();
    for (int I = 0; I < Other->Count(); ++I)
        AddObject(Other->Get(I), Other->GetObject(I));
}

void TStrings::EndUpdate()
{
    // Changed runs only when the outermost update ends; an unmatched EndUpdate does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Changed();
}

void TStringList::Changed()
{
    // Fires OnChange with the list as sender. An unset OnChange does nothing, because TEvent calls
    // only a bound handler.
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
    // AllowEnd lets Insert use Index == Count to append; every other access needs an existing
    // line.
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
    // Clearing an empty list reports no change, so SetText or Assign on an empty list adds no
    // extra notice.
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}
