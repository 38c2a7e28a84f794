#include "db/parser.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "calendar/gregorian.h"
#include "calendar/hebrew.h"
#include "calendar/holidays.h"
#include "calendar/islamic.h"
#include "calendar/julian.h"
#include "platform/check.h"

namespace daybrim {

namespace {

constexpr const char* module_name = "parser";

// ---------------------------------------------------------------------------
// Lexer

bool is_digit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// Upper-case form of an ASCII letter, any other byte unchanged; the same
// whatever locale the front end may have set.
unsigned char to_upper(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool is_punctuation(unsigned char c) {
  switch (c) {
    case '#':
    case '(':
    case ')':
    case '*':
    case '+':
    case '-':
    case '.':
    case '/':
      return true;
    default:
      return false;
  }
}

uint8_t punctuation_kind(unsigned char c) {
  switch (c) {
    case '#':
      return TOK_HASH;
    case '(':
      return TOK_LPAREN;
    case ')':
      return TOK_RPAREN;
    case '*':
      return TOK_STAR;
    case '+':
      return TOK_PLUS;
    case '-':
      return TOK_MINUS;
    case '.':
      return TOK_DOT;
    default:
      return TOK_SLASH;
  }
}

}  // namespace

void date_lexer::next_token(const char* expression, uint8_t* kind) {
  if (expression != nullptr) {
    tb_ = expression;
    start_ = expression;
  }
  const char* tb = tb_;
  DAYBRIM_ASSERT(tb != NULL);

  while (*tb == ' ') ++tb;

  text_[0] = '\0';
  value_ = 0;
  uint8_t found = TOK_ERROR;
  std::size_t consumed = 0;
  const auto c = static_cast<unsigned char>(*tb);

  if (is_digit(c)) {
    found = TOK_NUMBER;
    uint16_t value = 0;
    while (is_digit(static_cast<unsigned char>(tb[consumed]))) {
      value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(tb[consumed] - '0'));
      if (consumed < TOKEN_TEXT_SIZE - 1) text_[consumed] = tb[consumed];
      ++consumed;
    }
    text_[consumed < TOKEN_TEXT_SIZE - 1 ? consumed : TOKEN_TEXT_SIZE - 1] = '\0';
    value_ = value;
  } else if (to_upper(c) >= 'A' && to_upper(c) <= 'Z') {
    found = TOK_LETTER;
    text_[0] = static_cast<char>(to_upper(c));
    text_[1] = '\0';
    consumed = 1;
  } else if (c == '\0') {
    found = TOK_END;
  } else if (is_punctuation(c)) {
    found = punctuation_kind(c);
    text_[0] = static_cast<char>(c);
    text_[1] = '\0';
    consumed = 1;
  } else {
    // Not consumed: the next call meets the same character and reports it
    // again, so the error reporter's limit is what ends a hopeless line.
    log_.error("Unknown character = '%c'; parsing '%s'", static_cast<char>(c), start_);
  }

  tb_ = tb + consumed;
  *kind = found;
}

// ---------------------------------------------------------------------------
// Parser

namespace {

enum calendar_kind : uint8_t { GREGORIAN = 0, HEBREW = 1, ISLAMIC = 2, JULIAN = 3 };

// The parsed date; months are 1-based in the expression's calendar.
struct db_record {
  int16_t tm_mon = 0;
  int16_t tm_mday = 0;
  int16_t tm_year = 0;
};

// The weekday of a fixed day, 0 = Sunday, also for days of 0 or less (the
// remainder is taken towards minus infinity, so the week runs on unbroken).
int32_t weekday_of(int32_t fixed) {
  int32_t r = fixed % 7;
  return r < 0 ? r + 7 : r;
}

// One evaluation of an expression: its date-to-fixed conversions. The same
// date may be converted more than once (for the year out with the
// use-given-year setting, then in each pass of the evaluation); the last
// conversion is remembered, and a Hebrew date that the Hebrew calendar
// reports as impossible is reported once per expression, not once per
// conversion.
class converter {
 public:
  explicit converter(diagnostics_log& log) : log_(log) {}

