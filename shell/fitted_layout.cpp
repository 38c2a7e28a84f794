#include "shell/fitted_layout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <numeric>

namespace daybrim {

QSize text_size_needed(const QWidget& control, int width) {
  if (const auto* label = qobject_cast<const QLabel*>(&control);
      label != nullptr && label->wordWrap()) {
    // A wrapping label keeps its width as long as its longest word fits,
    // and needs the height of the lines it wraps into at that width.
    const int wide = std::max(width, label->minimumSizeHint().width());
    return {wide, label->heightForWidth(wide)};
  }
  const QSize hint = control.sizeHint();
  if (!hint.isValid()) return {};
  // An edit field's hint is a width of seventeen characters whatever it is
  // for: only its height says what the font needs; the width it needs for
  // its text is for its owner to say.
  if (qobject_cast<const QLineEdit*>(&control) != nullptr) return {0, hint.height()};
  return hint;
}

int caption_width_needed(const QString& title) {
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  // Title bars set their caption in a bold face of about the application
  // font's size; beside it sit the window's icon and up to three buttons,
  // each about a line high and square, and a little padding.
  return metrics.horizontalAdvance(title) + 5 * metrics.height();
}

void fitted_layout::add(QWidget* control, QRect place_units, QSize at_least) {
  add_pixels(
      control,
      units_.rect(place_units.x(), place_units.y(), place_units.width(), place_units.height()),
      at_least);
}

void fitted_layout::add_pixels(QWidget* control, QRect place, QSize at_least) {
  items_.push_back({control, place, at_least});
}

QSize fitted_layout::apply(QSize client_units, int min_width) {
  const QSize client = units_.size(client_units.width(), client_units.height());
  const size_t count = items_.size();
  std::vector<QSize> size(count);
  for (size_t i = 0; i < count; ++i) {
    const item& it = items_[i];
    size[i] = it.place.size()
                  .expandedTo(text_size_needed(*it.control, it.place.width()))
                  .expandedTo(it.at_least);
  }

  // A control that starts at or right of another's right edge moves right
  // by as much as that one moved and grew; one whose top lies below the
  // middle of another moves down likewise. Gaps and overlaps of the
  // dialog-unit layout stay as they were. In the order of the left (top)
  // edges every control is moved after all those it depends on.
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  std::vector<int> dx(count, 0), dy(count, 0);
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    return items_[a].place.left() < items_[b].place.left();
  });
  for (size_t b : order) {
    const QRect& to = items_[b].place;
    for (size_t a = 0; a < count; ++a) {
      const QRect& from = items_[a].place;
      if (a == b || to.left() < from.left() + from.width()) continue;
      dx[b] = std::max(dx[b], dx[a] + size[a].width() - from.width());
    }
  }
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    return items_[a].place.top() < items_[b].place.top();
  });
  for (size_t b : order) {
    const QRect& to = items_[b].place;
    for (size_t a = 0; a < count; ++a) {
      const QRect& from = items_[a].place;
      if (a == b || to.top() <= from.top() || 2 * to.top() < 2 * from.top() + from.height())
        continue;
      dy[b] = std::max(dy[b], dy[a] + size[a].height() - from.height());
    }
  }

  // The client area keeps each control's margin to its right and bottom
  // edges (none for a control that reached past them).
  int width = std::max(client.width(), min_width);
  int height = client.height();
  for (size_t i = 0; i < count; ++i) {
    const item& it = items_[i];
    const QRect placed(it.place.topLeft() + QPoint(dx[i], dy[i]), size[i]);
    it.control->setGeometry(placed);
    const int right_margin = std::max(0, client.width() - (it.place.left() + it.place.width()));
    const int bottom_margin = std::max(0, client.height() - (it.place.top() + it.place.height()));
    width = std::max(width, placed.left() + placed.width() + right_margin);
    height = std::max(height, placed.top() + placed.height() + bottom_margin);
  }
  return {width, height};
}

compact_button::compact_button(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

int compact_button::width_for(const QString& text) const {
  ensurePolished();
  QStyleOptionButton option;
  initStyleOption(&option);
  // What the style adds around a push button's text (its margin and frame),
  // as the common style counts it.
  const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
  const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
  return fontMetrics().size(Qt::TextShowMnemonic, text).width() + margin + frame;
}

QSize compact_button::sizeHint() const {
  QSize hint = QPushButton::sizeHint();
  hint.setWidth(width_for(text()));
  return hint;
}

}  // namespace daybrim
