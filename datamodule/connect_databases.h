#pragma once

#include <string>
#include <string_view>

class Ts_DM;

// What the hosts say when connecting failed; the failure's own text is not shown.
inline constexpr std::string_view kCheckDatabaseConnections =
    "database bağlantılarını kontrol ediniz";

// Points the main connection at main and connects it with its transaction
// started and committed retaining, then the settings connection likewise.
// The first failure throws and leaves the steps after it undone, so each
// connection is as far as the steps got.
void connect_databases(Ts_DM& dm, const std::string& main, const std::string& settings);
