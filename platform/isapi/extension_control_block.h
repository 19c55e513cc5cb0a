#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace isapi {

// One request as a host hands it to an extension, with the ways back. The host
// owns it and keeps it alive until end_request has been called; the extension
// may answer on another thread after HttpExtensionProc has returned.
struct ExtensionControlBlock {
  std::string method;     // as sent: "GET", "POST", ...
  std::string path_info;  // decoded, without the query
  std::string query;      // as sent, after the "?"
  // As sent, Content-Type among them; the extension looks them up by name.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // the bytes as sent

  // header_lines: "Name: value\r\n" for each header.
  std::function<void(int status, std::string_view header_lines)> write_headers;
  std::function<void(std::string_view bytes)> write_body;
  std::function<void()> end_request;  // once, after the last write
  // False once the client has surely gone; true while it may still read the
  // answer. May be empty: the host cannot tell.
  std::function<bool()> is_connected;
};

// What GetExtensionVersion reports.
struct ExtensionVersion {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  std::string description;
};

// What HttpExtensionProc returns.
enum class ExtensionStatus { success, pending, error };

// The entry points as a host finds them in the library.
using GetExtensionVersionProc = bool(ExtensionVersion*);
using HttpExtensionProcProc = ExtensionStatus(ExtensionControlBlock*);
using TerminateExtensionProc = bool();

}  // namespace isapi
