#pragma once

#include "Game/MetaGame/IAdProvider.h"
#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Enumerator.h"

namespace OrrinEngine
{
class Transform;
}

// AdMob's interstitials of one ad unit: one is loaded ahead and reported complete as soon as it shows; the next
// is asked for when the application comes back from it. A load that fails is asked for again 5 s later, and not
// while the ad manager holds loading back (a run).

namespace Game
{

class KQAdMob : public SingletonScriptBehaviour<KQAdMob>, public IAdProvider
{
    SCRIPT_CLASS(KQAdMob)
public:
    KQAdMob() {}

    static KQAdMob* GetOrCreateGameObject(System::String* adUnitId, OrrinEngine::Transform* parent);
    void Init(System::String* adUnitId);

    System::String* getName();
    bool isAvailable(AdType type);
    void showAd(AdType type, AdCallback* callback);
    bool isEnabled() { return _isEnabled; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    void SetAllowedToRecache(bool allowed) { _allowedToRecache = allowed; }

    void onInterstitialReceived() {}
    void onInterstitialFailed(System::String* error);
    ScriptRuntime::Enumerator _DelayedRecache();
    void OnApplicationPause(bool paused);

    static constexpr float RECACHE_DELAY = 5.0f;

    bool _isEnabled = true;
    System::String* _adId = nullptr;
    bool _shown = false;
    bool _delayedRecacheActive = false;
    bool _allowedToRecache = true;

private:
    void requestInterstital(System::String* unit, System::String* name);
};

}
