#include "tests/platform/web/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/text/case_blind.h"

namespace web_test {

HttpReply parse_reply(const std::string& raw) {
  HttpReply reply;
  const std::size_t end = raw.find("\r\n\r\n");
  if (end == std::string::npos) return reply;  // status 0: nothing usable came back
  reply.body = raw.substr(end + 4);
  std::string_view head(raw.data(), end);
  std::size_t line_end = head.find("\r\n");
  const std::string_view status_line = head.substr(0, line_end);
  const std::size_t blank = status_line.find(' ');
  reply.status = std::stoi(std::string(status_line.substr(blank + 1, 3)));
  while (line_end != std::string_view::npos) {
    head.remove_prefix(line_end + 2);
    line_end = head.find("\r\n");
    const std::string_view line = head.substr(0, line_end);
    const std::size_t colon = line.find(':');
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    reply.headers.emplace_back(line.substr(0, colon), value);
  }
  return reply;
}

namespace {

struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
  sockaddr* get() { return reinterpret_cast<sockaddr*>(&storage); }
};

Address address_of(const char* host, std::uint16_t port) {
  Address address;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address.storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address.storage);
  if (inet_pton(AF_INET, host, &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    address.length = sizeof *v4;
  } else if (inet_pton(AF_INET6, host, &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    address.length = sizeof *v6;
  } else {
    throw std::runtime_error(std::string("bad host ") + host);
  }
  return address;
}

}  // namespace

Connection::Connection(std::uint16_t port, const char* host, const char* from) {
  Address address = address_of(host, port);
  fd_ = socket(address.storage.ss_family, SOCK_STREAM, 0);
  // A server that kept the connection open would leave us reading forever.
  const timeval patience{30, 0};
  if (fd_ >= 0) setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  if (fd_ >= 0 && from != nullptr) {
    Address local = address_of(from, 0);
    if (bind(fd_, local.get(), local.length) != 0) {
      close();
      throw std::runtime_error(std::string("cannot connect from ") + from);
    }
  }
  if (fd_ < 0 || connect(fd_, address.get(), address.length) != 0) {
    close();
    throw std::runtime_error("cannot connect to port " + std::to_string(port));
  }
}

Connection::~Connection() { close(); }

bool Connection::write_all(std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;  // the server may answer and close before taking it all
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string Connection::read_all() {
  std::string out;
  char buf[65536];
  ssize_t n;
  while ((n = ::recv(fd_, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<std::size_t>(n));
  // 0 is the server's close; a reset counts as one too, a timeout does not.
  closed_by_server_ = n == 0 || (n < 0 && errno == ECONNRESET);
  return out;
}

bool Connection::ended_by_server() const {
  pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, 0) != 1) return false;
  char byte;
  const ssize_t n = ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno == ECONNRESET);
}

void Connection::end_sending() noexcept { shutdown(fd_, SHUT_WR); }

void Connection::reset() noexcept {
  const linger abort{1, 0};  // a close that sends RST, not FIN
  setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  close();
}

void Connection::close() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string HttpReply::header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (text::equals_ignoring_case(n, name)) return v;
  return {};
}

HttpReply talk(std::uint16_t port, std::string_view raw, const char* host) {
  Connection connection(port, host);
  connection.write_all(raw);
  return parse_reply(connection.read_all());
}

std::string request_text(std::string_view method, std::string_view target, std::string_view body,
                         const std::vector<std::string>& headers) {
  std::string text =
      std::string(method) + " " + std::string(target) + " HTTP/1.1\r\nHost: test\r\n";
  for (const std::string& header : headers) text += header + "\r\n";
  if (!body.empty()) text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return text + "\r\n" + std::string(body);
}

HttpReply send_request(std::uint16_t port, std::string_view method, std::string_view target,
                       std::string_view body, const std::vector<std::string>& headers) {
  return talk(port, request_text(method, target, body, headers));
}

}  // namespace web_test
