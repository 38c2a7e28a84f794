#pragma once
// The windows of "Export to Calendar File": the dialog that chooses the
// days, the file chooser, the progress of a long export with its Cancel
// button, and the boxes that end it. The export itself (the reports, the
// iCalendar writer, the temporary file renamed into place) is ics_export's.
//
// The pieces are exposed so that tests can set the fields and press the
// buttons without a modal loop, and run an export without the dialogs.

#include <QDate>
#include <QDialog>
#include <optional>
#include <string>

#include "shell/ics_export.h"

class QDateEdit;
class QFileDialog;
class QLabel;
class QPushButton;

namespace daybrim {

// A range longer than this many days shows its progress, with Cancel.
inline constexpr int32_t EXPORT_PROGRESS_DAYS = 60;

// This year of the clock, January 1 to December 31: the dialog's first
// choice.
export_range this_year_range();

// The fixed day of a date, and back; dates of the years 100 to 9999 (the
// range of a date field).
int32_t fixed_of(const QDate& date);
QDate date_of(int32_t fixed);

// The dialog "Export to Calendar File": the first and the last day (both
// included, month/day/year), the number of days they make, OK and Cancel.
class export_range_dialog : public QDialog {
  Q_OBJECT
 public:
  export_range_dialog(QWidget* owner, const export_range& range);

  QDateEdit* from_field() const { return from_; }
  QDateEdit* to_field() const { return to_; }
  QLabel* length_label() const { return length_; }
  QPushButton* ok_button() const { return ok_; }
  export_range range() const;

 public slots:
  // OK: a range that cannot be exported (the last day before the first, too
  // many days) is said in a message box, and the dialog stays open.
  void accept() override;

 private slots:
  void show_length();

 private:
  QDateEdit* from_ = nullptr;
  QDateEdit* to_ = nullptr;
  QLabel* length_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// The dialog run modally: the chosen range, or nothing when cancelled.
std::optional<export_range> run_export_range_dialog(QWidget& owner, const export_range& start);

// The file chooser: titled "Export to Calendar File", the filters
// "iCalendar files (*.ics)" and "All Files (*.*)", ".ics" added to a name
// typed without an extension, replacing a file only after asking; it starts
// in the home folder with the name suggested for the range. The caller owns
// the dialog.
QFileDialog* make_export_file_dialog(QWidget* owner, const export_range& range);
std::optional<std::string> run_export_file_dialog(QWidget& owner, const export_range& range);

// The export of `range` to `path` with the event types of the shell and its
// data folder, as the command runs it: the hourglass, or for more than
// EXPORT_PROGRESS_DAYS days a progress dialog whose Cancel stops it; each
// diagnostic as a message box (the tenth error's "Too Many Errors!" ends
// it); then a box naming the file written, or one saying why nothing was
// written. Nothing is said after a cancel or an abandoned range.
export_result export_with_progress(QWidget& owner, const export_range& range,
                                   const std::string& path);

// The whole command: "No event types selected!" when none is on, else the
// range dialog, the file chooser and the export; cancelling either dialog
// ends the command without a word.
void run_calendar_export(QWidget& owner);

}  // namespace daybrim
