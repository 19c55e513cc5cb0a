#pragma once

#include <string>
#include <vector>

#include "platform/report/design.h"

namespace report {

// One laid-out page, ready to draw. Lengths in millimetres from the page's
// top left corner.

struct PreparedText {
  double left = 0, top = 0, width = 0, height = 0;
  std::string text;
  Font font;
  Align align = Align::left;
};

struct PreparedLine {
  double left = 0, top = 0, width = 0;
  LineStyle style = LineStyle::solid;
  double weight = 0.2;
};

struct PreparedPage {
  double width = 0, height = 0;
  std::vector<PreparedText> texts;
  std::vector<PreparedLine> lines;
};

}  // namespace report
