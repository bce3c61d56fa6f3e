#include "Game/Track/Objects/TrackObjectKindLayerViews.h"

#include "Game/GameImage.h"
#include "Game/Track/Objects/BreakableObject.h"
#include "Game/Track/Objects/GrindObject.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/PickupPathData.h"
#include "Game/Track/Objects/PlaceholderPickupData.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/MeshVisualiser.h"
#include "Game/Track/Objects/TriggerObjectData.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

System::String* BreakableObjectLayerView::KindTypeName()
{
    return ScriptRuntime::Literal<"Break">();
}

System::Type* BreakableObjectLayerView::KindModelType()
{
    return ScriptRuntime::TypeObjectOf<BreakableObjectModel>();
}

System::Type* BreakableObjectLayerView::KindCollisionType()
{
    return ScriptRuntime::TypeObjectOf<BreakableObjectCollision>();
}

System::String* DeformableObjLayerView::KindTypeName()
{
    return ScriptRuntime::Literal<"DeformObj">();
}

System::String* GrindObjectLayerView::KindTypeName()
{
    TrackObjectData* record = get_data();
    if (record != nullptr && !System::String::IsNullOrEmpty(record->get_contiguousGroup()))
        return ScriptRuntime::Literal<"Grind">();
    return ScriptRuntime::Literal<"Grind (No contiguousGroup!)">();
}

System::Type* GrindObjectLayerView::KindModelType()
{
    return ScriptRuntime::TypeObjectOf<GrindObjectModel>();
}

System::Type* GrindObjectLayerView::KindCollisionType()
{
    return ScriptRuntime::TypeObjectOf<GrindObjectCollision>();
}

System::String* PickupPathLayerView::KindTypeName()
{
    auto* path = ScriptRuntime::As<PickupPathData>(reinterpret_cast<System::Object*>(get_data()));
    return path != nullptr && path->skyPickup ? ScriptRuntime::Literal<"PathSky">() : ScriptRuntime::Literal<"Path">();
}

System::String* PlaceholderPickupLayerView::KindTypeName()
{
    return ScriptRuntime::Literal<"Placeholder">();
}

void PlaceholderPickupLayerView::PlaceBuildVisualisation()
{
    TrackLayer* layer = get_parent();
    auto* record = ScriptRuntime::As<PlaceholderPickupData>(reinterpret_cast<System::Object*>(get_data()));
    if (!OrrinEngine::Object::op_Implicit(layer) || record == nullptr || record->validPickupModels == nullptr ||
        record->validPickupModels->get_Count() == 0)
        return;
    auto* paths = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    paths->Add(record->fallbackPickupModel);
    for (int32_t i = 0; i < record->validPickupModels->get_Count(); ++i)
        paths->Add(record->validPickupModels->get_Item(i));
    BuildPlaceholderPickupMeshVisualiser(visualiser, layer, paths);
}

void PlaceholderPickupLayerView::BuildPlaceholderPickupMeshVisualiser(
    MeshVisualiser* pVisualiser, TrackLayer* pLayer, System::Collections::Generic::List<System::String*>* pPaths)
{
    ScriptRuntime::Ref<MeshVisualiser> visualiser(pVisualiser);
    ScriptRuntime::Ref<TrackLayer> layer(pLayer);
    for (int32_t i = 0; i < pPaths->get_Count(); ++i)
    {
        System::String* path = pPaths->get_Item(i);
        if (System::String::IsNullOrEmpty(path))
            continue;
        OrrinEngine::GameObject* prefab = layer->LoadThemedPrefab(path);
        if (!OrrinEngine::Object::op_Implicit(prefab) ||
            prefab->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Renderer>(), true)->get_Length() == 0)
            continue;
        visualiser->BuildGameObject(prefab, OrrinEngine::Matrix4x4::TRS(OrrinEngine::Vector3(0.0f, float(i), 0.0f),
                                                                        OrrinEngine::Quaternion::get_identity(),
                                                                        OrrinEngine::Vector3(1.0f, 1.0f, 1.0f)) *
                                                prefab->get_transform()->get_worldToLocalMatrix());
    }
}

System::String* TriggerObjectLayerView::KindTypeName()
{
    return ScriptRuntime::Literal<"Trigger">();
}

void TriggerObjectLayerView::KindRefreshName()
{
    auto* trigger = ScriptRuntime::As<TriggerObjectData>(reinterpret_cast<System::Object*>(get_data()));
    if (trigger == nullptr)
        return;
    const std::string prefix = ScriptRuntime::ToUtf8(GetLayerPrefixName());
    const std::string name = System::String::IsNullOrEmpty(trigger->triggerName)
                                 ? " !!! UNNAMED !!!"
                                 : " " + ScriptRuntime::ToUtf8(trigger->triggerName);
    OrrinEngine::ScriptBehaviour::get_gameObject()->set_name(System::String::New(prefix + name));
}

System::String* RespawnTriggerLayerView::RespawnTypeName()
{
    return ScriptRuntime::Literal<"Respawn">();
}

}

SCRIPT_DEFINE_CLASS(Game::BreakableObjectLayerView, Game::TrackObjectLayerView, "", "BreakableObjectLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::BreakableObjectLayerView;
    builder.Override<&Self::KindTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::KindModelType>("GetExpectedModelType");
    builder.Override<&Self::KindCollisionType>("GetExpectedCollisionType");
}

SCRIPT_DEFINE_CLASS(Game::DeformableObjLayerView, Game::TrackObjectLayerView, "", "DeformableObjLayerView",
                    Game::GetScriptImage)
{
    builder.Override<&Game::DeformableObjLayerView::KindTypeName>("GetTrackObjectTypeName");
}

SCRIPT_DEFINE_CLASS(Game::GrindObjectLayerView, Game::TrackObjectLayerView, "", "GrindObjectLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::GrindObjectLayerView;
    builder.Override<&Self::KindTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::KindModelType>("GetExpectedModelType");
    builder.Override<&Self::KindCollisionType>("GetExpectedCollisionType");
}

SCRIPT_DEFINE_CLASS(Game::PickupPathLayerView, Game::TrackObjectLayerView, "", "PickupPathLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::PickupPathLayerView;
    builder.Override<&Self::KindTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::KindNoType>("GetExpectedModelType");
    builder.Override<&Self::KindNoType>("GetExpectedCollisionType");
}

SCRIPT_DEFINE_CLASS(Game::PlaceholderPickupLayerView, Game::TrackObjectLayerView, "", "PlaceholderPickupLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::PlaceholderPickupLayerView;
    SCRIPT_METHOD(BuildPlaceholderPickupMeshVisualiser);
    builder.Override<&Self::PlaceBuildVisualisation>("BuildVisualisation");
    builder.Override<&Self::KindTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::KindNoType>("GetExpectedModelType");
    builder.Override<&Self::KindNoType>("GetExpectedCollisionType");
}

SCRIPT_DEFINE_CLASS(Game::TriggerObjectLayerView, Game::TrackObjectLayerView, "", "TriggerObjectLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::TriggerObjectLayerView;
    builder.Override<&Self::KindTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::KindRefreshName>("RefreshName");
}

SCRIPT_DEFINE_CLASS(Game::RespawnTriggerLayerView, Game::TriggerObjectLayerView, "", "RespawnTriggerLayerView",
                    Game::GetScriptImage)
{
    builder.Override<&Game::RespawnTriggerLayerView::RespawnTypeName>("GetTrackObjectTypeName");
}
