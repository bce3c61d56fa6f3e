/*
 * Keeps one interstitial of the local ad provider loaded ahead of need. A filled request sets
 * _loaded, showAd spends it and, after the configured show time, asks for the next. A failed
 * request starts a single delayed retry that also waits while recaching is held back. The
 * provider's answers and timer come back through LiveAdWrapper, so they do nothing once the
 * wrapper is gone.
 */
#include "Game/MetaGame/KQLocalInterstitial.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/AdProvider.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;

KQLocalInterstitial* KQLocalInterstitial::GetOrCreateGameObject(OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQLocalInterstitial>("KQLocalInterstitial", parent);
}

void KQLocalInterstitial::Init()
{
    RequestInterstitial();
}

void KQLocalInterstitial::RequestInterstitial()
{
    KQLocalInterstitial* self = this;
    // Cleared before the request goes out, so an answer given during the call is not overwritten.
    _loaded = false;
    AdProvider::Shared().Request(AdProvider::kInterstitial, [self](bool filled, const std::string&) {
        // The lambda holds a plain pointer that can outlive the wrapper. Work goes through the
        // pointer LiveAdWrapper returns, never through self directly.
        if (KQLocalInterstitial* wrapper = LiveAdWrapper(self))
        {
            if (filled)
                wrapper->onInterstitialReceived();
            else
                wrapper->onInterstitialFailed();
        }
    });
}

System::String* KQLocalInterstitial::getName()
{
    return Literal<"LocalInterstitial">();
}

// Disabling the wrapper only makes this answer false; loading and retries carry on, so an ad may
// be ready as soon as it is enabled again.
bool KQLocalInterstitial::isAvailable(AdType type)
{
    return _isEnabled && type == AdType::INTERSTITIAL && _loaded;
}

void KQLocalInterstitial::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
    {
        if (callback)
            callback->Invoke(AdDisplayResult::NotReady);
        return;
    }
    // Spending the ad here makes a second showAd answer NotReady until a later request is filled.
    _loaded = false;
    _shown = true;
    // The next one is asked for once this one has closed itself.
    KQLocalInterstitial* self = this;
    // With a show time of 3 seconds, for example, the next request leaves 3 seconds after this
    // call.
    AdProvider::Shared().After(AdProvider::Shared().GetConfig().interstitialShowSeconds, [self] {
        if (KQLocalInterstitial* wrapper = LiveAdWrapper(self))
        {
            wrapper->_shown = false;
            wrapper->RequestInterstitial();
        }
    });
    // Complete is reported at once, while the show time is still running, so the caller must not
    // take it to mean that the ad has closed.
    if (callback)
        callback->Invoke(AdDisplayResult::Complete);
}

// The flag keeps a single retry coroutine: further failures during the wait are covered by the one
// already running.
void KQLocalInterstitial::onInterstitialFailed()
{
    if (_delayedRecacheActive)
        return;
    _delayedRecacheActive = true;
    StartCoroutine(_DelayedRecache().GetEnumerator());
}

ScriptRuntime::Enumerator KQLocalInterstitial::_DelayedRecache()
{
    co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(RECACHE_DELAY);
    // The delay runs first and the hold is checked after it. If recaching is held for 20 seconds
    // from the failure, the request leaves at about 20 seconds, not 25.
    while (!_allowedToRecache)
        co_yield nullptr;
    RequestInterstitial();
    _delayedRecacheActive = false;
}

}

// Lists the provider methods one by one next to the singleton members, so a method that scripts
// should reach has to be added here as well.
SCRIPT_DEFINE_CLASS(Game::KQLocalInterstitial, Game::SingletonBehaviourBase, "", "KQLocalInterstitial",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    builder.Implements<Game::IAdProvider>();
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_loaded, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_shown, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_delayedRecacheActive, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_allowedToRecache, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(GetOrCreateGameObject);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(getName);
    SCRIPT_METHOD(isAvailable);
    SCRIPT_METHOD(showAd);
    SCRIPT_METHOD(isEnabled);
    SCRIPT_METHOD(setEnabled);
    SCRIPT_METHOD(SetAllowedToRecache);
    SCRIPT_METHOD(RequestInterstitial);
    SCRIPT_METHOD(onInterstitialReceived);
    SCRIPT_METHOD(onInterstitialFailed);
    SCRIPT_METHOD(_DelayedRecache);
}
