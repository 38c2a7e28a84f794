#pragma once
// A quick look at an event line before the date parser sees it. Nearly every
// line of a real event file is a comment, a continuation line or a plain date
// (7/4/1992, 12/25, 14.5, H7/1, U(5/14), E-2, 12/31+1) that does not fall on
// the report date; the prefilter tells such lines from a few bytes, without
// the lexer, and leaves every other line to the parser: a line that may fall
// on the day, and anything unusual.
//
// Its answers are the parser's own. The day that a date names in the year of
// the report is asked of a parser once per calendar, month and day, with a
// log of its own: a date whose evaluation says anything at all is left to the
// real parser. Only how offsets, weekday rules and the year-end rule move
// that day is worked out here, the way the parser does it.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "db/parser.h"

namespace daybrim {

// The bytes of interest among sixteen, a bit for each (bit 0 for the
// first byte): the digits, the colons, the dashes, the slashes and the dots.
struct byte_classes {
  uint32_t digits;
  uint32_t colons;
  uint32_t dashes;
  uint32_t slashes;
  uint32_t dots;
};

[[gnu::always_inline]] inline byte_classes classes_of_16(const char* p) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto where = [](__m128i equal) {
    return static_cast<uint32_t>(_mm_movemask_epi8(equal)) & 0xFFFF;
  };
  // A digit less '0' is below 10 (unsigned): the least of it and 9 is itself.
  const __m128i less_zero = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  return {where(_mm_cmpeq_epi8(_mm_min_epu8(less_zero, _mm_set1_epi8(9)), less_zero)),
          where(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(':'))),
          where(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-'))),
          where(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('/'))),
          where(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')))};
#else
  byte_classes classes{};
  for (int i = 0; i < 16; ++i) {
    const uint32_t bit = uint32_t{1} << i;
    const char c = p[i];
    if (c >= '0' && c <= '9') classes.digits |= bit;
    if (c == ':') classes.colons |= bit;
    if (c == '-') classes.dashes |= bit;
    if (c == '/') classes.slashes |= bit;
    if (c == '.') classes.dots |= bit;
  }
  return classes;
#endif
}

// What the reader does with a line without parsing it.
enum class line_verdict : uint8_t {
  parse,         // needs the parser: it may fall on the day, or it is unusual
  other_day,     // a dated line (result 1), without any message, not on the day
  ignored,       // a comment, or a date the evaluated year lacks (result 2)
  continuation,  // an empty expression (result 0)
};

class line_prefilter {
 public:
  // For lines evaluated by parser against its base (the report date), with
  // the quiet-invalid setting on and the use-given-year setting off, as the
  // event file reader evaluates them.
  explicit line_prefilter(date_parser& parser);
  ~line_prefilter();
  line_prefilter(const line_prefilter&) = delete;
  line_prefilter& operator=(const line_prefilter&) = delete;

  // The verdict on one line as the reader gives it (LF included when it has
  // one; any bytes). The expression is what stands before the first ':'.
  [[gnu::always_inline]] line_verdict classify(std::string_view line) {
    line_verdict verdict;
    if (classify_quickly(line, verdict)) return verdict;
    return classify_fully(line);
  }

 private:
  struct probe;

  static constexpr int CALENDARS = 5;  // none or G, H, I, J, and HF (a Hebrew fast)
  static constexpr int HEBREW_FAST = 4;
  static constexpr int MONTHS = 14;  // 0 to 13
  static constexpr int DAYS = 32;    // 0 to 31

  // A remembered evaluation: not yet asked, no such date in the year, left
  // to the parser, or else the fixed day itself (always above 0).
  static constexpr int32_t UNKNOWN = 0;
  static constexpr int32_t NO_SUCH_DATE = -1;
  static constexpr int32_t ASK_PARSER = -2;

  [[gnu::always_inline]] bool classify_quickly(std::string_view line, line_verdict& verdict);
  void remember_other_day(uint64_t spelling);
  line_verdict classify_fully(std::string_view line);
  int32_t evaluate(const char* expression);
  int32_t date_day(int calendar, int month, int day);
  int32_t ask_date(int calendar, int month, int day);
  int32_t easter_day();
  bool year_bounds();

  evaluation_base base_;
  bool dated_lines_ = false;  // the base lies in a year the calendars know
  std::unique_ptr<probe> probe_;
  int32_t easter_ = UNKNOWN;
  int32_t year_first_ = UNKNOWN;  // January 1 and December 31 of the base's
  int32_t year_last_ = UNKNOWN;   // Gregorian year
  int32_t days_[CALENDARS][MONTHS][DAYS] = {};

