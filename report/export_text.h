#pragma once
// Small pieces shared by the JSON and iCalendar writers: text made valid
// UTF-8, dates and instants written out, and the stable hash behind the
// iCalendar UIDs.

#include <cstdint>
#include <string>
#include <string_view>

namespace daybrim {

// Event files hold bytes, not a declared encoding. A text that is valid
// UTF-8 is kept as it is; any other text is read as ISO 8859-1 (Latin-1),
// one character per byte, the way older 8-bit event files were written.
std::string utf8_text(std::string_view bytes);

// Days since 1970-01-01 of a proleptic Gregorian date, and back; any year.
int64_t days_from_civil(int64_t year, int month, int day);

struct civil_instant {
  int64_t year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};
civil_instant civil_from_unix(int64_t unix_seconds);

// An ISO 8601 year: four digits from 0000 to 9999, "-" and at least four
// digits before year 0, "+" and the digits after 9999 (the expanded form).
std::string iso_year(int64_t year);
// "2027-12-25", "0800-12-25", "+10000-01-01".
std::string iso_date(int64_t year, int month, int day);
// "2027-12-25T05:09:00Z".
std::string iso_instant(int64_t unix_seconds);

// The 64-bit FNV-1a hash of the bytes, as 16 lower-case hex digits.
std::string fnv1a_hex(std::string_view bytes);

}  // namespace daybrim
