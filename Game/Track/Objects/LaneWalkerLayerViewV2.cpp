/*
 * Previews lane walkers and trains on their layer. A walker is shown at its meeting point with its
 * path drawn as lines; a train adds a row of carriages with their pickups and collision outlines.
 * Building loads the prefabs into four arrays indexed like the train's carriage list, drawing
 * walks these arrays along the spline, and destroying releases the meshes and drops the arrays. An
 * empty mesh slot marks a carriage that could not be loaded. Splines are in the layer's local
 * space, so results pass through its transform.
 */
#include "Game/Track/Objects/LaneWalkerLayerViewV2.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/LaneWalkerDataV2.h"
#include "Game/Track/Objects/LaneWalkerModel.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Game/Track/Objects/TrainCarriageModel.h"
#include "Game/Track/Objects/TrainDataV2.h"
#include "Game/Track/Pieces/MeshVisualiser.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

// Gives null when the layer holds another kind of record, which the gizmo code checks for.
LaneWalkerDataV2* LaneWalkerLayerViewV2::get_walkerData()
{
    return ScriptRuntime::As<LaneWalkerDataV2>(reinterpret_cast<System::Object*>(get_data()));
}

System::String* LaneWalkerLayerViewV2::WalkerTypeName()
{
    return ScriptRuntime::Literal<"WalkerV2">();
}

System::Type* LaneWalkerLayerViewV2::WalkerModelType()
{
    return ScriptRuntime::TypeObjectOf<LaneWalkerModel>();
}

void LaneWalkerLayerViewV2::WalkerGetObjectPosition(OrrinEngine::Vector3& pos, OrrinEngine::Quaternion& rot,
                                                    OrrinEngine::Vector3& scale)
{
    LaneWalkerDataV2* walker = ScriptRuntime::Ref<LaneWalkerDataV2>(get_walkerData()).Get();
    // Having walked the start distance, the walker is at its meeting point, where the offset
    // curves are read at 0.
    walker->GetLaneWalkerTotalSplineOffset(walker->startDistance, pos, rot);
    OffsetToWorld(pos, rot, scale);
    // Set after OffsetToWorld, which also receives the scale, so that this value is the one that
    // stands. The length follows the speed relative to the hero: a factor of -0.8 gives about
    // 0.56, 0.5 gives 2, and 2 gives -1.
    scale = OrrinEngine::Vector3(1.0f, 1.0f, walker->CalculateScaleZRelativeToGrum());
}

// Draws nothing unless the layer, the record and its spline are all present. The layer's matrix is
// applied to the points themselves, and the gizmo matrix is put back to identity for whatever
// draws next.
void LaneWalkerLayerViewV2::WalkerDrawGizmos(bool selected)
{
    TrackLayer* layer = get_parent();
    LaneWalkerDataV2* walker = get_walkerData();
    IBendyBaked* spline = FindCachedLocalSpline();
    if (!OrrinEngine::Object::op_Implicit(layer) || walker == nullptr || spline == nullptr)
        return;
    OrrinEngine::Gizmos::set_color(selected ? OrrinEngine::Color(0.0f, 0.0f, 1.0f, 1.0f)
                                            : OrrinEngine::Color(1.0f, 1.0f, 1.0f, 0.25f));
    walker->DrawGizmoSplineOffsetCurve(spline, layer->get_transform()->get_localToWorldMatrix());
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
}

TrainDataV2* TrainLayerViewV2::get_trainData()
{
    return ScriptRuntime::As<TrainDataV2>(reinterpret_cast<System::Object*>(get_data()));
}

System::String* TrainLayerViewV2::TrainTypeName()
{
    return ScriptRuntime::Literal<"TrainV2">();
}

// A train of three carriages is named with the layer prefix and "3x Carriage". Without a carriage
// list only the prefix and a space remain.
void TrainLayerViewV2::TrainRefreshName()
{
    TrainDataV2* train = get_trainData();
    if (train == nullptr)
        return;
    std::string name = ScriptRuntime::ToUtf8(GetLayerPrefixName()) + " ";
    if (train->carriageData != nullptr)
        name += std::to_string(train->carriageData->get_Length()) + "x Carriage";
    OrrinEngine::ScriptBehaviour::get_gameObject()->set_name(System::String::New(name));
}


