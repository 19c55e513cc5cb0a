#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace text {

// The pattern with each "%s", "%d" or "%g" in turn replaced by the next
// argument, already written as text. Slots beyond the arguments stay as they are.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace text