  // The fixed day of the date, none when the calendar has no such date.
  std::optional<int32_t> to_fixed(uint8_t calendar, int16_t month, int16_t day, int16_t year) {
    if (has_last_ && calendar == last_calendar_ && month == last_.month && day == last_.day &&
        year == last_.year)
      return last_fixed_;
    std::optional<int32_t> fixed = convert(calendar, month, day, year);
    has_last_ = true;
    last_calendar_ = calendar;
    last_ = date_record{month, day, year};
    last_fixed_ = fixed;
    return fixed;
  }

 private:
  std::optional<int32_t> convert(uint8_t calendar, int16_t month, int16_t day, int16_t year) {
    const date_record date{month, day, year};
    switch (calendar) {
      case HEBREW:
        // A day above 30 or a month above 14 is no date of any year: it is
        // reported once per expression, however often it is converted.
        if (day > 30 || month > 14) {
          if (!hebrew_reported_) {
            hebrew_reported_ = true;
            log_.error("Invalid Hebrew date (%d/%d/%d)", month, day, year);
          }
          return std::nullopt;
        }
        return fixed_from_hebrew(date);
      case ISLAMIC:
        return fixed_from_islamic(date);
      case JULIAN:
        return fixed_from_julian(date);
      default:
        // Days run on past the month's end (4/31 is May 1) and month 13 is
        // January of the next year; no other month number names a month.
        if (month < 1 || month > 13) return std::nullopt;
        return fixed_from_gregorian_counting_on(date);
    }
  }

