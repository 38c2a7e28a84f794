/*
 * Tests the date lexer, which splits a date expression into tokens: letters come out upper-cased,
 * blanks are skipped, and the end token repeats once reached. An unknown character is logged on
 * every call and never consumed, and a digit run stays one token with its text cut to 79
 * characters. The fixture's tokens_of gives the expression on the first call and nullptr on later
 * calls, which continue the scan. It collects kind and text pairs, while the shared log gathers
 * the lexer's messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/diagnostics.h"
#include "db/parser.h"

namespace daybrim {
namespace {

// Pairs a token's kind with its text so a whole row of tokens compares with the defaulted
// equality.
struct token {
  uint8_t kind;
  std::string text;
  friend bool operator==(const token&, const token&) = default;
};

// Lets gtest print a mismatched token as its kind number and quoted text.
std::ostream& operator<<(std::ostream& os, const token& t) {
  return os << int(t.kind) << ":'" << t.text << "'";
}

class Lexer : public ::testing::Test {
 protected:
  // Reads tokens up to and including the first TOK_END, or at most `limit`,
  // with a lexer of its own that reports into the fixture's log.
  std::vector<token> tokens_of(const std::string& expression, std::size_t limit = 32) {
    date_lexer lexer(log);
    std::vector<token> out;
    uint8_t kind = TOK_ERROR;
    // Only the first call names the expression; later calls pass nullptr to go on from the lexer's
    // place.
    lexer.next_token(expression.c_str(), &kind);
    out.push_back({kind, lexer.token_text()});
    // The limit bounds the loop when an unknown character keeps the lexer from ever reaching
    // TOK_END.
    while (kind != TOK_END && out.size() < limit) {
      lexer.next_token(nullptr, &kind);
      out.push_back({kind, lexer.token_text()});
    }
    return out;
  }

  // Shared by every lexer in a test, so messages add up across tokens_of calls until a test resets
  // it.
  diagnostics_log log;
};

TEST_F(Lexer, CutsExpressionsIntoTokens) {
  const token end{TOK_END, ""};
  struct row {
    std::string expression;
    std::vector<token> expected;
  } rows[] = {
      {"U(5/14)+1",
       {{TOK_LETTER, "U"},
        {TOK_LPAREN, "("},
        {TOK_NUMBER, "5"},
        {TOK_SLASH, "/"},
        {TOK_NUMBER, "14"},
        {TOK_RPAREN, ")"},
        {TOK_PLUS, "+"},
        {TOK_NUMBER, "1"},
        end}},
      {"hf 5 / 9",
       {{TOK_LETTER, "H"},
        {TOK_LETTER, "F"},
        {TOK_NUMBER, "5"},
        {TOK_SLASH, "/"},
        {TOK_NUMBER, "9"},
        end}},
      {"14.5.1992",
       {{TOK_NUMBER, "14"},
        {TOK_DOT, "."},
        {TOK_NUMBER, "5"},
        {TOK_DOT, "."},
        {TOK_NUMBER, "1992"},
        end}},
      {"E-46", {{TOK_LETTER, "E"}, {TOK_MINUS, "-"}, {TOK_NUMBER, "46"}, end}},
      {"#*", {{TOK_HASH, "#"}, {TOK_STAR, "*"}, end}},
      {"007", {{TOK_NUMBER, "007"}, end}},
      {"", {end}},
      {"     ", {end}},
      {"  5 /  14  ", {{TOK_NUMBER, "5"}, {TOK_SLASH, "/"}, {TOK_NUMBER, "14"}, end}},
      {"zZ", {{TOK_LETTER, "Z"}, {TOK_LETTER, "Z"}, end}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.expression);
    EXPECT_EQ(tokens_of(r.expression), r.expected);
  }
  EXPECT_TRUE(log.all().empty());
}

TEST_F(Lexer, EndRepeatsWithoutMessage) {
  date_lexer lexer(log);
  uint8_t kind = TOK_ERROR;
  lexer.next_token("5", &kind);
  // This second call already yields TOK_END after the single number.
  lexer.next_token(nullptr, &kind);
  for (int i = 0; i < 3; ++i) {
    lexer.next_token(nullptr, &kind);
    EXPECT_EQ(kind, TOK_END);
    EXPECT_STREQ(lexer.token_text(), "");
  }
  EXPECT_TRUE(log.all().empty());
}

// Each lexer keeps its own place and token: two scans interleaved do not
// disturb each other.
TEST_F(Lexer, TwoLexersKeepTheirOwnPlace) {
  date_lexer first(log);
  date_lexer second(log);
  uint8_t kind = TOK_ERROR;
  first.next_token("12/25", &kind);
  second.next_token("H7/1", &kind);
  EXPECT_STREQ(first.token_text(), "12");
  EXPECT_STREQ(second.token_text(), "H");
  first.next_token(nullptr, &kind);
  EXPECT_EQ(kind, TOK_SLASH);
  second.next_token(nullptr, &kind);
  EXPECT_EQ(kind, TOK_NUMBER);
  EXPECT_STREQ(second.token_text(), "7");
  first.next_token(nullptr, &kind);
  EXPECT_STREQ(first.token_text(), "25");
  EXPECT_EQ(first.token_value(), 25);
  EXPECT_STREQ(first.expression(), "12/25");
  EXPECT_STREQ(second.expression(), "H7/1");
  EXPECT_TRUE(log.all().empty());
}

TEST_F(Lexer, UnknownCharacterIsReportedOnEveryCallAndNeverConsumed) {
  // With a limit of 6 the tokens are 12, /, 25 and then three errors. Each of those three calls
  // logs the comma again, which gives the three messages checked below.
  auto toks = tokens_of("12/25,", 6);
  ASSERT_EQ(toks.size(), 6u);
  EXPECT_EQ(toks[2], (token{TOK_NUMBER, "25"}));
  for (std::size_t i = 3; i < toks.size(); ++i) EXPECT_EQ(toks[i], (token{TOK_ERROR, ""}));
  ASSERT_EQ(log.all().size(), 3u);
  for (const auto& m : log.all()) {
    EXPECT_EQ(m.text, "Unknown character = ','; parsing '12/25,'");
    EXPECT_EQ(m.caption, "Error");
  }
  EXPECT_EQ(log.count(), 3);
}

TEST_F(Lexer, TabAndHighBytesAreOutsideTheLanguage) {
  for (std::string expression :
       {std::string("5\t/14"), std::string("5\xe9/14"), std::string("5\xff/14")}) {
    SCOPED_TRACE(expression);
    // Cleared for each expression so the size check counts only this expression's message.
    log = diagnostics_log();
    // A limit of 2 reads the 5 and then the error at the second character.
    auto toks = tokens_of(expression, 2);
    EXPECT_EQ(toks[1], (token{TOK_ERROR, ""}));
    ASSERT_EQ(log.all().size(), 1u);
    EXPECT_EQ(log.all()[0].text, "Unknown character = '" + expression.substr(1, 1) +
                                     "'; parsing '" + expression + "'");
  }
}

TEST_F(Lexer, LongDigitRunIsOneTokenWithBoundedText) {
  std::string digits(10000, '7');
  // The 10000 digits give one number token, then the slash, the 1 and the end: four tokens in all.
  auto toks = tokens_of(digits + "/1");
  ASSERT_EQ(toks.size(), 4u);
  EXPECT_EQ(toks[0].kind, TOK_NUMBER);
  EXPECT_EQ(toks[0].text, std::string(79, '7'));
  EXPECT_EQ(toks[1], (token{TOK_SLASH, "/"}));
  EXPECT_EQ(toks[2], (token{TOK_NUMBER, "1"}));
  // A run of exactly 79 digits fits whole; 80 is cut.
  EXPECT_EQ(tokens_of(std::string(79, '1'))[0].text, std::string(79, '1'));
  EXPECT_EQ(tokens_of(std::string(80, '1'))[0].text, std::string(79, '1'));
  EXPECT_TRUE(log.all().empty());
}

}  // namespace
}  // namespace daybrim
