#pragma once

#include <cstdint>

// A port that nothing listened on a moment ago, on every address.
std::uint16_t unused_port();
