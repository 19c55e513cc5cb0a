#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/locale/regional_settings.h"

namespace web {

// The request's method as the action handlers compare it.
enum class MethodType {
  mtAny = 0,
  mtGet = 1,
  mtPut = 2,
  mtPost = 3,
  mtHead = 4,
  mtDelete = 5,
  mtPatch = 6
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// What a request without a body reads as content: the standalone server's
// requests read their query there, the extension's nothing.
enum class EmptyBody { query, nothing };

// Whether a request's client has gone; a host that can tell gives it.
using ClientGone = std::function<bool()>;

// One HTTP request as the web module sees it, whatever carried it in. A plain
// value: built once by the host, read by any number of threads.
class Request {
 public:
  Request(std::string method, std::string path_info, std::string query, Headers headers,
          std::string body, EmptyBody empty_body = EmptyBody::query);

  // The method the request is dispatched as: a POST may name another one in an
  // override header, for clients that can only send GET and POST.
  std::string method() const;
  MethodType method_type() const;  // exact, case-sensitive names; others mtAny
  const std::string& path_info() const { return path_info_; }  // decoded, without the query
  const std::string& query() const { return query_; }          // as sent, after the "?"
  std::string header(std::string_view name) const;             // case-blind; "" when absent
  const Headers& headers() const { return headers_; }          // as sent, for hosts passing them on
  const std::string& body() const { return body_; }            // the bytes as sent
  // The body as UTF-8 text by the charset of its Content-Type ("ANSI": the
  // machine's code set); without a body, the query or nothing, as the host said.
  std::string content(const locale::RegionalSettings& machine) const;

  // True once the client has surely gone (it reset the connection), so that
  // nothing is done for it; false while it may still read the answer, or when
  // the host cannot tell. Asked until the request is answered, not after.
  bool client_gone() const { return client_gone_ && client_gone_(); }
  const ClientGone& client_gone_probe() const { return client_gone_; }  // for hosts passing it on
  void set_client_gone_probe(ClientGone probe) { client_gone_ = std::move(probe); }

 private:
  std::string method_;
  std::string path_info_;
  std::string query_;
  Headers headers_;
  std::string body_;
  EmptyBody empty_body_;
  ClientGone client_gone_;
};

}  // namespace web
