// A thousand reports of every kind made in one process, in shuffled order,
// each the same as when it is made alone in a process of its own: a report
// leaves nothing behind that the next one could see (no count, no line
// number, no text, no option scanner position, no monthly day, no zone).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "report/report.h"
#include "support/report_runner.h"
#include "support/scratch.h"

namespace daybrim {
namespace {

using testing::clock_at;
using testing::report_setup;

// ---------------------------------------------------------------------------
// Event files: the bundled data, files with faulty lines here and there, and
// files whose faults reach the tenth error.

// Faults: line 3 (a year that is no number), an impossible Hebrew date, a
// month-alone line, the clock's day and a leap day that most years lack.
constexpr const char* faulty_personal =
    "# personal events, some of them faulty\n"
    "1/1: New Year's own entry\n"
    "1/1/X: a year that is no number\n"
    ": the continuation of a faulty line\n"
    "3: an entry of every March day the monthly day names\n"
    "*: the clock's own day\n"
    "12/25/1990: a Christmas entry\n"
    ":    with a continuation\n"
    "2/29: a leap day entry\n"
    "H7/31: an impossible Hebrew date\n"
    "7/4/1776: an Independence Day entry\n";

constexpr const char* faulty_religion =
    "E: Easter Sunday\n"
    "E+49: Pentecost\n"
    "H7/1: Rosh Hashanah\n"
    "HF5/9: the fast of Av\n"
    "I9/1: the first of Ramadan\n"
    "J12/25: Christmas of the Julian calendar\n"
    "H15/1: a Hebrew month that does not exist\n"
    "U(2/29): the last Sunday of February\n"
    "12/25,: a comma after the date\n";

constexpr const char* faulty_events =
    "7/4/1992: Town charter signed\n"
    "no colon here\n"
    "5/14): a parenthesis too many\n"
    "11: a November entry of the monthly day\n";

constexpr const char* faulty_month =
    "1/1: first of January\n"
    "1/15/1929: a January birthday\n"
    "1/32: the 32nd runs on into February\n";

// Twelve faulty lines: the tenth error ends any report that reads the file.
std::string hopeless_file() {
  std::string text = "1/1: a fine first line\n";
  for (int i = 0; i < 12; ++i) text += "1/1/X: faulty line\n";
  return text;
}

struct fixture_folders {
  fixture_folders() {
    data = root.mkdir("data");
    std::filesystem::copy(DATA_DIR, data, std::filesystem::copy_options::recursive);
    faulty = root.mkdir("faulty");
    root.write("faulty/personal", faulty_personal);
    root.write("faulty/religion", faulty_religion);
    root.write("faulty/events.oth", faulty_events);
    root.write("faulty/birthday.jan", faulty_month);
    root.write("faulty/events.jan", faulty_month);
    root.write("faulty/birthday.nov", "11/1: All Saints' birthday\n11/31/X: faulty\n");
    hopeless = root.mkdir("hopeless");
    root.write("hopeless/personal", hopeless_file());
    root.write("hopeless/events.oth", hopeless_file());
    root.write("hopeless/religion", "E: Easter Sunday\nH7/1: Rosh Hashanah\n");
    empty = root.mkdir("empty");
  }

  testing::scratch_dir root;
  std::string data;      // a copy of the bundled data, safe from edits while the test runs
  std::string faulty;    // files with a few faults each
  std::string hopeless;  // files that abandon the report
  std::string empty;
};

// ---------------------------------------------------------------------------
// The cases: a kld command line or a request, and an environment.

struct report_case {
  std::string label;
  bool command_line = true;
  std::vector<std::string> words;
  report_request request;
  report_setup setup;
};

report_result make(const report_case& c) {
  return c.command_line ? testing::run_kld(c.words, c.setup)
                        : testing::run_request(c.request, c.setup);
}

class case_maker {
 public:
  case_maker(const fixture_folders& folders, uint32_t seed) : folders_(folders), random_(seed) {}

  report_case next() {
    report_case c;
    c.setup = environment(c.label);
    if (chance(0.85)) {
      command_line(c);
    } else {
      request(c);
    }
    return c;
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(between(0, static_cast<int>(items.size()) - 1))];
  }

