/*
 * Decides which ad network fills which placement, and shows the ads. At start a coroutine waits
 * for the backend, then a priority list is fetched or read from the kept or shipped copy. Each of
 * these ends in HandlePrioritySetting, which creates the network wrappers and rebuilds the sector
 * table. From then on isSectorAvailable and triggerSector look a sector up in that table, and the
 * sector picks its first ready wrapper. The wrappers sit in one list shared by the sectors and
 * outlast a rebuild, while the sectors are made anew with each list handled.
 */
#include "Game/MetaGame/KQAdverts.h"

#include "Game/Backend/KelnetClient/AdPriorityMessages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/MiniJson.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/Backend/Network/NetworkInitialiser.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/KQAdColony.h"
#include "Game/MetaGame/KQAdMob.h"
#include "Game/MetaGame/KQChartBoost.h"
#include "Game/MetaGame/KQFlurryAds.h"
#include "Game/MetaGame/KQInMobi.h"
#include "Game/MetaGame/KQOrrinAds.h"
#include "Game/MetaGame/KQVungle.h"
#include "Game/MetaGame/KQiAds.h"
#include "Game/Shared/BuildConfig.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/User.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/PeerText.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Services/Application.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace AdPriority = KelnetClient::AdPriority::AdPriority;

namespace
{
// Network names are compared in lower case, so "AdMob" in a list and "admob" in the code are the
// same; a null name becomes the empty string.
std::string KQAdvertsLower(String* text)
{
    std::string value = text ? text->ToUtf8() : std::string();
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return value;
}

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part. The
// result thus has at least one element, which lets a caller erase the first without a check.
std::vector<std::string> KQAdvertsSplit(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text)
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    return parts;
}

// Takes an optional sign followed by digits and nothing else, and leaves value untouched on
// failure: "09" gives 9, while "-" and "3b" are refused.
bool KQAdvertsParseInt(const std::string& text, long long& value)
{
    // At most 18 characters can pass, one digit fewer than the largest 64-bit integer has, so
    // stoll below cannot throw for range.
    if (text.empty() || text.size() > 18)
        return false;
    size_t start = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (start == text.size() || text.find_first_not_of("0123456789", start) != std::string::npos)
        return false;
    value = std::stoll(text);
    return true;
}

bool KQAdvertsReachable()
{
    return OrrinEngine::Application::get_internetReachability() != OrrinEngine::NetworkReachability::NotReachable;
}

}

// The order of providerNames becomes the order in which showAd tries the networks. A name without
// a wrapper drops out: "tapjoy", "Chartboost" with only a Chartboost wrapper present leaves one
// provider. The wrappers must therefore be created before the sector is.
KQAdSector::KQAdSector(String* name, AdType type, ScriptRuntime::ArrayOf<String*>* providerNames,
                       ProviderList* plugins)
{
    LogAdWrapper("ZEBT - Create Ad Sector " + Game::PeerTextForLog(name));
    m_SectorName = name;
    m_SectorType = type;
    _providers = ScriptRuntime::New<ProviderList>();
    for (int32_t i = 0; providerNames && i < providerNames->get_Length(); ++i)
    {
        const std::string wanted = KQAdvertsLower((*providerNames)[i]);
        for (int32_t p = 0; plugins && p < plugins->get_Count(); ++p)
            if (IAdProvider* plugin = plugins->get_Item(p); plugin && KQAdvertsLower(plugin->getName()) == wanted)
            {
                _providers->Add(plugin);
                break;
            }
    }
    LogAdWrapper("ZEBT - Create Ad Sector " + Game::PeerTextForLog(name) + " Complete");
}

// Asks the wrappers afresh on each call, because an ad can load or be used up in between. A sector
// in which no name found a wrapper answers false.
bool KQAdSector::isReady()
{
    for (int32_t i = 0; _providers && i < _providers->get_Count(); ++i)
        if (_providers->get_Item(i)->isAvailable(m_SectorType))
            return true;
    return false;
}

