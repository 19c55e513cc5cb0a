#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/request.h"
#include "platform/web/request_handler.h"

struct MHD_Daemon;

namespace web {

// An answer as it goes out: status, headers and body exactly as given.
struct WireAnswer {
  int status = 200;
  Headers headers;
  std::string body;
};

// Answers a request for a host that is not a request handler (an extension
// host); called on the connection threads, any number at once; never throws.
using Responder = std::function<WireAnswer(const Request&)>;

// The HTTP listener of the standalone program: all IPv4 and IPv6 addresses,
// one thread per connection, every request handed to the request handler
// (or responder), which it borrows and which must outlive it. Started and
// stopped from one thread; the connection threads only ever call the handler.
class HttpServer {
 public:
  explicit HttpServer(RequestHandler& handler);  // the default page for an answer without content
  explicit HttpServer(Responder responder);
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

  // How long a connection may go without sending before it is dropped, taken
  // at start: a client stalled mid-request holds its thread no longer.
  std::chrono::seconds connection_timeout() const { return connection_timeout_; }
  void set_connection_timeout(std::chrono::seconds timeout) { connection_timeout_ = timeout; }

  // The addresses listened on at the last start, "0.0.0.0:8080" and "[::]:8080".
  const std::vector<std::string>& bindings() const { return bindings_; }
  void clear_bindings() { bindings_.clear(); }

 private:
  struct StopDaemon {
    void operator()(MHD_Daemon* daemon) const noexcept;
  };

  Responder responder_;
  std::uint16_t default_port_ = 80;
  std::chrono::seconds connection_timeout_{30};  // well past any phone on a slow line
  std::vector<std::string> bindings_;
  std::unique_ptr<MHD_Daemon, StopDaemon> daemon_;  // last: its threads go before the rest
};

}  // namespace web
