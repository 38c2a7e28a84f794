// The month calendar's rules: the cells a month uses, the selected and the
// wanted day across months, and the arrow moves across month and year ends.
#include "shell/calendar_model.h"

#include <gtest/gtest.h>

#include <string>

namespace daybrim {
namespace {

struct day {
  int month;
  int day;
  int year;
};

calendar_model at(day d) {
  calendar_model model;
  model.show_today(static_cast<int16_t>(d.month), static_cast<int16_t>(d.day),
                   static_cast<int16_t>(d.year));
  return model;
}

void expect_shows(const calendar_model& model, day d) {
  EXPECT_EQ(model.shown_month, d.month);
  EXPECT_EQ(model.selected_day, d.day);
  EXPECT_EQ(model.shown_year, d.year);
}

TEST(CalendarModel, CellsOfAMonth) {
  struct month_case {
    int month, year;
    int first_cell, last_cell;
  } cases[] = {
      {1, 2000, 7, 37},    // 31 days, the 1st a Saturday: all six rows
      {2, 2015, 1, 28},    // common February, the 1st a Sunday: four rows
      {2, 2000, 3, 31},    // leap February, the 1st a Tuesday
      {12, 29000, 2, 32},  // the last month the calendar shows: the 1st a Monday
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    calendar_model model = at({c.month, 1, c.year});
    EXPECT_LE(model.first_weekday, 6);
    int first = 0, last = 0, visible = 0;
    for (int16_t k = 1; k <= CALENDAR_CELLS; ++k) {
      if (!model.cell_visible(k)) continue;
      if (first == 0) first = k;
      last = k;
      ++visible;
      EXPECT_EQ(model.cell_of_day(model.day_of_cell(k)), k);
    }
    EXPECT_EQ(visible, model.month_length());
    EXPECT_EQ(last - first + 1, visible) << "the visible cells are contiguous";
    if (c.first_cell != 0) {
      EXPECT_EQ(first, c.first_cell);
      EXPECT_EQ(last, c.last_cell);
    }
  }
  EXPECT_FALSE(at({1, 1, 2000}).cell_visible(0));
  EXPECT_FALSE(at({1, 1, 2000}).cell_visible(43));
}

TEST(CalendarModel, WantedDayIsKeptAcrossMonths) {
  calendar_model model = at({3, 1, 2001});
  model.choose_cell(model.cell_of_day(31));
  expect_shows(model, {3, 31, 2001});
  model.next_month();
  expect_shows(model, {4, 30, 2001});
  EXPECT_EQ(model.wanted_day, 31);
  model.next_month();
  expect_shows(model, {5, 31, 2001});

  // The Month/Year jump keeps it as well.
  model.show_month(2, 2000);
  expect_shows(model, {2, 29, 2000});
  model.show_month(2, 1900);
  expect_shows(model, {2, 28, 1900});
  model.show_month(8, 1994);
  expect_shows(model, {8, 31, 1994});
}

TEST(CalendarModel, MonthStepsAtTheEndsOfTheYearRange) {
  calendar_model model = at({12, 15, 1999});
  model.next_month();
  expect_shows(model, {1, 15, 2000});
  model.previous_month();
  expect_shows(model, {12, 15, 1999});

  model = at({1, 15, 1});
  model.previous_month();
  expect_shows(model, {1, 15, 1});

  // The last month a report can be made for is the last one shown.
  ASSERT_EQ(LAST_YEAR, LAST_REPORT_YEAR);
  model = at({12, 15, 29000});
  model.next_month();
  expect_shows(model, {12, 15, 29000});
  model.previous_month();
  expect_shows(model, {11, 15, 29000});
  model = at({11, 30, 29000});
  model.next_month();
  model.next_month();
  expect_shows(model, {12, 30, 29000});
}

TEST(CalendarModel, ArrowMoves) {
  enum key { left, right, up, down };
  struct arrow_case {
    const char* what;
    day from;
    key press;
    day to;
  } cases[] = {
      {"right into the next year", {12, 31, 1999}, right, {1, 1, 2000}},
      {"left into a leap February", {3, 1, 2000}, left, {2, 29, 2000}},
      {"left into a February of a century", {3, 1, 1900}, left, {2, 28, 1900}},
      {"left inside a month", {3, 2, 1900}, left, {3, 1, 1900}},
      {"right inside a month", {2, 28, 2000}, right, {2, 29, 2000}},
      {"down into February", {1, 28, 2001}, down, {2, 4, 2001}},
      {"up into a common February", {3, 3, 2001}, up, {2, 24, 2001}},
      {"down into the next year", {12, 28, 1999}, down, {1, 4, 2000}},
      {"up into the previous year", {1, 3, 2000}, up, {12, 27, 1999}},
      {"left at January 1 of year 1", {1, 1, 1}, left, {1, 31, 1}},
      {"up at January 3 of year 1", {1, 3, 1}, up, {1, 27, 1}},
      {"right at the last day of the range", {12, 31, 29000}, right, {12, 1, 29000}},
      {"down in the last week of the range", {12, 28, 29000}, down, {12, 4, 29000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    calendar_model model = at(c.from);
    switch (c.press) {
      case left:
        model.one_day_back();
        break;
      case right:
        model.one_day_forward();
        break;
      case up:
        model.week_back();
        break;
      case down:
        model.week_forward();
        break;
    }
    expect_shows(model, c.to);
    EXPECT_EQ(model.wanted_day, c.to.day);
    EXPECT_TRUE(model.cell_visible(model.selected_cell()));
  }
}

TEST(CalendarModel, ArrowsReplaceALargerWantedDay) {
  // The 31st wanted, February shown with its 28th: Left moves from the 28th.
  calendar_model model = at({1, 31, 2001});
  model.next_month();
  expect_shows(model, {2, 28, 2001});
  model.one_day_back();
  expect_shows(model, {2, 27, 2001});
  model.next_month();
  expect_shows(model, {3, 27, 2001});
}

}  // namespace
}  // namespace daybrim
