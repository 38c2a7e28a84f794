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

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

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
// permissions, a new one gets 0666 less the umask, as open() would give it.
mode_t mode_for(const std::string& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    return existing.st_mode & 07777;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The temporary file beside the target: removed when it goes out of scope
// unless it was renamed into place.
class temporary_file {
 public:
  explicit temporary_file(const std::string& target)
      : name_(folder_of(target) + "/.daybrim-XXXXXX") {
    fd_ = ::mkstemp(name_.data());
  }
  ~temporary_file() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(name_.c_str());
  }
  temporary_file(const temporary_file&) = delete;
  temporary_file& operator=(const temporary_file&) = delete;

  bool open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  // Closes the file, reporting an error that shows only now (a full disk
  // on some file systems).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void keep() { kept_ = true; }

 private:
  std::string name_;
  int fd_ = -1;
  bool kept_ = false;
};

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
  temporary_file temp(path);
  if (!temp.open()) {
    result.status = export_status::cannot_write;
    result.error = failure(path, "cannot create a temporary file beside it", errno);
    return result;
  }

  int write_error = 0;
  const auto put = [&](const std::string& text) {
    if (write_all(temp.fd(), text)) return true;
    write_error = errno;
    return false;
  };
  if (!put(writer->begin())) {
    result.status = export_status::cannot_write;
    result.error = failure(path, "cannot write", write_error);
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
      if (!put(text)) throw export_stopped{};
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
      result.error = failure(path, "cannot write", write_error);
    }
    return result;
  }
  result.error_count = made.error_count;
  if (made.abandoned) {
    // The listener has shown "Too Many Errors!"; the half-made calendar
    // goes with the temporary file.
    result.status = export_status::abandoned;
    return result;
  }

  int reason = 0;
  bool ok = put(writer->end());
  if (!ok) reason = write_error;
  if (ok && (::fchmod(temp.fd(), mode) != 0 || ::fsync(temp.fd()) != 0)) {
    ok = false;
    reason = errno;
  }
  if (!temp.close() && ok) {
    ok = false;
    reason = errno;
  }
  if (ok && std::rename(temp.name().c_str(), path.c_str()) != 0) {
    ok = false;
    reason = errno;
  }
  if (!ok) {
    result.status = export_status::cannot_write;
    result.error = failure(path, "cannot write", reason);
    return result;
  }
  temp.keep();
  return result;
}

}  // namespace daybrim
