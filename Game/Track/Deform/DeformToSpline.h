#pragma once

#include "Game/Track/Deform/DeformFillMode.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

// Bends geometry authored straight along z onto a stretch of a spline: a mesh (repeated and stretched to fill
// the stretch), copies of objects, or the control points of another spline. A reference point (x, y, z) of
// repeat k lands at P(tf) + R(tf) (x - centreX, y - centreY, 0), tf being the parameter at distance
// D + scale (z - minZ + k lengthZ); within 0.001 of either end the end control point's pose stands for P and R.

namespace OrrinEngine
{
class Collider;
class GameObject;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace OrrinEngine
{
struct Bounds;
struct Color;
struct Color32;
struct Vector4;
}

namespace Game
{

class BendySpline;
class BendySplineBase;
class DeformToSplineReference;
struct IBendyBaked;

// The channels of a mesh as arrays (empty where the mesh has none), as the deformation reads and writes them.
struct DeformChannels
{
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* vertices = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* normals = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* uv = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector4>* tangents = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* uv2 = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Color>* colors = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Color32>* colors32 = nullptr;
};

class DeformToSpline : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(DeformToSpline)
public:
    using Mode = DeformFillMode;
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;
    using ObjectList = System::Collections::Generic::List<OrrinEngine::GameObject*>;

    static constexpr float clampDistance = 0.001f;
    // A mesh holds at most this many vertices; a larger bent copy is refused.
    static constexpr int32_t kMaxVertices = 65000;

    DeformToSpline() {}

    BendySpline* get_spline() { return _spline; }
    // Keeps exactly one refresh subscription, on the spline held.
    void set_spline(BendySpline* value);
    void OnSplineRefreshed(BendySplineBase* sender);
    void OnDrawGizmos();

    // Clamped sampling: within clampDistance of an end the end control point's pose.
    static Vector3 Interpolate(IBendyBaked* spline, float tf);
    static Quaternion GetOrientationFast(IBendyBaked* spline, float tf);
    static Vector3 Interpolate(BendySpline* spline, float tf);
    static Quaternion GetOrientationFast(BendySpline* spline, float tf);

    // Repeats and length scale of a reference of refLength filling targetLength. A reference length of 0 or
    // less (or a length that is not a number) has no meaningful fill and gives 0 and 0 with an error.
    static void CalculateScaleAndIterations(Mode mode, float targetLength, float refLength, float& lengthScale,
                                            int32_t& iterations);
    // The bent copy of the filter's mesh under parentMeshesTo, and copies of refObjs under parentObjectsTo,
    // along the stretch targetStartTf .. targetStartTf + targetLengthTf of the spline.
    static void DeformMesh(OrrinEngine::Transform* parentMeshesTo, OrrinEngine::Transform* parentObjectsTo, Mode mode,
                           IBendyBaked* spline, OrrinEngine::MeshFilter* refMeshFilter, bool hideMesh,
                           float refCenterX, float refCenterY, float refMinZ, float refLengthZ, float targetStartTf,
                           float targetLengthTf, ObjectList* refObjs);
    // Where a stretch starts, where along the spline, and how a reference of refLengthZ fills it.
    static void MeasureStretch(Mode mode, IBendyBaked* spline, float targetStartTf, float targetLengthTf,
                               float refLengthZ, Vector3& start, float& startDistance, float& lengthScale,
                               int32_t& iterations);
    // The channels repeated and bent: positions relative to start, normals turned with the spline, the rest
    // copied; bounds grown from the origin. The caller has checked the repeated size.
    static DeformChannels BendChannels(const DeformChannels& from, const OrrinEngine::Matrix4x4& reference,
                                       IBendyBaked* spline, float refCenterX, float refCenterY, float refMinZ,
                                       float refLengthZ, float startDistance, float lengthScale, int32_t iterations,
                                       Vector3 start, OrrinEngine::Bounds& bounds);
    // Each repeat's triangles on its own copy of the vertices.
    static ScriptRuntime::ArrayOf<int32_t>* RepeatTriangles(ScriptRuntime::ArrayOf<int32_t>* triangles,
                                                            int32_t vertexCount, int32_t iterations);
    static void DuplicateObjectsAlong(OrrinEngine::Transform* parentObjectsTo, Mode mode, IBendyBaked* spline,
                                      ObjectList* refObjs, float refCenterX, float refCenterY, float refMinZ,
                                      float refLengthZ, float targetStartTf, float targetLengthTf);
    static System::Collections::Generic::List<float>* DuplicatedObjectTFValues(float objectRefSplineDist,
                                                                               IBendyBaked* targetSpline,
                                                                               float targetStartDist,
                                                                               float targetLength,
                                                                               float refSplineScale, int32_t refRepeat,
                                                                               float refSplineLength);
    // A new game object showing m, destroying it with itself; renderer and collider settings copied when given.
    static OrrinEngine::MeshFilter* CreateMeshFilterForMesh(OrrinEngine::Mesh* m, OrrinEngine::MeshRenderer* rendererRef,
                                                            OrrinEngine::Collider* colliderRef);
    static OrrinEngine::Mesh* DeformMeshSimple(OrrinEngine::Mesh* refMesh, OrrinEngine::Matrix4x4 meshToSpline,
                                               IBendyBaked* spline, float splineStartTf, float splineScale,
                                               Vector3 meshCenter, float clampDistance);
    // DeformMeshSimple for a mesh that stays under its own transform: the normals turn with meshToSpline too, and
    // the bent positions and normals come back through worldToMesh, so the copy can replace the mesh in its filter.
    static OrrinEngine::Mesh* DeformMeshInPlace(OrrinEngine::Mesh* refMesh, OrrinEngine::Matrix4x4 meshToSpline,
                                                IBendyBaked* spline, float splineStartDistance,
                                                OrrinEngine::Matrix4x4 worldToMesh, float clampDistance);
    OrrinEngine::Mesh* ExtractSubMesh(OrrinEngine::Mesh* source, int32_t subMesh);

