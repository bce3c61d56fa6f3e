/*
 * Walks a model and a physics body along a lane and stops at a set distance. BaseInitialise stores
 * the walk and places both; after that Update advances the distance and places the model, while
 * FixedUpdate moves the body to wherever the current distance lies. These steps share spline and
 * splineDistance, which say where on the track the walker is, and totalDistanceTravelled, which
 * drives the offset curves and the stop. Both frame methods do nothing while no spline is set.
 * DrawPath traces the path without changing any of this state.
 */
#include "Game/Track/Objects/SplineWalkerController.h"

#include "Game/GameImage.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/TrackSplineWalker.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

SplineWalkerController::SplineWalkerController() {}

// Dispatches virtually, so a subclass that overrides Initialise receives the call; BaseInitialise
// is the body this class registers for it.
void SplineWalkerController::Initialise(TrackRefSpline* pSpline, float pSplineDistance, float pMaxDistance,
                                        MaxDistanceReached* pOnMaxDistanceReached)
{
    ScriptRuntime::CallVirtual<&SplineWalkerController::BaseInitialise>(this, pSpline, pSplineDistance, pMaxDistance,
                                                                        pOnMaxDistanceReached);
}

void SplineWalkerController::BaseInitialise(TrackRefSpline* pSpline, float pSplineDistance, float pMaxDistance,
                                            MaxDistanceReached* pOnMaxDistanceReached)
{
    spline = pSpline;
    splineDistance = pSplineDistance;
    maxDistance = pMaxDistance;
    OnMaxDistanceReached = pOnMaxDistanceReached;
    totalDistanceTravelled = 0.0f;
    // The total must be reset before this step, because a step is refused once the total has
    // reached the maximum.
    UpdateSplineDistance(0.0f);
    // Teleporting sets the body's transform directly, so a reused walker starts at the new place
    // instead of being moved there from its last one.
    UpdatePositions(CollisionTeleport);
}

// Advances by speed times time and counts the distance as positive whichever way the walk goes.
// With a maximum of 10 and 9.5 travelled, a step of -2 walks only -0.5, brings the total to 10 and
// invokes the listener. Later calls then leave at the first test, so the listener is not told
// again.
void SplineWalkerController::UpdateSplineDistance(float timeDelta)
{
    // The negated comparison also stops the walk when either value is NaN.
    if (!(totalDistanceTravelled < maxDistance))
        return;
    const float step = timeDelta * speed;
    if (totalDistanceTravelled + std::fabs(step) < maxDistance)
    {
        // Lane and distance go in and come back through the same fields, so a step that ends on
        // another lane leaves the walker there.
        TrackSplineWalker::WalkSpline(spline, splineDistance, step, spline, splineDistance);
        totalDistanceTravelled += std::fabs(step);
        return;
    }
    // The last step walks only what is left, in the direction of travel.
    const float rest = maxDistance - totalDistanceTravelled;
    TrackSplineWalker::WalkSpline(spline, splineDistance, speed < 0.0f ? -rest : rest, spline, splineDistance);
    totalDistanceTravelled += std::fabs(rest);
    if (OnMaxDistanceReached != nullptr)
        OnMaxDistanceReached->Invoke(this);
}

IBendyBaked* SplineWalkerController::GetCachedSpline(TrackRefSpline* lane)
{
    return ScriptRuntime::Ref<TrackRefSpline>(lane)->GetCachedFromTrack();
}

// Places the model whatever the flags are, since Model is zero, and treats the body in one of two
// ways; teleport wins if both bits are set. The rotations apply from right to left: the half turn,
// then offsetRot, then the curves' rotation, then the spline's.
void SplineWalkerController::UpdatePositions(int32_t flags)
{
    Vector2 curveOffset;
    Quaternion curveRot = Quaternion::get_identity();
    TrackSplineWalker::GetCurvePosRot(xOffsetCurve, yOffsetCurve, totalDistanceTravelled, maxDistance, speed > 0.0f,
                                      curveOffset, curveRot);
    // The half turn about y makes a backward walk face the way it travels.
    const Quaternion turn = speed > 0.0f ? Quaternion::get_identity() : Quaternion::Euler(0.0f, 180.0f, 0.0f);
    const Vector2 offset = offsetPos + curveOffset;
    const Quaternion localRot = curveRot * Quaternion::Euler(offsetRot) * turn;
    ScriptRuntime::Ref<IBendyBaked> baked(GetCachedSpline(spline));
    const float tf = baked->DistanceToTF(splineDistance);
    const Quaternion splineRot = baked->GetOrientationFast(tf);
    // The offset has no z part and is turned by the spline's orientation, so it follows the bends
    // of the lane.
    const Vector3 position = baked->Interpolate(tf) + splineRot * Vector3(offset.x, offset.y, 0.0f);
    const Quaternion rotation = splineRot * localRot;
    ScriptRuntime::Ref<OrrinEngine::Transform> placed(model);
    placed->set_position(position);
    placed->set_rotation(rotation);
    ScriptRuntime::Ref<OrrinEngine::Rigidbody> body(collision);
    if ((flags & CollisionTeleport) != 0)
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> bodyTransform(body->get_transform());
        bodyTransform->set_position(position);
        bodyTransform->set_rotation(rotation);
    }
    else if ((flags & CollisionMove) != 0)
    {
        body->MovePosition(position);
        body->MoveRotation(rotation);
    }
}

