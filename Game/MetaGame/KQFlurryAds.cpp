#include "Game/MetaGame/KQFlurryAds.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"

namespace Game
{

namespace
{
constexpr const char* kFlurryNetwork = "flurry";
}

KQFlurryAds* KQFlurryAds::GetOrCreateGameObject(System::String* apiKey, System::String* interstitialSpace,
                                                System::String* videoSpace, OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQFlurryAds>("KQFlurryAds", "KQFlurryAds", true, parent, apiKey, interstitialSpace,
                                             videoSpace);
}

void KQFlurryAds::Init(System::String*, System::String* interstitialSpace, System::String* videoSpace)
{
    LogAdWrapper("ZEBT - KQFlurryAds Init Complete");
    m_InterstitialSpace = interstitialSpace ? interstitialSpace : System::String::GetEmpty();
    m_VideoSpace = videoSpace ? videoSpace : System::String::GetEmpty();
    // The client fetches both spaces once it has them.
    fetchAdForSpace(m_InterstitialSpace, kFullScreen);
    fetchAdForSpace(m_VideoSpace, kFullScreen);
    LogAdWrapper("ZEBT - KQFlurryAds Init Complete");
}

bool& KQFlurryAds::SpaceReady(System::String* space)
{
    return System::String::Equals(space, m_VideoSpace) && !System::String::Equals(space, m_InterstitialSpace)
               ? m_VideoReady
               : m_InterstitialReady;
}

void KQFlurryAds::fetchAdForSpace(System::String* space, int32_t)
{
    if (&SpaceReady(space) == &m_VideoReady)
        RequestNetworkAd(this, AdProvider::kRewardedVideo, kFlurryNetwork, &KQFlurryAds::OnVideoSpaceAnswered);
    else
        RequestNetworkAd(this, AdProvider::kInterstitial, kFlurryNetwork, &KQFlurryAds::OnInterstitialSpaceAnswered);
}

void KQFlurryAds::OnInterstitialSpaceAnswered(bool filled, const std::string&)
{
    m_InterstitialReady = filled;
    if (!filled)
        DelayedRecache(m_InterstitialSpace);
}

void KQFlurryAds::OnVideoSpaceAnswered(bool filled, const std::string&)
{
    m_VideoReady = filled;
    if (!filled)
        DelayedRecache(m_VideoSpace);
}

System::String* KQFlurryAds::getName()
{
    return ScriptRuntime::Literal<"Flurry">();
}

bool KQFlurryAds::isAvailable(AdType type)
{
    return AdKindReady(_isEnabled, type, m_InterstitialReady, m_VideoReady);
}

void KQFlurryAds::showAd(AdType type, AdCallback* callback)
{
    if (type == AdType::INTERSTITIAL && m_InterstitialReady)
        ClientShowInterstitial(callback);
    else if (type == AdType::REWARDED_VIDEO && m_VideoReady)
        ClientShowVideo(callback);
    else
        AnswerNotReady(callback);
}

void KQFlurryAds::ClientShowInterstitial(AdCallback* callback)
{
    m_InterstitialReady = false;
    ShowNetworkInterstitial(this, &KQFlurryAds::OnInterstitialClosed);
    if (callback)
        callback->Invoke(AdDisplayResult::Complete);
}

void KQFlurryAds::OnInterstitialClosed()
{
    DelayedRecache(m_InterstitialSpace);
}

void KQFlurryAds::ClientShowVideo(AdCallback* callback)
{
    m_VideoReady = false;
    m_ShowCallback = callback;
    if (PlayNetworkVideo(this, kFlurryNetwork, &KQFlurryAds::OnVideoEnded))
        return;
    m_ShowCallback = nullptr;
    if (callback)
        callback->Invoke(AdDisplayResult::Failed);
}

void KQFlurryAds::OnVideoEnded(double watched, double length)
{
    ScriptRuntime::Ref<AdCallback> result = m_ShowCallback;
    m_ShowCallback = nullptr;
    DelayedRecache(m_VideoSpace);
    if (result.Get())
        result->Invoke(watched >= length ? AdDisplayResult::Complete : AdDisplayResult::Skipped);
}

void KQFlurryAds::DelayedRecache(System::String* space)
{
    if (!m_ActiveDelayedCaches)
        m_ActiveDelayedCaches = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    if (m_ActiveDelayedCaches->Contains(space))
        return;
    m_ActiveDelayedCaches->Add(space);
    StartCoroutine(_DelayedRecache(space).GetEnumerator());
}

ScriptRuntime::Enumerator KQFlurryAds::_DelayedRecache(System::String* space)
{
    co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(RECACHE_DELAY);
    while (!_allowedToRecache)
        co_yield nullptr;
    fetchAdForSpace(space, kFullScreen);
    m_ActiveDelayedCaches->Remove(space);
}

}

SCRIPT_DEFINE_CLASS(Game::KQFlurryAds, Game::SingletonBehaviourBase, "", "KQFlurryAds", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_AD_PROVIDER_MEMBERS();
    SCRIPT_FIELD(m_InterstitialReady, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_VideoReady, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ActiveDelayedCaches, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_allowedToRecache, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_InterstitialSpace, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_VideoSpace, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ShowCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(SetAllowedToRecache);
    SCRIPT_METHOD(DelayedRecache);
    SCRIPT_METHOD(_DelayedRecache);
}
