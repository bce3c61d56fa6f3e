#include "Game/MetaGame/KQAdColony.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace Game
{

namespace
{
constexpr const char* kAdColonyNetwork = "adcolony";
}

KQAdColony* KQAdColony::GetOrCreateGameObject(System::String* appVersion, System::String* appId,
                                              System::String* zoneId, OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQAdColony>("KQAdColony", "KQAdColony", true, parent, appVersion, appId, zoneId);
}

void KQAdColony::Init(System::String*, System::String*, System::String* zoneId)
{
    LogAdWrapper("ZEBT - KQAdColony Init");
    _adAvailable = false;
    _zoneId = zoneId;
    CacheZoneVideo();
    LogAdWrapper("ZEBT - AdColony Init Complete");
}

void KQAdColony::CacheZoneVideo()
{
    RequestNetworkAd(this, AdProvider::kRewardedVideo, kAdColonyNetwork, &KQAdColony::OnZoneVideoCached);
}

void KQAdColony::OnZoneVideoCached(bool filled, const std::string&)
{
    m_ZoneVideoCached = filled;
    onAdAvailabilityChanged(filled);
}

System::String* KQAdColony::getName()
{
    return ScriptRuntime::Literal<"AdColony">();
}

bool KQAdColony::isAvailable(AdType type)
{
    return AdKindReady(_isEnabled, type, false, _adAvailable && m_ZoneVideoCached);
}

void KQAdColony::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
        return AnswerNotReady(callback);
    _callback = callback;
    m_ZoneVideoCached = false;
    if (!PlayNetworkVideo(this, kAdColonyNetwork, &KQAdColony::OnVideoEnded))
        onVideoResult(false);
}

void KQAdColony::OnVideoEnded(double watched, double length)
{
    onVideoResult(watched >= length);
    CacheZoneVideo();
}

void KQAdColony::onAdAvailabilityChanged(bool available)
{
    LogAdWrapper(std::string("[KQAdverts] AdColony ad available: ") + (available ? "True" : "False"));
    _adAvailable = available;
}

void KQAdColony::onVideoResult(bool success)
{
    ScriptRuntime::Ref<AdCallback> callback = _callback;
    _callback = nullptr;
    if (callback.Get())
        callback->Invoke(success ? AdDisplayResult::Complete : AdDisplayResult::Failed);
}

}

SCRIPT_DEFINE_CLASS(Game::KQAdColony, Game::SingletonBehaviourBase, "", "KQAdColony", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_AD_PROVIDER_MEMBERS();
    SCRIPT_FIELD(m_ZoneVideoCached, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_adAvailable, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_zoneId, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_callback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(onAdAvailabilityChanged);
    SCRIPT_METHOD(onVideoResult);
}
