#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"

#include <cstdint>

namespace System
{
class String;
}

// The game's one entry for analytics: named events, with at most ten text parameters, timed events and store
// purchases, sent to both analytics clients (Flurry's and Google Analytics'). The analytics services are local
// here; every event also goes to the developer overlay's log, which is what a run's events can be read from.

namespace Game
{

class GoogleAnalyticsV3;

class GaTimedEventData : public System::Object
{
    SCRIPT_CLASS(GaTimedEventData)
public:
    GaTimedEventData() {}

    int64_t startTick = 0;
    System::Collections::Generic::Dictionary<System::String*, System::String*>* eventParams = nullptr;
};

class MetricsManager : public SingletonScriptBehaviour<MetricsManager>
{
    SCRIPT_CLASS(MetricsManager)
public:
    using Parameters = System::Collections::Generic::Dictionary<System::String*, System::String*>;
    using Pending = System::Collections::Generic::Dictionary<System::String*, GaTimedEventData*>;

    MetricsManager() {}

    void Start();
    // The analytics session stops while the application is in the background.
    void OnApplicationPause(bool paused);
    static void OnDispose();
    static void LogEvent(System::String* eventName, bool timed);
    // Refused (logged) with more than kMaxParameters; a value of 256 characters or more is logged and sent.
    static void LogEventWithParameters(System::String* eventName, Parameters* parameters, bool timed);
    // One parameter, not timed: what most screens send.
    static void LogEventWithParameter(System::String* eventName, System::String* key, System::String* value);
    static void EndTimedEvent(System::String* eventName, Parameters* parameters);
    // Flurry only.
    static void LogStorePurchase(System::String* product, System::String* currency, double value);
    static void SetAge(int32_t age);
    static void SetUserData() {}
    using Stats = System::Collections::Generic::Dictionary<System::String*, int32_t>;
    // Overlay log only.
    static void GlobalStatS(System::String* name, Stats* stats);
    // Writes the parameters as JSON and reads them back; an entry that does not come back whole is an engine error.
    static void ValidateJSONConversion(Parameters* parameters);

    static constexpr int32_t kMaxParameters = 10;
    static constexpr int32_t kMaxValueLength = 255;
    // The pending timed events; made on first use, so events logged before Start are not lost.
    static Pending* PendingEvents();
    static inline System::Object* s_Pending = nullptr;
    // Made by Start; the collector scans it with the program's static data.
    static inline GoogleAnalyticsV3* m_GoogleAnalytics = nullptr;

private:
    static bool BeginTimed(System::String* eventName, Parameters* parameters);
};

}
