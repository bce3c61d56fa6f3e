/*
 * Offers the shared AdColony client's rewarded videos through the ad provider interface. Init
 * configures the client for one zone and installs two handlers, one for availability and one for
 * the result. showAd stores the callback and starts the video; onVideoResult later takes the
 * callback out and answers it. There is a single slot for the waiting callback.
 */
#include "Game/MetaGame/KQAdColony.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/AdColonyClient.h"

namespace Game
{

KQAdColony* KQAdColony::GetOrCreateGameObject(System::String* appVersion, System::String* appId, System::String* zoneId,
                                              OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQAdColony>("KQAdColony", "KQAdColony", true, parent, appVersion, appId, zoneId);
}

void KQAdColony::Init(System::String* appVersion, System::String* appId, System::String* zoneId)
{
    LogAdWrapper("ZEBT - KQAdColony Init");
    // Cleared before the handlers go in, so the wrapper has no video until the client reports one.
    _adAvailable = false;
    _zoneId = zoneId ? zoneId : System::String::GetEmpty();
    AdColonyClient& client = AdColonyClient::Shared();
    client.Configure(AdWrapperText(appVersion), AdWrapperText(appId), {AdWrapperText(_zoneId)});
    // Handlers are assigned, not added, so the Init of a later wrapper replaces those of an
    // earlier one. The live check is there because the client is shared and may report after this
    // wrapper has gone.
    client.OnAdAvailabilityChange =
        ForLiveWrapper(this, [](KQAdColony* live, bool available) { live->onAdAvailabilityChanged(available); });
    client.OnV4VCResult = ForLiveWrapper(this, [](KQAdColony* live, bool success) { live->onVideoResult(success); });
    LogAdWrapper("ZEBT - AdColony Init Complete");
}

System::String* KQAdColony::getName()
{
    return ScriptRuntime::Literal<"AdColony">();
}

// The interstitial argument is a constant false, so only REWARDED_VIDEO can be ready. The last
// reported availability and a fresh query of the zone must both agree.
bool KQAdColony::isAvailable(AdType type)
{
    return AdKindReady(_isEnabled, type, false,
                       _adAvailable && AdColonyClient::Shared().IsV4VCAvailable(AdWrapperText(_zoneId)));
}

void KQAdColony::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
        return AnswerNotReady(callback);
    // Stored before the video starts, so that the result finds it however soon it comes.
    _callback = callback;
    AdColonyClient::Shared().ShowV4VC(false, AdWrapperText(_zoneId));
}

void KQAdColony::onAdAvailabilityChanged(bool available)
{
    LogAdWrapper(std::string("[KQAdverts] AdColony ad available: ") + (available ? "True" : "False"));
    _adAvailable = available;
}

void KQAdColony::onVideoResult(bool success)
{
    // The local reference holds the callback once the field is cleared. Clearing comes before the
    // call, so a callback that asks for another video can store its own without having it wiped
    // here.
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
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_adAvailable, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_zoneId, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_callback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(onAdAvailabilityChanged);
    SCRIPT_METHOD(onVideoResult);
}
