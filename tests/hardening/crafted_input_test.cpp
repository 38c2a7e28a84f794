// Inputs built to be as hostile as their readers allow: huge expressions,
// huge lines and files, a compressed header that lies about its size, long
// environment values and every byte as a report date. Each must end quickly,
// in bounded memory, with a clear message or a well-defined report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "db/compressed_writer.h"
#include "db/diagnostics.h"
#include "db/parser.h"
#include "hardening/hardening_support.h"
#include "platform/timezone.h"

namespace daybrim::hardening {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::texts;

// --- The date language -----------------------------------------------------

struct parse_result {
  int16_t code = 0;
  std::vector<diagnostic> shown;
};

class HugeExpression : public BadInput {
 protected:
  parse_result parse(const std::string& expression, bool quiet_invalid) {
    parse_result r;
    diagnostics_log log;
    int32_t fixed = 0;
    int16_t year = 0;
    r.code =
        parse_date_expression(testing::base_on(fixed_from_gregorian_counting_on(leap_day_1992)),
                              log, expression.c_str(), &fixed, &year, quiet_invalid, false);
    r.shown = log.all();
    return r;
  }
};

TEST_F(HugeExpression, TenThousandDigitsAreOneNumberThatNamesNoMonth) {
  // The value is the low 16 bits of the run: 10^10000 - 1 leaves 0xFFFF,
  // month -1, which no calendar has.
  const std::string digits(10000, '9');
  parse_result quiet = parse(digits, true);
  EXPECT_EQ(quiet.code, PARSE_SKIPPED);
  EXPECT_TRUE(quiet.shown.empty());

  parse_result loud = parse(digits, false);
  EXPECT_EQ(loud.code, PARSE_ERROR);
  ASSERT_EQ(loud.shown.size(), 1u);
  EXPECT_EQ(loud.shown[0].text, "Invalid date specified");

  // The same through -d: the message, nothing printed, one error.
  report_result run = report({"-d", digits});
  EXPECT_EQ(run.error_count, 1);
  EXPECT_EQ(run.text, "");
  EXPECT_EQ(texts(run), std::vector<std::string>{"Invalid date specified"});
}

TEST_F(HugeExpression, TenThousandBlanksAreAnEmptyExpression) {
  const std::string blanks(10000, ' ');
  parse_result r = parse(blanks, false);
  EXPECT_EQ(r.code, PARSE_EMPTY);
  EXPECT_TRUE(r.shown.empty());

  report_result run = report({"-d", blanks});
  EXPECT_EQ(run.error_count, 0);
  EXPECT_EQ(run.text, "");
  EXPECT_FALSE(run.abandoned);
}

TEST_F(HugeExpression, TenThousandPlusSignsAreOneUnknownToken) {
  const std::string pluses(10000, '+');
  parse_result r = parse(pluses, true);
  EXPECT_EQ(r.code, PARSE_ERROR);
  ASSERT_EQ(r.shown.size(), 1u);
  // The whole expression is quoted, never cut and never written past a buffer.
  EXPECT_EQ(r.shown[0].text, "Unknown token = '+'; parsing '" + pluses + "'");
}

// --- The event file reader ---------------------------------------------------

TEST_F(BadInput, LineOfAHundredThousandCharactersIsReadInPiecesUntilTooManyErrors) {
  // The first 127 characters are a matching entry; every further piece of
  // 127 letters is a faulty line of its own (two messages each), so the
  // tenth error abandons the reading after the fifth piece.
  std::string line = "2/29: " + std::string(100000 - 7, 'x') + "\n";
  std::string path = write_file("events.long", line);
  testing::file_reading out = read_file(path);

  EXPECT_TRUE(out.abandoned);
  EXPECT_EQ(testing::listed(out.entries), "\t\t " + std::string(127 - 6, 'x'));
  ASSERT_EQ(out.diagnostics.size(), 10u);
  EXPECT_EQ(out.diagnostics[0].text, "Unknown letter modifier = 'X'");
  EXPECT_EQ(out.diagnostics[0].caption, "Error on line 2 of " + path);
  EXPECT_EQ(out.diagnostics[8].caption, "Error on line 6 of " + path);
  EXPECT_EQ(out.diagnostics[9].text, "Too Many Errors!");
  EXPECT_EQ(out.diagnostics[9].caption, "Abort");
}

// An empty line has no colon: its LF is the expression, an unknown character,
// then an unknown token. Five lines make ten errors, which abandon the
// report: its text is dropped, and the next report is made as if nothing had
// happened.
TEST_F(BadInput, MillionEmptyLinesEndAtTheTenthError) {
  std::string path = write_file("events.empty", std::string(1000000, '\n'));
  testing::file_reading out = read_file(path);

  EXPECT_TRUE(out.abandoned);
  EXPECT_TRUE(out.entries.empty());
  ASSERT_EQ(out.diagnostics.size(), 10u);
  EXPECT_EQ(out.diagnostics[0].text, "Unknown character = '\n'; parsing '\n'");
  EXPECT_EQ(out.diagnostics[1].text, "Unknown token = ''; parsing '\n'");
  EXPECT_EQ(out.diagnostics[8].caption, "Error on line 5 of " + path);
  EXPECT_EQ(out.diagnostics[9].text, "Too Many Errors!");

  write_file("personal", std::string(1000000, '\n'));
  report_result abandoned = report({"-p"});
  EXPECT_TRUE(abandoned.abandoned);
  EXPECT_FALSE(abandoned.census);
  EXPECT_EQ(abandoned.text, "");
  EXPECT_EQ(abandoned.error_count, MAX_ERRORS);
  ASSERT_EQ(abandoned.diagnostics.size(), 10u);
  EXPECT_EQ(abandoned.diagnostics[9].caption, "Abort");
  EXPECT_EQ(abandoned.diagnostics[9].file, dir() + "/personal");

  write_file("personal", "2/29: a day of its own\n");
  report_result next = report({"-p"});
  EXPECT_FALSE(next.abandoned);
  EXPECT_EQ(next.error_count, 0);
  EXPECT_TRUE(next.diagnostics.empty());
  EXPECT_THAT(next.text, HasSubstr("\nPersonal events today ...\n\n\t\t a day of its own\n"));
}

TEST_F(BadInput, MillionContinuationLinesAreReadToTheEnd) {
  // Lines that are all valid are read to the last one, each counted once:
  // a message after the reading names the millionth line.
  std::string text = "2/29: head\n";
  for (int i = 1; i < 1000000; ++i) text += ":\n";
  std::string path = write_file("events.cont", text);
  diagnostics_log log;
  date_parser parser(testing::base_on(fixed_from_gregorian_counting_on(leap_day_1992)), log);
  std::string listed;
  const event_file_result result = read_event_file(path.c_str(), parser, [&](const event_entry& e) {
    listed += testing::listed({{e.continuation, e.year, e.text}});
  });

  EXPECT_TRUE(log.all().empty());
  EXPECT_TRUE(result.matched_any);
  EXPECT_EQ(result.entries, 1);
  log.error("after the file");
  EXPECT_EQ(log.all().back().caption, "Error on line 1000000 of " + path);
  // The head and every continuation line under it.
  EXPECT_EQ(listed.size(), std::string("\t\t head\n").size() + 999999 * 4);
}

TEST_F(BadInput, CompressedFileWhoseCountSaysFourBillionSymbolsStopsAtItsEnd) {
  // A real compressed file whose symbol count is then raised to 4,000,000,000
  // and whose stream is cut to 10 bytes: the reader gives the lines those
  // bytes hold and reports the damage once.
  std::vector<std::string> lines{"2/29: a\n", "2/29: b\n"};
  for (int i = 0; i < 50; ++i) lines.push_back("1/1: a later entry\n");
  std::vector<unsigned char> image = pack_lines(lines);
  ASSERT_GT(image.size(), static_cast<size_t>(COMPRESSED_HEADER_SIZE + 10));
  const uint32_t count = 4000000000u;
  for (int i = 0; i < 4; ++i) image[6 + i] = static_cast<unsigned char>(count >> (8 * i));
  image.resize(COMPRESSED_HEADER_SIZE + 10);
  std::string path = write_file("events.z", std::string(image.begin(), image.end()));

  testing::file_reading out = read_file(path);
  EXPECT_FALSE(out.abandoned);
  EXPECT_EQ(texts(out.diagnostics),
            std::vector<std::string>{"Event file '" + path +
                                     "': damaged compressed data: stream ends before its "
                                     "symbol count"});
  // Ten bytes hold the two entries of the day and not all of the third line.
  EXPECT_EQ(testing::listed(out.entries), "\t\t a\n\t\t b\n");
}

// --- The report driver ------------------------------------------------------

TEST_F(BadInput, KlddirOfTenThousandEntriesFindsTheFileInTheLast) {
  write_file("data/birthday.feb", "2/29/1792: Gioachino Rossini\n");
  std::string list;
  for (int i = 0; i < 9999; ++i) list += dir() + "/missing" + std::to_string(i) + ";";
  list += dir() + "/data";
  testing::report_setup s = setup();
  s.search_path = list;

  report_result out = report({"-b"}, s);
  EXPECT_EQ(out.error_count, 0);
  EXPECT_TRUE(out.diagnostics.empty());
  EXPECT_THAT(out.text, HasSubstr("\nBorn today ...\n\n\tIn 1792,\t Gioachino Rossini\n"));
}

// What -d with a single byte gives: the errors and whether a report follows.
struct byte_date {
  int errors;
  bool report;
};

byte_date expected_for(unsigned char b) {
  const unsigned char up = (b >= 'a' && b <= 'z') ? static_cast<unsigned char>(b - 32) : b;
  if (b >= '1' && b <= '9') return {0, true};                  // a month alone
  if (b == '0') return {1, false};                             // month 0: "Invalid date specified"
  if (b == '*' || up == 'E') return {0, true};                 // the clock's date, Easter
  if (b == ' ' || b == '#') return {0, false};                 // empty, comment
  if (std::strchr("GHIJ", up) != nullptr) return {0, false};   // a calendar, no date
  if (up >= 'A' && up <= 'Z') return {1, false};               // no "(", or no such letter
  if (std::strchr("()+-./", b) != nullptr) return {1, false};  // an unknown token
  return {2, false};  // a character outside the language, then the unknown token
}

TEST_F(BadInput, EveryByteAsTheReportDate) {
  for (int b = 1; b <= 255; ++b) {
    SCOPED_TRACE("byte " + std::to_string(b));
    const auto byte = static_cast<unsigned char>(b);
    report_result out = report({"-d", std::string(1, static_cast<char>(byte))});
    const byte_date want = expected_for(byte);
    EXPECT_FALSE(out.abandoned);
    EXPECT_EQ(out.error_count, want.errors);
    EXPECT_EQ(out.diagnostics.size(), static_cast<size_t>(want.errors));
    if (want.report) {
      EXPECT_THAT(out.text, StartsWith("Gregorian:\t"));
    } else {
      EXPECT_EQ(out.text, "");
    }
  }
}

TEST_F(BadInput, EveryByteInOneReportDate) {
  std::string all;
  for (int b = 1; b <= 255; ++b) all += static_cast<char>(b);
  report_result out = report({"-d", all});
  EXPECT_EQ(out.error_count, 2);
  ASSERT_EQ(out.diagnostics.size(), 2u);
  EXPECT_EQ(out.diagnostics[0].text, "Unknown character = '\x01'; parsing '" + all + "'");
  EXPECT_EQ(out.diagnostics[1].text, "Unknown token = ''; parsing '" + all + "'");
  EXPECT_EQ(out.text, "");
}

// A value of the written form is read whatever follows, its daylight name
// whole however long; a value of no known form is the default zone. Either
// way the report of a full moon (27 March 1994, 11:09 universal time, before
// daylight time begins) names the standard zone.
TEST_F(BadInput, TimeZoneOfAThousandCharacters) {
  struct zone_case {
    const char* name;
    std::string value;
    int32_t west;
    std::string standard;
    std::string daylight;
    const char* moon_line;
  };
  const zone_case cases[] = {
      {"the written form", "PST8PDT" + std::string(1000 - 7, 'X'), 8 * 3600, "PST",
       "PDT" + std::string(1000 - 7, 'X'), "Full Moon (3:09 am PST +/- 2 mins)."},
      {"no known form", std::string(1000, 'X'), 5 * 3600, "EST", "EDT",
       "Full Moon (6:09 am EST +/- 2 mins)."},
  };
  write_file("data/events.mar", "3/4: an entry\n");
  for (const zone_case& c : cases) {
    SCOPED_TRACE(c.name);
    const tz::zone_state zone = tz::zone_from_tz(c.value.c_str());
    EXPECT_EQ(zone.timezone, c.west);
    EXPECT_TRUE(zone.daylight);
    EXPECT_EQ(zone.tzname[0], c.standard);
    EXPECT_EQ(zone.tzname[1], c.daylight);

    testing::report_setup s = setup();
    s.search_path = dir() + "/data";
    s.tz = c.value;
    report_result out = report({"-e", "-d", "3/27/1994"}, s);
    EXPECT_EQ(out.error_count, 0);
    EXPECT_THAT(out.text, HasSubstr(c.moon_line));
  }
}

}  // namespace
}  // namespace daybrim::hardening
