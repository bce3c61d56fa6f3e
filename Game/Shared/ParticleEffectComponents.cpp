/*
 * Runs the effect components frame by frame. Those with a time limit or a delay reset their
 * counters in OnEnable and count down in Update, so enabling an object again starts its effect
 * afresh. Two components use coroutines instead, started by name from OnEnable: one polls until
 * the particles are gone, the other waits a single frame. The light components read the light's
 * own intensity once and work from that stored value, never from what they last wrote.
 */
#include "Game/Shared/ParticleEffectComponents.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Light.h"
#include "ScriptApi/Services/Time.h"

namespace Game
{

using OrrinEngine::Time;

namespace
{
// An effect can stay in the scene for up to this long after its last particle has died.
constexpr float kEffectAliveCheckSeconds = 0.5f;

using EffectSystems = ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>;

// Counts `timeLeft` down by the frame time and, on the frame it runs out, stops the effect with its children and
// switches off the demo mover of the named class. The movers belong to the effect packs' demonstration scenes
// and are no class of the game: looked up by name, they are found where a scene brings them and absent
// everywhere else.
void CountDownLoopedEffect(OrrinEngine::ScriptBehaviour* effect, float& timeLeft, const char* demoMoverClass)
{
    // Makes the stop happen once for each enabling, since OnEnable is what refills the time. A
    // duration of zero or less ends here from the first frame, so such an effect is never stopped.
    if (timeLeft <= 0.0f)
        return;
    timeLeft -= Time::get_deltaTime();
    if (timeLeft > 0.0f)
        return;
    effect->GetComponent<OrrinEngine::ParticleSystem>()->Stop(true);
    // The class is unknown to the game, so the component is handled as a plain Behaviour, which is
    // enough to disable it. The test below covers objects that carry no mover.
    auto* mover = reinterpret_cast<OrrinEngine::Behaviour*>(
        effect->get_gameObject()->GetComponent(System::String::New(demoMoverClass)));
    if (OrrinEngine::Object::op_Implicit(mover))
        mover->set_enabled(false);
}

ScriptRuntime::Ref<OrrinEngine::Light> EffectLight(OrrinEngine::ScriptBehaviour* effect)
{
    // Looked up on each call rather than kept, so the light has to sit on the same object as the
    // component.
    return effect->GetComponent<OrrinEngine::Light>();
}
}

void CFX_AutoStopLoopedEffect::Update()
{
    CountDownLoopedEffect(this, d, "CFX_Demo_Translate");
}

void CFX3_AutoStopLoopedEffect::Update()
{
    CountDownLoopedEffect(this, d, "CFX3_Demo_Translate");
}

void CFX2_AutoRotate::Update()
{
    get_transform()->Rotate(speed * Time::get_deltaTime());
}

void CFX_AutoRotate::Update()
{
    // The axes are those of the chosen space, the object's own by default; scaling by the frame
    // time keeps the rate independent of the frame rate.
    get_transform()->Rotate(rotation * Time::get_deltaTime(), space);
}

void CFX_AutoDestructParticles::OnEnable()
{
    // Found by its name, so the string must match the method registered for this class below.
    StartCoroutine(System::String::New("CheckIfAlive"));
}

ScriptRuntime::Enumerator CFX_AutoDestructParticles::CheckIfAlive()
{
    for (;;)
    {
        // Waiting comes before the first test, so an effect that has only just been enabled is not
        // judged before its particles had time to appear.
        co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(kEffectAliveCheckSeconds);
        if (GetComponent<OrrinEngine::ParticleSystem>()->IsAlive(true))
            continue;
        // A deactivated object can be enabled again, and OnEnable then starts a new check; this
        // one ends here in both cases.
        if (OnlyDeactivate)
            get_gameObject()->SetActive(false);
        else
            OrrinEngine::Object::Destroy(get_gameObject().Get());
        co_return;
    }
}

void CFX_AutodestructWhenNoChildren::Update()
{
    // Tested every frame, so an object that has no children to begin with goes on its first
    // update.
    if (get_transform()->get_childCount() == 0)
        OrrinEngine::Object::Destroy(get_gameObject().Get());
}

void CFX_LightFlicker::Awake()
{
    // Read before OnEnable and only once. Reading it at each enabling would take a flickered value
    // as the new base and let the light drift brighter.
    baseIntensity = EffectLight(this)->get_intensity();
}

void CFX_LightFlicker::OnEnable()
{
    // Worked out at each enabling, so a changed addIntensity counts from the next one: a base of 1
    // and an addition of 2 give a range of 1 to 3.
    minIntensity = baseIntensity;
    maxIntensity = baseIntensity + addIntensity;
}

void CFX_LightFlicker::Update()
{
    // Neighbouring samples of the noise are close together, so the light wavers rather than jumps;
    // a larger smoothFactor moves through it faster. Time is the only varying input, so lights
    // with equal factors flicker in step.
    const float noise = OrrinEngine::Mathf::PerlinNoise(Time::get_time() * smoothFactor, 0.0f);
    EffectLight(this)->set_intensity(OrrinEngine::Mathf::Lerp(minIntensity, maxIntensity, noise));
}

void CFX_LightIntensityFade::Start()
{
    // Start runs once, ahead of the first Update, so every later fade begins at the original
    // intensity and not at the faded one.
    baseIntensity = EffectLight(this)->get_intensity();
}

void CFX_LightIntensityFade::OnEnable()
{
    p_lifetime = 0.0f;
    p_delay = delay;
    // The light goes dark only when there is a delay to wait out, because Update switches it back
    // on only at the end of one.
    if (delay > 0.0f)
        EffectLight(this)->set_enabled(false);
}

void CFX_LightIntensityFade::Update()
{
    if (p_delay > 0.0f)
    {
        p_delay -= Time::get_deltaTime();
        if (p_delay <= 0.0f)
            EffectLight(this)->set_enabled(true);
        // The frame that ends the delay just switches the light on; fading begins on the next,
        // with p_lifetime still at zero.
        return;
    }
    // The share of the fade already done: from 2 to 0 over 4 seconds, one second in gives 0.25 and
    // an intensity of 1.5.
    const float faded = p_lifetime / duration;
    if (faded < 1.0f)
    {
        EffectLight(this)->set_intensity(OrrinEngine::Mathf::Lerp(baseIntensity, finalIntensity, faded));
        p_lifetime += Time::get_deltaTime();
    }
    else if (autodestruct)
        OrrinEngine::Object::Destroy(get_gameObject().Get());
}

void CFX_ParticlesThreadFix::OnEnable()
{
    // Kept in a field so that WaitFrame restarts exactly the systems silenced here.
    systems = static_cast<EffectSystems*>(
        GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::ParticleSystem>(), false));
    for (OrrinEngine::ParticleSystem* system : *ScriptRuntime::Ref<EffectSystems>(systems))
        ScriptRuntime::Ref<OrrinEngine::ParticleSystem>(system)->set_enableEmission(false);
    StartCoroutine(System::String::New("WaitFrame"));
}

