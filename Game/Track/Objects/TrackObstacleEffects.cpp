/*
 * Carries out the reactions of small prefab behaviours and registers each class with the script
 * runtime. A contact callback either checks for the kart's tag or takes whatever collider arrives,
 * then starts an animation, a particle system or a door. The trap, the dynamite and the door
 * gather what they need in Awake, so Awake has to run before their contact and pool callbacks.
 * These three restore their resting look in OnTakenFromPool and do nothing on return. The scenery
 * classes work without contacts, from Awake, OnEnable or a per-frame Update.
 */
#include "Game/Track/Objects/TrackObstacleEffects.h"

#include "Game/GameImage.h"
#include "Game/Shared/AudioPoolClip.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Objects/OptimisationSwitches.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

// The slash names the enum as nested in SlidingDoor for the runtime, although in C++ it stands at
// namespace level. Names and numbers come from the header's entry list, so a state is added there.
SCRIPT_DEFINE_ENUM_TABLE(Game, SlidingDoorState, "", "SlidingDoor/State", Game::GetScriptImage,
                         GRUM_ENUM_SlidingDoorState)

namespace Game
{

namespace
{
using OrrinEngine::Object;
using OrrinEngine::Vector3;

// AnimatedTrackObstacle and BeartrapEffect both play this clip by name, so their prefabs'
// Animation components need a clip called exactly this.
constexpr const char* kObstacleEffectClip = "Base Stack";
// An ordinal match; a contact that names no collider is not the kart's.
bool ObstacleEffectIsKart(OrrinEngine::Collider* other)
{
    if (other == nullptr)
        return false;
    System::String* tag = other->get_tag();
    return tag != nullptr && tag->ToUtf8() == "Kart";
}

// Passing true includes inactive children, so parts hidden at the time of the search are found
// too. The cast holds only because the same T names both the requested type and the array's
// element. A null root fails in NullCheck.
template <class T>
ScriptRuntime::ArrayOf<T*>* ObstacleEffectAllUnder(OrrinEngine::Component* root)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        ScriptRuntime::NullCheck(root)->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<T>(), true));
}

template <class T>
ScriptRuntime::ArrayOf<T*>* ObstacleEffectAllUnder(OrrinEngine::GameObject* root)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        ScriptRuntime::NullCheck(root)->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<T>(), true));
}

// The prefab's first entry; a prefab without one is an authoring error, which fails the callback.
template <class T>
T* ObstacleEffectFirst(ScriptRuntime::ArrayOf<T*>* entries)
{
    return ScriptRuntime::NullCheck((*ScriptRuntime::NullCheck(entries))[0]);
}

// Poses the object at time zero of the component's default clip, which is not looked up by
// kObstacleEffectClip. The pose is the played clip's start only where the prefab makes that clip
// the default.
void ObstacleEffectSampleFirstPose(OrrinEngine::Animation* animation)
{
    animation->get_gameObject()->SampleAnimation(animation->get_clip(), 0.0f);
}
}

void AnimatedTrackObstacle::OnTriggerEnter(OrrinEngine::Collider* other)
{
    if (ObstacleEffectIsKart(other))
        GetComponent<OrrinEngine::Animation>()->Play(System::String::New(kObstacleEffectClip));
}

void AnimatedTrackObstacle::OnTriggerExit(OrrinEngine::Collider* other)
{
    if (ObstacleEffectIsKart(other))
        ObstacleEffectSampleFirstPose(ScriptRuntime::NullCheck(GetComponent<OrrinEngine::Animation>().Get()));
}

// Searches from the parent, because the trigger's object may sit beside the animated one rather
// than above it. A trap therefore needs a parent, or the search fails in NullCheck.
void BeartrapEffect::Awake()
{
    animEffect = ObstacleEffectAllUnder<OrrinEngine::Animation>(
        static_cast<OrrinEngine::Component*>(get_transform()->get_parent()));
}

void BeartrapEffect::OnTriggerEnter(OrrinEngine::Collider*)
{
    ObstacleEffectFirst(animEffect.Get())->Play(System::String::New(kObstacleEffectClip));
}

