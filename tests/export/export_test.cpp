// The JSON and iCalendar forms of a range of reports. The writers are fed
// days made up here, to pin down the layout and its edges (escaping, folding,
// years that cannot be written); kld's own output over the bundled data is
// read back by libical's parser and, through check_export.py, by Debian's
// python3-icalendar and python3-jsonschema, and held against kld's text
// report of the same days.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "daybrim_version.h"
#include "report/day_record.h"
#include "report/range_writers.h"
#include "support/scratch.h"

namespace daybrim {
namespace {

using testing::program_run;
using testing::run_command;
using testing::scratch_dir;
using testing::shell_quoted;
namespace fs = std::filesystem;
using json = nlohmann::json;

// FIXTURE_DIR's parent is the folder that holds the checker script. The schema path climbs two
// more levels to a docs folder. All three paths are computed once, when the test program starts.
const fs::path export_folder = fs::path(FIXTURE_DIR).parent_path();
const std::string checker = (export_folder / "check_export.py").string();
const std::string schema =
    (export_folder.parent_path().parent_path() / "docs" / "json-schema.json").string();

// ---------------------------------------------------------------------------
// Days made up for the writers.

day_record day_of(int year, int month, int day) {
  // The brace list takes month, day and year in that order, each narrowed to int16_t. The largest
  // year used below, 29000, still fits.
  return calendar_record_of(fixed_from_gregorian_counting_on(
      {static_cast<int16_t>(month), static_cast<int16_t>(day), static_cast<int16_t>(year)}));
}

// Sets a fixed local time of 00:09 EST and an accuracy of 2 minutes; callers change hour, minute,
// season or accuracy afterwards. The writers take the UTC instant from unix_seconds and the local
// time from hour and minute separately: the first JSON test's solstice is written as 05:20Z yet
// "21:36" local. An eclipse of 0 comes out as "none", 1 as "(eclipse)" and 2 as "possible" or
// "(eclipse possible)".
astro_record phase(int32_t position, const char* name, int64_t unix_seconds, uint16_t eclipse = 0) {
  astro_record a;
  a.position = position;
  a.index = 2;
  a.name = name;
  a.unix_seconds = unix_seconds;
  a.hour = 0;
  a.minute = 9;
  a.zone = "EST";
  a.eclipse = eclipse;
  a.accuracy_minutes = 2;
  return a;
}

// Drives a writer through begin, one day call per record, then end, and joins the pieces. The
// fixed generated_at keeps DTSTAMP reproducible: the iCalendar tests expect 1800000000 to come
// back as 20270115T080000Z.
std::string written(output_format format, const std::vector<day_record>& days,
                    int64_t generated_at = 1800000000) {
  writer_options options;
  options.generator = std::string("Daybrim ") + version;
  options.generated_at = generated_at;
  std::unique_ptr<range_writer> writer = make_range_writer(format, options);
  std::string out = writer->begin();
  for (const day_record& day : days) {
    // Only the day is set in each result. A report_result with no day adds nothing, as the last
    // JSON test shows.
    report_result result;
    result.day = day;
    out += writer->day(result);
  }
  // With no days the output is begin and end alone, which the empty-calendar test pins byte for
  // byte.
  return out + writer->end();
}

// ---------------------------------------------------------------------------
// An iCalendar text as libical's parser reads it.

struct ical_event {
  std::string uid;
  std::string summary;
  std::string category;
  // An all-day entry comes back as a bare date and a moon phase as a UTC time ending in Z, so
  // comparing strings also checks which kind of value was written.
  std::string start;  // as libical writes the time back: "20271225", "20271225T051500Z"
  std::string end;    // the DTEND property's value, empty when there is none
  // Text from icaldurationtype_as_ical_string, such as "P1D" for the last writable day, which has
  // DURATION instead of DTEND.
  std::string duration;
  // DTSTAMP as libical writes it back; it must follow generated_at.
  std::string stamp;
};

// The defaults describe a text libical could not parse at all: not a calendar, no events, no
// errors counted.
struct ical_calendar {
  bool is_calendar = false;
  std::string version;
  std::string prodid;
  int errors = 0;          // X-LIC-ERROR properties the parser put in
  bool meets_rfc = false;  // libical's restriction check of the properties
  std::vector<ical_event> events;
};

// A null time becomes "", so an absent or empty time property compares equal to an empty
// expectation.
std::string time_text(icaltimetype t) {
  return icaltime_is_null_time(t) ? "" : icaltime_as_ical_string(t);
}

// Only the first VERSION, PRODID, CATEGORIES, DTEND and DURATION property of each component is
// read. Events are kept in document order, which the iCalendar tests compare index by index.
ical_calendar read_ics(const std::string& text) {
  ical_calendar out;
  // Each value is copied into a std::string before icalcomponent_free at the end releases the
  // tree.
  icalcomponent* root = icalparser_parse_string(text.c_str());
  if (root == nullptr) return out;
  out.is_calendar = icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT;
  if (icalproperty* p = icalcomponent_get_first_property(root, ICAL_VERSION_PROPERTY))
    out.version = icalproperty_get_version(p);
  if (icalproperty* p = icalcomponent_get_first_property(root, ICAL_PRODID_PROPERTY))
    out.prodid = icalproperty_get_prodid(p);
  out.errors = icalcomponent_count_errors(root);
  out.meets_rfc = icalrestriction_check(root) != 0;
  // get_first and get_next share the root's own iterator, so nothing inside this loop may walk the
  // root's VEVENTs again.
  for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
       c != nullptr; c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
    ical_event e;
    // A missing UID or SUMMARY gives a null pointer, which is turned into "" rather than being
    // used to build a string.
    e.uid = icalcomponent_get_uid(c) ? icalcomponent_get_uid(c) : "";
    e.summary = icalcomponent_get_summary(c) ? icalcomponent_get_summary(c) : "";
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY))
      e.category = icalproperty_get_categories(p);
    e.start = time_text(icalcomponent_get_dtstart(c));
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY))
      e.end = time_text(icalproperty_get_dtend(p));
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY))
      e.duration = icaldurationtype_as_ical_string(icalproperty_get_duration(p));
    e.stamp = time_text(icalcomponent_get_dtstamp(c));
    out.events.push_back(e);
  }
  icalcomponent_free(root);
  return out;
}

