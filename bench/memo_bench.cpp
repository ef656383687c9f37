// SPDX-License-Identifier: MIT
// A character typed in the middle of a 10,000-line memo, handled and repainted, against the same
// in a 10-line memo in the same run: the ratio shows that a keystroke costs its line and the rows
// on screen, not the text.
#include "platform/drivers/headless/headless_driver.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

struct MemoFixture {
    MemoFixture()
    {
        InitApplication();
        auto D = std::make_unique<drv::HeadlessDriver>();
        Driver = D.get();
        Application->SetDriver(std::move(D));
        Form = new TForm(Application);
        Form->SetBounds(0, 0, 600, 300);
        for (int I = 0; I < 2; ++I) {
            Memos[I] = new TMemo(Form);
            Memos[I]->SetParent(Form);
            Memos[I]->SetBounds(10 + 290 * I, 10, 280, 250);
            Memos[I]->SetScrollBars(ssVertical);
            std::string Text;
            int Lines = I == 0 ? 10 : 10000;
            for (int L = 0; L < Lines; ++L) {
                if (L == Lines / 2) Middle[I] = int(Text.size()) + 10;
                Text += "Regel " + std::to_string(L) + " van de brief aan Delft\r\n";
            }
            Memos[I]->SetText(Text);
        }
        Form->Show();
        Application->ProcessMessages();
    }
    ~MemoFixture()
    {
        delete Form;
        DoneApplication();
    }
    // A character typed in the middle of the middle line, handled and painted; taken out again
    // (untimed) so every round starts from the same text.
    double TypeIn(int I)
    {
        TMemo* Memo = Memos[I];
        Memo->SetFocus();
        Memo->SetSelStart(Middle[I]);
        Application->ProcessMessages();
        auto Start = std::chrono::steady_clock::now();
        Driver->TypeText("x");
        Application->ProcessMessages();
        double Took = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        Driver->PressKey(VK_BACK);
        Application->ProcessMessages();
        return Took;
    }

    drv::HeadlessDriver* Driver = nullptr;
    TForm* Form = nullptr;
    TMemo* Memos[2] = {};
    int Middle[2] = {};
};

// Manual time is the 10,000-line keystroke; the counters give both and their ratio.
void BM_MemoKeystroke(benchmark::State& State)
{
    MemoFixture F;
    double Base = 0, Big = 0;
    for (auto _ : State) {
        double B = F.TypeIn(0);
        double L = F.TypeIn(1);
        Base += B;
        Big += L;
        State.SetIterationTime(L);
    }
    State.counters["base_us"] = benchmark::Counter(Base * 1e6, benchmark::Counter::kAvgIterations);
    State.counters["big_us"] = benchmark::Counter(Big * 1e6, benchmark::Counter::kAvgIterations);
    State.counters["ratio"] = Base > 0 ? Big / Base : 0;
}
BENCHMARK(BM_MemoKeystroke)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
