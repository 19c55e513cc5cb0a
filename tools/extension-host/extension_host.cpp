// extension-host PORT [LIBRARY]: serves an extension library over HTTP on
// PORT until SIGINT or SIGTERM, as a web server would host it. LIBRARY is
// TavrinsrvRESTDLL.so beside this program unless given.

#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "platform/web/http_server.h"
#include "startup/module_file.h"
#include "tools/extension-host/extension_library.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: extension-host PORT [LIBRARY]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread starts, the database client's among them: it installs
  // handlers of its own, and a detached process seen catching these spun a
  // core. Every thread inherits the mask; only sigwait below takes them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  // Every thread that serves requests keeps a malloc arena of its own, so the
  // resource thread never waits for another thread's allocator lock. Blocks
  // of 128 KiB and more (the long listings) are mapped and given back at
  // once rather than kept in each arena, whose free space is trimmed past the
  // same size.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);

  if (argc < 2 || argc > 3) return usage();
  const std::string_view port_text = argv[1];
  std::uint16_t port = 0;
  const auto [end, error] = std::from_chars(port_text.begin(), port_text.end(), port);
  if (error != std::errc() || end != port_text.end()) return usage();
  const std::string path = argc == 3 ? argv[2] : file_beside(module_file(), "TavrinsrvRESTDLL.so");

  try {
    ExtensionLibrary extension(path);
    const isapi::ExtensionVersion version = extension.version();
    // The database client unblocks them on the thread that attached, this one.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    web::HttpServer server([&extension](const web::Request& request, web::Reply reply) {
      extension.serve(request, std::move(reply));
    });
    server.set_default_port(port);
    server.set_active(true);
    std::printf("extension-host: %s %u.%u on port %u; Ctrl+C stops\n", path.c_str(), version.major,
                version.minor, port);
    std::fflush(stdout);

    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    server.set_active(false);  // the requests being answered end first
    extension.terminate();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "extension-host: %s\n", e.what());
    return 1;
  }
  return 0;
}
