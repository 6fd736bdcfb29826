// Benchmarks land with the engine tests.
#include <benchmark/benchmark.h>
BENCHMARK_MAIN();
