// SPDX-License-Identifier: MIT
// Fancy buttons: repainting a form of 100 of them (one image size, so one shared glyph list)
// against the same form of 100 plain buttons, and building the images of 100 buttons.
#include "components/FancyButton.h"
#include "components/GlyphList.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int ButtonCount = 100;

std::unique_ptr<TBitmap> Strip()
{
    auto B = std::make_unique<TBitmap>();
    B->Pixels() = gfx::Surface(64, 16, 0x3060C0);
    for (int N = 0; N < 4; ++N) B->Pixels().Set(N * 16, 15, 0xFF00FF);
    return B;
}

// A shown form with a 10 by 10 grid of buttons of 24 by 22 (fancy ones take 16 by 16).
struct GridFixture {
    explicit GridFixture(bool Fancy)
    {
        InitApplication();
        Application->SetDriver(std::make_unique<drv::HeadlessDriver>());
        Form = new TForm(Application);
        Form->SetBounds(0, 0, 270, 270);
        auto Glyph = Strip();
        for (int I = 0; I < ButtonCount; ++I) {
            TControl* C = nullptr;
            if (Fancy) {
                auto* B = new TFancyButton(Form);
                B->SetGlyph(Glyph.get());
                B->SetCaption("B");
                C = B;
            } else {
                auto* B = new TButton(Form);
                B->SetCaption("B");
                B->SetBounds(0, 0, 24, 22);
                C = B;
            }
            C->SetParent(Form);
            C->SetLeft(4 + (I % 10) * 26);
            C->SetTop(4 + (I / 10) * 26);
        }
        Form->Show();
        Application->ProcessMessages();
    }
    ~GridFixture()
    {
        delete Form;
        DoneApplication();
    }
    TForm* Form = nullptr;
};

void Repaint(benchmark::State& State, bool Fancy)
{
    GridFixture F(Fancy);
    for (auto _ : State) {
        F.Form->Invalidate();
        F.Form->PaintPending();
    }
    State.SetItemsProcessed(State.iterations() * ButtonCount);
}

void BM_RepaintPlainButtons(benchmark::State& State) { Repaint(State, false); }
BENCHMARK(BM_RepaintPlainButtons)->Unit(benchmark::kMicrosecond);

void BM_RepaintFancyButtons(benchmark::State& State) { Repaint(State, true); }
BENCHMARK(BM_RepaintFancyButtons)->Unit(benchmark::kMicrosecond);

// The five looks of 100 glyphs of one size, built from nothing; all land in one list.
void BM_BuildFancyImages(benchmark::State& State)
{
    auto Source = Strip();
    for (auto _ : State) {
        std::vector<std::unique_ptr<TButtonGlyph>> Glyphs;
        for (int I = 0; I < ButtonCount; ++I) {
            Glyphs.push_back(std::make_unique<TButtonGlyph>());
            Glyphs.back()->AssignSource(Source.get());
            for (TFancyButtonState S : {fbsUp, fbsDown, fbsMouseOut, fbsExclusive, fbsDisabled})
                Glyphs.back()->BuildStateImage(S, false);
        }
        if (TheGlyphCache->ListCount() != 1) State.SkipWithError("images of one size in more than one list");
    }
    State.SetItemsProcessed(State.iterations() * ButtonCount);
}
BENCHMARK(BM_BuildFancyImages)->Unit(benchmark::kMillisecond);

} // namespace