// Tests readiness again instead of relying on an earlier isReady, and hands the callback to the
// one provider chosen; that provider then owes the answer. "AdvertShown" is logged before the
// provider is asked, so it records the choice and not the outcome.
void KQAdSector::showAd(AdCallback* callback)
{
    for (int32_t i = 0; _providers && i < _providers->get_Count(); ++i)
    {
        IAdProvider* provider = _providers->get_Item(i);
        if (!provider->isAvailable(m_SectorType))
            continue;
        Ref<MetricsManager::Parameters> parameters = ScriptRuntime::New<MetricsManager::Parameters>();
        parameters->Add(Literal<"Network">(), provider->getName());
        parameters->Add(Literal<"Space">(), m_SectorName);
        MetricsManager::LogEventWithParameters(Literal<"AdvertShown">(), parameters.Get(), false);
        provider->showAd(m_SectorType, callback);
        return;
    }
    MetricsManager::LogEventWithParameter(Literal<"AdvertFailedToShow">(), Literal<"Space">(), m_SectorName);
    if (callback)
        callback->Invoke(AdDisplayResult::Failed);
}

// Starts a day in the past, 86400 s, so that a cooldown of up to a day does not hold back the
// first interstitial of a session.
KQAdverts::KQAdverts() : _lastInterstitial(System::DateTime::get_Now().Add(System::TimeSpan::FromDays(-1.0)))
{
}

void KQAdverts::Awake()
{
    SingletonScriptBehaviour<KQAdverts>::Awake();
    _adPlugins = ScriptRuntime::New<KQAdSector::ProviderList>();
    StartCoroutine(_DelayNetworkInit().GetEnumerator());
}

// Looks once a frame for the primary connectivity monitor and takes the game client when it
// appears. While seed addresses exist this wait has no time limit, and no list is loaded until it
// ends.
ScriptRuntime::Enumerator KQAdverts::_DelayNetworkInit()
{
    for (bool waited = false;; waited = true)
    {
        if (Network::ConnectivityMonitor::Primary != nullptr)
        {
            _kelnet = GetGameClient();
            break;
        }
        // A game given no backend nodes never links one: after a frame it takes the kept copies.
        if (waited && Network::NetworkInitialiser::SeedAddresses().empty())
            break;
        co_yield nullptr;
    }
    GetOrLoadPriorityList();
}

// Asks the backend for the list and falls back to the kept copy in three cases: no reachability,
// no client, or an answer with an error or without a response. The sector table changes only once
// HandlePrioritySetting runs, so in the meantime the earlier sectors stay usable.
void KQAdverts::GetOrLoadPriorityList()
{
    if (!KQAdvertsReachable())
    {
        LoadCachedPriorityList();
        return;
    }
    // The coroutine may have ended without a client, so the holder is asked as a second source.
    if (!_kelnet)
        if (IGameClientHolder* holder = GetGameClientHolder())
            _kelnet = holder->Client();
    if (!_kelnet)
    {
        LoadCachedPriorityList();
        return;
    }
    Ref<AdPriority::GetAdPriority> request = ScriptRuntime::New<AdPriority::GetAdPriority>(GetPlatformCode());
    Ref<KQAdverts> self = this;
    request->set_kelnetRequestCompleteCallback(System::Action<KelnetClient::KelnetRequest*>::FromLambda(
        [self](KelnetClient::KelnetRequest* answered)
        {
            // The reference held by the callback keeps the script object but not the behaviour
            // behind it, which may have been destroyed while the request was under way.
            if (!ObjectAlive(self.Get()))
                return;
            if (!answered->kelnetError.Get() && answered->kelnetResponse.Get())
            {
                if (auto* response = ScriptRuntime::As<AdPriority::GetAdPriorityResponse>(
                        reinterpret_cast<System::Object*>(answered->kelnetResponse.Get())))
                    self->HandlePrioritySetting(response);
            }
            else
                self->LoadCachedPriorityList();
        }));
    KelnetClient::BasicKelnetter::Options options;
    options.networkErrorAsKelnetError = true;
    _kelnet->Send(request.Get(), &options);
}

