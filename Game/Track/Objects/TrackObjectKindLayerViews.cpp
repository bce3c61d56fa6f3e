/*
 * Specialises the base layer view for breakable, deformable, grind, placeholder pickup, trigger
 * and respawn records by supplying bodies for the names the base registers as virtual. The base
 * refresh and gizmo passes reach these bodies by dispatch, so the methods here mostly read the
 * record through get_data, cast it to their own kind and give up quietly when it is of another
 * kind. Previews go into the visualiser inherited from the base, which empties it before each
 * build. The registration blocks at the end bind each body to its virtual name, and a body without
 * such a binding is not reached through the base.
 */
#include "Game/Track/Objects/TrackObjectKindLayerViews.h"

#include "Game/GameImage.h"
#include "Game/Track/Objects/BreakableObject.h"
#include "Game/Track/Objects/DeformableObj.h"
#include "Game/Track/Objects/GrindObject.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/PlaceholderPickupData.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/MeshVisualiser.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/Objects/TriggerObjectData.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Game/Splines/IBendyBaked.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

// The base prefix puts this in brackets, after the contiguous group if there is one: "[Break]", or
// "[A-Break]" for group "A".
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

// Differs from the base attribute in naming a folder as well as the suffix. A new attribute object
// is made on each call.
ResManAsset* BreakableObjectLayerView::BreakModelPrefabPathAttrib()
{
    return ScriptRuntime::New<ResManAsset>(ScriptRuntime::Literal<"Prefabs/ObstaclesNEW">(),
                                           ScriptRuntime::Literal<".prefab">(), nullptr, nullptr);
}

// Previews one child of the model prefab, where the base hands the whole prefab to the visualiser.
// The choice is static, so a changed visualiseState shows in a view only once that view rebuilds
// its preview.
void BreakableObjectLayerView::BreakBuildVisualisation()
{
    OrrinEngine::GameObject* source = GetGameObjectForVisualisation();
    if (!OrrinEngine::Object::op_Implicit(get_parent()) || !OrrinEngine::Object::op_Implicit(source) ||
        visualiser == nullptr)
        return;
    // The component is looked up on the prefab's root object alone. A prefab without it there gets
    // no preview at all; the whole prefab is not used as a fallback.
    BreakableObjectModel* model = source->GetComponent<BreakableObjectModel>().Get();
    if (model == nullptr)
        return;
    OrrinEngine::GameObject* shown =
        visualiseState == BreakableVisualisationState::Broken ? model->broken : model->original;
    // The matrix comes from the prefab root and not from the shown child, so the child keeps its
    // own offset inside the prefab. With the child's matrix, the intact and broken forms would
    // both be drawn at the root's origin.
    if (OrrinEngine::Object::op_Implicit(shown))
        visualiser->BuildGameObject(shown, source->get_transform()->get_worldToLocalMatrix());
}

System::String* DeformableObjLayerView::KindTypeName()
{
    return ScriptRuntime::Literal<"DeformObj">();
}

// Null when the view holds no record or one that is not deformable, so callers have to check.
DeformableObjData* DeformableObjLayerView::get_deformData()
{
    return ScriptRuntime::As<DeformableObjData>(reinterpret_cast<System::Object*>(get_data()));
}

// Hides the base get_data instead of overriding it: a call through a base pointer still gets the
// plain record. The base is named explicitly because an unqualified call here would recurse for
// ever.
GrindObjectData* GrindObjectLayerView::get_data()
{
    return ScriptRuntime::As<GrindObjectData>(reinterpret_cast<System::Object*>(TrackObjectLayerView::get_data()));
}

