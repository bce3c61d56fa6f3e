/*
 * Shows interstitials through the shared AdMob client and asks for the next one ahead of time.
 * Init subscribes to the client's events and requests the first ad. After a showing, the next
 * request goes out when the application comes back; after a failed load, a coroutine waits and
 * asks again once loading is allowed. _shown and _delayedRecacheActive keep those two paths from
 * repeating a request.
 */
#include "Game/MetaGame/KQAdMob.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/AdMobClient.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"

namespace Game
{

namespace
{
// Whose handlers these are on the client's events.
constexpr char kAdMobOwner = 0;
}

KQAdMob* KQAdMob::GetOrCreateGameObject(System::String* adUnitId, OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQAdMob>("KQAdMob", "AdMob", false, parent, adUnitId);
}

void KQAdMob::Init(System::String* adUnitId)
{
    _adId = adUnitId ? adUnitId : System::String::GetEmpty();
    AdMobClient& client = AdMobClient::Shared();
    // The owner key is the address of kAdMobOwner, so it is the same whichever wrapper instance
    // subscribes.
    SubscribeWrapper(client.interstitialReceivedEvent, &kAdMobOwner,
                     ForLiveWrapper(this, [](KQAdMob* live) { live->onInterstitialReceived(); }));
    SubscribeWrapper(client.interstitialFailedEvent, &kAdMobOwner,
                     ForLiveWrapper(this, [](KQAdMob* live, const std::string& error)
                                    { live->onInterstitialFailed(AdClientText(error)); }));
    // Closing the interstitial brings the application back.
    SubscribeWrapper(client.interstitialDismissedEvent, &kAdMobOwner,
                     ForLiveWrapper(this, [](KQAdMob* live) { live->OnApplicationPause(false); }));
    // The first request follows the subscriptions, so its success or failure finds the handlers in
    // place.
    requestInterstital(_adId, _adId);
}

void KQAdMob::requestInterstital(System::String* unit, System::String* name)
{
    AdMobClient::Shared().requestInterstital(AdWrapperText(unit), AdWrapperText(name));
}

System::String* KQAdMob::getName()
{
    return ScriptRuntime::Literal<"AdMob">();
}

// The video argument is a constant false, so only INTERSTITIAL can be ready.
bool KQAdMob::isAvailable(AdType type)
{
    return AdKindReady(_isEnabled, type, AdMobClient::Shared().isInterstitalReady(), false);
}

void KQAdMob::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
        return AnswerNotReady(callback);
    AdMobClient::Shared().displayInterstital();
    // Marks the loaded ad as used, which lets the next return to the foreground request another.
    _shown = true;
    // Complete is reported as soon as the display call returns, without waiting for the ad to be
    // closed.
    if (callback)
        callback->Invoke(AdDisplayResult::Complete);
}

// A failure during a wait is dropped, so one retry coroutine runs at a time.
void KQAdMob::onInterstitialFailed(System::String*)
{
    if (_delayedRecacheActive)
        return;
    _delayedRecacheActive = true;
    StartCoroutine(_DelayedRecache().GetEnumerator());
}

ScriptRuntime::Enumerator KQAdMob::_DelayedRecache()
{
    // The delay runs first, then the permission is checked once a frame. If a run is still on when
    // the delay ends, the request waits until SetAllowedToRecache gives true again.
    co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(RECACHE_DELAY);
    while (!_allowedToRecache)
        co_yield nullptr;
    requestInterstital(_adId, _adId);
    // From here on a new failure can start the next wait.
    _delayedRecacheActive = false;
}

// Reached both on an application pause change and from the client's dismissed event. Whichever
// comes first makes the request and clears _shown, so the other does nothing.
void KQAdMob::OnApplicationPause(bool paused)
{
    if (paused || !_shown)
        return;
    requestInterstital(_adId, _adId);
    _shown = false;
}

}

SCRIPT_DEFINE_CLASS(Game::KQAdMob, Game::SingletonBehaviourBase, "", "KQAdMob", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_AD_PROVIDER_MEMBERS();
    // These fields are state of the running wrapper, set by Init and the events, and are not
    // serialized.
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_adId, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_shown, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_delayedRecacheActive, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_allowedToRecache, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(SetAllowedToRecache);
    SCRIPT_METHOD(onInterstitialReceived);
    SCRIPT_METHOD(onInterstitialFailed);
    SCRIPT_METHOD(_DelayedRecache);
    SCRIPT_METHOD(OnApplicationPause);
}
