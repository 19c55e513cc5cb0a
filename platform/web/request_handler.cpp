#include "platform/web/request_handler.h"

#include <exception>
#include <string>
#include <string_view>

#include "platform/web/messages.h"

namespace web {
namespace {

// The message may echo what the client sent, so nothing goes into the page raw.
std::string html_escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

void show_error(Response& response, std::string_view message, std::string_view path) {
  const std::string title(kErrorPageTitle);
  response.set_status(500);
  response.set_content("<html><head><title>" + title + "</title></head><body><h1>" + title +
                       "</h1><p>" + html_escape(message) + "</p><hr><p><i>" + html_escape(path) +
                       "</i></p></body></html>");
}

}  // namespace

// One request's hold on a pool place and the instance in it, given back on every way out.
class RequestHandler::Lease {
 public:
  explicit Lease(RequestHandler& handler) : handler_(handler), granted_(handler.reserve()) {}
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  ~Lease() {
    if (granted_) handler_.give_back(std::move(module_));
  }
  bool granted() const { return granted_; }
  WebModule& module() {
    module_ = handler_.take();
    return *module_;
  }

 private:
  RequestHandler& handler_;
  bool granted_;
  std::unique_ptr<WebModule> module_;
};

RequestHandler::RequestHandler(WebModuleFactory web_module_class)
    : web_module_class_(std::move(web_module_class)) {
  idle_.reserve(kMaxBusy);  // so giving back never allocates
}

void RequestHandler::handle(const Request& request, Response& response) noexcept {
  try {
    Lease lease(*this);
    if (!lease.granted()) {
      response.set_status(500);
      response.set_content(std::string(kTooManyConnections));
      return;
    }
    try {
      lease.module().dispatch(request, response);
    } catch (const std::exception& e) {
      show_error(response, e.what(), request.path_info());
    } catch (...) {
      show_error(response, kUnknownError, request.path_info());
    }
  } catch (...) {
    // Short of memory even for the error page; the hosts call us from C, so nothing leaves.
    response.set_status(500);
  }
}

bool RequestHandler::reserve() {
  std::lock_guard lock(mutex_);
  if (busy_ == kMaxBusy) return false;
  ++busy_;
  return true;
}

std::unique_ptr<WebModule> RequestHandler::take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<WebModule> module = std::move(idle_.back());
      idle_.pop_back();
      return module;
    }
  }
  return web_module_class_();  // outside the lock: a new instance may take its time
}

void RequestHandler::give_back(std::unique_ptr<WebModule> module) noexcept {
  std::lock_guard lock(mutex_);
  if (module) idle_.push_back(std::move(module));
  --busy_;
}

}  // namespace web
