#pragma once

#include <cstdint>
#include <string_view>

// The port box's number: blanks (spaces only) before it, an optional sign,
// then decimal digits that fit 32 bits, or at most eight hex digits after
// "$", "x", "X", "0x" or "0X"; nothing after the digits. Throws ConvertError
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);