// Prefers the list kept in the user settings and turns to the shipped asset only when there is no
// such setting. Either way the text goes through HandlePrioritySetting, which stores it again, so
// a shipped list becomes the kept one.
void KQAdverts::LoadCachedPriorityList()
{
    String* text = nullptr;
    User* user = User::get_Instance();
    const bool cached = user && user->GetSetting(String::New(LOCAL_CACHE_KEY), text);
    if (!cached && ObjectAlive(m_PreCachedPriorityList))
    {
        text = nullptr;
        // The shipped asset is a JSON object with one member per platform code, whose value is
        // itself JSON held in a string. That is why the text found here is parsed a second time
        // below.
        if (auto* shipped = ScriptRuntime::As<JsonObject>(
                KelnetClient::MiniJSON::Json::Deserialize(m_PreCachedPriorityList->get_text())))
        {
            System::Object* platform = nullptr;
            if (shipped->TryGetValue(GetPlatformCode(), platform))
                text = ScriptRuntime::As<String>(platform);
        }
    }
    if (String::IsNullOrEmpty(text))
        return;
    auto* members = ScriptRuntime::As<JsonObject>(Json::Deserialize(text));
    if (!members)
    {
        DebugLogError(Literal<"The kept ad priority list cannot be read; the sectors stay as they are.">());
        return;
    }
    Ref<AdPriority::GetAdPriorityResponse> response = ScriptRuntime::New<AdPriority::GetAdPriorityResponse>();
    response->Deserialise(members);
    HandlePrioritySetting(response.Get());
}

// Applies one list: first the flags, then the sectors. The flags are read to the end before a
// sector is looked at, so the version and blacklist flags work in either order.
void KQAdverts::HandlePrioritySetting(AdPriority::GetAdPriorityResponse* response)
{
    if (!response)
        return;
    const std::string flagsText = response->AdFlags ? response->AdFlags->ToUtf8() : std::string();
    const std::vector<std::string> flags =
        response->AdFlags ? KQAdvertsSplit(flagsText, ',') : std::vector<std::string>();
    FLAGS_FROM_SERVER = ScriptRuntime::ArrayOf<String*>::New(int32_t(flags.size()));
    bool blacklistOn = false;
    std::vector<std::string> blacklist;
    bool hasBlacklist = false;
    for (size_t i = 0; i < flags.size(); ++i)
    {
        const std::string& flag = flags[i];
        (*FLAGS_FROM_SERVER)[int32_t(i)] = String::New(flag);
        // Prefixes must stand at the very start and parts are not trimmed, so a flag written with
        // a space after the comma matches none of the three. It still goes into FLAGS_FROM_SERVER.
        if (flag.rfind(VERSION_MAX_FLAG, 0) == 0)
            blacklistOn = checkAdBlacklistEnabled(String::New(flag));
        else if (flag.rfind(VERSION_BLACKLIST_FLAG, 0) == 0)
        {
            blacklist = KQAdvertsSplit(flag, '|');
            // The first part holds the flag's own prefix.
            // "AD_VERSION_BLACKLIST=|SaveMe|StartBoost" leaves SaveMe and StartBoost.
            blacklist.erase(blacklist.begin());
            hasBlacklist = true;
        }
        else if (flag.rfind(AD_COOLDOWN_FLAG, 0) == 0)
        {
            long long seconds = 0;
            const bool whole = KQAdvertsParseInt(flag.substr(std::string(AD_COOLDOWN_FLAG).size()), seconds);
            // "AD_COOLDOWN=90" gives 90 s; "AD_COOLDOWN=90s" or a number beyond 32 bits gives 0. A
            // list without this flag leaves the previous cooldown in force.
            _cooldownTime = whole && seconds >= INT32_MIN && seconds <= INT32_MAX ? int32_t(seconds) : 0;
        }
    }
    // Stored before the rebuild, so the list is kept even if a repeated sector name ends the loop
    // early.
    if (User* user = User::get_Instance())
        user->SetSetting(String::New(LOCAL_CACHE_KEY), response->Serialise());
    if (!_adSectors)
        _adSectors = ScriptRuntime::New<SectorTable>();
    // Only the sectors are dropped. The wrappers in _adPlugins stay, along with the ads they have
    // loaded, and are matched again by name.
    _adSectors->Clear();
    for (int32_t i = 0; response->Sectors && i < response->Sectors->get_Length(); ++i)
    {
        AdPriority::AdSector* record = (*response->Sectors)[i];
        if (!record || !record->Name)
            continue;
        const std::string name = record->Name->ToUtf8();
        if (name == "GeneralVideo" || !record->_providers || record->_providers->get_Length() == 0)
            continue;
        // A blacklisted sector is left out only if the version flag switched the blacklist on; a
        // blacklist on its own has no effect. The skip comes before initProviders, so the record
        // creates no wrappers either.
        if (hasBlacklist && blacklistOn && std::find(blacklist.begin(), blacklist.end(), name) != blacklist.end())
            continue;
        // Must come before the sector is built, as its constructor only picks from wrappers that
        // already exist.
        initProviders(record->_providers);
        if (_adPlugins->get_Count() == 0)
            continue;
        // A second record of a name ends the rebuild: the sectors before it stay.
        if (_adSectors->ContainsKey(record->Name))
        {
            DebugLogError(String::New("The ad priority list names the sector " + Game::PeerTextForLog(name) + " twice"));
            return;
        }
        // The type follows from the name: "GeneralInterstitial" contains the word and becomes
        // INTERSTITIAL, while "SaveMe" does not and becomes REWARDED_VIDEO.
        const AdType type = name.find("Interstitial") != std::string::npos ? AdType::INTERSTITIAL : AdType::REWARDED_VIDEO;
        _adSectors->Add(record->Name,
                        ScriptRuntime::New<KQAdSector>(record->Name, type, record->_providers, _adPlugins));
    }
}

