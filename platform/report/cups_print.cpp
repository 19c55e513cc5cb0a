#include "platform/report/cups_print.h"

#include <cups/cups.h>

#include <memory>
#include <string_view>

#include "platform/report/messages.h"
#include "platform/report/report_error.h"

namespace report {
namespace {

constexpr int kConnectTimeoutMs = 30000;

struct CloseHttp {
  void operator()(http_t* http) const noexcept { httpClose(http); }
};
struct FreeDest {
  void operator()(cups_dest_t* dest) const noexcept { cupsFreeDests(1, dest); }
};

using Http = std::unique_ptr<http_t, CloseHttp>;
using Dest = std::unique_ptr<cups_dest_t, FreeDest>;

// libcups answers an unknown queue and an absent server alike (job 0), so
// connect first and look the queue up on that connection.
Http connect_to_cups() {
  Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         kConnectTimeoutMs, nullptr));
  if (!http) throw ReportError(fill(kPrintServerUnreachable, {cupsServer()}));
  return http;
}

Dest named_queue(http_t* http, const std::string& printer) {
  // An empty name would give the default queue: no printer was chosen.
  Dest dest(printer.empty() ? nullptr : cupsGetNamedDest(http, printer.c_str(), nullptr));
  if (!dest) throw ReportError(fill(kPrinterNotFound, {printer}));
  return dest;
}

// ": reason" when the queue gives one, as `lpstat -p` shows it.
std::string reason(const cups_dest_t& dest) {
  const char* text = cupsGetOption("printer-state-message", dest.num_options, dest.options);
  return text != nullptr && *text != '\0' ? std::string(": ") + text : std::string();
}

}  // namespace

int print_file(const std::string& printer, const std::string& path, const std::string& title) {
  const Http http = connect_to_cups();
  const Dest dest = named_queue(http.get(), printer);
  const int job =
      cupsPrintFile2(http.get(), printer.c_str(), path.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) throw ReportError(fill(kPrintFailed, {printer, cupsLastErrorString()}));
  return job;
}

std::string queue_state(const std::string& printer) {
  const Http http = connect_to_cups();
  const Dest dest = named_queue(http.get(), printer);
  const char* accepting =
      cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  if (accepting != nullptr && std::string_view(accepting) == "false")
    throw ReportError(fill(kPrinterRejecting, {printer, reason(*dest)}));
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  if (state != nullptr && std::string_view(state) == "5")  // IPP_PSTATE_STOPPED
    return fill(kPrinterStopped, {reason(*dest)});
  return {};
}

}  // namespace report