// The arrays are replaced without releasing old meshes, so a rebuild must come after
// TrainDestroyVisualisation. Slots skipped below stay null and keep the other carriages at their
// own index.
void TrainLayerViewV2::TrainBuildVisualisation()
{
    TrackLayer* layer = get_parent();
    TrainDataV2* train = get_trainData();
    if (!OrrinEngine::Object::op_Implicit(layer) || train == nullptr || train->carriageData == nullptr)
        return;
    const int32_t count = train->carriageData->get_Length();
    carriageModels = ScriptRuntime::ArrayOf<TrainCarriageModel*>::New(count);
    carriageCollision = ScriptRuntime::ArrayOf<TrainCarriageCollision*>::New(count);
    carriageMeshes = ScriptRuntime::ArrayOf<MeshVisualiser*>::New(count);
    pickupMeshes = ScriptRuntime::ArrayOf<MeshVisualiser*>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        Carriage* carriage = (*train->carriageData)[i];
        if (carriage == nullptr)
            continue;
        OrrinEngine::GameObject* model = layer->LoadThemedPrefab(carriage->carriageModel);
        OrrinEngine::GameObject* collision = layer->LoadThemedPrefab(carriage->carriageCollision);
        // Both prefabs are needed: the model gives the meshes and the collision gives the length
        // by which carriages are spaced.
        if (!OrrinEngine::Object::op_Implicit(model) || !OrrinEngine::Object::op_Implicit(collision))
            continue;
        (*carriageModels)[i] = model->GetComponent<TrainCarriageModel>().Get();
        (*carriageCollision)[i] = collision->GetComponent<TrainCarriageCollision>().Get();
        auto* meshes = ScriptRuntime::New<MeshVisualiser>();
        // The prefab's inverse transform makes the meshes relative to its root, so that a
        // placement matrix alone can position them.
        meshes->BuildGameObject(model, model->get_transform()->get_worldToLocalMatrix());
        (*carriageMeshes)[i] = meshes;
        // A pickup model is optional; without one the carriage is still drawn.
        if (System::String::IsNullOrEmpty(carriage->pickupModel))
            continue;
        OrrinEngine::GameObject* pickup = layer->LoadThemedPrefab(carriage->pickupModel);
        if (!OrrinEngine::Object::op_Implicit(pickup))
            continue;
        auto* pickupPreview = ScriptRuntime::New<MeshVisualiser>();
        pickupPreview->BuildGameObject(pickup, pickup->get_transform()->get_worldToLocalMatrix());
        (*pickupMeshes)[i] = pickupPreview;
    }
}

// The arrays may be null before a build, and single slots may be null after one. Models and
// collisions belong to the loaded prefabs, so only the references to them are dropped.
void TrainLayerViewV2::TrainDestroyVisualisation()
{
    for (auto* list : {carriageMeshes, pickupMeshes})
        if (list != nullptr)
            for (MeshVisualiser* meshes : *list)
                if (meshes != nullptr)
                    meshes->DestroyMeshes();
    carriageModels = nullptr;
    carriageCollision = nullptr;
    // A null mesh array is what stops the drawing methods until the next build.
    carriageMeshes = nullptr;
    pickupMeshes = nullptr;
}

// The walker's path is drawn first, even when the carriages cannot be.
void TrainLayerViewV2::TrainDrawGizmos(bool selected)
{
    WalkerDrawGizmos(selected);
    TrainDataV2* train = get_trainData();
    if (train == nullptr || System::String::IsNullOrEmpty(train->get_splineName()) || carriageMeshes == nullptr)
        return;
    // One missing carriage keeps the whole train out of the gizmo pass, whereas DrawCarriages on
    // its own skips just that carriage.
    for (MeshVisualiser* meshes : *carriageMeshes)
        if (meshes == nullptr)
            return;
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
    DrawCarriages(true);
}