// Compares part by part from the left, and the first difference decides. With the client at
// 0.09.00.3543, "AD_VERSION_MAX=0.08.5" gives true, since 9 is above 8, and "AD_VERSION_MAX=0.10"
// gives false, since 9 is below 10.
bool KQAdverts::checkAdBlacklistEnabled(String* flag)
{
    const std::string text = flag ? flag->ToUtf8() : std::string();
    const std::string prefix = VERSION_MAX_FLAG;
    const std::vector<std::string> maximum =
        KQAdvertsSplit(text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text, '.');
    const std::vector<std::string> client = KQAdvertsSplit(kClientVersion, '.');
    for (size_t i = 0; i < maximum.size() && i < client.size(); ++i)
    {
        long long most = 0;
        long long have = 0;
        // A part that is not a number on either side is passed over and the next pair decides.
        if (!KQAdvertsParseInt(maximum[i], most) || !KQAdvertsParseInt(client[i], have))
            continue;
        if (have < most)
            return false;
        if (have > most)
            return true;
    }
    // Equal versions end here, as do those equal as far as the shorter one goes: a maximum of 0.09
    // does not switch the blacklist on for 0.09.00.3543.
    return false;
}

void KQAdverts::initProviders(ScriptRuntime::ArrayOf<String*>* names)
{
    // HandlePrioritySetting reads the count right after this call, so the list must exist even
    // when no wrapper could be made.
    if (!_adPlugins)
        _adPlugins = ScriptRuntime::New<KQAdSector::ProviderList>();
    for (int32_t i = 0; names && i < names->get_Length(); ++i)
        initProvider((*names)[i]);
}

// Creates the wrapper of a network unless the list already has one. The lower-case name tested
// below must equal the wrapper's getName() in lower case; otherwise the next sector naming that
// network would add the wrapper again.
void KQAdverts::initProvider(String* name)
{
    const std::string wanted = KQAdvertsLower(name);
    for (int32_t i = 0; i < _adPlugins->get_Count(); ++i)
        if (KQAdvertsLower(_adPlugins->get_Item(i)->getName()) == wanted)
            return;
    const auto config = [](const char* key) { return BuildConfig::GetData(String::New(key)); };
    OrrinEngine::Transform* parent = get_transform().Get();
    IAdProvider* created = nullptr;
    if (wanted == "admob")
        created = KQAdMob::GetOrCreateGameObject(config("AdMobID"), parent);
    else if (wanted == "adcolony")
        created = KQAdColony::GetOrCreateGameObject(config("Version"), config("AdColonyKey"), config("AdColonyZone"),
                                                    parent);
    else if (wanted == "chartboost")
        created = KQChartBoost::GetOrCreateGameObject(config("ChartboostID"), config("ChartboostSignature"), parent);
    else if (wanted == "flurry")
        created = KQFlurryAds::GetOrCreateGameObject(config("FlurryKey"), config("FlurryInterstitialSpace"),
                                                     config("FlurryVideoSpace"), parent);
    else if (wanted == "inmobi" && KQAdvertsReachable())
        created = KQInMobi::GetOrCreateGameObject(config("InMobiID"), config("InMobiVideoID"), parent);
    else if (wanted == "orrinads")
        created = KQOrrinAds::GetOrCreateGameObject(config("OrrinAdsID"), config("OrrinAdsZone"), parent);
    else if (wanted == "vungle")
        created = KQVungle::GetOrCreateGameObject(config("VungleKey"), parent);
    else if (wanted == "iads")
        created = KQiAds::GetOrCreateGameObject(parent);
    // Any other network ("applovin", "tapjoy") has no wrapper.
    if (created)
        _adPlugins->Add(created);
}

