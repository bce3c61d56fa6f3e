#include "Runtime/Misc/MiscModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleBindings.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/NotificationBindings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/QueuedApplicationEvents.h"
#include "Runtime/Misc/ResourceBindings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/ScriptMessageQueue.h"
#include "Runtime/Misc/WindZone.h"

namespace
{
void CleanupMisc()
{
    GetWindZoneList().Clear();
    ResetQueuedApplicationEvents();
}

void RegisterMiscClasses()
{
    ClassRegistry::AddClassRegistration(QualitySettings::kClassID, &QualitySettings::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(PlayerSettings::kClassID, &PlayerSettings::RegisterClass,
                                        &PlayerSettings::InitializeClass, &PlayerSettings::PostInitializeClass,
                                        &PlayerSettings::CleanupClass);
    ClassRegistry::AddClassRegistration(BuildSettings::kClassID, &BuildSettings::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(ResourceManager::kClassID, &ResourceManager::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(AssetBundle::kClassID, &AssetBundle::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(PreloadData::kClassID, &PreloadData::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(WindZone::kClassID, &WindZone::RegisterClass, nullptr, nullptr, nullptr);
}

// Nothing to do until the first operation made the manager.
void PreloadUpdateStep()
{
    if (PreloadManager* manager = GetPreloadManagerPtr())
        manager->UpdateFrame();
}

constexpr EngineFrameStep kMiscFrameSteps[] = {
    {.service = kServicePreloadUpdate, .function = &PreloadUpdateStep},
    {.service = kServiceDeliverAppEvents, .function = &DeliverQueuedApplicationEvents},
    {.service = kServiceDeliverPluginMessages, .function = &SendQueuedScriptMessages},
};

void RegisterMiscBindings()
{
    RegisterAssetBundleBindings();
    RegisterNotificationBindings();
    RegisterResourceBindings();
}
} // namespace

const EngineModule& GetMiscModule()
{
    static const EngineModule module = {"Misc",  &RegisterMiscClasses, &RegisterMiscBindings, nullptr,
                                        nullptr, &CleanupMisc,         kMiscFrameSteps};
    return module;
}
