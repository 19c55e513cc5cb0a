#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// A text object's content: literal text with bracketed parts filled in at
// layout, "MUTFAK FİŞİ [Date]-[Time]" or "[ds_Dataset1."MASA_ADI"]".
// No scripts: [Date], [Time] and [dataset."COLUMN"] are all there is.
class TextExpression {
 public:
  enum class Kind { literal, date, time, field };
  struct Part {
    Kind kind;
    std::string text;     // literal: the text; field: the column
    std::string dataset;  // field: the report dataset's user name
  };

  TextExpression() = default;
  // Throws std::invalid_argument naming what it cannot read.
  static TextExpression parse(std::string_view source);

  const std::vector<Part>& parts() const { return parts_; }
  // Joins the parts, asking `fill_in` for every part that is not literal.
  std::string evaluate(const std::function<std::string(const Part&)>& fill_in) const;

 private:
  std::vector<Part> parts_;
};

}  // namespace report
