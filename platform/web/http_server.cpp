#include "platform/web/http_server.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/text/fill.h"
#include "platform/web/body_budget.h"
#include "platform/web/content_type.h"
#include "platform/web/messages.h"
#include "platform/web/request_deadline.h"

namespace web {
namespace {

// poll, not select: a process with a thousand descriptors open must still take connections.
constexpr unsigned kThreadPerConnection =
    MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_ITC;
constexpr unsigned kPolling =
    MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ITC;
constexpr unsigned kPollingThreads = 4;
constexpr const char* kDefaultPageType = "text/html; charset=utf-8";

// One request on its way in: made when its request line arrives, freed when MHD is done with it.
struct Incoming {
  explicit Incoming(const char* sent) : uri(sent) {}
  std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
  std::string uri;  // as sent, with the query
  std::string body;
  std::size_t budgeted = 0;  // taken from the body budget; given back when MHD is done with it
  bool headers_seen = false;
  int refusal = 0;     // the status it is refused with, once known; its body is dropped
  bool asked = false;  // being answered; its answer went or goes out
  std::optional<WireAnswer> answer;  // the responder's answer, once given
};

}  // namespace

struct HttpServer::Answering {
  // The standalone program's handler serves on the connection's own thread;
  // a responder answers later, and the connection waits suspended.
  bool later = false;
  std::function<WireAnswer(const Request&)> now;
  Responder responder;
  AnswerWatch watch;  // while the daemon runs

  std::unique_ptr<RequestDeadline> deadline;  // while the daemon runs
  BodyBudget body_budget{HttpServer::kBodiesInFlight};

  // The requests being answered whose answer has not gone out yet: stopping
  // waits for them, as the daemon's own stop would close their connections.
  std::mutex mutex;
  std::condition_variable all_out;
  int answers_out = 0;

  void asked() {
    std::lock_guard lock(mutex);
    ++answers_out;
  }
  void answered() {
    std::lock_guard lock(mutex);
    if (--answers_out == 0) all_out.notify_all();
  }
  void wait_until_all_out() {
    std::unique_lock lock(mutex);
    all_out.wait(lock, [this] { return answers_out == 0; });
  }
};

namespace {

using Answering = HttpServer::Answering;

void* on_uri(void*, const char* uri, MHD_Connection*) noexcept {
  try {
    return new Incoming(uri);
  } catch (...) {
    return nullptr;  // the request is then refused
  }
}

// The answer went out, or the connection failed on its way.
void on_completed(void* cls, MHD_Connection*, void** req_cls, MHD_RequestTerminationCode) noexcept {
  auto& answering = *static_cast<Answering*>(cls);
  auto* in = static_cast<Incoming*>(*req_cls);
  if (in != nullptr && in->asked) answering.answered();
  if (in != nullptr) answering.body_budget.give_back(in->budgeted);
  delete in;
  *req_cls = nullptr;
}

void on_connection(void* answering, MHD_Connection* connection, void** socket_context,
                   MHD_ConnectionNotificationCode code) noexcept {
  RequestDeadline& deadline = *static_cast<Answering*>(answering)->deadline;
  auto* watched = static_cast<RequestDeadline::Watched*>(*socket_context);
  if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
    if (watched != nullptr) deadline.forget(watched);
    *socket_context = nullptr;
    return;
  }
  try {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (info != nullptr) *socket_context = deadline.watch(info->connect_fd);
  } catch (...) {
    // Short of memory: this one connection goes unwatched; its idle timeout still holds.
  }
}

// The request is in: whatever its serving takes, the deadline no longer cuts it.
void mark_arrived(Answering& answering, MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  if (info != nullptr && info->socket_context != nullptr)
    answering.deadline->arrived(static_cast<RequestDeadline::Watched*>(info->socket_context));
}

MHD_Result add_header(void* headers, MHD_ValueKind, const char* name, const char* value) noexcept {
  try {
    static_cast<Headers*>(headers)->emplace_back(name, value ? value : "");
    return MHD_YES;
  } catch (...) {
    return MHD_NO;
  }
}

// A reset, or our own deadline's shutdown, ends a connection for good. A
// client that only ended its sending may still read: some half-close once
// their request is out, so that alone says nothing.
bool has_gone(MHD_socket socket) noexcept {
  pollfd p{socket, POLLIN, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP)) != 0;
}

Request make_request(MHD_Connection* connection, const char* url, const char* method,
                     Incoming& in) {
  Headers headers;
  MHD_get_connection_values(connection, MHD_HEADER_KIND, add_header, &headers);
  const std::size_t mark = in.uri.find('?');
  std::string query = mark == std::string::npos ? "" : in.uri.substr(mark + 1);
  Request request(method, url, std::move(query), std::move(headers), std::move(in.body));
  // The socket stays open until the answer has gone: the connection waits for it.
  if (const MHD_ConnectionInfo* info =
          MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD))
    request.set_client_gone_probe([socket = info->connect_fd] { return has_gone(socket); });
  return request;
}