void BeartrapEffect::OnTakenFromPool()
{
    ObstacleEffectSampleFirstPose(ObstacleEffectFirst(animEffect.Get()));
}

// This and the next two calls satisfy ITrackView but raise a script exception, so a trap handled
// as a placed view fails at the first call.
void BeartrapEffect::UpdateAssetsInRangeV2(float, float, float)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::NotImplementedException>());
}

void BeartrapEffect::OnAppliedToTrackV2(TrackBase*, IThemedAssetPool*, TrackLayerCache*, ITrackObjectData*, float, float,
                                        float)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::NotImplementedException>());
}

void BeartrapEffect::OnRemovalFromTrackV2()
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::NotImplementedException>());
}

// Without a parent both arrays stay unset, and the later callbacks then fail in
// ObstacleEffectFirst. Renderers are taken from the whole tree under the parent, but the explosion
// is looked for among its direct children only.
void DynamiteExplosionEffect::Awake()
{
    OrrinEngine::Transform* parentTransform = get_transform()->get_parent();
    parent = parentTransform != nullptr ? parentTransform->get_gameObject().Get() : nullptr;
    if (!Object::op_Implicit(parent))
        return;
    targetMesh = ObstacleEffectAllUnder<OrrinEngine::MeshRenderer>(parent);
    // Every child is looked at, so the last one of that name wins.
    for (int32_t i = 0; i < parentTransform->get_childCount(); ++i)
    {
        OrrinEngine::Transform* child = parentTransform->GetChild(i);
        if (child->get_name()->ToUtf8() == "CFX_Explosion")
            targetParticles = ObstacleEffectAllUnder<OrrinEngine::ParticleSystem>(
                static_cast<OrrinEngine::Component*>(child));
    }
}

// The particles start before the mesh is hidden, so a prefab without an explosion fails here with
// its mesh still showing. Only the renderer is switched off: the object stays active and the
// explosion can play out.
void DynamiteExplosionEffect::OnTriggerEnter(OrrinEngine::Collider*)
{
    ObstacleEffectFirst(targetParticles.Get())->Play();
    ObstacleEffectFirst(targetMesh.Get())->set_enabled(false);
}

void DynamiteExplosionEffect::OnTakenFromPool()
{
    ObstacleEffectFirst(targetMesh.Get())->set_enabled(true);
}

void MountainTallCentreStartRotation::Awake()
{
    // The integer range leaves out its upper end, giving 0 to 359, so no heading comes up twice as
    // 0 and 360. The height draw is a float: 0.8 makes the scenery 80 percent as tall.
    const int32_t heading = OrrinEngine::Random::Range(0, 360);
    const float height = OrrinEngine::Random::Range(0.6f, 1.0f);
    // This sets the world rotation, replacing any tilt or heading the prefab or its parent gave,
    // while the scale below stays relative to the parent.
    get_transform()->set_rotation(OrrinEngine::Quaternion::Euler(0.0f, float(heading), 0.0f));
    get_transform()->set_localScale(Vector3(1.0f, height, 1.0f));
}

// Switching the object off here also ends further OnEnable calls, so turning the particles on
// again later needs something else to activate it. Without a switches object the active state is
// left alone.
void ParticleOptimization::OnEnable()
{
    if (IOptimisationSwitches* switches = GetOptimisationSwitches())
        get_gameObject()->SetActive(switches->GlobalParticles());
}

// Fetched on first use and kept; a reference whose object is gone tests false and is fetched
// again.
OrrinEngine::MeshRenderer* PipeFogCapFader::get_meshRenderer()
{
    if (!Object::op_Implicit(_meshRenderer))
        _meshRenderer = GetComponent<OrrinEngine::MeshRenderer>().Get();
    return _meshRenderer;
}

OrrinEngine::Transform* PipeFogCapFader::get_thisTransform()
{
    if (!Object::op_Implicit(_thisTransform))
        _thisTransform = get_transform().Get();
    return _thisTransform;
}

