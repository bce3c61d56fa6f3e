#include "Game/Backend/KelnetClient/KelnetTime.h"

#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/PlayerPrefs.h"

namespace KelnetClient
{

using OrrinEngine::PlayerPrefs;
using System::DateTime;
using System::DateTimeKind;

namespace
{
System::String* CachedDeltaKey()
{
    return System::String::New(KelnetTime::CACHED_DELTA_KEY);
}

DateTime UnixEpoch()
{
    return DateTime(DateTime::kUnixEpochTicks, DateTimeKind::Utc);
}
} // namespace

// The flag is cleared before parsing, so a stored text that is not a number raises once and the difference
// stays 0 for the run.
int64_t KelnetTime::get_ServerDeltaMillis()
{
    if (_needsCacheRetrieval)
    {
        _needsCacheRetrieval = false;
        System::String* key = CachedDeltaKey();
        if (PlayerPrefs::HasKey(key))
            _serverDeltaMillis = ScriptRuntime::ParseNumber<int64_t>(PlayerPrefs::GetString(key));
        else
            _serverDeltaMillis = 0;
    }
    return _serverDeltaMillis;
}

// Before the first read the held 0 says nothing of what is stored, so the value is written regardless; and once
// set, it is what the clock uses: a later first read must not bring back the previous run's difference.
void KelnetTime::set_ServerDeltaMillis(int64_t value)
{
    if (_needsCacheRetrieval || value != _serverDeltaMillis)
    {
        PlayerPrefs::SetString(CachedDeltaKey(), ScriptRuntime::NumberToString(value));
        PlayerPrefs::Save();
    }
    _needsCacheRetrieval = false;
    _serverDeltaMillis = value;
}

void KelnetTime::SynchroniseWithServerTime(int64_t serverUtcMillis)
{
    set_ServerDeltaMillis(serverUtcMillis - _localUtcMillis());
}

DateTime KelnetTime::get_UtcNow()
{
    return DateTime(DateTime::kUnixEpochTicks + (_localUtcMillis() + get_ServerDeltaMillis()) * 10000,
                    DateTimeKind::Utc);
}

DateTime KelnetTime::EpochToDateTime(int64_t epochMillis, bool includeServerOffset)
{
    DateTime result = UnixEpoch().AddMilliseconds(double(epochMillis));
    if (includeServerOffset)
        result = result.AddMilliseconds(double(get_ServerDeltaMillis()));
    return result;
}

int64_t KelnetTime::DateTimeToEpoch(DateTime dateTime, bool includeServerOffset)
{
    int64_t millis = int64_t(DateTime::op_Subtraction(dateTime, UnixEpoch()).get_TotalMilliseconds());
    if (!includeServerOffset)
        millis -= get_ServerDeltaMillis();
    return millis;
}

int64_t KelnetTime::_localUtcMillis()
{
    return int64_t(DateTime::op_Subtraction(DateTime::get_UtcNow(), UnixEpoch()).get_TotalMilliseconds());
}

} // namespace KelnetClient
