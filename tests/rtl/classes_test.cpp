// SPDX-License-Identifier: MIT
#include "platform/rtl/classes.h"
#include "platform/rtl/typinfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records what happens to it in a shared log. Notifications can arrive while the other
// component is half destroyed, so names are looked up by address, never by a cast.
struct Journal {
    // Events in the order they happened. Tests clear it once their tree is built, so only the step
    // under test is compared.
    std::vector<std::string> Lines;
    // Filled in by each TLogged constructor. Lookup uses operator[], so an address with no entry
    // reads as an empty label instead of failing.
    std::map<const TComponent*, std::string> Labels;
};

// A TComponent that writes its own destruction and every notification it receives into a shared
// Journal, so a test can compare the exact order of events with an expected list.
class TLogged : public TComponent {
public:
    // The label exists only once this body runs, after the TComponent base has been built with its
    // owner. Tests therefore clear the journal after building before they check anything.
    TLogged(TComponent* AOwner, const std::string& ALabel, Journal& AJournal) : TComponent(AOwner), FJournal(AJournal)
    {
        FJournal.Labels[this] = ALabel;
    }
    ~TLogged() override
    {
        // Read before Destroying() is called, so Marked shows whether something else had already
        // put csDestroying on this component. " first" means nothing had. In the first test only
        // the root's line carries it.
        const bool Marked = GetComponentState().Contains(TComponentStateItem::csDestroying);
        Destroying();
        FJournal.Lines.push_back("~" + FJournal.Labels[this] + (Marked ? "" : " first"));
    }
    void Notification(TComponent* AComponent, bool Removing) override
    {
        TComponent::Notification(AComponent, Removing);
        // Written as "<receiver> hears +<other>" on insert and "-" on removal, for example "root
        // hears +a".
        FJournal.Lines.push_back(FJournal.Labels[this] + (Removing ? " hears -" : " hears +") + FJournal.Labels[AComponent]);
    }

private:
    // A reference: the Journal must outlive every TLogged writing to it, which is why each test
    // declares it first.
    Journal& FJournal;
};

} // namespace

// Root owns a and b, and a owns a1. Only the root's destructor runs unmarked. b goes before a
// (newest first), and a1 follows a as part of a's teardown. ComponentCount counts direct
// components only, so it is 2.
TEST(TComponent, OwnerDestroysItsComponentsNewestFirst)
{
    Journal J;
    auto* Root = new TLogged(nullptr, "root", J);
    auto* A = new TLogged(Root, "a", J);
    new TLogged(A, "a1", J);
    new TLogged(Root, "b", J);
    EXPECT_EQ(Root->ComponentCount(), 2);
    EXPECT_EQ(A->GetOwner(), Root);
    J.Lines.clear();
    delete Root;
    // Only the root's own destructor runs before anything marked it; owned components are
    // marked csDestroying before theirs, and are destroyed without notifications.
    EXPECT_EQ(J.Lines, (std::vector<std::string>{"~root first", "~b", "~a", "~a1"}));
}

// Shows who is told, and in what order, when a component joins or leaves an owner.
TEST(TComponent, OwnerAndSiblingsHearOfInsertAndRemove)
{
    Journal J;
    TLogged Root(nullptr, "root", J);
    auto* A = new TLogged(nullptr, "a", J);
    auto* B = new TLogged(nullptr, "b", J);
    Root.InsertComponent(A);
    Root.InsertComponent(B);
    // Inserting a tells no sibling, since there is none yet. Inserting b tells the existing
    // sibling a first, then the owner.
    EXPECT_EQ(J.Lines, (std::vector<std::string>{"root hears +a", "a hears +b", "root hears +b"}));
    J.Lines.clear();
    // a is owned by Root but destroyed directly, so it is unmarked ("first"). Its sibling and then
    // its owner hear the removal, and b moves to index 0.
    delete A;
    EXPECT_EQ(Root.ComponentCount(), 1);
    EXPECT_EQ(Root.GetComponent(0), B);
    EXPECT_EQ(J.Lines, (std::vector<std::string>{"~a first", "b hears -a", "root hears -a"}));

    // Moving to another owner leaves the first one.
    TLogged Other(nullptr, "other", J);
    // B already has Root as owner. Inserting it into Other takes it out of Root first, so Root
    // ends with no components and Other now owns B.
    Other.InsertComponent(B);
    EXPECT_EQ(Root.ComponentCount(), 0);
    EXPECT_EQ(B->GetOwner(), &Other);
}