  // The working directory and search path, the clock and the zone.
  report_setup environment(std::string& label) {
    const fixture_folders& f = folders_;
    report_setup s;
    switch (between(0, 5)) {
      case 0:
        s.working_dir = f.empty;
        s.search_path = f.data;
        label += "[data]";
        break;
      case 1:
        s.working_dir = f.faulty;
        s.search_path = f.data;
        label += "[faulty here, data]";
        break;
      case 2:
        s.working_dir = f.empty;
        s.search_path = f.faulty + ";" + f.data;
        label += "[faulty;data]";
        break;
      case 3:
        s.working_dir = f.hopeless;
        s.search_path = f.data;
        label += "[hopeless here, data]";
        break;
      case 4:
        s.working_dir = f.empty;
        label += "[nothing]";
        break;
      default:
        s.working_dir = f.faulty;
        label += "[faulty here]";
        break;
    }
    s.now = clock_at(between(1900, 2100), between(1, 12), between(1, 28));
    s.tz = pick<std::string>({"EST5EDT", "PST8PDT", "GMT0BST", "CET-1", "IST-5:30", "NZT-12NZD",
                              "UTC0", "Europe/Paris"});
    label += " now " + std::to_string(s.now.tm_mon + 1) + "/" + std::to_string(s.now.tm_mday) +
             "/" + std::to_string(s.now.tm_year + 1900) + " TZ=" + s.tz + ":";
    return s;
  }

  int year() {
    const int r = between(0, 99);
    if (r < 60) return between(1900, 2100);
    if (r < 85) return between(1, 3000);
    if (r < 95) return between(3000, 29000);
    return pick<int>({1, 2, 1582, 29000});
  }

  // A date expression as a user writes one after -d.
  std::string date_expression() {
    const std::string m = std::to_string(between(1, 12));
    const std::string d = std::to_string(between(1, 31));
    switch (between(0, 13)) {
      case 0:
      case 1:
      case 2:
      case 3:
        return m + "/" + d + "/" + std::to_string(year());
      case 4:
        return m + "/" + d;
      case 5:
        return d + "." + m + "." + std::to_string(year());
      case 6:
        return pick<std::string>({"H7/1", "H1/15", "HF5/9", "I9/1", "J12/25", "E", "E+49", "E-2"});
      case 7:
        return pick<std::string>({"U(5/14)", "R(11/28)", "M(9/7/2025)", "U(2/29/1993)"}) +
               (chance(0.3) ? "+7" : "");
      case 8:
        return "12/31/" + std::to_string(year()) + "+1";
      case 9:
        return "2/29/" + std::to_string(year());
      case 10:
        return "*";
      case 11:
        // Refused dates and faulty expressions.
        return pick<std::string>(
            {"7/4/-44", "1/1/29001", "12/31/29000+1", "1/1/X", "5/", "X", "12/25,", "  ", "H13/1"});
      case 12:
        return "1/1/" + std::to_string(pick<int>({1994, 1995, 1996, 2000, 2024}));
      default:
        return "11/" + d + "/" + std::to_string(between(1990, 2030));
    }
  }

  // -b -e -r -p in their various spellings.
  void add_sections(std::vector<std::string>& words) {
    const int mask = between(0, 15);
    std::string joined;
    for (int i = 0; i < 4; ++i) {
      if ((mask & (1 << i)) == 0) continue;
      char letter = "berp"[i];
      if (chance(0.3)) letter = static_cast<char>(letter - 'a' + 'A');
      if (chance(0.5)) {
        joined += letter;
      } else {
        words.push_back(std::string(chance(0.8) ? "-" : "/") + letter);
      }
    }
    if (!joined.empty()) words.push_back("-" + joined);
  }

  // The options in any order, each with its argument, and now and then a
  // faulty word.
  void command_line(report_case& c) {
    std::vector<std::vector<std::string>> options;
    std::vector<std::string> sections;
    add_sections(sections);
    for (const std::string& word : sections) options.push_back({word});
    if (chance(0.85)) {
      const std::string date = date_expression();
      if (chance(0.8)) {
        options.push_back({"-d", date});
      } else {
        options.push_back({"-D" + date});
      }
    }
    if (chance(0.4)) {
      options.push_back({"-m", pick<std::string>({"1", "15", "28", "31", "all", "32", "0", "All",
                                                  "99", "65537"})});
    }
    if (chance(0.03)) options.push_back({"-t"});
    std::shuffle(options.begin(), options.end(), random_);
    if (chance(0.05)) options.push_back({pick<std::string>({"-x", "extra", "--", "-d"})});
    for (const auto& option : options) {
      for (const std::string& word : option) {
        c.words.push_back(word);
        c.label += " " + word;
      }
    }
  }

