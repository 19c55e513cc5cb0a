#include "platform/locale/field_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace locale {
namespace {

constexpr std::string_view kLiraSign = "\xE2\x82\xBA";  // U+20BA in UTF-8
constexpr int kFloatDigits = 15;

// A number as decimal digits: 0.<digits> x 10^point. No leading or trailing
// zeros in digits; zero has none.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

void strip_trailing_zeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.point = 0;
    d.negative = false;
  }
}

// The shortest digits that read back as v: the number the user typed, so
// 2.675 rounds as 2.675 and not as the 2.67499.. the double holds.
Decimal shortest_decimal(double v) {
  char buf[64];
  const auto result =
      std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  const std::string_view text(buf, result.ptr - buf);  // "d.ddde+XX"
  const auto e = text.find('e');
  Decimal d;
  d.negative = std::signbit(v);
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  std::string_view exponent = text.substr(e + 1);
  if (exponent.front() == '+') exponent.remove_prefix(1);
  int power = 0;
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
  d.point = power + 1;
  strip_trailing_zeros(d);
  return d;
}

// Keeps the first count digits, rounding half away from zero.
void round_digits(Decimal& d, int count) {
  if (count < 0) d.digits.clear();
  if (count < 0 || static_cast<int>(d.digits.size()) <= count) return strip_trailing_zeros(d);
  const bool up = d.digits[count] >= '5';
  d.digits.resize(count);
  if (up) {
    int i = count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[i];
    }
  }
  strip_trailing_zeros(d);
}

// The digit at a place counted from the point (0 = first after it).
char digit_after_point(const Decimal& d, int place) {
  const int i = d.point + place;
  return (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[i] : '0';
}

std::string integer_digits(const Decimal& d) {
  std::string out;
  for (int place = -d.point; place < 0; ++place) out += digit_after_point(d, place);
  return out.empty() ? "0" : out;
}

std::string fixed_text(const Decimal& d, char separator) {
  std::string out = integer_digits(d);
  const int decimals = static_cast<int>(d.digits.size()) - d.point;
  if (decimals > 0) out += separator;
  for (int place = 0; place < decimals; ++place) out += digit_after_point(d, place);
  return out;
}

std::string exponent_text(const Decimal& d, char separator) {
  std::string out(1, d.digits.front());
  if (d.digits.size() > 1) out += separator + d.digits.substr(1);
  return out + 'E' + std::to_string(d.point - 1);
}

// The character in UTF-8, as the amount text carries it; U+0000 gives nothing.
std::string utf8_text(char32_t c) {
  if (c == 0) return {};
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  const int continuations = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
  constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};  // by continuation bytes
  std::string out(1, static_cast<char>(kLead[continuations] | (c >> (6 * continuations))));
  for (int i = continuations - 1; i >= 0; --i)
    out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
  return out;
}

// Appends the integer digits, the separator before each group of three
// counted from the right.
void append_grouped(std::string& out, const Decimal& d, std::string_view separator) {
  const int count = std::max(d.point, 1);  // at least the one "0"
  for (int i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) out += separator;
    out += digit_after_point(d, i - count);
  }
}

bool is_digit(char c, int base) {
  if (c >= '0' && c <= '9') return true;
  const char lower = static_cast<char>(c | 0x20);
  return base == 16 && lower >= 'a' && lower <= 'f';
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Moves past a run of decimal digits, returning how many there were.
std::size_t skip_digits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && is_digit(text[i], 10)) ++i;
  return i - start;
}

}  // namespace

std::string float_text(double v, const RegionalSettings& s) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  Decimal d = shortest_decimal(v);
  round_digits(d, kFloatDigits);
  if (d.digits.empty()) return "0";
  const bool exponent_form = d.point > kFloatDigits || d.point < -3;
  std::string text =
      exponent_form ? exponent_text(d, s.decimal_separator) : fixed_text(d, s.decimal_separator);
  if (d.negative) text.insert(text.begin(), '-');
  return text;
}

std::string amount_text(double v, const RegionalSettings& s) {
  Decimal d = shortest_decimal(std::isfinite(v) ? v : 0.0);
  round_digits(d, d.point + 2);
  std::string out;
  out.reserve(32);
  if (d.negative) out += '-';
  append_grouped(out, d, utf8_text(s.thousand_separator));
  out += s.decimal_separator;
  out += digit_after_point(d, 0);
  out += digit_after_point(d, 1);
  out += kLiraSign;
  return out;
}

std::optional<std::int64_t> parse_integer(std::string_view text) {
  const std::optional<IntegerText> read = read_integer(text);
  if (!read) return std::nullopt;
  return read->value;
}

std::optional<IntegerText> read_integer(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && (text[i] == '$' || (text[i] | 0x20) == 'x')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] | 0x20) == 'x') {
    base = 16;
    i += 2;
  }
  const std::string_view digits = text.substr(i);
  if (digits.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (char c : digits) {
    if (!is_digit(c, base)) return std::nullopt;
    const int value = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - value) / base) return std::nullopt;
    magnitude = magnitude * base + value;
  }
  constexpr std::uint64_t kMax = std::numeric_limits<std::int64_t>::max();
  if (magnitude > kMax + (negative ? 1 : 0)) return std::nullopt;
  // Negating in unsigned arithmetic reaches INT64_MIN without overflow.
  return IntegerText{static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude), base,
                     digits.size()};
}

std::optional<double> parse_float(std::string_view text, const RegionalSettings& s) {
  text = trim_blanks(text);
  std::size_t i = 0;
  std::string plain;  // the same number in from_chars' notation
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  std::size_t digits = skip_digits(text, i);
  plain += text.substr(i - digits, digits);
  if (i < text.size() && text[i] == s.decimal_separator) {
    ++i;
    const std::size_t decimals = skip_digits(text, i);
    plain += '.';
    plain += text.substr(i - decimals, decimals);
    digits += decimals;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] | 0x20) == 'e') {
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) plain += text[i++];
    const std::size_t exponent = skip_digits(text, i);
    if (exponent == 0) return std::nullopt;
    plain += text.substr(i - exponent, exponent);
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
  return value;
}

}  // namespace locale