// User and Used have different owners, so neither hears the other's insert or removal.
// FreeNotification is their only link.
TEST(TComponent, FreeNotificationTellsTheOtherSideWhicheverGoesFirst)
{
    Journal J;
    TLogged RootA(nullptr, "rootA", J), RootB(nullptr, "rootB", J);
    auto* User = new TLogged(&RootA, "user", J);
    auto* Used = new TLogged(&RootB, "used", J);
    User->FreeNotification(Used);
    // Registering the same pair twice adds nothing: the expected list holds a single "user hears
    // -used".
    User->FreeNotification(Used);  // once is enough
    J.Lines.clear();
    // The free notification reaches the user before the owner rootB hears of the removal.
    delete Used;
    // Across owners only the free notification reaches the user, once.
    EXPECT_EQ(J.Lines, (std::vector<std::string>{"~used first", "user hears -used", "rootB hears -used"}));

    // The link ends with the user too: the used one, destroyed later, tells nobody gone.
    auto* Used2 = new TLogged(&RootB, "used2", J);
    User->FreeNotification(Used2);
    // Destroying User drops its link, so when Used2 goes only its owner is told.
    delete User;
    J.Lines.clear();
    delete Used2;
    EXPECT_EQ(J.Lines, (std::vector<std::string>{"~used2 first", "rootB hears -used2"}));

    // Removed by hand: no notice.
    auto* User3 = new TLogged(&RootA, "user3", J);
    auto* Used3 = new TLogged(&RootB, "used3", J);
    User3->FreeNotification(Used3);
    // RemoveFreeNotification undoes the link; User3 is left for RootA to destroy at the end of the
    // test.
    User3->RemoveFreeNotification(Used3);
    J.Lines.clear();
    delete Used3;
    EXPECT_EQ(J.Lines, (std::vector<std::string>{"~used3 first", "rootB hears -used3"}));
}

// SameHandler compares identity, not behaviour. Two lambdas with the same body differ, a copy
// matches its source, and two empty events never match each other.
TEST(TEvent, CopiesAndHandlersOfOneMethodAreTheSameHandler)
{
    int Calls = 0;
    TNotifyEvent A([&](TObject*) { ++Calls; });
    TNotifyEvent Copy = A;
    TNotifyEvent Other([&](TObject*) { ++Calls; });
    EXPECT_TRUE(Copy.SameHandler(A));
    EXPECT_FALSE(Other.SameHandler(A));
    EXPECT_FALSE(TNotifyEvent().SameHandler(TNotifyEvent()));
    // Bound twice from one published method of one object: the same handler, as the
    // platform's method pointers compare equal; of another object, not.
    TObject Form1, Form2;
    // M1 and M2 hold distinct lambdas yet match, so events built with a method name and an object
    // are compared by that name and object. M3 has the same name but a different object and does
    // not match.
    TNotifyEvent M1([](TObject*) {}, "SaveExecute", &Form1), M2([](TObject*) {}, "SaveExecute", &Form1);
    TNotifyEvent M3([](TObject*) {}, "SaveExecute", &Form2);
    EXPECT_TRUE(M1.SameHandler(M2));
    EXPECT_FALSE(M1.SameHandler(M3));
    // Unbound events carry only a name. Two with the same name match, but an unbound one never
    // matches a bound one of that name.
    EXPECT_TRUE(TNotifyEvent::Unbound("SaveExecute").SameHandler(TNotifyEvent::Unbound("SaveExecute")));
    EXPECT_FALSE(TNotifyEvent::Unbound("SaveExecute").SameHandler(M1));
    // The copy runs the lambda it was copied from, which counts through the captured reference.
    Copy(nullptr);
    EXPECT_EQ(Calls, 1);
}

