/*
 * Puts the parts of a train carriage in their rest pose, turns pickup offsets into world points
 * and draws the authoring gizmos. The model holds the transforms of the two trucks and the body,
 * while the collision holds the lengths and the pickup offset, so a pickup point needs both. One
 * gizmo routine takes a matrix: the collision passes its own transform, or the model's when the
 * model previews it. The blocks at the end register both classes with the script runtime.
 */
#include "Game/Track/Objects/TrainCarriageModel.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

// Both offsets are added in the body's space before the transform, so the body's rotation and
// scale act on their sum and the point goes with the body, not the model's root.
Vector3 TrainCarriageModel::GetPickupPosFromOffset(TrainCarriageCollision* pCollision, Vector3 pOffset)
{
    return ScriptRuntime::Ref<OrrinEngine::Transform>(carriageMeshes)
        ->TransformPoint(pOffset + ScriptRuntime::Ref<TrainCarriageCollision>(pCollision)->carriagePickupOffset);
}

void TrainCarriageCollision::DrawGizmosForTransform(OrrinEngine::Matrix4x4 localToWorld, bool pSelected)
{
    OrrinEngine::Gizmos::set_matrix(localToWorld);
    OrrinEngine::Gizmos::set_color(pSelected ? OrrinEngine::Color(0.1f, 0.1f, 1.0f, 1.0f)
                                             : OrrinEngine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The zero sizes make flat sheets: this one lies level at the pickup height, the next stands
    // upright along the carriage, centred at half that height.
    OrrinEngine::Gizmos::DrawCube(Vector3(0.0f, carriagePickupOffset.y, 0.0f), Vector3(1.0f, 0.0f, carriagePickupLength));
    OrrinEngine::Gizmos::DrawCube(Vector3(0.0f, carriagePickupOffset.y * 0.5f, 0.0f), Vector3(0.0f, 1.0f, carriageLength));
}

void TrainCarriageCollision::DrawGizmosForModel(TrainCarriageModel* pModel, bool pSelected)
{
    DrawGizmosForTransform(ScriptRuntime::Ref<TrainCarriageModel>(pModel)->get_transform()->get_localToWorldMatrix(),
                           pSelected);
}

void TrainCarriageCollision::OnDrawGizmos()
{
    DrawGizmosForTransform(get_transform()->get_localToWorldMatrix(), false);
}

void TrainCarriageCollision::OnDrawGizmosSelected()
{
    DrawGizmosForTransform(get_transform()->get_localToWorldMatrix(), true);
}

void TrainCarriageModel::CarriageDrawGizmos(bool pSelected)
{
    if (OrrinEngine::Object::op_Implicit(visualiseCollisionObj))
        if (TrainCarriageCollision* collision = visualiseCollisionObj->GetComponent<TrainCarriageCollision>().Get())
            collision->DrawGizmosForModel(this, pSelected);
    // The matrix is shared gizmo state and the preview above changes it; the spheres use world
    // positions, so it has to go back to identity first.
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
    for (OrrinEngine::Transform* part : {frontTruck, backTruck, carriageMeshes})
        if (OrrinEngine::Object::op_Implicit(part))
            OrrinEngine::Gizmos::DrawWireSphere(part->get_position(), 0.25f);
}

void TrainCarriageModel::UpdateForSetup()
{
    ScriptRuntime::Ref<OrrinEngine::Transform> self(get_transform());
    ScriptRuntime::Ref<OrrinEngine::Transform> front(frontTruck);
    ScriptRuntime::Ref<OrrinEngine::Transform> back(backTruck);
    ScriptRuntime::Ref<OrrinEngine::Transform> body(carriageMeshes);
    // The front truck lies on the negative z side: a spacing of 6 puts it at z -3 and the back
    // truck at +3. TrainTrackViewV2 depends on this when it turns a train round.
    front->set_position(self->TransformPoint(Vector3(0.0f, 0.0f, 1.0f) * (-0.5f * truckSpacing)));
    back->set_position(self->TransformPoint(Vector3(0.0f, 0.0f, 1.0f) * (0.5f * truckSpacing)));
    body->set_localPosition(Vector3());
    body->set_localRotation(Quaternion::get_identity());
    back->set_localRotation(Quaternion::get_identity());
    front->set_localRotation(Quaternion::get_identity());
}

}

SCRIPT_DEFINE_CLASS(Game::TrainCarriageCollision, Game::TrackObjectCollision, "", "TrainCarriageCollision",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(carriageLength);
    SCRIPT_FIELD(carriagePickupOffset);
    SCRIPT_METHOD(DrawGizmosForTransform);
    SCRIPT_METHOD(DrawGizmosForModel);
    SCRIPT_METHOD(OnDrawGizmos);
    SCRIPT_METHOD(OnDrawGizmosSelected);
    SCRIPT_FIELD(carriagePickupLength);
}

SCRIPT_DEFINE_CLASS(Game::TrainCarriageModel, Game::TrackObjectModel, "", "TrainCarriageModel", Game::GetScriptImage)
{
    SCRIPT_FIELD(carriageMeshes);
    SCRIPT_FIELD(frontTruck);
    SCRIPT_FIELD(backTruck);
    SCRIPT_FIELD(truckSpacing);
    // Bound under the base method's name, so DrawGizmos runs this version for a carriage.
    builder.Override<&Game::TrainCarriageModel::CarriageDrawGizmos>("DrawGizmos");
    SCRIPT_METHOD(GetPickupPosFromOffset);
    SCRIPT_METHOD(UpdateForSetup);
}
