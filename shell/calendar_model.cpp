/*
 * Holds the shown month, the selected day and the day the user wants, and routes every move
 * through show_month so that first_weekday and selected_day are recomputed together for the new
 * month. wanted_day carries the user's choice across months, and month_update cuts it to each
 * month's length. The day and week moves set wanted_day to the day they land on. Cells map to days
 * by an offset of first_weekday.
 */
#include "shell/calendar_model.h"

#include "calendar/calendar.h"
#include "calendar/gregorian.h"
#include "platform/check.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";
}  // namespace

int16_t days_in_month(int16_t month, int16_t year) {
  return last_day_of_gregorian_month(month, year);
}

uint8_t calendar_model::month_update(int16_t month, int16_t year) {
  DAYBRIM_ASSERT(month >= 1 && month <= 12);
  DAYBRIM_ASSERT(year >= FIRST_YEAR);
  first_weekday = static_cast<uint16_t>(day_of_week(month, 1, year));
  const int16_t length = days_in_month(month, year);
  // For example, a wanted_day of 31 selects 28 in February 2001 and 31 again in March, since
  // wanted_day itself stays 31.
  return static_cast<uint8_t>(wanted_day > length ? length : wanted_day);
}

void calendar_model::show_month(int16_t month, int16_t year) {
  selected_day = month_update(month, year);
  shown_month = static_cast<uint8_t>(month);
  shown_year = year;
}

void calendar_model::show_today(int16_t month, int16_t day, int16_t year) {
  wanted_day = static_cast<uint16_t>(day);
  show_month(month, year);
}

void calendar_model::next_month() {
  int16_t month = static_cast<int16_t>(shown_month + 1);
  int16_t year = shown_year;
  if (month > 12) {
    // Reports end with LAST_YEAR: its December is the last month.
    if (year >= LAST_YEAR) {
      month = 12;
    } else {
      month = 1;
      ++year;
    }
  }
  show_month(month, year);
}

void calendar_model::previous_month() {
  int16_t month = static_cast<int16_t>(shown_month - 1);
  int16_t year = shown_year;
  if (month < 1) {
    // There is no year 0: January of year 1 is the first month.
    if (year == FIRST_YEAR) {
      month = 1;
    } else {
      month = 12;
      --year;
    }
  }
  show_month(month, year);
}

void calendar_model::one_day_back() {
  if (selected_day == 1) {
    previous_month();
    // The new month's last day (in January of year 1 that is January 31).
    selected_day = static_cast<uint8_t>(month_length());
    // wanted_day follows the day landed on, so the next month change keeps it instead of the older
    // choice.
    wanted_day = selected_day;
  } else {
    --selected_day;
    wanted_day = selected_day;
  }
}

void calendar_model::one_day_forward() {
  // wanted_day is set to 1 before next_month, so show_month selects the 1st. In December of
  // LAST_YEAR, next_month shows December again, and the selection moves to December 1.
  if (selected_day == month_length()) {
    wanted_day = 1;
    selected_day = 1;
    next_month();
  } else {
    ++selected_day;
    wanted_day = selected_day;
  }
}

void calendar_model::week_back() {
  // Each single-day move handles its own month crossing, so a week can span two months.
  for (int i = 0; i < 7; ++i) one_day_back();
}

void calendar_model::week_forward() {
  for (int i = 0; i < 7; ++i) one_day_forward();
}

void calendar_model::choose_cell(int16_t cell) {
  DAYBRIM_ASSERT(cell_visible(cell));
  wanted_day = static_cast<uint16_t>(day_of_cell(cell));
  selected_day = static_cast<uint8_t>(wanted_day);
}

int16_t calendar_model::month_length() const {
  return days_in_month(static_cast<int16_t>(shown_month), shown_year);
}

bool calendar_model::cell_visible(int16_t cell) const {
  const int16_t day = day_of_cell(cell);
  // With first_weekday 3, cells 1 to 3 are hidden, cell 4 shows day 1, and in a 31-day month cell
  // 34 shows day 31.
  return cell >= 1 && cell <= CALENDAR_CELLS && day >= 1 && day <= month_length();
}

}  // namespace daybrim
