/*
 * Wraps the engine's interstitial as one ad provider. Init creates the ad object and switches the
 * wrapper on, isAvailable combines that switch with the ad's loaded state, and showAd shows the ad
 * and sets _shown. The next resume consumes that mark in OnApplicationPause and asks for a new ad.
 */
#include "Game/MetaGame/KQiAds.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/LocalAdNetwork.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/ADInterstitialAd.h"

namespace Game
{

KQiAds* KQiAds::GetOrCreateGameObject(OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQiAds>("KQiAds", "iAds", true, parent);
}

void KQiAds::Init()
{
    LogAdWrapper("ZEBT - Init KQiAds");
    _isEnabled = true;
    _interstitial = ScriptRuntime::New<OrrinEngine::ADInterstitialAd>(true);
    LogAdWrapper("ZEBT - Init KQiAds Complete");
}

System::String* KQiAds::getName()
{
    return ScriptRuntime::Literal<"iAds">();
}

bool KQiAds::isAvailable(AdType type)
{
    // Before Init there is no ad object, so the null test makes it count as not loaded.
    return AdKindReady(_isEnabled, type, _interstitial && _interstitial->get_loaded(), false);
}

void KQiAds::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
        return AnswerNotReady(callback);
    _interstitial->Show();
    _shown = true;
    if (callback)
        callback->Invoke(AdDisplayResult::Complete);
}

void KQiAds::OnApplicationPause(bool paused)
{
    // Clearing the mark on the first resume keeps later, ordinary pauses from reloading an ad that
    // was not shown.
    if (paused || !_shown)
        return;
    _shown = false;
    LogAdWrapper("[KQAdverts] iAds advert shown, requesting fresh cache.");
    if (_interstitial)
        _interstitial->ReloadAd();
}

}

SCRIPT_DEFINE_CLASS(Game::KQiAds, Game::SingletonBehaviourBase, "", "KQiAds", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_AD_PROVIDER_MEMBERS();
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_shown, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_interstitial, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OnApplicationPause);
}
