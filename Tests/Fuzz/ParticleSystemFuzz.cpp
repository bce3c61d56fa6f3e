// libFuzzer target for the particle system reader: the input is a system's stored bytes, read as a data file's
// object would be, then played and stepped on an active object's transform, its render data and script
// particles read and written, and the system written back and read again. The first byte chooses the transfer
// flags and how many frames run.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Particles/InitialModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/SubModule.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Stored counts and speeds the reader accepts can ask for minutes of stepping; the target stays quick.
void BoundTheWork(ParticleSystem& system)
{
    InitialModule& initial = system.GetInitialModule();
    initial.maxNumParticles = std::min(initial.maxNumParticles, 2000);
    float& speed = system.GetSettings().speed;
    speed = speed <= 10.0f ? speed : 1.0f;
    // A prewarm steps through the longest lifetime (its sub-emitters' added) at the fixed step.
    if (!(initial.startLifetime.GetRange().second <= 5.0f) || system.GetSubModule().enabled)
        system.GetSettings().prewarm = false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Orrin::GameObject* const owner = [] {
        FuzzSupport::RegisterClassesQuietly();
        // Fixed steps and simulated jumps take the time manager's fixed step.
        SetManagerInSlot(kTimeManagerSlot, CreateObjectFromCode<TimeManager>());
        return CreateGameObjectWithTransform("Emitter", true);
    }();
    if (size < 1)
        return 0;
    const uint32_t flags = (data[0] & 1) != 0 ? uint32_t(kCloneTransfer) : 0u;
    const int frames = 1 + (data[0] >> 1) % 8;
    const std::vector<uint8_t> blob(data + 1, data + size);
    auto* system = CreateObjectFromCode<ParticleSystem>();
    ReadObjectFromBuffer(*system, blob, flags);
    // The stored owner is whatever the bytes said; the system runs on the target's own object instead.
    system->SetGameObjectInternal(owner);
    BoundTheWork(*system);
    system->AwakeFromLoad(kDidLoadFromDisk);
    system->Play(false);
    for (int i = 0; i < frames; ++i)
        system->SimulateStep(0.25f, i % 2 == 1, false, 8);
    system->Simulate(0.1f, false);

    std::vector<ColorRGBA32> colors(system->GetParticleCount());
    std::vector<float> sizes(colors.size());
    std::vector<float> frameIndices(colors.size());
    ParticleRenderData render{colors.data(), sizes.data(), frameIndices.data(), uint32_t(colors.size())};
    system->ComputeRenderData(system->GetMainBuffer(), render, 0, render.capacity);

    system->EnsureScriptAccessArrays();
    std::vector<ScriptParticle> particles(system->GetParticleCount());
    system->GetScriptParticles(particles.data(), uint32_t(particles.size()));
    if (!particles.empty())
        particles.front().lifetime = -1.0f;
    system->SetScriptParticles(particles.data(), uint32_t(particles.size()));
    ScriptParticle one{};
    one.lifetime = one.startLifetime = 1.0f;
    system->EmitScriptParticle(one);
    std::vector<uint8_t> state;
    system->AppendSimulationState(state);

    std::vector<uint8_t> written;
    WriteObjectToBuffer(*system, written, flags);
    system->Stop();
    system->SetGameObjectInternal(nullptr);
    DestroyObjectNow(system);
    auto* again = CreateObjectFromCode<ParticleSystem>();
    ReadObjectFromBuffer(*again, written, flags);
    again->SetGameObjectInternal(nullptr);
    DestroyObjectNow(again);
    return 0;
}
