#include "Game/MetaGame/KQOrrinAds.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace Game
{

namespace
{
constexpr const char* kOrrinAdsNetwork = "orrinads";
}

KQOrrinAds* KQOrrinAds::GetOrCreateGameObject(System::String* gameId, System::String* zoneId,
                                              OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQOrrinAds>("KQOrrinAds", "KQOrrinAds", true, parent, gameId, zoneId);
}

void KQOrrinAds::Init(System::String*, System::String* zoneId)
{
    LogAdWrapper("ZEBT - KQOrrinAds Init");
    if (isSupported())
    {
        _zoneId = zoneId;
        // Pre-caching allowed and the service initialised with test mode off: it caches the zone's video.
        m_Initialised = true;
        CacheZone();
    }
    LogAdWrapper("ZEBT - KQOrrinAds Init Complete");
}

void KQOrrinAds::CacheZone()
{
    RequestNetworkAd(this, AdProvider::kRewardedVideo, kOrrinAdsNetwork, &KQOrrinAds::OnZoneAnswered);
}

System::String* KQOrrinAds::getName()
{
    return ScriptRuntime::Literal<"OrrinAds">();
}

bool KQOrrinAds::isAvailable(AdType type)
{
    return AdKindReady(_isEnabled, type, false, isSupported() && m_Initialised && m_ZoneReady);
}

void KQOrrinAds::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
        return AnswerNotReady(callback);
    _callback = callback;
    m_ZoneReady = false;
    if (!PlayNetworkVideo(this, kOrrinAdsNetwork, &KQOrrinAds::OnVideoEnded))
        adDisplayCallback(ShowResult::Failed);
}

void KQOrrinAds::OnVideoEnded(double watched, double length)
{
    CacheZone();
    adDisplayCallback(watched >= length ? ShowResult::Finished : ShowResult::Skipped);
}

void KQOrrinAds::adDisplayCallback(ShowResult result)
{
    if (!_callback)
        return;
    if (result == ShowResult::Finished)
        _callback->Invoke(AdDisplayResult::Complete);
    else if (result == ShowResult::Skipped)
        _callback->Invoke(AdDisplayResult::Skipped);
    else if (result == ShowResult::Failed)
        _callback->Invoke(AdDisplayResult::Failed);
}

}

SCRIPT_DEFINE_CLASS(Game::KQOrrinAds, Game::SingletonBehaviourBase, "", "KQOrrinAds", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_AD_PROVIDER_MEMBERS();
    SCRIPT_FIELD(m_Initialised, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ZoneReady, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_zoneId, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_callback, kFieldPrivate | kFieldNotSerialized);
}
