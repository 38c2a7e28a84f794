/*
 * Checks tz::zone_from_tz against a table of TZ values, comparing for each the offset in seconds,
 * the daylight flag and the standard and daylight names. An unset TZ expects the EST5EDT default,
 * and so does every value in the table's last group, which the parser does not accept.
 */
#include "platform/timezone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace daybrim {
namespace {

TEST(TimeZone, Forms) {
  // The offset is the number after the standard name, turned into seconds with its sign as
  // written: "XYZ-10:30:15" gives -(36000 + 1800 + 15) = -37815, and "IST-5:30" gives -19800.
  struct test_case {
    std::string value;
    bool is_null;
    int32_t seconds_west;
    bool daylight;
    std::string standard;
    std::string summer;
  };
  const std::vector<test_case> cases = {
      {"", true, 18000, true, "EST", "EDT"},  // TZ unset
      {"EST5EDT", false, 18000, true, "EST", "EDT"},
      {"PST8PDT", false, 28800, true, "PST", "PDT"},
      {"EST+5EDT", false, 18000, true, "EST", "EDT"},
      {"CET-1", false, -3600, false, "CET", ""},
      {"GMT0", false, 0, false, "GMT", ""},
      {"GMT0BST", false, 0, true, "GMT", "BST"},
      {"IST-5:30", false, -19800, false, "IST", ""},
      {"NST3:30NDT", false, 12600, true, "NST", "NDT"},
      {"XYZ-10:30:15", false, -37815, false, "XYZ", ""},
      {"abc12def", false, 43200, true, "abc", "def"},
      // The daylight name is taken whole, however long; what follows it
      // (the rules of a POSIX value) is not read here.
      {"CET-1CEST", false, -3600, true, "CET", "CEST"},
      {"PST8PD", false, 28800, true, "PST", "PD"},
      {"PST8PDT,M3.2.0,M11.1.0", false, 28800, true, "PST", "PDT"},
      {"PST8" + std::string(996, 'D'), false, 28800, true, "PST", std::string(996, 'D')},
      // Anything else is the default.
      {"", false, 18000, true, "EST", "EDT"},
      {"EST", false, 18000, true, "EST", "EDT"},
      {"PS8PDT", false, 18000, true, "EST", "EDT"},
      {"PST", false, 18000, true, "EST", "EDT"},
      {"PSTPDT", false, 18000, true, "EST", "EDT"},
      {"P1T8PDT", false, 18000, true, "EST", "EDT"},
      {"PST 8", false, 18000, true, "EST", "EDT"},
      {"PST99", false, 18000, true, "EST", "EDT"},
      {"PST25", false, 18000, true, "EST", "EDT"},
      {"PST8:7", false, 18000, true, "EST", "EDT"},
      {"PST8:60", false, 18000, true, "EST", "EDT"},
      {"PST8:30:", false, 18000, true, "EST", "EDT"},
      {"PST+", false, 18000, true, "EST", "EDT"},
      {"Europe/Berlin", false, 18000, true, "EST", "EDT"},
      {"P\xC3\xA9T1", false, 18000, true, "EST", "EDT"},
      {std::string(1000, 'A'), false, 18000, true, "EST", "EDT"},
  };
  for (const auto& tc : cases) {
    // The label is cut to 40 characters so that the values of about a thousand characters keep a
    // failure's trace readable.
    SCOPED_TRACE(tc.is_null ? std::string("(unset)") : tc.value.substr(0, 40));
    // With is_null a null pointer is passed, so an unset TZ is tested apart from the empty string,
    // though both expect the default.
    const tz::zone_state z = tz::zone_from_tz(tc.is_null ? nullptr : tc.value.c_str());
    EXPECT_EQ(z.timezone, tc.seconds_west);
    EXPECT_EQ(z.daylight, tc.daylight);
    EXPECT_EQ(z.tzname[0], tc.standard);
    // The daylight name is empty when the value has none, as for CET-1 and GMT0.
    EXPECT_EQ(z.tzname[1], tc.summer);
  }
}

}  // namespace
}  // namespace daybrim
