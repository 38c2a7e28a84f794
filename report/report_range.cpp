#include "report/report_range.h"

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace daybrim {

namespace {
// A diagnostic as the range knows it: its file, line and text, and how many
// times the same one came before it in the same day (a hopeless line may
// report the same error several times, and a one-day range must show them
// as the day's report does).
using diagnostic_key = std::tuple<std::string, uint32_t, std::string, int>;

class range_diagnostics {
 public:
  explicit range_diagnostics(const diagnostic_listener& forward) : forward_(forward) {}

  void start_day() { today_.clear(); }

  void hear(const diagnostic& d) {
    if (abandoned_) return;
    if (d.caption == "Abort" && d.icon == diagnostic_icon::hand) {
      abandon(d);
      return;
    }
    int occurrence = 0;
    for (const diagnostic_key& k : today_) {
      if (std::get<0>(k) == d.file && std::get<1>(k) == d.line && std::get<2>(k) == d.text)
        ++occurrence;
    }
    diagnostic_key key{d.file, d.line, d.text, occurrence};
    today_.push_back(key);
    if (!seen_.insert(key).second) return;
    ++count_;
    if (count_ >= MAX_ERRORS) {
      abandon({"Abort", "Too Many Errors!", d.file, d.line, diagnostic_icon::hand});
      return;
    }
    if (forward_) forward_(d);
  }

  int16_t count() const { return count_; }
  bool abandoned() const { return abandoned_; }

 private:
  void abandon(const diagnostic& notice) {
    abandoned_ = true;
    if (forward_) forward_(notice);
  }

  const diagnostic_listener& forward_;
  std::set<diagnostic_key> seen_;
  std::vector<diagnostic_key> today_;
  int16_t count_ = 0;
  bool abandoned_ = false;
};
}  // namespace

range_result make_range(const report_request& request, int32_t days,
                        const report_environment& env, const day_handler& on_day) {
  range_result result;
  range_diagnostics diagnostics(env.on_diagnostic);
  report_environment day_env = env;
  day_env.on_diagnostic = [&diagnostics](const diagnostic& d) { diagnostics.hear(d); };

  report_request day_request = request;
  for (int32_t i = 0; i < days; ++i) {
    diagnostics.start_day();
    report_result day = make_report(day_request, day_env);
    if (diagnostics.abandoned() || day.abandoned) {
      result.abandoned = true;
      break;
    }
    if (!day.day || day.census) {
      // A faulty date expression (or a census): nothing to range over.
      if (i == 0) on_day(day);
      ++result.days_made;
      break;
    }
    const int32_t fixed = day.day->fixed;
    on_day(day);
    ++result.days_made;
    if (fixed >= last_reportable_day()) break;
    day_request.day = fixed + 1;
    day_request.date_expression.reset();
  }
  result.error_count = diagnostics.count();
  return result;
}

}  // namespace daybrim
