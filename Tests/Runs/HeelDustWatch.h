#pragma once

#include "Game/RunFlow/GrumHero.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>

// The heel dust at a frame's start, as the last frame left it, in the hero's own frame: the farthest its particles
// lie ahead of their emitter (dust spread along a jump of the emitter, or left where he was sent back from, lies
// far ahead of it) and above his floor (dust raised in the air).
struct HeelDustExtent
{
    int frames = 0; // frames with dust alive
    float ahead = -1e9f;
    float above = -1e9f;
};

inline void MeasureHeelDust(Game::GrumHero* hero, HeelDustExtent& extent)
{
    OrrinEngine::GameObject* dust = OrrinEngine::GameObject::Find(System::String::New("Heel Dust")).Get();
    OrrinEngine::ParticleSystem* system =
        dust != nullptr ? dust->GetComponent<OrrinEngine::ParticleSystem>().Get() : nullptr;
    if (system == nullptr)
        return;
    auto* particles = ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem::Particle>::New(256);
    const int32_t live = system->GetParticles(particles);
    OrrinEngine::Transform* root = hero->get_GrumTransformRoot();
    const OrrinEngine::Vector3 emitter = root->InverseTransformPoint(dust->get_transform()->get_position());
    const float floor = root->InverseTransformPoint(hero->get_FloorPosition()).y;
    extent.frames += live > 0 ? 1 : 0;
    for (int32_t i = 0; i < live; ++i)
    {
        const OrrinEngine::Vector3 at = root->InverseTransformPoint((*particles)[i].get_position());
        extent.ahead = std::max(extent.ahead, at.z - emitter.z);
        extent.above = std::max(extent.above, at.y - floor);
    }
}
