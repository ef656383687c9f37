// SPDX-License-Identifier: MIT
// A list box and a combo box's drop-down list of 100,000 lines paging down (the key handled and
// the page painted), each against the same with 100 lines in the same run: the ratio shows that
// a page costs what the shown lines cost, whatever the count (also with lines of varying heights).
#include "platform/drivers/headless/headless_driver.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

struct ListsFixture {
    ListsFixture()
    {
        InitApplication();
        auto D = std::make_unique<drv::HeadlessDriver>();
        Driver = D.get();
        Application->SetDriver(std::move(D));
        Form = new TForm(Application);
        Form->SetBounds(0, 0, 400, 300);
        for (int I = 0; I < 2; ++I) {
            Boxes[I] = new TListBox(Form);
            Boxes[I]->SetParent(Form);
            Boxes[I]->SetBounds(10 + 130 * I, 10, 120, 200);
            Combos[I] = new TComboBox(Form);
            Combos[I]->SetParent(Form);
            Combos[I]->SetBounds(10 + 130 * I, 220, 120, 21);
            Combos[I]->SetDropDownCount(16);
            Fill(Boxes[I]->GetItems(), I == 0 ? 100 : 100000);
            Fill(Combos[I]->GetItems(), I == 0 ? 100 : 100000);
        }
        Form->Show();
        Application->ProcessMessages();
    }
    ~ListsFixture()
    {
        delete Form;
        DoneApplication();
    }
    static void Fill(TStrings* Items, int Count)
    {
        UpdateScope Update(*Items);
        for (int I = 0; I < Count; ++I) Items->Add("Regel " + std::to_string(I));
    }
    // One page down, handled and painted; back to the top (untimed) at the end of the list.
    double PageBox(TListBox* Box)
    {
        if (Box->GetItemIndex() >= Box->GetItems()->Count() - 1) {
            Box->SetItemIndex(0);
            Application->ProcessMessages();
        }
        auto Start = std::chrono::steady_clock::now();
        Driver->PressKey(VK_NEXT);
        Application->ProcessMessages();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    }
    // The list opened (untimed), then a page down from the top of it.
    double PageList(TComboBox* Combo)
    {
        Combo->SetDroppedDown(true);
        Application->ProcessMessages();
        auto Start = std::chrono::steady_clock::now();
        Driver->PressKey(VK_NEXT);
        Application->ProcessMessages();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    }

    drv::HeadlessDriver* Driver = nullptr;
    TForm* Form = nullptr;
    TListBox* Boxes[2] = {};
    TComboBox* Combos[2] = {};
};

void Report(benchmark::State& State, double Base, double Big)
{
    State.counters["base_us"] = benchmark::Counter(Base * 1e6, benchmark::Counter::kAvgIterations);
    State.counters["big_us"] = benchmark::Counter(Big * 1e6, benchmark::Counter::kAvgIterations);
    State.counters["ratio"] = Base > 0 ? Big / Base : 0;
}

// Manual time is the 100,000-line page; the counters give both and their ratio.
void BM_ListBoxPageDown(benchmark::State& State)
{
    ListsFixture F;
    double Base = 0, Big = 0;
    for (auto _ : State) {
        F.Boxes[0]->SetFocus();
        double B = F.PageBox(F.Boxes[0]);
        F.Boxes[1]->SetFocus();
        double L = F.PageBox(F.Boxes[1]);
        Base += B;
        Big += L;
        State.SetIterationTime(L);
    }
    Report(State, Base, Big);
}
BENCHMARK(BM_ListBoxPageDown)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same with lines of varying heights (lbOwnerDrawVariable, measured as they are first shown,
// drawn without a handler).
void BM_ListBoxVariablePageDown(benchmark::State& State)
{
    ListsFixture F;
    for (TListBox* Box : F.Boxes) {
        Box->OnMeasureItem = [](TWinControl*, int Index, int& Height) { Height = 13 + Index % 3 * 4; };
        Box->SetStyle(lbOwnerDrawVariable);
    }
    Application->ProcessMessages();
    double Base = 0, Big = 0;
    for (auto _ : State) {
        F.Boxes[0]->SetFocus();
        double B = F.PageBox(F.Boxes[0]);
        F.Boxes[1]->SetFocus();
        double L = F.PageBox(F.Boxes[1]);
        Base += B;
        Big += L;
        State.SetIterationTime(L);
    }
    Report(State, Base, Big);
}
BENCHMARK(BM_ListBoxVariablePageDown)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ComboDropDownPageDown(benchmark::State& State)
{
    ListsFixture F;
    double Base = 0, Big = 0;
    for (auto _ : State) {
        double B = F.PageList(F.Combos[0]);
        F.Combos[0]->SetDroppedDown(false);
        double L = F.PageList(F.Combos[1]);
        F.Combos[1]->SetDroppedDown(false);
        Base += B;
        Big += L;
        State.SetIterationTime(L);
    }
    Report(State, Base, Big);
}
BENCHMARK(BM_ComboDropDownPageDown)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
