#pragma once

#include "Game/MetaGame/IAdProvider.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

namespace OrrinEngine
{
class Transform;
}

// InMobi's two interstitial units, one for interstitials and one for videos. The client holds the ad it loaded
// last and presents that one; each unit is loaded again once its ad is dismissed, which completes the request.

namespace Game
{

class KQInMobi : public SingletonScriptBehaviour<KQInMobi>, public IAdProvider
{
    SCRIPT_CLASS(KQInMobi)
public:
    KQInMobi() {}

    static KQInMobi* GetOrCreateGameObject(System::String* interstitialId, System::String* videoId,
                                           OrrinEngine::Transform* parent);
    void Init(System::String* interstitialId, System::String* videoId);

    System::String* getName();
    bool isAvailable(AdType type);
    void showAd(AdType type, AdCallback* callback);
    bool isEnabled() { return _isEnabled; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }

    void onInterstitialLoaded(System::String* unit);
    void onInterstitialFailed(System::String* unit);
    void onInterstitialDisplayFailed();
    void onInterstitialDisplayed();
    void onInterstitialDismissed(System::String* unit);
    void onInterstitialPressed() {}

    bool _isEnabled = true;
    System::String* _interstitialId = nullptr;
    System::String* _videoId = nullptr;
    bool _interstitialAvailable = false;
    bool _videoAvailable = false;
    AdCallback* _callback = nullptr;

private:
    void SubscribeToClient();
    bool IsVideoUnit(System::String* unit);
};

}
