/*
 * Sends named events to Flurry and Google Analytics and describes them in the overlay log. Start
 * creates the Google client and opens both sessions; from then on Google calls go through
 * MetricsAnalytics and are skipped when it gives null, while Flurry calls go to a shared client. A
 * timed event waits by name in the pending dictionary with its start tick until EndTimedEvent
 * takes it out and turns the elapsed time into timing hits. Store purchases and the age go to
 * Flurry alone.
 */
#include "Game/MetaGame/MetricsManager.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/GoogleAnalyticsV3.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/JsonTypes.h"
#include "Game/Shared/BuildConfig.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/NumberFormat.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/FlurryClient.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"

#include <charconv>
#include <optional>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{
// A null script string becomes empty text, so callers can join or compare the result without a
// test of their own.
std::string MetricsText(String* text)
{
    return text ? text->ToUtf8() : std::string();
}

// The analytics client, null before Start (or after it went with its object).
GoogleAnalyticsV3* MetricsAnalytics()
{
    // The static pointer can stay set after the engine object has gone, so the engine's own
    // conversion decides whether the client still counts, not a plain null test.
    GoogleAnalyticsV3* client = MetricsManager::m_GoogleAnalytics;
    return OrrinEngine::Object::op_Implicit(client) ? client : nullptr;
}

// Copies the entries to UTF-8 text for the native client. A null dictionary gives an empty list,
// so a caller that must tell the two apart, as EndTimedEvent does, has to test the pointer itself.
FlurryClient::Parameters FlurryParameters(MetricsManager::Parameters* parameters)
{
    FlurryClient::Parameters flurry;
    if (parameters)
        for (auto entry : *parameters)
            flurry.emplace_back(MetricsText(entry.get_Key()), MetricsText(entry.get_Value()));
    return flurry;
}

// A value that reads whole as a 64-bit integer is sent as the hit's value.
std::optional<int64_t> MetricsNumber(String* text)
{
    const std::string value = MetricsText(text);
    int64_t number = 0;
    // The parse must succeed and also stop at the very end of the text: "42" and "-7" are numbers,
    // while "12 coins", "4.5", "+3" and a value too large for 64 bits are not and stay text.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size())
        return std::nullopt;
    return number;
}
}

MetricsManager::Pending* MetricsManager::PendingEvents()
{
    // Kept in a static slot, which the collector scans with the program's static data.
    if (!s_Pending)
        s_Pending = ScriptRuntime::New<Pending>();
    // The slot is typed as a plain object; the cast holds because a Pending is what is stored
    // there above.
    return reinterpret_cast<Pending*>(s_Pending);
}

void MetricsManager::Start()
{
    // Keeps the dictionary if a timed event logged earlier has already made it, so that event can
    // still be ended.
    PendingEvents();
    ScriptRuntime::Ref<OrrinEngine::GameObject> host = ScriptRuntime::New<OrrinEngine::GameObject>(Literal<"GAv3">());
    ScriptRuntime::Ref<GoogleAnalyticsV3> client = host->AddComponent<GoogleAnalyticsV3>();
    m_GoogleAnalytics = client.Get();
    String* trackingId = BuildConfig::GetData(Literal<"GoogleAnalyticsID">());
    // The client's names, identifiers and log level are filled in before StartSession is called on
    // it.
    client->productName = BuildConfig::GetData(Literal<"GoogleAnalyticsName">());
    client->logLevel = GALogLevel::WARNING;
    // One tracking ID goes into the three platform fields, so the client finds the same one
    // whichever it reads.
    client->androidTrackingCode = trackingId;
    client->IOSTrackingCode = trackingId;
    client->otherTrackingCode = trackingId;
    client->bundleIdentifier = OrrinEngine::Application::get_bundleIdentifier();
    client->bundleVersion = Literal<"0.09.00.3543">();
    client->StartSession();
    Vorrel::Log(Literal<"[Metrics]GoogleAnalytics object created and set up.">());
    FlurryClient::Shared().StartSession(MetricsText(BuildConfig::GetData(Literal<"FlurryKey">())));
}

