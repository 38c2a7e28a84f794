#pragma once
// Layouts in dialog units that still fit their texts. The dialog-unit
// numbers were chosen for a system font narrower than today's fonts, so a
// control placed by them alone may cut its text. Here every control keeps
// its place in the arrangement, but is at least as large as its text needs
// in the font and scale in use; the controls to its right and below move
// along by as much as it grew, and the client area grows with them.

#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "shell/dialog_units.h"

class QWidget;

namespace daybrim {

// What a control needs to show its text whole: its size hint; for a label
// that wraps, the width of its longest word and the height of its lines at
// `width`; for an edit field, the height of its font (the width depends on
// what it is for). An invalid hint needs nothing (an empty size).
QSize text_size_needed(const QWidget& control, int width);

// The width a window needs for its caption `title` to show whole in the
// title bar: the text in a bold application font, with room for the
// window's icon and its buttons.
int caption_width_needed(const QString& title);

class fitted_layout {
 public:
  explicit fitted_layout(const dialog_units& units) : units_(units) {}

  // A control at `place_units` (dialog units). `at_least` (pixels) adds to
  // what its text needs, for a control whose size hint does not say it (the
  // digits of an edit field).
  void add(QWidget* control, QRect place_units, QSize at_least = {});
  // A control whose place is given in pixels already (a closed drop-down
  // list is as high as its font needs, not as its open list).
  void add_pixels(QWidget* control, QRect place, QSize at_least = {});

  // Places every control and returns the client size: `client_units`
  // converted, or larger where controls grew, and at least `min_width`
  // pixels wide.
  QSize apply(QSize client_units, int min_width = 0);

 private:
  struct item {
    QWidget* control;
    QRect place;  // pixels, as the dialog units give it
    QSize at_least;
  };
  dialog_units units_;
  std::vector<item> items_;
};

// A push button whose size hint is what its text needs with the button's
// frame and margins, without the minimum width that the style gives dialog
// buttons (80 pixels in Fusion): the calendar's "<<" and ">>" would
// otherwise be five times as wide as a day.
class compact_button : public QPushButton {
  Q_OBJECT
 public:
  explicit compact_button(const QString& text, QWidget* parent = nullptr);
  // The width the button needs for `text` in its font and style.
  int width_for(const QString& text) const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace daybrim