// A record of another kind takes the same branch as an empty group, so the warning text also
// appears when get_data returns null.
System::String* GrindObjectLayerView::KindTypeName()
{
    GrindObjectData* record = get_data();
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

System::String* PlaceholderPickupLayerView::KindTypeName()
{
    return ScriptRuntime::Literal<"Placeholder">();
}

// Stacks the fallback model and the candidates in one preview. The candidate list decides whether
// anything is shown: with a null or empty list the fallback is not drawn either.
void PlaceholderPickupLayerView::PlaceBuildVisualisation()
{
    TrackLayer* layer = get_parent();
    auto* record = ScriptRuntime::As<PlaceholderPickupData>(reinterpret_cast<System::Object*>(get_data()));
    if (!OrrinEngine::Object::op_Implicit(layer) || record == nullptr || record->validPickupModels == nullptr ||
        record->validPickupModels->get_Count() == 0)
        return;
    auto* paths = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    // The fallback goes in first and so takes height 0; candidate i of the record then stands at
    // height i + 1.
    paths->Add(record->fallbackPickupModel);
    for (int32_t i = 0; i < record->validPickupModels->get_Count(); ++i)
        paths->Add(record->validPickupModels->get_Item(i));
    BuildPlaceholderPickupMeshVisualiser(visualiser, layer, paths);
}

// Replaces the base name, which is built from the model or collision path, with one listing the
// candidates. A record without candidates is named by its prefix and a single space.
void PlaceholderPickupLayerView::PlaceRefreshName()
{
    auto* record = ScriptRuntime::As<PlaceholderPickupData>(reinterpret_cast<System::Object*>(get_data()));
    if (record == nullptr)
        return;
    std::string name = ScriptRuntime::ToUtf8(GetLayerPrefixName()) + " ";
    if (record->validPickupModels != nullptr)
        for (int32_t i = 0; i < record->validPickupModels->get_Count(); ++i)
        {
            const std::string path = ScriptRuntime::ToUtf8(record->validPickupModels->get_Item(i));
            std::string file = path;
            if (!path.empty())
            {
                const size_t slash = path.rfind('/');
                const size_t dot = path.rfind('.');
                // For "A/B.prefab" the slash is at 1 and the dot at 3, so from is 2 and one
                // character, "B", is kept. A dot before the last slash belongs to a folder: in
                // "a.b/C" the dot at 1 is below from, 4, so the name runs to the end and gives
                // "C".
                const size_t from = slash == std::string::npos ? 0 : slash + 1;
                file = path.substr(from, dot == std::string::npos || dot < from ? std::string::npos : dot - from);
            }
            // An empty path still adds its space, so a blank candidate shows as a double space in
            // the name.
            name += file + " ";
        }
    OrrinEngine::ScriptBehaviour::get_gameObject()->set_name(System::String::New(name));
}

// Adds to whatever the visualiser already holds and clears nothing, so the caller has to have
// emptied it; the base refresh does this before it builds. The visualiser, layer and list must all
// be non-null.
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
        // Inactive renderers count too, so a prefab whose renderers are all switched off still
        // passes this test.
        if (!OrrinEngine::Object::op_Implicit(prefab) ||
            prefab->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Renderer>(), true)->get_Length() == 0)
            continue;
        // Read from the right: the prefab root's own placement is cancelled, then the model is
        // lifted by its list index. Skipped paths keep their slot, so if entry 1 of three fails to
        // load, the others stand at heights 0 and 2 with a gap between.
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

// Also serves respawn triggers, whose view inherits this override. The prefix comes from the
// virtual type name, so the same code gives "[Trigger] Gate" for one and "[Respawn] Gate" for the
// other.
void TriggerObjectLayerView::KindRefreshName()
{
    auto* trigger = ScriptRuntime::As<TriggerObjectData>(reinterpret_cast<System::Object*>(get_data()));
    if (trigger == nullptr)
        return;
    const std::string prefix = ScriptRuntime::ToUtf8(GetLayerPrefixName());
    // Both branches begin with the separating space, because the prefix ends at its bracket.
    const std::string name = System::String::IsNullOrEmpty(trigger->triggerName)
                                 ? " !!! UNNAMED !!!"
                                 : " " + ScriptRuntime::ToUtf8(trigger->triggerName);
    OrrinEngine::ScriptBehaviour::get_gameObject()->set_name(System::String::New(prefix + name));
}

// The selected flag affects only the base drawing; the box looks the same either way.
// BaseDrawGizmos is called directly, since DrawGizmos would dispatch straight back to this method.
void TriggerObjectLayerView::TriggerDrawGizmos(bool selected)
{
    BaseDrawGizmos(selected);
    auto* trigger = ScriptRuntime::As<TriggerObjectData>(reinterpret_cast<System::Object*>(get_data()));
    if (trigger == nullptr)
        return;
    OrrinEngine::Vector3 position, scale;
    OrrinEngine::Quaternion rotation;
    // The placement includes the record's offset from the spline, so the box stands where the
    // object does and not on the bare spline point.
    GetObjectPosition(position, rotation, scale);
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::TRS(position, rotation, scale));
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(0.0f, 1.0f, 0.0f, 0.05f));
    OrrinEngine::Gizmos::DrawCube(OrrinEngine::Vector3(), trigger->size);
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    OrrinEngine::Gizmos::DrawWireCube(OrrinEngine::Vector3(), trigger->size);
    // The gizmo matrix is shared state. Left set, it would displace whatever is drawn next,
    // including the world-space sphere of RespawnDrawGizmos.
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
}

System::String* RespawnTriggerLayerView::RespawnTypeName()
{
    return ScriptRuntime::Literal<"Respawn">();
}

// Draws the trigger part first, then marks the lane point nearest to this view. A missing layer,
// lane name or baked lane drops the sphere only; the trigger part is already drawn.
void RespawnTriggerLayerView::RespawnDrawGizmos(bool selected)
{
    TriggerDrawGizmos(selected);
    auto* respawn = ScriptRuntime::As<RespawnTriggerData>(reinterpret_cast<System::Object*>(get_data()));
    TrackLayer* layer = get_parent();
    if (respawn == nullptr || !OrrinEngine::Object::op_Implicit(layer) ||
        System::String::IsNullOrEmpty(respawn->respawnLane))
        return;
    // The name can match several baked splines; the first one alone is used for the marker.
    TrackLayer::BakedArray* lanes = layer->FindCachedLocalSplines(respawn->respawnLane);
    if (lanes == nullptr || lanes->get_Length() == 0 || (*lanes)[0] == nullptr)
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> layerTransform(layer->get_transform());
    // The lane is baked in the layer's local space, so the view's position is taken into that
    // space for the search and the result is brought back to world space for drawing.
    const OrrinEngine::Vector3 local = layerTransform->InverseTransformPoint(get_transform()->get_position());
    float tf = 0.0f;
    const OrrinEngine::Vector3 nearest = (*lanes)[0]->GetNearestPointOnApproximation(local, tf);
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    OrrinEngine::Gizmos::DrawSphere(layerTransform->TransformPoint(nearest), 1.0f);
}

}

