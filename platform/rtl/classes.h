// SPDX-License-Identifier: MIT
// The object model of the class library: TObject, TPersistent, TComponent with ownership,
// containers, streams and bit sets.
#pragma once

#include "platform/rtl/sysutils.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPersistent;
class TComponent;
struct ClassInfo;
struct TKeptFormText;

// ---- Events ----------------------------------------------------------------------
// A bound handler plus the published method name it came from (empty when set in code),
// so the form writer can store it and the reader can bind it by name.
template <class... A>
class TEvent {
public:
    TEvent() = default;
    TEvent(std::nullptr_t) {}
    // AObject: the object a published method is bound to, if any.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, A...>>>
    TEvent(F Fn, std::string AName = {}, const void* AObject = nullptr)
        : FFn(std::make_shared<const std::function<void(A...)>>(std::move(Fn))), FName(std::move(AName)), FObject(AObject)
    {
        if (!*FFn) FFn.reset();
    }

    // Names a handler without code: calling it does nothing, and it writes back by name.
    static TEvent Unbound(std::string AName) { TEvent E; E.FName = std::move(AName); return E; }

    void operator()(A... Args) const { if (FFn) (*FFn)(Args...); }
    explicit operator bool() const { return static_cast<bool>(FFn); }
    const std::string& MethodName() const { return FName; }
    // The same handler: one a copy of the other, or both bound from the same published method
    // of the same object (the platform compares code and object of two method pointers); the
    // names alone for handlers left unbound. Two empty events are not.
    bool SameHandler(const TEvent& O) const
    {
        if (FFn && FFn == O.FFn) return true;
        return !FName.empty() && FName == O.FName && FObject == O.FObject;
    }

private:
    // Shared, so that copies of one handler stay recognisable as the same handler.
    std::shared_ptr<const std::function<void(A...)>> FFn;
    std::string FName;
    const void* FObject = nullptr;
};

class TObject;
using TNotifyEvent = TEvent<TObject*>;

// ---- TObject ---------------------------------------------------------------------

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // The per-class message table: each class handles the messages it lists and passes the
    // rest to its parent class's Dispatch; TObject ends the chain in DefaultHandler.
    virtual void Dispatch(void* Message);
    virtual void DefaultHandler(void* Message);

    // Run-time class information; classes with published properties override it.
    virtual const ClassInfo* GetClassInfo() const;
    // Every class with a table has this static twin of GetClassInfo (used as a class reference).
    static const ClassInfo& StaticClassInfo();
    std::string ClassName() const;
    bool InheritsFrom(const ClassInfo* AClass) const;
};

// ---- TPersistent -------------------------------------------------------------------

class TPersistent : public TObject {
public:
    TPersistent();
    ~TPersistent() override;

    // Copies another object's state; the default raises EConvertError like the platform.
    virtual void Assign(TPersistent* Source);
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    // Opaque data a form file keeps in a hex block ("Picture.Data = {...}"): pictures, icons,
    // bitmaps. The default has none and refuses to read any (EReadError).
    virtual bool HasBinaryData() const { return false; }
    virtual void ReadBinaryData(const std::vector<uint8_t>& Data);
    virtual std::vector<uint8_t> WriteBinaryData() const { return {}; }

    // Form text the reader kept on this object without applying it, which the writer writes
    // back as read (streaming.h); null when there is none. KeptFormText makes it on first use.
    const TKeptFormText* GetKeptFormText() const { return FKept.get(); }
    TKeptFormText& KeptFormText();

protected:
    virtual void AssignTo(TPersistent* Dest);

private:
    std::unique_ptr<TKeptFormText> FKept;
};

// ---- TComponent --------------------------------------------------------------------

enum class TComponentStateItem : uint8_t { csLoading, csReading, csWriting, csDestroying, csDesigning, csFreeNotification };
struct TComponentState {
    uint32_t Bits = 0;
    bool Contains(TComponentStateItem I) const { return Bits & (1u << unsigned(I)); }
    void Include(TComponentStateItem I) { Bits |= 1u << unsigned(I); }
    void Exclude(TComponentStateItem I) { Bits &= ~(1u << unsigned(I)); }
};

