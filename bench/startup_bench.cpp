#include "model/fixed_tables.h"

#include <benchmark/benchmark.h>

// Building the constant tables that start-up fills.
static void BM_FixedTables(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fixed_tables().default_subject_colours[499]);
}
BENCHMARK(BM_FixedTables);
