#pragma once

#include "Game/Track/Objects/TrackObjectModel.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector3.h"

// A train carriage: the model's body between a front and a back truck, and the collision's length along the
// track with the row its roof pickups sit on.

namespace Game
{

class TrainCarriageModel;

class TrainCarriageCollision : public TrackObjectCollision
{
    SCRIPT_CLASS(TrainCarriageCollision)
public:
    TrainCarriageCollision() {}

    // The pickup row's flat box and the body's box, in the space of the matrix.
    void DrawGizmosForTransform(OrrinEngine::Matrix4x4 localToWorld, bool pSelected);
    void DrawGizmosForModel(TrainCarriageModel* pModel, bool pSelected);
    void OnDrawGizmos();
    void OnDrawGizmosSelected();

    float carriageLength = 0.0f;
    OrrinEngine::Vector3 carriagePickupOffset;
    float carriagePickupLength = 0.0f;
};

class TrainCarriageModel : public TrackObjectModel
{
    SCRIPT_CLASS(TrainCarriageModel)
public:
    TrainCarriageModel() {}

    // The pickup row point pOffset of the carriage, from the body's space to the world.
    OrrinEngine::Vector3 GetPickupPosFromOffset(TrainCarriageCollision* pCollision, OrrinEngine::Vector3 pOffset);
    // The trucks half the spacing ahead and behind, the body at the carriage's origin.
    void UpdateForSetup();
    // Authoring only: the collision preview at this model, then small spheres at the trucks and the body.
    void CarriageDrawGizmos(bool pSelected);

    OrrinEngine::Transform* carriageMeshes = nullptr;
    OrrinEngine::Transform* frontTruck = nullptr;
    OrrinEngine::Transform* backTruck = nullptr;
    float truckSpacing = 0.0f;
};

}
