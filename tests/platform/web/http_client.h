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

// One connected socket for requests written in pieces; closed when it goes.
// Reads give up after 30 s of silence, so a server that hangs fails the test.
class Connection {
 public:
  // from: the local address to connect from (another loopback address is
  // another client to the server); the system's choice when null.
  explicit Connection(std::uint16_t port, const char* host = "127.0.0.1",
                      const char* from = nullptr);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  bool write_all(std::string_view data);  // false once the server stopped taking it
  std::string read_all();                 // until the server closes, or the 30 s
  bool closed_by_server() const { return closed_by_server_; }  // after read_all
  bool ended_by_server() const;  // the server closed or reset it by now; does not wait
  void end_sending() noexcept;   // half-closes: the server reads an end, we may still read
  void reset() noexcept;         // closes with a reset, as a client that vanished does
  void close() noexcept;

 private:
  int fd_ = -1;
  bool closed_by_server_ = false;
};

// Status, headers and body of raw bytes as a server sent them; status 0 for no answer.
HttpReply parse_reply(const std::string& raw);

// Writes raw to host:port and reads until the server closes the connection.
HttpReply talk(std::uint16_t port, std::string_view raw, const char* host = "127.0.0.1");

// An HTTP/1.1 request with Host, the given headers and, when there is a body, its length.
std::string request_text(std::string_view method, std::string_view target,
                         std::string_view body = "", const std::vector<std::string>& headers = {});

HttpReply send_request(std::uint16_t port, std::string_view method, std::string_view target,
                       std::string_view body = "", const std::vector<std::string>& headers = {});

}  // namespace web_test
