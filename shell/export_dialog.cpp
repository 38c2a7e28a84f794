/*
 * Exports the reports of a chosen span of days to an iCalendar file. run_calendar_export drives
 * it: it checks the event-type flags in shell(), asks for the span with export_range_dialog
 * (starting on the current year), asks for the path with the file chooser, then calls
 * export_with_progress to write the file and report the outcome. Days move between QDate and the
 * fixed day numbers of export_range through fixed_of and date_of. The request is built from the
 * shell's flags and data directory.
 */
#include "shell/export_dialog.h"

#include <daybrim_version.h>

#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>
#include <memory>

#include "calendar/gregorian.h"
#include "platform/clock.h"
#include "report/ics_writer.h"
#include "shell/qt_message_port.h"
#include "shell/shell_state.h"

namespace daybrim {

namespace {

// One caption titles the range dialog, the file chooser, the progress window and every message box
// of the export.
constexpr const char* caption = "Export to Calendar File";

// A diagnostic of the export's range as its message box, as a day's report
// shows it: the stop sign for "Too Many Errors!", the exclamation mark for
// the others.
void show_diagnostic(const diagnostic& d) {
  show_message_box(
      d.text, d.caption,
      d.icon == diagnostic_icon::hand ? message_icon::hand : message_icon::exclamation);
}

// Singular only for exactly one day: 1 gives "1 day", while 0 and 366 give "0 days" and "366
// days".
QString days_text(int64_t days) {
  return days == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(days);
}

// The hourglass while it lives.
struct wait_cursor {
  // Qt stacks override cursors, so each construction must be paired with exactly one restore;
  // copying is deleted so that no second destructor pops the cursor twice.
  wait_cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~wait_cursor() { QApplication::restoreOverrideCursor(); }
  wait_cursor(const wait_cursor&) = delete;
  wait_cursor& operator=(const wait_cursor&) = delete;
};

}  // namespace

// Falls back to day 0 when fixed_from_gregorian yields no value for the date's fields.
int32_t fixed_of(const QDate& date) {
  return fixed_from_gregorian({static_cast<int16_t>(date.month()), static_cast<int16_t>(date.day()),
                               static_cast<int16_t>(date.year())})
      .value_or(0);
}

QDate date_of(int32_t fixed) {
  const std::optional<date_record> date = gregorian_from_fixed(fixed);
  // An invalid QDate when the fixed day has no Gregorian date.
  return date ? QDate(date->year, date->month, date->day) : QDate();
}

export_range this_year_range() {
  const std::tm now = local_now();
  // The year is held to the same bounds the date fields accept, so the starting range always fits
  // them; a tm_year of -1850 gives year 50, which becomes 100.
  const int year = std::clamp(now.tm_year + 1900, 100, LAST_ICS_YEAR);
  return {fixed_of(QDate(year, 1, 1)), fixed_of(QDate(year, 12, 31))};
}

export_range_dialog::export_range_dialog(QWidget* owner, const export_range& range)
    : QDialog(owner) {
  setWindowTitle(QString::fromLatin1(caption));
  setObjectName(QStringLiteral("almavox_export_range"));

  // Dates as the rest of the program writes them: month/day/year.
  const auto make_field = [this](const QDate& date) {
    auto* field = new QDateEdit(date, this);
    field->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    field->setCalendarPopup(true);
    // Same bounds as this_year_range, so the starting range is never clipped by the fields.
    field->setDateRange(QDate(100, 1, 1), QDate(LAST_ICS_YEAR, 12, 31));
    // Every edit of either field refreshes the length line.
    connect(field, &QDateEdit::dateChanged, this, &export_range_dialog::show_length);
    return field;
  };
  from_ = make_field(date_of(range.first));
  to_ = make_field(date_of(range.last));
  length_ = new QLabel(this);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("&From:"), from_);
  fields->addRow(QStringLiteral("&To:"), to_);
  // An empty label column puts the length line under the two fields.
  fields->addRow(QString(), length_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &export_range_dialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &export_range_dialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("The reports of these days, with the chosen event types,\n"
                                "go to an iCalendar file that calendar programs import."),
                 this));
  layout->addLayout(fields);
  layout->addWidget(buttons);
  // Fills the length line before the first edit, since dateChanged does not fire for the initial
  // dates.
  show_length();
  from_->setFocus();
}

export_range export_range_dialog::range() const {
  return {fixed_of(from_->date()), fixed_of(to_->date())};
}

void export_range_dialog::show_length() {
  const export_range chosen = range();
  // Reversed spans get a note instead of a count; export_range_problem decides later whether the
  // span may be exported.
  length_->setText(chosen.last < chosen.first ? QStringLiteral("(the last day is before the first)")
                                              : days_text(chosen.days()));
}

