#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class AnimationCurve;
class Rigidbody;
class Transform;
}

namespace System
{
template <class... A>
class Action;
}

// Moves a model, and its physics body with it, along a lane for a fixed distance with a constant offset, offset
// curves over the distance walked and a rotation offset; tells its listeners once when the distance is reached.

namespace Game
{

class TrackRefSpline;
struct IBendyBaked;

class SplineWalkerController : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SplineWalkerController)
public:
    static constexpr float maxOffsetX = 1.5f;
    static constexpr float maxOffsetY = 15.0f;

    enum UpdateFlags : int32_t
    {
        Model = 0,
        CollisionMove = 1,
        CollisionTeleport = 2,
    };

    using MaxDistanceReached = System::Action<SplineWalkerController*>;

    SplineWalkerController();

    // Starts a walk from pSplineDistance on pSpline: the model is placed and the body teleported there.
    void Initialise(TrackRefSpline* pSpline, float pSplineDistance, float pMaxDistance,
                    MaxDistanceReached* pOnMaxDistanceReached);
    void UpdateSplineDistance(float timeDelta);
    void UpdatePositions(int32_t flags);
    // The baked copy the lane's piece keeps.
    static IBendyBaked* GetCachedSpline(TrackRefSpline* spline);

    void Update();
    void FixedUpdate();
    // The whole path the model takes, from where the walk began to its maximum distance (authoring only).
    void OnDrawGizmos() { DrawPath(); }
    void OnDrawGizmosSelected() { DrawPath(); }
    void DrawPath();
    void BaseInitialise(TrackRefSpline* pSpline, float pSplineDistance, float pMaxDistance,
                        MaxDistanceReached* pOnMaxDistanceReached);
    void BaseUpdate();

    TrackRefSpline* spline = nullptr;
    OrrinEngine::Transform* model = nullptr;
    OrrinEngine::Rigidbody* collision = nullptr;
    float speed = 0.0f;
    float maxDistance = 0.0f;
    OrrinEngine::Vector2 offsetPos;
    OrrinEngine::Vector3 offsetRot;
    OrrinEngine::AnimationCurve* xOffsetCurve = nullptr;
    OrrinEngine::AnimationCurve* yOffsetCurve = nullptr;
    bool useOffsetCurveRot = true;
    float totalDistanceTravelled = 0.0f;
    float splineDistance = 0.0f;
    MaxDistanceReached* OnMaxDistanceReached = nullptr;
};

}
