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
  // One request through HttpExtensionProc; returns once the extension has ended it.
  web::WireAnswer serve(const web::Request& request);
  // TerminateExtension; false when the extension's workers did not all end in time.
  bool terminate();

 private:
  isapi::GetExtensionVersionProc* get_extension_version_;
  isapi::HttpExtensionProcProc* http_extension_proc_;
  isapi::TerminateExtensionProc* terminate_extension_;
};
