#pragma once

#include "Game/MetaGame/IAdProvider.h"
#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Enumerator.h"

#include <cstdint>

namespace OrrinEngine
{
class TextAsset;
}
namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}
namespace KelnetClient
{
class AuthenticatedKelnetter;
}
namespace KelnetClient::AdPriority::AdPriority
{
class GetAdPriorityResponse;
}

// The ad mediation: which ad networks fill which placement ("sector"), in the server's order, kept in the user
// settings and shipped with the game for when the backend cannot be asked. Each network named gets one wrapper
// under this object; showing an ad asks a sector's networks in order and shows the first that has one ready.

namespace Game
{

class KQAdSector : public System::Object
{
    SCRIPT_CLASS(KQAdSector)
public:
    using ProviderList = System::Collections::Generic::List<IAdProvider*>;

    KQAdSector() {}
    KQAdSector(System::String* name, AdType type, ScriptRuntime::ArrayOf<System::String*>* providerNames,
               ProviderList* plugins);

    bool isReady();
    // Failed when no network of the sector has an ad ready.
    void showAd(AdCallback* callback);
    System::String* get_sectorName() { return m_SectorName; }
    AdType get_sectorType() { return m_SectorType; }

    ProviderList* _providers = nullptr;
    System::String* m_SectorName = nullptr;
    AdType m_SectorType = AdType::INTERSTITIAL;
};

class KQAdverts : public SingletonScriptBehaviour<KQAdverts>
{
    SCRIPT_CLASS(KQAdverts)
public:
    using SectorTable = System::Collections::Generic::Dictionary<System::String*, KQAdSector*>;

    KQAdverts();

    void Awake();
    ScriptRuntime::Enumerator _DelayNetworkInit();
    void GetOrLoadPriorityList();
    void LoadCachedPriorityList();
    void HandlePrioritySetting(KelnetClient::AdPriority::AdPriority::GetAdPriorityResponse* response);
    bool isSectorAvailable(AdSector sector);
    void triggerSector(AdSector sector, AdCallback* callback);
    // True when the client version is above the flag's version.
    static bool checkAdBlacklistEnabled(System::String* flag);
    void initProviders(ScriptRuntime::ArrayOf<System::String*>* names);
    void initProvider(System::String* name);
    bool isCooldownActive();
    KQAdSector* findSector(AdSector sector);
    static System::String* SectorName(AdSector sector);
    static System::String* GetPlatformCode();
    // The developer overlay's entries, one per provider from m_Offset on: each shows the provider's switch and
    // readiness, and switches it.
    void VorrelUpdate();
    static void SetVorrelFunction(IAdProvider* provider, int32_t id);
    static void ReleaseLog(System::String* message);
    static void DebugLog(System::String* message);
    static void DebugLogWarning(System::String* message);
    static void DebugLogError(System::String* message);

    static constexpr const char* LOCAL_CACHE_KEY = "CachedAdvertPriorityList";
    static constexpr const char* VERSION_MAX_FLAG = "AD_VERSION_MAX=";
    static constexpr const char* VERSION_BLACKLIST_FLAG = "AD_VERSION_BLACKLIST=";
    static constexpr const char* AD_COOLDOWN_FLAG = "AD_COOLDOWN=";
    static constexpr const char* kClientVersion = "0.09.00.3543";

    System::DateTime _lastInterstitial;
    int32_t _cooldownTime = 0;
    KelnetClient::AuthenticatedKelnetter* _kelnet = nullptr;
    OrrinEngine::TextAsset* m_PreCachedPriorityList = nullptr;
    SectorTable* _adSectors = nullptr;
    KQAdSector::ProviderList* _adPlugins = nullptr;
    int32_t m_Offset = 0;
    // The flags of the last list handled, in received order.
    ScriptRuntime::ArrayOf<System::String*>* FLAGS_FROM_SERVER = nullptr;
};

}