// FindComponent ignores case and returns nullptr for an unknown name or an empty one.
TEST(TComponent, FindsComponentsByNameIgnoringCase)
{
    TComponent Root(nullptr);
    auto* Edit = new TComponent(&Root);
    Edit->SetName("InvoerEdit");
    EXPECT_EQ(Root.FindComponent("invoeredit"), Edit);
    EXPECT_EQ(Root.FindComponent("Other"), nullptr);
    EXPECT_EQ(Root.FindComponent(""), nullptr);

    auto* Second = new TComponent(&Root);
    // Rejected in turn: a name that clashes with a sibling's when case is ignored, one starting
    // with a digit, and one holding a space. Letters, digits after the first character and
    // underscores pass.
    EXPECT_THROW(Second->SetName("INVOEREDIT"), EComponentError);
    EXPECT_THROW(Second->SetName("1abc"), EComponentError);
    EXPECT_THROW(Second->SetName("a b"), EComponentError);
    Second->SetName("Invoer_2");
    EXPECT_EQ(Second->GetName(), "Invoer_2");
    // A component's own current name does not clash with itself; without that this line would
    // throw.
    Edit->SetName("InvoerEdit");  // its own name again is fine
}

TEST(TComponent, ClassInformation)
{
    TComponent C(nullptr);
    EXPECT_EQ(C.ClassName(), "TComponent");
    EXPECT_TRUE(C.InheritsFrom(&TPersistent::StaticClassInfo()));
    EXPECT_TRUE(C.InheritsFrom(&TObject::StaticClassInfo()));
    EXPECT_FALSE(C.InheritsFrom(&TCollection::StaticClassInfo()));
    // Property lookup ignores case, and Tag's declared default is the integer 0.
    const PropInfo* Tag = C.GetClassInfo()->FindProperty("TAG");
    ASSERT_NE(Tag, nullptr);
    ASSERT_TRUE(Tag->Default.has_value());
    EXPECT_EQ(*Tag->Default, FormValue::Integer(0));
    const PropInfo* Name = C.GetClassInfo()->FindProperty("Name");
    ASSERT_NE(Name, nullptr);
    // Name's Stored predicate depends on the instance: false while the name is empty, true once
    // SetName has given it one.
    EXPECT_FALSE(Name->Stored(&C));
    C.SetName("X");
    EXPECT_TRUE(Name->Stored(&C));
    TStringList L;
    EXPECT_EQ(L.ClassName(), "TStringList");
}

TEST(TPersistent, AssignWithoutSupportRaisesConvertError)
{
    TComponent A(nullptr), B(nullptr);
    try {
        A.Assign(&B);
        FAIL();
    } catch (const EConvertError& E) {
        // The message names the source class first and then the destination class.
        EXPECT_EQ(E.Message(), "Cannot assign a TComponent to a TComponent");
    }
    TStringList L;
    try {
        L.Assign(&A);
        FAIL();
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "Cannot assign a TComponent to a TStringList");
    }
    // A null source raises the same error type rather than being ignored.
    EXPECT_THROW(A.Assign(nullptr), EConvertError);
}

// With no handler of its own, Dispatch passes the message pointer on to DefaultHandler unchanged.
// The override reads the int back to prove it.
TEST(TObject, DispatchEndsInDefaultHandler)
{
    struct TCounting : TObject {
        void DefaultHandler(void* Message) override { Seen.push_back(*static_cast<int*>(Message)); }
        std::vector<int> Seen;
    } Obj;
    int Msg = 0x0113;
    Obj.Dispatch(&Msg);
    EXPECT_EQ(Obj.Seen, std::vector<int>{0x0113});
}

