#pragma once

#include <cstdint>
#include <functional>

namespace KelnetClient
{
class BasicKelnetter;
}
namespace KelnetClient::Store::Cache
{
class GetStoreDataVersionResponse;
}
namespace KelnetClient::Store::Core
{
class GetStoreFrontsResponse;
}

// The store catalogue kept in the preferences, so the store works offline and from the first start: seeded from
// the catalogue the game ships when that is newer than the kept one, and replaced when the backend offers a newer
// revision this build accepts. Every request answers with exactly one catalogue, fresh or kept.

namespace Game
{

class StoreDataCacheManager
{
public:
    static constexpr const char* CACHED_STORE_DATA_VERSION_KEY = "CachedStoreData_Version";
    static constexpr const char* CACHED_STORE_DATA_STOREFRONTS_KEY = "CachedStoreData_GetStoreFrontsResponse";

    using Answer = std::function<void(KelnetClient::Store::Core::GetStoreFrontsResponse*)>;

    // Without a client the kept catalogue is answered at once; with one the backend is asked first.
    static void GetCachedStoreData(KelnetClient::BasicKelnetter* client, Answer callback);
    // The kept catalogue; null when there is none or it cannot be read (a log line says so).
    static KelnetClient::Store::Core::GetStoreFrontsResponse* FetchCurrentlyCachedGetStoreFrontsResponse();
    static void UpdateCurrentlyCachedGetStoreFrontsResponse(KelnetClient::Store::Core::GetStoreFrontsResponse* response,
                                                            int32_t revision);
    static void InitialisedShippedVersionOfCache();
    static bool CheckOnlineVersionIsNewerAndAcceptable(KelnetClient::Store::Cache::GetStoreDataVersionResponse* online);
    // The version the game ships; null when it is missing or cannot be read.
    static KelnetClient::Store::Cache::GetStoreDataVersionResponse* ShippedVersion();
};

}
