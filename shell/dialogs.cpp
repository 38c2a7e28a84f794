#include "shell/dialogs.h"

#include <daybrim_version.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "platform/check.h"
#include "shell/calendar_view.h"
#include "shell/qt_message_port.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";

// The event-type flags in the order of the check boxes.
std::array<bool*, 5> flag_slots(event_types& flags) {
  return {&flags.birthdays, &flags.events, &flags.religion, &flags.personal, &flags.monthly};
}

// The top left corner of a window's client area on the screen: below the
// menu bar of a main window.
QPoint client_origin(QWidget& owner) {
  QWidget* client = &owner;
  if (auto* main = qobject_cast<QMainWindow*>(&owner); main != nullptr && main->centralWidget())
    client = main->centralWidget();
  return client->mapToGlobal(QPoint(0, 0));
}

// A static text, placed by the caller.
QLabel* make_label(QWidget* parent, const QString& text, Qt::Alignment align) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(align | Qt::AlignTop);
  return label;
}

// The width an edit field needs to show `text` whole: the text, the margins
// the field keeps around it and its frame.
int edit_width_for(const QLineEdit& field, const QString& text) {
  const QFontMetrics metrics = field.fontMetrics();
  // The minimum size hint holds one widest character within the frame; the
  // field also keeps two pixels on each side of its text, and the caret.
  constexpr int text_margins = 2 * 2 + 1;
  return field.minimumSizeHint().width() - metrics.maxWidth() + metrics.horizontalAdvance(text) +
         text_margins;
}
}  // namespace

int16_t year_from_field(const QString& text) {
  // An unsigned 16-bit decimal number: digits only, blanks around them
  // allowed. Anything else (empty, a sign, other characters, more than
  // 65535) is no such number and reads as 0, without a word to the user.
  const QString digits = text.trimmed();
  uint32_t value = 0;
  bool number = !digits.isEmpty();
  for (QChar c : digits) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
      number = false;
      break;
    }
    value = value * 10 + static_cast<uint32_t>(c.unicode() - '0');
    if (value > UINT16_MAX) {
      number = false;
      break;
    }
  }
  if (!number) value = 0;
  // The signed 16-bit year takes 32768 and more as negative; there is no
  // year before 1.
  const auto year = static_cast<int16_t>(static_cast<uint16_t>(value));
  return year < FIRST_YEAR ? FIRST_YEAR : year;
}

QIcon program_icon() {
  QIcon icon;
  icon.addFile(QStringLiteral(":/daybrim/kld-48.png"));
  icon.addFile(QStringLiteral(":/daybrim/kld-256.png"));
  // Should the embedded pictures be missing, the program's own window icon
  // stands in.
  if (icon.availableSizes().isEmpty()) return QApplication::windowIcon();
  return icon;
}

almavox_dialog::almavox_dialog(QWidget& owner, const QString& caption, QPoint at_units,
                               QSize size_units)
    : QDialog(&owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      units_(dialog_units::from_font(font())),
      owner_(&owner),
      at_units_(at_units),
      size_units_(size_units),
      layout_(units_) {
  setWindowTitle(caption);
  setModal(true);
}

void almavox_dialog::finish_layout() {
  // The template's size is the client area, grown where the controls grew
  // and for the caption; the user does not resize it.
  setFixedSize(layout_.apply(size_units_, caption_width_needed(windowTitle())));
  // Dialog boxes are placed relative to the owner's client area: for the
  // main window, the calendar below the menu bar.
  move(client_origin(*owner_) + units_.point(at_units_.x(), at_units_.y()));
}

QPushButton* almavox_dialog::make_button(const QString& text, button_role role, QRect place_units) {
  auto* button = new QPushButton(text, this);
  layout_.add(button, place_units);
  if (role == button_role::ok) {
    // Enter means OK wherever the focus is, as in any dialog box.
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
  } else {
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
  }
  return button;
}

// Event Types ----------------------------------------------------------------

options_dialog::options_dialog(QWidget& owner, const event_types& current)
    : almavox_dialog(owner, QStringLiteral("Event Types"), {24, 20}, {88, 99}) {
  // Controls in the order of the tab chain; the focus starts on OK.
  ok_ = make_button(QStringLiteral("OK"), button_role::ok, {8, 80, 30, 14});
  cancel_ = make_button(QStringLiteral("Cancel"), button_role::cancel, {50, 80, 30, 14});

  struct box_place {
    const char* text;
    int y, width, height;
  };
  static constexpr box_place places[5] = {{"&Birthdays", 10, 44, 11},
                                          {"&Events", 20, 48, 12},
                                          {"&Religious Events", 30, 72, 12},
                                          {"&Personal Events", 40, 69, 12},
                                          {"&Monthly Events", 50, 69, 12}};
  event_types shown = current;
  const std::array<bool*, 5> flags = flag_slots(shown);
  for (size_t i = 0; i < 5; ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(places[i].text), this);
    layout_in_units().add(box, {10, places[i].y, places[i].width, places[i].height});
    box->setChecked(*flags[i]);
    boxes_[i] = box;
  }
  // The text keeps its run of blanks and wraps in its 70 x 20 area (higher
  // when its lines need it).
  note_ = make_label(this, QStringLiteral("(on the first of each      month)"), Qt::AlignLeft);
  note_->setTextFormat(Qt::PlainText);
  note_->setWordWrap(true);
  layout_in_units().add(note_, {20, 60, 70, 20});
  finish_layout();
}

