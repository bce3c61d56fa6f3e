#pragma once

#include "Platform/ScriptRuntime/Corlib/DateTime.h"

#include <cstdint>

// The backend's clock: the game times challenges, events and offers by the server, not by the device. The
// difference between the two is kept in the preferences so that it survives restarts.

namespace KelnetClient
{

class KelnetTime
{
public:
    static constexpr const char* CACHED_DELTA_KEY = "ServerTimeCachedDelta";

    // Server UTC minus device UTC in milliseconds. The first read loads the stored difference (0 without one)
    // unless one was set before it; a change is stored and saved at once.
    static int64_t get_ServerDeltaMillis();
    static void set_ServerDeltaMillis(int64_t value);

    // The server time in milliseconds since 1970 UTC.
    static void SynchroniseWithServerTime(int64_t serverUtcMillis);
    static System::DateTime get_UtcNow();
    static System::DateTime EpochToDateTime(int64_t epochMillis, bool includeServerOffset);
    // The date-time's kind is not looked at.
    static int64_t DateTimeToEpoch(System::DateTime dateTime, bool includeServerOffset);
    // The device's UTC time in milliseconds since 1970.
    static int64_t _localUtcMillis();

    // The state of a fresh run: no difference, and the stored one not read yet.
    static inline int64_t _serverDeltaMillis = 0;
    static inline bool _needsCacheRetrieval = true;
};

} // namespace KelnetClient
