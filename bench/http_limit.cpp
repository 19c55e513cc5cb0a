// bench-http-limit PORT DIR [log]: our HTTP bridge with nothing behind it.
// GET /NAME answers the bytes of DIR/NAME (a listing the service sent), so the
// bodies are the service's own sizes; until SIGINT or SIGTERM. With "log",
// extension-host's request log writes a line per answer on standard error.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/web/http_server.h"
#include "tools/extension-host/request_log.h"

int main(int argc, char** argv) {
  const bool logged = argc == 4 && std::string(argv[3]) == "log";
  if (argc != 3 && !logged) {
    std::fprintf(stderr, "usage: bench-http-limit PORT DIR [log]\n");
    return 2;
  }
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  std::map<std::string, std::string> bodies;
  for (const auto& entry : std::filesystem::directory_iterator(argv[2])) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string path = "/";
    path += entry.path().filename().string();
    bodies[path] = bytes.str();
  }
  // Served as extension-host serves the extension, answered on the spot.
  web::HttpServer server([&bodies](const web::Request& request, web::Reply reply) {
    const auto it = bodies.find(request.path_info());
    if (it == bodies.end()) return reply({404, {}, {}});
    reply({200, {{"Content-Type", "application/JSON; charset=UTF8"}}, it->second});
  });
  RequestLog log;
  if (logged) server.set_answer_watch([&log](const web::AnswerSent& sent) { log.request(sent); });
  server.set_default_port(static_cast<std::uint16_t>(std::atoi(argv[1])));
  try {
    server.set_active(true);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench-http-limit: %s\n", e.what());
    return 1;
  }
  int signal_number = 0;
  sigwait(&stop_signals, &signal_number);
  return 0;
}
