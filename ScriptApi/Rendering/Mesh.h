#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Maths/BoneWeight.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Maths/Vector4.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{

// The values of MeshTopology, for the enum and its script class (1, a strip, only comes from data files).
#define ORRIN_ENUM_MeshTopology(ENTRY) \
    ENTRY(Triangles, 0) \
    ENTRY(Quads, 2) \
    ENTRY(Lines, 3) \
    ENTRY(LineStrip, 4) \
    ENTRY(Points, 5)
enum class MeshTopology : int32_t
{
    ORRIN_ENUM_MeshTopology(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(MeshTopology);

// OrrinEngine.Mesh: the script face of the engine mesh. Every member is an internal call; only the constructor
// and Clear() carry script-side logic.
class Mesh : public Object
{
    SCRIPT_CLASS(Mesh)
public:
    Mesh();

    void Clear(bool keepVertexLayout);
    void Clear() { Clear(true); }

    ScriptRuntime::ArrayOf<Vector3>* get_vertices();
    void set_vertices(ScriptRuntime::ArrayOf<Vector3>* value);
    ScriptRuntime::ArrayOf<Vector3>* get_normals();
    void set_normals(ScriptRuntime::ArrayOf<Vector3>* value);
    ScriptRuntime::ArrayOf<Vector4>* get_tangents();
    void set_tangents(ScriptRuntime::ArrayOf<Vector4>* value);
    ScriptRuntime::ArrayOf<Vector2>* get_uv();
    void set_uv(ScriptRuntime::ArrayOf<Vector2>* value);
    ScriptRuntime::ArrayOf<Vector2>* get_uv2();
    void set_uv2(ScriptRuntime::ArrayOf<Vector2>* value);
    // Another name of the second texture coordinates.
    ScriptRuntime::ArrayOf<Vector2>* get_uv1() { return get_uv2(); }
    void set_uv1(ScriptRuntime::ArrayOf<Vector2>* value) { set_uv2(value); }
    ScriptRuntime::ArrayOf<Color>* get_colors();
    void set_colors(ScriptRuntime::ArrayOf<Color>* value);
    ScriptRuntime::ArrayOf<Color32>* get_colors32();
    void set_colors32(ScriptRuntime::ArrayOf<Color32>* value);
    Bounds get_bounds();
    void set_bounds(Bounds value);
    void RecalculateBounds();
    void RecalculateNormals();
    void Optimize();

    ScriptRuntime::ArrayOf<int32_t>* get_triangles();
    void set_triangles(ScriptRuntime::ArrayOf<int32_t>* value);
    ScriptRuntime::ArrayOf<int32_t>* GetTriangles(int32_t submesh);
    void SetTriangles(ScriptRuntime::ArrayOf<int32_t>* triangles, int32_t submesh);
    ScriptRuntime::ArrayOf<int32_t>* GetIndices(int32_t submesh);
    void SetIndices(ScriptRuntime::ArrayOf<int32_t>* indices, MeshTopology topology, int32_t submesh);
    MeshTopology GetTopology(int32_t submesh);
    int32_t get_vertexCount();
    int32_t get_subMeshCount();
    // Sub-meshes past the new count are dropped, new ones start empty.
    void set_subMeshCount(int32_t value);
    ScriptRuntime::ArrayOf<BoneWeight>* get_boneWeights();
    void set_boneWeights(ScriptRuntime::ArrayOf<BoneWeight>* value);
    ScriptRuntime::ArrayOf<Matrix4x4>* get_bindposes();
    void set_bindposes(ScriptRuntime::ArrayOf<Matrix4x4>* value);
    void MarkDynamic();
};

}
