#pragma once

#include <string>
#include <string_view>
#include <vector>

class Ts_DM;

// What the hosts say when connecting failed; the failure's own text is not shown.
inline constexpr std::string_view kCheckDatabaseConnections =
    "database bağlantılarını kontrol ediniz";

// The standalone program's way: points the main connection at main and
// connects it with its transaction started and committed retaining, then the
// settings connection likewise. The first failure throws and leaves the steps
// after it undone, so each connection is as far as the steps got.
void connect_databases(Ts_DM& dm, const std::string& main, const std::string& settings);

// The extension's way: both connection strings are set first, then each
// connection is tried on its own, so that a database away at start, either of
// them, is connected by the first request that needs it once it is back.
// Returns one text for each connection that failed, its name first.
std::vector<std::string> connect_each_database(Ts_DM& dm, const std::string& main,
                                               const std::string& settings);