// The string given to each Override has to be the name the base registered with Virtual, because
// that is what links the body to the call.
SCRIPT_DEFINE_CLASS(Game::BreakableObjectLayerView, Game::TrackObjectLayerView, "", "BreakableObjectLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::BreakableObjectLayerView;
    builder.Override<&Self::KindTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::KindModelType>("GetExpectedModelType");
    builder.Override<&Self::KindCollisionType>("GetExpectedCollisionType");
    // KindAwake is empty, so the base Awake body does not run for breakables.
    builder.Override<&Self::KindAwake>("Awake");
    builder.Override<&Self::BreakModelPrefabPathAttrib>("GetModelPrefabPathAttrib");
    builder.Override<&Self::BreakBuildVisualisation>("BuildVisualisation");
    builder.StaticField<&Self::visualiseState>("visualiseState");
}

// The table is registered as VisualisationState nested in BreakableObjectLayerView, so its script
// name differs from the C++ enum's.
SCRIPT_DEFINE_ENUM_TABLE(Game, BreakableVisualisationState, "BreakableObjectLayerView", "VisualisationState",
                         Game::GetScriptImage, GRUM_ENUM_BreakableVisualisationState)

SCRIPT_DEFINE_CLASS(Game::DeformableObjLayerView, Game::TrackObjectLayerView, "", "DeformableObjLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::DeformableObjLayerView;
    builder.Override<&Self::KindTypeName>("GetTrackObjectTypeName");
    // These two replace the base bodies that ask ShouldDrawGizmos first, so neither hideGizmos nor
    // the previewed configuration and quality hide this view's gizmos.
    builder.Override<&Self::AlwaysOnDrawGizmos>("OnDrawGizmos");
    builder.Override<&Self::AlwaysOnDrawGizmosSelected>("OnDrawGizmosSelected");
    SCRIPT_METHOD(get_deformData);
}

SCRIPT_DEFINE_CLASS(Game::GrindObjectLayerView, Game::TrackObjectLayerView, "", "GrindObjectLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::GrindObjectLayerView;
    // Registered again for this class because it hides the base method and returns the narrower
    // record type.
    SCRIPT_METHOD(get_data);
    builder.Override<&Self::KindTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::AlwaysOnDrawGizmos>("OnDrawGizmos");
    builder.Override<&Self::AlwaysOnDrawGizmosSelected>("OnDrawGizmosSelected");
    builder.Override<&Self::KindModelType>("GetExpectedModelType");
    builder.Override<&Self::KindCollisionType>("GetExpectedCollisionType");
}

SCRIPT_DEFINE_CLASS(Game::PlaceholderPickupLayerView, Game::TrackObjectLayerView, "", "PlaceholderPickupLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::PlaceholderPickupLayerView;
    SCRIPT_METHOD(BuildPlaceholderPickupMeshVisualiser);
    builder.Override<&Self::PlaceBuildVisualisation>("BuildVisualisation");
    builder.Override<&Self::PlaceRefreshName>("RefreshName");
    builder.Override<&Self::KindTypeName>("GetTrackObjectTypeName");
    // One null-returning body serves both names, so anyone asking for the expected component type
    // must accept null here.
    builder.Override<&Self::KindNoType>("GetExpectedModelType");
    builder.Override<&Self::KindNoType>("GetExpectedCollisionType");
}

SCRIPT_DEFINE_CLASS(Game::TriggerObjectLayerView, Game::TrackObjectLayerView, "", "TriggerObjectLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::TriggerObjectLayerView;
    builder.Override<&Self::KindTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::KindRefreshName>("RefreshName");
    builder.Override<&Self::TriggerDrawGizmos>("DrawGizmos");
}

// The parent is the trigger view, so RefreshName comes from there, while the type name and
// DrawGizmos are replaced once more at this level.
SCRIPT_DEFINE_CLASS(Game::RespawnTriggerLayerView, Game::TriggerObjectLayerView, "", "RespawnTriggerLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::RespawnTriggerLayerView;
    builder.Override<&Self::RespawnTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::RespawnOnDrawGizmos>("OnDrawGizmos");
    builder.Override<&Self::RespawnOnDrawGizmosSelected>("OnDrawGizmosSelected");
    builder.Override<&Self::RespawnDrawGizmos>("DrawGizmos");
}
