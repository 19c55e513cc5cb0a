// Whole requests into TWebModule1 as the HTTP bridge hands them over, on the
// demo databases with Turkish regional settings. The input is the request:
//   METHOD\n target\n header: value\n ... \n\n body
// with the query after the first "?" of the target; a short input leaves the
// later parts empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "datamodule/u_s_DM.h"
#include "platform/locale/regional_settings.h"
#include "platform/web/request.h"
#include "platform/web/request_handler.h"
#include "platform/web/response.h"
#include "rest/WebModuleUnit1.h"
#include "tests/rest/service_fixture.h"
#include "tests/support/test_database.h"

namespace {

std::string_view next_line(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

web::Request request_from(std::string_view input) {
  const std::string method(next_line(input));
  const std::string_view target = next_line(input);
  const std::size_t mark = target.find('?');
  const std::string_view path = target.substr(0, mark);
  const std::string_view query = mark == std::string_view::npos ? "" : target.substr(mark + 1);
  web::Headers headers;
  for (std::string_view line = next_line(input); !line.empty(); line = next_line(input)) {
    const std::size_t colon = line.find(':');
    std::string_view value = colon == std::string_view::npos ? "" : line.substr(colon + 1);
    while (value.starts_with(' ')) value.remove_prefix(1);
    headers.emplace_back(line.substr(0, colon), value);
  }
  return web::Request(method, std::string(path), std::string(query), std::move(headers),
                      std::string(input));
}

void connect(db::Connection& database, db::Transaction& transaction, const std::string& path) {
  database.set_database_name(path);
  database.connect();
  transaction.start();
  transaction.commit_retaining();
}

// Built once per fuzz process; the databases go when it exits.
struct Service {
  Service() : database(TestDatabase::Contents::demo), handler(WebModuleClass(context)) {
    s_DM = std::make_unique<Ts_DM>();
    connect(s_DM->IBDatabase1, s_DM->IBTransaction1, database.main_path());
    connect(s_DM->IBDatabase2, s_DM->IBTransaction2, database.settings_path());
  }
  ~Service() { s_DM.reset(); }

  TestDatabase database;
  const ServiceContext context = rest_test::test_context();
  web::RequestHandler handler;
};

Service* service = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Prints must fail fast, not fill a real print queue with fuzz.
  setenv("CUPS_SERVER", "/nonexistent/tavrin-fuzz-cups.sock", 1);
  static Service built;
  service = &built;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const web::Request request =
      request_from(std::string_view(reinterpret_cast<const char*>(data), size));
  web::Response response;
  service->handler.handle(request, response);
  if (response.status() < 100 || response.status() > 599) __builtin_trap();
  return 0;
}
