#pragma once

#include "Game/Splines/BendyMeshUtilities.h"
#include "Game/Splines/BendySplineBase.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

// Extrudes a cross-section along a path between two TFs into the mesh of its object's mesh filter: one ring of
// the shape's border vertices per sampled position, quads between consecutive rings, optional caps at both ends.
// Rings come first in the vertex buffer, then the start cap, then the end cap.

namespace OrrinEngine
{
class AnimationCurve;
class GameObject;
class Mesh;
class MeshFilter;
class Transform;
}

namespace Game
{

class BendySpline;
class BendySplineGroup;
class SplinePathMeshBuilder;

#define GRUM_ENUM_MeshExtrusion(ENTRY) \
    ENTRY(FixedF, 0) \
    ENTRY(FixedDistance, 1) \
    ENTRY(Adaptive, 2)
enum class MeshExtrusion : int32_t
{
    GRUM_ENUM_MeshExtrusion(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(MeshExtrusion);

#define GRUM_ENUM_MeshCapShape(ENTRY) \
    ENTRY(Line, 0) \
    ENTRY(NGon, 1) \
    ENTRY(Rectangle, 2) \
    ENTRY(Custom, 3)
enum class MeshCapShape : int32_t
{
    GRUM_ENUM_MeshCapShape(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(MeshCapShape);

#define GRUM_ENUM_MeshUV(ENTRY) \
    ENTRY(StretchV, 0) \
    ENTRY(StretchVSegment, 1) \
    ENTRY(Absolute, 2)
enum class MeshUV : int32_t
{
    GRUM_ENUM_MeshUV(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(MeshUV);

#define GRUM_ENUM_MeshScaleModifier(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(ControlPoint, 1) \
    ENTRY(UserValue, 2) \
    ENTRY(Delegate, 3) \
    ENTRY(AnimationCurve, 4)
enum class MeshScaleModifier : int32_t
{
    GRUM_ENUM_MeshScaleModifier(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(MeshScaleModifier);

class OnGetScaleEvent : public ScriptRuntime::DelegateOf<OrrinEngine::Vector3(SplinePathMeshBuilder*, float)>
{
    SCRIPT_CLASS(OnGetScaleEvent)
};

class SplinePathMeshBuilder : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SplinePathMeshBuilder)
public:
    using Vector2 = OrrinEngine::Vector2;
    using Vector3 = OrrinEngine::Vector3;
    using SegmentInfo = Bendy::Utils::BendyMeshSegmentInfo;
    // 16-bit indices address no more vertices.
    static constexpr int32_t kMaxVertices = 65535;

    SplinePathMeshBuilder();

    // A new object named "BendyMeshPath" carrying a builder (with its mesh filter and renderer).
    static SplinePathMeshBuilder* Create();

    void Refresh();
    // A new object holding a copy of the mesh, with the builder's materials.
    OrrinEngine::GameObject* Detach();

    BendySpline* get_TargetSpline();
    BendySplineGroup* get_TargetSplineGroup();
    int32_t get_VertexCount();
    int32_t get_TriangleCount();
    OrrinEngine::Mesh* get_Mesh() { return mMesh; }
    OrrinEngine::Transform* get_Transform();
    int32_t get_SegmentSteps() { return mSegmentInfo->get_Count(); }

    void add_OnGetScale(OnGetScaleEvent* handler) { OnGetScale.add(handler); }
    void remove_OnGetScale(OnGetScaleEvent* handler) { OnGetScale.remove(handler); }

    void BuildCaps();
    void Prepare();
    void Extrude();
    int32_t getTotalVertexCount();
    int32_t getTotalTriIndexCount();
    Vector3 getScale(float tf);
    float getV(SegmentInfo info, int32_t index, int32_t count);
    void OnSplineRefresh(BendySplineBase* spl);

    void OnEnable();
    void OnDisable();
    ScriptRuntime::Enumerator Start();
    void Update();

    BendySplineBase* Spline = nullptr;
    float FromTF = 0.0f;
    float ToTF = 1.0f;
    bool FastInterpolation = false;
    bool UseWorldPosition = false;
    MeshExtrusion Extrusion = MeshExtrusion::Adaptive;
    float ExtrusionParameter = 1.0f;
    MeshCapShape CapShape = MeshCapShape::NGon;
    float CapWidth = 1.0f;
    float CapHeight = 0.5f;
    float CapHollow = 0.0f;
    int32_t CapSegments = 9;
    bool StartCap = true;
    OrrinEngine::Mesh* StartMesh = nullptr;
    bool EndCap = true;
    OrrinEngine::Mesh* EndMesh = nullptr;
    MeshUV UV = MeshUV::StretchV;
    float UVParameter = 1.0f;
    bool CalculateTangents = false;
    MeshScaleModifier ScaleModifier = MeshScaleModifier::None;
    int32_t ScaleModifierUserValueSlot = 0;
    OrrinEngine::AnimationCurve* ScaleModifierCurve = nullptr;
    bool AutoRefresh = true;
    float AutoRefreshSpeed = 0.0f;
    OrrinEngine::Mesh* mMesh = nullptr;
    OrrinEngine::MeshFilter* mMeshFilter = nullptr;
    OrrinEngine::Transform* mTransform = nullptr;
    ScriptRuntime::ArrayOf<Vector3>* mVerts = nullptr;
    ScriptRuntime::ArrayOf<Vector2>* mUV = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* mTris = nullptr;
    float mLastRefresh = 0.0f;
    System::Collections::Generic::List<SegmentInfo>* mSegmentInfo = nullptr;
    Bendy::Utils::MeshInfo* StartMeshInfo = nullptr;
    Bendy::Utils::MeshInfo* EndMeshInfo = nullptr;
    // The output mesh when the builder made it; an authored mesh on the filter is never destroyed.
    OrrinEngine::Mesh* mOwnMesh = nullptr;
    ScriptRuntime::Event<OnGetScaleEvent> OnGetScale;

private:
    OrrinEngine::Mesh* ShapeMesh();
    OrrinEngine::Mesh* EndShapeMesh();
    int32_t RingSize();
    void AddRing(float tf, float distance);
    RefreshEvent* Handler();
};

}
