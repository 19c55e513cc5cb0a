// The extension library: the service's resources behind the three extension
// entry points, for a web server (or our extension-host) that loads it.

#include <errno.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "datamodule/u_s_DM.h"
#include "platform/isapi/extension_control_block.h"
#include "platform/isapi/worker_pool.h"
#include "platform/web/request_handler.h"
#include "rest/WebModuleUnit1.h"
#include "startup/connect_databases.h"
#include "startup/database_list.h"
#include "startup/host_context.h"
#include "startup/module_file.h"

namespace {

constexpr std::size_t kWorkers = 25;
// Tens of phones, each waiting for one answer at a time, never have more
// waiting behind the busy workers; a burst past it is answered at once
// rather than piling up seconds of work for the resource thread.
constexpr std::size_t kMayWait = 64;
constexpr std::chrono::seconds kStopWait{120};

// Start-up: every request is served by TWebModule1. The context is filled in
// by GetExtensionVersion, before the first request. None of these is ever
// freed: a worker still busy when the stop gave up uses them.
ServiceContext& Context = *new ServiceContext;
web::RequestHandler& Application = *new web::RequestHandler(WebModuleClass(Context));
isapi::WorkerPool& Workers = *new isapi::WorkerPool(kWorkers, kMayWait);

// These servers call the extension on a thread of their own for each request.
bool runs_on_calling_thread() {
  const std::string_view host = program_invocation_short_name;
  return host == "httpd" || host == "apache2";
}

// There is no one to show a box to, so connecting failures go to the log.
void report(const std::string& failure) { log_connect_failure(module_file(), failure); }

// The context, then the data module from the database.txt beside the library;
// each database away at start is connected by the first request that needs it
// once it is back. False only when the databases' code page is unknown: text
// written in a code set the till cannot read would be worse than no service.
bool start() {
  Context = host_context();
  try {
    const OpenedDataModule opened = open_data_module(database_list_beside(module_file()),
                                                     ConnectPolicy::connect_each, Context.regional);
    for (const std::string& failure : opened.failures) report(failure);
    return !opened.unknown_code_set;
  } catch (const std::exception& e) {
    report(e.what());
    return true;
  }
}

void finish(isapi::ExtensionControlBlock& ecb) noexcept {
  try {
    ecb.end_request();
  } catch (...) {
    // Nothing is left to tell the host through.
  }
}

void serve(isapi::ExtensionControlBlock& ecb) noexcept {
  try {
    web::Request request(ecb.method, ecb.path_info, ecb.query, ecb.headers, ecb.body,
                         web::EmptyBody::nothing);
    if (ecb.is_connected) request.set_client_gone_probe([&ecb] { return !ecb.is_connected(); });
    web::Response response;
    Application.handle(request, response);
    // The content type goes out as the resource set it; without content, no body.
    ecb.write_headers(response.status(), "Content-Type: " + response.content_type() + "\r\n");
    if (response.content_set() && !response.content().empty()) ecb.write_body(response.content());
  } catch (...) {
    // The host's own writes failed; it still has to hear that the request ended.
  }
  finish(ecb);
}

// Too many wait already: answered on the caller's thread, nothing run.
void refuse_busy(isapi::ExtensionControlBlock& ecb) noexcept {
  try {
    ecb.write_headers(503, "");
  } catch (...) {
    // The host could not take it; it still hears that the request ended.
  }
  finish(ecb);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool GetExtensionVersion(
    isapi::ExtensionVersion* version) {
  // Here rather than while the library loads: the database client starts
  // threads and loads libraries of its own, which the loader's lock would block.
  static const bool started = start();  // once: a data module in use stays
  if (!started) return false;
  version->major = 2;
  version->minor = 0;
  version->description.clear();  // the extension application has no title
  return true;
}

extern "C" __attribute__((visibility("default"))) isapi::ExtensionStatus HttpExtensionProc(
    isapi::ExtensionControlBlock* ecb) {
  if (runs_on_calling_thread()) {
    serve(*ecb);
    return isapi::ExtensionStatus::success;
  }
  isapi::WorkerPool::Submitted submitted;
  try {
    submitted = Workers.submit([ecb] { serve(*ecb); });
  } catch (...) {
    return isapi::ExtensionStatus::error;  // no thread could be started: nothing may cross into the
                                           // host
  }
  if (submitted == isapi::WorkerPool::Submitted::stopped) return isapi::ExtensionStatus::error;
  if (submitted == isapi::WorkerPool::Submitted::full) {
    refuse_busy(*ecb);
    return isapi::ExtensionStatus::success;
  }
  return isapi::ExtensionStatus::pending;
}

extern "C" __attribute__((visibility("default"))) bool TerminateExtension() {
  if (!Workers.stop(kStopWait)) return false;  // a worker still busy keeps using s_DM
  // Now, not at exit: by then the database client has shut down under it.
  s_DM.reset();
  return true;
}
