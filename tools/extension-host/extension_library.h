#pragma once

#include <string>

#include "platform/isapi/extension_control_block.h"
#include "platform/web/http_server.h"
#include "platform/web/request.h"

// An extension library loaded into this process, driven through its three
// entry points as a web server would. Any number of threads may serve().
class ExtensionLibrary {
 public:
  // Loads the library and finds its entry points; throws std::runtime_error
  // with the loader's message.
  explicit ExtensionLibrary(const std::string& path);
  ExtensionLibrary(const ExtensionLibrary&) = delete;
  ExtensionLibrary& operator=(const ExtensionLibrary&) = delete;

  // GetExtensionVersion; throws std::runtime_error when the extension refuses.
  isapi::ExtensionVersion version();
  // One request through HttpExtensionProc; the answer goes to reply once the
  // extension has ended the request, mostly after serve has returned, and
  // 500 when the extension refused it. Never throws.
  void serve(const web::Request& request, web::Reply reply);
  // TerminateExtension; false when the extension's workers did not all end in time.
  bool terminate();

 private:
  isapi::GetExtensionVersionProc* get_extension_version_;
  isapi::HttpExtensionProcProc* http_extension_proc_;
  isapi::TerminateExtensionProc* terminate_extension_;
};
