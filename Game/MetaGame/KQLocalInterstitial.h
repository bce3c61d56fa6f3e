#pragma once

#include "Game/MetaGame/IAdProvider.h"
#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Enumerator.h"

namespace OrrinEngine
{
class Transform;
}

// The interstitials of the local ad provider: one is loaded ahead and reported complete as soon as it shows; a
// load that fails is asked for again 5 s later, and not while the ad manager holds loading back (a run).

namespace Game
{

class KQLocalInterstitial : public SingletonScriptBehaviour<KQLocalInterstitial>, public IAdProvider
{
    SCRIPT_CLASS(KQLocalInterstitial)
public:
    KQLocalInterstitial() {}

    static KQLocalInterstitial* GetOrCreateGameObject(OrrinEngine::Transform* parent);
    void Init();

    System::String* getName();
    bool isAvailable(AdType type);
    void showAd(AdType type, AdCallback* callback);
    bool isEnabled() { return _isEnabled; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    void SetAllowedToRecache(bool allowed) { _allowedToRecache = allowed; }

    void RequestInterstitial();
    void onInterstitialReceived() { _loaded = true; }
    void onInterstitialFailed();
    ScriptRuntime::Enumerator _DelayedRecache();

    static constexpr float RECACHE_DELAY = 5.0f;

    bool _isEnabled = true;
    bool _loaded = false;
    bool _shown = false;
    bool _delayedRecacheActive = false;
    bool _allowedToRecache = true;
};

}
