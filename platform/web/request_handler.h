#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/web/request.h"
#include "platform/web/response.h"
#include "platform/web/web_module.h"

namespace web {

// Makes the instances that serve requests: the process's web-module class.
using WebModuleFactory = std::function<std::unique_ptr<WebModule>()>;

// The process's web request handler: serves each request on a pooled web
// module and turns an escaping exception into the error page. Owns the
// instances. Any number of threads may call handle() at once; it needs no
// HTTP, so every host feeds it the same way.
class RequestHandler {
 public:
  static constexpr std::size_t kMaxBusy = 32;

  explicit RequestHandler(WebModuleFactory web_module_class);
  RequestHandler(const RequestHandler&) = delete;
  RequestHandler& operator=(const RequestHandler&) = delete;

  // Fills response; never throws. With kMaxBusy instances busy, status 500 and
  // kTooManyConnections.
  void handle(const Request& request, Response& response) noexcept;

 private:
  class Lease;

  bool reserve();
  std::unique_ptr<WebModule> take();
  void give_back(std::unique_ptr<WebModule> module) noexcept;

  WebModuleFactory web_module_class_;
  std::mutex mutex_;
  std::size_t busy_ = 0;
  std::vector<std::unique_ptr<WebModule>> idle_;
};

}  // namespace web
