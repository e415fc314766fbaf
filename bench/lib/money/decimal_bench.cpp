// What the game's money arithmetic costs: a checkout adds prices, the market price multiplies
// by a margin, cents become money by a division, the terminal parses what the player keyed.
#include <benchmark/benchmark.h>

#include "lib/money/decimal.h"

namespace money {
namespace {

void BM_AddPrices(benchmark::State& state) {
    const Decimal price = *Decimal::Parse("2.49");
    Decimal total;
    for (auto _ : state) {
        total += price;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_AddPrices);

void BM_MarketPrice(benchmark::State& state) {
    const Decimal price = *Decimal::Parse("1.99");
    const Decimal margin = *Decimal::Parse("0.25");
    for (auto _ : state)
        benchmark::DoNotOptimize(price + price * margin);
}
BENCHMARK(BM_MarketPrice);

void BM_CentsToMoney(benchmark::State& state) {
    std::int64_t cents = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Decimal::FromInt64(cents++ % 100000) / 100);
}
BENCHMARK(BM_CentsToMoney);

void BM_InexactDivision(benchmark::State& state) {
    const Decimal one = 1;
    const Decimal three = 3;
    for (auto _ : state)
        benchmark::DoNotOptimize(one / three);
}
BENCHMARK(BM_InexactDivision);

void BM_Parse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Decimal::Parse("1,234.56"));
}
BENCHMARK(BM_Parse);

void BM_ToString(benchmark::State& state) {
    const Decimal value = *Decimal::Parse("1234.5600");
    for (auto _ : state)
        benchmark::DoNotOptimize(value.ToString());
}
BENCHMARK(BM_ToString);

void BM_Compare(benchmark::State& state) {
    const Decimal a = *Decimal::Parse("2.5");
    const Decimal b = *Decimal::Parse("2.50");
    for (auto _ : state)
        benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_Compare);

}  // namespace
}  // namespace money
