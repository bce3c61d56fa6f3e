#include "Game/RunFlow/CameraController.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/GrumBentWorldController.h"
#include "Game/Shared/TransitionList.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Renderer.h"

namespace Game
{

using OrrinEngine::Color;
using OrrinEngine::Mathf;
using ScriptRuntime::Ref;

void CameraController::LerpFog(TransitionList* from, TransitionList* to, float t)
{
    Ref<TransitionList> a(from);
    Ref<TransitionList> b(to);
    Ref<GrumBentWorldController> world(m_BentWorldController);
    world->enableFog = b->fogActive;
    world->_BW_Fog_Color_GLOBAL = Color::Lerp(a->fogColor, b->fogColor, t);
    world->_BW_Fog_Density_GLOBAL = Mathf::Lerp(a->fogDensity, b->fogDensity, t);
    world->_BW_Fog_Start_GLOBAL = Mathf::Lerp(a->fogStart, b->fogStart, t);
    world->_BW_Fog_End_GLOBAL = Mathf::Lerp(a->fogEnd, b->fogEnd, t);
    world->_Fog_2_Color_GLOBAL = Color::Lerp(a->fog2Color, b->fog2Color, t);
    world->_Fog_2_Density_GLOBAL = Mathf::Lerp(a->fog2Density, b->fog2Density, t);
    world->_Fog_2_Start_GLOBAL = Mathf::Lerp(a->fog2Start, b->fog2Start, t);
    world->_Fog_2_End_GLOBAL = Mathf::Lerp(a->fog2End, b->fog2End, t);
    // The first band reaches the shaders through the controller's own update; the second has no such update.
    world->UpdateVars();
}

void CameraController::SaveFog(TransitionList* into)
{
    Ref<TransitionList> record(into);
    Ref<GrumBentWorldController> world(m_BentWorldController);
    record->fogActive = world->enableFog;
    record->fogColor = world->_BW_Fog_Color_GLOBAL;
    record->fogDensity = world->_BW_Fog_Density_GLOBAL;
    record->fogStart = world->_BW_Fog_Start_GLOBAL;
    record->fogEnd = world->_BW_Fog_End_GLOBAL;
    record->fog2Color = world->_Fog_2_Color_GLOBAL;
    record->fog2Density = world->_Fog_2_Density_GLOBAL;
    record->fog2Start = world->_Fog_2_Start_GLOBAL;
    record->fog2End = world->_Fog_2_End_GLOBAL;
}

void CameraController::CameraLod(float split)
{
    Ref<OrrinEngine::Camera> main(mainCamera);
    Ref<OrrinEngine::Camera> lod(m_LodCamera);
    constexpr float kOverlap = 0.01f;
    if (split > 0.0f && split <= m_FarDistance)
    {
        main->set_enabled(true);
        lod->set_enabled(true);
        lod->set_nearClipPlane(split);
        lod->set_farClipPlane(m_FarDistance);
        main->set_nearClipPlane(m_NearDistance);
        main->set_farClipPlane(split + kOverlap);
    }
    else if (split > m_FarDistance)
    {
        lod->set_nearClipPlane(m_NearDistance);
        lod->set_farClipPlane(m_FarDistance);
        main->set_enabled(false);
    }
    else
    {
        main->set_nearClipPlane(m_NearDistance);
        main->set_farClipPlane(m_FarDistance);
        lod->set_enabled(false);
    }
}

}

SCRIPT_DEFINE_CLASS(Game::CameraController, Game::SingletonBehaviourBase, "", "CameraController", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(mainCamera);
    SCRIPT_FIELD(mainCameraSkyQuad);
    SCRIPT_FIELD(m_LodCamera);
    SCRIPT_FIELD(m_LodDistance);
    SCRIPT_FIELD(m_NearDistance);
    SCRIPT_FIELD(m_FarDistance);
    SCRIPT_FIELD(m_BentWorldController, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_BentWorldController);
    SCRIPT_METHOD(set_BentWorldController);
    SCRIPT_METHOD(LerpFog);
    SCRIPT_METHOD(SaveFog);
    SCRIPT_METHOD(CameraLod);
    SCRIPT_METHOD(Debug_ToogleLod);
}
