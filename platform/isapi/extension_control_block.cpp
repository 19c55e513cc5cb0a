#include "platform/isapi/extension_control_block.h"

#include <algorithm>
#include <cctype>

namespace isapi {

std::string ExtensionControlBlock::header(std::string_view name) const {
  const auto same = [](std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
      return std::tolower(x) == std::tolower(y);
    });
  };
  for (const auto& [n, v] : headers)
    if (same(n, name)) return v;
  return {};
}

}  // namespace isapi
