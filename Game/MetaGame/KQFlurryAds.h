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
    static constexpr int32_t kFullScreen = 3;

    bool _isEnabled = true;
    System::Collections::Generic::List<System::String*>* m_ActiveDelayedCaches = nullptr;
    bool _allowedToRecache = true;
    // The client's spaces and whether each holds an ad.
    System::String* m_InterstitialSpace = nullptr;
    System::String* m_VideoSpace = nullptr;
    bool m_InterstitialReady = false;
    bool m_VideoReady = false;
    // The show request whose video the client plays.
    AdCallback* m_ShowCallback = nullptr;

private:
    void fetchAdForSpace(System::String* space, int32_t size);
    bool& SpaceReady(System::String* space);
    void ClientShowInterstitial(AdCallback* callback);
    void ClientShowVideo(AdCallback* callback);
    void OnInterstitialSpaceAnswered(bool filled, const std::string& error);
    void OnVideoSpaceAnswered(bool filled, const std::string& error);
    void OnInterstitialClosed();
    void OnVideoEnded(double watched, double length);
};

}
