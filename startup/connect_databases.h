#pragma once

#include <string>
#include <vector>

#include "platform/locale/regional_settings.h"

// How a host connects the data module's two databases.
enum class ConnectPolicy {
  // The standalone program's way: the main connection gets its string and is
  // connected, then the settings connection likewise; the first failure ends
  // it, leaving the steps after it undone.
  stop_at_first_failure,
  // The extension's way: both strings are set first, then each connection is
  // tried on its own, so that a database away at start, either of them, is
  // connected by the first request that needs it once it is back.
  connect_each,
};

// What open_data_module read and what went wrong.
struct OpenedDataModule {
  std::vector<std::string> databases;  // the lines of database.txt, none when it was unreadable
  std::vector<std::string> failures;   // one text for each failure; empty when all connected
  // Why the main (0) and the settings (1) database did not connect; empty where
  // it did or was not tried.
  std::string why_not_connected[2];
  // The databases' code set is one iconv cannot convert: nothing was touched,
  // since text written in bytes the till cannot read is worse than no service.
  bool unknown_code_set = false;
};

class Ts_DM;

// Connects dm's main database to databases[0] and its settings database to
// databases[1] (a missing line is an empty string), each with its transaction
// started and committed retaining, as policy says; an unknown databases' code
// set stops it before either connection is set. Gives the failures only.
OpenedDataModule connect_data_module(Ts_DM& dm, const std::vector<std::string>& databases,
                                     ConnectPolicy policy,
                                     const locale::RegionalSettings& regional);

// Writes "<module>: database bağlantılarını kontrol ediniz (<failure>)" on
// standard error: the message the hosts show, with its cause for whoever reads
// the log.
void log_connect_failure(const std::string& module, const std::string& failure);

// Creates s_DM, reads the database list at list_path (text in the regional
// code set unless marked otherwise) and connects the main
// database (line 1) and the settings database (line 2) with their
// transactions started and committed retaining, as policy says; an unknown
// databases' code set stops it before either connection is set. Throws only
// when the data module cannot be created (the client library is missing).
OpenedDataModule open_data_module(const std::string& list_path, ConnectPolicy policy,
                                  const locale::RegionalSettings& regional);
