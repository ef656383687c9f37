// SPDX-License-Identifier: MIT
// One tick of an animated label (invalidate, paint, present) against painting the whole form
// it sits on, measured in the same run on the headless driver.
#include "components/AnimatedLabel.h"
#include "components/UnitEdit.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/vcl/forms.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A 400 x 300 form with a column of labels, number and unit edits, and one flying label.
struct GalleryFixture {
    GalleryFixture()
    {
        InitApplication();
        Application->SetDriver(std::make_unique<drv::HeadlessDriver>());
        Form = new TForm(Application);
        Form->SetBounds(0, 0, 408, 334);
        for (int I = 0; I < 8; ++I) {
            auto* L = new TLabel(Form);
            L->SetParent(Form);
            L->SetBounds(10, 40 + I * 30, 120, 17);
            L->SetCaption("Label " + std::to_string(I));
            auto* U = new TUnitEdit(Form);
            U->SetBounds(140, 40 + I * 30, 200, 20);
            U->SetParent(Form);
            U->SetUnit("kg");
            U->SetValue(float(I) * 2.5f);
        }
        Label = new TAnimatedLabel(Form);
        Label->SetParent(Form);
        Label->SetAutoSize(false);
        Label->SetBounds(10, 10, 200, 17);
        Label->SetCaption("Vliegende tekst");
        Label->SetAnimationType(atFly);
        Label->SetInterval(0);  // ticks come from the benchmark, not the clock
        Form->Show();
        Application->ProcessMessages();
    }
    ~GalleryFixture()
    {
        delete Form;
        DoneApplication();
    }
    TForm* Form = nullptr;
    TAnimatedLabel* Label = nullptr;
};

void BM_AnimationTick(benchmark::State& State)
{
    GalleryFixture F;
    for (auto _ : State) {
        F.Label->OnTimer(nullptr);
        F.Form->PaintPending();
    }
}
BENCHMARK(BM_AnimationTick)->Unit(benchmark::kMicrosecond);

void BM_WholeFormPaint(benchmark::State& State)
{
    GalleryFixture F;
    for (auto _ : State) {
        F.Form->Invalidate();
        F.Form->PaintPending();
    }
}
BENCHMARK(BM_WholeFormPaint)->Unit(benchmark::kMicrosecond);

} // namespace
