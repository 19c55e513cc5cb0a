#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web_test {

// What came back over the socket, as sent.
struct HttpReply {
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  std::string header(std::string_view name) const;  // case-blind; "" when absent
};

// Writes raw to host:port and reads until the server closes the connection.
HttpReply talk(std::uint16_t port, std::string_view raw, const char* host = "127.0.0.1");

// An HTTP/1.1 request with Host, the given headers and, when there is a body, its length.
std::string request_text(std::string_view method, std::string_view target,
                         std::string_view body = "",
                         const std::vector<std::string>& headers = {});

HttpReply send_request(std::uint16_t port, std::string_view method, std::string_view target,
                       std::string_view body = "", const std::vector<std::string>& headers = {});

}  // namespace web_test