// The separator is dropped and a final piece without one is kept, but a text that ends with the
// separator adds no empty piece: "a\nb\n" and "a\nb" both give {"a","b"}, and "" gives none. The
// agenda count in the year test relies on this.
std::vector<std::string> lines_of(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
    lines.push_back(text.substr(from, at - from));
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

// Checks the bit shape of each sequence. The lead byte gives the length (0xE2 >> 4 == 0xE means
// three bytes), and each following byte must be 10xxxxxx.
bool valid_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 0;
    // n == 0 catches a stray continuation byte or a lead of 0xF8 or above. The second test catches
    // a sequence cut short by the end of the string.
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    }
    i += n;
  }
  return true;
}

// ---------------------------------------------------------------------------
// kld over the bundled data, in an empty working directory.

program_run kld(const scratch_dir& dir, const std::string& args) {
  // The command is one shell line: the NAME=value words set KLDDIR and TZ for kld alone. A fixed
  // EST5EDT zone makes local times in the reports the same on any machine.
  return run_command(dir.path(), "KLDDIR=" + shell_quoted(DATA_DIR) + " TZ=EST5EDT " +
                                     shell_quoted(KLD_BINARY) + " " + args);
}

// Every argument is quoted for the shell. The checker runs in the system temporary folder, and
// callers judge it by its status and its ", 0 failures" summary.
program_run python_check(const std::vector<std::string>& args) {
  std::string command = "/usr/bin/python3 " + shell_quoted(checker);
  for (const std::string& a : args) command += " " + shell_quoted(a);
  return run_command(fs::temp_directory_path().string(), command);
}

// ===========================================================================
// JSON

