// SPDX-License-Identifier: MIT
// The pixel paths a repaint spends its time in: blits, fills and text.
#include "platform/gfx/raster.h"
#include "platform/gfx/text.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gfx;

// A straight copy of a square filled with one colour onto a blank surface of the same size. Arg 64
// gives 4096 pixels per iteration and 512 gives 262144, so the items figure compares the two sizes
// per pixel.
void BM_BlitSrcCopy(benchmark::State& State)
{
    const int Side = int(State.range(0));
    const Surface Src(Side, Side, 0x123456);
    Surface Dst(Side, Side);
    for (auto _ : State) {
        BitBlt(Dst, 0, 0, Side, Side, &Src, 0, 0, ropSrcCopy, {}, {}, Dst.Bounds());
        // Reading the destination through DoNotOptimize keeps the blit's result in use, so the
        // copy cannot be dropped from the loop.
        benchmark::DoNotOptimize(Dst.Row(0));
    }
    State.SetItemsProcessed(State.iterations() * Side * Side);
}
BENCHMARK(BM_BlitSrcCopy)->Arg(64)->Arg(512);

// The generic path: a mask converted from monochrome and a three-operand rop.
void BM_BlitMaskedRop(benchmark::State& State)
{
    const int Side = int(State.range(0));
    Surface Mask(Side, Side, 0, true);
    // A checkerboard: even rows start at x 0 and odd rows at x 1, with every second pixel set
    // white, so half of the mask is set.
    for (int Y = 0; Y < Side; ++Y)
        for (int X = (Y & 1); X < Side; X += 2) Mask.Set(X, Y, 0xFFFFFF);
    Surface Dst(Side, Side, 0xC0C0C0);
    Brush B;
    B.Color = 0x000080;
    for (auto _ : State) {
        // Three operands: the destination, the mask as source, and the brush colour as pattern.
        BitBlt(Dst, 0, 0, Side, Side, &Mask, 0, 0, ropDSPDxax, B, {}, Dst.Bounds());
        benchmark::DoNotOptimize(Dst.Row(0));
    }
    State.SetItemsProcessed(State.iterations() * Side * Side);
}
BENCHMARK(BM_BlitMaskedRop)->Arg(64)->Arg(512);

// A fill of the whole 640 by 480 surface, 307200 pixels per iteration, clipped to its own bounds.
void BM_FillRect(benchmark::State& State)
{
    Surface Dst(640, 480);
    for (auto _ : State) {
        FillRect(Dst, Dst.Bounds(), 0xC0C0C0, Dst.Bounds());
        benchmark::DoNotOptimize(Dst.Row(0));
    }
    State.SetItemsProcessed(State.iterations() * 640 * 480);
}
BENCHMARK(BM_FillRect);

// Cached glyphs blended onto a form-sized surface: one line of a list view row.
void BM_DrawTextLine(benchmark::State& State)
{
    // The font is fetched once before the loop, so only the drawing is timed.
    const auto F = Font::Get({"MS Sans Serif", -11});
    Surface Dst(400, 20, 0xFFFFFF);
    const std::string Line = "1234 AB  Amsterdam  Noord-Holland  Damrak";
    for (auto _ : State) {
        F->Draw(Dst, 2, 2, Line, 0x000000, Dst.Bounds());
        benchmark::DoNotOptimize(Dst.Row(0));
    }
    // The bytes counted are the line's 41 characters per draw.
    State.SetBytesProcessed(State.iterations() * int64_t(Line.size()));
}
BENCHMARK(BM_DrawTextLine);

void BM_LayoutWordBreak(benchmark::State& State)
{
    const auto F = Font::Get({"MS Sans Serif", -11});
    const std::string Text = "Tavendor zoekt de plaats en de provincie bij een Nederlandse postcode, "
                             "of de postcodes bij een plaats, uit het meegeleverde bestand.";
    // The layout is wrapped at 200 wide in a 100 high box, and its result goes to DoNotOptimize so
    // it is kept.
    for (auto _ : State) benchmark::DoNotOptimize(LayoutText(*F, Text, 200, 100, tfWordBreak));
}
BENCHMARK(BM_LayoutWordBreak);

} // namespace
