#pragma once

#include "Game/MetaGame/IAdProvider.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

namespace OrrinEngine
{
class Transform;
}

// The rewarded videos of the local ad provider: one is asked for ahead, shown over the game, and counts as
// watched when the viewer stayed to within a second of its end.

namespace Game
{

class KQLocalVideo : public SingletonScriptBehaviour<KQLocalVideo>, public IAdProvider
{
    SCRIPT_CLASS(KQLocalVideo)
public:
    KQLocalVideo() {}

    // Made once under `parent`; later calls return the same wrapper.
    static KQLocalVideo* GetOrCreateGameObject(OrrinEngine::Transform* parent);
    void Init();

    System::String* getName();
    bool isAvailable(AdType type);
    void showAd(AdType type, AdCallback* callback);
    bool isEnabled() { return _isEnabled; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }

    void onAdAvailabilityChanged(bool available);
    // The video closed after `watched` of its `duration` seconds.
    void onAdViewed(double watched, double duration);
    void RequestVideo();

    bool _isEnabled = true;
    bool _adAvailable = false;
    AdCallback* _callback = nullptr;
};

}
