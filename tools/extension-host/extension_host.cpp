// extension-host PORT [LIBRARY]: serves an extension library over HTTP on
// PORT until SIGINT or SIGTERM, as a web server would host it, logging each
// request on standard error. LIBRARY is TavrinsrvRESTDLL.so beside this
// program unless given. --check [LIBRARY] looks over the installation instead.

#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale/regional_settings.h"
#include "platform/web/http_server.h"
#include "startup/database_list.h"
#include "startup/module_file.h"
#include "tavrin_version.h"
#include "tools/extension-host/extension_library.h"
#include "tools/extension-host/regional_summary.h"
#include "tools/extension-host/request_log.h"
#include "tools/extension-host/startup_check.h"

namespace {

constexpr const char* kUsage =
    "usage: extension-host PORT [LIBRARY]     serve LIBRARY over HTTP on PORT until SIGINT or\n"
    "                                         SIGTERM, a line per request on standard error\n"
    "       extension-host --check [LIBRARY]  check database.txt, both databases, the printers,\n"
    "                                         the templates and the regional settings; exit 0\n"
    "                                         when all are good, 1 otherwise\n"
    "       extension-host --version | --help\n"
    "LIBRARY is TavrinsrvRESTDLL.so beside this program unless given.\n";

int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

std::string library_argument(int argc, char** argv, int at) {
  return argc > at ? argv[at] : file_beside(module_file(), "TavrinsrvRESTDLL.so");
}

// What the start line says of the databases: the two lines of database.txt.
std::string database_strings(const std::string& library) {
  try {
    const std::vector<std::string> lines =
        read_database_list(database_list_beside(library), locale::regional());
    const auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    return "main database \"" + line(0) + "\", settings database \"" + line(1) + "\"";
  } catch (const std::exception& e) {
    return e.what();
  }
}

int serve(std::uint16_t port, const std::string& path, const sigset_t& stop_signals) {
  RequestLog log;
  std::unique_ptr<ExtensionLibrary> extension;
  try {
    extension = std::make_unique<ExtensionLibrary>(path);
    const isapi::ExtensionVersion version = extension->version();
    // The database client unblocks them on the thread that attached, this one.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    web::HttpServer server([&extension](const web::Request& request, web::Reply reply) {
      extension->serve(request, std::move(reply));
    });
    server.set_default_port(port);
    server.set_answer_watch([&log](const web::AnswerSent& sent) { log.request(sent); });
    server.set_active(true);
    log.note("start: extension-host " + std::string(kTavrinVersion) + ", library " + path +
             " (extension " + std::to_string(version.major) + "." + std::to_string(version.minor) +
             "), port " + std::to_string(port) + ", " + database_strings(path) +
             ", regional settings " + regional_summary(locale::regional()));
    if (const std::string warning = missing_locale_warning(); !warning.empty())
      log.note("warning: " + warning);

    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    log.note(std::string("stopping on SIG") + sigabbrev_np(signal_number) +
             ": the requests being answered end first");
    server.set_active(false);
    const bool ended = extension->terminate();
    log.note(ended ? "stop" : "stop: the extension's workers did not all end in time");
  } catch (const std::exception& e) {
    log.note(std::string("extension-host: ") + e.what());
    // A started extension holds its databases: closed now, not by the exit handlers
    // after the database client has shut down under them.
    if (extension) extension->terminate();
    return 1;
  }
  return 0;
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
  // A log reader that went away (a closed pipe) must not end the service.
  signal(SIGPIPE, SIG_IGN);

  // Every thread that serves requests keeps a malloc arena of its own, so the
  // resource thread never waits for another thread's allocator lock. Blocks
  // of 128 KiB and more (the long listings) are mapped and given back at
  // once rather than kept in each arena, whose free space is trimmed past the
  // same size.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);

  if (argc < 2 || argc > 3) return usage();
  const std::string_view first = argv[1];
  if (first == "--help" && argc == 2) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (first == "--version" && argc == 2) {
    std::printf("extension-host (TavrinREST) %s\n", kTavrinVersion);
    return 0;
  }
  if (first == "--check")
    return check_installation(library_argument(argc, argv, 2), stdout) ? 0 : 1;

  std::uint16_t port = 0;
  const auto [end, error] = std::from_chars(first.begin(), first.end(), port);
  if (error != std::errc() || end != first.end()) return usage();
  return serve(port, library_argument(argc, argv, 2), stop_signals);
}