  // The spellings of dates (the calendar, the month and the day as the line
  // writes them, the year left out) that the quick look has found to name
  // another day than the report date, in an open-addressed table: a line
  // that spells its date the same way is decided by one lookup. A spelling
  // is up to five bytes, with the calendar (1 to 4) in the top byte, so no
  // spelling is 0, which marks an empty slot.
  static constexpr int SPELLING_BITS = 13;
  static constexpr uint32_t SPELLING_SLOTS = uint32_t{1} << SPELLING_BITS;
  static constexpr uint32_t MAX_SPELLINGS = SPELLING_SLOTS / 2;
  static uint32_t spelling_slot(uint64_t spelling) {
    return static_cast<uint32_t>((spelling * 0x9E3779B97F4A7C15) >> (64 - SPELLING_BITS));
  }
  bool known_other_day(uint64_t spelling) const {
    for (uint32_t slot = spelling_slot(spelling);; slot = (slot + 1) & (SPELLING_SLOTS - 1)) {
      const uint64_t held = spellings_[slot];
      if (held == spelling) return true;
      if (held == 0) return false;
    }
  }
  std::unique_ptr<uint64_t[]> spellings_;
  uint32_t spelling_count_ = 0;
};

// The lines most files are made of, decided with a few word operations and
// hardly a branch that depends on the line: a continuation, a comment, or a
// month and day of one or two digits each (M/D, D.M; Gregorian, or after a
// calendar letter G, H, I or J) followed by a colon or by a year (/Y, /-Y,
// or .Y after D.M) of one to six digits and a colon, without blanks, that a
// date already asked of the parser puts on another day. A date spelt the way
// an earlier line spelt it is then decided by one lookup. Everything else, and
// every line this cannot tell, goes to classify_fully, which decides the same
// way with the whole language.
inline bool line_prefilter::classify_quickly(std::string_view line, line_verdict& verdict) {
  if constexpr (std::endian::native != std::endian::little) return false;
  // The bytes looked at all lie within the first 18.
  if (line.size() < 18) return false;
  const char* p = line.data();
  if (p[0] == ':') {
    verdict = line_verdict::continuation;
    return true;
  }
  if (p[0] == '#') {
    verdict = line_verdict::ignored;
    return true;
  }
  // A calendar letter before the date: its month and day are looked up in
  // that calendar.
  int calendar = 0;
  if (p[0] > '9') {
    switch (p[0] | 0x20) {
      case 'g':
        break;
      case 'h':
        calendar = 1;
        break;
      case 'i':
        calendar = 2;
        break;
      case 'j':
        calendar = 3;
        break;
      default:
        return false;
    }
    ++p;
  }

  // Where the digits, colons, dashes, slashes and dots of the first sixteen
  // bytes stand, a bit for each byte. The positions below are worked out
  // from these bits alone, before it is known that the line is such a date,
  // and a line they do not fit is turned down by the one test that follows:
  // the forms of the lines mix at random, and a branch on each would often
  // be foreseen wrongly. (Bit 16 stands for a byte past the sixteen.)
  const byte_classes classes = classes_of_16(p);
  const uint32_t others = ~classes.digits | 0x10000;
  const uint32_t colons = classes.colons | 0x10000;
  // The first number ends at the separator, the second where the date ends;
  // the byte there is the colon, or the separator of a year of one to six
  // digits with a "-" before them or not, which the colon follows.
  const int separator = std::countr_zero(others);
  const int end_of_date = std::countr_zero(others & (others - 1));
  const int colon = std::countr_zero(colons);
  const auto at = [](uint32_t bits, int i) { return static_cast<int>((bits >> i) & 1); };
  const int day_first = at(classes.dots, separator);
  const int second_length = end_of_date - separator - 1;
  const int two_numbers = ((separator - 1u) < 2u) & ((second_length - 1u) < 2u) &
                          (at(classes.slashes, separator) | day_first);
  const int year_separator =
      at(classes.slashes, end_of_date) | (at(classes.dots, end_of_date) & day_first);
  const int year_start = end_of_date + 1 + at(classes.dashes, end_of_date + 1);
  const int year_length = colon - year_start;
  const int year_written = year_separator & ((year_length - 1u) < 6u) &
                           (std::countr_zero(others >> year_start) == year_length);
  if ((two_numbers & ((colon == end_of_date) | year_written)) == 0) return false;

  // A spelling met before: decided at once. (The date is two to five bytes.)
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  const uint64_t spelling =
      (word & ((uint64_t{1} << (8 * end_of_date)) - 1)) | static_cast<uint64_t>(calendar + 1) << 56;
  if (spellings_ && known_other_day(spelling)) {
    verdict = line_verdict::other_day;
    return true;
  }

  // Else the month and the day, either way round.
  if (!dated_lines_) return false;
  const auto number = [p](int from, int length) {
    return length == 1 ? p[from] - '0' : (p[from] - '0') * 10 + (p[from + 1] - '0');
  };
  const int first = number(0, separator);
  const int second = number(separator + 1, second_length);
  const int month = day_first != 0 ? second : first;
  const int day = day_first != 0 ? first : second;
  if (month >= MONTHS || day >= DAYS) return false;
  // A written year decides whether February 29 of the Gregorian calendar
  // exists, so that day is left to the parser; and it is never remembered,
  // since the same spelling with a year may name no day.
  const bool leap_day = month == 2 && day == 29 && calendar == 0;
  if (leap_day && year_written != 0) return false;

  // Asked before and a day other than the report date: decided.
  const int32_t fixed = days_[calendar][month][day];
  if (fixed <= 0 || fixed == base_.today) return false;
  if (!leap_day) remember_other_day(spelling);
  verdict = line_verdict::other_day;
  return true;
}

}  // namespace daybrim