  void request(report_case& c) {
    c.command_line = false;
    report_request& r = c.request;
    r.sections.want_birthdays = chance(0.5);
    r.sections.want_events = chance(0.5);
    r.sections.want_religion = chance(0.5);
    r.sections.want_personal = chance(0.5);
    if (chance(0.6)) {
      r.day = fixed_from_gregorian_counting_on({static_cast<int16_t>(between(1, 12)),
                                                static_cast<int16_t>(between(1, 28)),
                                                static_cast<int16_t>(year())});
    } else if (chance(0.7)) {
      r.date_expression = date_expression();
    }
    r.monthly_day =
        static_cast<int16_t>(pick<int>({1, 1, 1, 15, 28, 31, 0, MONTHLY_ALL, MONTHLY_NONE, -3}));
    r.census = chance(0.03);
    c.label += " request";
    if (r.day) c.label += " day " + std::to_string(*r.day);
    if (r.date_expression) c.label += " date '" + *r.date_expression + "'";
    c.label += " sections " + std::string(r.sections.want_birthdays ? "b" : "") +
               (r.sections.want_events ? "e" : "") + (r.sections.want_religion ? "r" : "") +
               (r.sections.want_personal ? "p" : "") + " monthly " + std::to_string(r.monthly_day) +
               (r.census ? " census" : "");
  }

  const fixture_folders& folders_;
  std::mt19937 random_;
};

// A fixed seed makes the same thousand cases in every run.
std::vector<report_case> thousand_cases(const fixture_folders& folders) {
  case_maker maker(folders, 19940327);
  std::vector<report_case> cases;
  for (int i = 0; i < 1000; ++i) cases.push_back(maker.next());
  return cases;
}

// ---------------------------------------------------------------------------
// A result in a few bytes and back, to bring it out of a child process.

void put(std::string& out, const std::string& s) {
  const uint64_t n = s.size();
  out.append(reinterpret_cast<const char*>(&n), sizeof n);
  out += s;
}

bool get(const std::string& in, size_t& at, std::string& s) {
  uint64_t n = 0;
  if (in.size() - at < sizeof n) return false;
  std::memcpy(&n, in.data() + at, sizeof n);
  at += sizeof n;
  if (in.size() - at < n) return false;
  s.assign(in, at, n);
  at += n;
  return true;
}

std::string encode(const report_result& r) {
  std::string out;
  put(out, r.text);
  put(out, std::to_string(r.error_count) + " " + std::to_string(r.abandoned) + " " +
               std::to_string(r.census) + " " + std::to_string(r.diagnostics.size()));
  for (const diagnostic& d : r.diagnostics) {
    put(out, d.caption);
    put(out, d.text);
    put(out, d.file);
    put(out, std::to_string(d.line) + " " + std::to_string(static_cast<int>(d.icon)));
  }
  return out;
}

bool decode(const std::string& in, report_result& r) {
  size_t at = 0;
  std::string head;
  if (!get(in, at, r.text) || !get(in, at, head)) return false;
  int errors = 0, abandoned = 0, census = 0;
  size_t count = 0;
  if (std::sscanf(head.c_str(), "%d %d %d %zu", &errors, &abandoned, &census, &count) != 4)
    return false;
  r.error_count = static_cast<int16_t>(errors);
  r.abandoned = abandoned != 0;
  r.census = census != 0;
  for (size_t i = 0; i < count; ++i) {
    diagnostic d;
    std::string tail;
    if (!get(in, at, d.caption) || !get(in, at, d.text) || !get(in, at, d.file) ||
        !get(in, at, tail))
      return false;
    unsigned line = 0;
    int icon = 0;
    if (std::sscanf(tail.c_str(), "%u %d", &line, &icon) != 2) return false;
    d.line = line;
    d.icon = static_cast<diagnostic_icon>(icon);
    r.diagnostics.push_back(d);
  }
  return at == in.size();
}

// The report of a case made alone: in a child process that has made no other
// report before it.
bool make_alone(const report_case& c, report_result& out) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return false;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::close(pipe_ends[0]);
    const std::string bytes = encode(make(c));
    size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = ::write(pipe_ends[1], bytes.data() + written, bytes.size() - written);
      if (n <= 0) ::_exit(2);
      written += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string bytes;
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<size_t>(n));
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && decode(bytes, out);
}

