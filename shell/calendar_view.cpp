#include "shell/calendar_view.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

#include "platform/check.h"
#include "platform/clock.h"
#include "shell/fitted_layout.h"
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

QFont bold(QFont font) {
  font.setBold(true);
  return font;
}

int ceil_div(int a, int b) {
  return (a + b - 1) / b;
}
}  // namespace

void today_date(int16_t* month, int16_t* day, int16_t* year) {
  const std::tm now = local_now();
  long y = static_cast<long>(now.tm_year) + 1900;
  if (y < FIRST_YEAR) y = FIRST_YEAR;
  if (y > LAST_YEAR) y = LAST_YEAR;
  *month = static_cast<int16_t>(now.tm_mon + 1);
  *day = static_cast<int16_t>(now.tm_mday);
  *year = static_cast<int16_t>(y);
}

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

bool day_cell::shows_today() const {
  const calendar_model& calendar = shell().calendar;
  int16_t month = 0, day = 0, year = 0;
  today_date(&month, &day, &year);
  return calendar.shown_month == month && calendar.shown_year == year &&
         calendar.day_of_cell(cell_) == day;
}

QSize day_cell::size_needed(const QFont& font) {
  // The widest day number in bold (today's), inside the border, the two
  // bevel lines and today's frame on every side.
  const QFontMetrics metrics(bold(font));
  int width = 0;
  for (int day = 1; day <= 31; ++day)
    width = std::max(width, metrics.horizontalAdvance(QString::number(day)));
  constexpr int edges = 2 * 4;
  return {width + edges, metrics.height() + edges};
}

QSize day_cell::sizeHint() const {
  return size_needed(font());
}

void day_cell::paintEvent(QPaintEvent* /*event*/) {
  const shell_state& state = shell();
  const calendar_model& calendar = state.calendar;
  const int day = calendar.day_of_cell(cell_);
  const bool pressed = isDown();
  const bool highlighted = day == calendar.selected_day || pressed;
  const bool today = shows_today();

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
  // Today's is bold.
  const QString number = QString::number(day);
  const QFont number_font = today ? bold(font()) : font();
  painter.setFont(number_font);
  const QFontMetrics metrics(number_font);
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

  // Today's frame, inside the bevel, in the selection's colour (its text
  // colour on the selected face), so today stays marked when another day
  // is selected.
  if (today && w > 8 && h > 8) {
    const QColor mark =
        colours.color(highlighted ? QPalette::HighlightedText : QPalette::Highlight);
    painter.fillRect(3, 3, w - 6, 1, mark);
    painter.fillRect(3, h - 4, w - 6, 1, mark);
    painter.fillRect(3, 3, 1, h - 6, mark);
    painter.fillRect(w - 4, 3, 1, h - 6, mark);
  }
}

calendar_view::calendar_view(const dialog_units& units, int min_width, QWidget* parent)
    : QWidget(parent), units_(units) {
  setFocusPolicy(Qt::NoFocus);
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
    label->setFocusPolicy(Qt::NoFocus);
    labels_[static_cast<size_t>(i)] = label;
  }
  previous_ = make_button(QStringLiteral("<<"), {});
  next_ = make_button(QStringLiteral(">>"), {});
  previous_->setToolTip(QStringLiteral("Previous month (Page Up)"));
  next_->setToolTip(QStringLiteral("Next month (Page Down)"));
  connect(previous_, &QPushButton::clicked, this, &calendar_view::previous_month_clicked);
  connect(next_, &QPushButton::clicked, this, &calendar_view::next_month_clicked);

  plan_layout(min_width);
  for (int i = 0; i < 7; ++i)
    labels_[static_cast<size_t>(i)]->setGeometry(column_rect(i, label_y_, label_height_));
  previous_->setGeometry(column_rect(0, title_y_, title_height_));
  next_->setGeometry(column_rect(6, title_y_, title_height_));
}

void calendar_view::plan_layout(int min_width) {
  // Without growth every place is that of the dialog units: columns of 16
  // units from x = 3, the title row at y = 3 and 16 high, the labels at
  // y = 22 and 8 high, the rows of cells from y = 32, 16 high.
  const dialog_units& du = units_;
  const int unit_column = du.x(CELL_UNITS);
  left_ = du.x(3);
  const int right_margin = du.x(CALENDAR_WIDTH_UNITS) - left_ - 7 * unit_column;

  int column = unit_column;
  int label_height = du.y(8);
  for (const QLabel* label : labels_) {
    column = std::max(column, label->sizeHint().width());
    label_height = std::max(label_height, label->sizeHint().height());
  }
  column = std::max({column, previous_->sizeHint().width(), next_->sizeHint().width()});
  // The title button spans the five middle columns and must hold the title
  // of every month, up to the last year.
  int title_width = 0;
  for (int16_t month = 1; month <= 12; ++month)
    title_width = std::max(title_width, previous_->width_for(month_title(month, LAST_YEAR)));
  column = std::max(column, ceil_div(title_width, 5));
  const QSize cell = day_cell::size_needed(font());
  column = std::max(column, cell.width());
  column = std::max(column, ceil_div(min_width - left_ - right_margin, 7));
  column_ = column;

  title_y_ = du.y(3);
  title_height_ =
      std::max({du.y(CELL_UNITS), previous_->sizeHint().height(), next_->sizeHint().height()});
  const int title_growth = title_height_ - du.y(CELL_UNITS);
  label_y_ = du.y(22) + title_growth;
  label_height_ = label_height;
  const int label_growth = label_height_ - du.y(8);
  cells_y_ = du.y(32) + title_growth + label_growth;
  cell_height_ = std::max(du.y(CELL_UNITS), cell.height());

  const int width = std::max(left_ + 7 * column_ + right_margin, min_width);
  const int height = du.y(CALENDAR_HEIGHT_UNITS) + title_growth + label_growth +
                     6 * (cell_height_ - du.y(CELL_UNITS));
  setFixedSize(width, height);
}

QRect calendar_view::column_rect(int column, int y, int height, int columns) const {
  return {left_ + column * column_, y, columns * column_, height};
}

QRect calendar_view::cell_rect(int n) const {
  return column_rect(n % 7, cells_y_ + (n / 7) * cell_height_, cell_height_);
}

compact_button* calendar_view::make_button(const QString& text, QRect place) {
  auto* button = new compact_button(text, this);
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
    title_ = make_button(title, column_rect(1, title_y_, title_height_, 5));
    title_->setToolTip(QStringLiteral("Choose a month and year"));
    connect(title_, &QPushButton::clicked, this, &calendar_view::title_clicked);
    title_->show();
    for (int n = 0; n < CALENDAR_CELLS; ++n) {
      auto* cell = new day_cell(static_cast<int16_t>(n + 1), this);
      cell->setGeometry(cell_rect(n));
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
