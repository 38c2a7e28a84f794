#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/parser.h"
#include "report/errors.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

using testing::recording_port;

struct token {
  uint8_t kind;
  std::string text;
  friend bool operator==(const token&, const token&) = default;
};

std::ostream& operator<<(std::ostream& os, const token& t) {
  return os << int(t.kind) << ":'" << t.text << "'";
}

// Reads tokens up to and including the first TOK_END, or at most `limit`.
std::vector<token> tokens_of(const std::string& expression, std::size_t limit = 32) {
  std::vector<token> out;
  uint8_t kind = TOK_ERROR;
  next_token(expression.c_str(), &kind);
  out.push_back({kind, token_text()});
  while (kind != TOK_END && out.size() < limit) {
    next_token(nullptr, &kind);
    out.push_back({kind, token_text()});
  }
  return out;
}

class Lexer : public ::testing::Test {
 protected:
  void SetUp() override { reset_error_count(); }
  void TearDown() override { reset_error_count(); }
  recording_port port;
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
  EXPECT_TRUE(port.shown.empty());
}

TEST_F(Lexer, EndRepeatsWithoutMessage) {
  uint8_t kind = TOK_ERROR;
  next_token("5", &kind);
  next_token(nullptr, &kind);
  for (int i = 0; i < 3; ++i) {
    next_token(nullptr, &kind);
    EXPECT_EQ(kind, TOK_END);
    EXPECT_STREQ(token_text(), "");
  }
  EXPECT_TRUE(port.shown.empty());
}

TEST_F(Lexer, UnknownCharacterIsReportedOnEveryCallAndNeverConsumed) {
  auto toks = tokens_of("12/25,", 6);
  ASSERT_EQ(toks.size(), 6u);
  EXPECT_EQ(toks[2], (token{TOK_NUMBER, "25"}));
  for (std::size_t i = 3; i < toks.size(); ++i) EXPECT_EQ(toks[i], (token{TOK_ERROR, ""}));
  ASSERT_EQ(port.shown.size(), 3u);
  for (const auto& m : port.shown) EXPECT_EQ(m.text, "Unknown character = ','; parsing '12/25,'");
}

TEST_F(Lexer, TabAndHighBytesAreOutsideTheLanguage) {
  for (std::string expression :
       {std::string("5\t/14"), std::string("5\xe9/14"), std::string("5\xff/14")}) {
    SCOPED_TRACE(expression);
    port.shown.clear();
    reset_error_count();
    auto toks = tokens_of(expression, 2);
    EXPECT_EQ(toks[1], (token{TOK_ERROR, ""}));
    ASSERT_EQ(port.shown.size(), 1u);
    EXPECT_EQ(port.shown[0].text, "Unknown character = '" + expression.substr(1, 1) +
                                      "'; parsing '" + expression + "'");
  }
}

TEST_F(Lexer, LongDigitRunIsOneTokenWithBoundedText) {
  std::string digits(10000, '7');
  auto toks = tokens_of(digits + "/1");
  ASSERT_EQ(toks.size(), 4u);
  EXPECT_EQ(toks[0].kind, TOK_NUMBER);
  EXPECT_EQ(toks[0].text, std::string(79, '7'));
  EXPECT_EQ(toks[1], (token{TOK_SLASH, "/"}));
  EXPECT_EQ(toks[2], (token{TOK_NUMBER, "1"}));
  // A run of exactly 79 digits fits whole; 80 is cut.
  EXPECT_EQ(tokens_of(std::string(79, '1'))[0].text, std::string(79, '1'));
  EXPECT_EQ(tokens_of(std::string(80, '1'))[0].text, std::string(79, '1'));
  EXPECT_TRUE(port.shown.empty());
}

}  // namespace
}  // namespace daybrim
