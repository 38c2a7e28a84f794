#pragma once
// The state the desktop program keeps for its whole life, in one place: the
// platform version, the event-type settings, the calendar, the main window
// and the output settings. Plain C++, so the rules built on it are tested
// without a window.

#include <cstdint>
#include <string>
#include <vector>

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
};

inline constexpr const char* SETTINGS_SECTION = "KLD";
inline constexpr const char* const EVENT_TYPE_KEYS[5] = {"Birthdays", "Events", "Religion",
                                                         "Personal", "Monthly"};
inline constexpr const char* AUTO_RETURN_KEY = "AutoReturn";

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
  std::string output_file_name = "*.*";      // the file reports go to in file mode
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

// The argument vector of one report: "kld", "-d", month/day/year, the
// options of the event types that are on, and "-m" "32" when monthly
// entries are off.
std::vector<std::string> report_arguments(const event_types& flags, int16_t month, int16_t day,
                                          int16_t year);

// Writes a report's text to `path` as it is (CR LF line ends, no terminating
// zero), creating the file or replacing what it held. Returns false, with the
// reason in `error`, when the file cannot be created or written in full.
bool write_report_file(const std::string& path, const std::string& text, std::string* error);

}  // namespace daybrim
