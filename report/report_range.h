#pragma once
// The reports of a range of consecutive days, made one after another and
// handed on one at a time, so that memory does not grow with the range.
// A faulty event line is reported once per range, not once per day.

#include <cstdint>
#include <functional>

#include "report/report.h"

namespace daybrim {

// The longest range: a hundred years.
inline constexpr int32_t MAX_RANGE_DAYS = 36600;

struct range_result {
  int16_t error_count = 0;  // distinct errors of the whole range
  bool abandoned = false;   // the tenth distinct error ended the range
  int32_t days_made = 0;    // days handed on
};

using day_handler = std::function<void(const report_result&)>;

// Makes the reports of `days` days (1 to MAX_RANGE_DAYS) starting at the day
// the request names (its fixed day, its date expression, else the clock's
// date). Each day's result goes to on_day as soon as it is made; a day that
// cannot be made (a faulty date expression) ends the range. The
// environment's listener hears each distinct diagnostic once.
range_result make_range(const report_request& request, int32_t days,
                        const report_environment& env, const day_handler& on_day);

}  // namespace daybrim
