#pragma once

#include <cstdint>
#include <string_view>

// The port box's number, read as locale::read_integer reads integers: decimal
// digits that fit 32 bits, or at most eight hex digits taken as the 32 bits of
// the number. Throws ConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);