TEST(JsonWriter, ADayCarriesEveryFieldOfItsReport) {
  day_record day = day_of(2027, 12, 21);
  day.entries.push_back({0, section_kind::birthdays, 1804, "Benjamin Disraeli"});
  day.entries.push_back({2, section_kind::events, -585, "A solar eclipse halts a battle"});
  // A year of 0 is written as JSON null, while a negative year such as -585 passes through as a
  // number.
  day.entries.push_back({3, section_kind::religion, 0, "Saint Thomas"});
  day.astro.push_back(phase(1, "Full Moon", 1829711340, 2));
  astro_record solstice = phase(4, "Winter Solstice", 1829712000);
  solstice.season = true;
  solstice.hour = 21;
  solstice.minute = 36;
  solstice.accuracy_minutes = 15;
  day.astro.push_back(solstice);

  // Day 355 with 10 days remaining accounts for the year's 365 days. Each entry and phase keeps
  // its position.
  const json expected = json::parse(R"({
    "date": "2027-12-21", "weekday": "Tuesday",
    "gregorian": {"year": 2027, "month": 12, "day": 21, "month_name": "December",
                  "day_of_year": 355, "days_remaining": 10},
    "hebrew": {"year": 5788, "month": 9, "day": 21, "month_name": "Kislev"},
    "islamic": {"year": 1449, "month": 7, "day": 22, "month_name": "Rajab"},
    "julian": {"year": 2027, "month": 12, "day": 8, "month_name": "December"},
    "entries": [
      {"section": "birthdays", "year": 1804, "text": "Benjamin Disraeli", "position": 0},
      {"section": "events", "year": -585, "text": "A solar eclipse halts a battle", "position": 2},
      {"section": "religion", "year": null, "text": "Saint Thomas", "position": 3}],
    "astronomy": [
      {"kind": "moon_phase", "name": "Full Moon", "instant_utc": "2027-12-25T05:09:00Z",
       "local_time": "00:09", "zone": "EST", "eclipse": "possible", "accuracy_minutes": 2,
       "position": 1},
      {"kind": "season", "name": "Winter Solstice", "instant_utc": "2027-12-25T05:20:00Z",
       "local_time": "21:36", "zone": "EST", "eclipse": "none", "accuracy_minutes": 15,
       "position": 4}]})");
  const std::string text = written(output_format::json, {day});
  const json document = json::parse(text);
  EXPECT_EQ(document["schema"], "daybrim-report");
  EXPECT_EQ(document["schema_version"], 1);
  EXPECT_EQ(document["generator"], std::string("Daybrim ") + version);
  ASSERT_EQ(document["days"].size(), 1u);
  // The whole day object is compared, so an extra or missing field fails too, and the dump shows
  // what was written.
  EXPECT_EQ(document["days"][0], expected) << document["days"][0].dump(2);
}

TEST(JsonWriter, DatesAndInstantsAtTheEdgesOfTheReportsYears) {
  struct test_case {
    int year, month, day;
    int64_t instant;
    const char* date;
    const char* instant_utc;
    bool islamic;
  };
  // The islamic flag says whether that calendar's object must be present or null. Year 1 is padded
  // to four digits, and year 29000 gets a sign and five digits. An instant an hour before the
  // first day prints as year 0000.
  const std::vector<test_case> cases = {
      // Before the Islamic era, and a moon of the first day that is still
      // in year 0 in UTC.
      {1, 1, 1, -62135600400, "0001-01-01", "0000-12-31T23:00:00Z", false},
      {800, 12, 25, -36400000000, "0800-12-25", "0816-07-12T16:53:20Z", true},
      {2027, 12, 25, 1829711340, "2027-12-25", "2027-12-25T05:09:00Z", true},
      // Beyond the range of the Islamic calendar.
      {29000, 12, 31, 853015924800, "+29000-12-31", "+29000-12-31T12:00:00Z", false},
  };
  for (const test_case& c : cases) {
    SCOPED_TRACE(c.date);
    day_record day = day_of(c.year, c.month, c.day);
    day.astro.push_back(phase(0, "New Moon", c.instant));
    const json document = json::parse(written(output_format::json, {day}));
    const json& d = document["days"][0];
    EXPECT_EQ(d["date"], c.date);
    EXPECT_EQ(d["gregorian"]["year"], c.year);
    EXPECT_EQ(d["astronomy"][0]["instant_utc"], c.instant_utc);
    EXPECT_EQ(d["islamic"].is_null(), !c.islamic);
  }
}

