#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

// A Content-Type value taken apart: the media type and its parameters, each
// without the blanks around it or around its "=". A plain value.
class ContentType {
 public:
  explicit ContentType(std::string_view text);

  // The value of the first parameter of that name (case-blind), unquoted; "" when absent.
  std::string parameter(std::string_view name) const;
  // "type/subtype; name=value; ...": how the value goes out on the wire.
  std::string text() const;

 private:
  std::string media_type_;
  std::vector<std::pair<std::string, std::string>> parameters_;
};

}  // namespace web
