// The daylight-saving period of the report's year, found with the date
// language's weekday rules, and whether daylight time is in effect on the
// report date.
#include "calendar/gregorian.h"
#include "db/parser.h"
#include "platform/timezone.h"
#include "report/moon_lines.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "daylight";

// The United States rules: up to 2006 from the first Sunday of April to the
// last Sunday of October; from 2007 on from the second Sunday of March to
// the first Sunday of November.
constexpr int16_t FIRST_YEAR_OF_2007_RULES = 2007;
constexpr const char* START_RULE_BEFORE_2007 = "U(4/7)";
constexpr const char* END_RULE_BEFORE_2007 = "U(10/31)";
constexpr const char* START_RULE_FROM_2007 = "U(3/14)";
constexpr const char* END_RULE_FROM_2007 = "U(11/7)";
}  // namespace

void compute_daylight_period(report_context& ctx) {
  const std::optional<date_record> today = gregorian_from_fixed(ctx.today());
  const int16_t year = today ? today->year : 0;
  bool new_rules = year >= FIRST_YEAR_OF_2007_RULES;
  int16_t year_out = 0;  // not used: the rules name no year
  daylight_period& period = ctx.dst;
  period = daylight_period{};
  ctx.parser.parse(new_rules ? START_RULE_FROM_2007 : START_RULE_BEFORE_2007, &period.dst_start,
                   &year_out, false, false);
  ctx.parser.parse(new_rules ? END_RULE_FROM_2007 : END_RULE_BEFORE_2007, &period.dst_end,
                   &year_out, false, false);
}

bool daylight_in_effect(const report_context& ctx) {
  int32_t today = ctx.today();
  const tz::time_zone& zone = ctx.env.zone;
  return zone.follows_written_rule() && zone.written().daylight && ctx.dst.dst_start < today &&
         today < ctx.dst.dst_end;
}

}  // namespace daybrim