TEST(JsonWriter, TextsAreEscapedAndWrittenAsUtf8) {
  struct test_case {
    std::string bytes;
    std::string read_back;
  };
  // An invalid byte is read back as the Latin-1 character of that value, re-encoded in two bytes:
  // 0xE9 becomes C3 A9 and 0xBD becomes C2 BD.
  const std::vector<test_case> cases = {
      {"a \"quoted\" back\\slash", "a \"quoted\" back\\slash"},
      {"tab\there, bell\x07", "tab\there, bell\x07"},
      {"Z\xC3\xBCrich stays UTF-8", "Z\xC3\xBCrich stays UTF-8"},
      // Not UTF-8: each byte is a Latin-1 character.
      {"Caf\xE9 \xBD", "Caf\xC3\xA9 \xC2\xBD"},
      // A truncated sequence and an overlong form are not UTF-8 either.
      {"\xE2\x82 and \xC0\xAF", "\xC3\xA2\xC2\x82 and \xC3\x80\xC2\xAF"},
  };
  day_record day = day_of(2027, 1, 1);
  for (size_t i = 0; i < cases.size(); ++i)
    day.entries.push_back({static_cast<int32_t>(i), section_kind::personal, 0, cases[i].bytes});
  const std::string text = written(output_format::json, {day});
  // The tab must be escaped. json::parse rejects raw control characters inside strings, so parsing
  // alone covers the bell.
  EXPECT_EQ(text.find('\t'), std::string::npos) << "a raw control character";
  const json document = json::parse(text);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(document["days"][0]["entries"][i]["text"], cases[i].read_back);
  }
}

TEST(JsonWriter, ARangeIsOneDocumentWithADayPerLine) {
  for (size_t n : {0u, 1u, 3u}) {
    SCOPED_TRACE(n);
    const std::vector<std::string> dates = {"2027-12-30", "2027-12-31", "2028-01-01"};
    std::vector<day_record> days;
    for (size_t i = 0; i < n; ++i)
      days.push_back(calendar_record_of(day_of(2027, 12, 30).fixed + static_cast<int32_t>(i)));
    const std::string text = written(output_format::json, days);
    const json document = json::parse(text);
    ASSERT_EQ(document["days"].size(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(document["days"][i]["date"], dates[i]);
    // The head, one line per day, the close.
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), n + 2);
  }
  // A day that could not be made (a faulty date expression) has no record
  // and adds nothing.
  std::unique_ptr<range_writer> writer = make_range_writer(output_format::json);
  // days must stay an empty array, not be absent or null.
  EXPECT_EQ(json::parse(writer->begin() + writer->day(report_result{}) + writer->end())["days"],
            json::array());
}

// ===========================================================================
// iCalendar

TEST(IcsWriter, TheCalendarsHeadAndAnEmptyRange) {
  // Exact bytes: CRLF endings and a PRODID that carries the version string.
  const std::string text = written(output_format::ics, {});
  EXPECT_EQ(text, std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Daybrim//Daybrim ") +
                      version + "//EN\r\nCALSCALE:GREGORIAN\r\nEND:VCALENDAR\r\n");
  const ical_calendar calendar = read_ics(text);
  EXPECT_TRUE(calendar.is_calendar);
  EXPECT_EQ(calendar.errors, 0);
  EXPECT_TRUE(calendar.events.empty());
}

