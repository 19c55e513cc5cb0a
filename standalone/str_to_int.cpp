#include "standalone/str_to_int.h"

#include <string>

#include "standalone/messages.h"

namespace {

int digit_value(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
    value = (c | 0x20) - 'a' + 10;
  return value < base ? value : -1;
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  const auto refuse = [text]() -> ConvertError {
    std::string message(kNotValidInteger);
    return ConvertError(message.replace(message.find("%s"), 2, text));
  };
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    i += 1;
  } else if (text.substr(i, 2) == "0x" || text.substr(i, 2) == "0X") {
    base = 16;
    i += 2;
  }
  const std::string_view digits = text.substr(i);
  // Hex may be eight digits, taken as the 32 bits of the number; decimal must fit.
  if (digits.empty() || (base == 16 && digits.size() > 8)) throw refuse();
  std::int64_t magnitude = 0;
  for (char c : digits) {
    const int d = digit_value(c, base);
    if (d < 0) throw refuse();
    magnitude = magnitude * base + d;
    if (base == 10 && magnitude > std::int64_t{INT32_MAX} + 1) throw refuse();
  }
  if (base == 10 && magnitude == std::int64_t{INT32_MAX} + 1 && !negative) throw refuse();
  const auto bits = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}
