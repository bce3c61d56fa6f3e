/*
 * Offers the local provider's rewarded videos, one at a time. RequestVideo asks for a video and
 * the answer sets _adAvailable. showAd spends that availability and plays, and onAdViewed turns
 * the time watched into an outcome, after first asking for the next video. A video that cannot
 * start takes the same path with zero seconds watched, so each accepted show ends in onAdViewed as
 * long as the player reports back.
 */
#include "Game/MetaGame/KQLocalVideo.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/AdProvider.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <cstdio>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

KQLocalVideo* KQLocalVideo::GetOrCreateGameObject(OrrinEngine::Transform* parent)
{
    return GetOrCreateAdWrapper<KQLocalVideo>("KQLocalVideo", parent);
}

void KQLocalVideo::Init()
{
    LogAdWrapper("ZEBT - KQLocalVideo Init");
    _adAvailable = false;
    RequestVideo();
    LogAdWrapper("ZEBT - KQLocalVideo Init Complete");
}

void KQLocalVideo::RequestVideo()
{
    KQLocalVideo* self = this;
    AdProvider::Shared().Request(AdProvider::kRewardedVideo, [self](bool filled, const std::string&) {
        // The provider may answer after the wrapper is gone, so the plain pointer is checked
        // through LiveAdWrapper before use. The fill result becomes the availability as it is.
        if (KQLocalVideo* wrapper = LiveAdWrapper(self))
            wrapper->onAdAvailabilityChanged(filled);
    });
}

String* KQLocalVideo::getName()
{
    return Literal<"LocalVideo">();
}

bool KQLocalVideo::isAvailable(AdType type)
{
    return _isEnabled && type == AdType::REWARDED_VIDEO && _adAvailable;
}

void KQLocalVideo::showAd(AdType type, AdCallback* callback)
{
    if (!isAvailable(type))
    {
        if (callback)
            callback->Invoke(AdDisplayResult::NotReady);
        return;
    }
    // The callback and the flag are settled before PlayVideo, because onAdViewed reads the one and
    // its new request may set the other, possibly before PlayVideo returns.
    _callback = callback;
    _adAvailable = false;
    KQLocalVideo* self = this;
    const bool playing = AdProvider::Shared().PlayVideo([self](double watched, double duration) {
        if (KQLocalVideo* wrapper = LiveAdWrapper(self))
            wrapper->onAdViewed(watched, duration);
    });
    // No report will come from a video that did not start, so one is made here. With a configured
    // length of 30, 0 is below 29 and the request ends as Failed.
    if (!playing)
        onAdViewed(0.0, AdProvider::Shared().GetConfig().videoLength);
}

void KQLocalVideo::onAdAvailabilityChanged(bool available)
{
    LogAdWrapper(std::string("[KQAdverts] LocalVideo ad available: ") + (available ? "True" : "False"));
    _adAvailable = available;
}

void KQLocalVideo::onAdViewed(double watched, double duration)
{
    char line[128];
    // The output is cut to the buffer's size, so large values cannot overrun it.
    std::snprintf(line, sizeof line, "[KQAdverts] LocalVideo ad was viewed: (Watched) %g  (duration)%g", watched,
                  duration);
    LogAdWrapper(line);
    // Cleared before it runs, so a later outcome never reaches an earlier request's callback.
    Ref<AdCallback> callback = _callback;
    _callback = nullptr;
    // Asked for before the callback runs, so loading the next video does not depend on what the
    // callback does.
    RequestVideo();
    // The last second may be missed. For a 30-second video, 28.9 watched is below 29 and gives
    // Failed, while 29 gives Complete. A video of one second or less counts as Complete even at 0
    // watched.
    if (callback.Get())
        callback->Invoke(watched < duration - 1.0 ? AdDisplayResult::Failed : AdDisplayResult::Complete);
}

}

// Makes the class known to scripts as an IAdProvider. RequestVideo is not listed, so it is called
// from C++ only through Init and onAdViewed.
SCRIPT_DEFINE_CLASS(Game::KQLocalVideo, Game::SingletonBehaviourBase, "", "KQLocalVideo", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    builder.Implements<Game::IAdProvider>();
    SCRIPT_FIELD(_isEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_adAvailable, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_callback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(GetOrCreateGameObject);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(getName);
    SCRIPT_METHOD(isAvailable);
    SCRIPT_METHOD(showAd);
    SCRIPT_METHOD(isEnabled);
    SCRIPT_METHOD(setEnabled);
    SCRIPT_METHOD(onAdAvailabilityChanged);
    SCRIPT_METHOD(onAdViewed);
}
