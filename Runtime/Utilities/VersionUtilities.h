#pragma once

#include <cstdint>
#include <string_view>

// Packs major[.minor[.fix]][kind[build]] into one number whose unsigned order is the version order:
// two major digits, one minor, one fix, a kind code (d 2, a 4, b 6, f and r 8, p 10, no kind 8, other 0)
// and three build digits, a nibble each.
uint32_t VersionStringToNumber(std::string_view version);
