#pragma once

#include <string>

#include "platform/json/value.h"

namespace json {

// The compact text of `v`: no blank or line break anywhere. Quote, backslash and
// slash get a backslash, control characters their short escape or \u00XX, and
// every UTF-16 code unit above 0x7F a \u escape with upper-case hex digits, so the
// text is plain ASCII. A byte that is no UTF-8 in a string is written as \uFFFD.
std::string write(const Value& v);

}  // namespace json
