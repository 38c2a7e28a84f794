#pragma once
// The date-expression language: the lexer, which cuts an expression into
// tokens, and the parser, which evaluates it to a fixed day in the year of a
// base day (the report date).

#include <cstddef>
#include <cstdint>

#include "db/diagnostics.h"

namespace daybrim {

enum token_kind : uint8_t {
  TOK_END = 0,
  TOK_ERROR = 1,
  TOK_NUMBER = 2,
  TOK_SLASH = 3,
  TOK_HASH = 4,
  TOK_LETTER = 5,
  TOK_LPAREN = 6,
  TOK_RPAREN = 7,
  TOK_PLUS = 8,
  TOK_MINUS = 9,
  TOK_STAR = 10,
  TOK_DOT = 11,
};

// The lexer: cuts one expression into tokens. An unknown character is
// reported to the log and not consumed.
class date_lexer {
 public:
  explicit date_lexer(diagnostics_log& log) : log_(log) {}

  // Called with an expression, starts scanning it; called with nullptr, goes
  // on where the last call stopped. The token's text is left in token_text().
  void next_token(const char* expression, uint8_t* kind);
  const char* token_text() const { return text_; }
  // The value of the last token as the parser reads numbers: a 16-bit signed
  // number, 0 for a token that is not a number.
  int16_t token_value() const { return static_cast<int16_t>(value_); }
  // The expression being scanned, quoted in messages.
  const char* expression() const { return start_; }

  static constexpr std::size_t TOKEN_TEXT_SIZE = 80;

 private:
  diagnostics_log& log_;
  // The scan position, the expression being scanned and the last token. A
  // number's text is cut to what the buffer holds, but its value is taken
  // from the whole digit run: the low 16 bits, accumulated as the digits are
  // read so that no run can overflow anything.
  const char* tb_ = nullptr;
  const char* start_ = nullptr;
  char text_[TOKEN_TEXT_SIZE] = {};
  uint16_t value_ = 0;
};

// Result codes of parse_date_expression.
inline constexpr int16_t PARSE_DATE = 1;
inline constexpr int16_t PARSE_EMPTY = 0;
inline constexpr int16_t PARSE_SKIPPED = 2;
inline constexpr int16_t PARSE_ERROR = -1;

// The monthly day that matches no day of any month: a month-alone
// expression then names no date and is skipped quietly.
inline constexpr int16_t MONTHLY_NONE = 32;

// The weekday a rule's letter names, 0 (U, Sunday) to 6 (S, Saturday), or -1
// for a letter that names none. The letter is upper case.
constexpr int16_t weekday_of_letter(char letter) {
  switch (letter) {
    case 'U':
      return 0;
    case 'M':
      return 1;
    case 'T':
      return 2;
    case 'W':
      return 3;
    case 'R':
      return 4;
    case 'F':
      return 5;
    case 'S':
      return 6;
    default:
      return -1;
  }
}

// What an expression is evaluated against: the base day (the report date),
// the clock's month and day (for "*") and the day of a month-alone
// expression.
struct evaluation_base {
  int32_t today = 0;
  int16_t now_month = 1;
  int16_t now_day = 1;
  int16_t monthly_day = 1;
};

// A small memory of a pure function of one 32-bit key. The event file reader
// evaluates every line against the same base day, and the year-end rule only
// ever adds the day one year before or after it, so four slots keep every
// answer of a report after its first computation.
class small_cache {
 public:
  template <typename Compute>
  int32_t get(int32_t key, Compute compute) {
    for (const slot& s : slots_)
      if (s.used && s.key == key) return s.value;
    slot& s = slots_[next_];
    next_ = (next_ + 1) % slot_count;
    s = slot{key, compute(key), true};
    return s.value;
  }

 private:
  static constexpr std::size_t slot_count = 4;
  struct slot {
    int32_t key = 0;
    int32_t value = 0;
    bool used = false;
  };
  slot slots_[slot_count];
  std::size_t next_ = 0;
};

// The evaluator of date expressions for one report: its base, its log, and
// the years and Easter days it has already worked out.
class date_parser {
 public:
  date_parser(const evaluation_base& base, diagnostics_log& log) : base_(base), log_(log) {}

  const evaluation_base& base() const { return base_; }
  void set_today(int32_t today) { base_.today = today; }
  void set_monthly_day(int16_t day) { base_.monthly_day = day; }
  diagnostics_log& log() { return log_; }

  // Evaluates one date expression with the base day as its base. Returns 1
  // (a date, in *fixed), 0 (empty), 2 (comment, or with quiet_invalid a date
  // that does not exist in the year evaluated) or -1 (an error was
  // reported). *year is the year written in the expression (negative before
  // the common era), 0 when none was written.
  int16_t parse(const char* expression, int32_t* fixed, int16_t* year, bool quiet_invalid,
                bool use_given_year);

  int16_t gregorian_year_of(int32_t base);
  int16_t base_year_in(uint8_t calendar, int32_t base);
  int32_t easter_of(int16_t year);

 private:
  evaluation_base base_;
  diagnostics_log& log_;
  // The year of a base day in each calendar, keyed by the base day, and
  // Easter Sunday keyed by the Gregorian year.
  small_cache year_of_base_[4];
  small_cache easter_;
};

// One evaluation with a parser of its own (tests, tools, one-off rules).
int16_t parse_date_expression(const evaluation_base& base, diagnostics_log& log,
                              const char* expression, int32_t* fixed, int16_t* year,
                              bool quiet_invalid, bool use_given_year);

}  // namespace daybrim