// The cooldown applies to interstitials alone; rewarded sectors depend only on reachability and on
// a ready provider.
bool KQAdverts::isSectorAvailable(AdSector sector)
{
    if (!KQAdvertsReachable())
        return false;
    if (sector == AdSector::INTERSTITIAL && isCooldownActive())
        return false;
    KQAdSector* found = findSector(sector);
    return found && found->isReady();
}

bool KQAdverts::isCooldownActive()
{
    const double since = System::DateTime::get_Now().Subtract(_lastInterstitial).get_TotalSeconds();
    // With a cooldown of 90 s, 89 s since the last interstitial is still active and 90 s is not.
    // If the clock was set back, the difference is negative and the cooldown stays active even at
    // 0 s.
    return !(since >= double(_cooldownTime));
}

// These strings are the keys of _adSectors and must match the record names in the priority list
// exactly. A value without a name gives null, which findSector treats as not found.
String* KQAdverts::SectorName(AdSector sector)
{
    switch (sector)
    {
    case AdSector::INTERSTITIAL: return Literal<"GeneralInterstitial">();
    case AdSector::SAVE_ME: return Literal<"SaveMe">();
    case AdSector::START_BOOST: return Literal<"StartBoost">();
    case AdSector::MENU_OFFERS: return Literal<"MenuRewards">();
    }
    return nullptr;
}

KQAdSector* KQAdverts::findSector(AdSector sector)
{
    KQAdSector* found = nullptr;
    String* name = SectorName(sector);
    if (_adSectors && name && _adSectors->TryGetValue(name, found))
        return found;
    return nullptr;
}

// Tests neither reachability nor the cooldown; those belong to isSectorAvailable. A missing or
// unready sector answers Failed at once, before the music or the cooldown is touched.
void KQAdverts::triggerSector(AdSector sector, AdCallback* callback)
{
    Ref<KQAdSector> found = findSector(sector);
    if (!found.Get() || !found->isReady())
    {
        if (callback)
            callback->Invoke(AdDisplayResult::Failed);
        return;
    }
    const bool interstitial = sector == AdSector::INTERSTITIAL;
    // The cooldown runs from the moment of triggering, not from the dismissal of the ad.
    if (interstitial)
        _lastInterstitial = System::DateTime::get_Now();
    else if (MusicBehaviour* music = MusicBehaviour::get_Instance())
        music->PauseMusic(true);
    // The provider may answer long after this method has returned, so the wrapping callback holds
    // its own reference. It resumes the music before it passes the result on.
    Ref<AdCallback> outer = callback;
    found->showAd(AdCallback::FromLambda([outer, interstitial](AdDisplayResult result) {
        if (!interstitial)
            if (MusicBehaviour* music = MusicBehaviour::get_Instance())
                music->PauseMusic(false);
        if (outer.Get())
            outer->Invoke(result);
    }));
}

// Serves both as the argument of the priority request and as the member name looked up in the
// shipped list, so the two must agree on it.
String* KQAdverts::GetPlatformCode()
{
    return Literal<"iOS">();
}