event_types options_dialog::chosen() const {
  event_types flags;
  const std::array<bool*, 5> fields = flag_slots(flags);
  for (size_t i = 0; i < 5; ++i) *fields[i] = boxes_[i]->isChecked();
  return flags;
}

// Month/Year -----------------------------------------------------------------

month_year_dialog::month_year_dialog(QWidget& owner, month_and_year shown)
    : almavox_dialog(owner, QStringLiteral("Month/Year"), {22, 15}, {120, 61}) {
  const dialog_units& du = units();
  fitted_layout& layout = layout_in_units();
  ok_ = make_button(QStringLiteral("OK"), button_role::ok, {9, 40, 43, 14});
  cancel_ = make_button(QStringLiteral("Cancel"), button_role::cancel, {68, 40, 43, 14});

  QLabel* month_label = make_label(this, QStringLiteral("&Month"), Qt::AlignLeft);
  layout.add(month_label, {10, 10, 40, 8});
  months_ = new QComboBox(this);
  for (int month = 1; month <= 12; ++month) {
    const char* name = string_resource(month);
    DAYBRIM_ASSERT(name != nullptr);
    months_->addItem(QString::fromLatin1(name));
  }
  // The closed list is as high as its font needs; open, its 110 units show
  // all twelve names.
  months_->setMaxVisibleItems(12);
  layout.add_pixels(months_, {du.x(9), du.y(20), du.x(60), months_->sizeHint().height()});
  DAYBRIM_ASSERT(shown.month >= 1 && shown.month <= 12);
  months_->setCurrentIndex(shown.month - 1);
  // Alt+M goes to the list, Alt+Y to the field.
  month_label->setBuddy(months_);

  QLabel* year_label = make_label(this, QStringLiteral("&Year"), Qt::AlignLeft);
  layout.add(year_label, {80, 10, 30, 8});
  year_ = new QLineEdit(this);
  year_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Only digits can be typed; text set or pasted otherwise is read by
  // year_from_field's rules all the same.
  year_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), year_));
  year_->setToolTip(QStringLiteral("A year from %1 to %2").arg(FIRST_YEAR).arg(LAST_YEAR));
  // Room for the largest year.
  layout.add(year_, {81, 20, 30, 12},
             {edit_width_for(*year_, QString::number(LAST_YEAR)), year_->sizeHint().height()});
  year_->setText(QString::number(static_cast<uint16_t>(shown.year)));
  year_label->setBuddy(year_);
  finish_layout();
}

void month_year_dialog::accept() {
  if (year_from_field(year_->text()) > LAST_YEAR) {
    show_message_box(QStringLiteral("Please type a year from %1 to %2.")
                         .arg(FIRST_YEAR)
                         .arg(LAST_YEAR)
                         .toStdString(),
                     "Month/Year", message_icon::exclamation);
    year_->setFocus();
    year_->selectAll();
    return;
  }
  QDialog::accept();
}

month_and_year month_year_dialog::chosen() const {
  const int index = months_->currentIndex();
  DAYBRIM_ASSERT(index >= 0 && index < 12);
  return {static_cast<int16_t>(index + 1), year_from_field(year_->text())};
}

// About ----------------------------------------------------------------------

about_dialog::about_dialog(QWidget& owner)
    : almavox_dialog(owner, QStringLiteral("About ALMAVOX"), {7, 22}, {140, 96}) {
  const dialog_units& du = units();
  fitted_layout& layout = layout_in_units();
  product_ = make_label(this, QString::fromLatin1(PROGRAM_NAME), Qt::AlignLeft);
  layout.add(product_, {30, 5, 84, 8});

  // The version line is made here, placed with the system's dialog base
  // units rather than the dialog's own.
  const dialog_units system = dialog_units::of_application();
  version_ = make_label(this, QString::asprintf("Version %s", daybrim::version), Qt::AlignHCenter);
  layout.add_pixels(version_, system.rect(30, 15, 40, 8));

  icon_ = new QLabel(this);
  const QRect icon_place = du.rect(8, 16, 16, 16);
  icon_->setPixmap(program_icon().pixmap(icon_place.size()));
  layout.add(icon_, {8, 16, 16, 16});

  // OK is the default button; Escape and Close end the box too.
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  layout.add(ok_, {55, 80, 29, 14});
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  finish_layout();
}

// Entry points ---------------------------------------------------------------

std::optional<event_types> run_event_types_dialog(QWidget& owner, const event_types& current) {
  options_dialog dialog(owner, current);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

std::optional<month_and_year> run_month_year_dialog(QWidget& owner, month_and_year shown) {
  month_year_dialog dialog(owner, shown);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

void run_about_dialog(QWidget& owner) {
  about_dialog dialog(owner);
  dialog.exec();
}

}  // namespace daybrim
