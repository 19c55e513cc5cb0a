#pragma once

#include <memory>
#include <string>

#include "platform/report/design.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace report {

inline constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// One text laid out by pango on a cairo context whose units are points:
// wrapped at its width, in its font and alignment. Measuring and drawing use
// the same settings, so a prepared height is the drawn height.
class PangoText {
 public:
  PangoText(cairo_t* cr, const std::string& text, const Font& font, double width_mm, Align align);
  double height_mm() const;
  void draw(cairo_t* cr, double left_mm, double top_mm) const;

 private:
  struct Unref {
    void operator()(PangoLayout* layout) const noexcept;
  };
  std::unique_ptr<PangoLayout, Unref> layout_;
};

}  // namespace report
