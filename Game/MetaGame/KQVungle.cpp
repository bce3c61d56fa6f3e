/*
 * Plays Vungle's rewarded videos and judges them by the time watched. Init starts the client and
 * then subscribes to its events under one owner. Availability is read from the client on each
 * call, so no flag is kept here. showAd stores the callback before playing, and of the four events
 * it is the viewed one that answers it; the others are just logged.
 */
#include "Game/MetaGame/KQVungle.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/VungleClient.h"

#include <cstdio>

namespace Game
{

namespace
{
// Its address, not its value, identifies this wrapper as the owner of its subscriptions.
constexpr char kVungleOwner = 0;
}

KQVungle* KQVungle::GetOrCreateGameObject(System::String* appId, OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQVungle>("KQVungle", "KQVungle", true, parent, appId);
}

void KQVungle::Init(System::String* appId)
{
    LogAdWrapper("ZEBT - KQVungle Init");
    VungleClient::Shared().init(std::string(), AdWrapperText(appId));
    SubscribeToClient();
    LogAdWrapper("ZEBT - KQVungle Init Complete");
}

void KQVungle::SubscribeToClient()
{
    VungleClient& client = VungleClient::Shared();
    const void* owner = &kVungleOwner;
    SubscribeWrapper(client.onAdStartedEvent, owner, ForLiveWrapper(this, [](KQVungle* live) { live->onAdStarted(); }));
    SubscribeWrapper(client.onAdEndedEvent, owner, ForLiveWrapper(this, [](KQVungle* live) { live->onAdEnded(); }));
    // The one event with data: seconds watched and the video's length, both needed to decide the
    // outcome.
    SubscribeWrapper(client.onAdViewedEvent, owner,
                     ForLiveWrapper(this, [](KQVungle* live, double watched, double duration)
                                    { live->onAdViewed(watched, duration); }));
    SubscribeWrapper(client.onCachedAdAvailableEvent, owner,
                     ForLiveWrapper(this, [](KQVungle* live) { live->onCachedAdAvailable(); }));
}

System::String* KQVungle::getName()
{
    return ScriptRuntime::Literal<"Vungle">();
}

bool KQVungle::isAvailable(AdType type)
{
    // Interstitials are passed as not ready, so a cached video is never offered for them.
    return AdKindReady(_isEnabled, type, false, VungleClient::Shared().isAdvertAvailable());
}

void KQVungle::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
        return AnswerNotReady(callback);
    // Must come before playAd, so a viewed event raised during the call finds this request's
    // callback.
    _callback = callback;
    VungleClient::Shared().playAd(true, std::string());
}

void KQVungle::onAdStarted()
{
    LogAdWrapper("[KQAdverts] Vungle ad started");
}

// Does not answer the request: this event brings no times, so the outcome waits for onAdViewed.
void KQVungle::onAdEnded()
{
    LogAdWrapper("[KQAdverts] Vungle ad ended");
}

// Nothing needs to be stored, because isAvailable asks the client itself.
void KQVungle::onCachedAdAvailable()
{
    LogAdWrapper("[KQAdverts] Vungle cached an ad");
}

void KQVungle::onAdViewed(double watched, double duration)
{
    char line[128];
    std::snprintf(line, sizeof line, "[KQAdverts] Vungle ad was viewed: (Watched) %g  (duration)%g", watched, duration);
    LogAdWrapper(line);
    // Up to one second may be missing at the end. Of a 15-second video, 13.9 watched is below 14
    // and gives Failed, and 14 gives Complete. Without a callback the view is logged and nothing
    // more.
    if (_callback)
        _callback->Invoke(watched < duration - 1.0 ? AdDisplayResult::Failed : AdDisplayResult::Complete);
}

}

// The four event handlers are listed by name, so renaming one means changing its entry here and
// its lambda in SubscribeToClient.
SCRIPT_DEFINE_CLASS(Game::KQVungle, Game::SingletonBehaviourBase, "", "KQVungle", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_AD_PROVIDER_MEMBERS();
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_callback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(onAdStarted);
    SCRIPT_METHOD(onAdEnded);
    SCRIPT_METHOD(onAdViewed);
    SCRIPT_METHOD(onCachedAdAvailable);
}