void PipeFogCapFader::Update()
{
    if (alphaCurve == nullptr || !Object::op_Implicit(referenceMaterial))
        return;
    OrrinEngine::Camera* viewer = OrrinEngine::Camera::get_main();
    if (!Object::op_Implicit(viewer))
        viewer = testCamera;
    if (!Object::op_Implicit(viewer))
        return;
    const Vector3 eye = viewer->get_transform()->get_position();
    if (!Object::op_Implicit(materialInstance))
    {
        // The fade is written to a private copy, made once, so other users of referenceMaterial
        // keep their own alpha.
        materialInstance = reinterpret_cast<OrrinEngine::Material*>(Object::Instantiate(referenceMaterial));
        ScriptRuntime::NullCheck(get_meshRenderer())->set_material(materialInstance);
    }
    // The curve's input is 0 at maxDistance and 1 at minDistance. With 100 and 20, a distance of
    // 60 gives -40 / -80 = 0.5, and 120 gives -0.25. The two distances must differ, or the divisor
    // is zero.
    const float distance = Vector3::Distance(eye, get_thisTransform()->get_position());
    // Not clamped: past the keys the curve's own wrapping applies.
    const float alpha = alphaCurve->Evaluate((distance - maxDistance) / (minDistance - maxDistance));
    // Red, green and blue are read from the reference each frame, so a change of its colour
    // reaches the copy; only alpha is replaced.
    OrrinEngine::Color colour = referenceMaterial->get_color();
    colour.a = alpha;
    materialInstance->set_color(colour);
}

void PipeFogCapFader::OnDestroy()
{
    // The copy belongs to this component, which must destroy it; the shared reference is left
    // alone.
    if (Object::op_Implicit(materialInstance))
    {
        Object::Destroy(materialInstance);
        materialInstance = nullptr;
    }
}

SlidingDoor::SlidingDoor() : anim(ScriptRuntime::New<OrrinEngine::AnimationCurve>()) {}

void SlidingDoor::Awake()
{
    // Must be read before the first Update moves the top half, or an open height would be taken
    // for the closed one.
    topClosedY = top->get_localPosition().y;
}

void SlidingDoor::OnTriggerEnter(OrrinEngine::Collider*)
{
    // Any collider sets the door off, but only while it is armed, so further contacts neither
    // replay the sound nor restart the motion.
    if (state == State::Armed)
        Trigger();
}

void SlidingDoor::Trigger()
{
    state = State::Animating;
    ISoundPool* audio = GetSoundPool();
    // A missing clip or sound pool only makes the door silent; it still opens.
    if (Object::op_Implicit(sfx) && audio != nullptr)
        audio->PlayClip(sfx, 1.0f, false, 1.0f);
}

void SlidingDoor::Update()
{
    if (state == State::Animating)
        time += OrrinEngine::Time::get_deltaTime();
    if (anim == nullptr)
        return;
    // With travel 5 and a curve value of 0.5, opened is 2.5: from a closed height of 1 the top
    // goes to 3.5 and the bottom to -1.5. Time keeps growing until Reset, so the curve's end
    // decides where the door rests.
    const float opened = travel * anim->Evaluate(speed * time);
    // Both halves move from the top's closed height: the bottom half has none of its own.
    const Vector3 upper = top->get_localPosition();
    top->set_localPosition(Vector3(upper.x, topClosedY + opened, upper.z));
    const Vector3 lower = bottom->get_localPosition();
    bottom->set_localPosition(Vector3(lower.x, topClosedY - opened, lower.z));
}

// The state is armed before Update runs, so no frame time is added and both halves go at once to
// the curve's value at time zero.
void SlidingDoor::Reset()
{
    time = 0.0f;
    state = State::Armed;
    Update();
}

void TrackFallParticles::OnTriggerEnter(OrrinEngine::Collider* other)
{
    if (!ObstacleEffectIsKart(other) || !lTriggerSwitch)
        return;
    // The switch drops before the list is checked, so repeated contacts by the kart's colliders
    // start nothing more until an exit arms it.
    lTriggerSwitch = false;
    if (trackParticles == nullptr)
        return;
    for (OrrinEngine::ParticleSystem* entry : *trackParticles)
    {
        if (!Object::op_Implicit(entry))
            continue;
        auto* systems = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>*>(
            entry->get_gameObject()->GetComponentsInChildren(
                ScriptRuntime::TypeObjectOf<OrrinEngine::ParticleSystem>(), false));
        // The array already holds the child systems, so each is played without its children;
        // otherwise nested ones would be started more than once.
        for (OrrinEngine::ParticleSystem* system : *systems)
            system->Play(false);
    }
}

