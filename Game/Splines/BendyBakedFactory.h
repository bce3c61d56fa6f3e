#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

// Chooses the baked form of a curve: an exact line for a straight source (within 0.01 degrees), otherwise a
// sampled Catmull-Rom curve.

namespace Game
{

class BendySpline;
struct IBendyBaked;

class BendyBakedFactory : public System::Object
{
    SCRIPT_CLASS(BendyBakedFactory)
public:
    using Vector3Array = ScriptRuntime::ArrayOf<OrrinEngine::Vector3>;
    using QuaternionArray = ScriptRuntime::ArrayOf<OrrinEngine::Quaternion>;

    static IBendyBaked* Create(BendySpline* source, int32_t granularity);
    // A sampled curve uses the spline's own granularity; callers pass -1.
    static IBendyBaked* Create(BendySpline* source, OrrinEngine::Matrix4x4 transform, int32_t granularity);
    // Create(source, -1) into `previous` when it is of the form chosen, else a new copy: the same copy as Create
    // gives, without new memory for a spline baked again.
    static IBendyBaked* Rebake(IBendyBaked* previous, BendySpline* source);
    // Create(positions, rotations, granularity) into `previous` when it is of the form chosen, else a new copy.
    static IBendyBaked* Rebake(IBendyBaked* previous, Vector3Array* controlPointPositions,
                               QuaternionArray* controlPointRotations, int32_t granularity);
    // Null rotations are identities.
    static IBendyBaked* Create(Vector3Array* controlPointPositions, QuaternionArray* controlPointRotations,
                               int32_t granularity);

    // Set, no straight source becomes a line.
    static inline bool disableStraightLines = false;
    // Degrees within which a source counts as straight.
    static constexpr float kStraightAngle = 0.01f;
};

}
