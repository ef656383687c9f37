// SPDX-License-Identifier: MIT
// The list view with a full municipality-sized list: sorting it, and painting it whole.
#include "platform/drivers/headless/headless_driver.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/forms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int RowCount = 5000;

// A shown form holding a report list of RowCount rows in random order; each row's Data is a
// random key so a benchmark can shuffle the rows again with one sort.
struct ListFixture {
    ListFixture()
    {
        InitApplication();
        Application->SetDriver(std::make_unique<drv::HeadlessDriver>());
        Form = new TForm(Application);
        Form->SetBounds(0, 0, 300, 240);
        List = new TListView(Form);
        List->SetParent(Form);
        List->SetBounds(10, 10, 270, 205);
        List->SetViewStyle(vsReport);
        List->SetRowSelect(true);
        List->GetColumns()->Add()->SetCaption("Gemeente");
        List->GetColumns()->GetItem(0)->SetWidth(160);
        List->GetColumns()->Add()->SetCaption("Tavendor");
        List->GetColumns()->GetItem(1)->SetWidth(70);
        std::mt19937 Random(7);
        TListItems* Items = List->GetItems();
        Items->BeginUpdate();
        for (int I = 0; I < RowCount; ++I) {
            TListItem* Item = Items->Add();
            Item->SetCaption("Gemeente " + std::to_string(Random() % 100000));
            Item->GetSubItems()->Add(std::to_string(Random() % 10000));
            Item->SetData(reinterpret_cast<void*>(intptr_t(Random())));
        }
        Items->EndUpdate();
        Form->Show();
        Application->ProcessMessages();
    }
    ~ListFixture()
    {
        delete Form;
        DoneApplication();
    }
    void Shuffle()
    {
        List->CustomSort([](intptr_t A, intptr_t B, intptr_t) {
            auto Key = [](intptr_t P) { return reinterpret_cast<TListItem*>(P)->GetData(); };
            return Key(A) < Key(B) ? -1 : Key(A) > Key(B) ? 1 : 0;
        }, 0);
    }
    TForm* Form = nullptr;
    TListView* List = nullptr;
};

void BM_ListViewAlphaSort(benchmark::State& State)
{
    ListFixture F;
    for (auto _ : State) {
        State.PauseTiming();
        F.Shuffle();
        State.ResumeTiming();
        F.List->AlphaSort();
    }
    State.SetItemsProcessed(State.iterations() * RowCount);
}
BENCHMARK(BM_ListViewAlphaSort)->Unit(benchmark::kMillisecond);

void BM_ListViewCustomSort(benchmark::State& State)
{
    ListFixture F;
    int Column = 1;
    for (auto _ : State) {
        State.PauseTiming();
        F.Shuffle();
        State.ResumeTiming();
        F.List->CustomSort([](intptr_t A, intptr_t B, intptr_t Param) {
            auto Text = [Param](intptr_t P) {
                auto* Item = reinterpret_cast<TListItem*>(P);
                return Param == 0 ? Item->GetCaption() : Item->GetSubItems()->Get(int(Param) - 1);
            };
            return lstrcmpA(Text(A).c_str(), Text(B).c_str());
        }, Column);
    }
    State.SetItemsProcessed(State.iterations() * RowCount);
}
BENCHMARK(BM_ListViewCustomSort)->Unit(benchmark::kMillisecond);

// A whole repaint of the list (border, header, the visible rows, scroll bar) into the form's
// back buffer, scrolled to the middle so rows are drawn from deep in the list.
void BM_ListViewPaint(benchmark::State& State)
{
    ListFixture F;
    F.List->SetItemIndex(RowCount / 2 + 3);
    F.List->Scroll(0, (RowCount / 2) * F.List->RowHeight());
    F.List->SetFocus();
    for (auto _ : State) {
        F.List->Invalidate();
        F.Form->PaintPending();
    }
}
BENCHMARK(BM_ListViewPaint)->Unit(benchmark::kMicrosecond);

// Filling the list as the program does at start-up.
void BM_ListViewAdd(benchmark::State& State)
{
    ListFixture F;
    for (auto _ : State) {
        TListItems* Items = F.List->GetItems();
        Items->Clear();
        for (int I = 0; I < RowCount; ++I) {
            TListItem* Item = Items->Add();
            Item->SetCaption("Gemeente");
            Item->GetSubItems()->Add("1234");
        }
    }
    State.SetItemsProcessed(State.iterations() * RowCount);
}
BENCHMARK(BM_ListViewAdd)->Unit(benchmark::kMillisecond);

} // namespace
