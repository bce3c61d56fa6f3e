/*
 * Turns the component's calls into calls on the one shared AnalyticsService, converting script
 * strings to UTF-8 on the way. The identity settings are read when StartSession runs, so they have
 * to be filled in before it. The session itself is held by the service, not by this component.
 */
#include "Game/MetaGame/GoogleAnalyticsV3.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/AnalyticsService.h"
#include "ScriptApi/Services/Application.h"

#include <string>

namespace Game
{

namespace
{
// A null string becomes an empty one, so callers may leave out a label or a setting.
std::string AnalyticsText(System::String* text)
{
    return text ? text->ToUtf8() : std::string();
}
}

void GoogleAnalyticsV3::StartSession()
{
    const OrrinEngine::RuntimePlatform platform = OrrinEngine::Application::get_platform();
    // Platforms other than iPhone and Android share otherTrackingCode.
    System::String* trackingCode = platform == OrrinEngine::RuntimePlatform::IPhonePlayer ? IOSTrackingCode
                                   : platform == OrrinEngine::RuntimePlatform::Android     ? androidTrackingCode
                                                                                            : otherTrackingCode;
    AnalyticsService::Shared().StartSession({AnalyticsText(productName), AnalyticsText(trackingCode),
                                             AnalyticsText(bundleIdentifier), AnalyticsText(bundleVersion), std::nullopt});
}

void GoogleAnalyticsV3::StopSession()
{
    AnalyticsService::Shared().StopSession();
}

// A missing value is passed on as missing, so the service can tell it from a value of 0.
void GoogleAnalyticsV3::LogEvent(System::String* category, System::String* action, System::String* label,
                                 std::optional<int64_t> value)
{
    AnalyticsService::Shared().Send(
        {AnalyticsHit::Kind::Event, AnalyticsText(category), AnalyticsText(action), AnalyticsText(label), value, {}, false});
}

// A timing fills the same slots as an event: the name goes where the action would be and the
// interval where the value would be. LogTiming("load", 250, "menu", "cold") sends load, menu, cold
// and 250, in that order.
void GoogleAnalyticsV3::LogTiming(System::String* category, int64_t interval, System::String* name,
                                  System::String* label)
{
    AnalyticsService::Shared().Send(
        {AnalyticsHit::Kind::Timing, AnalyticsText(category), AnalyticsText(name), AnalyticsText(label), interval, {}, false});
}

void GoogleAnalyticsV3::Dispose()
{
    StopSession();
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, GALogLevel, "", "GALogLevel", Game::GetScriptImage, GRUM_ENUM_GALogLevel)

SCRIPT_DEFINE_CLASS(Game::GoogleAnalyticsV3, OrrinEngine::ScriptBehaviour, "", "GoogleAnalyticsV3", Game::GetScriptImage)
{
    SCRIPT_FIELD(productName);
    SCRIPT_FIELD(logLevel);
    SCRIPT_FIELD(androidTrackingCode);
    SCRIPT_FIELD(IOSTrackingCode);
    SCRIPT_FIELD(otherTrackingCode);
    SCRIPT_FIELD(bundleIdentifier);
    SCRIPT_FIELD(bundleVersion);
    SCRIPT_METHOD(StartSession);
    SCRIPT_METHOD(StopSession);
    SCRIPT_METHOD(Dispose);
}
