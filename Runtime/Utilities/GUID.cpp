/*
 * Fills a GUID by copying the platform's random bytes straight into its words, and prints the
 * words as digits by shifting out one nibble at a time.
 */
#include "Runtime/Utilities/GUID.h"

#include "Platform/System/PlatformUuid.h"
#include "Runtime/Utilities/Logging.h"

#include <cstring>

GUID CreateGUID()
{
    uint8_t bytes[kPlatformUuidSize];
    GUID guid;
    if (!PlatformCreateUuid(bytes))
    {
        ErrorString("CreateGUID: the system gave no random bytes; the GUID is all zero");
        return guid;
    }
    static_assert(sizeof(guid.data) == kPlatformUuidSize);
    memcpy(guid.data, bytes, sizeof(guid.data));
    return guid;
}

std::string GUIDToString(const GUID& guid)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    // Digit j of a word is its nibble j, so 0x12345678 prints as "87654321".
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 8; ++j)
            text[k * 8 + j] = kDigits[(guid.data[k] >> (4 * j)) & 0xF];
    return text;
}
