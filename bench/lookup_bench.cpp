// SPDX-License-Identifier: MIT
// The lookup window's own work on a full data file (50000 bytes), through the real form on the
// headless driver: a search as the input changes, a sort by a header click, a whole repaint.
// Beside the search and the sort, the same work done plainly on a vector of names, so each
// figure has a baseline from the same run and machine.
#include "app/Frame.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/vcl/register.h"
#include "platform/win/windows.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t FileLimit = 50000;
// The last row's name; no other name begins with its first letters, so finding it walks the
// whole list.
const std::string LastName = "Zzuidlaatste";
const std::string NoMatch = "Qqq-geen";

// Place-like names (a capital, then 4 to 17 lower-case letters, now and then a hyphen) with
// four-digit codes, as many as fit in FileLimit bytes with the last row LastName.
std::vector<std::pair<std::string, std::string>> MakePlaces()
{
    std::mt19937 Random(1);
    std::vector<std::pair<std::string, std::string>> Places;
    size_t Bytes = 0;
    auto LineSize = [](const std::string& N) { return N.size() + 1 + 4 + 2; };
    for (;;) {
        std::string Name(1, char('A' + Random() % 25));  // never 'Z'
        size_t Len = 4 + Random() % 14;
        for (size_t I = 0; I < Len; ++I) Name += I > 2 && Random() % 12 == 0 ? '-' : char('a' + Random() % 26);
        if (Bytes + LineSize(Name) + LineSize(LastName) > FileLimit) break;
        Bytes += LineSize(Name);
        Places.emplace_back(Name, std::to_string(1000 + Random() % 9000));
    }
    // The row before the last grows by what is left, so the file is full to the byte.
    Places.back().first += std::string(FileLimit - Bytes - LineSize(LastName), 'x');
    Places.emplace_back(LastName, "9999");
    return Places;
}

std::string FileText(const std::vector<std::pair<std::string, std::string>>& Places)
{
    std::string Text;
    for (auto& [Name, Code] : Places) Text += Name + "\t" + Code + "\r\n";
    return Text;
}

// The program's window on a headless screen, loaded from a full generated data file in a
// scratch folder.
struct LookupFixture {
    LookupFixture()
    {
        Places = MakePlaces();
        Old = fs::current_path();
        Dir = fs::temp_directory_path() / ("tavendor-bench-" + std::to_string(getpid()));
        fs::create_directories(Dir);
        std::string Text = FileText(Places);
        if (Text.size() != FileLimit) throw std::runtime_error("the generated file is not full");
        std::ofstream(Dir / "TAVENDOR.DAT", std::ios::binary) << Text;
        fs::current_path(Dir);
        RegisterVclClasses();
        InitApplication();
        Application->SetDriver(std::make_unique<drv::HeadlessDriver>());
        Application->SetTitle("Tavendor");
        Application->CreateForm(&TavendorForm);
        TavendorForm->Show();
        Application->ProcessMessages();
        Form = TavendorForm;
    }
    ~LookupFixture()
    {
        DoneApplication();
        TavendorForm = nullptr;
        fs::current_path(Old);
        fs::remove_all(Dir);
    }
    int Rows() const { return Form->ListView1->GetItems()->Count(); }

    std::vector<std::pair<std::string, std::string>> Places;
    fs::path Old, Dir;
    TTavendorForm* Form = nullptr;
};

// ---- Search ----------------------------------------------------------------------------------

void SearchThroughForm(benchmark::State& State, const std::string& Text, int ExpectedItem)
{
    LookupFixture F;
    F.Form->In->SetTextBuf(Text.c_str());
    if (F.Form->ListView1->GetItemIndex() != ExpectedItem) {
        State.SkipWithError("the search did not land where the benchmark expects");
        return;
    }
    for (auto _ : State) F.Form->In->SetTextBuf(Text.c_str());
    State.counters["rows"] = F.Rows();
    State.SetItemsProcessed(State.iterations() * F.Rows());
}