// A component is destroyed with its owner; the owner's list keeps creation order.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* GetOwner() const { return FOwner; }
    const std::string& GetName() const { return FName; }
    virtual void SetName(const std::string& AValue);
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* GetComponent(int Index) const { return FComponents.at(static_cast<size_t>(Index)); }
    TComponent* FindComponent(const std::string& AName) const;  // case-insensitive
    int GetTag() const { return FTag; }
    void SetTag(int AValue) { FTag = AValue; }
    const TComponentState& GetComponentState() const { return FComponentState; }

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    void DestroyComponents();
    // Marks this component and everything it owns csDestroying. The destructor does it too,
    // but only after derived destructors ran: a derived class that must know calls it first.
    void Destroying();

    // Called by the form reader once every stored property of the whole form is read.
    virtual void Loaded();
    // Told when a component that this one may refer to goes away.
    virtual void Notification(TComponent* AComponent, bool Removing);
    // Asks to be told (Notification with Removing) when AComponent is destroyed, whoever owns
    // it; the link goes both ways and ends when either side is destroyed. The notice comes from
    // the destructor of the component that goes: compare the pointer, call nothing on it.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);
    // The form reader hands a control its container; the writer nests by it.
    virtual void SetParentComponent(TComponent* AValue);
    virtual TComponent* GetParentComponent() const { return nullptr; }
    static const ClassInfo& StaticClassInfo();

    const ClassInfo* GetClassInfo() const override;
    // A designer's component: read and kept as its file has it (a form keeps its pixels).
    void SetDesigning(bool On) { SetComponentStateItem(TComponentStateItem::csDesigning, On); }

protected:
    void SetComponentStateItem(TComponentStateItem I, bool On);
    friend class TReader;

private:
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    int FTag = 0;
    TComponentState FComponentState;
};

// ---- Update scopes ---------------------------------------------------------------------
// BeginUpdate now, EndUpdate when the scope ends however it ends, for anything with the pair
// (strings, collections, list view items). An EndUpdate that raises while another exception
// is on its way out is dropped, so the first one goes on.
template <class T>
class UpdateScope {
public:
    explicit UpdateScope(T& ATarget) : FTarget(ATarget) { FTarget.BeginUpdate(); }
    ~UpdateScope() noexcept(false)
    {
        if (std::uncaught_exceptions() == FUnwinding) {
            FTarget.EndUpdate();
            return;
        }
        try {
            FTarget.EndUpdate();
        } catch (...) {
        }
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    T& FTarget;
    int FUnwinding = std::uncaught_exceptions();
};

// ---- Collections ---------------------------------------------------------------------
// A collection owns its items; an item inserts itself in its collection when created and
// leaves it when destroyed. Form files hold collections as "Columns = < item ... end >".

class TCollection;

class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* ACollection);
    ~TCollectionItem() override;
    TCollection* GetCollection() const { return FCollection; }
    int GetIndex() const;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    // Tells the collection that this item (or, with AllItems, every item) changed.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

class TCollection : public TPersistent {
public:
    using ItemFactory = std::function<TCollectionItem*(TCollection*)>;
    explicit TCollection(ItemFactory AFactory = {}) : FFactory(std::move(AFactory)) {}
    ~TCollection() override;

    // Makes a new item at the end; the default uses the factory given to the constructor and
    // raises EInvalidOperation without one.
    virtual TCollectionItem* AddItem();
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int Index) const;  // raises EListError when out of range
    void Delete(int Index);
    void Clear();
    void Assign(TPersistent* Source) override;  // copies items through their Assign
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    // Called after items were added, removed or changed (Item null: more than one), unless updating.
    virtual void Update(TCollectionItem* Item);

private:
    friend class TCollectionItem;
    void Changed(TCollectionItem* Item);
    ItemFactory FFactory;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
};

// ---- Containers ------------------------------------------------------------------------

class TList : public TObject {
public:
    int Add(void* Item);
    void Insert(int Index, void* Item);
    void Delete(int Index);  // raises EListError when out of range
    int Remove(void* Item);
    int IndexOf(void* Item) const;
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    void* Get(int Index) const;  // raises EListError when out of range
    void Put(int Index, void* Item);
    void Exchange(int A, int B);
    void* First() const { return Get(0); }
    void* Last() const { return Get(Count() - 1); }

private:
    std::vector<void*> FItems;
};

class TBits : public TObject {
public:
    int GetSize() const { return static_cast<int>(FBits.size()); }
    void SetSize(int AValue);  // raises EBitsError when negative
    bool GetBit(int Index) const;  // raises EBitsError when negative; false past the end
    void SetBit(int Index, bool AValue);  // grows the set as needed
    int OpenBit() const;  // index of the first clear bit, or Size when all are set

private:
    std::vector<bool> FBits;
};

