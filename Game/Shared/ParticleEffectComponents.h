#pragma once

#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class ParticleSystem;
}

// Components of the effect prefabs and their lights that manage an effect's life without game code: stopping a
// looped effect after a while, spinning it, removing it once its particles or its children are gone, flickering
// or fading its light, and restarting emission a frame after enabling.

namespace Game
{

// Stops the object's particle systems, children included, effectDuration seconds after each enabling, and
// switches off the effect pack's demo mover when the object has one.
class CFX_AutoStopLoopedEffect : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CFX_AutoStopLoopedEffect)
public:
    CFX_AutoStopLoopedEffect() {}
    void OnEnable() { d = effectDuration; }
    void Update();

    float effectDuration = 2.5f;
    float d = 0.0f;
};

// The same for the third effect pack, whose demo mover has its own class.
class CFX3_AutoStopLoopedEffect : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CFX3_AutoStopLoopedEffect)
public:
    CFX3_AutoStopLoopedEffect() {}
    void OnEnable() { d = effectDuration; }
    void Update();

    float effectDuration = 2.5f;
    float d = 0.0f;
};

class CFX2_AutoRotate : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CFX2_AutoRotate)
public:
    CFX2_AutoRotate() {}
    void Update();

    // Degrees per second, in the transform's own space.
    OrrinEngine::Vector3 speed = OrrinEngine::Vector3(0.0f, 40.0f, 0.0f);
};

class CFX_AutoRotate : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CFX_AutoRotate)
public:
    CFX_AutoRotate() {}
    void Update();

    // Degrees per second.
    OrrinEngine::Vector3 rotation = OrrinEngine::Vector3(0.0f, 0.0f, 0.0f);
    OrrinEngine::Space space = OrrinEngine::Space::Self;
};

// Half a second after enabling, and every half second after, checks the object's particle systems; once none
// is alive the object is destroyed, or only deactivated (the pool sets that on its copies).
class CFX_AutoDestructParticles : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CFX_AutoDestructParticles)
public:
    CFX_AutoDestructParticles() {}
    void OnEnable();
    ScriptRuntime::Enumerator CheckIfAlive();

    bool OnlyDeactivate = false;
};

class CFX_AutodestructWhenNoChildren : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CFX_AutodestructWhenNoChildren)
public:
    CFX_AutodestructWhenNoChildren() {}
    void Update();
};

// Help text for the editor's inspector; nothing at run time.
class CFX_InspectorHelp : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CFX_InspectorHelp)
public:
    CFX_InspectorHelp() {}
    void Unlock() { Locked = false; }

    bool Locked = false;
    System::String* Title = nullptr;
    System::String* HelpText = nullptr;
    int32_t MsgType = 0;
};

// Drives the light's intensity between its own intensity and addIntensity above it by Perlin noise over time.
class CFX_LightFlicker : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CFX_LightFlicker)
public:
    CFX_LightFlicker() {}
    void Awake();
    void OnEnable();
    void Update();

    // Kept for the prefabs that set it; flickering always loops.
    bool loop = false;
    float smoothFactor = 1.0f;
    float addIntensity = 1.0f;
    float minIntensity = 0.0f;
    float maxIntensity = 0.0f;
    float baseIntensity = 0.0f;
};

// After delay seconds with the light off, fades it from its own intensity to finalIntensity over duration
// seconds, then destroys the object when autodestruct is set.
class CFX_LightIntensityFade : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CFX_LightIntensityFade)
public:
    CFX_LightIntensityFade() {}
    void Start();
    void OnEnable();
    void Update();

    float duration = 1.0f;
    float delay = 0.0f;
    float finalIntensity = 0.0f;
    float baseIntensity = 0.0f;
    bool autodestruct = false;
    float p_lifetime = 0.0f;
    float p_delay = 0.0f;
};

// Enabling switches emission off on every particle system of the object and its children and, a frame later,
// back on with each system played again, so the systems start on a settled frame.
class CFX_ParticlesThreadFix : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CFX_ParticlesThreadFix)
public:
    CFX_ParticlesThreadFix() {}
    void OnEnable();
    ScriptRuntime::Enumerator WaitFrame();

    ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>* systems = nullptr;
};

}
