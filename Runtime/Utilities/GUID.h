#pragma once

#include <cstdint>
#include <string>

// A 128-bit identifier as four 32-bit words; the words hold the platform UUID's 16 bytes in memory order.
struct GUID
{
    uint32_t data[4] = {0, 0, 0, 0};

    friend bool operator==(const GUID&, const GUID&) = default;
};

// A new random identifier. If the platform has no random source the all-zero GUID comes back and an
// error is logged.
GUID CreateGUID();

// 32 lower-case hex digits: each word in order, from its least significant nibble to its most significant.
std::string GUIDToString(const GUID& guid);