void SplineWalkerController::Update()
{
    ScriptRuntime::CallVirtual<&SplineWalkerController::BaseUpdate>(this);
}

void SplineWalkerController::BaseUpdate()
{
    if (!OrrinEngine::Object::op_Implicit(spline))
        return;
    // A negative maximum is stored back as zero, and with a total of zero or more the step below
    // then returns without walking.
    if (maxDistance < 0.0f)
        maxDistance = 0.0f;
    // The walk comes first so that the model is placed at this frame's distance; the body waits
    // for FixedUpdate.
    UpdateSplineDistance(OrrinEngine::Time::get_deltaTime());
    UpdatePositions(Model);
}

void SplineWalkerController::DrawPath()
{
    constexpr int32_t kPointsPerUnit = 10;
    const float length = maxDistance > 0.0f ? maxDistance : 0.0f;
    // Ten pieces per unit, rounded up and at least one, which keeps the divisor below from being
    // zero. A length of 2.55 gives 26 pieces of about 0.098 each.
    const int32_t steps = OrrinEngine::Mathf::Max(1, OrrinEngine::Mathf::CeilToInt(length * float(kPointsPerUnit)));
    const float step = length / float(steps);
    const float direction = speed < 0.0f ? -1.0f : 1.0f;
    // Each point of the path with the model's offsets there; the tilt turns the offset with the curves' slope.
    auto pointAt = [&](Vector3 origin, Quaternion frame, float travelled)
    {
        Vector2 curveOffset;
        Quaternion curveRot = Quaternion::get_identity();
        TrackSplineWalker::GetCurvePosRot(xOffsetCurve, yOffsetCurve, travelled, maxDistance, speed > 0.0f,
                                          curveOffset, curveRot);
        const Vector2 offset = offsetPos + curveOffset;
        const Quaternion tilt = useOffsetCurveRot ? curveRot : Quaternion::get_identity();
        return origin + frame * (tilt * Vector3(offset.x, offset.y, 0.0f));
    };
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(1.0f, 1.0f, 0.0f, 1.0f));
    Vector3 previous;
    // Without a spline the path runs along this object's own forward axis, shifted only by the
    // offsets.
    if (!OrrinEngine::Object::op_Implicit(spline))
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> own(get_transform());
        const Vector3 start = own->get_position();
        const Vector3 forward = own->get_forward() * direction;
        for (int32_t i = 0; i <= steps; ++i)
        {
            const float travelled = step * float(i);
            const Vector3 point = pointAt(start + forward * travelled, own->get_rotation(), travelled);
            if (i > 0)
                OrrinEngine::Gizmos::DrawLine(previous, point);
            previous = point;
        }
        return;
    }
    TrackRefSpline* lane = nullptr;
    float distance = 0.0f;
    // Walks back over the distance already covered to find the start: after 4 units forwards it
    // walks -4. The result goes to locals, so drawing does not move the walker.
    TrackSplineWalker::WalkSpline(spline, splineDistance, -totalDistanceTravelled * direction, lane, distance);
    for (int32_t i = 0; i <= steps; ++i)
    {
        // Fetched for each point because the walk at the end of the loop may have changed the
        // lane.
        ScriptRuntime::Ref<IBendyBaked> baked(GetCachedSpline(lane));
        const float tf = baked->DistanceToTF(distance);
        const Vector3 point = pointAt(baked->Interpolate(tf), baked->GetOrientationFast(tf), step * float(i));
        if (i > 0)
            OrrinEngine::Gizmos::DrawLine(previous, point);
        previous = point;
        TrackSplineWalker::WalkSpline(lane, distance, step * direction, lane, distance);
    }
}

// Does not advance the walk. It hands the body its current target and, as UpdatePositions does on
// each call, places the model again too.
void SplineWalkerController::FixedUpdate()
{
    if (!OrrinEngine::Object::op_Implicit(spline))
        return;
    UpdatePositions(CollisionMove);
}

}

SCRIPT_DEFINE_CLASS(Game::SplineWalkerController, OrrinEngine::ScriptBehaviour, "", "SplineWalkerController",
                    Game::GetScriptImage)
{
    using Self = Game::SplineWalkerController;
    SCRIPT_FIELD(spline);
    SCRIPT_FIELD(model);
    SCRIPT_FIELD(collision);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(maxDistance);
    SCRIPT_FIELD(offsetPos);
    SCRIPT_FIELD(offsetRot);
    SCRIPT_FIELD(xOffsetCurve);
    SCRIPT_FIELD(yOffsetCurve);
    SCRIPT_FIELD(useOffsetCurveRot);
    SCRIPT_FIELD(totalDistanceTravelled);
    SCRIPT_FIELD(splineDistance);
    SCRIPT_FIELD(OnMaxDistanceReached, ScriptRuntime::kFieldNotSerialized);
    // Registered under the public name, so the virtual call in Initialise reaches this body unless
    // a subclass overrides it; Update works the same way.
    builder.Virtual<&Self::BaseInitialise>("Initialise");
    SCRIPT_METHOD(UpdateSplineDistance);
    SCRIPT_METHOD(UpdatePositions);
    SCRIPT_METHOD(GetCachedSpline);
    builder.Virtual<&Self::BaseUpdate>("Update");
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnDrawGizmos);
    SCRIPT_METHOD(OnDrawGizmosSelected);
}