// The plain scan: the first name whose first characters equal the key, ignoring case;
// nothing allocated.
int PlainScan(const std::vector<std::string>& Names, const std::string& Text)
{
    std::array<char, 64> Key{};
    size_t N = std::min(Text.size(), Key.size());
    for (size_t J = 0; J < N; ++J) Key[J] = char(std::tolower(static_cast<unsigned char>(Text[J])));
    for (size_t I = 0; I < Names.size(); ++I) {
        const std::string& Name = Names[I];
        if (Name.size() < N) continue;
        size_t J = 0;
        while (J < N && char(std::tolower(static_cast<unsigned char>(Name[J]))) == Key[J]) ++J;
        if (J == N) return int(I);
    }
    return -1;
}

void SearchBaseline(benchmark::State& State, const std::string& Text, int ExpectedItem)
{
    std::vector<std::string> Names;
    for (auto& P : MakePlaces()) Names.push_back(P.first);
    if (PlainScan(Names, Text) != ExpectedItem) {
        State.SkipWithError("the scan did not land where the benchmark expects");
        return;
    }
    for (auto _ : State) {
        benchmark::DoNotOptimize(Names.data());
        benchmark::DoNotOptimize(PlainScan(Names, Text));
    }
    State.counters["rows"] = double(Names.size());
    State.SetItemsProcessed(State.iterations() * int64_t(Names.size()));
}

int LastRow() { return int(MakePlaces().size()) - 1; }

void BM_SearchLastRow(benchmark::State& State) { SearchThroughForm(State, LastName, LastRow()); }
void BM_SearchLastRowBaseline(benchmark::State& State) { SearchBaseline(State, LastName, LastRow()); }
// No match leaves the selection alone: it stays on the row before, none at all here.
void BM_SearchNoMatch(benchmark::State& State) { SearchThroughForm(State, NoMatch, -1); }
void BM_SearchNoMatchBaseline(benchmark::State& State) { SearchBaseline(State, NoMatch, -1); }
BENCHMARK(BM_SearchLastRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchLastRowBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchNoMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchNoMatchBaseline)->Unit(benchmark::kMicrosecond);

// ---- Sort ------------------------------------------------------------------------------------

// Header clicks alternating between the two columns: each sorts ascending a list that is in
// the other column's order.
void BM_SortHeaderClick(benchmark::State& State)
{
    LookupFixture F;
    TListView* List = F.Form->ListView1;
    int Column = 1;
    for (auto _ : State) {
        F.Form->ListView1ColumnClick(List, List->Column(Column));
        Column = 1 - Column;
    }
    if (F.Form->SortState.SortDescending) State.SkipWithError("a header click sorted descending");
    State.SetItemsProcessed(State.iterations() * F.Rows());
}
BENCHMARK(BM_SortHeaderClick)->Unit(benchmark::kMillisecond);

// The same sorts on a plain vector of rows, with the same comparison.
void BM_SortBaseline(benchmark::State& State)
{
    auto Places = MakePlaces();
    std::vector<const std::pair<std::string, std::string>*> Rows;
    for (auto& P : Places) Rows.push_back(&P);
    int Column = 1;
    for (auto _ : State) {
        std::sort(Rows.begin(), Rows.end(), [Column](auto* A, auto* B) {
            const std::string& X = Column == 0 ? A->first : A->second;
            const std::string& Y = Column == 0 ? B->first : B->second;
            return lstrcmpA(X.c_str(), Y.c_str()) < 0;
        });
        Column = 1 - Column;
    }
    State.SetItemsProcessed(State.iterations() * int64_t(Rows.size()));
}
BENCHMARK(BM_SortBaseline)->Unit(benchmark::kMillisecond);

// ---- Paint -----------------------------------------------------------------------------------

// The whole window into its back buffer and onto the headless screen, with a selected row
// in the middle of the list at the top of the view.
// At 200% (the screen at 192 pixels per inch) too: four times the pixels, text at twice the size.
void BM_PaintWindow(benchmark::State& State)
{
    SetScreenLogPixels(static_cast<int>(State.range(0)));
    {
        LookupFixture F;
        F.Form->In->SetTextBuf(F.Places[F.Places.size() / 2].first.c_str());
        F.Form->ListView1->SetFocus();
        Application->ProcessMessages();
        for (auto _ : State) {
            F.Form->Invalidate();
            F.Form->PaintPending();
        }
    }
    SetScreenLogPixels(0);
}
BENCHMARK(BM_PaintWindow)->ArgName("ppi")->Arg(96)->Arg(192)->Unit(benchmark::kMicrosecond);

} // namespace
