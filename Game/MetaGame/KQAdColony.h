#pragma once

#include "Game/MetaGame/IAdProvider.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

namespace OrrinEngine
{
class Transform;
}

// AdColony's rewarded videos of one zone: the client caches a video and says when one is available; a video
// played to its end counts as complete.

namespace Game
{

class KQAdColony : public SingletonScriptBehaviour<KQAdColony>, public IAdProvider
{
    SCRIPT_CLASS(KQAdColony)
public:
    KQAdColony() {}

    static KQAdColony* GetOrCreateGameObject(System::String* appVersion, System::String* appId, System::String* zoneId,
                                             OrrinEngine::Transform* parent);
    void Init(System::String* appVersion, System::String* appId, System::String* zoneId);

    System::String* getName();
    bool isAvailable(AdType type);
    void showAd(AdType type, AdCallback* callback);
    bool isEnabled() { return _isEnabled; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }

    void onAdAvailabilityChanged(bool available);
    void onVideoResult(bool success);

    bool _isEnabled = true;
    bool _adAvailable = false;
    System::String* _zoneId = nullptr;
    AdCallback* _callback = nullptr;
};

}
