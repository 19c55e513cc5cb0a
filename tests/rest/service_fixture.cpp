#include "tests/rest/service_fixture.h"

#include "datamodule/u_s_DM.h"
#include "rest/WebModuleUnit1.h"
#include "tests/platform/web/http_client.h"
#include "tests/platform/web/serving_fixture.h"
#include "tests/support/firebird_server.h"

namespace rest_test {
namespace {

void connect(db::Connection& database, db::Transaction& transaction, const std::string& path) {
  database.set_database_name(path);
  database.connect();
  transaction.start();
  transaction.commit_retaining();
}

// Regional settings go in before anything reads them.
TestDatabase::Contents with_regional(TestDatabase::Contents contents,
                                     const locale::RegionalSettings& settings) {
  locale::use_regional(settings);
  return contents;
}

std::string name_of(const std::string& path, const FirebirdServer* server) {
  return server != nullptr ? server->connection_string(path) : path;
}

}  // namespace

ServiceContext test_context(const locale::RegionalSettings& settings) {
  locale::use_regional(settings);
  return {settings, TAVRIN_TEMPLATES, &locale::DateTime::now};
}

Service::DataModule::DataModule(const TestDatabase& database, const FirebirdServer* server) {
  if (server != nullptr) FirebirdServer::serve(database.folder());
  s_DM = std::make_unique<Ts_DM>();
  try {
    connect(s_DM->IBDatabase1, s_DM->IBTransaction1, name_of(database.main_path(), server));
    connect(s_DM->IBDatabase2, s_DM->IBTransaction2, name_of(database.settings_path(), server));
  } catch (...) {
    s_DM.reset();
    throw;
  }
}

Service::DataModule::~DataModule() { s_DM.reset(); }

Service::Service(TestDatabase::Contents contents, locale::RegionalSettings settings,
                 const FirebirdServer* server)
    : database_(with_regional(contents, settings)),
      main_name_(name_of(database_.main_path(), server)),
      data_module_(database_, server),
      context_(test_context(settings)),
      handler_(WebModuleClass(context_)),
      server_(handler_) {
  server_.set_default_port(web_test::unused_port());
  server_.set_active(true);
}

Reply Service::send(std::string_view method, std::string_view target, std::string_view body,
                    const std::vector<std::string>& headers) const {
  const web_test::HttpReply reply = web_test::send_request(port(), method, target, body, headers);
  return {reply.status, reply.header("Content-Type"), reply.body};
}

}  // namespace rest_test
