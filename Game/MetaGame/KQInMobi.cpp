/*
 * Drives the shared InMobi client with two ad units and keeps availability flags that load and
 * failure reports update. Init stores both ids before anything compares against them, asks for
 * both units and subscribes to the client's events. showAd holds a single pending callback, and
 * the dismissal event answers it after asking for the dismissed unit again. IsVideoUnit decides
 * whether a unit named by the client is the video one.
 */
#include "Game/MetaGame/KQInMobi.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/InMobiClient.h"

namespace Game
{

namespace
{
// Only the address matters: it is the owner passed with each subscription, so all of this
// wrapper's handlers share one identity that stays the same for the whole process. The value is
// not read.
constexpr char kInMobiOwner = 0;

// Turns a null id into the empty string, so callers can use ToUtf8 on the result without a check
// of their own.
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
    // Both ids must be stored before IsVideoUnit runs below, since it compares against these
    // fields. Passing them through InMobiUnit also keeps the ToUtf8 calls that follow off a null
    // pointer.
    _interstitialId = InMobiUnit(interstitialId);
    _videoId = InMobiUnit(videoId);
    LogAdWrapper("[KQAdverts] inmobi initialise android");
    InMobiClient& client = InMobiClient::Shared();
    // The client is started with the interstitial unit's id; Init receives no separate application
    // id.
    client.initialize(_interstitialId->ToUtf8());
    // The video unit's ads are videos: the network's side of the unit, which the local client is told.
    if (IsVideoUnit(_videoId))
        client.SetVideoUnit(_videoId->ToUtf8());
    LogAdWrapper("[KQAdverts] inmobi initialise done. loading interstitials");
    // Despite the method's name, both calls pass a unit id. The interstitial unit is asked for
    // first and the video unit second.
    client.loadInterstitialWithAppId(_interstitialId->ToUtf8());
    client.loadInterstitialWithAppId(_videoId->ToUtf8());
    SubscribeToClient();
    LogAdWrapper("[KQAdverts] inmobi initialise load interstitial calls made");
    LogAdWrapper("ZEBT - KQInMobi Init Complete");
}

// A unit counts as video only if it differs from the interstitial one. With ids "A" and "B", "B"
// is video and "A" is not. With "A" for both, "A" is treated as the interstitial unit,
// SetVideoUnit is skipped in Init and _videoAvailable stays false.
bool KQInMobi::IsVideoUnit(System::String* unit)
{
    return System::String::Equals(unit, _videoId) && !System::String::Equals(unit, _interstitialId);
}

void KQInMobi::SubscribeToClient()
{
    InMobiClient& client = InMobiClient::Shared();
    const void* owner = &kInMobiOwner;
    // The dismissed, received and failed-to-receive events carry the unit's id, which AdClientText
    // converts for the handlers. The two presentation events carry none, so their handlers cannot
    // tell which unit they concern.
    SubscribeWrapper(client.interstitialDidDismissScreenEvent, owner,
                     ForLiveWrapper(this, [](KQInMobi* live, const std::string& unit)
                                    { live->onInterstitialDismissed(AdClientText(unit)); }));
    SubscribeWrapper(client.interstitialWillPresentScreenEvent, owner,
                     ForLiveWrapper(this, [](KQInMobi* live) { live->onInterstitialDisplayed(); }));
    SubscribeWrapper(client.interstitialDidFailToPresentScreenEvent, owner,
                     ForLiveWrapper(this, [](KQInMobi* live) { live->onInterstitialDisplayFailed(); }));
    SubscribeWrapper(client.interstitialDidReceiveAdEvent, owner,
                     ForLiveWrapper(this, [](KQInMobi* live, const std::string& unit)
                                    { live->onInterstitialLoaded(AdClientText(unit)); }));
    SubscribeWrapper(client.interstitialDidFailToReceiveAdEvent, owner,
                     ForLiveWrapper(this, [](KQInMobi* live, const std::string& unit)
                                    { live->onInterstitialFailed(AdClientText(unit)); }));
}

System::String* KQInMobi::getName()
{
    return ScriptRuntime::Literal<"InMobi">();
}

// Answers from the flags alone, without asking the client, so it is as fresh as the last load
// report or show.
bool KQInMobi::isAvailable(AdType type)
{
    return AdKindReady(_isEnabled, type, _interstitialAvailable, _videoAvailable);
}

void KQInMobi::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
        return AnswerNotReady(callback);
    // Stored before presenting, so a dismissal reported during the call still finds its callback.
    // There is room for one pending request.
    _callback = callback;
    InMobiClient::Shared().presentInterstitial();
    (type == AdType::REWARDED_VIDEO ? _videoAvailable : _interstitialAvailable) = false;
}

void KQInMobi::onInterstitialLoaded(System::String* unit)
{
    // The reported unit may be null, and InMobiUnit keeps the log line from dereferencing it.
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
    // The reload goes out before the callback runs, so the next ad is already on its way when the
    // game continues.
    InMobiClient::Shared().loadInterstitialWithAppId(InMobiUnit(unit)->ToUtf8());
    // The local reference holds the callback while the field is cleared, so a showAd made from
    // inside the callback keeps its own. A dismissal with nothing pending just reloads. The event
    // carries no viewing time, so the outcome is Complete however long the ad was open.
    ScriptRuntime::Ref<AdCallback> callback = _callback;
    _callback = nullptr;
    if (callback.Get())
        callback->Invoke(AdDisplayResult::Complete);
}

}

// Publishes the class, its fields and its event handlers to the script runtime by name; the fields
// are marked as not serialized, so ids and flags come from Init and later events.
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
    SCRIPT_METHOD(onInterstitialLoaded);
    SCRIPT_METHOD(onInterstitialFailed);
    SCRIPT_METHOD(onInterstitialDisplayFailed);
    SCRIPT_METHOD(onInterstitialDisplayed);
    SCRIPT_METHOD(onInterstitialDismissed);
    SCRIPT_METHOD(onInterstitialPressed);
}
