/*
 * Moves the look on screen to a zone's look. DoEffect picks the target entry, SaveCurrent stores
 * the present look in m_OldSettings, and LateUpdate then blends from that copy to m_NextTransition
 * every frame until EndWhenComplete clears it. Two clocks run side by side: the distance the hero
 * has covered drives the blend factor, and seconds drive the bloom. A move with transition data
 * ends only when both have run out.
 */
#include "Game/RunFlow/EffectsManager.h"

#include "Game/CameraEffects/FastBloom.h"
#include "Game/GameImage.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/Shared/DebugUtilities.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Game/Shared/TransitionList.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"

namespace Game
{

using OrrinEngine::AnimationCurve;
using OrrinEngine::Color;
using OrrinEngine::Material;
using OrrinEngine::Mathf;
using OrrinEngine::RenderSettings;
using OrrinEngine::Vector2;
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;

namespace
{

// A runner view has to exist whenever a move starts, is measured by distance or is checked for its
// end.
float HeroDistanceUnscaled()
{
    return ScriptRuntime::NullCheck(GetRunnerView())->DistanceUnscaled();
}
}

EffectsManager::EffectsManager() : m_Settings(ScriptRuntime::New<System::Collections::Generic::List<TransitionList*>>())
{
}

// The camera controller and its main camera must be in place before this runs. Bloom stays off
// until the first blend switches it on.
void EffectsManager::Start()
{
    m_Camera = Ref<CameraController>(CameraController::get_Instance())->mainCamera;
    m_FastBloom = Ref<OrrinEngine::Camera>(m_Camera)->GetComponent<FastBloom>().Get();
    if (ObjectAlive(m_FastBloom))
        m_FastBloom->set_enabled(false);
    m_Debug = false;
}

// Stops at the first bad entry. The check matters because BlendSkyQuad uses the target's material
// in each frame of a move.
void EffectsManager::RunValidation()
{
    Ref<System::Collections::Generic::List<TransitionList*>> settings(m_Settings);
    for (int32_t i = 0; i < settings->get_Count(); ++i)
        if (!ObjectAlive(Ref<TransitionList>((*settings)[i])->skyQuadMaterial))
            ScriptRuntime::Throw(ScriptRuntime::New<ValidationException>(
                Literal<"One or more settings have no sky quad material set.">(), get_gameObject().Get(), nullptr));
}

System::String* EffectsManager::FindZoneName(Context* context)
{
    Ref<Context> themes(context);
    Ref<System::Collections::Generic::List<TransitionList*>> settings(m_Settings);
    // Walks the themes from last to first, so a later theme wins whatever the order of the
    // settings: with themes A, B, C and settings for A and B, the result is B.
    for (int32_t i = themes->get_count() - 1; i >= 0; --i)
    {
        System::String* theme = themes->get_Item(i);
        for (int32_t j = 0; j < settings->get_Count(); ++j)
            if (System::String::op_Equality(theme, Ref<TransitionList>((*settings)[j])->zoneName))
                return theme;
    }
    return nullptr;
}

void EffectsManager::DoEffect(System::String* zoneName, TransitionData* data, bool playMusic)
{
    // Cleared before the search, which is how an unknown name stops the running move.
    m_NextTransition = nullptr;
    Ref<System::Collections::Generic::List<TransitionList*>> settings(m_Settings);
    TransitionList* entry = nullptr;
    // The loop ends at the first match, so of two entries with the same zone name only the earlier
    // one is used.
    for (int32_t i = 0; i < settings->get_Count() && !entry; ++i)
        if (System::String::op_Equality(Ref<TransitionList>((*settings)[i])->zoneName, zoneName))
            entry = (*settings)[i];
    if (!entry)
        return;
    m_NextTransition = entry;
    m_TransitionStartDistance = HeroDistanceUnscaled();
    m_TransitionData = data;
    // The floor keeps the division below finite. A bloom time of 2 gives a delta of 0.5, so the
    // product of the two fields falls from 1 to 0 and reads as the share of the phase still left.
    m_BloomTime = Mathf::Max(0.001f, entry->bloomTime);
    m_BloomTimeDelta = 1.0f / m_BloomTime;
    // Has to follow the assignment of m_NextTransition, which SaveCurrent reads.
    SaveCurrent();
    if (playMusic)
        PlayMusic(entry);
    StartAtOnceUnlessBlended(data);
}

void EffectsManager::DoEffect(TransitionList* settings, TransitionData*, bool playMusic)
{
    m_NextTransition = settings;
    m_TransitionStartDistance = HeroDistanceUnscaled();
    // Without transition data, LateUpdate uses a blend factor of 1 and the end depends on the
    // bloom clock alone.
    m_TransitionData = nullptr;
    SaveCurrent();
    if (playMusic)
        PlayMusic(settings);
    StartAtOnceUnlessBlended(nullptr);
}

// Leaves a move with a real length alone. Otherwise it drops the distance blend and cuts the bloom
// phase to a thousandth of a second, so at normal frame times the first LateUpdate both shows the
// new look and ends the move.
void EffectsManager::StartAtOnceUnlessBlended(TransitionData* data)
{
    if (data && !Mathf::Approximately(data->lengthMeters, 0.0f))
        return;
    fogSwitch = false;
    m_TransitionStartDistance = 0;
    m_TransitionData = nullptr;
    m_BloomTime = 0.001f;
}

void EffectsManager::PlayMusic(TransitionList* settings)
{
    Ref<TransitionList> zone(settings);
    Ref<MusicBehaviour> music(MusicBehaviour::get_Instance());
    music->set_playing(zone->m_Music);
    music->set_PlayingAmbient(zone->m_Ambient);
}

// Writes into a new entry, so no zone's own settings change. Ambient light and background are read
// live, so a move started in the middle of another goes on from the half-blended colours.
void EffectsManager::SaveCurrent()
{
    m_OldSettings = ScriptRuntime::New<TransitionList>();
    TransitionList* saved = m_OldSettings;
    Ref<CameraController> rig(CameraController::get_Instance());
    rig->SaveFog(saved);
    saved->ambientLightColor = RenderSettings::get_ambientLight();
    // The background blends from the colour on screen, not from transparent black.
    if (ObjectAlive(m_Camera))
        saved->cameraClearColor = m_Camera->get_backgroundColor();
    // Without a sky quad the look is saved this far; the blend reports the missing quad every frame.
    if (!ObjectAlive(rig->mainCameraSkyQuad))
        return;
    // The shared material is read because BlendSkyQuad compares it with the zone's material; a
    // copy made for this renderer would not match.
    auto* material = reinterpret_cast<Material*>(rig->mainCameraSkyQuad->get_sharedMaterial());
    saved->skyQuadMaterial = material;
    const bool hasMaterial = ObjectAlive(material);
    // With no material on the quad, the neutral placement is stored: no offset and a tiling of
    // one.
    saved->skyQuadUVOffset = hasMaterial ? material->get_mainTextureOffset() : Vector2(0, 0);
    saved->skyQuadUVTiling = hasMaterial ? material->get_mainTextureScale() : Vector2(1, 1);
    saved->m_Music = Ref<TransitionList>(m_NextTransition)->m_Music;
    if (ObjectAlive(m_FastBloom))
    {
        // Live bloom values go into the Min fields, since those are the ones BlendBloom reads from
        // the old look.
        saved->bloomThresholdMin = m_FastBloom->threshhold;
        saved->bloomIntensityMin = m_FastBloom->intensity;
    }
}

// Works as a toggle. Switching on records the fog range, so an end distance of 100 gives a
// currentFog of 100 and a maxFog of 400; switching off only flips the flag.
void EffectsManager::FogTransition()
{
    if (!fogSwitch)
    {
        maxFog = 4.0f * RenderSettings::get_fogEndDistance();
        currentFog = RenderSettings::get_fogEndDistance();
    }
    fogSwitch = !fogSwitch;
}

void EffectsManager::LateUpdate()
{
    if (!m_NextTransition)
        return;
    TransitionList* next = m_NextTransition;
    TransitionList* old = m_OldSettings;
    // Counted in seconds even while the blend factor follows distance, so either clock may run out
    // first.
    m_BloomTime -= OrrinEngine::Time::get_deltaTime();
    // The curve is read at the share of the stretch covered: a start at 200, a length of 50 and a
    // hero at 225 give 0.5. The hero may pass the end while bloom still runs, and the input then
    // exceeds 1.
    if (m_TransitionData && m_TransitionData->lengthMeters > 0)
        m_DistanceCurve = Ref<AnimationCurve>(m_TransitionData->transitionCurve)
                              ->Evaluate((HeroDistanceUnscaled() - m_TransitionStartDistance) /
                                         m_TransitionData->lengthMeters);
    else
        m_DistanceCurve = 1.0f;
    const float t = m_DistanceCurve;
    // The input rises from 0 to 1 over the phase: with 0.5 of 2 seconds left it is 1 - 0.5 * 0.5 =
    // 0.75.
    m_BloomCurveDelta = Ref<AnimationCurve>(next->BloomCurve)->Evaluate(1.0f - m_BloomTime * m_BloomTimeDelta);
    // Done before the sky quad check, so the fog moves on even without a quad.
    BlendFog(old, next, t);
    OrrinEngine::MeshRenderer* skyQuad = Ref<CameraController>(CameraController::get_Instance())->mainCameraSkyQuad;
    if (!ObjectAlive(skyQuad))
    {
        OrrinEngine::Debug::LogError(
            reinterpret_cast<System::Object*>(Literal<"mainCameraSkyQuad hasn't been setup on CameraController">()));
        // This return also skips EndWhenComplete, so the move stays open until a quad is there.
        return;
    }
    BlendSkyQuad(skyQuad, old, next, t);
    BlendBackgroundAndAmbient(old, next, t);
    BlendBloom(old, next, t);
    EndWhenComplete(next);
}

// Keeps the render settings and the camera controller's own fog in step. Passing the same entry on
// both sides sets that entry's fog exactly.
void EffectsManager::BlendFog(TransitionList* from, TransitionList* to, float t)
{
    Ref<TransitionList> a(from);
    Ref<TransitionList> b(to);
    RenderSettings::set_fogMode(OrrinEngine::FogMode::Linear);
    RenderSettings::set_fogColor(Color::Lerp(a->fogColor, b->fogColor, t));
    RenderSettings::set_fogDensity(Mathf::Lerp(a->fogDensity, b->fogDensity, t));
    RenderSettings::set_fogStartDistance(Mathf::Lerp(a->fogStart, b->fogStart, t));
    RenderSettings::set_fogEndDistance(Mathf::Lerp(a->fogEnd, b->fogEnd, t));
    Ref<CameraController>(CameraController::get_Instance())->LerpFog(from, to, t);
}

void EffectsManager::BlendSkyQuad(OrrinEngine::MeshRenderer* skyQuad, TransitionList* from, TransitionList* to,
                                  float t)
{
    Ref<TransitionList> a(from);
    Ref<TransitionList> b(to);
    // Zones that share the sky material slide its texture; a new material takes the zone's offset at once.
    if (OrrinEngine::Object::op_Equality(a->skyQuadMaterial, b->skyQuadMaterial))
    {
        // The blend overwrites the material itself, which any other user of it sees too. Both ends
        // are therefore taken from the stored entries and not read back from the material.
        Ref<Material> shared(b->skyQuadMaterial);
        shared->set_mainTextureScale(Vector2::Lerp(a->skyQuadUVTiling, b->skyQuadUVTiling, t));
        shared->set_mainTextureOffset(Vector2::Lerp(a->skyQuadUVOffset, b->skyQuadUVOffset, t));
    }
    else
        Ref<Material>(b->skyQuadMaterial)->set_mainTextureOffset(b->skyQuadUVOffset);
    // The quad carries the new zone's material from the first frame of the move; two different
    // materials are not faded into each other.
    auto* materials = ScriptRuntime::ArrayOf<Material*>::New(1);
    materials->Data()[0] = b->skyQuadMaterial;
    skyQuad->set_sharedMaterials(reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Object*>*>(materials));
}

void EffectsManager::BlendBackgroundAndAmbient(TransitionList* from, TransitionList* to, float t)
{
    Ref<OrrinEngine::Camera>(m_Camera)->set_backgroundColor(Color::Lerp(from->cameraClearColor, to->cameraClearColor, t));
    RenderSettings::set_ambientLight(Color::Lerp(from->ambientLightColor, to->ambientLightColor, t));
}

void EffectsManager::BlendBloom(TransitionList* from, TransitionList* to, float t)
{
    if (!ObjectAlive(m_FastBloom))
        return;
    // Asked every frame, so a drop to the low level in the middle of a move turns the bloom off at
    // once.
    if (Ref<PerformanceDetector>(PerformanceDetector::get_Instance())->get_performanceLevel() == PerformanceLevel::LOW)
    {
        m_FastBloom->set_enabled(false);
        return;
    }
    m_FastBloom->set_enabled(true);
    // An underground target gets a plain blend between the two resting values, driven by t, with
    // no flash.
    if (to->undergroundBool)
    {
        m_FastBloom->threshhold = Mathf::Lerp(from->bloomThresholdMin, to->bloomThresholdMin, t);
        m_FastBloom->intensity = Mathf::Lerp(from->bloomIntensityMin, to->bloomIntensityMin, t);
        return;
    }
    // In the first half of the bloom phase the flash rises from the old zone's bloom, in the second it falls
    // back to the new zone's.
    const float c = m_BloomCurveDelta;
    // With 0.7 of the phase left the base is the old look, with 0.3 left the new one. At a curve
    // value of 1 the result is the target's Max whichever base is used, so a curve that peaks at 1
    // halfway hides the swap.
    TransitionList* base = m_BloomTime * m_BloomTimeDelta < 0.5f ? to : from;
    m_FastBloom->threshhold = Mathf::Lerp(base->bloomThresholdMin, to->bloomThresholdMax, c);
    m_FastBloom->intensity = Mathf::Lerp(base->bloomIntensityMin, to->bloomIntensityMax, c);
}

// Without transition data the bloom clock decides alone. With data the hero must also have covered
// the stretch: a start at 200 and a length of 50 hold the move open until 250.
void EffectsManager::EndWhenComplete(TransitionList* next)
{
    if (m_Debug || m_BloomTime > 0)
        return;
    if (!m_TransitionData)
    {
        m_NextTransition = nullptr;
        return;
    }
    if (HeroDistanceUnscaled() < m_TransitionStartDistance + m_TransitionData->lengthMeters)
        return;
    // The distance curve need not return exactly 1 on the last frame, so fog, background and
    // ambient light are set to the target's own values before the move is dropped.
    BlendFog(next, next, 1.0f);
    BlendBackgroundAndAmbient(next, next, 1.0f);
    m_NextTransition = nullptr;
}

}

