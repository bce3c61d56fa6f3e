/*
 * Ties the particle code to the engine through one table that GetParticlesModule hands out. Its
 * entries register the component classes and script calls, install the callbacks of the draw
 * batcher and the renderer, and take them out again at cleanup. Each frame the legacy emitters run
 * between the begin and the end of the particle system update. After a level load the same passes
 * are called directly, with the emitters last.
 */
#include "Runtime/Particles/ParticlesModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemBindings.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/TrailRenderer.h"
#include "Runtime/Renderer/Renderer.h"

namespace
{
void RegisterParticleClasses()
{
    ClassRegistry::AddClassRegistration(ParticleSystem::kClassID, &ParticleSystem::RegisterClass,
                                        &ParticleSystem::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(ParticleSystemRenderer::kClassID, &ParticleSystemRenderer::RegisterClass,
                                        &ParticleSystemRenderer::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(TrailRenderer::kClassID, &TrailRenderer::RegisterClass,
                                        &TrailRenderer::InitializeClass, nullptr, nullptr);
}

void InitializeParticles()
{
    SetDrawBatcherParticleRoutines(&ParticleSystemRenderer::GetBatchRenderMode, &ParticleSystemRenderer::RenderBatch);
    SetRendererFlushHook(&ParticleSystem::SyncJobs);
}

// Reverses InitializeParticles: null takes out each callback, and SyncJobs is then called directly
// because the flush hook no longer leads to it.
void CleanupParticles()
{
    SetDrawBatcherParticleRoutines(nullptr, nullptr);
    SetRendererFlushHook(nullptr);
    ParticleSystem::SyncJobs();
}

constexpr EngineFrameStep kParticlesFrameSteps[] = {
    {.service = kServiceParticlesBeginUpdate, .function = &ParticleSystem::BeginUpdateAll},
    {.service = kServiceParticleEmitters, .function = &ParticleEmitter::UpdateAllEmitters},
    {.service = kServiceParticlesEndUpdate, .function = &ParticleSystem::EndUpdateAll},
};
} // namespace

void UpdateParticlesAfterLevelLoad()
{
    // Planes of the level before are no longer there.
    ParticleSystem::ClearAllCollisionPlaneCaches();
    // The cached planes have to be gone before this call, or the step could still collide with the
    // old level.
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::EndUpdateAll();
    ParticleEmitter::UpdateAllEmitters();
}

const EngineModule& GetParticlesModule()
{
    // One static instance, so the returned reference stays valid after the call.
    static const EngineModule module = {"Particles",          &RegisterParticleClasses, &RegisterParticleSystemInternalCalls,
                                        &InitializeParticles, nullptr,                  &CleanupParticles,
                                        kParticlesFrameSteps};
    return module;
}