std::uint64_t declared_length(MHD_Connection* connection) {
  const char* text =
      MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
  std::uint64_t length = 0;
  if (text != nullptr) std::from_chars(text, text + std::strlen(text), length);
  return length;
}

// Whether in's body may grow to `bytes`, taking from the budget what that needs.
bool may_hold(Answering& answering, Incoming& in, std::uint64_t bytes) {
  if (bytes <= HttpServer::kBodyOutsideBudget || bytes <= in.budgeted) return true;
  if (!answering.body_budget.take(bytes - in.budgeted)) return false;
  in.budgeted = bytes;
  return true;
}

// The status a body of `bytes` is refused with, or 0 when it may come.
int refusal_for(Answering& answering, Incoming& in, std::uint64_t bytes) {
  if (bytes > HttpServer::kMaxBody) return MHD_HTTP_CONTENT_TOO_LARGE;
  if (!may_hold(answering, in, bytes)) return MHD_HTTP_SERVICE_UNAVAILABLE;
  return 0;
}

// The request handler's answer: the default page when it set no content, the
// content type as media type and parameters without inner blanks.
WireAnswer standard_answer(const Response& response) {
  if (!response.content_set())
    return {response.status(),
            {{MHD_HTTP_HEADER_CONTENT_TYPE, kDefaultPageType}},
            "<HTML><BODY><B>" + std::to_string(response.status()) + " " +
                MHD_get_reason_phrase_for(response.status()) + "</B></BODY></HTML>"};
  return {response.status(),
          {{MHD_HTTP_HEADER_CONTENT_TYPE, ContentType(response.content_type()).text()}},
          response.content()};
}

MHD_Result send(MHD_Connection* connection, const WireAnswer& answer) {
  MHD_Response* out = MHD_create_response_from_buffer(
      answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
  if (out == nullptr) return MHD_NO;
  for (const auto& [name, value] : answer.headers)
    MHD_add_response_header(out, name.c_str(), value.c_str());
  MHD_add_response_header(out, MHD_HTTP_HEADER_CONNECTION, "close");  // no keep-alive, ever
  const MHD_Result queued = MHD_queue_response(connection, answer.status, out);
  MHD_destroy_response(out);
  return queued;
}

// The caller's address as text; "" when MHD cannot tell.
std::string_view client_address(MHD_Connection* connection, char (&text)[INET6_ADDRSTRLEN]) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (info == nullptr || info->client_addr == nullptr) return {};
  const sockaddr* address = info->client_addr;
  int family = address->sa_family;
  const void* bytes = nullptr;
  if (family == AF_INET) {
    bytes = &reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
  } else if (family == AF_INET6) {
    const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    bytes = &v6;
    // The dual-stack socket sees an IPv4 caller as ::ffff:a.b.c.d; shown as it dialled.
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
      family = AF_INET;
      bytes = &v6.s6_addr[12];
    }
  }
  if (bytes == nullptr || inet_ntop(family, bytes, text, sizeof text) == nullptr) return {};
  return text;
}

// Sends the answer and tells the host's watch, if any, that it went.
MHD_Result answer_with(Answering& answering, MHD_Connection* connection, const char* url,
                       const char* method, const Incoming& in, const WireAnswer& answer) {
  const MHD_Result queued = send(connection, answer);
  if (queued == MHD_YES && answering.watch) {
    char text[INET6_ADDRSTRLEN];
    answering.watch({client_address(connection, text), method, url, answer,
                     std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - in.began)});
  }
  return queued;
}

// Counts the request in until its answer has gone out (on_completed).
void count_in(Answering& answering, Incoming& in) {
  in.asked = true;
  answering.asked();
}

// Hands the request to the responder and lets the connection wait, without
// a thread, until the answer comes; it may come before the responder returns.
MHD_Result ask(Answering& answering, MHD_Connection* connection, Request request, Incoming& in) {
  count_in(answering, in);
  MHD_suspend_connection(connection);
  answering.responder(std::move(request), [connection, &in](WireAnswer answer) {
    // MHD takes the connection up again under its own lock, so the answer
    // is in place for the polling thread that sends it.
    in.answer = std::move(answer);
    MHD_resume_connection(connection);
  });
  return MHD_YES;
}

