#pragma once

#include "Game/MetaGame/IAdProvider.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class Transform;
}

// The engine maker's ad service: rewarded videos of one zone, which the service caches itself; its result
// (finished, skipped or failed) is the request's outcome.

namespace Game
{

class KQOrrinAds : public SingletonScriptBehaviour<KQOrrinAds>, public IAdProvider
{
    SCRIPT_CLASS(KQOrrinAds)
public:
    // The service's result of a shown ad.
    enum class ShowResult : int32_t
    {
        Failed,
        Skipped,
        Finished,
    };

    KQOrrinAds() {}

    static KQOrrinAds* GetOrCreateGameObject(System::String* gameId, System::String* zoneId,
                                             OrrinEngine::Transform* parent);
    void Init(System::String* gameId, System::String* zoneId);

    System::String* getName();
    bool isAvailable(AdType type);
    void showAd(AdType type, AdCallback* callback);
    bool isEnabled() { return _isEnabled; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }

    void adDisplayCallback(ShowResult result);

    bool _isEnabled = true;
    System::String* _zoneId = nullptr;
    AdCallback* _callback = nullptr;
};

}