TEST(TList, IndexesAndErrors)
{
    TList L;
    int A = 1, B = 2, C = 3;
    EXPECT_EQ(L.Add(&A), 0);
    EXPECT_EQ(L.Add(&C), 1);
    // Inserting at 1 shifts C to index 2, giving A, B, C.
    L.Insert(1, &B);
    EXPECT_EQ(L.Get(1), &B);
    EXPECT_EQ(L.IndexOf(&C), 2);
    // Exchange(0, 2) gives C, B, A.
    L.Exchange(0, 2);
    EXPECT_EQ(L.First(), &C);
    EXPECT_EQ(L.Last(), &A);
    // Remove returns the index the item had (1), or -1 when it is absent. The list is then C, A.
    EXPECT_EQ(L.Remove(&B), 1);
    EXPECT_EQ(L.Remove(&B), -1);
    EXPECT_EQ(L.Count(), 2);
    try {
        // With Count 2, index 2 is already out of range, and the message carries the bad index.
        L.Delete(2);
        FAIL();
    } catch (const EListError& E) {
        EXPECT_EQ(E.Message(), "List index out of bounds (2)");
    }
    EXPECT_THROW(L.Get(-1), EListError);
    EXPECT_THROW(L.Insert(3, &A), EListError);
    L.Clear();
    // On an empty list First raises instead of returning nullptr.
    EXPECT_THROW(L.First(), EListError);
}

// SetBit past the end grows the set to index + 1 bits. GetBit past the end reads false. OpenBit
// gives the first clear index, or the size when every bit is set.
TEST(TBits, GrowsAndFindsTheFirstClearBit)
{
    TBits Bits;
    EXPECT_EQ(Bits.OpenBit(), 0);
    Bits.SetBit(0, true);
    Bits.SetBit(1, true);
    EXPECT_EQ(Bits.GetSize(), 2);
    EXPECT_EQ(Bits.OpenBit(), 2);  // all set: the size
    Bits.SetBit(5, true);
    EXPECT_EQ(Bits.GetSize(), 6);
    // Setting bit 5 grows the size to 6, leaving bits 2 to 4 clear, so the first open bit is still
    // 2.
    EXPECT_EQ(Bits.OpenBit(), 2);
    EXPECT_FALSE(Bits.GetBit(100));
    Bits.SetBit(0, false);
    EXPECT_EQ(Bits.OpenBit(), 0);
    // Shrinking to one bit drops bit 5, which then reads false as being beyond the size.
    Bits.SetSize(1);
    EXPECT_FALSE(Bits.GetBit(5));
    EXPECT_THROW(Bits.SetSize(-1), EBitsError);
    EXPECT_THROW(Bits.GetBit(-1), EBitsError);
    EXPECT_THROW(Bits.SetBit(-1, true), EBitsError);
}

TEST(TStringList, AddFindAndText)
{
    TStringList L;
    EXPECT_EQ(L.Add("Amsterdam"), 0);
    EXPECT_EQ(L.Add("\xC9\xE9n"), 1);
    // IndexOf ignores case, also for the non-ASCII bytes of the second entry. "een" is a different
    // string and gives -1.
    EXPECT_EQ(L.IndexOf("AMSTERDAM"), 0);
    EXPECT_EQ(L.IndexOf("\xE9\xC9N"), 1);
    EXPECT_EQ(L.IndexOf("een"), -1);
    // GetText ends every line with CR LF, including the last.
    EXPECT_EQ(L.GetText(), "Amsterdam\r\n\xC9\xE9n\r\n");

    // SetText splits on CR LF, LF and a lone CR. A trailing break adds no empty line, so this text
    // gives 4 lines.
    L.SetText("a\r\nb\nc\rd\r\n");
    ASSERT_EQ(L.Count(), 4);
    EXPECT_EQ(L[3], "d");
    // An empty line between two breaks is kept. A last line without a break still counts, giving
    // 3.
    L.SetText("x\n\ny");
    EXPECT_EQ(L.Count(), 3);
    EXPECT_EQ(L[1], "");
    L.SetText("");
    EXPECT_EQ(L.Count(), 0);

    EXPECT_THROW(L.Get(0), EListError);
    // With no lines, index 1 is past Count and is refused.
    EXPECT_THROW(L.Insert(1, "x"), EListError);
    TObject Tag;
    L.AddObject("t", &Tag);
    EXPECT_EQ(L.GetObject(0), &Tag);

    TStringList Copy;
    // Assign copies each string with its object pointer; the TObject itself is shared, not copied.
    Copy.Assign(&L);
    EXPECT_EQ(Copy.GetText(), "t\r\n");
    EXPECT_EQ(Copy.GetObject(0), &Tag);
}

