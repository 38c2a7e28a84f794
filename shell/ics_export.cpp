#include "shell/ics_export.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "calendar/gregorian.h"
#include "platform/file_write.h"
#include "report/export_text.h"
#include "report/ics_writer.h"
#include "report/report_range.h"

namespace daybrim {

namespace {

std::string failure(const std::string& path, const char* what, int reason) {
  return path + ": " + what + ": " + std::strerror(reason);
}

int64_t count_events(const std::string& text) {
  int64_t count = 0;
  for (size_t at = text.find("BEGIN:VEVENT"); at != std::string::npos;
       at = text.find("BEGIN:VEVENT", at + 1)) {
    ++count;
  }
  return count;
}

// The mode of the file to write: a file that is replaced keeps its
// permissions, a new one gets those open() would give it.
mode_t mode_for(const std::string& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    return existing.st_mode & 07777;
  }
  return default_file_mode();
}

// Thrown from the range's day handler to end the range early (cancelled,
// or the temporary file took no more); the range's own state is all in
// locals, and no report is running when its handler is called.
struct export_stopped {};

}  // namespace

std::string export_range_problem(const export_range& range) {
  const std::optional<date_record> first = gregorian_from_fixed(range.first);
  const std::optional<date_record> last = gregorian_from_fixed(range.last);
  if (!first || !last || first->year > LAST_ICS_YEAR || last->year > LAST_ICS_YEAR) {
    return "A calendar file holds the days of the years 1 to " + std::to_string(LAST_ICS_YEAR) +
           ".";
  }
  if (range.last < range.first) return "The last day comes before the first.";
  if (range.days() > MAX_RANGE_DAYS) {
    return "A calendar file holds at most " + std::to_string(MAX_RANGE_DAYS) + " days (" +
           std::to_string(MAX_RANGE_DAYS / 366) + " years).";
  }
  return {};
}

std::string suggested_export_name(const export_range& range) {
  const std::optional<date_record> first = gregorian_from_fixed(range.first);
  const std::optional<date_record> last = gregorian_from_fixed(range.last);
  if (!first || !last) return "daybrim.ics";
  if (first->year == last->year && first->month == 1 && first->day == 1 && last->month == 12 &&
      last->day == 31) {
    return "daybrim-" + std::to_string(first->year) + ".ics";
  }
  return "daybrim-" + iso_date(first->year, first->month, first->day) + "-to-" +
         iso_date(last->year, last->month, last->day) + ".ics";
}

export_result export_calendar_file(const report_request& first_day, const export_range& range,
                                   const report_environment& env, const std::string& path,
                                   const writer_options& options, const export_progress& progress) {
  export_result result;
  // A folder in the target's place would refuse the rename only at the
  // end: say so before any report is made.
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
    result.status = export_status::cannot_write;
    result.error = failure(path, "cannot write", EISDIR);
    return result;
  }
  // Without libical there is no writer: nothing is written, not even the
  // temporary file.
  std::string writer_error;
  std::unique_ptr<range_writer> writer =
      make_range_writer(output_format::ics, options, &writer_error);
  if (!writer) {
    result.status = export_status::cannot_write;
    result.error = path + ": " + writer_error;
    return result;
  }
  const mode_t mode = mode_for(path);
  atomic_file file(path);
  if (!file.open()) {
    result.status = export_status::cannot_write;
    result.error = failure(path, "cannot create a temporary file beside it", file.failure());
    return result;
  }
  if (!file.write(writer->begin())) {
    result.status = export_status::cannot_write;
    result.error = failure(path, "cannot write", file.failure());
    return result;
  }

  report_request request = first_day;
  request.day = range.first;
  request.date_expression.reset();
  range_result made;
  bool cancelled = false;
  try {
    made = make_range(request, range.days(), env, [&](const report_result& day) {
      const std::string text = writer->day(day);
      if (!file.write(text)) throw export_stopped{};
      result.events += count_events(text);
      ++result.days_made;
      if (progress && !progress(result.days_made)) {
        cancelled = true;
        throw export_stopped{};
      }
    });
  } catch (const export_stopped&) {
    if (cancelled) {
      result.status = export_status::cancelled;
    } else {
      result.status = export_status::cannot_write;
      result.error = failure(path, "cannot write", file.failure());
    }
    return result;
  }
  result.error_count = made.error_count;
  if (made.abandoned) {
    // The listener has shown "Too Many Errors!"; the half-made calendar
    // goes with the temporary file, never committed.
    result.status = export_status::abandoned;
    return result;
  }

  if (!file.write(writer->end()) || !file.commit(mode)) {
    result.status = export_status::cannot_write;
    result.error = failure(path, "cannot write", file.failure());
  }
  return result;
}

}  // namespace daybrim
