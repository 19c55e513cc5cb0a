#pragma once

#include <optional>
#include <string_view>

#include "platform/json/value.h"

namespace json {

// Request-body reading. `bytes` is UTF-8, after an optional BOM (EF BB BF), holding
// exactly one JSON value with only blanks, tabs, CR and LF around it; arrays and
// objects nest at most 512 deep. Raw control characters inside a string are taken
// as they are. A \u escape of a lone surrogate reads as U+FFFD, so every string
// stays valid UTF-8; bytes that are no UTF-8 make the input fail. Anything else
// gives nothing; never throws for any input.
std::optional<Value> parse(std::string_view bytes);

}  // namespace json