void TrackFallParticles::OnTriggerExit(OrrinEngine::Collider* other)
{
    if (ObstacleEffectIsKart(other))
        lTriggerSwitch = true;
}

}

SCRIPT_DEFINE_CLASS(Game::AnimatedTrackObstacle, OrrinEngine::ScriptBehaviour, "", "AnimatedTrackObstacle",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
}

SCRIPT_DEFINE_CLASS(Game::BeartrapEffect, OrrinEngine::ScriptBehaviour, "", "BeartrapEffect", Game::GetScriptImage)
{
    SCRIPT_FIELD(animEffect);
    builder.Implements<Game::IAssetTokenMessages>();
    builder.Implements<Game::ITrackView>();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTakenFromPool);
    SCRIPT_METHOD(OnReturnToPool);
    SCRIPT_METHOD(UpdateAssetsInRangeV2);
    SCRIPT_METHOD(OnAppliedToTrackV2);
    SCRIPT_METHOD(OnRemovalFromTrackV2);
}

SCRIPT_DEFINE_CLASS(Game::DynamiteExplosionEffect, OrrinEngine::ScriptBehaviour, "", "DynamiteExplosionEffect",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(targetMesh);
    SCRIPT_FIELD(parent);
    SCRIPT_FIELD(targetParticles);
    builder.Implements<Game::IAssetTokenMessages>();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTakenFromPool);
    SCRIPT_METHOD(OnReturnToPool);
}

SCRIPT_DEFINE_CLASS(Game::MountainTallCentreStartRotation, OrrinEngine::ScriptBehaviour, "",
                    "MountainTallCentreStartRotation", Game::GetScriptImage)
{
    SCRIPT_METHOD(Awake);
}

SCRIPT_DEFINE_CLASS(Game::ObstacleBase, OrrinEngine::ScriptBehaviour, "", "ObstacleBase", Game::GetScriptImage)
{
    // The C++ method is not virtual; overriding goes through this registration.
    builder.Virtual<&Game::ObstacleBase::OnCollidedWithKart>("OnCollidedWithKart");
}

SCRIPT_DEFINE_CLASS(Game::ParticleOptimization, OrrinEngine::ScriptBehaviour, "", "ParticleOptimization",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(OnEnable);
}

SCRIPT_DEFINE_CLASS(Game::PipeFogCapFader, OrrinEngine::ScriptBehaviour, "", "PipeFogCapFader", Game::GetScriptImage)
{
    // The cached references and the material copy are kept out of the saved data, since they are
    // made again at run time.
    SCRIPT_FIELD(_meshRenderer, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(_thisTransform, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(referenceMaterial);
    SCRIPT_FIELD(alphaCurve);
    SCRIPT_FIELD(maxDistance);
    SCRIPT_FIELD(minDistance);
    SCRIPT_FIELD(testCamera);
    SCRIPT_FIELD(materialInstance, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(get_meshRenderer);
    SCRIPT_METHOD(get_thisTransform);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnDrawGizmos);
}

SCRIPT_DEFINE_CLASS(Game::SlidingDoor, OrrinEngine::ScriptBehaviour, "", "SlidingDoor", Game::GetScriptImage)
{
    SCRIPT_FIELD(sfx);
    SCRIPT_FIELD(top);
    SCRIPT_FIELD(bottom);
    SCRIPT_FIELD(anim);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(travel);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(state);
    SCRIPT_FIELD(topClosedY);
    builder.Implements<Game::IAssetTokenMessages>();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(Trigger);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(OnTakenFromPool);
    SCRIPT_METHOD(OnReturnToPool);
}

SCRIPT_DEFINE_CLASS(Game::TrackFallParticles, OrrinEngine::ScriptBehaviour, "", "TrackFallParticles",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(trackParticles);
    SCRIPT_FIELD(lTriggerSwitch);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
}