// Ids follow the list order from m_Offset: an offset of 10 with three providers gives 10, 11 and
// 12.
void KQAdverts::VorrelUpdate()
{
    for (int32_t i = 0; _adPlugins && i < _adPlugins->get_Count(); ++i)
        SetVorrelFunction(_adPlugins->get_Item(i), i + m_Offset);
}

void KQAdverts::SetVorrelFunction(IAdProvider* provider, int32_t id)
{
    // Readiness is asked with the provider switched on, so the label shows what switching it on would offer.
    const bool enabled = provider->isEnabled();
    provider->setEnabled(true);
    const auto ready = [provider](AdType type) { return provider->isAvailable(type) ? "1" : "0"; };
    const std::string label = ScriptRuntime::ToUtf8(provider->getName()) + (enabled ? "(on): " : "(off): ") +
                              "(Int: " + ready(AdType::INTERSTITIAL) + "), (Vid: " + ready(AdType::REWARDED_VIDEO) +
                              "), (Wall: " + ready(AdType::OFFERWALL) + ")";
    // Put back before the entry is registered, so that the callback flips the provider's real
    // switch and not the one set for the readiness test.
    provider->setEnabled(enabled);
    // The label is fixed text, for example "Name(on): (Int: 1), (Vid: 0), (Wall: 0)", so the
    // callback has all entries registered anew after a switch.
    Vorrel::AddFunction(id, String::New(label),
                        CustomFunctionCallback::FromLambda<CustomFunctionCallback>(
                            [provider]
                            {
                                provider->setEnabled(!provider->isEnabled());
                                KQAdverts* adverts = get_Instance();
                                if (OrrinEngine::Object::op_Implicit(adverts))
                                    adverts->VorrelUpdate();
                            }));
}

// Writes the same as DebugLog; warnings and errors go to their own Vorrel calls with the same
// prefix.
void KQAdverts::ReleaseLog(String* message)
{
    Vorrel::Log(String::Concat(Literal<"[Advert]">(), message));
}

void KQAdverts::DebugLog(String* message)
{
    Vorrel::Log(String::Concat(Literal<"[Advert]">(), message));
}

void KQAdverts::DebugLogWarning(String* message)
{
    Vorrel::LogWarning(String::Concat(Literal<"[Advert]">(), message));
}

void KQAdverts::DebugLogError(String* message)
{
    Vorrel::LogError(String::Concat(Literal<"[Advert]">(), message));
}

}

SCRIPT_DEFINE_CLASS(Game::KQAdSector, System::Object, "", "KQAdSector", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(_providers, kFieldPrivate);
    SCRIPT_FIELD(m_SectorName, kFieldPrivate);
    SCRIPT_FIELD(m_SectorType, kFieldPrivate);
    SCRIPT_METHOD(isReady);
    SCRIPT_METHOD(showAd);
    SCRIPT_METHOD(get_sectorName);
    SCRIPT_METHOD(get_sectorType);
}

SCRIPT_DEFINE_CLASS(Game::KQAdverts, Game::SingletonBehaviourBase, "", "KQAdverts", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(_lastInterstitial, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_cooldownTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_kelnet, kFieldPrivate | kFieldNotSerialized);
    // This field and m_Offset are registered without the not-serialized flag of the others; the
    // methods above read them but do not assign them.
    SCRIPT_FIELD(m_PreCachedPriorityList);
    SCRIPT_FIELD(_adSectors, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_adPlugins, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Offset);
    SCRIPT_METHOD(VorrelUpdate);
    SCRIPT_FIELD(FLAGS_FROM_SERVER, kFieldPublic | kFieldNotSerialized);
    SCRIPT_METHOD(_DelayNetworkInit);
    SCRIPT_METHOD(GetOrLoadPriorityList);
    SCRIPT_METHOD(LoadCachedPriorityList);
    SCRIPT_METHOD(HandlePrioritySetting);
    SCRIPT_METHOD(isSectorAvailable);
    SCRIPT_METHOD(triggerSector);
    SCRIPT_METHOD(checkAdBlacklistEnabled);
    SCRIPT_METHOD(initProviders);
    SCRIPT_METHOD(initProvider);
    SCRIPT_METHOD(isCooldownActive);
    SCRIPT_METHOD(findSector);
    SCRIPT_METHOD(GetPlatformCode);
}