void export_range_dialog::accept() {
  const std::string problem = export_range_problem(range());
  // Any problem text keeps the dialog open on the same dates after the message.
  if (!problem.empty()) {
    show_message_box(problem, caption, message_icon::exclamation);
    return;
  }
  QDialog::accept();
}

std::optional<export_range> run_export_range_dialog(QWidget& owner, const export_range& start) {
  export_range_dialog dialog(&owner, start);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.range();
}

QFileDialog* make_export_file_dialog(QWidget* owner, const export_range& range) {
  // Parented to owner, so it is deleted with owner unless the caller deletes it first, as
  // run_export_file_dialog does through unique_ptr.
  auto* dialog = new QFileDialog(owner, QString::fromLatin1(caption));
  // The program's own chooser, as for "Output to File": the same everywhere,
  // and tests can drive it.
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  const QString ics_filter = QStringLiteral("iCalendar files (*.ics)");
  dialog->setNameFilters({ics_filter, QStringLiteral("All Files (*.*)")});
  dialog->selectNameFilter(ics_filter);
  dialog->setDefaultSuffix(QStringLiteral("ics"));
  dialog->setDirectory(QDir::home());
  dialog->selectFile(QString::fromStdString(suggested_export_name(range)));
  return dialog;
}

std::optional<std::string> run_export_file_dialog(QWidget& owner, const export_range& range) {
  std::unique_ptr<QFileDialog> dialog(make_export_file_dialog(&owner, range));
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  // The path goes out in the local 8-bit encoding.
  return chosen.front().toLocal8Bit().toStdString();
}

export_result export_with_progress(QWidget& owner, const export_range& range,
                                   const std::string& path) {
  const shell_state& state = shell();
  const QDate first = date_of(range.first);
  // The request is made for the span's first day with the current event-type flags; diagnostics
  // during the export go to show_diagnostic.
  const report_request request =
      report_request_for(state.flags, static_cast<int16_t>(first.month()),
                         static_cast<int16_t>(first.day()), static_cast<int16_t>(first.year()));
  const report_environment env = report_environment_for(state.data_dir, show_diagnostic);
  writer_options options;
  options.generator = std::string("Daybrim ") + version;
  options.generated_at = static_cast<int64_t>(std::time(nullptr));

  export_result result;
  // Spans longer than EXPORT_PROGRESS_DAYS get a cancellable progress window; shorter ones only
  // the wait cursor.
  if (range.days() > EXPORT_PROGRESS_DAYS) {
    // Application modal, as the report's message boxes are: no second
    // report or export starts while this one runs. Its Cancel is read
    // after each day.
    QProgressDialog progress(QStringLiteral("Writing the reports of %1 to %2 ...")
                                 .arg(days_text(range.days()), QString::fromLocal8Bit(path)),
                             QStringLiteral("Cancel"), 0, range.days(), &owner);
    progress.setWindowTitle(QString::fromLatin1(caption));
    progress.setWindowModality(Qt::ApplicationModal);
    // Shows the window at once instead of after Qt's default delay.
    progress.setMinimumDuration(0);
    // Without these, reaching the maximum would hide or reset the window while the result is still
    // being reported.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    progress.show();
    result = export_calendar_file(request, range, env, path, options, [&progress](int32_t done) {
      progress.setValue(done);
      // Returning false asks export_calendar_file to stop after this day.
      return !progress.wasCanceled();
    });
  } else {
    wait_cursor hourglass;
    result = export_calendar_file(request, range, env, path, options);
  }

  switch (result.status) {
    case export_status::written:
      show_message_box("The calendar file \"" + path +
                           "\" was written: " + std::to_string(result.events) + " events on " +
                           days_text(result.days_made).toStdString() + ".",
                       caption, message_icon::information);
      break;
    case export_status::cannot_write:
      show_message_box(
          "The calendar file could not be written (" + result.error + "). Nothing was changed.",
          caption, message_icon::exclamation);
      break;
    // Both end quietly: an abandoned export has already shown its diagnostic.
    case export_status::abandoned:  // "Too Many Errors!" has said it
    case export_status::cancelled:
      break;
  }
  return result;
}

void run_calendar_export(QWidget& owner) {
  // As choosing a day does: without an event type there is nothing to list.
  if (!shell().flags.any()) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error"),
                    QStringLiteral("No event types selected!"), QMessageBox::Ok, &owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return;
  }
  const std::optional<export_range> range = run_export_range_dialog(owner, this_year_range());
  if (!range) return;
  const std::optional<std::string> path = run_export_file_dialog(owner, *range);
  // An empty path is treated like a cancelled chooser.
  if (!path || path->empty()) return;
  export_with_progress(owner, *range, *path);
}

}  // namespace daybrim
