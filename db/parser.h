#pragma once
// The date-expression language: the lexer, which cuts an expression into
// tokens, and the parser, which evaluates it to a fixed day in the year of a
// base day (the report date).

#include <cstdint>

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

// Called with an expression, starts scanning it; called with nullptr, goes
// on where the last call stopped. The token's text is left in token_text().
void next_token(const char* expression, uint8_t* kind);
const char* token_text();

// Result codes of parse_date_expression.
inline constexpr int16_t PARSE_DATE = 1;
inline constexpr int16_t PARSE_EMPTY = 0;
inline constexpr int16_t PARSE_SKIPPED = 2;
inline constexpr int16_t PARSE_ERROR = -1;

// Evaluates one date expression with the report date (run_state().today) as
// its base. Returns 1 (a date, in *fixed), 0 (empty), 2 (comment, or with
// quiet_invalid a date that does not exist in the year evaluated) or -1 (an
// error was reported). *year is the year written in the expression (negative
// before the common era), 0 when none was written.
int16_t parse_date_expression(const char* expression, int32_t* fixed, int16_t* year,
                              bool quiet_invalid, bool use_given_year);

}  // namespace daybrim
