#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-8 steps shared by the parser and the writer.
namespace json::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The character at `pos`, moving `pos` past it; nothing for a byte sequence that
// is no well-formed character (overlong, surrogate, beyond U+10FFFF, cut short),
// and then `pos` moves one byte on.
std::optional<char32_t> decode(std::string_view text, std::size_t& pos);

void append(std::string& out, char32_t c);  // REQUIRES: c <= 0x10FFFF

}  // namespace json::utf8
