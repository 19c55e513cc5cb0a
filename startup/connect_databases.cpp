#include "startup/connect_databases.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "datamodule/u_s_DM.h"
#include "platform/locale/text_codec.h"
#include "platform/text/fill.h"
#include "startup/database_list.h"
#include "startup/messages.h"

namespace {

struct Link {
  db::Connection& database;
  db::Transaction& transaction;
};

std::string line(const std::vector<std::string>& lines, std::size_t i) {
  return i < lines.size() ? lines[i] : std::string();
}

// Connected with its transaction started and committed retaining; where a
// step failed, the reason in failures and in why.
bool connect(const Link& link, std::vector<std::string>& failures, std::string& why) {
  try {
    link.database.connect();
    link.transaction.start();
    link.transaction.commit_retaining();
    return true;
  } catch (const std::exception& e) {
    why = e.what();
    failures.push_back(
        text::fill(kConnectionFailed, {link.database.name(), link.database.database_name(), why}));
    return false;
  }
}

}  // namespace

OpenedDataModule connect_data_module(Ts_DM& dm, const std::vector<std::string>& databases,
                                     ConnectPolicy policy,
                                     const locale::RegionalSettings& regional) {
  OpenedDataModule connected;
  try {
    locale::check_database_code_set(regional);
  } catch (const locale::CodecError& e) {
    connected.failures.push_back(e.what());
    connected.unknown_code_set = true;
    return connected;
  }
  const Link links[] = {{dm.IBDatabase1, dm.IBTransaction1}, {dm.IBDatabase2, dm.IBTransaction2}};
  // Stopping at the first failure leaves the later connections without their
  // names; trying each gives every one its name, so that a database away now
  // is connected by the first request that needs it once it is back.
  for (std::size_t i = 0; i < std::size(links); ++i) {
    links[i].database.set_database_name(line(databases, i));
    if (!connect(links[i], connected.failures, connected.why_not_connected[i]) &&
        policy == ConnectPolicy::stop_at_first_failure)
      break;
  }
  return connected;
}

void log_connect_failure(const std::string& module, const std::string& failure) {
  std::fprintf(stderr, "%s: %s (%s)\n", module.c_str(),
               std::string(kCheckDatabaseConnections).c_str(), failure.c_str());
}

OpenedDataModule open_data_module(const std::string& list_path, ConnectPolicy policy,
                                  const locale::RegionalSettings& regional) {
  s_DM = std::make_unique<Ts_DM>();
  std::vector<std::string> databases;
  try {
    databases = read_database_list(list_path, regional);
  } catch (const std::exception& e) {
    OpenedDataModule unread;
    unread.failures.push_back(e.what());
    return unread;
  }
  OpenedDataModule opened = connect_data_module(*s_DM, databases, policy, regional);
  opened.databases = std::move(databases);
  return opened;
}