// Without an update open, each Add, Put and Delete reports once. Clear on an empty list reports
// nothing.
TEST(TStringList, ChangeEventsWaitForEndUpdate)
{
    TStringList L;
    int Changes = 0;
    L.OnChange = TNotifyEvent([&](TObject* Sender) {
        EXPECT_EQ(Sender, &L);
        ++Changes;
    });
    L.Add("a");
    L.Put(0, "b");
    L.Delete(0);
    EXPECT_EQ(Changes, 3);
    L.Clear();  // nothing to clear, nothing changed
    EXPECT_EQ(Changes, 3);

    Changes = 0;
    // Updates nest: changes wait for the outermost EndUpdate and are then reported once, however
    // many there were.
    L.BeginUpdate();
    L.BeginUpdate();
    L.Add("a");
    L.Add("b");
    L.EndUpdate();
    EXPECT_EQ(Changes, 0);
    L.EndUpdate();
    EXPECT_EQ(Changes, 1);

    Changes = 0;
    // SetText reports once for the whole replacement, not once per line.
    L.SetText("x\ny\nz");
    EXPECT_EQ(Changes, 1);
}

namespace {

// A string list that refuses the line "bad", as a sorted or duplicate-free list refuses some.
class TPickyStrings : public TStringList {
public:
    // Add("bad") throwing in the test shows that Add reaches this override.
    void Insert(int Index, const AnsiString& S) override
    {
        if (S == "bad") throw EListError("refused");
        TStringList::Insert(Index, S);
    }
};

} // namespace

// UpdateScope ends the update in its destructor, also while an exception unwinds. "a" was added
// before the refusal, so ending it reports one change.
TEST(UpdateScope, EndsTheUpdateWhenTheBodyThrows)
{
    TPickyStrings L;
    int Changes = 0;
    L.OnChange = TNotifyEvent([&](TObject*) { ++Changes; });
    EXPECT_THROW(
        {
            UpdateScope Update(L);
            L.Add("a");
            L.Add("bad");
        },
        EListError);
    EXPECT_EQ(Changes, 1) << "the update ended, and told of what it changed";
    L.Add("b");
    EXPECT_EQ(Changes, 2) << "no update is left open";

    // The library's own updates: SetText and Assign fail halfway and still end theirs.
    TStringList Source;
    // Source is a plain TStringList, so it accepts "bad". Only copying into L runs the refusing
    // Insert.
    Source.SetText("x\nbad\ny");
    // Each fill adds "x", is refused at "bad" and never reaches "y". L keeps only "x", one change
    // is reported, and the next Add reports again, proving no update stayed open.
    const std::pair<const char*, std::function<void()>> Fills[] = {
        {"SetText", [&] { L.SetText("x\nbad\ny"); }},
        {"Assign", [&] { L.Assign(&Source); }},
    };
    for (const auto& [Name, Fill] : Fills) {
        SCOPED_TRACE(Name);
        Changes = 0;
        EXPECT_THROW(Fill(), EListError);
        EXPECT_EQ(L.GetText(), "x\r\n");
        EXPECT_EQ(Changes, 1);
        L.Add("z");
        EXPECT_EQ(Changes, 2);
    }
}

