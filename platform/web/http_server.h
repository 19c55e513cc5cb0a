#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

// Gives a request's answer, once, from any thread.
using Reply = std::function<void(WireAnswer)>;
// One answer as it went out, for a host's access log. Valid during the call only.
struct AnswerSent {
  std::string_view client;  // the caller's address, "127.0.0.1" or "::1"
  std::string_view method;  // as sent
  std::string_view path;    // decoded, without the query
  const WireAnswer& answer;
  std::chrono::microseconds took;  // from the request line's arrival to the answer's going out
};
// Told of every answer, refusals among them, on the server's own threads
// right after it is queued; it must not block them and never throws.
using AnswerWatch = std::function<void(const AnswerSent&)>;

// Takes a request for a host that is not a request handler (an extension
// host) and answers it through reply, then or later, on a thread of its own
// choosing. Called on the server's few polling threads, which it must not
// hold up; never throws.
using Responder = std::function<void(const Request&, Reply)>;

// The HTTP listener: all IPv4 and IPv6 addresses. In front of a request
// handler (the standalone program) it runs one thread per connection, which
// serves the request on the spot. In front of a responder (an extension host,
// which answers on threads of its own) a few polling threads carry every
// connection, and a connection waits for its answer without a thread.
// Borrows the handler, which must outlive it. Started and stopped from one
// thread.
class HttpServer {
 public:
  // A restaurant has tens of phones, each waiting for one answer at a time.
  // Far more connections than that are a client gone wrong or an attack, and
  // each holds a thread (standalone) or a socket and its buffers.
  static constexpr unsigned kMaxConnections = 256;
  // Phones behind one Wi-Fi router share its address, and a whole floor's
  // burst from there must still get in; half the places stay for the others.
  static constexpr unsigned kMaxConnectionsPerAddress = 128;
  // A phone's request is a few hundred bytes, in within milliseconds; even a
  // body at the 1 MiB limit arrives in this time at 100 kB/s.
  static constexpr std::chrono::seconds kRequestDeadline{10};
  // Far above any order; keeps a client from filling memory. Larger: 413.
  static constexpr std::size_t kMaxBody = std::size_t{1} << 20;
  // What the bodies in flight may hold together: sixteen at the limit. A
  // body past it is refused with 503 until others have gone.
  static constexpr std::size_t kBodiesInFlight = std::size_t{16} << 20;
  // A body up to this size takes nothing from kBodiesInFlight (a waiter's is
  // under a kilobyte): the connection limit bounds those to 16 MiB together,
  // and ordinary requests are served while large ones are refused.
  static constexpr std::size_t kBodyOutsideBudget = std::size_t{64} << 10;

  explicit HttpServer(RequestHandler& handler);  // the default page for an answer without content
  explicit HttpServer(Responder responder);
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;
  ~HttpServer();  // stops, as set_active(false)

  bool active() const { return daemon_ != nullptr; }
  // true: listens on default_port(), or throws ServerError and stays inactive.
  // false: stops listening, closes the connections and returns once every
  // thread of the server has ended; a request being served is answered first.
  void set_active(bool active);

  std::uint16_t default_port() const { return default_port_; }
  void set_default_port(std::uint16_t port) { default_port_ = port; }

  // How long a connection may go without sending before it is dropped, taken
  // at start: a client stalled mid-request holds its thread no longer.
  std::chrono::seconds connection_timeout() const { return connection_timeout_; }
  void set_connection_timeout(std::chrono::seconds timeout) { connection_timeout_ = timeout; }

  // How long after its connection began a request must have fully arrived,
  // headers and body, or its connection is shut; taken at start. Serving it
  // may take longer.
  std::chrono::milliseconds request_deadline() const { return request_deadline_; }
  void set_request_deadline(std::chrono::milliseconds deadline) { request_deadline_ = deadline; }

  // Taken at start; nothing by default.
  void set_answer_watch(AnswerWatch watch) { answer_watch_ = std::move(watch); }

  // The addresses listened on at the last start, "0.0.0.0:8080" and "[::]:8080".
  const std::vector<std::string>& bindings() const { return bindings_; }
  void clear_bindings() { bindings_.clear(); }

  struct Answering;  // what the server's callbacks reach; its source's own

 private:
  struct StopDaemon {
    void operator()(MHD_Daemon* daemon) const noexcept;
  };
  void stop();

  std::unique_ptr<Answering> answering_;
  std::uint16_t default_port_ = 80;
  std::chrono::seconds connection_timeout_{30};  // well past any phone on a slow line
  std::chrono::milliseconds request_deadline_ = kRequestDeadline;
  std::vector<std::string> bindings_;
  AnswerWatch answer_watch_;
  std::unique_ptr<MHD_Daemon, StopDaemon> daemon_;  // last: its threads go before the rest
};

}  // namespace web
