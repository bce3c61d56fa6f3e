#pragma once

#include "Game/Track/Objects/TrackObjectModel.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector3.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// A side popper's carriage: the model turns its wheels by the distance it moved, the collision knows its length
// so the chain can space its carriages centre to centre.

namespace Game
{

class SidePopperModel : public TrackObjectModel
{
    SCRIPT_CLASS(SidePopperModel)
public:
    SidePopperModel() {}

    void OnEnable();
    // The floating origin moved the world: the wheels turn for the cart's own travel only.
    void OnSceneTransposed(OrrinEngine::Vector3 offset) { lastPosition = lastPosition + offset; }
    // Turns the wheels by the distance moved since the last call, backwards when the model went backwards.
    void UpdateWheels();
    // The turn in degrees for a move of pDistance over wheels of pRadius; negative when backwards.
    static float WheelTurn(float pDistance, float pRadius, bool pBackwards);
    void RunValidation();

    ScriptRuntime::ArrayOf<OrrinEngine::Transform*>* wheels = nullptr;
    float wheelRadius = 0.0f;
    OrrinEngine::Vector3 lastPosition;
};

class SidePopperCollision : public TrackObjectCollision
{
    SCRIPT_CLASS(SidePopperCollision)
public:
    SidePopperCollision() {}

    // Authoring only: a ray of the carriage's length along its z axis, centred on it.
    void OnDrawGizmos() { DrawGizmos(false); }
    void OnDrawGizmosSelected() { DrawGizmos(true); }
    void DrawGizmos(bool pSelected);
    void DrawGizmosForTransform(OrrinEngine::Matrix4x4 localToWorld, bool pSelected);

    float length = 0.0f;
};

}
