#pragma once
// The three modal dialogs of the main window: Event Types (which kinds of
// entries a report lists), Month/Year (jump the calendar to any month) and
// the About box. Each is laid out in dialog units of its own font and placed
// relative to its owner's client area, as dialog boxes are. A dialog only
// returns what was chosen; its owner acts on it (the main window saves the
// event types and moves the calendar).
//
// The run_* functions show a dialog modally; the dialog classes are exposed
// so that tests can set their controls and press their buttons without a
// modal loop.

#include <QDialog>
#include <QIcon>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "shell/dialog_units.h"
#include "shell/fitted_layout.h"
#include "shell/shell_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace daybrim {

struct month_and_year {
  int16_t month = 1;  // 1 to 12
  int16_t year = 1;   // FIRST_YEAR to LAST_YEAR
  bool operator==(const month_and_year&) const = default;
};

// The Event Types dialog showing `current`: the flags of its boxes when left
// with OK, nothing when cancelled.
std::optional<event_types> run_event_types_dialog(QWidget& owner, const event_types& current);
// The Month/Year dialog starting on `shown`: the month and year chosen with
// OK, nothing when cancelled.
std::optional<month_and_year> run_month_year_dialog(QWidget& owner, month_and_year shown);
// The About box.
void run_about_dialog(QWidget& owner);

// The year typed in the Month/Year dialog: the text read as an unsigned
// 16-bit decimal number (blanks around it allowed; anything else, a sign
// included, reads as 0), then taken as the signed year; a year below 1
// becomes 1.
int16_t year_from_field(const QString& text);

// The program's icon "KLD".
QIcon program_icon();

// Base of the three: a fixed-size modal dialog with caption and system menu,
// `size_units` big and placed at `at_units` from the owner's client area
// (the central widget of a main window). Its controls are placed in dialog
// units, grown to what their texts need (fitted_layout.h); the dialog grows
// with them and is wide enough for its caption.
class almavox_dialog : public QDialog {
  Q_OBJECT
 public:
  const dialog_units& units() const { return units_; }

 protected:
  almavox_dialog(QWidget& owner, const QString& caption, QPoint at_units, QSize size_units);
  // An OK (accepts, the default button) or Cancel (rejects) push button
  // placed in dialog units.
  enum class button_role { ok, cancel };
  QPushButton* make_button(const QString& text, button_role role, QRect place_units);
  // The controls go into this layout as they are made; the constructor of
  // each dialog ends with finish_layout().
  fitted_layout& layout_in_units() { return layout_; }
  void finish_layout();

 private:
  dialog_units units_;
  QWidget* owner_;
  QPoint at_units_;
  QSize size_units_;
  fitted_layout layout_;
};

// "OPT_DLG": one check box per event type.
class options_dialog : public almavox_dialog {
  Q_OBJECT
 public:
  options_dialog(QWidget& owner, const event_types& current);

  // Box i, i = 0 to 4: Birthdays, Events, Religion, Personal, Monthly.
  QCheckBox* box(int i) const { return boxes_.at(static_cast<size_t>(i)); }
  QLabel* note() const { return note_; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* cancel_button() const { return cancel_; }

  // The flags as the boxes show them.
  event_types chosen() const;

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
  month_year_dialog(QWidget& owner, month_and_year shown);

  QComboBox* month_list() const { return months_; }
  QLineEdit* year_field() const { return year_; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* cancel_button() const { return cancel_; }

  // The month of the list and the year of the field (read by
  // year_from_field).
  month_and_year chosen() const;

 public slots:
  // OK: a year past the last one a report can be made for is refused with
  // a message, and the dialog stays open with the year selected.
  void accept() override;

 private:
  QComboBox* months_ = nullptr;
  QLineEdit* year_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// "ABOUT": the product line (the program's name), the version and the icon.
class about_dialog : public almavox_dialog {
  Q_OBJECT
 public:
  explicit about_dialog(QWidget& owner);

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
