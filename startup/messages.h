#pragma once

#include <string_view>

// What the hosts say when connecting failed; the failure's own text is not shown.
inline constexpr std::string_view kCheckDatabaseConnections =
    "database bağlantılarını kontrol ediniz";
// database.txt could not be read: its path, then the system's reason.
inline constexpr std::string_view kCannotOpenFile = "Cannot open file \"%s\". %s";
// One connection that failed: its component name, its connection string, the reason.
inline constexpr std::string_view kConnectionFailed = "%s \"%s\": %s";