SCRIPT_DEFINE_CLASS(Game::EffectsManager, Game::SingletonBehaviourBase, "", "EffectsManager", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::EffectsManager;
    SCRIPT_SINGLETON_MEMBERS();
    builder.Implements<Game::IValidatable>();
    // The zone list is the one field here kept with the object; the others are state of the
    // running move.
    SCRIPT_FIELD(m_Settings);
    SCRIPT_FIELD(m_Debug, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(fogSwitch, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(currentFog, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(maxFog, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_BloomTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BloomCurveDelta, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BloomTimeDelta, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TransitionStartDistance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TransitionData, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DistanceCurve, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_OldSettings, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_FastBloom, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Camera, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_NextTransition, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(RunValidation);
    SCRIPT_METHOD(FindZoneName);
    // Both overloads are registered under one name, and the cast tells the compiler which of them
    // is meant.
    builder.Method<static_cast<void (Self::*)(System::String*, Game::TransitionData*, bool)>(&Self::DoEffect)>(
        "DoEffect");
    builder.Method<static_cast<void (Self::*)(Game::TransitionList*, Game::TransitionData*, bool)>(&Self::DoEffect)>(
        "DoEffect");
    SCRIPT_METHOD(SaveCurrent);
    SCRIPT_METHOD(PlayMusic);
    SCRIPT_METHOD(FogTransition);
    SCRIPT_METHOD(LateUpdate);
}