// Lays the carriages end to end from the layer's distance, with their spacing scaled by the speed
// relative to the hero. The meshes themselves keep a scale of 1. Gizmo mode adds the collision
// outlines.
void TrainLayerViewV2::DrawCarriages(bool gizmoMode)
{
    TrackLayer* layer = get_parent();
    TrainDataV2* train = get_trainData();
    if (!OrrinEngine::Object::op_Implicit(layer) || train == nullptr || carriageMeshes == nullptr)
        return;
    IBendyBaked* found = FindCachedLocalSpline();
    if (found == nullptr)
    {
        GameLogError("Baked Spline not found: " + TrackText(train->get_splineName()),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        return;
    }
    ScriptRuntime::Ref<IBendyBaked> spline(found);
    const OrrinEngine::Matrix4x4 toWorld = layer->get_transform()->get_localToWorldMatrix();
    const OrrinEngine::Quaternion layerRotation = Matrix44_GetRotation::GetRotation(toWorld);
    const OrrinEngine::Vector2 offset = train->get_splineOffsetPos();
    const float squeeze = train->CalculateScaleZRelativeToGrum();
    // A train running along the spline is turned half round; an oncoming one keeps the spline's
    // orientation.
    const OrrinEngine::Quaternion turn = train->speedFactor > 0.0f
                                             ? OrrinEngine::Quaternion::AngleAxis(180.0f, OrrinEngine::Vector3(0.0f, 1.0f, 0.0f))
                                             : OrrinEngine::Quaternion::get_identity();
    const int32_t count = carriageMeshes->get_Length();
    float along = train->get_layerSplineDist();
    float previousHalf = 0.0f;
    for (int32_t k = 0; k < count; ++k)
    {
        // Above a speed factor of 1 the scale is negative, so the row grows forward along the
        // travel instead of back. Starting with the last carriage then still leaves the first one
        // at the front.
        const int32_t i = train->speedFactor > 1.0f ? count - 1 - k : k;
        MeshVisualiser* meshes = (*carriageMeshes)[i];
        TrainCarriageCollision* collision = (*carriageCollision)[i];
        // Skipped before the distance advances, so a missing carriage leaves no gap in the row.
        if (meshes == nullptr || collision == nullptr)
            continue;
        const float half = collision->carriageLength * 0.5f;
        // Back against the train's travel, as its collisions are laid at run time.
        along -= (previousHalf + half) * squeeze * train->get_speedDirection();
        previousHalf = half;
        const float tf = spline->DistanceToTF(along);
        const OrrinEngine::Quaternion orientation = spline->GetOrientationFast(tf);
        const OrrinEngine::Vector3 point =
            spline->InterpolateFast(tf) + orientation * OrrinEngine::Vector3(offset.x, offset.y, 0.0f);
        // The offset point goes through the layer's full matrix, while the rotation is composed
        // separately, so any scale on the layer moves the carriages without resizing them.
        const OrrinEngine::Matrix4x4 placement = OrrinEngine::Matrix4x4::TRS(
            toWorld.MultiplyPoint3x4(point), layerRotation * orientation * turn, OrrinEngine::Vector3(1.0f, 1.0f, 1.0f));
        meshes->DrawMeshes(placement);
        TrainCarriageModel* model = (*carriageModels)[i];
        Carriage* carriage = (*train->carriageData)[i];
        if (MeshVisualiser* pickups = (*pickupMeshes)[i]; pickups != nullptr && model != nullptr && carriage != nullptr)
        {
            // Pickup positions come from the prefab's model, so its own transform is undone before
            // the carriage's placement is applied.
            const OrrinEngine::Matrix4x4 fromModel = placement * model->get_transform()->get_worldToLocalMatrix();
            for (int32_t p = 0; p < carriage->pickupCount; ++p)
            {
                const OrrinEngine::Vector3 at = model->GetPickupPosFromOffset(
                    collision, carriage->GetPickupOffset(p, collision->carriagePickupLength, 0.0f));
                // The half turn is left out here, so pickups follow the spline's orientation even
                // on a carriage that is turned round.
                pickups->DrawMeshes(OrrinEngine::Matrix4x4::TRS(fromModel.MultiplyPoint3x4(at), layerRotation * orientation,
                                                                OrrinEngine::Vector3(1.0f, 1.0f, 1.0f)));
            }
        }
        if (gizmoMode)
            collision->DrawGizmosForTransform(placement, true);
    }
    // Leaves an identity matrix for later gizmos, whatever the collision drawing has set.
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
}
}

SCRIPT_DEFINE_CLASS(Game::LaneWalkerLayerViewV2, Game::TrackObjectLayerView, "", "LaneWalkerLayerViewV2",
                    Game::GetScriptImage)
{
    using Self = Game::LaneWalkerLayerViewV2;
    SCRIPT_METHOD(get_walkerData);
    builder.Override<&Self::WalkerTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::WalkerModelType>("GetExpectedModelType");
    builder.Override<&Self::WalkerGetObjectPosition>("GetObjectPosition");
    builder.Override<&Self::WalkerDrawGizmos>("DrawGizmos");
    builder.Override<&Self::WalkerOnDrawGizmos>("OnDrawGizmos");
    builder.Override<&Self::WalkerOnDrawGizmosSelected>("OnDrawGizmosSelected");
}

// Position and expected model type are not overridden here, so a train takes both from the walker
// view.
SCRIPT_DEFINE_CLASS(Game::TrainLayerViewV2, Game::LaneWalkerLayerViewV2, "", "TrainLayerViewV2", Game::GetScriptImage)
{
    using Self = Game::TrainLayerViewV2;
    SCRIPT_METHOD(get_trainData);
    builder.Override<&Self::TrainTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::TrainRefreshName>("RefreshName");
    using namespace ScriptRuntime;
    // The preview arrays are not saved with the layer; they exist only between a build and a
    // destroy.
    SCRIPT_FIELD(carriageModels, kFieldNotSerialized);
    SCRIPT_FIELD(carriageCollision, kFieldNotSerialized);
    SCRIPT_FIELD(carriageMeshes, kFieldNotSerialized);
    SCRIPT_FIELD(pickupMeshes, kFieldNotSerialized);
    SCRIPT_METHOD(DrawCarriages);
    builder.Override<&Self::TrainBuildVisualisation>("BuildVisualisation");
    builder.Override<&Self::TrainDestroyVisualisation>("DestroyVisualisation");
    builder.Override<&Self::TrainDrawVisualisation>("DrawVisualisation");
    // Replaces the walker's drawing, which is why TrainDrawGizmos calls WalkerDrawGizmos itself to
    // keep the path.
    builder.Override<&Self::TrainDrawGizmos>("DrawGizmos");
}
