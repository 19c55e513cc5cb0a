#pragma once

#include <string>

#include "platform/locale/regional_settings.h"

// The regional settings in effect, as the start line and the check show them:
//   LC_ALL=tr_TR.UTF-8: decimal ',', grouping '.', dates dd.MM.yyyy, times HH:mm:ss,
//   code set UTF-8, databases' code set CP1254
std::string regional_summary(const locale::RegionalSettings& settings);

// When the environment names a locale the machine does not have (so the
// settings above are the defaults), says so and how to install it; "" otherwise.
std::string missing_locale_warning();