void MetricsManager::OnApplicationPause(bool paused)
{
    // Just the Google session follows the pause; Flurry's session is left as it is. Before Start
    // there is no client and nothing happens.
    if (GoogleAnalyticsV3* client = MetricsAnalytics())
    {
        if (paused)
            client->StopSession();
        else
            client->StartSession();
    }
}

void MetricsManager::OnDispose()
{
    if (GoogleAnalyticsV3* client = MetricsAnalytics())
        client->Dispose();
}

// Stores the start of a timed event under its name and returns false if that name is already
// pending, in which case the first start tick is kept. Nothing goes to Google here; the hit is
// sent when the event ends.
bool MetricsManager::BeginTimed(String* eventName, Parameters* parameters)
{
    Pending* pending = PendingEvents();
    if (pending->ContainsKey(eventName))
    {
        Vorrel::LogError(Literal<"[Metrics]Unable to start timed event, time event with this name already pending, end that timed event first.">());
        return false;
    }
    ScriptRuntime::Ref<GaTimedEventData> data = ScriptRuntime::New<GaTimedEventData>();
    data->startTick = System::DateTime::get_Now().get_Ticks();
    // The dictionary is kept by reference, not copied. EndTimedEvent later merges its own
    // parameters into this same object, so a caller should not reuse it for another event.
    data->eventParams = parameters;
    pending->Add(eventName, data.Get());
    return true;
}

void MetricsManager::LogEvent(String* eventName, bool timed)
{
    FlurryClient::Shared().LogEvent(MetricsText(eventName), timed);
    // Flurry is told of the start at once, but Google hears of a timed event when EndTimedEvent
    // knows its duration.
    if (timed)
        BeginTimed(eventName, nullptr);
    else if (GoogleAnalyticsV3* client = MetricsAnalytics())
        client->LogEvent(eventName, nullptr, nullptr, std::nullopt);
    Vorrel::Log(String::New("[Metrics] " + MetricsText(eventName) + " " + (timed ? " Timed Begin..." : "")));
}

void MetricsManager::LogEventWithParameters(String* eventName, Parameters* parameters, bool timed)
{
    // The count is checked before anything is sent: 10 parameters pass, 11 drop the event for both
    // clients. Unlike in EndTimedEvent, the dictionary is required, because the loop below
    // dereferences it.
    const int32_t count = ScriptRuntime::Ref<Parameters>(parameters)->get_Count();
    if (count > kMaxParameters)
    {
        GameLogError("Max parameters for flurry (10) exceeded for event:" + MetricsText(eventName) +
                     " Parameter count:" + std::to_string(count));
        return;
    }
    std::string text = "[Metrics] " + MetricsText(eventName) + " parameters:\n";
    for (auto entry : *parameters)
    {
        const std::string key = MetricsText(entry.get_Key());
        const std::string value = MetricsText(entry.get_Value());
        // Measured on the script string and not on its UTF-8 copy, whose byte count is larger for
        // non-ASCII text. A null value counts as 0.
        const int32_t length = entry.get_Value() ? entry.get_Value()->get_Length() : 0;
        if (length > kMaxValueLength)
            GameLogError("Event parameter length is longer than 255! Parameter: " + key +
                         " Value Length:" + std::to_string(length) + " Value:\"" + value + "\"");
        text += key + " \t: " + value + "\n";
    }
    FlurryClient::Shared().LogEvent(MetricsText(eventName), FlurryParameters(parameters), timed);
    // Google gets one hit per parameter, so an empty dictionary sends it nothing, whereas Flurry
    // has received the event as a whole.
    if (timed)
        BeginTimed(eventName, parameters);
    else if (GoogleAnalyticsV3* client = MetricsAnalytics())
        for (auto entry : *parameters)
        {
            // A value of "42" is sent as the number 42 with the key repeated in the text argument;
            // a value of "easy" is sent as that text with no number.
            if (const std::optional<int64_t> number = MetricsNumber(entry.get_Value()))
                client->LogEvent(eventName, entry.get_Key(), entry.get_Key(), number);
            else
                client->LogEvent(eventName, entry.get_Key(), entry.get_Value(), std::nullopt);
        }
    Vorrel::Log(String::New(text));
}

