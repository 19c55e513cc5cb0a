#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/request_handler.h"

struct MHD_Daemon;

namespace web {

// The HTTP listener of the standalone program: all IPv4 and IPv6 addresses,
// one thread per connection, every request handed to the request handler,
// which it borrows and which must outlive it. Started and stopped from one
// thread; the connection threads only ever call the request handler.
class HttpServer {
 public:
  explicit HttpServer(RequestHandler& handler);
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;
  ~HttpServer();  // stops, as set_active(false)

  bool active() const { return daemon_ != nullptr; }
  // true: listens on default_port(), or throws ServerError and stays inactive.
  // false: stops listening, closes the connections and returns once every
  // connection thread has ended; a request being served runs to its end first.
  void set_active(bool active);

  std::uint16_t default_port() const { return default_port_; }
  void set_default_port(std::uint16_t port) { default_port_ = port; }

  // The addresses listened on at the last start, "0.0.0.0:8080" and "[::]:8080".
  const std::vector<std::string>& bindings() const { return bindings_; }
  void clear_bindings() { bindings_.clear(); }

 private:
  struct StopDaemon {
    void operator()(MHD_Daemon* daemon) const noexcept;
  };

  RequestHandler& handler_;
  std::uint16_t default_port_ = 80;
  std::vector<std::string> bindings_;
  std::unique_ptr<MHD_Daemon, StopDaemon> daemon_;  // last: its threads go before the rest
};

}  // namespace web
