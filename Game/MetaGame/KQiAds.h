#pragma once

#include "Game/MetaGame/IAdProvider.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

namespace OrrinEngine
{
class ADInterstitialAd;
class Transform;
}

// The platform's full-screen interstitial through the engine's ADInterstitialAd (tablets only): reported
// complete as soon as it shows, and loaded afresh when the application comes back from it.

namespace Game
{

class KQiAds : public SingletonScriptBehaviour<KQiAds>, public IAdProvider
{
    SCRIPT_CLASS(KQiAds)
public:
    KQiAds() {}

    static KQiAds* GetOrCreateGameObject(OrrinEngine::Transform* parent);
    void Init();

    System::String* getName();
    bool isAvailable(AdType type);
    void showAd(AdType type, AdCallback* callback);
    bool isEnabled() { return _isEnabled; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    void OnApplicationPause(bool paused);

    // Off until Init switches it on.
    bool _isEnabled = false;
    bool _shown = false;
    OrrinEngine::ADInterstitialAd* _interstitial = nullptr;
};

}
