#pragma once

#include "platform/locale/regional_settings.h"

// The regional settings that a service started with LC_ALL naming this locale
// captures. LC_ALL is put back as it was; not for threads that read the
// environment meanwhile.
locale::RegionalSettings captured_under(const char* locale_name);
