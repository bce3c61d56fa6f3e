/*
 * Connects procedural materials to the engine: it registers their classes, creates the queue and
 * installs the hooks through which the engine reaches them. Finished work is integrated on two
 * paths, once per frame by the frame step and during preloading by the load integrator. Both fetch
 * the queue anew and tolerate its absence. Cleanup takes back the three hooks but leaves the queue
 * alone.
 */
#include "Runtime/ProceduralMaterial/ProceduralModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/ProceduralMaterial/ProcKitArchive.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterialQueue.h"
#include "Runtime/ProceduralMaterial/ProceduralTexture.h"

namespace
{
void RegisterProceduralClasses()
{
    ClassRegistry::AddClassRegistration(ProcKitArchive::kClassID, &ProcKitArchive::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(ProceduralMaterial::kClassID, &ProceduralMaterial::RegisterClass, nullptr,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(ProceduralTexture::kClassID, &ProceduralTexture::RegisterClass, nullptr,
                                        nullptr, nullptr);
}

void IntegrateProceduralMaterials()
{
    if (ProceduralMaterialQueue* queue = GetProceduralMaterialQueue())
    {
        // Settling has to come first: jobs that finish during the wait are then in the finished
        // list when Integrate runs below, in the same frame.
        if (ProceduralMaterialQueue::SettlesEachFrame())
            queue->SettleRequestedWork();
        queue->Integrate(0);
    }
}

// A load's generation is integrated in every preload step until it is done, so a blocking load sees its images.
void IntegrateLoadGeneration(bool force)
{
    ProceduralMaterialQueue* queue = GetProceduralMaterialQueue();
    // Once the stamp's work is done this costs only the check, and the frame step handles later
    // results.
    if (queue != nullptr && !queue->IsStampDone())
        queue->Integrate(force ? 1 : 0);
}

Orrin::Material* CloneProceduralMaterial(Orrin::Material& source)
{
    // The cast is unchecked, so the source must really be a ProceduralMaterial.
    return ProceduralMaterial::Clone(static_cast<ProceduralMaterial&>(source));
}

void InitializeProcedural()
{
    CreateProceduralMaterialQueue();
    PreloadManager::SetLoadGenerationIntegrator(&IntegrateLoadGeneration);
    Orrin::Material::SetProceduralMaterialCloner(&CloneProceduralMaterial);
    // The hook table is read, changed in one entry and written back, so entries set by others
    // survive.
    TextureReloadHooks hooks = GetTextureReloadHooks();
    hooks.reloadAllProceduralMaterials = &ReloadAllProceduralMaterials;
    SetTextureReloadHooks(hooks);
}

// The queue with its worker is released by the world's teardown (DestroyProceduralMaterialQueue), before the job
// scheduler.
void CleanupProcedural()
{
    Orrin::Material::SetProceduralMaterialCloner(nullptr);
    PreloadManager::SetLoadGenerationIntegrator(nullptr);
    TextureReloadHooks hooks = GetTextureReloadHooks();
    // Only this module's entry is cleared; the rest of the table is written back as read.
    hooks.reloadAllProceduralMaterials = nullptr;
    SetTextureReloadHooks(hooks);
}

constexpr EngineFrameStep kProceduralFrameSteps[] = {
    {.service = kServiceProceduralMaterialIntegrate, .function = &IntegrateProceduralMaterials},
};
} // namespace

const EngineModule& GetProceduralModule()
{
    // Built on the first call and kept until exit, so the returned reference and the frame steps
    // it points to stay valid.
    static const EngineModule module = {"Procedural", &RegisterProceduralClasses, nullptr, &InitializeProcedural,
                                        nullptr,      &CleanupProcedural,         kProceduralFrameSteps};
    return module;
}
