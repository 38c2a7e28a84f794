#pragma once
// The rules of the month calendar, free of any window: which month is shown,
// which cells its days occupy, the selected day and the day the user wants
// kept across months, and the moves of the buttons and arrow keys. The Qt
// view draws from this state and calls these operations.

#include <cstdint>

#include "report/report.h"

namespace daybrim {

inline constexpr int16_t CALENDAR_CELLS = 42;
// The years the calendar shows are the years a report can be made for: the
// Month/Year dialog, the month steps and the arrows all stay within them.
inline constexpr int16_t FIRST_YEAR = 1;
inline constexpr int16_t LAST_YEAR = LAST_REPORT_YEAR;

struct calendar_model {
  uint8_t shown_month = 1;     // 1 to 12
  int16_t shown_year = 1;      // FIRST_YEAR to LAST_YEAR
  uint16_t first_weekday = 0;  // weekday of the 1st, 0 = Sunday; blank cells before day 1
  uint16_t wanted_day = 1;     // the day the user last chose; may exceed the month's length
  uint8_t selected_day = 1;    // wanted_day cut to the shown month's length

  // Sets first_weekday for the month and returns the day to select:
  // wanted_day cut to the month's length. The month must be 1 to 12 and the
  // year at least 1. Does not change shown_month, shown_year or selected_day.
  uint8_t month_update(int16_t month, int16_t year);

  // Shows month/year and selects wanted_day as far as the month allows (the
  // Month/Year dialog's jump).
  void show_month(int16_t month, int16_t year);
  // Shows the month of the given date and selects that day (Today).
  void show_today(int16_t month, int16_t day, int16_t year);
  // The next month; December of LAST_YEAR is the last month shown.
  void next_month();
  // The previous month; January of year 1 stays January of year 1.
  void previous_month();

  // Left and Right arrows: one day back or forward, crossing into the
  // neighbouring month. Up and Down: seven such moves.
  void one_day_back();
  void one_day_forward();
  void week_back();
  void week_forward();

  // A day cell was chosen: its day becomes both selected and wanted. The
  // cell must show a day of the month.
  void choose_cell(int16_t cell);

  int16_t month_length() const;
  // Cell k (1 to 42) shows day k - first_weekday; 0 or less, or past the
  // month's end, is a hidden cell.
  int16_t day_of_cell(int16_t cell) const { return static_cast<int16_t>(cell - first_weekday); }
  int16_t cell_of_day(int16_t day) const { return static_cast<int16_t>(day + first_weekday); }
  bool cell_visible(int16_t cell) const;
  // The cell of the selected day (Enter, start-up's report).
  int16_t selected_cell() const { return cell_of_day(selected_day); }
};

// Days in a month by the Gregorian rule; 0 for a month outside 1 to 12.
int16_t days_in_month(int16_t month, int16_t year);

}  // namespace daybrim
