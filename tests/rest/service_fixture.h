#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale/regional_settings.h"
#include "platform/web/http_server.h"
#include "platform/web/request_handler.h"
#include "rest/service_context.h"
#include "tests/support/test_database.h"

class FirebirdServer;

namespace rest_test {

// The context the tests serve with: the regional settings given, which the
// layers below are set to as well, the repository's templates, the system clock.
ServiceContext test_context(
    const locale::RegionalSettings& settings = locale::RegionalSettings::turkish());

// What came back over HTTP.
struct Reply {
  int status = 0;
  std::string content_type;  // as sent on the wire
  std::string body;
};

// The service as the standalone program runs it: fresh databases from db/,
// the regional settings given, s_DM created and connected to both databases
// the way the start-up does it, and TWebModule1 behind the real HTTP server on
// a free loopback port. Given a Firebird server, which must outlive it, the
// databases are reached through that server rather than embedded. One at a time per process (s_DM
// is one); the server stops before s_DM goes, and s_DM before the database files.
class Service {
 public:
  explicit Service(TestDatabase::Contents contents = TestDatabase::Contents::demo,
                   locale::RegionalSettings settings = locale::RegionalSettings::turkish(),
                   const FirebirdServer* server = nullptr);
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  Reply send(std::string_view method, std::string_view target, std::string_view body = "",
             const std::vector<std::string>& headers = {}) const;
  Reply get(std::string_view target) const { return send("GET", target); }

  // Statements of another program of the installation, committed.
  void execute_main(std::string_view sql) const { database_.execute_main(sql); }
  void execute_settings(std::string_view sql) const { database_.execute_settings(sql); }
  const TestDatabase& database() const { return database_; }
  // How the service names its main database: the file, or the server's path to it.
  const std::string& main_name() const { return main_name_; }
  std::uint16_t port() const { return server_.default_port(); }
  // What the resource methods serve with; a test may change it between requests.
  ServiceContext& context() { return context_; }

 private:
  // Creates and connects s_DM; frees it on the way out.
  struct DataModule {
    DataModule(const TestDatabase& database, const FirebirdServer* server);
    ~DataModule();
  };

  TestDatabase database_;
  std::string main_name_;
  DataModule data_module_;
  ServiceContext context_;
  web::RequestHandler handler_;
  web::HttpServer server_;  // last: stops first
};

// The body of a listing: the JSON content type as the server writes it.
inline constexpr std::string_view kJsonType = "application/JSON; charset=UTF8";
// The server's own page for a request that set no content.
inline constexpr std::string_view kDefaultPage = "<HTML><BODY><B>200 OK</B></BODY></HTML>";
inline constexpr std::string_view kDefaultPageType = "text/html; charset=utf-8";

}  // namespace rest_test
