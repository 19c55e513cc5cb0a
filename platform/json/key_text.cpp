#include "platform/json/key_text.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "platform/json/messages.h"
#include "platform/locale/field_text.h"
#include "platform/text/fill.h"

namespace json {

namespace {

// Long literals without a point are ids and counters: read them whole, as
// integers, where a double would lose digits.
constexpr std::size_t kIntegerLiteralLength = 12;

JsonError invalid(std::string_view message, const std::string& literal) {
  return JsonError(text::fill(message, {literal}));
}

std::string number_text(const std::string& literal, const locale::RegionalSettings& regional) {
  const char* end = literal.data() + literal.size();
  if (literal.size() >= kIntegerLiteralLength && literal.find('.') == std::string::npos) {
    std::int64_t n = 0;
    auto [ptr, ec] = std::from_chars(literal.data(), end, n);
    if (ec != std::errc() || ptr != end) throw invalid(kNotValidInteger, literal);
    return std::to_string(n);
  }
  // from_chars, not strtod: the C library's locale must not decide what "." means.
  double d = 0;
  auto [ptr, ec] = std::from_chars(literal.data(), end, d);
  if (ec != std::errc() || ptr != end) throw invalid(kNotValidFloat, literal);
  return locale::float_text(d, regional);
}

}  // namespace

std::string key_text(const Value& v, const locale::RegionalSettings& regional) {
  switch (v.kind()) {
    case Value::Kind::null: return "null";
    case Value::Kind::number: return number_text(v.text(), regional);
    case Value::Kind::boolean:
    case Value::Kind::string: return v.text();
    case Value::Kind::array:
    case Value::Kind::object: return "";
  }
  return "";
}

}  // namespace json
