#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

// What the path mesh builder needs of meshes: the border loops of a cross-section, simple generated shapes,
// tangents, flat meshes filling a planar outline and the placement of one ring along the path.

namespace OrrinEngine
{
class Mesh;
}

namespace Game
{
class BendySpline;
class BendySplineBase;
class SplinePathMeshBuilder;
}

namespace Bendy::Utils
{

using IntArray = ScriptRuntime::ArrayOf<int32_t>;

class Edge : public System::Object
{
    SCRIPT_CLASS(Edge)
public:
    Edge();
    System::String* ToStringOverride();

    IntArray* vertexIndex = nullptr;
    // The triangle that made the edge and the one sharing it; equal for a border edge.
    IntArray* faceIndex = nullptr;
};

class EdgeLoop : public System::Object
{
    SCRIPT_CLASS(EdgeLoop)
public:
    EdgeLoop() {}
    explicit EdgeLoop(System::Collections::Generic::List<int32_t>* indices);

    // A closed loop repeats its first index at the end.
    int32_t get_vertexCount() { return vertexIndex->get_Length() - 1; }
    int32_t get_TriIndexCount() { return vertexIndex->get_Length() * 6 - 6; }
    void ShiftIndices(int32_t by);
    System::String* ToStringOverride();

    IntArray* vertexIndex = nullptr;
};

class MeshInfo : public System::Object
{
    SCRIPT_CLASS(MeshInfo)
public:
    using Vector2 = OrrinEngine::Vector2;
    using Vector3 = OrrinEngine::Vector3;

    MeshInfo(OrrinEngine::Mesh* mesh, bool calculateLoops, bool mirror);

    int32_t get_VertexCount() { return Vertices->get_Length(); }
    int32_t get_LoopVertexCount() { return EdgeVertices->get_Length(); }
    int32_t get_LoopTriIndexCount();
    ScriptRuntime::ArrayOf<Vector3>* TRSVertices(OrrinEngine::Matrix4x4 matrix);
    // A copy with z negated, normals reversed and the winding turned.
    static OrrinEngine::Mesh* MirrorMesh(OrrinEngine::Mesh* mesh);

    ScriptRuntime::ArrayOf<EdgeLoop*>* EdgeLoops = nullptr;
    // Loop vertices loop after loop, in loop order and without the closing repeat: loop position k + j of a loop
    // starting at k, whatever the vertex indices are.
    ScriptRuntime::ArrayOf<Vector3>* EdgeVertices = nullptr;
    ScriptRuntime::ArrayOf<Vector2>* EdgeUV = nullptr;
    ScriptRuntime::ArrayOf<Vector3>* Vertices = nullptr;
    ScriptRuntime::ArrayOf<Vector2>* UVs = nullptr;
    IntArray* Triangles = nullptr;
};

class MeshHelper : public System::Object
{
    SCRIPT_CLASS(MeshHelper)
public:
    using EdgeArray = ScriptRuntime::ArrayOf<Edge*>;
    using EdgeList = System::Collections::Generic::List<Edge*>;

    // Every edge once: an edge two triangles share in opposite directions carries both of them.
    static EdgeArray* BuildEdges(int32_t vertexCount, IntArray* triangleArray);
    // The edges of one triangle only.
    static EdgeArray* BuildManifoldEdges(OrrinEngine::Mesh* mesh);
    // Closed chains of border edges; none at all when a chain stays open.
    static ScriptRuntime::ArrayOf<EdgeLoop*>* BuildEdgeLoops(EdgeArray* manifoldEdges);
    static Edge* getNextEdge(int32_t curVI, EdgeList*& pool, int32_t& nextVI);
    static void CalculateMeshTangents(OrrinEngine::Mesh* mesh);
    // The generated shapes; no mesh for sizes that make no shape.
    static OrrinEngine::Mesh* CreateLineMesh(float width);
    static OrrinEngine::Mesh* CreateNgonMesh(int32_t n, float radius, float hollowPercent);
    static OrrinEngine::Mesh* CreateRectangleMesh(float width, float height, float hollowPercent);
    // A flat mesh on the spline's outline, filled when close is set.
    static OrrinEngine::Mesh* CreateSplineMesh(Game::BendySpline* spline, int32_t ignoreAxis, bool close);
    static OrrinEngine::Mesh* CreateSplineMesh(Game::BendySpline* spline, int32_t ignoreAxis, bool close,
                                               float angleDiff);
    static OrrinEngine::Mesh* buildSplineMesh(ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* vertices,
                                              int32_t ignoreAxis, bool noTrisAtAll);
};

// Ear clipping of a simple polygon; the triangles come out clockwise whichever way the polygon turns.
class Triangulator : public System::Object
{
    SCRIPT_CLASS(Triangulator)
public:
    using Vector2 = OrrinEngine::Vector2;

    explicit Triangulator(ScriptRuntime::ArrayOf<Vector2>* points);
    Triangulator(ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* points, int32_t ignoreAxis);

    IntArray* Triangulate();
    float Area();
    bool Snip(int32_t u, int32_t v, int32_t w, int32_t n, IntArray* V);
    static bool InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P);

    System::Collections::Generic::List<Vector2>* m_points = nullptr;
};

// One ring of the path mesh: where along the path it sits and how the cross-section is placed there.
struct BendyMeshSegmentInfo
{
    BendyMeshSegmentInfo() = default;
    BendyMeshSegmentInfo(Game::SplinePathMeshBuilder* mb, float tf, OrrinEngine::Vector3 scale);
    BendyMeshSegmentInfo(Game::SplinePathMeshBuilder* mb, float tf, float distance, OrrinEngine::Vector3 scale);

    // The given distance, else asked of the path on every read.
    float get_Distance();

    Game::BendySplineBase* Target = nullptr;
    float TF = 0.0f;
    float mDistance = -1.0f;
    OrrinEngine::Matrix4x4 Matrix;
};
SCRIPT_STRUCT(BendyMeshSegmentInfo);

}
