#include "tests/support/test_database.h"

#include <ibase.h>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"

namespace {

std::string server_message(const ISC_STATUS* status) {
  std::string message;
  char line[1024];
  for (const ISC_STATUS* s = status; fb_interpret(line, sizeof line, &s) > 0;)
    message += (message.empty() ? "" : "\n") + std::string(line);
  return message;
}

void check(const ISC_STATUS* status) {
  if (status[0] == 1 && status[1] != 0) throw std::runtime_error(server_message(status));
}

// One attachment with one transaction; what it did is rolled back unless
// committed, and it detaches on every way out. Straight on the client library,
// not through our database layer: a test that hosts the extension in its own
// process must not start that layer's client beside the extension's, or the
// two shut down in the wrong order at exit.
class Attachment {
 public:
  explicit Attachment(const std::string& path) {
    std::string dpb(1, isc_dpb_version1);
    for (const auto& [tag, value] :
         {std::pair(isc_dpb_user_name, "SYSDBA"), std::pair(isc_dpb_password, "pinecrest")}) {
      dpb += static_cast<char>(tag);
      dpb += static_cast<char>(std::char_traits<char>::length(value));
      dpb += value;
    }
    ISC_STATUS_ARRAY status;
    isc_attach_database(status, 0, path.c_str(), &db_, static_cast<short>(dpb.size()), dpb.data());
    check(status);
    isc_start_transaction(status, &tr_, 1, &db_, 0, nullptr);
    if (status[0] == 1 && status[1] != 0) {
      const std::string message = server_message(status);
      detach();
      throw std::runtime_error(message);
    }
  }
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;
  ~Attachment() { detach(); }

  void execute(std::string_view sql) {
    const std::string text(sql);
    ISC_STATUS_ARRAY status;
    isc_dsql_execute_immediate(status, &db_, &tr_, 0, text.c_str(), SQL_DIALECT_V6, nullptr);
    check(status);
  }
  void commit() {
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, &tr_);
    check(status);
  }

 private:
  void detach() noexcept {  // nobody is left to hear of a failure here
    ISC_STATUS_ARRAY status;
    if (tr_ != 0) isc_rollback_transaction(status, &tr_);
    if (db_ != 0) isc_detach_database(status, &db_);
    tr_ = 0;
    db_ = 0;
  }

  isc_db_handle db_ = 0;
  isc_tr_handle tr_ = 0;
};

void execute_on(const std::string& path, std::string_view sql) {
  Attachment attachment(path);
  attachment.execute(sql);
  attachment.commit();
}

}  // namespace

TestDatabase::TestDatabase(Contents contents)
    : folder_(make_temporary_folder("tavrin-db")),
      main_path_(folder_ + "/main.fdb"),
      settings_path_(folder_ + "/settings.fdb") {
  std::vector<std::string> argv = {create_script(), folder_};
  if (contents == Contents::demo) argv.push_back("--demo");
  ProcessResult created;
  try {
    created = run_process(argv);
  } catch (...) {
    std::filesystem::remove_all(folder_);
    throw;
  }
  if (created.exit_code != 0) {
    std::filesystem::remove_all(folder_);
    throw std::runtime_error("create-databases failed: " + created.output);
  }
}

TestDatabase::~TestDatabase() {
  std::error_code ignored;  // a folder left in /tmp is no reason to fail a test
  std::filesystem::remove_all(folder_, ignored);
}

void TestDatabase::execute_main(std::string_view sql) const { execute_on(main_path_, sql); }

void TestDatabase::execute_settings(std::string_view sql) const { execute_on(settings_path_, sql); }

std::string TestDatabase::create_script() {
  return std::string(TAVRIN_SOURCE_DIR) + "/db/create-databases";
}
