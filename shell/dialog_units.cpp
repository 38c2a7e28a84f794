#include "shell/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";
}  // namespace

dialog_units dialog_units::from_font(const QFont& font) {
  QFontMetrics metrics(font);
  dialog_units units;
  units.base_x = metrics.averageCharWidth();
  units.base_y = metrics.height();
  // A font that measures nothing would collapse every control to nothing.
  if (units.base_x < 1) units.base_x = 1;
  if (units.base_y < 1) units.base_y = 1;
  return units;
}

dialog_units dialog_units::of_application() {
  return from_font(QApplication::font());
}

}  // namespace daybrim
