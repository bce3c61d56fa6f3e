/*
 * Declares the Chartboost wrapper that the ad manager creates by name and asks through the
 * IAdProvider interface. Two groups of methods meet in its fields: the provider calls set the
 * switch and the callback, and the client's event handlers consume them.
 */
#pragma once

#include "Game/MetaGame/IAdProvider.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

namespace OrrinEngine
{
// Only pointers to it are passed here, so the declaration is enough.
class Transform;
}

// Chartboost's interstitials (location "interstitial") and rewarded videos (location "video"): the outcome comes
// with the dismissal, a video counting as complete only after its completion event; each is cached again after
// it was dismissed.

namespace Game
{

class KQChartBoost : public SingletonScriptBehaviour<KQChartBoost>, public IAdProvider
{
    SCRIPT_CLASS(KQChartBoost)
public:
    KQChartBoost() {}

    static KQChartBoost* GetOrCreateGameObject(System::String* appId, System::String* appSignature,
                                               OrrinEngine::Transform* parent);
    void Init(System::String* appId, System::String* appSignature);

    System::String* getName();
    bool isAvailable(AdType type);
    void showAd(AdType type, AdCallback* callback);
    bool isEnabled() { return _isEnabled; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }

    void onInterstitialCached(System::String* location);
    void onInterstitialCacheFailed(System::String* location, System::String* error);
    void onInterstitialDismissed(System::String* location);
    void onMoreAppsCached(System::String* location);
    void onMoreAppsCacheFailed(System::String* location, System::String* error);
    void onMoreAppsDismissed(System::String* location);
    void onRewardedVideoCached(System::String* location);
    void onRewardedVideoCacheFailed(System::String* location, System::String* error);
    void onRewardedVideoDismissed(System::String* location);
    void onRewardedVideoCompleted(System::String* location, int32_t reward);

    // The same location must be used to cache, query and show, so the calls share these two names.
    static constexpr const char* INTERSTITIAL_NAME = "interstitial";
    static constexpr const char* VIDEO_NAME = "video";

    // Consulted when availability is asked; caching goes on while it is off.
    bool _isEnabled = true;
    // Set by showAd, then taken and cleared by the dismissal handlers.
    AdCallback* _callback = nullptr;
    // True between a video's completion event and its dismissal.
    bool _didReceiveReward = false;

private:
    void SubscribeToClient();
};

}
