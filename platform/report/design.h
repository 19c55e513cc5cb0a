#pragma once

#include <string>
#include <vector>

#include "platform/report/text_expression.h"

namespace report {

// A report's design as a template gives it. Lengths in millimetres, font
// sizes in points, positions relative to the band (objects) or the page.

enum class Align { left, center, right };
enum class LineStyle { solid, dotted };
enum class TextFormat { plain, amount };  // amount: "###,###,##0.00₺" in the regional notation

struct Font {
  std::string family = "DejaVu Sans";
  double size = 9;
  bool bold = false;
};

// A text (with its expression) or a horizontal rule (height 0).
struct BandObject {
  enum class Kind { text, line } kind = Kind::text;
  double left = 0, top = 0, width = 0, height = 0;
  TextExpression expression;
  Font font;
  Align align = Align::left;
  TextFormat format = TextFormat::plain;
  LineStyle line_style = LineStyle::solid;
  double line_weight = 0.2;
};

// title and summary print once; a master data band once per offered row of
// its dataset, left out for a row whose `hide_when_zero` column is 0.
struct Band {
  enum class Kind { title, master_data, summary } kind = Kind::title;
  double height = 0;
  std::string dataset;
  std::string hide_when_zero;
  std::vector<BandObject> objects;
};

// A page of fixed height starts another when a band does not fit; one whose
// height follows its content (a roll cut after the ticket) is a single page
// that ends with its last band and its bottom margin.
struct PageDesign {
  double width = 58, height = 297;
  bool height_follows_content = false;
  double left_margin = 0, right_margin = 0, top_margin = 0, bottom_margin = 0;
  std::vector<Band> bands;  // laid out in this order
};

struct Design {
  std::vector<PageDesign> pages;
};

}  // namespace report
