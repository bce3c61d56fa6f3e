#pragma once

#include "Game/MetaGame/IAdProvider.h"
#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Enumerator.h"

namespace OrrinEngine
{
class Transform;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}

// Flurry's ads of two spaces, one for interstitials and one for videos. The Flurry client shows them and reports
// the outcome itself; after an ad of a space closes or a space fails to fill, it asks the wrapper to fetch the
// space again 5 s later, and not while the ad manager holds loading back (a run).

namespace Game
{

class KQFlurryAds : public SingletonScriptBehaviour<KQFlurryAds>, public IAdProvider
{
    SCRIPT_CLASS(KQFlurryAds)
public:
    KQFlurryAds() {}

    static KQFlurryAds* GetOrCreateGameObject(System::String* apiKey, System::String* interstitialSpace,
                                              System::String* videoSpace, OrrinEngine::Transform* parent);
    void Init(System::String* apiKey, System::String* interstitialSpace, System::String* videoSpace);

    System::String* getName();
    bool isAvailable(AdType type);
    // The Flurry client's own show: it answers NotReady for a space without an ad.
    void showAd(AdType type, AdCallback* callback);
    bool isEnabled() { return _isEnabled; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    void SetAllowedToRecache(bool allowed) { _allowedToRecache = allowed; }

    void DelayedRecache(System::String* space);
    ScriptRuntime::Enumerator _DelayedRecache(System::String* space);

    static constexpr float RECACHE_DELAY = 5.0f;
    // The client's full-screen ad size.
    static constexpr int32_t FullScreen = 3;

    bool _isEnabled = true;
    System::Collections::Generic::List<System::String*>* m_ActiveDelayedCaches = nullptr;
    bool _allowedToRecache = true;
    // The show request whose outcome the client has still to report.
    AdCallback* m_ShowCallback = nullptr;

    // Analytics goes through the metrics manager.
    void LogEvent(System::String*, bool) {}
    void LogEventWithParameters(System::String*, System::Object*, bool) {}
    void EndTimedEvent(System::String*) {}
    void EndTimedEvent(System::String*, System::Object*) {}
    void SetAge(int32_t) {}

private:
    void OnShown(int result);
};

}
