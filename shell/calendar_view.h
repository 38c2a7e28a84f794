#pragma once
// The month calendar in the main window's client area: "<<", the title
// button, ">>", the weekday labels and the 42 day cells. The view draws the
// shell's calendar_model and turns clicks into signals that the main window
// connects to its commands; the rules themselves live in the model.

#include <QAbstractButton>
#include <QWidget>
#include <array>

#include "shell/dialog_units.h"
#include "shell/fitted_layout.h"

class QLabel;

namespace daybrim {

struct calendar_model;

// Today's date from the clock, with the year held to the calendar's range.
void today_date(int16_t* month, int16_t* day, int16_t* year);

// One day cell: an owner-drawn button that paints itself from the calendar
// state (highlighted when selected or held down, raised or sunken bevel).
// Today's cell keeps a mark of its own, a bold number in a frame, whichever
// day is selected.
class day_cell : public QAbstractButton {
  Q_OBJECT
 public:
  day_cell(int16_t cell, QWidget* parent);
  int16_t cell() const { return cell_; }
  // Whether the cell shows today's date.
  bool shows_today() const;
  // Room for a two-digit number in bold inside the border and bevel.
  QSize sizeHint() const override;
  static QSize size_needed(const QFont& font);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int16_t cell_;
};

// The text of a string-table entry: month names 1 to 12, weekday
// abbreviations 100 to 106; nullptr for any other number.
const char* string_resource(int id);

// The title of a month: its name, a space and the year.
QString month_title(int16_t month, int16_t year);

class calendar_view : public QWidget {
  Q_OBJECT
 public:
  // Client area 118 x 130 dialog units; every control is placed in dialog
  // units. The seven columns of the labels and cells (the title row spans
  // them too) grow where a weekday, a month's title or a day number needs
  // more room, and so that the calendar is at least `min_width` pixels wide;
  // the rows grow where a text needs more height.
  explicit calendar_view(const dialog_units& units, int min_width = 0, QWidget* parent = nullptr);

  // Shows the model's month: title, the visible cells with their numbers,
  // and the selection. Creates the title button and the cells the first
  // time.
  void show_model();

  QPushButton* previous_button() const { return previous_; }
  QPushButton* next_button() const { return next_; }
  QPushButton* title_button() const { return title_; }
  QLabel* weekday_label(int i) const { return labels_[static_cast<size_t>(i)]; }
  // Cell 1 to 42; nullptr before the first month update.
  day_cell* cell(int16_t cell) const;

 signals:
  void previous_month_clicked();  // "<<"
  void next_month_clicked();      // ">>"
  void title_clicked();           // the month and year
  void cell_clicked(int cell);    // a day cell, 1 to 42

 private:
  compact_button* make_button(const QString& text, QRect place);
  void plan_layout(int min_width);
  QRect column_rect(int column, int y, int height, int columns = 1) const;
  QRect cell_rect(int n) const;

  dialog_units units_;
  // The layout in pixels: the columns' left edge and width, and the rows.
  int left_ = 0, column_ = 0;
  int title_y_ = 0, title_height_ = 0;
  int label_y_ = 0, label_height_ = 0;
  int cells_y_ = 0, cell_height_ = 0;
  compact_button* previous_ = nullptr;
  compact_button* next_ = nullptr;
  compact_button* title_ = nullptr;
  std::array<QLabel*, 7> labels_{};
  std::array<day_cell*, 42> cells_{};
};

inline constexpr int CALENDAR_WIDTH_UNITS = 118;
inline constexpr int CALENDAR_HEIGHT_UNITS = 130;

}  // namespace daybrim
