#include "tests/rest/service_fixture.h"

#include "datamodule/u_s_DM.h"
#include "rest/WebModuleUnit1.h"
#include "tests/platform/web/http_client.h"
#include "tests/platform/web/serving_fixture.h"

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
                                     locale::RegionalSettings settings) {
  locale::use_regional(std::move(settings));
  return contents;
}

}  // namespace

Service::DataModule::DataModule(const TestDatabase& database) {
  s_DM = std::make_unique<Ts_DM>();
  try {
    connect(s_DM->IBDatabase1, s_DM->IBTransaction1, database.main_path());
    connect(s_DM->IBDatabase2, s_DM->IBTransaction2, database.settings_path());
  } catch (...) {
    s_DM.reset();
    throw;
  }
}

Service::DataModule::~DataModule() { s_DM.reset(); }

Service::Service(TestDatabase::Contents contents, locale::RegionalSettings settings)
    : database_(with_regional(contents, std::move(settings))),
      data_module_(database_),
      handler_(WebModuleClass),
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