TEST(IcsWriter, EntriesAndPhasesAsEvents) {
  day_record day = day_of(2027, 7, 4);
  // Positions 2 and 9 are left for the two phases, so the writer's output order follows position
  // across entries and phases alike. The summaries show the rules: a birthday adds "(born Y)" or
  // "(born N BC)", an event gets a "Y: " or "N BC: " prefix, and a year of 0 or a religion entry
  // gets neither. A blank or empty text is replaced by the section's name.
  const std::vector<entry_record> entries = {
      {0, section_kind::birthdays, 1804, "Nathaniel Hawthorne, American novelist"},
      {1, section_kind::birthdays, -100, "Julius Caesar"},
      {3, section_kind::events, 1776, "The Declaration of Independence is adopted"},
      {4, section_kind::events, -585, "A solar eclipse halts a battle"},
      {5, section_kind::events, 0, "Independence Day"},
      {6, section_kind::events, 1960, "Independence Day"},  // the same text again
      {7, section_kind::religion, 0, "Saint Ulrich"},
      {8, section_kind::personal, 0, "Independence Day"},  // the same text, another section
      {10, section_kind::personal, 0, " \n"},              // no text
      {11, section_kind::birthdays, 1900, ""},
  };
  day.entries = entries;
  day.astro.push_back(phase(2, "Full Moon", 1814676300, 1));          // 2027-07-04T04:45:00Z
  day.astro.push_back(phase(9, "Last Quarter Moon", 1814708730, 2));  // 2027-07-04T13:45:30Z

  const ical_calendar calendar = read_ics(written(output_format::ics, {day}));
  EXPECT_EQ(calendar.errors, 0);
  EXPECT_TRUE(calendar.meets_rfc);
  struct expected_event {
    const char* summary;
    const char* category;
    const char* uid_section;
    const char* start;
    const char* end;
  };
  // In the report's order: the first phase came between the birthdays and
  // the events.
  const std::vector<expected_event> expected = {
      {"Nathaniel Hawthorne, American novelist (born 1804)", "Birthdays", "birthdays", "20270704",
       "20270705"},
      {"Julius Caesar (born 100 BC)", "Birthdays", "birthdays", "20270704", "20270705"},
      {"Full Moon (eclipse)", "Moon", "moon", "20270704T044500Z", "20270704T044500Z"},
      {"1776: The Declaration of Independence is adopted", "Events", "events", "20270704",
       "20270705"},
      {"585 BC: A solar eclipse halts a battle", "Events", "events", "20270704", "20270705"},
      {"Independence Day", "Events", "events", "20270704", "20270705"},
      {"1960: Independence Day", "Events", "events", "20270704", "20270705"},
      {"Saint Ulrich", "Religion", "religion", "20270704", "20270705"},
      {"Independence Day", "Personal", "personal", "20270704", "20270705"},
      {"Last Quarter Moon (eclipse possible)", "Moon", "moon", "20270704T134530Z",
       "20270704T134530Z"},
      {"Personal", "Personal", "personal", "20270704", "20270705"},
      {"Birthdays (born 1900)", "Birthdays", "birthdays", "20270704", "20270705"},
  };
  // An entry is all-day, ending on the next date; a phase is a UTC instant whose end equals its
  // start.
  ASSERT_EQ(calendar.events.size(), expected.size());
  std::set<std::string> uids;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].summary);
    const ical_event& e = calendar.events[i];
    EXPECT_EQ(e.summary, expected[i].summary);
    EXPECT_EQ(e.category, expected[i].category);
    EXPECT_EQ(e.start, expected[i].start);
    EXPECT_EQ(e.end, expected[i].end);
    EXPECT_EQ(e.stamp, "20270115T080000Z");  // generated_at, not the clock
    // rfind at position 0 is a prefix test: the UID starts with the date, the section and a dash.
    EXPECT_EQ(e.uid.rfind(std::string("20270704-") + expected[i].uid_section + "-", 0), 0u)
        << e.uid;
    uids.insert(e.uid);
  }
  // As many distinct UIDs as events means no two collide, including the two "Independence Day"
  // events of one section.
  EXPECT_EQ(uids.size(), expected.size());
  // The hash is FNV-1a of the text ("Independence Day"); the second one of
  // the same section and day gets "-2", the one in another section none.
  EXPECT_EQ(calendar.events[5].uid, "20270704-events-fe3ef832d875c205@daybrim");
  EXPECT_EQ(calendar.events[6].uid, "20270704-events-fe3ef832d875c205-2@daybrim");
  EXPECT_EQ(calendar.events[8].uid, "20270704-personal-fe3ef832d875c205@daybrim");
  // Moon phases use the section name "moon" in their UIDs.
  EXPECT_EQ(calendar.events[9].uid, "20270704-moon-64b7409046159aaa@daybrim");
}

