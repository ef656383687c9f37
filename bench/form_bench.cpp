// SPDX-License-Identifier: MIT
// A form file of 1,000 standard controls read from its text, shown and painted to its first
// frame headless, against a form of 10 of the same controls in the same run. The big form's
// time is what a user waits for; the ratio shows whether the cost grows with the controls only.
#include "platform/drivers/headless/headless_driver.h"
#include "platform/rtl/streaming.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/register.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// One object of each kind a form is made of, cycled through; %d is the control's number, and
// each lands in a cell of its own on a grid as large as a desktop's screen.
const char* const Kinds[] = {
    "TLabel\n    Caption = 'Label %d'\n",
    "TEdit\n    Width = 48\n    Text = 'Tekst %d'\n",
    "TButton\n    Width = 48\n    Height = 23\n    Caption = 'Knop %d'\n",
    "TCheckBox\n    Width = 48\n    Caption = 'Vakje %d'\n    State = cbChecked\n",
    "TRadioButton\n    Width = 48\n    Caption = 'Keuze %d'\n",
    "TGroupBox\n    Width = 48\n    Height = 23\n    Caption = 'Groep %d'\n",
    "TListBox\n    Width = 48\n    Height = 23\n    ItemHeight = 13\n    Items.Strings = (\n      'een'\n"
    "      'twee'\n      'drie')\n",
    "TComboBox\n    Width = 48\n    Height = 21\n    ItemHeight = 13\n    Text = 'Combo %d'\n"
    "    Items.Strings = (\n      'een'\n      'twee')\n",
    "TPanel\n    Width = 48\n    Height = 23\n    Caption = 'Paneel %d'\n",
    "TStaticText\n    Width = 48\n    Height = 17\n    Caption = 'Statisch %d'\n",
    "TBevel\n    Width = 48\n    Height = 23\n",
    "TShape\n    Width = 23\n    Height = 23\n    Shape = stEllipse\n",
    "TRadioGroup\n    Width = 48\n    Height = 23\n    Caption = 'Radio %d'\n    Columns = 2\n"
    "    Items.Strings = (\n      'a'\n      'b')\n",
};

std::string FormText(int Count)
{
    constexpr int Columns = 25, CellW = 51, CellH = 25;
    std::string Text = "object BigForm: TForm\n  Left = 0\n  Top = 0\n  ClientWidth = " +
                       std::to_string(Columns * CellW) + "\n  ClientHeight = " +
                       std::to_string((Count + Columns - 1) / Columns * CellH) + "\n  Caption = 'Formulier'\n";
    for (int I = 0; I < Count; ++I) {
        std::string Kind = Kinds[size_t(I) % std::size(Kinds)];
        for (size_t At = Kind.find("%d"); At != std::string::npos; At = Kind.find("%d")) Kind.replace(At, 2, std::to_string(I));
        Text += "  object C" + std::to_string(I) + ": " + Kind.substr(0, Kind.find('\n') + 1) +
                "    Left = " + std::to_string(I % Columns * CellW) + "\n    Top = " + std::to_string(I / Columns * CellH) +
                "\n" + Kind.substr(Kind.find('\n') + 1) + "  end\n";
    }
    return Text + "end\n";
}

struct App {
    App()
    {
        InitApplication();
        RegisterVclClasses();
        Application->SetDriver(std::make_unique<drv::HeadlessDriver>());
    }
    ~App() { DoneApplication(); }
};

// Reads, shows and paints the form, then frees it (untimed); the seconds until the first frame.
double FirstFrame(const std::string& Text)
{
    auto Start = std::chrono::steady_clock::now();
    auto* Form = new TForm(Application);
    TReader(Form).ReadRootComponent(ParseFormText(Text));
    Form->Show();
    Application->ProcessMessages();
    double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    delete Form;
    Application->ProcessMessages();
    return Seconds;
}

// Manual time is the 1,000-control form; the counters give both and their ratio.
void BM_FormOfControlsFirstFrame(benchmark::State& State)
{
    App A;
    const std::string Small = FormText(10), Big = FormText(int(State.range(0)));
    double Base = 0, Large = 0;
    for (auto _ : State) {
        double B = FirstFrame(Small);
        double L = FirstFrame(Big);
        Base += B;
        Large += L;
        State.SetIterationTime(L);
    }
    State.counters["base_ms"] = benchmark::Counter(Base * 1e3, benchmark::Counter::kAvgIterations);
    State.counters["big_ms"] = benchmark::Counter(Large * 1e3, benchmark::Counter::kAvgIterations);
    State.counters["ratio"] = Base > 0 ? Large / Base : 0;
}
BENCHMARK(BM_FormOfControlsFirstFrame)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
