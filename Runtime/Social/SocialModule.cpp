#include "Runtime/Social/SocialModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/Social/GameCenterPlatform.h"
#include "Runtime/Social/SocialBindings.h"
#include "Runtime/Social/SocialCallbackQueue.h"

namespace
{
// Before the script runtime goes: the host's threads are stopped and what they queued is dropped, so no script
// runs after it.
void CleanupSocial()
{
    GameCenterPlatform::Get().Reset();
}

constexpr EngineFrameStep kSocialFrameSteps[] = {
    {.service = kServiceDeliverSocialCallbacks, .function = &DeliverQueuedSocialCallback},
};
} // namespace

const EngineModule& GetSocialModule()
{
    static const EngineModule module = {"Social", nullptr,        &RegisterSocialBindings, nullptr,
                                        nullptr,  &CleanupSocial, kSocialFrameSteps};
    return module;
}
