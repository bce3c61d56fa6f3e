/*
 * Adapts the shared Flurry client to the game's ad provider interface. Init hands the client the
 * key, the two ad spaces and a handler for its fetch requests. A show request parks its callback
 * until the client reports a result, which OnShown turns into the game's own outcome. Fetch
 * requests go through DelayedRecache, which keeps one waiting coroutine per space, so repeated
 * requests for a space collapse into one fetch.
 */
#include "Game/MetaGame/KQFlurryAds.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/FlurryClient.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"

namespace Game
{

namespace
{
// Whatever is not REWARDED_VIDEO maps to interstitial, OFFERWALL included, so callers turn
// OFFERWALL away first.
AdProvider::Kind FlurryKind(AdType type)
{
    return type == AdType::REWARDED_VIDEO ? AdProvider::kRewardedVideo : AdProvider::kInterstitial;
}
}

KQFlurryAds* KQFlurryAds::GetOrCreateGameObject(System::String* apiKey, System::String* interstitialSpace,
                                                System::String* videoSpace, OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQFlurryAds>("KQFlurryAds", "KQFlurryAds", true, parent, apiKey, interstitialSpace,
                                             videoSpace);
}

void KQFlurryAds::Init(System::String* apiKey, System::String* interstitialSpace, System::String* videoSpace)
{
    LogAdWrapper("ZEBT - KQFlurryAds Init Complete");
    FlurryClient& client = FlurryClient::Shared();
    client.StartSession(AdWrapperText(apiKey));
    // Set before the spaces are handed over, so a fetch request raised as soon as the client knows
    // them finds a handler.
    client.recacheHandler = ForLiveWrapper(this, [](KQFlurryAds* live, const std::string& space)
                                           { live->DelayedRecache(AdClientText(space)); });
    client.SetAdSpaces(AdWrapperText(interstitialSpace), AdWrapperText(videoSpace));
    LogAdWrapper("ZEBT - KQFlurryAds Init Complete");
}

System::String* KQFlurryAds::getName()
{
    return ScriptRuntime::Literal<"Flurry">();
}

bool KQFlurryAds::isAvailable(AdType type)
{
    return _isEnabled && type != AdType::OFFERWALL && FlurryClient::Shared().isAdAvailable(FlurryKind(type));
}

void KQFlurryAds::showAd(AdType type, AdCallback* callback)
{
    if (type == AdType::OFFERWALL)
        return AnswerNotReady(callback);
    // Stored before the client is asked to show, so a result that arrives before the call returns
    // still finds it.
    m_ShowCallback = callback;
    FlurryClient::Shared().showAd(
        FlurryKind(type),
        ForLiveWrapper(this, [](KQFlurryAds* live, FlurryClient::ShowResult result) { live->OnShown(int(result)); }));
}

void KQFlurryAds::OnShown(int result)
{
    // Indexed by the client's numeric result, so the order must match FlurryClient::ShowResult: 0
    // gives Complete, 1 Skipped, 2 Failed and 3 NotReady. A new client result needs an entry here.
    static constexpr AdDisplayResult kResults[] = {AdDisplayResult::Complete, AdDisplayResult::Skipped,
                                                   AdDisplayResult::Failed, AdDisplayResult::NotReady};
    // The reference holds the callback while the field is cleared. Clearing first lets the
    // callback start another show without its new callback being wiped afterwards.
    ScriptRuntime::Ref<AdCallback> callback = m_ShowCallback;
    m_ShowCallback = nullptr;
    if (callback.Get())
        callback->Invoke(kResults[result]);
}

void KQFlurryAds::DelayedRecache(System::String* space)
{
    if (!m_ActiveDelayedCaches)
        m_ActiveDelayedCaches = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    // A listed space already has a coroutine on its way to a fetch, so a second request adds
    // nothing.
    if (m_ActiveDelayedCaches->Contains(space))
        return;
    m_ActiveDelayedCaches->Add(space);
    StartCoroutine(_DelayedRecache(space).GetEnumerator());
}

ScriptRuntime::Enumerator KQFlurryAds::_DelayedRecache(System::String* space)
{
    co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(RECACHE_DELAY);
    // The hold is looked at only after the delay, then again on each resume, so a fetch that falls
    // due during a hold goes out once the hold is lifted.
    while (!_allowedToRecache)
        co_yield nullptr;
    FlurryClient::Shared().fetchAdForSpace(AdWrapperText(space), FullScreen);
    // From here on a new request for the space starts a fresh delay.
    m_ActiveDelayedCaches->Remove(space);
}

}

// Ties the class to the script runtime. Members are listed by name, so a renamed field or method
// must be renamed here too.
SCRIPT_DEFINE_CLASS(Game::KQFlurryAds, Game::SingletonBehaviourBase, "", "KQFlurryAds", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_AD_PROVIDER_MEMBERS();
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ActiveDelayedCaches, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_allowedToRecache, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ShowCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(SetAllowedToRecache);
    SCRIPT_METHOD(DelayedRecache);
    SCRIPT_METHOD(_DelayedRecache);
}