    // Lays the subject's control points along the guide window at the offset (sideways, up).
    static void DeformSplineToSpline(IBendyBaked* guide, BendySpline* subject, OrrinEngine::Vector2 offset,
                                     float guideStartTf, float guideTfLength, bool refreshSubject);
    // The same after giving the subject as many control points as the guide, its transform on the guide's start.
    static void DeformSplineEqualPoints(IBendyBaked* guide, BendySpline* subject, OrrinEngine::Vector2 offset,
                                        float guideStartTf, float guideTfLength, bool refreshSubject);
    // Spaced as the subject's own control points are along it.
    static void DeformSplineToSpline(BendySpline* guide, BendySpline* subject, OrrinEngine::Vector2 offset,
                                     float guideStartTf, float guideTfLength, bool refreshSubject);
    // New baked splines along the guide: as many points as the reference (granularity -1: the reference's),
    // as many as asked, or as many as the guide over all of it.
    static IBendyBaked* DeformSplineToSpline(IBendyBaked* guide, IBendyBaked* reference, OrrinEngine::Vector2 offset,
                                             float guideStartTf, float guideTfLength, int32_t granularityOveride);
    static IBendyBaked* DeformSplineToSpline(IBendyBaked* guide, int32_t controlPoints, int32_t granularity,
                                             OrrinEngine::Vector2 offset, float guideStartTf, float guideTfLength);
    static IBendyBaked* DeformSplineToSpline(IBendyBaked* guide, OrrinEngine::Vector2 offset, int32_t granularity);
    // The same as the one of controlPoints points, baked into `previous` where it can be, the points laid out
    // in the two arrays (made again only for another size): a pooled view bends its spline each time it is placed.
    static IBendyBaked* DeformSplineToSplineInto(IBendyBaked* previous, IBendyBaked* guide, int32_t controlPoints,
                                                 int32_t granularity, OrrinEngine::Vector2 offset, float guideStartTf,
                                                 float guideTfLength,
                                                 ScriptRuntime::ArrayOf<OrrinEngine::Vector3>*& positions,
                                                 ScriptRuntime::ArrayOf<OrrinEngine::Quaternion>*& rotations);

    // Element i is source[selection[i]]; null for a null source, empty for an empty one. An index outside the
    // source raises System.IndexOutOfRangeException.
    template <class T>
    static ScriptRuntime::ArrayOf<T>* CopyArraySelection(ScriptRuntime::ArrayOf<T>* source,
                                                         ScriptRuntime::ArrayOf<int32_t>* selection)
    {
        if (!source)
            return nullptr;
        if (source->get_Length() == 0)
            return ScriptRuntime::ArrayOf<T>::New(0);
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<int32_t>> indices(selection);
        auto* result = ScriptRuntime::ArrayOf<T>::New(indices->get_Length());
        for (int32_t i = 0; i < indices->get_Length(); ++i)
            result->Data()[i] = (*source)[(*indices)[i]];
        return result;
    }

    bool autoRebuild = false;
    bool rebuild = false;
    BendySpline* _spline = nullptr;
    DeformToSplineReference* referenceMesh = nullptr;
    float blendIntoNextCurveSize = 0.0f;
    bool drawSpline = false;
    bool addMeshCollider = false;
    bool hideMesh = false;
    Mode mode = Mode::RepeatAndScale;
};

// Authored placement of a prefab along a spline; kept for the data, nothing reads it.
class DeformToSplinePrefabRef : public System::Object
{
    SCRIPT_CLASS(DeformToSplinePrefabRef)
public:
    DeformToSplinePrefabRef() {}

    OrrinEngine::GameObject* obj = nullptr;
    float refSplineDistance = 0.0f;
    OrrinEngine::Vector3 positionOffset;
    OrrinEngine::Quaternion rotationOffset;
};

}
