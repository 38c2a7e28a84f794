#include "platform/timezone.h"

#include <cctype>
#include <cstring>

namespace daybrim::tz {

namespace {
constexpr const char* module_name = "timezone";

bool is_letter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Three letters at text, copied into name.
bool read_name(const char*& text, char (&name)[4]) {
  if (!is_letter(text[0]) || !is_letter(text[1]) || !is_letter(text[2])) return false;
  std::memcpy(name, text, 3);
  name[3] = '\0';
  text += 3;
  return true;
}

// One or two digits of a value no greater than limit.
bool read_number(const char*& text, int32_t limit, int32_t* value) {
  if (!is_digit(text[0])) return false;
  int32_t v = text[0] - '0';
  ++text;
  if (is_digit(text[0])) {
    v = v * 10 + (text[0] - '0');
    ++text;
  }
  if (v > limit) return false;
  *value = v;
  return true;
}

// A ":" and two digits of minutes or seconds, when present.
bool read_sexagesimal(const char*& text, int32_t* value) {
  *value = 0;
  if (text[0] != ':') return true;
  ++text;
  if (!is_digit(text[0]) || !is_digit(text[1])) return false;
  return read_number(text, 59, value);
}

// The whole value must be one of the understood forms; anything else leaves
// the result unchanged (the caller starts from the default).
bool parse(const char* text, zone_state* out) {
  zone_state z;
  if (!read_name(text, z.tzname[0])) return false;

  int32_t sign = 1;  // "+" or no sign is west of Greenwich, "-" east
  if (*text == '+' || *text == '-') {
    if (*text == '-') sign = -1;
    ++text;
  }
  int32_t hours = 0, minutes = 0, seconds = 0;
  if (!read_number(text, 24, &hours)) return false;
  if (!read_sexagesimal(text, &minutes) || !read_sexagesimal(text, &seconds)) return false;
  z.timezone = sign * (hours * 3600 + minutes * 60 + seconds);

  if (*text == '\0') {
    z.daylight = false;
    z.tzname[1][0] = '\0';
  } else {
    if (!read_name(text, z.tzname[1]) || *text != '\0') return false;
    z.daylight = true;
  }
  *out = z;
  return true;
}
}  // namespace

zone_state zone_from_tz(const char* value) {
  zone_state zone;
  if (value != nullptr) parse(value, &zone);
  return zone;
}

}  // namespace daybrim::tz
