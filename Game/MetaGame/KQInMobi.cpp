#include "Game/MetaGame/KQInMobi.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace Game
{

namespace
{
constexpr const char* kInMobiNetwork = "inmobi";

System::String* InMobiUnit(System::String* unit)
{
    return unit ? unit : System::String::GetEmpty();
}
}

KQInMobi* KQInMobi::GetOrCreateGameObject(System::String* interstitialId, System::String* videoId,
                                          OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQInMobi>("KQInMobi", "InMobi", true, parent, interstitialId, videoId);
}

void KQInMobi::Init(System::String* interstitialId, System::String* videoId)
{
    LogAdWrapper("ZEBT - KQInMobi Init");
    _interstitialAvailable = false;
    _videoAvailable = false;
    _interstitialId = InMobiUnit(interstitialId);
    _videoId = InMobiUnit(videoId);
    LogAdWrapper("[KQAdverts] inmobi initialise android");
    LogAdWrapper("[KQAdverts] inmobi initialise done. loading interstitials");
    loadInterstitialWithAppId(_interstitialId);
    loadInterstitialWithAppId(_videoId);
    LogAdWrapper("[KQAdverts] inmobi initialise load interstitial calls made");
    LogAdWrapper("ZEBT - KQInMobi Init Complete");
}

bool KQInMobi::IsVideoUnit(System::String* unit)
{
    return System::String::Equals(unit, _videoId) && !System::String::Equals(unit, _interstitialId);
}

void KQInMobi::loadInterstitialWithAppId(System::String* unit)
{
    // Both units are interstitial units; the video unit's ads are videos, answered as the provider's videos.
    if (IsVideoUnit(unit))
        RequestNetworkAd(this, AdProvider::kRewardedVideo, kInMobiNetwork, &KQInMobi::OnVideoUnitAnswered);
    else
        RequestNetworkAd(this, AdProvider::kInterstitial, kInMobiNetwork, &KQInMobi::OnInterstitialUnitAnswered);
}

void KQInMobi::OnUnitAnswered(System::String* unit, bool filled)
{
    if (!filled)
        return onInterstitialFailed(unit);
    m_LoadedUnit = unit;
    onInterstitialLoaded(unit);
}

System::String* KQInMobi::getName()
{
    return ScriptRuntime::Literal<"InMobi">();
}

bool KQInMobi::isAvailable(AdType type)
{
    return AdKindReady(_isEnabled, type, _interstitialAvailable, _videoAvailable);
}

void KQInMobi::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
        return AnswerNotReady(callback);
    _callback = callback;
    presentInterstitial();
    (type == AdType::REWARDED_VIDEO ? _videoAvailable : _interstitialAvailable) = false;
}

void KQInMobi::presentInterstitial()
{
    System::String* unit = m_LoadedUnit;
    if (!unit)
        return onInterstitialDisplayFailed();
    m_LoadedUnit = nullptr;
    onInterstitialDisplayed();
    if (IsVideoUnit(unit) && PlayNetworkVideo(this, kInMobiNetwork, &KQInMobi::OnVideoUnitEnded))
        return;
    ShowNetworkInterstitial(this, IsVideoUnit(unit) ? &KQInMobi::OnVideoUnitClosed : &KQInMobi::OnInterstitialUnitClosed);
}

void KQInMobi::onInterstitialLoaded(System::String* unit)
{
    LogAdWrapper("[KQAdverts] inmobi ad cached: " + InMobiUnit(unit)->ToUtf8());
    if (IsVideoUnit(unit))
        _videoAvailable = true;
    _interstitialAvailable = true;
}

void KQInMobi::onInterstitialFailed(System::String* unit)
{
    LogAdWrapper("[KQAdverts] inmobi cache failed: " + InMobiUnit(unit)->ToUtf8());
    if (IsVideoUnit(unit))
        _videoAvailable = false;
    _interstitialAvailable = false;
}

void KQInMobi::onInterstitialDisplayFailed()
{
    LogAdWrapper("[KQAdverts] inmobi display failed");
}

void KQInMobi::onInterstitialDisplayed()
{
    LogAdWrapper("[KQAdverts] inmobi ad displayed");
}

void KQInMobi::onInterstitialDismissed(System::String* unit)
{
    LogAdWrapper("[KQAdverts] inmobi ad dismissed");
    loadInterstitialWithAppId(unit);
    ScriptRuntime::Ref<AdCallback> callback = _callback;
    _callback = nullptr;
    if (callback.Get())
        callback->Invoke(AdDisplayResult::Complete);
}

}

SCRIPT_DEFINE_CLASS(Game::KQInMobi, Game::SingletonBehaviourBase, "", "KQInMobi", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_AD_PROVIDER_MEMBERS();
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_interstitialId, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_videoId, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_interstitialAvailable, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_videoAvailable, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_callback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LoadedUnit, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(onInterstitialLoaded);
    SCRIPT_METHOD(onInterstitialFailed);
    SCRIPT_METHOD(onInterstitialDisplayFailed);
    SCRIPT_METHOD(onInterstitialDisplayed);
    SCRIPT_METHOD(onInterstitialDismissed);
    SCRIPT_METHOD(onInterstitialPressed);
}
