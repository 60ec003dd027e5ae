// Times the arithmetic, the entry checks and the whole Get command.
#include "forms.h"
#include "uniVemtaro.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

void BM_Binomial(benchmark::State& state)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    const auto a = static_cast<std::int32_t>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(Binomial(n, a));
}
// Binomial(171, 0) makes the most loop steps of any 32-bit arguments, 341: the
// numerator runs from -170 up to 0 (171 steps; a run without 0 overflows by its
// 171st factor), then the denominator from 2 up to 171, where it overflows
// (170 steps).
BENCHMARK(BM_Binomial)
    ->Args({7, 99})
    ->Args({3, 2000000036})   // the quotient overflows
    ->Args({171, 0});         // the most loop steps

void BM_CombinationIndex(benchmark::State& state)
{
    const auto k = static_cast<std::int32_t>(state.range(0));
    std::vector<std::int32_t> last(k);
    for (std::int32_t i = 0; i < k; ++i)
        last[i] = 99 - k + 1 + i;
    for (auto _ : state)
        benchmark::DoNotOptimize(CombinationIndex(last, 99));
}
BENCHMARK(BM_CombinationIndex)->DenseRange(2, 7);

const String kSevenNumbers = u"1 12 23 34 45 56 67";

void BM_ParseAndCheck(benchmark::State& state)
{
    FormMain->speComb->SetValue(99);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormMain->ParseCombination(kSevenNumbers));
        benchmark::DoNotOptimize(FormMain->CheckCombination());
    }
}
BENCHMARK(BM_ParseAndCheck);

// A click that succeeds, so no message box waits for the user.
void BM_GetCommand(benchmark::State& state)
{
    FormMain->speComb->SetValue(99);
    FormMain->edtArray->SetText(kSevenNumbers);
    for (auto _ : state)
        FormMain->Button1Click(FormMain->Button1);
    if (FormMain->edtIndex->Text() != u"528459394")
        state.SkipWithError("the command gave a wrong index");
}
BENCHMARK(BM_GetCommand)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    Application->CreateForm(FormMain);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
