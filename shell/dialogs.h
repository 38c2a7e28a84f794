#pragma once
// The three modal dialogs of the main window: Event Types (which kinds of
// entries a report lists), Month/Year (jump the calendar to any month) and
// the About box. Each is laid out in dialog units of its own font and placed
// relative to the main window's client area, as dialog boxes are.
//
// The run_* functions are what the main window's commands call; the dialog
// classes are exposed so that tests can set their controls and press their
// buttons without a modal loop.

#include <QDialog>
#include <QIcon>
#include <QString>
#include <array>
#include <cstdint>

#include "shell/dialog_units.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace daybrim {

class main_window;

// Command 201: the Event Types dialog.
void run_event_types_dialog(main_window& owner);
// Command 202 (also the calendar's title button): the Month/Year dialog.
void run_month_year_dialog(main_window& owner);
// Command 203: the About box.
void run_about_dialog(main_window& owner);

// The year typed in the Month/Year dialog: the text read as an unsigned
// 16-bit decimal number (blanks around it allowed; anything else, a sign
// included, reads as 0), then taken as the signed year; a year below 1
// becomes 1.
int16_t year_from_field(const QString& text);

// The program's icon "KLD".
QIcon program_icon();

// Base of the three: a fixed-size modal dialog with caption and system menu,
// `size_units` big and placed at `at_units` from the owner's client area.
class almavox_dialog : public QDialog {
  Q_OBJECT
 public:
  const dialog_units& units() const { return units_; }

 protected:
  almavox_dialog(main_window& owner, const QString& caption, QPoint at_units, QSize size_units);
  main_window& owner() const { return owner_; }
  // A push button placed in dialog units; `id` 1 accepts, 2 rejects.
  QPushButton* make_button(const QString& text, int id, QRect place_units);

 private:
  main_window& owner_;
  dialog_units units_;
};

// "OPT_DLG": one check box per event type.
class options_dialog : public almavox_dialog {
  Q_OBJECT
 public:
  explicit options_dialog(main_window& owner);

  // Box 300 + i, i = 0 to 4: Birthdays, Events, Religion, Personal, Monthly.
  QCheckBox* box(int i) const { return boxes_.at(static_cast<size_t>(i)); }
  QLabel* note() const { return note_; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* cancel_button() const { return cancel_; }

  // OK: the flags take the boxes' states and the settings are saved.
  void accept() override;

 private:
  std::array<QCheckBox*, 5> boxes_{};
  QLabel* note_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// "DATE_DLG": a month list and a year field.
class month_year_dialog : public almavox_dialog {
  Q_OBJECT
 public:
  explicit month_year_dialog(main_window& owner);

  QComboBox* month_list() const { return months_; }
  QLineEdit* year_field() const { return year_; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* cancel_button() const { return cancel_; }

  // OK: the calendar shows the chosen month and year, keeping the wanted day.
  void accept() override;

 private:
  QComboBox* months_ = nullptr;
  QLineEdit* year_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// "ABOUT": the product line, the version and the icon.
class about_dialog : public almavox_dialog {
  Q_OBJECT
 public:
  explicit about_dialog(main_window& owner);

  QLabel* product_label() const { return product_; }
  QLabel* version_label() const { return version_; }
  QLabel* icon_label() const { return icon_; }
  QPushButton* ok_button() const { return ok_; }

 private:
  QLabel* product_ = nullptr;
  QLabel* version_ = nullptr;
  QLabel* icon_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace daybrim