// The first difference between two results, or an empty string.
std::string difference(const report_result& alone, const report_result& mixed) {
  if (alone.error_count != mixed.error_count)
    return "error count " + std::to_string(alone.error_count) + " alone, " +
           std::to_string(mixed.error_count) + " in the mix";
  if (alone.abandoned != mixed.abandoned) return "abandoned differs";
  if (alone.census != mixed.census) return "census differs";
  if (alone.diagnostics.size() != mixed.diagnostics.size()) return "number of diagnostics differs";
  for (size_t i = 0; i < alone.diagnostics.size(); ++i) {
    const diagnostic& a = alone.diagnostics[i];
    const diagnostic& m = mixed.diagnostics[i];
    if (a.caption != m.caption || a.text != m.text || a.file != m.file || a.line != m.line ||
        a.icon != m.icon)
      return "diagnostic " + std::to_string(i) + ": '" + a.caption + ": " + a.text + "' alone, '" +
             m.caption + ": " + m.text + "' in the mix";
  }
  if (alone.text != mixed.text) return "text differs:\n" + alone.text + "---\n" + mixed.text;
  return {};
}

TEST(ManyReports, AThousandReportsInOneProcessEachAsIfAlone) {
  const fixture_folders folders;
  const std::vector<report_case> cases = thousand_cases(folders);

  std::vector<report_result> alone(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    ASSERT_TRUE(make_alone(cases[i], alone[i])) << "case " << i << cases[i].label;
  }

  // The mix must hold what it promises: reports with entries, errors with
  // and without a line, abandoned reports, censuses, refused dates.
  int with_entries = 0, line_errors = 0, plain_errors = 0, abandoned = 0, census = 0, refused = 0;
  for (const report_result& r : alone) {
    with_entries +=
        r.text.find("\t\t") != std::string::npos || r.text.find("\tIn ") != std::string::npos;
    abandoned += r.abandoned;
    census += r.census;
    refused += !r.abandoned && !r.census && r.text.empty();
    for (const diagnostic& d : r.diagnostics) {
      line_errors += d.caption.rfind("Error on line ", 0) == 0;
      plain_errors += d.caption == "Error";
    }
  }
  EXPECT_GT(with_entries, 300);
  EXPECT_GT(line_errors, 100);
  EXPECT_GT(plain_errors, 20);
  EXPECT_GT(abandoned, 20);
  EXPECT_GT(census, 10);
  EXPECT_GT(refused, 10);

  std::vector<size_t> order(cases.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(27031994));

  int mismatches = 0;
  for (size_t i : order) {
    const std::string diff = difference(alone[i], make(cases[i]));
    if (diff.empty()) continue;
    if (++mismatches <= 10) ADD_FAILURE() << "case " << i << cases[i].label << ": " << diff;
  }
  EXPECT_EQ(mismatches, 0);
}

// The caption of an error names the line of the event file being read; that
// line belongs to the report that read it. A report that reads no file
// captions its errors "Error", whatever the report before it read.
TEST(ManyReports, LineOfAnEarlierReportNeverCaptionsALaterError) {
  testing::scratch_dir dir;
  dir.write("personal", "1/1: fine\n1/2: fine\n1/1/X: faulty\n");
  report_setup setup;
  setup.working_dir = dir.path();

  report_result first = testing::run_kld({"-p", "-d", "1/1/1994"}, setup);
  ASSERT_EQ(first.diagnostics.size(), 1u);
  EXPECT_EQ(first.diagnostics[0].caption, "Error on line 3 of " + dir.path() + "/personal");
  EXPECT_EQ(first.diagnostics[0].line, 3u);

  report_result second = testing::run_kld({"-d", "2/29/1993"}, setup);
  ASSERT_EQ(second.diagnostics.size(), 1u);
  EXPECT_EQ(second.diagnostics[0].text, "2/29 specified, but 1993 is not a leap year");
  EXPECT_EQ(second.diagnostics[0].caption, "Error");
  EXPECT_EQ(second.diagnostics[0].line, 0u);
  EXPECT_EQ(second.diagnostics[0].file, "");
  EXPECT_EQ(second.error_count, 1);
}

}  // namespace
}  // namespace daybrim
