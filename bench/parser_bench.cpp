// Date expressions evaluated per second, as the event file reader evaluates
// them: every line against the same report date, quietly skipping dates
// that do not exist.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "calendar/gregorian.h"
#include "db/diagnostics.h"
#include "db/parser.h"

namespace {

using namespace daybrim;

// One of every form of the language, in the proportions of ordinary event
// files: mostly plain Gregorian dates, then religious dates and rules.
const char* const mix[] = {
    "12/25",      "7/4/1776", "14.5",       "14.5.1948", "3/15/-44", "5",
    "U(5/14)",    "R(11/28)", "M(9/7)",     "E",         "E-2",      "E+49",
    "H7/1",       "H1/15",    "HF5/9",      "H13/14",    "I9/1",     "I10/1",
    "J12/25",     "J1/7",     "12/31+1",    "1/1-1",     "2/29",     "# comment",
    "10/12/1492", "6/6/1944", "11/11/1918", "1/27",      "S(4/30+1", "",
};

// The base of a report of June 15, 1994: one parser evaluates all its lines.
evaluation_base june_15_1994() {
  evaluation_base base;
  base.today = fixed_from_gregorian_counting_on(date_record{6, 15, 1994});
  base.now_month = 6;
  base.now_day = 15;
  base.monthly_day = 1;
  return base;
}

void BM_ParseDateExpression(benchmark::State& state) {
  diagnostics_log log;
  date_parser parser(june_15_1994(), log);
  int32_t fixed = 0;
  int16_t year = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    int16_t result = parser.parse(mix[i], &fixed, &year, true, false);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(fixed);
    if (result == PARSE_ERROR) std::abort();  // every line of the mix is valid
    if (++i == std::size(mix)) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDateExpression);

// Hebrew dates only: the costliest conversions of the language.
void BM_ParseHebrewDates(benchmark::State& state) {
  diagnostics_log log;
  date_parser parser(june_15_1994(), log);
  const char* const hebrew[] = {"H7/1", "H1/15", "HF5/9", "H9/25", "H12/14", "H3/6"};
  int32_t fixed = 0;
  int16_t year = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parser.parse(hebrew[i], &fixed, &year, true, false));
    if (++i == std::size(hebrew)) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseHebrewDates);

}  // namespace
