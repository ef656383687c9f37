// SPDX-License-Identifier: MIT
#include "app/Frame.h"

#include "app/About.h"
#include "app/LineReader.h"
#include "platform/rtl/streaming.h"

#include <algorithm>
#include <cstring>
#include <memory>

TTavendorForm* TavendorForm = nullptr;

namespace {
// Rows added by LoadPlaces always carry one sub-item, the code; a row with none gives an empty
// string rather than an out-of-range read.
AnsiString PostalCode(const TListItem* Item)
{
    TStrings* Sub = Item->GetSubItems();
    return Sub->Count() > 0 ? Sub->Get(0) : AnsiString();
}
} // namespace

TTavendorForm::TTavendorForm(TComponent* Owner) : TForm(Owner)
{
    RegisterAppResources();
    InitInheritedComponent(this, "TTavendorForm");
    Selecting = false;
    SortState = {0, false};
    // Must follow InitInheritedComponent, which sets ListView1 from the form file; before that the
    // pointer is null.
    LoadPlaces();
}

void TTavendorForm::LoadPlaces()
{
    auto Stream = std::make_unique<TFileStream>("TAVENDOR.DAT", fmOpenRead);
    // Large (50 KB): kept off the stack.
    auto Lines = std::make_unique<TLineIterator>(*Stream);
    TListItems* Items = ListView1->GetItems();
    int Row = 0;
    while (Lines->Valid) {
        // Row counts every line read, skipped ones too, so this early repaint comes after the
        // twentieth line of the file, not the twentieth place.
        if (Row == 20) ListView1->Invalidate();
        // The line is taken whole, however long; a line without a tab (an empty line among
        // them) is no place and is skipped.
        AnsiString Name, Code;
        if (SplitPlaceLine(Lines->Line, Name, Code)) {
            TListItem* Item = Items->Add();
            Item->SetCaption(Name);
            Item->GetSubItems()->Add(Code);
        }
        ++*Lines;
        ++Row;
    }
    ListView1->Invalidate();
}

void TTavendorForm::CloseButtonClick(TObject*)
{
    Close();
}

void TTavendorForm::AboutClick(TObject*)
{
    AboutBox->ShowModal();
}

void TTavendorForm::EditChange(TObject*)
{
    // Looks for the first row, in the list's current order, whose name starts with the typed text
    // regardless of case; empty text matches row 0 whenever there are rows, and an empty list
    // leaves Match at -1.
    AnsiString Text = In->GetText();
    size_t N = Text.size();
    AnsiString Key = AnsiLowerCase(Text);
    TListItems* Items = ListView1->GetItems();
    int Count = Items->Count();
    int Match = -1;
    // Lower-casing byte by byte in place is the same as lower-casing each name's first N
    // characters, without making a string per row.
    for (int I = 0; I < Count && Match < 0; ++I) {
        const AnsiString& Name = Items->GetItem(I)->GetCaption();
        // A shorter name cannot start with the text, and skipping it keeps Name[J] within the
        // name.
        if (Name.size() < N) continue;
        bool Equal = true;
        for (size_t J = 0; J < N && Equal; ++J) Equal = AnsiLowerChar(Name[J]) == Key[J];
        if (Equal) Match = I;
    }
    // While ListView1Click writes the clicked name into In, the search runs but must not move the
    // selection, or the clicked row would give way to the first row sharing its name.
    if (Match < 0 || Selecting) return;

    // Row height is the gap between the first two rows, or the single row's own height; Match >= 0
    // means row 0 exists.
    int H = Count >= 2 ? Items->GetItem(1)->GetPosition().Y - Items->GetItem(0)->GetPosition().Y
                       : Items->GetItem(0)->DisplayRect(drBounds).Height();
    // Back to the top, then down to the match, so the match becomes the top row: top 5, match 12,
    // H 13 scrolls by -65, then by +156.
    ListView1->Scroll(0, -ListView1->GetTopItem()->GetIndex() * H);
    ListView1->Scroll(0, Match * H);
    ListView1->SetItemIndex(Match);
    Out->SetTextBuf(PostalCode(Items->GetItem(Match)).c_str());
}

void TTavendorForm::ListView1Click(TObject*)
{
    if (ListView1->GetItemIndex() < 0) return;
    Selecting = true;
    // Selecting must not stay on if the nested search fails.
    struct Reset {
        bool& Flag;
        ~Reset() { Flag = false; }
    } Guard{Selecting};
    TListItem* Item = ListView1->GetSelected();
    // Setting In runs the nested search in EditChange, which sees Selecting and leaves the
    // selection alone.
    In->SetTextBuf(Item->GetCaption().c_str());
    Out->SetTextBuf(PostalCode(Item).c_str());
}

void TTavendorForm::ListView1ColumnClick(TObject*, TListColumn* Column)
{
    // A click on the sorted column flips its direction, on the other one sorts it ascending; any
    // other column keeps the state and only re-sorts.
    for (int I = 0; I <= 1; ++I) {
        if (Column != ListView1->Column(I)) continue;
        if (I == SortState.SortColumn) {
            SortState.SortDescending = !SortState.SortDescending;
        } else {
            SortState.SortColumn = I;
            SortState.SortDescending = false;
        }
        break;
    }
    ListView1->CustomSort(CompareRows, reinterpret_cast<intptr_t>(&SortState));
}

int TTavendorForm::CompareRows(intptr_t Item1, intptr_t Item2, intptr_t ParamSort)
{
    const auto* State = reinterpret_cast<const TSortState*>(ParamSort);
    const auto* A = reinterpret_cast<const TListItem*>(Item1);
    const auto* B = reinterpret_cast<const TListItem*>(Item2);
    // Descending swaps the operands, which reverses lstrcmpA's sign for both columns.
    if (State->SortDescending) std::swap(A, B);
    if (State->SortColumn == 0) return lstrcmpA(A->GetCaption().c_str(), B->GetCaption().c_str());
    if (State->SortColumn == 1) return lstrcmpA(PostalCode(A).c_str(), PostalCode(B).c_str());
    // Any other column makes all rows compare equal.
    return 0;
}

const ClassInfo& TTavendorForm::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TTavendorForm";
        I.Parent = &TForm::StaticClassInfo();
        using F = TTavendorForm;
        I.Fields = {
            Field("ListView1", &F::ListView1), Field("TopPanel", &F::TopPanel), Field("BottomPanel", &F::BottomPanel),
            Field("Button1", &F::Button1),     Field("Button2", &F::Button2),   Field("In", &F::In),
            Field("Out", &F::Out),
        };
        // Handlers are listed by name so the form file's event entries can be bound to them.
        I.Methods = {
            Method("CloseButtonClick", &F::CloseButtonClick), Method("AboutClick", &F::AboutClick),
            Method("EditChange", &F::EditChange),             Method("ListView1Click", &F::ListView1Click),
            Method("ListView1ColumnClick", &F::ListView1ColumnClick),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TTavendorForm::GetClassInfo() const { return &StaticClassInfo(); }
