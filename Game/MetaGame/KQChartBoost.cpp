#include "Game/MetaGame/KQChartBoost.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace Game
{

namespace
{
constexpr const char* kChartboostNetwork = "chartboost";
// What the local client grants for a completed rewarded video.
constexpr int32_t kChartboostReward = 1;

std::string ChartboostText(System::String* text)
{
    return text ? text->ToUtf8() : std::string();
}
}

KQChartBoost* KQChartBoost::GetOrCreateGameObject(System::String* appId, System::String* appSignature,
                                                  OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQChartBoost>("KQChartBoost", "KQChartBoost", true, parent, appId, appSignature);
}

void KQChartBoost::Init(System::String*, System::String*)
{
    LogAdWrapper("ZEBT - KQChartBoost Init");
    cacheInterstitial();
    cacheRewardedVideo();
    LogAdWrapper("ZEBT - KQChartBoost Init Complete");
}

void KQChartBoost::cacheInterstitial()
{
    RequestNetworkAd(this, AdProvider::kInterstitial, kChartboostNetwork, &KQChartBoost::OnInterstitialAnswered);
}

void KQChartBoost::OnInterstitialAnswered(bool filled, const std::string& error)
{
    m_InterstitialCached = filled;
    System::String* location = System::String::New(INTERSTITIAL_NAME);
    if (filled)
        onInterstitialCached(location);
    else
        onInterstitialCacheFailed(location, System::String::New(error));
}

void KQChartBoost::cacheRewardedVideo()
{
    RequestNetworkAd(this, AdProvider::kRewardedVideo, kChartboostNetwork, &KQChartBoost::OnVideoAnswered);
}

void KQChartBoost::OnVideoAnswered(bool filled, const std::string& error)
{
    m_VideoCached = filled;
    System::String* location = System::String::New(VIDEO_NAME);
    if (filled)
        onRewardedVideoCached(location);
    else
        onRewardedVideoCacheFailed(location, System::String::New(error));
}

System::String* KQChartBoost::getName()
{
    return ScriptRuntime::Literal<"Chartboost">();
}

bool KQChartBoost::isAvailable(AdType type)
{
    return AdKindReady(_isEnabled, type, m_InterstitialCached, m_VideoCached);
}

void KQChartBoost::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
        return AnswerNotReady(callback);
    _callback = callback;
    if (type == AdType::REWARDED_VIDEO)
        showRewardedVideo();
    else
        showInterstitial();
}

void KQChartBoost::showInterstitial()
{
    m_InterstitialCached = false;
    ShowNetworkInterstitial(this, &KQChartBoost::OnInterstitialClosed);
}

void KQChartBoost::OnInterstitialClosed()
{
    onInterstitialDismissed(System::String::New(INTERSTITIAL_NAME));
}

void KQChartBoost::showRewardedVideo()
{
    m_VideoCached = false;
    if (!PlayNetworkVideo(this, kChartboostNetwork, &KQChartBoost::OnVideoEnded))
        onRewardedVideoDismissed(System::String::New(VIDEO_NAME));
}

void KQChartBoost::OnVideoEnded(double watched, double length)
{
    System::String* location = System::String::New(VIDEO_NAME);
    if (watched >= length)
        onRewardedVideoCompleted(location, kChartboostReward);
    onRewardedVideoDismissed(location);
}

void KQChartBoost::onInterstitialCached(System::String*)
{
    LogAdWrapper("[KQAdverts] Chartboost interstitial cached");
}

void KQChartBoost::onInterstitialCacheFailed(System::String*, System::String* error)
{
    LogAdWrapper("[KQAdverts] Chartboost interstitial failed: " + ChartboostText(error));
}

void KQChartBoost::onInterstitialDismissed(System::String* location)
{
    LogAdWrapper("[KQAdverts] Chartboost interstitial dismissed: " + ChartboostText(location));
    ScriptRuntime::Ref<AdCallback> callback = _callback;
    _callback = nullptr;
    if (!m_InterstitialCached)
        cacheInterstitial();
    if (callback.Get())
        callback->Invoke(AdDisplayResult::Complete);
}

void KQChartBoost::onMoreAppsCached(System::String*)
{
    LogAdWrapper("[KQAdverts] Chartboost more apps cached");
}

void KQChartBoost::onMoreAppsCacheFailed(System::String*, System::String* error)
{
    LogAdWrapper("[KQAdverts] Chartboost more apps failed: " + ChartboostText(error));
}

void KQChartBoost::onMoreAppsDismissed(System::String* location)
{
    LogAdWrapper("[KQAdverts] Chartboost more apps dismissed: " + ChartboostText(location));
}

void KQChartBoost::onRewardedVideoCached(System::String*)
{
    LogAdWrapper("[KQAdverts] Chartboost rewarded video cached");
}

void KQChartBoost::onRewardedVideoCacheFailed(System::String*, System::String* error)
{
    LogAdWrapper("[KQAdverts] Chartboost rewarded video failed: " + ChartboostText(error));
}

void KQChartBoost::onRewardedVideoDismissed(System::String* location)
{
    LogAdWrapper("[KQAdverts] Chartboost rewarded vide dismissed: " + ChartboostText(location));
    ScriptRuntime::Ref<AdCallback> callback = _callback;
    const bool rewarded = _didReceiveReward;
    _callback = nullptr;
    _didReceiveReward = false;
    if (!m_VideoCached)
        cacheRewardedVideo();
    if (callback.Get())
        callback->Invoke(rewarded ? AdDisplayResult::Complete : AdDisplayResult::Skipped);
}

void KQChartBoost::onRewardedVideoCompleted(System::String*, int32_t reward)
{
    LogAdWrapper("[KQAdverts] Chartboost rewarded video completed: " + std::to_string(reward));
    _didReceiveReward = true;
}

}

SCRIPT_DEFINE_CLASS(Game::KQChartBoost, Game::SingletonBehaviourBase, "", "KQChartBoost", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_AD_PROVIDER_MEMBERS();
    SCRIPT_FIELD(m_InterstitialCached, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_VideoCached, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_callback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_didReceiveReward, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(onInterstitialCached);
    SCRIPT_METHOD(onInterstitialCacheFailed);
    SCRIPT_METHOD(onInterstitialDismissed);
    SCRIPT_METHOD(onMoreAppsCached);
    SCRIPT_METHOD(onMoreAppsCacheFailed);
    SCRIPT_METHOD(onMoreAppsDismissed);
    SCRIPT_METHOD(onRewardedVideoCached);
    SCRIPT_METHOD(onRewardedVideoCacheFailed);
    SCRIPT_METHOD(onRewardedVideoDismissed);
    SCRIPT_METHOD(onRewardedVideoCompleted);
}
