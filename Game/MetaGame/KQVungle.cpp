#include "Game/MetaGame/KQVungle.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <cstdio>

namespace Game
{

namespace
{
constexpr const char* kVungleNetwork = "vungle";
}

KQVungle* KQVungle::GetOrCreateGameObject(System::String* appId, OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQVungle>("KQVungle", "KQVungle", true, parent, appId);
}

void KQVungle::Init(System::String*)
{
    LogAdWrapper("ZEBT - KQVungle Init");
    CacheAdvert();
    LogAdWrapper("ZEBT - KQVungle Init Complete");
}

void KQVungle::CacheAdvert()
{
    RequestNetworkAd(this, AdProvider::kRewardedVideo, kVungleNetwork, &KQVungle::OnAdvertAnswered);
}

void KQVungle::OnAdvertAnswered(bool filled, const std::string&)
{
    if (!filled)
        return;
    m_AdvertCached = true;
    onCachedAdAvailable();
}

System::String* KQVungle::getName()
{
    return ScriptRuntime::Literal<"Vungle">();
}

bool KQVungle::isAvailable(AdType type)
{
    return AdKindReady(_isEnabled, type, false, m_AdvertCached);
}

void KQVungle::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
        return AnswerNotReady(callback);
    _callback = callback;
    playAd(true, System::String::GetEmpty());
}

void KQVungle::playAd(bool, System::String*)
{
    m_AdvertCached = false;
    if (PlayNetworkVideo(this, kVungleNetwork, &KQVungle::OnVideoEnded))
        onAdStarted();
    else
        onAdViewed(0.0, AdProvider::Shared().GetConfig().VideoLength(kVungleNetwork));
}

void KQVungle::OnVideoEnded(double watched, double duration)
{
    onAdEnded();
    CacheAdvert();
    onAdViewed(watched, duration);
}

void KQVungle::onAdStarted()
{
    LogAdWrapper("[KQAdverts] Vungle ad started");
}

void KQVungle::onAdEnded()
{
    LogAdWrapper("[KQAdverts] Vungle ad ended");
}

void KQVungle::onCachedAdAvailable()
{
    LogAdWrapper("[KQAdverts] Vungle cached an ad");
}

void KQVungle::onAdViewed(double watched, double duration)
{
    char line[128];
    std::snprintf(line, sizeof line, "[KQAdverts] Vungle ad was viewed: (Watched) %g  (duration)%g", watched, duration);
    LogAdWrapper(line);
    if (_callback)
        _callback->Invoke(watched < duration - 1.0 ? AdDisplayResult::Failed : AdDisplayResult::Complete);
}

}

SCRIPT_DEFINE_CLASS(Game::KQVungle, Game::SingletonBehaviourBase, "", "KQVungle", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_AD_PROVIDER_MEMBERS();
    SCRIPT_FIELD(m_AdvertCached, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_callback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(onAdStarted);
    SCRIPT_METHOD(onAdEnded);
    SCRIPT_METHOD(onAdViewed);
    SCRIPT_METHOD(onCachedAdAvailable);
}