TEST(IcsWriter, LongTextIsEscapedAndFoldedWithoutSplittingCharacters) {
  std::string text =
      "Control\x01"
      "characters; commas, and a back\\slash: ";
  // Twelve repeats of 19 bytes after a 46-byte head give 274 bytes of text, several times the
  // 75-octet line limit, with multibyte characters at many possible fold points.
  for (int i = 0; i < 12; ++i)
    text += "Z\xC3\xBCrich \xE2\x80\x94 \xE6\x9D\xB1\xE4\xBA\xAC ";  // "Zürich — 東京 "
  day_record day = day_of(2027, 3, 1);
  day.entries.push_back({0, section_kind::events, 0, text});
  const std::string ics = written(output_format::ics, {day});

  // Semicolon, comma and backslash each get a backslash, as iCalendar TEXT values require.
  EXPECT_NE(ics.find("characters\\; commas\\, and a back\\\\slash"), std::string::npos) << ics;
  const std::vector<std::string> lines = lines_of(ics, "\r\n");
  size_t continued = 0;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // lines_of has already dropped the CRLF, so this is the content limit of a line. A
    // continuation line begins with one space.
    EXPECT_LE(line.size(), 75u);
    // Every folded piece is valid UTF-8 only if no fold falls inside a multibyte character.
    EXPECT_TRUE(valid_utf8(line));
    EXPECT_EQ(line.find('\n'), std::string::npos);
    if (!line.empty() && line[0] == ' ') ++continued;
  }
  EXPECT_GE(continued, 3u);
  const ical_calendar calendar = read_ics(ics);
  ASSERT_EQ(calendar.events.size(), 1u);
  std::string shown = text;
  // "Control" is 7 characters, so index 7 is the \x01, which comes back as a space.
  shown[7] = ' ';  // the control character
  // The last repeat ends with a space, and the summary is read back without trailing blanks.
  shown.erase(shown.find_last_not_of(' ') + 1);
  EXPECT_EQ(calendar.events[0].summary, shown);
}

TEST(IcsWriter, YearsThatCannotBeWrittenAreLeftOut) {
  // libical writes years up to 3000: the last day lasts a day (there is no
  // next day to end on), its moon in the next year's UTC is left out, and a
  // day after it has no events at all.
  day_record last = day_of(3000, 12, 31);
  last.entries.push_back({0, section_kind::events, 0, "The last day"});
  last.astro.push_back(phase(1, "Full Moon", 32535226800));  // 3001-01-01T03:00:00Z
  last.astro.push_back(phase(2, "New Moon", 32535201600));   // 3000-12-31T20:00:00Z
  day_record after = day_of(3001, 1, 1);
  after.entries.push_back({0, section_kind::events, 0, "Beyond"});
  day_record far = day_of(29000, 12, 31);
  far.entries.push_back({0, section_kind::events, 0, "Far beyond"});
  // The first day's moon, still in year 0 in UTC.
  day_record first = day_of(1, 1, 1);
  first.entries.push_back({0, section_kind::events, 0, "The first day"});
  first.astro.push_back(phase(1, "Full Moon", -62135600400));

  const ical_calendar calendar = read_ics(written(output_format::ics, {first, last, after, far}));
  EXPECT_EQ(calendar.errors, 0);
  // Three events are left: the first day's entry (its year-0 moon dropped), the last day's entry,
  // and the last day's New Moon, which is still in year 3000 in UTC. The 3001 Full Moon and both
  // later days add nothing.
  ASSERT_EQ(calendar.events.size(), 3u);
  EXPECT_EQ(calendar.events[0].summary, "The first day");
  EXPECT_EQ(calendar.events[0].start, "00010101");
  EXPECT_EQ(calendar.events[0].end, "00010102");
  EXPECT_EQ(calendar.events[1].summary, "The last day");
  EXPECT_EQ(calendar.events[1].start, "30001231");
  // No DTEND, since there is no next day to end on; DURATION carries the length instead.
  EXPECT_EQ(calendar.events[1].end, "");
  EXPECT_EQ(calendar.events[1].duration, "P1D");
  EXPECT_EQ(calendar.events[2].summary, "New Moon");
  EXPECT_EQ(calendar.events[2].start, "30001231T200000Z");
}

// ===========================================================================
// kld's own output over the bundled data

