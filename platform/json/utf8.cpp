#include "platform/json/utf8.h"

namespace json::utf8 {

namespace {

struct Lead {
  int length;  // bytes of the whole sequence, 0 for no lead byte
  unsigned char second_min = 0x80;
  unsigned char second_max =
      0xBF;  // narrower for E0, ED, F0 and F4: no overlongs, surrogates or > U+10FFFF
};

Lead lead(unsigned char b) {
  if (b < 0x80) return {1};
  if (b >= 0xC2 && b <= 0xDF) return {2};
  if (b == 0xE0) return {3, 0xA0};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3};
  if (b == 0xF0) return {4, 0x90};
  if (b >= 0xF1 && b <= 0xF3) return {4};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0};
}

}  // namespace

std::optional<char32_t> decode(std::string_view text, std::size_t& pos) {
  const auto first = static_cast<unsigned char>(text[pos]);
  const Lead l = lead(first);
  if (l.length == 0 || text.size() - pos < static_cast<std::size_t>(l.length)) {
    ++pos;
    return std::nullopt;
  }
  if (l.length == 1) {
    ++pos;
    return first;
  }
  char32_t c = first & (0x7F >> l.length);
  for (int i = 1; i < l.length; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    const bool in_range = i == 1 ? (b >= l.second_min && b <= l.second_max) : (b & 0xC0) == 0x80;
    if (!in_range) {
      ++pos;
      return std::nullopt;
    }
    c = (c << 6) | (b & 0x3F);
  }
  pos += l.length;
  return c;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace json::utf8
