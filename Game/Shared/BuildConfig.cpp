/*
 * Settings are looked up in a constant table that says where a key's value comes from: a text in
 * the source, the settings file, or the file's value for another key. LoadSettings fills one
 * shared list with the file's values, and GetValue searches it for keys without a fixed text.
 * Loading has to come before the service keys are read; until then they give the empty text, just
 * as unknown keys do.
 */
#include "Game/Shared/BuildConfig.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Host/HostConfigFile.h"

#include <utility>

namespace Game
{

namespace
{

// A fixed value wins over sameAs. sameAs has to name a key that the settings file supplies,
// because GetValue searches the loaded values for it directly and follows no second link.
struct Entry
{
    const char* key;
    const char* fixedValue; // null: supplied by the settings file
    const char* sameAs;     // an entry that holds the same value
};

// The table in its order; every service identifier and key is left to the settings file.
constexpr Entry kEntries[] = {
    {"Version", "0", nullptr},
    {"Major", "9", nullptr},
    {"Minor", "0", nullptr},
    {"DEBUG_GoogleAnalyticsID", nullptr, "GoogleAnalyticsID"},
    {"GoogleAnalyticsID", nullptr, nullptr},
    {"DEBUG_GoogleAnalyticsName", nullptr, "GoogleAnalyticsName"},
    {"GoogleAnalyticsName", nullptr, nullptr},
    {"ForceInterstitialsOn", "false", nullptr},
    {"FlurryKey", nullptr, nullptr},
    {"VungleKey", nullptr, nullptr},
    {"AdColonyKey", nullptr, nullptr},
    {"ChartboostID", nullptr, nullptr},
    {"ChartboostSignature", nullptr, nullptr},
    {"TapjoyID", nullptr, nullptr},
    {"TapjoyKey", nullptr, nullptr},
    {"TapjoyVC", nullptr, "TapjoyID"},
    {"TapjoyNonRewarded", nullptr, nullptr},
    {"AdMobID", nullptr, nullptr},
    {"OrrinAdsID", nullptr, nullptr},
    {"OrrinAdsZone", "rewardedVideoZone", nullptr},
    {"FlurryInterstitialSpace", nullptr, nullptr},
    {"FlurryVideoSpace", nullptr, nullptr},
    {"AdColonyZone", nullptr, nullptr},
    {"AppLovinId", nullptr, nullptr},
    {"InMobiID", nullptr, nullptr},
    {"InMobiVideoID", nullptr, nullptr},
    {"HWStatsEndpoint", nullptr, nullptr},
    {"HWStatsHashKey", nullptr, nullptr},
    {"BuildNumber", "3543", nullptr},
};

// Service values by key, as the settings file gave them. Main thread: written at start-up, read afterwards.
std::vector<std::pair<std::string, std::string>>& ServiceValues()
{
    static std::vector<std::pair<std::string, std::string>> s_Values;
    return s_Values;
}

const Entry* FindEntry(const std::string& key)
{
    for (const Entry& entry : kEntries)
        if (key == entry.key)
            return &entry;
    return nullptr;
}

}

bool BuildConfig::IsServiceKey(const std::string& key)
{
    const Entry* entry = FindEntry(key);
    // Aliases are refused too, so TapjoyVC cannot be given a value that differs from TapjoyID.
    return entry && !entry->fixedValue && !entry->sameAs;
}

std::string BuildConfig::GetValue(const std::string& key)
{
    const Entry* entry = FindEntry(key);
    if (!entry)
        return std::string();
    if (entry->fixedValue)
        return entry->fixedValue;
    // The list holds no aliases: a request for TapjoyVC searches for TapjoyID, one for FlurryKey
    // for its own name.
    const std::string source = entry->sameAs ? entry->sameAs : entry->key;
    for (const auto& [name, value] : ServiceValues())
        if (name == source)
            return value;
    return std::string();
}

System::String* BuildConfig::GetData(System::String* key)
{
    return System::String::New(GetValue(key ? key->ToUtf8() : std::string()));
}

bool BuildConfig::LoadSettings(const std::string& path, std::vector<std::string>* messages)
{
    HostConfig config;
    std::string error;
    if (!HostReadConfigFile(path, config, &error))
    {
        // A failed read returns before the list is touched, so values from an earlier load stay in
        // place.
        if (messages)
            messages->push_back("build configuration: " + error + "; the services have no identifiers");
        return false;
    }
    if (messages)
        for (const std::string& line : config.errors)
            messages->push_back("build configuration: " + line);
    // Gathered aside and moved in at the end: a reload replaces the whole list, and a key absent
    // from the new file loses its old value.
    std::vector<std::pair<std::string, std::string>> values;
    for (const HostConfigEntry& entry : config.entries)
    {
        // Keys with a fixed value fail this test as well, so a line for Version is reported as
        // unknown and changes nothing.
        if (IsServiceKey(entry.key))
            values.emplace_back(entry.key, entry.value);
        else if (messages)
            messages->push_back("build configuration: " + path + ":" + std::to_string(entry.line) + ": unknown key '" +
                                entry.key + "'");
    }
    ServiceValues() = std::move(values);
    return true;
}

}
