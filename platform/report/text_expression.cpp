#include "platform/report/text_expression.h"

#include <stdexcept>

#include "platform/report/messages.h"

namespace report {
namespace {

// "Date", "Time" or ds."COLUMN" (the quotes are what the templates write).
TextExpression::Part read_bracket(std::string_view inside) {
  if (inside == "Date") return {TextExpression::Kind::date, {}, {}};
  if (inside == "Time") return {TextExpression::Kind::time, {}, {}};
  const auto dot = inside.find(".\"");
  if (dot == std::string_view::npos || dot == 0 || inside.size() < dot + 4 || inside.back() != '"')
    throw std::invalid_argument(fill(kUnreadableBracket, {inside}));
  return {TextExpression::Kind::field, std::string(inside.substr(dot + 2, inside.size() - dot - 3)),
          std::string(inside.substr(0, dot))};
}

}  // namespace

TextExpression TextExpression::parse(std::string_view source) {
  TextExpression expression;
  std::size_t at = 0;
  while (at < source.size()) {
    const auto open = source.find('[', at);
    if (open != at) {
      const auto literal = source.substr(at, open - at);
      expression.parts_.push_back({Kind::literal, std::string(literal), {}});
      if (open == std::string_view::npos) break;
    }
    const auto close = source.find(']', open);
    if (close == std::string_view::npos)
      throw std::invalid_argument(fill(kUnclosedBracket, {source}));
    expression.parts_.push_back(read_bracket(source.substr(open + 1, close - open - 1)));
    at = close + 1;
  }
  return expression;
}

std::string TextExpression::evaluate(const std::function<std::string(const Part&)>& fill_in) const {
  std::string out;
  for (const Part& part : parts_) out += part.kind == Kind::literal ? part.text : fill_in(part);
  return out;
}

}  // namespace report
