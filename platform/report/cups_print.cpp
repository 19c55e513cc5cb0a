#include "platform/report/cups_print.h"

#include <cups/cups.h>

#include <memory>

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

}  // namespace

int print_file(const std::string& printer, const std::string& path, const std::string& title) {
  // libcups answers an unknown queue and an absent server alike (job 0), so
  // connect first and look the queue up on that connection.
  const std::unique_ptr<http_t, CloseHttp> http(httpConnect2(cupsServer(), ippPort(), nullptr,
                                                             AF_UNSPEC, cupsEncryption(), 1,
                                                             kConnectTimeoutMs, nullptr));
  if (!http) throw ReportError(fill(kPrintServerUnreachable, {cupsServer()}));
  // An empty name would give the default queue: no printer was chosen.
  const std::unique_ptr<cups_dest_t, FreeDest> dest(
      printer.empty() ? nullptr : cupsGetNamedDest(http.get(), printer.c_str(), nullptr));
  if (!dest) throw ReportError(fill(kPrinterNotFound, {printer}));
  const int job =
      cupsPrintFile2(http.get(), printer.c_str(), path.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) throw ReportError(fill(kPrintFailed, {printer, cupsLastErrorString()}));
  return job;
}

}  // namespace report
