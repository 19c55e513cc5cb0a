#pragma once

#include <stdexcept>
#include <string_view>

namespace web {

inline constexpr std::string_view kTooManyConnections =
    "Maximum number of concurrent connections exceeded.  Please try again later";
inline constexpr std::string_view kErrorPageTitle = "Internal Application Error";
inline constexpr std::string_view kUnknownError = "Unknown exception";
inline constexpr std::string_view kCouldNotBind = "Could not bind socket on port %s. %s.";

// The server's failures; what() is the message word for word.
struct ServerError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace web
