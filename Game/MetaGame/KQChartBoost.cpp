/*
 * Connects the shared Chartboost client to the ad provider interface. Init starts the client,
 * subscribes to its events and asks for one ad of each kind. showAd then stores the callback and
 * shows a cached ad, and the dismissal event answers that callback after asking for the next ad.
 * For a video, the completion event sets a flag in between, which decides the result. The stored
 * callback is one slot shared by both kinds.
 */
#include "Game/MetaGame/KQChartBoost.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/ChartboostClient.h"

namespace Game
{

namespace
{
// Only the address of this constant matters: it identifies this wrapper's subscriptions to the
// client's events, and being static it is the same on every Init.
constexpr char kChartboostOwner = 0;

// Turns a null text into an empty one, so the handlers can append it to a log line without a test.
std::string ChartboostText(System::String* text)
{
    return text ? text->ToUtf8() : std::string();
}

ChartboostClient& Chartboost()
{
    return ChartboostClient::Shared();
}
}

KQChartBoost* KQChartBoost::GetOrCreateGameObject(System::String* appId, System::String* appSignature,
                                                  OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQChartBoost>("KQChartBoost", "KQChartBoost", true, parent, appId, appSignature);
}

// The order matters: the client is initialised first, and the handlers are subscribed before the
// two cache requests, so that the answers to these find them in place.
void KQChartBoost::Init(System::String* appId, System::String* appSignature)
{
    LogAdWrapper("ZEBT - KQChartBoost Init");
    Chartboost().init(std::string(), std::string(), AdWrapperText(appId), AdWrapperText(appSignature), true);
    SubscribeToClient();
    Chartboost().cacheInterstitial(INTERSTITIAL_NAME);
    Chartboost().cacheRewardedVideo(VIDEO_NAME);
    LogAdWrapper("ZEBT - KQChartBoost Init Complete");
}

// Connects each client event to the member function that handles it. The two helpers cover the
// common shapes, location alone and location with error, and convert the client's strings to
// script strings on the way.
void KQChartBoost::SubscribeToClient()
{
    ChartboostClient& client = Chartboost();
    const void* owner = &kChartboostOwner;
    using Location = const std::string&;
    // The inner lambda copies the handler pointer because it is called long after this helper has
    // returned. It calls the handler on the object ForLiveWrapper passes in and not on a captured
    // this.
    const auto located = [this, owner](AdClientEvent<Location>& event, void (KQChartBoost::*handler)(System::String*))
    {
        SubscribeWrapper(event, owner,
                         ForLiveWrapper(this, [handler](KQChartBoost* live, Location location)
                                        { (live->*handler)(AdClientText(location)); }));
    };
    const auto failed = [this, owner](AdClientEvent<Location, const std::string&>& event,
                                      void (KQChartBoost::*handler)(System::String*, System::String*))
    {
        SubscribeWrapper(event, owner,
                         ForLiveWrapper(this, [handler](KQChartBoost* live, Location location, const std::string& error)
                                        { (live->*handler)(AdClientText(location), AdClientText(error)); }));
    };
    located(client.didCacheInterstitialEvent, &KQChartBoost::onInterstitialCached);
    failed(client.didFailToCacheInterstitialEvent, &KQChartBoost::onInterstitialCacheFailed);
    located(client.didFinishInterstitialEvent, &KQChartBoost::onInterstitialDismissed);
    located(client.didCacheMoreAppsEvent, &KQChartBoost::onMoreAppsCached);
    failed(client.didFailToCacheMoreAppsEvent, &KQChartBoost::onMoreAppsCacheFailed);
    located(client.didFinishMoreAppsEvent, &KQChartBoost::onMoreAppsDismissed);
    located(client.didCacheRewardedVideoEvent, &KQChartBoost::onRewardedVideoCached);
    failed(client.didFailToLoadRewardedVideoEvent, &KQChartBoost::onRewardedVideoCacheFailed);
    located(client.didFinishRewardedVideoEvent, &KQChartBoost::onRewardedVideoDismissed);
    // Subscribed by hand, since this event also carries an integer reward and fits neither helper.
    SubscribeWrapper(client.didCompleteRewardedVideoEvent, owner,
                     ForLiveWrapper(this, [](KQChartBoost* live, Location location, int32_t reward)
                                    { live->onRewardedVideoCompleted(AdClientText(location), reward); }));
}

System::String* KQChartBoost::getName()
{
    return ScriptRuntime::Literal<"Chartboost">();
}

// Both cache queries run whatever the type; AdKindReady picks the answer from them together with
// the switch.
bool KQChartBoost::isAvailable(AdType type)
{
    return AdKindReady(_isEnabled, type, Chartboost().hasCachedInterstitial(INTERSTITIAL_NAME),
                       Chartboost().hasCachedRewardedVideo(VIDEO_NAME));
}

// An ad that is not ready is answered at once and leaves the stored callback alone.
void KQChartBoost::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
        return AnswerNotReady(callback);
    // Stored before the client is asked to show, so that the dismissal handler finds it however
    // soon the event comes.
    _callback = callback;
    if (type == AdType::REWARDED_VIDEO)
        Chartboost().showRewardedVideo(VIDEO_NAME);
    else
        Chartboost().showInterstitial(INTERSTITIAL_NAME);
}

