#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {

// The page an escaping exception is answered with (status 500): its message
// and the request's path, both escaped, under the heading
// "Internal Application Error".
std::string error_page(std::string_view message, std::string_view path);

// The message an error page carries, unescaped; nothing when `body` is not
// such a page. For the hosts' logs, which see only what went out.
std::optional<std::string> error_page_message(std::string_view body);

}  // namespace web
