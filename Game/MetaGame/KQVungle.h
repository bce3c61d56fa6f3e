#pragma once

#include "Game/MetaGame/IAdProvider.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

namespace OrrinEngine
{
class Transform;
}

// Vungle's incentivised videos: the client caches one itself; a video counts as watched when the viewer stayed
// to within a second of its end.

namespace Game
{

class KQVungle : public SingletonScriptBehaviour<KQVungle>, public IAdProvider
{
    SCRIPT_CLASS(KQVungle)
public:
    KQVungle() {}

    static KQVungle* GetOrCreateGameObject(System::String* appId, OrrinEngine::Transform* parent);
    void Init(System::String* appId);

    System::String* getName();
    bool isAvailable(AdType type);
    void showAd(AdType type, AdCallback* callback);
    bool isEnabled() { return _isEnabled; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }

    void onAdStarted();
    void onAdEnded();
    // The video closed after `watched` of its `duration` seconds.
    void onAdViewed(double watched, double duration);
    void onCachedAdAvailable();

    bool _isEnabled = true;
    AdCallback* _callback = nullptr;

private:
    void SubscribeToClient();
};

}