void MetricsManager::LogEventWithParameter(String* eventName, String* key, String* value)
{
    ScriptRuntime::Ref<Parameters> parameters = ScriptRuntime::New<Parameters>();
    parameters->Add(key, value);
    LogEventWithParameters(eventName, parameters.Get(), false);
}

// Flurry receives just the parameters given here, while Google's hits use those from the start
// merged with these. A name that is not pending logs an error and sends Google nothing, but the
// Flurry call and the closing log line still happen.
void MetricsManager::EndTimedEvent(String* eventName, Parameters* parameters)
{
    const FlurryClient::Parameters flurry = FlurryParameters(parameters);
    // A null pointer tells Flurry that no parameters were given, which an empty list would not.
    FlurryClient::Shared().EndTimedEvent(MetricsText(eventName), parameters ? &flurry : nullptr);
    Pending* pending = PendingEvents();
    GaTimedEventData* data = nullptr;
    if (!pending->TryGetValue(eventName, data))
        Vorrel::LogError(Literal<"[Metrics]Unable to end timed event, no event with this name in pending list.">());
    else
    {
        // The record is held here because Remove drops the dictionary's reference to it while its
        // fields are still needed. Removing it also frees the name for a new timed event.
        ScriptRuntime::Ref<GaTimedEventData> record = data;
        pending->Remove(eventName);
        // A tick is 100 nanoseconds, so 10,000,000 make a second. The division drops the fraction:
        // 29,000,000 ticks, or 2.9 seconds, are reported as 2.
        const int64_t seconds = (System::DateTime::get_Now().get_Ticks() - record->startTick) / 10000000;
        if (parameters)
        {
            if (!record->eventParams)
                record->eventParams = ScriptRuntime::New<Parameters>();
            // set_Item overwrites, so the end value wins: a start with mode=easy and an end with
            // mode=hard and score=5 give mode=hard and score=5.
            for (auto entry : *parameters)
                record->eventParams->set_Item(entry.get_Key(), entry.get_Value());
        }
        if (GoogleAnalyticsV3* client = MetricsAnalytics())
        {
            // Without parameters one timing hit is sent; otherwise there is one per merged entry,
            // with the same duration repeated.
            if (!record->eventParams)
                client->LogTiming(eventName, seconds, nullptr, nullptr);
            else
                for (auto entry : *record->eventParams)
                    client->LogTiming(eventName, seconds, entry.get_Key(), entry.get_Value());
        }
    }
    if (!parameters)
    {
        Vorrel::Log(String::New("[Metrics] ... " + MetricsText(eventName) + " ended."));
        return;
    }
    std::string text = "[Metrics] ... " + MetricsText(eventName) + " ended with parameters:\n";
    for (auto entry : *parameters)
        text += MetricsText(entry.get_Key()) + " \t: " + MetricsText(entry.get_Value()) + "\n";
    Vorrel::Log(String::New(text));
}

void MetricsManager::LogStorePurchase(String* product, String* currency, double value)
{
    // The number's text is plain ASCII.
    std::u16string number;
    ScriptRuntime::FormatDouble(number, value, u"");
    // The iterator copy narrows each UTF-16 unit to one char, which keeps the text intact just
    // because it is ASCII.
    FlurryClient::Shared().LogEvent("StorePurchase",
                                    {{"Product", MetricsText(product)},
                                     {"Currency", MetricsText(currency)},
                                     {"Value", std::string(number.begin(), number.end())}},
                                    false);
}

