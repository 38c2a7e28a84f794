// Cost of one conversion from a fixed day to a date in each calendar. Each
// benchmark walks day by day through 400 years starting at the year given
// as its argument, so that every month and every length of year is met.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "calendar/gregorian.h"
#include "calendar/hebrew.h"
#include "calendar/islamic.h"
#include "calendar/julian.h"

namespace {

using daybrim::date_record;

template <std::optional<date_record> (*convert)(int32_t)>
void from_fixed(benchmark::State& state) {
  const int32_t first =
      daybrim::fixed_from_gregorian_counting_on({1, 1, static_cast<int16_t>(state.range(0))});
  constexpr int32_t span = 146097;  // 400 Gregorian years
  int32_t offset = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(convert(first + offset));
    if (++offset == span) offset = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// From 1900 (the report's usual days) and from 5600 (near the end of the
// Islamic range, where the searches from the year approximation are longest).
BENCHMARK(from_fixed<daybrim::gregorian_from_fixed>)
    ->Name("gregorian_from_fixed")
    ->Arg(1900)
    ->Arg(5600);
BENCHMARK(from_fixed<daybrim::julian_from_fixed>)->Name("julian_from_fixed")->Arg(1900)->Arg(5600);
BENCHMARK(from_fixed<daybrim::islamic_from_fixed>)
    ->Name("islamic_from_fixed")
    ->Arg(1900)
    ->Arg(5600);
BENCHMARK(from_fixed<daybrim::hebrew_from_fixed>)->Name("hebrew_from_fixed")->Arg(1900)->Arg(5600);

}  // namespace
