#include "tools/extension-host/extension_library.h"

#include <dlfcn.h>

#include <memory>
#include <stdexcept>
#include <string_view>

namespace {

template <class Fn>
Fn* entry(void* library, const char* name) {
  if (void* p = dlsym(library, name)) return reinterpret_cast<Fn*>(p);
  throw std::runtime_error(dlerror());
}

// "Name: value\r\n" lines as the extension writes them.
void add_header_lines(web::Headers& headers, std::string_view lines) {
  while (!lines.empty()) {
    const std::size_t end = lines.find("\r\n");
    const std::string_view line = lines.substr(0, end);
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 2);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view value = line.substr(colon + 1);
    while (value.starts_with(' ')) value.remove_prefix(1);
    headers.emplace_back(line.substr(0, colon), value);
  }
}

// One request's way back from the extension, which answers on a thread of its
// own, after HttpExtensionProc has returned. Frees itself once it has passed
// the answer on.
class Exchange {
 public:
  Exchange(const web::Request& request, web::Reply reply) : reply_(std::move(reply)) {
    ecb_.method = request.method();
    ecb_.path_info = request.path_info();
    ecb_.query = request.query();
    ecb_.headers = request.headers();
    ecb_.body = request.body();
    ecb_.write_headers = [this](int status, std::string_view lines) {
      answer_.status = status;
      add_header_lines(answer_.headers, lines);
    };
    ecb_.write_body = [this](std::string_view bytes) { answer_.body.append(bytes); };
    if (const web::ClientGone& gone = request.client_gone_probe())
      ecb_.is_connected = [gone] { return !gone(); };
    ecb_.end_request = [this] {
      web::Reply deliver = std::move(reply_);
      web::WireAnswer answer = std::move(answer_);
      delete this;  // this closure goes with it: nothing of the exchange is touched after
      deliver(std::move(answer));
    };
  }

  isapi::ExtensionControlBlock* ecb() { return &ecb_; }

 private:
  isapi::ExtensionControlBlock ecb_;
  web::Reply reply_;
  web::WireAnswer answer_;
};

}  // namespace

// Never unloaded: a worker still busy when TerminateExtension gave up runs its code.
ExtensionLibrary::ExtensionLibrary(const std::string& path) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(dlerror());
  get_extension_version_ = entry<isapi::GetExtensionVersionProc>(library, "GetExtensionVersion");
  http_extension_proc_ = entry<isapi::HttpExtensionProcProc>(library, "HttpExtensionProc");
  terminate_extension_ = entry<isapi::TerminateExtensionProc>(library, "TerminateExtension");
}

isapi::ExtensionVersion ExtensionLibrary::version() {
  isapi::ExtensionVersion version;
  if (!get_extension_version_(&version)) throw std::runtime_error("the extension refused to start");
  return version;
}

void ExtensionLibrary::serve(const web::Request& request, web::Reply reply) {
  std::unique_ptr<Exchange> exchange;
  try {
    exchange = std::make_unique<Exchange>(request, reply);
  } catch (...) {
    return reply({500, {}, {}});
  }
  // Refused: the extension took nothing and will not end the request.
  if (http_extension_proc_(exchange->ecb()) == isapi::ExtensionStatus::error)
    return reply({500, {}, {}});
  exchange.release();  // the extension's until it ends the request; then it frees itself
}

bool ExtensionLibrary::terminate() { return terminate_extension_(); }