void MetricsManager::GlobalStatS(String* name, Stats* stats)
{
    // Null statistics log the name alone; an empty dictionary logs the parameters heading with no
    // lines under it.
    if (!stats)
    {
        Vorrel::Log(String::New("[Metrics] GLOBAL " + MetricsText(name)));
        return;
    }
    std::string text = "[Metrics] GLOBAL " + MetricsText(name) + " parameters:\n";
    for (auto entry : *stats)
        text += MetricsText(entry.get_Key()) + " \t: " + std::to_string(entry.get_Value()) + "\n";
    Vorrel::Log(String::New(text));
}

// Walks the entries that came back and checks key and value separately: the key by lookup, the
// value by comparing it with the given values under whichever key. The two results choose which of
// the three error texts is logged.
void MetricsManager::ValidateJSONConversion(Parameters* parameters)
{
    ScriptRuntime::Ref<Parameters> given = parameters;
    ScriptRuntime::Ref<JsonObject> readBack =
        ScriptRuntime::As<JsonObject>(Json::Deserialize(Json::Serialize(reinterpret_cast<System::Object*>(parameters))));
    if (!readBack)
        return;
    for (auto entry : *readBack)
    {
        String* key = entry.get_Key();
        // A value that came back as anything but text matches no parameter.
        System::Object* read = entry.get_Value();
        String* value = ScriptRuntime::As<String>(read);
        // A null that came back counts as text, so it can match a parameter whose value was null.
        const bool textValue = !read || value;
        const bool keyFound = given->ContainsKey(key);
        bool valueFound = false;
        if (textValue)
            for (auto original : *given)
                valueFound = valueFound || String::Equals(original.get_Value(), value);
        const std::string keyText = MetricsText(key);
        // For the error text, a value that is not a string is shown through its own ToString, and
        // null as empty text.
        const std::string valueText = value ? value->ToUtf8() : read ? MetricsText(read->ToString()) : std::string();
        if (keyFound && valueFound)
            continue;
        if (!keyFound && !valueFound)
            GameLogError("Malformed dictionary to json conversion. Malformed Key:" + keyText +
                         " Malformed Value:" + valueText);
        else if (keyFound)
            GameLogError("Malformed dictionary to json conversion. Valid Key:" + keyText +
                         " Malformed Value:" + valueText);
        else
            GameLogError("Malformed dictionary to json conversion. Malformed Key:" + keyText +
                         " Valid Value:" + valueText);
    }
}

void MetricsManager::SetAge(int32_t age)
{
    FlurryClient::Shared().SetAge(age);
}

}

SCRIPT_DEFINE_CLASS(Game::GaTimedEventData, System::Object, "", "GaTimedEventData", Game::GetScriptImage)
{
    SCRIPT_FIELD(startTick);
    SCRIPT_FIELD(eventParams);
}

SCRIPT_DEFINE_CLASS(Game::MetricsManager, Game::SingletonBehaviourBase, "", "MetricsManager", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::MetricsManager;
    SCRIPT_SINGLETON_MEMBERS();
    // The script-side name differs from the C++ member's, so the string has to stay as it is if
    // the member is renamed.
    builder.StaticField<&Self::s_Pending>("m_GaTimedEventsPending", kFieldPrivate);
    builder.StaticField<&Self::m_GoogleAnalytics>("m_GoogleAnalytics", kFieldPrivate);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnApplicationPause);
    SCRIPT_METHOD(OnDispose);
    SCRIPT_METHOD(LogEvent);
    SCRIPT_METHOD(LogEventWithParameters);
    SCRIPT_METHOD(EndTimedEvent);
    SCRIPT_METHOD(LogStorePurchase);
    SCRIPT_METHOD(SetAge);
    SCRIPT_METHOD(SetUserData);
    SCRIPT_METHOD(GlobalStatS);
    SCRIPT_METHOD(ValidateJSONConversion);
}