ScriptRuntime::Enumerator CFX_ParticlesThreadFix::WaitFrame()
{
    // Yielding null resumes on the next frame, and that gap is the purpose of the coroutine.
    co_yield nullptr;
    for (OrrinEngine::ParticleSystem* system : *ScriptRuntime::Ref<EffectSystems>(systems))
    {
        // Emission has to be back on before Play, or the system would start without giving off
        // particles.
        ScriptRuntime::Ref<OrrinEngine::ParticleSystem>(system)->set_enableEmission(true);
        ScriptRuntime::Ref<OrrinEngine::ParticleSystem>(system)->Play(true);
    }
}

}

SCRIPT_DEFINE_CLASS(Game::CFX_AutoStopLoopedEffect, OrrinEngine::ScriptBehaviour, "", "CFX_AutoStopLoopedEffect",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(effectDuration);
    // The running countdown, registered as private beside the duration that is meant to be set.
    SCRIPT_FIELD(d, ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(Game::CFX3_AutoStopLoopedEffect, OrrinEngine::ScriptBehaviour, "", "CFX3_AutoStopLoopedEffect",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(effectDuration);
    SCRIPT_FIELD(d, ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(Game::CFX2_AutoRotate, OrrinEngine::ScriptBehaviour, "", "CFX2_AutoRotate", Game::GetScriptImage)
{
    SCRIPT_FIELD(speed);
}

SCRIPT_DEFINE_CLASS(Game::CFX_AutoRotate, OrrinEngine::ScriptBehaviour, "", "CFX_AutoRotate", Game::GetScriptImage)
{
    SCRIPT_FIELD(rotation);
    SCRIPT_FIELD(space);
}

SCRIPT_DEFINE_CLASS(Game::CFX_AutoDestructParticles, OrrinEngine::ScriptBehaviour, "", "CFX_AutoDestructParticles",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(OnlyDeactivate);
    // Registered because OnEnable starts it by name.
    SCRIPT_METHOD(CheckIfAlive);
}

SCRIPT_DEFINE_CLASS(Game::CFX_AutodestructWhenNoChildren, OrrinEngine::ScriptBehaviour, "",
                    "CFX_AutodestructWhenNoChildren", Game::GetScriptImage)
{
}

SCRIPT_DEFINE_CLASS(Game::CFX_InspectorHelp, OrrinEngine::ScriptBehaviour, "", "CFX_InspectorHelp",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(Locked);
    SCRIPT_FIELD(Title);
    SCRIPT_FIELD(HelpText);
    SCRIPT_FIELD(MsgType);
    SCRIPT_METHOD(Unlock);
}

SCRIPT_DEFINE_CLASS(Game::CFX_LightFlicker, OrrinEngine::ScriptBehaviour, "", "CFX_LightFlicker", Game::GetScriptImage)
{
    SCRIPT_FIELD(loop);
    SCRIPT_FIELD(smoothFactor);
    SCRIPT_FIELD(addIntensity);
    // The three private values are derived from the light and addIntensity at run time.
    SCRIPT_FIELD(minIntensity, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(maxIntensity, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(baseIntensity, ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(Game::CFX_LightIntensityFade, OrrinEngine::ScriptBehaviour, "", "CFX_LightIntensityFade",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(finalIntensity);
    SCRIPT_FIELD(baseIntensity, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(autodestruct);
    SCRIPT_FIELD(p_lifetime, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(p_delay, ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(Game::CFX_ParticlesThreadFix, OrrinEngine::ScriptBehaviour, "", "CFX_ParticlesThreadFix",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(systems, ScriptRuntime::kFieldPrivate);
    // OnEnable starts this by name, so renaming the method means changing the string there too.
    SCRIPT_METHOD(WaitFrame);
}