  diagnostics_log& log_;
  bool has_last_ = false;
  uint8_t last_calendar_ = 0;
  date_record last_{};
  std::optional<int32_t> last_fixed_;
  bool hebrew_reported_ = false;
};

// The year of a date in its calendar, 0 when the day has no date there.
int32_t year_of(const std::optional<date_record>& date) {
  return date ? date->year : 0;
}

}  // namespace

int16_t date_parser::gregorian_year_of(int32_t base) {
  return static_cast<int16_t>(year_of_base_[GREGORIAN].get(
      base, [](int32_t d) { return year_of(gregorian_from_fixed(d)); }));
}

int16_t date_parser::base_year_in(uint8_t calendar, int32_t base) {
  switch (calendar) {
    case HEBREW:
      return static_cast<int16_t>(
          year_of_base_[HEBREW].get(base, [](int32_t d) { return year_of(hebrew_from_fixed(d)); }));
    case ISLAMIC:
      return static_cast<int16_t>(year_of_base_[ISLAMIC].get(
          base, [](int32_t d) { return year_of(islamic_from_fixed(d)); }));
    case JULIAN:
      return static_cast<int16_t>(
          year_of_base_[JULIAN].get(base, [](int32_t d) { return year_of(julian_from_fixed(d)); }));
    default:
      return gregorian_year_of(base);
  }
}

int32_t date_parser::easter_of(int16_t year) {
  return easter_.get(year, [](int32_t y) { return gregorian_easter(static_cast<int16_t>(y)); });
}

int16_t parse_date_expression(const evaluation_base& base, diagnostics_log& log,
                              const char* expression, int32_t* fixed, int16_t* year,
                              bool quiet_invalid, bool use_given_year) {
  date_parser parser(base, log);
  return parser.parse(expression, fixed, year, quiet_invalid, use_given_year);
}

int16_t date_parser::parse(const char* expression, int32_t* fixed, int16_t* year,
                           bool quiet_invalid, bool use_given_year) {
  const evaluation_base& run = base_;
  diagnostics_log& log = log_;
  // The base is read once: a caller may pass today itself as *fixed.
  int32_t base = run.today;
  *year = 0;
  if (expression == nullptr) return PARSE_EMPTY;

  date_lexer lexer(log);
  auto token_text = [&lexer] { return lexer.token_text(); };
  auto token_value = [&lexer] { return lexer.token_value(); };
  uint8_t tok = TOK_END;
  auto advance = [&tok, &lexer] { lexer.next_token(nullptr, &tok); };
  lexer.next_token(expression, &tok);

  db_record parsed;
  db_record* const db_date = &parsed;
  uint8_t calendar = GREGORIAN;
  int16_t weekday = -1;
  bool easter = false;
  bool hebrew_fast = false;
  bool day_first = false;
  bool month_alone = false;
  bool negative_year = false;
  int16_t day_offset = 0;
  bool second_pass = false;
  // The year written in the expression, with its sign; 0 when none (a
  // written 0 counts as none).
  int16_t written_year = 0;
  converter conv(log);
  int32_t result = 0;

  // A start letter: a calendar, a weekday rule or Easter.
  if (tok == TOK_LETTER) {
    char letter = token_text()[0];
    switch (letter) {
      case 'E':
        easter = true;
        break;
      case 'G':
        calendar = GREGORIAN;
        break;
      case 'H':
        calendar = HEBREW;
        break;
      case 'I':
        calendar = ISLAMIC;
        break;
      case 'J':
        calendar = JULIAN;
        break;
      default:
        weekday = weekday_of_letter(letter);
        if (weekday == -1) log.error("Unknown letter modifier = '%c'", letter);
        break;
    }
    advance();
    if (weekday != -1) {
      if (tok == TOK_LPAREN)
        advance();
      else
        log.error("( expected, scanning '%s'", token_text());
    } else if (calendar == HEBREW && tok == TOK_LETTER) {
      if (token_text()[0] == 'F') {
        hebrew_fast = true;
        advance();
      } else {
        log.error("F or date expected, scanning '%s'", token_text());
      }
    }
  }

  if (easter) {
    result = easter_of(gregorian_year_of(base));
  } else {
    if (tok != TOK_NUMBER && tok != TOK_STAR) {
      if (tok == TOK_END) return PARSE_EMPTY;
      if (tok == TOK_HASH) return PARSE_SKIPPED;
      log.error("Unknown token = '%s'; parsing '%s'", token_text(), lexer.expression());
      return PARSE_ERROR;
    }

    if (tok == TOK_STAR) {
      db_date->tm_mon = run.now_month;
      db_date->tm_mday = run.now_day;
      advance();
    } else {
      db_date->tm_mday = run.monthly_day;
      db_date->tm_mon = token_value();
      advance();
      month_alone = tok != TOK_SLASH && tok != TOK_DOT;
      if (!month_alone) {
        if (tok == TOK_DOT) {
          day_first = true;
          db_date->tm_mday = db_date->tm_mon;
        }
        advance();
        if (tok != TOK_NUMBER) log.error("Day number expected, encountered '%s'", token_text());
        if (day_first)
          db_date->tm_mon = token_value();
        else
          db_date->tm_mday = token_value();
        advance();
      }
      if (tok == TOK_SLASH || (tok == TOK_DOT && day_first)) {
        advance();
        if (tok == TOK_MINUS) {
          negative_year = true;
          advance();
        }
        if (tok != TOK_NUMBER) log.error("Year number expected, encountered '%s'", token_text());
        int16_t value = token_value();
        db_date->tm_year = value;
        written_year = negative_year ? static_cast<int16_t>(-value) : value;
        *year = written_year;
        if (use_given_year && calendar != GREGORIAN && written_year != 0) {
          const std::optional<int32_t> day =
              conv.to_fixed(calendar, db_date->tm_mon, db_date->tm_mday, written_year);
          // Fixed day 0 and before have no Gregorian year to give.
          if (day && *day > 0) *year = gregorian_year_of(*day);
        }
        advance();
      }
    }
  }

  if (!easter) {
    if (tok == TOK_RPAREN) {
      if (weekday == -1) log.error("Invalid occurance of )");
      advance();
      if (tok != TOK_END) log.error("Extra information = '%s'", token_text());
    }
  }
  if (tok == TOK_PLUS || tok == TOK_MINUS) {
    bool minus = tok == TOK_MINUS;
    advance();
    if (tok == TOK_NUMBER) {
      int16_t value = token_value();
      day_offset = minus ? static_cast<int16_t>(-value) : value;
      advance();
    } else {
      log.error("Number expected, encountered '%s'", token_text());
    }
  }
  if (tok != TOK_END) log.error("Extra information = '%s'", token_text());

  // "No monthly entries": a month alone then names no day at all, in any
  // calendar (day 32 would otherwise count on into the next month, or be an
  // impossible date of the month's own calendar).
  if (month_alone && run.monthly_day == MONTHLY_NONE) {
    *fixed = 0;
    if (quiet_invalid) return PARSE_SKIPPED;
    log.error("Invalid date specified");
    return PARSE_ERROR;
  }

  // Evaluation: the date in the year of the base, and once more in the
  // year before or after when the day offset carried it over the turn of
  // the base's Gregorian year.
  bool no_such_date = false;
  for (;;) {
    if (!easter) {
      if (*year == 0) {
        db_date->tm_year = gregorian_year_of(base);
        DAYBRIM_ASSERT(db_date->tm_year != 0);
      }
      if (calendar == GREGORIAN && db_date->tm_mon == 2 && db_date->tm_mday == 29) {
        int16_t y = *year != 0 ? *year : db_date->tm_year;
        if (!is_gregorian_leap_year(y)) {
          // A weekday rule counts back from February 28 in a common year, so
          // that U(2/29) is the last Sunday of February in every year; a
          // plain February 29 names no day then.
          if (weekday != -1) {
            db_date->tm_mday = 28;
          } else if (quiet_invalid) {
            return PARSE_SKIPPED;
          } else {
            log.error("2/29 specified, but %d is not a leap year", y);
            return PARSE_ERROR;
          }
        }
      }
      // With the use-given-year setting a written year is taken as it
      // stands, sign included; a date without a year is taken in the
      // current year of its own calendar.
      int16_t in_year =
          (use_given_year && written_year != 0) ? written_year : base_year_in(calendar, base);
      const std::optional<int32_t> converted =
          conv.to_fixed(calendar, db_date->tm_mon, db_date->tm_mday, in_year);
      // A day before fixed day 1 (a Julian date of January 1 or 2 of year 1)
      // lies before every report date: no date for the report either.
      result = converted.value_or(0);
      if (result == 0) {
        no_such_date = true;
        break;
      }
    } else if (second_pass) {
      result = easter_of(gregorian_year_of(base));
    }

    result += day_offset;
    if (calendar == HEBREW && hebrew_fast && (result - 6) % 7 == 0) result += 1;
    if (weekday != -1) result -= weekday_of(result - weekday);

    if (second_pass || day_offset == 0) break;
    const std::optional<date_record> base_date = gregorian_from_fixed(base);
    if (!base_date) break;
    const date_record b = *base_date;
    int32_t moved_year = 0;
    if (result > fixed_from_gregorian_counting_on(date_record{12, 31, b.year}))
      moved_year = b.year - 1;
    else if (result < fixed_from_gregorian_counting_on(date_record{1, 1, b.year}))
      moved_year = b.year + 1;
    // Years before 1 and after 32767 lie outside the calendars.
    if (moved_year < 1 || moved_year > INT16_MAX) break;
    base = fixed_from_gregorian_counting_on(
        date_record{b.month, b.day, static_cast<int16_t>(moved_year)});
    second_pass = true;
  }

  if (no_such_date || result == 0) {
    *fixed = 0;
    if (quiet_invalid) return PARSE_SKIPPED;
    log.error("Invalid date specified");
    return PARSE_ERROR;
  }
  *fixed = result;
  return PARSE_DATE;
}

}  // namespace daybrim
