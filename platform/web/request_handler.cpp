#include "platform/web/request_handler.h"

#include <exception>
#include <string>
#include <string_view>

#include "platform/web/error_page.h"
#include "platform/web/messages.h"

namespace web {
namespace {

void show_error(Response& response, std::string_view message, std::string_view path) {
  response.set_status(500);
  response.set_content(error_page(message, path));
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