// Strings with an optional object per line.
// Raises EListError for an index out of range, with the message every list uses.
[[noreturn]] void ListIndexError(int Index);

class TStrings : public TPersistent {
public:
    virtual int Count() const = 0;
    virtual AnsiString Get(int Index) const = 0;
    virtual void Put(int Index, const AnsiString& S) = 0;
    virtual TObject* GetObject(int Index) const = 0;
    virtual void PutObject(int Index, TObject* AObject) = 0;
    virtual void Insert(int Index, const AnsiString& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    virtual int Add(const AnsiString& S);
    int AddObject(const AnsiString& S, TObject* AObject);
    int IndexOf(const AnsiString& S) const;  // case-insensitive
    AnsiString operator[](int Index) const { return Get(Index); }
    AnsiString GetText() const;  // lines joined with CR LF
    void SetText(const AnsiString& AValue);
    void Assign(TPersistent* Source) override;
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    // After each change of the strings; an update in progress holds it back to EndUpdate.
    virtual void Changed() {}
    bool Updating() const { return FUpdateCount > 0; }
    int FUpdateCount = 0;
};

class TStringList : public TStrings {
public:
    int Count() const override { return static_cast<int>(FItems.size()); }
    AnsiString Get(int Index) const override;
    void Put(int Index, const AnsiString& S) override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    void Insert(int Index, const AnsiString& S) override;
    void Delete(int Index) override;
    void Clear() override;
    using TStrings::Add;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnChange;

protected:
    void Changed() override;

private:
    struct Entry { AnsiString Text; TObject* Object = nullptr; };
    void CheckIndex(int Index, bool AllowEnd = false) const;
    std::vector<Entry> FItems;
};

// ---- Streams ---------------------------------------------------------------------------

enum : uint16_t {
    fmOpenRead = 0x0000, fmOpenWrite = 0x0001, fmOpenReadWrite = 0x0002,
    fmShareExclusive = 0x0010, fmShareDenyWrite = 0x0020, fmShareDenyNone = 0x0040,
    fmCreate = 0xFFFF
};
enum : uint16_t { soFromBeginning = 0, soFromCurrent = 1, soFromEnd = 2 };

class TStream : public TObject {
public:
    virtual int32_t Read(void* Buffer, int32_t Count) = 0;
    virtual int32_t Write(const void* Buffer, int32_t Count) = 0;
    virtual int32_t Seek(int32_t Offset, uint16_t Origin) = 0;
    int32_t GetPosition() { return Seek(0, soFromCurrent); }
    void SetPosition(int32_t AValue) { Seek(AValue, soFromBeginning); }
    int32_t GetSize();
    void ReadBuffer(void* Buffer, int32_t Count);  // raises EReadError on a short read
    void WriteBuffer(const void* Buffer, int32_t Count);
};

// A file opened by name; fmCreate makes or truncates it. Only a regular file opens for reading
// or writing. Opening failures raise EFOpenError / EFCreateError with the platform's message
// and the file name.
class TFileStream : public TStream {
public:
    TFileStream(const AnsiString& FileName, uint16_t Mode);
    ~TFileStream() override;
    int32_t Read(void* Buffer, int32_t Count) override;
    int32_t Write(const void* Buffer, int32_t Count) override;
    int32_t Seek(int32_t Offset, uint16_t Origin) override;
    const AnsiString& FileName() const { return FFileName; }
    int Handle() const { return FHandle; }

private:
    AnsiString FFileName;
    int FHandle = -1;
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string_view Bytes) : FData(Bytes.begin(), Bytes.end()) {}
    int32_t Read(void* Buffer, int32_t Count) override;
    int32_t Write(const void* Buffer, int32_t Count) override;
    int32_t Seek(int32_t Offset, uint16_t Origin) override;
    const std::vector<char>& Data() const { return FData; }
    void Clear() { FData.clear(); FPosition = 0; }

private:
    std::vector<char> FData;
    int64_t FPosition = 0;
};

// ---- Design-time registration ----------------------------------------------------------

using TComponentClass = const ClassInfo*;
// Raises EComponentError unless a form designer has installed its hook.
void RegisterComponents(const AnsiString& Page, std::initializer_list<TComponentClass> Classes);
using RegisterComponentsHook = std::function<void(const AnsiString& Page, const std::vector<TComponentClass>& Classes)>;
void SetRegisterComponentsHook(RegisterComponentsHook Hook);
