/*
 * Serves rewarded videos from a single zone of the ad service. Init starts the service only where
 * it is supported, and the zone id stays null elsewhere, which keeps isAvailable false. Readiness
 * is asked of the service on each call instead of being stored. showAd passes a result handler
 * along with the zone, and adDisplayCallback translates the result for the pending callback.
 */
#include "Game/MetaGame/KQOrrinAds.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/OrrinAdsClient.h"

#include <utility>

namespace Game
{

KQOrrinAds* KQOrrinAds::GetOrCreateGameObject(System::String* gameId, System::String* zoneId,
                                              OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQOrrinAds>("KQOrrinAds", "KQOrrinAds", true, parent, gameId, zoneId);
}

void KQOrrinAds::Init(System::String* gameId, System::String* zoneId)
{
    LogAdWrapper("ZEBT - KQOrrinAds Init");
    if (OrrinAdsClient::isSupported())
    {
        _zoneId = zoneId ? zoneId : System::String::GetEmpty();
        // Set before Initialize, so the service starts with precaching already allowed.
        OrrinAdsClient::Shared().allowPrecache = true;
        OrrinAdsClient::Shared().Initialize(AdWrapperText(gameId), false);
    }
    LogAdWrapper("ZEBT - KQOrrinAds Init Complete");
}

System::String* KQOrrinAds::getName()
{
    return ScriptRuntime::Literal<"OrrinAds">();
}

bool KQOrrinAds::isAvailable(AdType type)
{
    // Without the service there is no zone either.
    return AdKindReady(_isEnabled, type, false,
                       OrrinAdsClient::isSupported() && _zoneId && OrrinAdsClient::Shared().isReady(_zoneId->ToUtf8()));
}

void KQOrrinAds::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
        return AnswerNotReady(callback);
    _callback = callback;
    OrrinAdsClient::ShowOptions options;
    options.pause = true;
    // The cast goes through the number, so this class's ShowResult must keep the client's values:
    // Failed 0, Skipped 1, Finished 2. Reordering either enum would swap outcomes without a
    // compile error.
    options.resultCallback = ForLiveWrapper(this, [](KQOrrinAds* live, OrrinAdsClient::ShowResult result)
                                            { live->adDisplayCallback(ShowResult(int32_t(result))); });
    // The zone can be dereferenced here because isAvailable has already refused a null one.
    OrrinAdsClient::Shared().Show(_zoneId->ToUtf8(), std::move(options));
}

void KQOrrinAds::adDisplayCallback(ShowResult result)
{
    // A result with no request behind it is dropped.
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

// The result handler is not listed, as it is reached from the C++ lambda in showAd and not by name
// from scripts.
SCRIPT_DEFINE_CLASS(Game::KQOrrinAds, Game::SingletonBehaviourBase, "", "KQOrrinAds", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_AD_PROVIDER_MEMBERS();
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_zoneId, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_callback, kFieldPrivate | kFieldNotSerialized);
}