// A throwing OnChange propagates when the update ends normally. When the body already threw, the
// body's exception wins. In both cases the added line stays in the list.
TEST(UpdateScope, ANotificationThatThrowsGoesOnUnlessAnotherIsOnItsWay)
{
    TStringList L;
    L.OnChange = TNotifyEvent([](TObject*) { throw EListError("from OnChange"); });
    EXPECT_THROW(
        {
            UpdateScope Update(L);
            L.Add("a");
        },
        EListError);
    EXPECT_THROW(
        {
            UpdateScope Update(L);
            L.Add("b");
            throw EInvalidOperation("first");
        },
        EInvalidOperation)
        << "the body's exception, not the notification's";
    L.OnChange = nullptr;
    L.Add("c");
    // All three lines are present, so a notification that threw did not undo its change.
    EXPECT_EQ(L.GetText(), "a\r\nb\r\nc\r\n");
}

namespace {

class TNamedItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    std::string Text;
    void Assign(TPersistent* Source) override
    {
        // Copies Text from another TNamedItem; any other source goes to the base class's Assign.
        if (auto* Other = dynamic_cast<TNamedItem*>(Source))
            Text = Other->Text;
        else
            TCollectionItem::Assign(Source);
    }
};

class TNamedItems : public TCollection {
public:
    // TCollection makes its items through this factory, which is what AddItem calls. The plain
    // TCollection below has none, and AddItem raises EInvalidOperation.
    TNamedItems() : TCollection([](TCollection* C) { return new TNamedItem(C); }) {}
    // The static_cast holds because this collection's factory only makes TNamedItem.
    TNamedItem* Add() { return static_cast<TNamedItem*>(AddItem()); }
    int Updates = 0;

protected:
    // Counts the calls; the test expects one per Add and a single one for a whole Assign.
    void Update(TCollectionItem*) override { ++Updates; }
};

} // namespace

TEST(TCollection, OwnsItemsThatKnowTheirIndex)
{
    TNamedItems Items;
    TNamedItem* A = Items.Add();
    TNamedItem* B = Items.Add();
    A->Text = "a";
    B->Text = "b";
    EXPECT_EQ(Items.Count(), 2);
    EXPECT_EQ(B->GetIndex(), 1);
    EXPECT_EQ(B->GetCollection(), &Items);
    EXPECT_EQ(Items.Updates, 2);
    // Destroying an item takes it out of its collection and renumbers the rest, so B moves to
    // index 0.
    delete A;  // an item leaves its collection when destroyed
    EXPECT_EQ(Items.Count(), 1);
    EXPECT_EQ(B->GetIndex(), 0);
    EXPECT_THROW(Items.Items(1), EListError);

    TNamedItems Copy;
    Copy.Add();
    Copy.Updates = 0;
    // The assignment replaces Copy's own item with new items whose Text comes through
    // TNamedItem::Assign, and it is reported as a single update.
    Copy.Assign(&Items);
    ASSERT_EQ(Copy.Count(), 1);
    EXPECT_EQ(static_cast<TNamedItem*>(Copy.Items(0))->Text, "b");
    EXPECT_EQ(Copy.Updates, 1);  // one update for the whole assignment

    TCollection Plain;
    EXPECT_THROW(Plain.AddItem(), EInvalidOperation);
}

TEST(RegisterComponents, NeedsTheDesignerHook)
{
    // With no hook set, registering a class raises EComponentError.
    EXPECT_THROW(RegisterComponents("Orsolvek 2", {&TComponent::StaticClassInfo()}), EComponentError);
    try {
        RegisterComponents("Orsolvek 2", {});
    } catch (const EComponentError& E) {
        EXPECT_EQ(E.Message(), PlatformText::SRegisterComponents);
    }
    std::string Page;
    std::vector<TComponentClass> Seen;
    // The hook receives the page name and the classes unchanged.
    SetRegisterComponentsHook([&](const AnsiString& P, const std::vector<TComponentClass>& C) {
        Page = P;
        Seen = C;
    });
    RegisterComponents("Orsolvek 2", {&TComponent::StaticClassInfo()});
    // Reset right away, because the hook captures locals of this test and must not stay set for
    // later ones.
    SetRegisterComponentsHook({});
    EXPECT_EQ(Page, "Orsolvek 2");
    EXPECT_EQ(Seen, std::vector<TComponentClass>{&TComponent::StaticClassInfo()});
}
