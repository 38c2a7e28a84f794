#pragma once
// The state the desktop program keeps for its whole life, in one place: the
// platform version, the event-type settings, the calendar, the main window,
// the data folder and the output settings; and the rules built on it that
// need no window: the settings file, the report request of a chosen day and
// the environment a report runs in. Plain C++, so these rules are tested
// without a window.

#include <cstdint>
#include <optional>
#include <string>

#include "db/diagnostics.h"
#include "report/report.h"
#include "shell/calendar_model.h"

namespace daybrim {

class main_window;

// The event types a report lists, in the order of the settings file and of
// the Event Types dialog's check boxes.
struct event_types {
  bool birthdays = true;
  bool events = true;
  bool religion = true;
  bool personal = false;
  bool monthly = true;
  bool any() const { return birthdays || events || religion || personal || monthly; }
  bool operator==(const event_types&) const = default;
};

inline constexpr const char* SETTINGS_SECTION = "KLD";
inline constexpr const char* const EVENT_TYPE_KEYS[5] = {"Birthdays", "Events", "Religion",
                                                         "Personal", "Monthly"};
inline constexpr const char* AUTO_RETURN_KEY = "AutoReturn";
// The size of report windows the user last chose, in a section of its own.
inline constexpr const char* WINDOW_SECTION = "Window";
inline constexpr const char* REPORT_WIDTH_KEY = "ReportWidth";
inline constexpr const char* REPORT_HEIGHT_KEY = "ReportHeight";

// The program's name on this platform: the main window's caption and the
// first line of the About box.
inline constexpr const char* PROGRAM_NAME = "Daybrim";

// The yellow of the main window and the weekday labels.
inline constexpr uint8_t BACKGROUND_RED = 255, BACKGROUND_GREEN = 255, BACKGROUND_BLUE = 0;

// Our platform reports itself as version 3.10: major 3, minor 10.
inline constexpr int16_t PLATFORM_MAJOR = 3, PLATFORM_MINOR = 10;

struct shell_state {
  int16_t windows_version = 0;  // major * 10 + minor
  event_types flags;
  calendar_model calendar;
  main_window* saved_main_window = nullptr;  // set by the main window when it is made
  std::string settings_path;                 // the settings file "almavox.ini"
  // The folder "data" of the folder the program started in, where reports
  // look for their event files first; empty when there is none (reports
  // then look in the current folder, as the lookup does by default).
  std::string data_dir;
  std::string output_file_name = "*.*";  // the file reports go to in file mode
};

// The one copy of the process.
shell_state& shell();

// Reads the five event-type flags from the settings file by the reading rule
// (missing or empty keeps the default; otherwise on exactly for "yes").
event_types read_event_types(const std::string& settings_path);
// Reads "AutoReturn" (default off).
bool read_auto_return(const std::string& settings_path);
// Writes the five flags as "yes" or "no", in the settings file's order.
// Returns false when the file cannot be written.
bool write_event_types(const std::string& settings_path, const event_types& flags,
                       std::string* error = nullptr);

// A window's width and height in pixels.
struct window_size {
  int width = 0;
  int height = 0;
  bool operator==(const window_size&) const = default;
};

// The report windows' size from the settings file: nothing unless both
// keys hold a whole number from 1 to 99999.
std::optional<window_size> read_report_window_size(const std::string& settings_path);
// Writes both keys. Returns false when the file cannot be written.
bool write_report_window_size(const std::string& settings_path, window_size size,
                              std::string* error = nullptr);

// The data folder of a start folder: the absolute path of its subfolder
// "data" when that is a folder, else empty. An empty start folder is the
// process's current folder.
std::string data_folder_in(const std::string& start_folder);

// The report of one day: that fixed day, the sections of the event types
// that are on (none chosen when only Monthly is on, so that the engine
// lists all four), and no monthly entries (MONTHLY_NONE) when Monthly is
// off, the engine's default day 1 otherwise.
report_request report_request_for(const event_types& flags, int16_t month, int16_t day,
                                  int16_t year);

// The environment of a report made now: the clock's local time, the zone
// that TZ names (the machine's own when TZ is unset; EST5EDT when TZ names
// no zone that can be used), the event-file search path (KLDDIR, or the
// user's and the bundled data folders), `working_dir` as the folder looked
// in first, and the listener that shows each diagnostic.
report_environment report_environment_for(const std::string& working_dir,
                                          diagnostic_listener on_diagnostic);

// Why reports show their times for EST5EDT instead of the zone TZ asks for;
// empty when TZ names a usable zone or is unset.
std::string time_zone_warning();

// Writes a report file's bytes to `path` as they are (no terminating zero),
// creating the file or replacing what it held. Returns false, with the
// reason in `error`, when the file cannot be created or written in full.
bool write_report_file(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace daybrim
