#pragma once
// Dialog base units taken from the application font, and the conversion of
// layout numbers (dialog units) into pixels.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace daybrim {

struct dialog_units {
  int base_x = 0;  // average character width
  int base_y = 0;  // character height

  // From the font's metrics (the application font by default).
  static dialog_units from_font(const QFont& font);
  static dialog_units of_application();

  // x dialog units are x * base_x / 4 pixels, y units y * base_y / 8,
  // in integer arithmetic, truncated.
  int x(int units) const { return units * base_x / 4; }
  int y(int units) const { return units * base_y / 8; }
  QPoint point(int ux, int uy) const { return {x(ux), y(uy)}; }
  QSize size(int uw, int uh) const { return {x(uw), y(uh)}; }
  QRect rect(int ux, int uy, int uw, int uh) const { return {point(ux, uy), size(uw, uh)}; }
};

}  // namespace daybrim