// Called once the headers are in, once per piece of body, and once more at
// its end; with a responder, once more when the answer has come.
MHD_Result on_request(void* cls, MHD_Connection* connection, const char* url, const char* method,
                      const char*, const char* data, std::size_t* size, void** req_cls) noexcept {
  try {
    auto& answering = *static_cast<Answering*>(cls);
    auto* in = static_cast<Incoming*>(*req_cls);
    if (in == nullptr) return MHD_NO;
    if (in->answer) return answer_with(answering, connection, url, method, *in, *in->answer);
    if (!in->headers_seen) {
      in->headers_seen = true;
      const std::uint64_t declared = declared_length(connection);
      in->refusal = refusal_for(answering, *in, declared);
      if (in->refusal == 0) {
        in->body.reserve(declared);  // no doubling on the way: it holds what the budget counts
        return MHD_YES;
      }  // refused before its body is read, otherwise
    } else if (*size != 0) {
      if (in->refusal == 0) in->refusal = refusal_for(answering, *in, in->body.size() + *size);
      if (in->refusal == 0)
        in->body.append(data, *size);
      else
        std::string().swap(in->body);  // its memory goes now, not with the connection
      *size = 0;
      return MHD_YES;
    }
    mark_arrived(answering, connection);
    if (in->refusal != 0) {
      Response refused;
      refused.set_status(in->refusal);
      return answer_with(answering, connection, url, method, *in, standard_answer(refused));
    }
    Request request = make_request(connection, url, method, *in);
    // Sent and reset at once: it would only take a place among those that wait.
    if (request.client_gone()) return MHD_NO;
    if (answering.later) return ask(answering, connection, std::move(request), *in);
    count_in(answering, *in);
    return answer_with(answering, connection, url, method, *in, answering.now(request));
  } catch (...) {
    return MHD_NO;  // MHD drops the connection
  }
}

MHD_Daemon* start(unsigned flags, std::uint16_t port, std::chrono::seconds timeout,
                  Answering& answering) {
  errno = 0;
  const bool polling = answering.later;
  return MHD_start_daemon(
      flags | (polling ? kPolling : kThreadPerConnection), port, nullptr, nullptr, on_request,
      &answering, MHD_OPTION_URI_LOG_CALLBACK, on_uri, nullptr, MHD_OPTION_NOTIFY_COMPLETED,
      on_completed, &answering, MHD_OPTION_NOTIFY_CONNECTION, on_connection, &answering,
      MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(timeout.count()),
      MHD_OPTION_CONNECTION_LIMIT, HttpServer::kMaxConnections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
      HttpServer::kMaxConnectionsPerAddress, MHD_OPTION_THREAD_POOL_SIZE,
      polling ? kPollingThreads : 0u, MHD_OPTION_END);
}

}  // namespace

void HttpServer::StopDaemon::operator()(MHD_Daemon* daemon) const noexcept {
  MHD_stop_daemon(daemon);  // joins every thread of the server
}

HttpServer::HttpServer(RequestHandler& handler) : answering_(std::make_unique<Answering>()) {
  answering_->now = [&handler](const Request& request) {
    Response response;
    handler.handle(request, response);
    return standard_answer(response);
  };
}

HttpServer::HttpServer(Responder responder) : answering_(std::make_unique<Answering>()) {
  answering_->later = true;
  answering_->responder = std::move(responder);
}

HttpServer::~HttpServer() { stop(); }

// New connections are refused first; then the answers still being made go
// out, and only then are the connections closed and the threads ended.
void HttpServer::stop() {
  if (!daemon_) return;
  const MHD_socket listener = MHD_quiesce_daemon(daemon_.get());
  // Callers are refused at once rather than left waiting in the backlog; the
  // socket itself stays until MHD's threads, which may still look at it, are gone.
  if (listener != MHD_INVALID_SOCKET) shutdown(listener, SHUT_RDWR);
  answering_->wait_until_all_out();
  daemon_.reset();
  answering_->deadline.reset();  // after the daemon: its connections are forgotten as they close
  if (listener != MHD_INVALID_SOCKET) close(listener);
}

void HttpServer::set_active(bool active) {
  if (active == this->active()) return;
  if (!active) {
    stop();
    return;
  }
  answering_->deadline = std::make_unique<RequestDeadline>(request_deadline_);
  answering_->watch = answer_watch_;
  bool dual_stack = true;
  MHD_Daemon* daemon = start(MHD_USE_DUAL_STACK, default_port_, connection_timeout_, *answering_);
  if (daemon == nullptr && errno == EAFNOSUPPORT) {  // a machine without IPv6
    dual_stack = false;
    daemon = start(0, default_port_, connection_timeout_, *answering_);
  }
  if (daemon == nullptr) {
    const int error = errno;
    answering_->deadline.reset();
    throw ServerError(text::fill(
        kCouldNotBind, {std::to_string(default_port_), std::generic_category().message(error)}));
  }
  daemon_.reset(daemon);
  const std::string port = std::to_string(default_port_);
  bindings_ = {"0.0.0.0:" + port};
  if (dual_stack) bindings_.push_back("[::]:" + port);
}

}  // namespace web