TEST(KldExport, TheYear2027AsICalendarReadBackByTwoReaders) {
  scratch_dir dir;
  // Two identical runs must give the same UIDs in the same order, so UIDs cannot depend on the
  // clock or on anything that changes between runs.
  const program_run first = kld(dir, "-d 1/1/2027 --days 365 --format ics");
  const program_run second = kld(dir, "-d 1/1/2027 --days 365 --format ics");
  const program_run agenda = kld(dir, "-d 1/1/2027 --days 365 --format agenda");
  const program_run report = kld(dir, "-d 1/1/2027 --days 365");
  for (const program_run* run : {&first, &second, &agenda, &report}) {
    ASSERT_EQ(run->status, 0) << run->err;
    EXPECT_EQ(run->err, "");
  }
  // Every entry and every moon phase and season of the year is one line of
  // the agenda.
  const size_t listed = lines_of(agenda.out, "\n").size();
  // More lines than days: with entries, phases and seasons the year averages more than one line a
  // day.
  ASSERT_GT(listed, 365u);

  const ical_calendar calendar = read_ics(first.out);
  EXPECT_TRUE(calendar.is_calendar);
  EXPECT_EQ(calendar.errors, 0);
  EXPECT_TRUE(calendar.meets_rfc);
  EXPECT_EQ(calendar.version, "2.0");
  EXPECT_EQ(calendar.prodid.rfind("-//Daybrim//Daybrim", 0), 0u) << calendar.prodid;
  // Every agenda line must be exactly one VEVENT, with nothing lost or doubled.
  EXPECT_EQ(calendar.events.size(), listed);

  size_t christmas = 0;
  std::set<std::string> uids;
  for (const ical_event& e : calendar.events) {
    uids.insert(e.uid);
    if (e.summary != "Christmas Day") continue;
    ++christmas;
    EXPECT_EQ(e.start, "20271225");
    EXPECT_EQ(e.end, "20271226");
    EXPECT_EQ(e.category, "Religion");
  }
  EXPECT_EQ(christmas, 1u);
  EXPECT_EQ(uids.size(), calendar.events.size()) << "UIDs repeat";
  const ical_calendar again = read_ics(second.out);
  ASSERT_EQ(again.events.size(), calendar.events.size());
  for (size_t i = 0; i < again.events.size(); ++i)
    EXPECT_EQ(again.events[i].uid, calendar.events[i].uid);

  // The independent reader: the same count, Christmas, the UIDs, and each
  // full moon's instant against the text report's local time.
  const std::string ics = dir.write("year.ics", first.out);
  const std::string ics_again = dir.write("again.ics", second.out);
  const std::string agenda_file = dir.write("agenda.txt", agenda.out);
  const std::string report_file = dir.write("report.txt", report.out);
  const program_run check = python_check({"ics", ics, ics_again, agenda_file, report_file});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_NE(check.out.find(", 0 failures"), std::string::npos) << check.out << check.err;
}

TEST(KldExport, FortyDaysAcrossTheYearsEndAsJson) {
  scratch_dir dir;
  // From the tenth, index 21 is the 31st, index 22 starts the next year, and index 39 is 17 days
  // into it.
  const program_run document = kld(dir, "-d 12/10/2027 --days 40 --format json");
  const program_run report = kld(dir, "-d 12/10/2027 --days 40");
  ASSERT_EQ(document.status, 0) << document.err;
  ASSERT_EQ(report.status, 0) << report.err;

  const json parsed = json::parse(document.out);
  ASSERT_EQ(parsed["days"].size(), 40u);
  EXPECT_EQ(parsed["days"][0]["date"], "2027-12-10");
  EXPECT_EQ(parsed["days"][21]["date"], "2027-12-31");
  EXPECT_EQ(parsed["days"][22]["date"], "2028-01-01");
  EXPECT_EQ(parsed["days"][39]["date"], "2028-01-18");

  // Valid against docs/json-schema.json, and the same entries (years and
  // texts), calendar dates and moon phases as the text report, day by day.
  const program_run check = python_check(
      {"json", dir.write("range.json", document.out), schema, dir.write("report.txt", report.out)});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_NE(check.out.find(", 0 failures"), std::string::npos) << check.out << check.err;
}

TEST(KldExport, BadRangeOptions) {
  struct test_case {
    const char* args;
    const char* message;
  };
  // Each message is exact, down to its trailing newline. Bad options end with status 1 and nothing
  // on standard output.
  const std::vector<test_case> cases = {
      {"--format xml", "kld: Error: --format takes text, agenda, json or ics: 'xml'\n"},
      {"--days 0 --format json",
       "kld: Error: --days takes a number of days from 1 to 36600: '0'\n"},
  };
  scratch_dir dir;
  for (const test_case& c : cases) {
    SCOPED_TRACE(c.args);
    const program_run run = kld(dir, c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

}  // namespace
}  // namespace daybrim