void KQChartBoost::onInterstitialCached(System::String*)
{
    LogAdWrapper("[KQAdverts] Chartboost interstitial cached");
}

// A failed load is only logged; no new request is made from here, nor from the rewarded video's
// counterpart.
void KQChartBoost::onInterstitialCacheFailed(System::String*, System::String* error)
{
    LogAdWrapper("[KQAdverts] Chartboost interstitial failed: " + ChartboostText(error));
}

// Ends an interstitial: a dismissal counts as Complete, with no further condition.
void KQChartBoost::onInterstitialDismissed(System::String* location)
{
    LogAdWrapper("[KQAdverts] Chartboost interstitial dismissed: " + ChartboostText(location));
    // The callback is moved to a local reference and the field cleared before the call. The
    // callback may itself start another ad through showAd, and clearing the field afterwards would
    // wipe the new callback.
    ScriptRuntime::Ref<AdCallback> callback = _callback;
    _callback = nullptr;
    // Runs even when no callback is waiting, so the next interstitial is requested after each
    // dismissal unless one is already cached.
    if (!Chartboost().hasCachedInterstitial(INTERSTITIAL_NAME))
        Chartboost().cacheInterstitial(INTERSTITIAL_NAME);
    if (callback.Get())
        callback->Invoke(AdDisplayResult::Complete);
}

// The three more-apps handlers only log: they touch neither the stored callback nor the cache.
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

// Ends a video. The result rests on whether onRewardedVideoCompleted ran before this: with the
// flag set the callback gets Complete, without it Skipped.
void KQChartBoost::onRewardedVideoDismissed(System::String* location)
{
    LogAdWrapper("[KQAdverts] Chartboost rewarded vide dismissed: " + ChartboostText(location));
    ScriptRuntime::Ref<AdCallback> callback = _callback;
    // Read and reset together with the callback, before the callback runs, so a video started from
    // inside it begins with the flag clear.
    const bool rewarded = _didReceiveReward;
    _callback = nullptr;
    _didReceiveReward = false;
    if (!Chartboost().hasCachedRewardedVideo(VIDEO_NAME))
        Chartboost().cacheRewardedVideo(VIDEO_NAME);
    if (callback.Get())
        callback->Invoke(rewarded ? AdDisplayResult::Complete : AdDisplayResult::Skipped);
}

// Does not answer the callback yet; it only notes the completion for the dismissal that follows.
// The reward amount goes to the log and nowhere else.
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
    // These three hold the state of the running session and are marked not serialized.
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
