#include "db/line_prefilter.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "db/diagnostics.h"

namespace daybrim {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The weekday of a fixed day, 0 = Sunday, the remainder taken towards minus
// infinity as the parser takes it.
int32_t weekday_of(int32_t fixed) {
  const int32_t r = fixed % 7;
  return r < 0 ? r + 7 : r;
}

[[gnu::always_inline]] inline void skip_blanks(const char*& p, const char* end) {
  while (p != end && *p == ' ') ++p;
}

// The run of digits at p, at most eight of them: how many there are (0 to 8,
// 8 meaning "eight or more") and their value. Eight bytes are looked at
// together, so that the length of the run, which varies from line to line,
// costs no branch: a byte becomes its digit value by a subtraction, and a
// byte that is no digit is marked by its high bit. A borrow or carry from a
// byte can only spoil bytes after it, so the first mark is exact.
struct digit_run {
  int length;
  int value;
};

[[gnu::always_inline]] inline digit_run read_digits(const char* p, const char* end) {
  if (end - p >= 8) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::little) {
      constexpr uint64_t ONES = 0x0101010101010101;
      constexpr uint64_t HIGHS = 0x8080808080808080;
      const uint64_t d = word - ONES * '0';
      const uint64_t marks = ((d + ONES * (0x80 - 10)) | d) & HIGHS;
      if (marks != 0) {
        const int length = std::countr_zero(marks) / 8;
        if (length == 0) return {0, 0};
        // The digits moved to the top of the word, with zeros before them,
        // and combined pairwise: 2, 4, then 8 digits at a time.
        uint64_t x = d << (8 * (8 - length));
        x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FF;
        x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFF;
        x = (x * 10000 + (x >> 32)) & 0xFFFFFFFF;
        return {length, static_cast<int>(x)};
      }
    }
  }
  // Near the end of the line, on a big-endian machine, or a run of eight
  // digits or more.
  int length = 0;
  int value = 0;
  while (p + length != end && is_digit(p[length]) && length < 8) {
    value = value * 10 + (p[length] - '0');
    ++length;
  }
  return {length, value};
}

