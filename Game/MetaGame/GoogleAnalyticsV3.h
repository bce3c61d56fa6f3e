#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>
#include <optional>

// The analytics client component the metrics manager makes at its start: its identity settings, its session, and
// the event and timing hits it sends to the analytics service (Platform/Services/AnalyticsService).

namespace System
{
class String;
}

namespace Game
{

#define GRUM_ENUM_GALogLevel(ENTRY) \
    ENTRY(ERROR, 0) \
    ENTRY(WARNING, 1) \
    ENTRY(INFO, 2) \
    ENTRY(VERBOSE, 3)
enum class GALogLevel : int32_t
{
    GRUM_ENUM_GALogLevel(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GALogLevel);

class GoogleAnalyticsV3 : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(GoogleAnalyticsV3)
public:
    GoogleAnalyticsV3() {}

    // The session is opened for the tracking code of the platform the game runs on.
    void StartSession();
    void StopSession();
    void LogEvent(System::String* category, System::String* action, System::String* label,
                  std::optional<int64_t> value);
    void LogTiming(System::String* category, int64_t interval, System::String* name, System::String* label);
    void Dispose();

    System::String* productName = nullptr;
    GALogLevel logLevel = GALogLevel::ERROR;
    System::String* androidTrackingCode = nullptr;
    System::String* IOSTrackingCode = nullptr;
    System::String* otherTrackingCode = nullptr;
    System::String* bundleIdentifier = nullptr;
    System::String* bundleVersion = nullptr;
};

}
