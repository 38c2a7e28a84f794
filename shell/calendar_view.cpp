#include "shell/calendar_view.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

#include "platform/check.h"
#include "shell/shell_state.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";

constexpr int CELL_UNITS = 16;

QColor background_colour() {
  return QColor(BACKGROUND_RED, BACKGROUND_GREEN, BACKGROUND_BLUE);
}

// Draws a horizontal or vertical segment the way the original platform draws
// lines: from `from` up to, but not including, `to`.
void draw_segment(QPainter& painter, const QColor& colour, QPoint from, QPoint to) {
  if (from.y() == to.y()) {
    const int step = to.x() > from.x() ? 1 : -1;
    for (int x = from.x(); x != to.x(); x += step) painter.fillRect(x, from.y(), 1, 1, colour);
  } else {
    const int step = to.y() > from.y() ? 1 : -1;
    for (int y = from.y(); y != to.y(); y += step) painter.fillRect(from.x(), y, 1, 1, colour);
  }
}

// A polyline of two segments; the corner is drawn, the last point is not.
void draw_polyline(QPainter& painter, const QColor& colour, QPoint a, QPoint b, QPoint c) {
  draw_segment(painter, colour, a, b);
  draw_segment(painter, colour, b, c);
}
}  // namespace

const char* string_resource(int id) {
  static const char* const months[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
  static const char* const weekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  if (id >= 1 && id <= 12) return months[id - 1];
  if (id >= 100 && id <= 106) return weekdays[id - 100];
  return nullptr;
}

QString month_title(int16_t month, int16_t year) {
  const char* name = string_resource(month);
  DAYBRIM_ASSERT(name != nullptr);
  return QString::fromLatin1(name) + QLatin1Char(' ') + QString::number(year);
}

day_cell::day_cell(int16_t cell, QWidget* parent) : QAbstractButton(parent), cell_(cell) {
  setFocusPolicy(Qt::NoFocus);
}

void day_cell::paintEvent(QPaintEvent* /*event*/) {
  const shell_state& state = shell();
  const calendar_model& calendar = state.calendar;
  const int day = calendar.day_of_cell(cell_);
  const bool pressed = isDown();
  const bool highlighted = day == calendar.selected_day || pressed;

  // Colours are taken from the current palette at every drawing, so a change
  // of the system colours shows at the next one.
  const QPalette& colours = palette();
  const QColor face = colours.color(highlighted ? QPalette::Highlight : QPalette::Button);
  const QColor text = colours.color(highlighted ? QPalette::HighlightedText : QPalette::ButtonText);
  const QColor frame = colours.color(QPalette::WindowText);
  const QColor dark = colours.color(QPalette::Dark);
  const QColor light =
      state.windows_version > 30 ? colours.color(QPalette::Light) : QColor(Qt::white);

  const int w = width();
  const int h = height();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);

  // The border in the frame colour around the face, covering (0, 0) to (w, h).
  painter.fillRect(0, 0, w, h, frame);
  if (w > 2 && h > 2) painter.fillRect(1, 1, w - 2, h - 2, face);

  // The number, centred; a number wider than the cell starts at its left edge.
  const QString number = QString::number(day);
  const QFontMetrics metrics(font());
  const int text_width = metrics.horizontalAdvance(number);
  const int x = text_width < w ? (w - text_width) / 2 : 0;
  const int y = (h - metrics.height()) / 2;
  painter.setPen(text);
  painter.drawText(x, y + metrics.ascent(), number);

  // The bevel inside the item rectangle (0, 0, w, h).
  const int l = 1, t = 1, r = w - 1, b = h - 1;
  if (pressed) {
    draw_polyline(painter, dark, {l, b}, {l, t}, {r, t});
  } else {
    draw_polyline(painter, dark, {l, b}, {r, b}, {r, t - 1});
    draw_polyline(painter, dark, {l + 1, b - 1}, {r - 1, b - 1}, {r - 1, t - 2});
    draw_polyline(painter, light, {l, b}, {l, t}, {r, t});
    draw_polyline(painter, light, {l + 1, b - 1}, {l + 1, t + 1}, {r - 1, t + 1});
  }
}

calendar_view::calendar_view(const dialog_units& units, QWidget* parent)
    : QWidget(parent), units_(units) {
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(units_.size(CALENDAR_WIDTH_UNITS, CALENDAR_HEIGHT_UNITS));
  QPalette yellow = palette();
  yellow.setColor(QPalette::Window, background_colour());
  setPalette(yellow);
  setAutoFillBackground(true);

  for (int i = 0; i < 7; ++i) {
    auto* label = new QLabel(QString::fromLatin1(string_resource(100 + i)), this);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    colours.setColor(QPalette::Window, background_colour());
    label->setPalette(colours);
    label->setAutoFillBackground(true);
    label->setGeometry(units_.rect(3 + CELL_UNITS * i, 22, CELL_UNITS, 8));
    label->setFocusPolicy(Qt::NoFocus);
    labels_[static_cast<size_t>(i)] = label;
  }
  previous_ = make_button(QStringLiteral("<<"), units_.rect(3, 3, 16, 16));
  next_ = make_button(QStringLiteral(">>"), units_.rect(99, 3, 16, 16));
  connect(previous_, &QPushButton::clicked, this, &calendar_view::previous_month_clicked);
  connect(next_, &QPushButton::clicked, this, &calendar_view::next_month_clicked);
}

QPushButton* calendar_view::make_button(const QString& text, QRect place) {
  auto* button = new QPushButton(text, this);
  button->setGeometry(place);
  // The calendar keeps the keys: no control takes the keyboard focus.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoDefault(false);
  return button;
}

day_cell* calendar_view::cell(int16_t cell) const {
  if (cell < 1 || cell > CALENDAR_CELLS) return nullptr;
  return cells_[static_cast<size_t>(cell - 1)];
}

void calendar_view::show_model() {
  const calendar_model& calendar = shell().calendar;
  const QString title =
      month_title(static_cast<int16_t>(calendar.shown_month), calendar.shown_year);
  if (title_ == nullptr) {
    title_ = make_button(title, units_.rect(19, 3, 80, 16));
    connect(title_, &QPushButton::clicked, this, &calendar_view::title_clicked);
    title_->show();
    for (int n = 0; n < CALENDAR_CELLS; ++n) {
      auto* cell = new day_cell(static_cast<int16_t>(n + 1), this);
      cell->setGeometry(
          units_.rect(3 + CELL_UNITS * (n % 7), CELL_UNITS * (n / 7 + 2), CELL_UNITS, CELL_UNITS));
      cell->hide();
      connect(cell, &QAbstractButton::clicked, this, [this, n] { emit cell_clicked(n + 1); });
      cells_[static_cast<size_t>(n)] = cell;
    }
  } else {
    title_->setText(title);
  }
  for (int16_t k = 1; k <= CALENDAR_CELLS; ++k) {
    day_cell* c = cells_[static_cast<size_t>(k - 1)];
    if (calendar.cell_visible(k)) {
      c->setText(QString::number(calendar.day_of_cell(k)));
      c->show();
      c->update();
    } else {
      c->hide();
    }
  }
}

}  // namespace daybrim
