#pragma once

#include <stdexcept>
#include <string_view>

inline constexpr std::string_view kRootPage =
    "<html><head><title>Web Server Application</title></head><body>Web Server "
    "Application</body></html>";
inline constexpr std::string_view kListingContentType = "application/JSON ; charset = UTF8";
inline constexpr std::string_view kInvalidClassTypecast = "Invalid class typecast";
inline constexpr std::string_view kKeyNotInBody = "Key '%s' not found in the request body";
inline constexpr std::string_view kBodyNotObject =
    "The request body is not a JSON object; key '%s' cannot be read";
inline constexpr std::string_view kNoDataModule =
    "The data module was not created: the database client library could not be loaded";
inline constexpr std::string_view kClientGone =
    "The client closed the connection before its request was served";

// The resource methods' own failures; what() is the message word for word.
struct RestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