// Writes the decimal digits of value (0 to 99) at out; returns the end.
char* put_number(char* out, int value) {
  if (value >= 10) *out++ = static_cast<char>('0' + value / 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

}  // namespace

// The parser that is asked, with a log of its own. A log that has heard
// anything is thrown away with its parser, so that no evaluation ever comes
// near the log's limit.
struct line_prefilter::probe {
  explicit probe(const evaluation_base& base) : parser(base, log) {}
  diagnostics_log log;
  date_parser parser;
};

line_prefilter::line_prefilter(date_parser& parser) : base_(parser.base()) {
  // A base outside the Gregorian years has no year to evaluate dates in:
  // every dated line goes to the parser, which says what it makes of it.
  dated_lines_ = parser.gregorian_year_of(base_.today) >= 1;
}

line_prefilter::~line_prefilter() = default;

// Adds a spelling that names another day than the report date. A full table
// takes no more: the lines it would have held are still decided, by the
// longer way.
void line_prefilter::remember_other_day(uint64_t spelling) {
  if (spelling_count_ >= MAX_SPELLINGS) return;
  if (!spellings_) spellings_ = std::make_unique<uint64_t[]>(SPELLING_SLOTS);
  uint32_t slot = spelling_slot(spelling);
  while (spellings_[slot] != 0) {
    if (spellings_[slot] == spelling) return;
    slot = (slot + 1) & (SPELLING_SLOTS - 1);
  }
  spellings_[slot] = spelling;
  ++spelling_count_;
}

// The parser's evaluation of a whole expression: the fixed day of a date,
// NO_SUCH_DATE for result 2, ASK_PARSER for anything else or when the
// evaluation reported something.
int32_t line_prefilter::evaluate(const char* expression) {
  if (!probe_) probe_ = std::make_unique<probe>(base_);
  int32_t fixed = 0;
  int16_t year = 0;
  int16_t result = PARSE_ERROR;
  try {
    result = probe_->parser.parse(expression, &fixed, &year, true, false);
  } catch (const report_abandoned&) {
    probe_.reset();
    return ASK_PARSER;
  }
  if (probe_->log.count() != 0 || !probe_->log.all().empty()) {
    probe_.reset();
    return ASK_PARSER;
  }
  if (result == PARSE_SKIPPED) return NO_SUCH_DATE;
  if (result == PARSE_DATE && fixed > 0) return fixed;
  return ASK_PARSER;
}

// The day that month/day of the calendar names in the base's year of that
// calendar, asked once.
[[gnu::noinline]] int32_t line_prefilter::ask_date(int calendar, int month, int day) {
  char expression[9];
  char* out = expression;
  if (calendar == HEBREW_FAST) {
    *out++ = 'H';
    *out++ = 'F';
  } else if (calendar != 0) {
    *out++ = "GHIJ"[calendar];
  }
  out = put_number(out, month);
  *out++ = '/';
  out = put_number(out, day);
  *out = '\0';
  days_[calendar][month][day] = evaluate(expression);
  return days_[calendar][month][day];
}

inline int32_t line_prefilter::date_day(int calendar, int month, int day) {
  const int32_t known = days_[calendar][month][day];
  return known != UNKNOWN ? known : ask_date(calendar, month, day);
}

int32_t line_prefilter::easter_day() {
  if (easter_ == UNKNOWN) {
    easter_ = evaluate("E");
    // "E" without an offset always names a day; anything else is not the
    // case this file knows how to move.
    if (easter_ == NO_SUCH_DATE) easter_ = ASK_PARSER;
  }
  return easter_;
}

// The first and last day of the base's Gregorian year, which the year-end
// rule compares with; false when the parser gives them not.
bool line_prefilter::year_bounds() {
  if (year_first_ == UNKNOWN) {
    year_first_ = date_day(0, 1, 1);
    year_last_ = date_day(0, 12, 31);
  }
  return year_first_ > 0 && year_last_ > 0;
}

line_verdict line_prefilter::classify_fully(std::string_view line) {
  const char* p = line.data();
  const char* const end = p + line.size();
  // A number of at most four digits (no 16-bit wrap, no leading sign).
  const auto number = [&p, end](int& value) {
    const digit_run run = read_digits(p, end);
    if (run.length == 0 || run.length > 4) return false;
    p += run.length;
    value = run.value;
    return true;
  };

  skip_blanks(p, end);
  if (p == end) return line_verdict::parse;  // no colon: the parser reports it
  if (*p == '#') return line_verdict::ignored;
  if (*p == ':') return line_verdict::continuation;
  if (!dated_lines_) return line_verdict::parse;

  // The start letter: a calendar, a weekday rule (with its parenthesis) or
  // Easter. A second letter (HF, or a mistake) is for the parser.
  int calendar = 0;
  int weekday = -1;
  bool easter = false;
  if (is_letter(*p)) {
    switch (*p & ~0x20) {
      case 'E':
        easter = true;
        break;
      case 'G':
        break;
      case 'H':
        calendar = 1;
        break;
      case 'I':
        calendar = 2;
        break;
      case 'J':
        calendar = 3;
        break;
      default:
        weekday = weekday_of_letter(static_cast<char>(*p & ~0x20));
        if (weekday == -1) return line_verdict::parse;
        break;
    }
    ++p;
    skip_blanks(p, end);
    // HF: a Hebrew date moved off a Saturday, a calendar of its own here.
    if (calendar == 1 && p != end && (*p & ~0x20) == 'F') {
      calendar = HEBREW_FAST;
      ++p;
      skip_blanks(p, end);
    }
    if (weekday >= 0) {
      if (p == end || *p != '(') return line_verdict::parse;
      ++p;
      skip_blanks(p, end);
    }
  }

  int month = 0;
  int day = 0;
  if (!easter) {
    int first = 0;
    if (!number(first)) return line_verdict::parse;
    skip_blanks(p, end);
    if (p != end && (*p == '/' || *p == '.')) {
      const bool day_first = *p == '.';
      ++p;
      skip_blanks(p, end);
      int second = 0;
      if (!number(second)) return line_verdict::parse;
      skip_blanks(p, end);
      month = day_first ? second : first;
      day = day_first ? first : second;
      // The year, with its sign: it names no other day here (the parser is
      // not asked to evaluate in the written year), so only its form counts.
      if (p != end && (*p == '/' || (*p == '.' && day_first))) {
        ++p;
        skip_blanks(p, end);
        if (p != end && *p == '-') {
          ++p;
          skip_blanks(p, end);
        }
        digit_run run = read_digits(p, end);
        if (run.length == 0) return line_verdict::parse;
        while (run.length == 8) {
          p += 8;
          run = read_digits(p, end);
        }
        p += run.length;
        skip_blanks(p, end);
        // A written year decides whether February 29 exists.
        if (calendar == 0 && month == 2 && day == 29) return line_verdict::parse;
      }
    } else {
      // A month alone: the monthly day of that month.
      month = first;
      day = base_.monthly_day;
      if (day < 0 || day >= DAYS) return line_verdict::parse;
    }
    if (p != end && *p == ')') {
      if (weekday < 0) return line_verdict::parse;
      ++p;
      skip_blanks(p, end);
      if (p == end || *p != ':') return line_verdict::parse;
    }
    // February 29 of a common year is day 28 under a weekday rule.
    if (calendar == 0 && weekday >= 0 && month == 2 && day == 29) return line_verdict::parse;
    if (month >= MONTHS || day >= DAYS) return line_verdict::parse;
  }

  int offset = 0;
  if (p != end && (*p == '+' || *p == '-')) {
    const bool minus = *p == '-';
    ++p;
    skip_blanks(p, end);
    if (!number(offset)) return line_verdict::parse;
    if (minus) offset = -offset;
    skip_blanks(p, end);
  }
  if (p == end || *p != ':') return line_verdict::parse;
  // The parser moves a fast's day off the Saturday after adding the offset.
  if (calendar == HEBREW_FAST && offset != 0) return line_verdict::parse;

  const int32_t fixed = easter ? easter_day() : date_day(calendar, month, day);
  if (fixed == ASK_PARSER) return line_verdict::parse;
  // A date the year lacks is skipped before any offset or weekday rule.
  if (fixed == NO_SUCH_DATE) return line_verdict::ignored;

  int32_t result = fixed + offset;
  if (weekday >= 0) result -= weekday_of(result - weekday);
  // An offset that carries the day out of the base's year makes the parser
  // evaluate once more in the year before or after: its business.
  if (offset != 0 && (!year_bounds() || result < year_first_ || result > year_last_)) {
    return line_verdict::parse;
  }
  if (result <= 0 || result == base_.today) return line_verdict::parse;
  return line_verdict::other_day;
}

}  // namespace daybrim
