#pragma once
// The month calendar in the main window's client area: "<<", the title
// button, ">>", the weekday labels and the 42 day cells. The view draws the
// shell's calendar_model and turns clicks into signals that the main window
// connects to its commands; the rules themselves live in the model.

#include <QAbstractButton>
#include <QWidget>
#include <array>

#include "shell/dialog_units.h"

class QLabel;
class QPushButton;

namespace daybrim {

struct calendar_model;

// One day cell: an owner-drawn button that paints itself from the calendar
// state (highlighted when selected or held down, raised or sunken bevel).
class day_cell : public QAbstractButton {
  Q_OBJECT
 public:
  day_cell(int16_t cell, QWidget* parent);
  int16_t cell() const { return cell_; }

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
  // units.
  explicit calendar_view(const dialog_units& units, QWidget* parent = nullptr);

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
  QPushButton* make_button(const QString& text, QRect place);

  dialog_units units_;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* title_ = nullptr;
  std::array<QLabel*, 7> labels_{};
  std::array<day_cell*, 42> cells_{};
};

inline constexpr int CALENDAR_WIDTH_UNITS = 118;
inline constexpr int CALENDAR_HEIGHT_UNITS = 130;

}  // namespace daybrim
