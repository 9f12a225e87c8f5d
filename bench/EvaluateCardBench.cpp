// What one check costs: the dialog's Enter key and every line of verinum-check pay it.
#include "tests/support/CountingNew.h"

#include "core/CardVerdict.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void EvaluateCardOn(benchmark::State& state, const std::string& text) {
    // The count runs from the program's start, so only a difference tells the loop's share. The
    // text, an argument, is already built here and stays out of it.
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        const std::string_view input = text;
        // Keeps the compiler from working out the verdict once for all passes.
        benchmark::DoNotOptimize(input);
        CardVerdict verdict = EvaluateCard(input);
        // Without a use of the verdict, the call could be dropped as dead code.
        benchmark::DoNotOptimize(verdict);
    }
    // Divided by the iterations: 3000 allocations in 1000 passes show as 3.
    state.counters["allocs/check"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// 4 KiB of printable junk, as a careless paste might bring.
std::string Junk() {
    std::string junk;
    // 37 and 90 share no factor, so all 90 characters from '!' to 'z' come before any repeats:
    // '!', 'F', 'k', '6' and on.
    for (int i = 0; junk.size() < 4096; ++i) {
        junk += static_cast<char>('!' + (i * 37) % 90);
    }
    return junk;
}

} // namespace

BENCHMARK_CAPTURE(EvaluateCardOn, digits13, std::string("4000000000006"));
BENCHMARK_CAPTURE(EvaluateCardOn, digits14, std::string("30000000000004"));
BENCHMARK_CAPTURE(EvaluateCardOn, digits15, std::string("340000000000009"));
BENCHMARK_CAPTURE(EvaluateCardOn, digits16, std::string("4000000000000002"));
// Here the leading 4 is not doubled: the mod-10 sum is 4 + 2 = 6, where sixteen digits give 8 + 2
// = 10.
BENCHMARK_CAPTURE(EvaluateCardOn, digits17, std::string("40000000000000002"));
BENCHMARK_CAPTURE(EvaluateCardOn, digits18, std::string("400000000000000002"));
BENCHMARK_CAPTURE(EvaluateCardOn, digits19, std::string("4000000000000000002"));
// The name counts characters, separators included: 13 digits and two blanks make 15.
BENCHMARK_CAPTURE(EvaluateCardOn, separated15, std::string("4000 0000 00006"));
BENCHMARK_CAPTURE(EvaluateCardOn, separated16, std::string("3000-000000-0004"));
BENCHMARK_CAPTURE(EvaluateCardOn, separated17, std::string("3400 000000 00009"));
BENCHMARK_CAPTURE(EvaluateCardOn, separated19_dashes, std::string("4000-0000-0000-0002"));
BENCHMARK_CAPTURE(EvaluateCardOn, separated19_blanks, std::string("5500 0000 0000 0004"));
// Nineteen digits in groups, and a head that only its eighth digit settles (Hiper).
BENCHMARK_CAPTURE(EvaluateCardOn, separated23_digits19, std::string("4532 2616 1547 6013 542"));
BENCHMARK_CAPTURE(EvaluateCardOn, separated19_head8, std::string("6373-7423-0000-0000"));
BENCHMARK_CAPTURE(EvaluateCardOn, letter_led, std::string("a000-0000-0000-0002"));
BENCHMARK_CAPTURE(EvaluateCardOn, empty, std::string());
BENCHMARK_CAPTURE(EvaluateCardOn, junk4k, Junk());

BENCHMARK_MAIN();
