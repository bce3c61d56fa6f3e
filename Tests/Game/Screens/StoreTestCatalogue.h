/*
 * Builds store JSON from the inside out: the cost and reward helpers make package objects, Item
 * places them in its arrays, Front gathers items and Catalogue gathers fronts. Read goes the other
 * way, parsing the finished text and deserialising it into store front objects. The builders share
 * no state and insert text as it stands, so names, tags and class names must already be valid
 * inside a JSON string.
 */
#pragma once

#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <string>
#include <vector>

// Store catalogues for tests, written in the wire form the backend and the shipped catalogue use.

namespace StoreTestCatalogue
{

// members is the raw inside of a JSON object without braces; when it is empty the comma is left
// out too. "CoinPackage" with "Coins": 100 ends in StoreItems.CoinPackage", "Coins": 100}.
inline std::string Package(const char* className, const std::string& members)
{
    return std::string("{\"$classname\": \"KelnetClient.GrumRally2.StoreItems.") + className + "\"" +
           (members.empty() ? "" : ", " + members) + "}";
}
inline std::string Coins(int amount) { return Package("CoinPackage", "\"Coins\": " + std::to_string(amount)); }
inline std::string Gems(int amount) { return Package("GemPackage", "\"Gems\": " + std::to_string(amount)); }
inline std::string Tokens(int amount) { return Package("TokenPackage", "\"Tokens\": " + std::to_string(amount)); }
inline std::string InApp()
{
    // Written out in full because this class sits under Store.Core, not under the
    // GrumRally2.StoreItems prefix that Package adds.
    return "{\"$classname\": \"KelnetClient.Store.Core.InAppPurchaseCost\", \"iOS\": \"com.example.pack\"}";
}
inline std::string CoinReward(int amount) { return Package("CoinRewardPackage", "\"Coins\": " + std::to_string(amount)); }
inline std::string GemReward(int amount) { return Package("GemRewardPackage", "\"Gems\": " + std::to_string(amount)); }
inline std::string Count(const char* className, int count) { return Package(className, "\"Count\": " + std::to_string(count)); }
inline std::string Level(const char* className, int level) { return Package(className, "\"Level\": " + std::to_string(level)); }
inline std::string Tag(const char* tag) { return Package("ObjectTagRewardPackage", std::string("\"Tag\": \"") + tag + "\""); }

inline std::string Join(const std::vector<std::string>& parts)
{
    std::string out;
    // The separator depends on the text so far, so no parts give an empty string and thus an empty
    // JSON array. A part may itself be a joined run: "a, b" and "c" give "a, b, c", which lets a
    // caller pass several items as one element.
    for (const std::string& part : parts)
        out += (out.empty() ? "" : ", ") + part;
    return out;
}

inline std::string Item(int id, const std::string& name, const std::vector<std::string>& costs,
                        const std::vector<std::string>& rewards, bool enabled = true)
{
    // The flag is spelled out because std::to_string would turn a bool into 1 or 0 instead of a
    // JSON boolean.
    return "{\"$classname\": \"KelnetClient.Store.Core.StoreItem\", \"ItemId\": " + std::to_string(id) +
           ", \"Name\": \"" + name + "\", \"ItemEnabled\": " + (enabled ? "true" : "false") + ", \"Costs\": [" +
           Join(costs) + "], \"Rewards\": [" + Join(rewards) + "]}";
}

inline std::string Front(int id, const std::string& name, const std::vector<std::string>& items)
{
    return "{\"$classname\": \"KelnetClient.Store.Core.StoreFront\", \"StoreFrontId\": " + std::to_string(id) +
           ", \"Name\": \"" + name + "\", \"Items\": [" + Join(items) + "]}";
}

inline std::string Catalogue(const std::vector<std::string>& fronts)
{
    return "{\"$classname\": \"KelnetClient.Store.Core.GetStoreFrontsResponse\", \"StoreFronts\": [" + Join(fronts) +
           "]}";
}

// The fronts read from the wire form; null when it cannot be read (a number out of range among the reasons).
inline ScriptRuntime::ArrayOf<KelnetClient::Store::Core::StoreFront*>* Read(const std::string& catalogue)
{
    auto* members = ScriptRuntime::As<Game::JsonObject>(Game::Json::Deserialize(System::String::New(catalogue)));
    // The cast also yields null when the parsed value is something other than a JSON object.
    if (!members)
        return nullptr;
    auto* response = ScriptRuntime::New<KelnetClient::Store::Core::GetStoreFrontsResponse>();
    try
    {
        response->Deserialise(members);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        // A response filled only in part is dropped here; exceptions of other types still reach
        // the caller.
        return nullptr;
    }
    return response->StoreFronts;
}

}
