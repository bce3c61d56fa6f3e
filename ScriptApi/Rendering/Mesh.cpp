/*
 * Carries script calls on a mesh across to the engine and registers the class that scripts see. A
 * call enters through a method registered at the end, goes to a wrapper, and leaves through an
 * internal call picked by a signature string. No mesh data is kept on this side: arrays and
 * numbers pass straight through, while bounds travel through a pointer to a local. The array
 * properties are generated by one macro, since they differ only in name and element type.
 */
#include "ScriptApi/Rendering/Mesh.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

// Adjacent string literals are joined here, so Name has to be a literal and not a variable. Commas
// in FunctionType are fine as long as they stand inside its parentheses, as in void (*)(Mesh*,
// bool).
#define MESH_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Mesh::" Name)

namespace OrrinEngine
{

template <class T>
using Array = ScriptRuntime::ArrayOf<T>;

// The engine side is made by passing the new wrapper to Internal_Create, so the other methods have
// a mesh to work on once this has run.
Mesh::Mesh()
{
    MESH_CALL(void (*)(Mesh*), "Internal_Create(OrrinEngine.Mesh)")(this);
}

void Mesh::Clear(bool keepVertexLayout)
{
    MESH_CALL(void (*)(Mesh*, bool), "Clear(System.Boolean)")(this, keepVertexLayout);
}

// Element is the C++ type and ElementName its script name, given apart because the two spellings
// differ: triangles uses int32_t in the function type but System.Int32 in the text. For vertices
// the pair of names becomes get_vertices() and set_vertices(OrrinEngine.Vector3[]); the setter
// adds the brackets, so ElementName must come without them.
#define MESH_ARRAY_PROPERTY(Name, Element, ElementName)                                                          \
    Array<Element>* Mesh::get_##Name()                                                                            \
    {                                                                                                             \
        return MESH_CALL(Array<Element>* (*)(Mesh*), "get_" #Name "()")(this);                                    \
    }                                                                                                             \
    void Mesh::set_##Name(Array<Element>* value)                                                                  \
    {                                                                                                             \
        MESH_CALL(void (*)(Mesh*, Array<Element>*), "set_" #Name "(" ElementName "[])")(this, value);             \
    }

// There is no line for uv1, because its accessors in the header forward to uv2. A script that sets
// uv1 therefore ends in the internal call set_uv2(OrrinEngine.Vector2[]).
MESH_ARRAY_PROPERTY(vertices, Vector3, "OrrinEngine.Vector3")
MESH_ARRAY_PROPERTY(normals, Vector3, "OrrinEngine.Vector3")
MESH_ARRAY_PROPERTY(tangents, Vector4, "OrrinEngine.Vector4")
MESH_ARRAY_PROPERTY(uv, Vector2, "OrrinEngine.Vector2")
MESH_ARRAY_PROPERTY(uv2, Vector2, "OrrinEngine.Vector2")
MESH_ARRAY_PROPERTY(colors, Color, "OrrinEngine.Color")
MESH_ARRAY_PROPERTY(colors32, Color32, "OrrinEngine.Color32")
MESH_ARRAY_PROPERTY(triangles, int32_t, "System.Int32")
MESH_ARRAY_PROPERTY(boneWeights, BoneWeight, "OrrinEngine.BoneWeight")
MESH_ARRAY_PROPERTY(bindposes, Matrix4x4, "OrrinEngine.Matrix4x4")

Bounds Mesh::get_bounds()
{
    // The struct comes back through a pointer, which matches the Bounds& in the signature, so the
    // local has to exist before the call and is returned by value after it.
    Bounds value;
    MESH_CALL(void (*)(Mesh*, Bounds*), "INTERNAL_get_bounds(OrrinEngine.Bounds&)")(this, &value);
    return value;
}

void Mesh::set_bounds(Bounds value)
{
    // The address is that of the by-value parameter, so it is valid only until this method
    // returns.
    MESH_CALL(void (*)(Mesh*, Bounds*), "INTERNAL_set_bounds(OrrinEngine.Bounds&)")(this, &value);
}

void Mesh::RecalculateBounds()
{
    MESH_CALL(void (*)(Mesh*), "RecalculateBounds()")(this);
}

void Mesh::RecalculateNormals()
{
    MESH_CALL(void (*)(Mesh*), "RecalculateNormals()")(this);
}

void Mesh::Optimize()
{
    MESH_CALL(void (*)(Mesh*), "Optimize()")(this);
}

Array<int32_t>* Mesh::GetTriangles(int32_t submesh)
{
    return MESH_CALL(Array<int32_t>* (*)(Mesh*, int32_t), "GetTriangles(System.Int32)")(this, submesh);
}

void Mesh::SetTriangles(Array<int32_t>* triangles, int32_t submesh)
{
    // The text lists parameter types with no space after the comma, and the arguments follow the
    // same order: the array first, the sub-mesh index last.
    MESH_CALL(void (*)(Mesh*, Array<int32_t>*, int32_t), "SetTriangles(System.Int32[],System.Int32)")(this, triangles,
                                                                                                        submesh);
}

Array<int32_t>* Mesh::GetIndices(int32_t submesh)
{
    return MESH_CALL(Array<int32_t>* (*)(Mesh*, int32_t), "GetIndices(System.Int32)")(this, submesh);
}

void Mesh::SetIndices(Array<int32_t>* indices, MeshTopology topology, int32_t submesh)
{
    // The enum is passed as it is; its underlying type is int32_t, so Quads travels as 2. Topology
    // stands between the array and the sub-mesh index, unlike in SetTriangles, which has no such
    // parameter.
    MESH_CALL(void (*)(Mesh*, Array<int32_t>*, MeshTopology, int32_t),
              "SetIndices(System.Int32[],OrrinEngine.MeshTopology,System.Int32)")(this, indices, topology, submesh);
}

MeshTopology Mesh::GetTopology(int32_t submesh)
{
    return MESH_CALL(MeshTopology (*)(Mesh*, int32_t), "GetTopology(System.Int32)")(this, submesh);
}

int32_t Mesh::get_vertexCount()
{
    return MESH_CALL(int32_t (*)(Mesh*), "get_vertexCount()")(this);
}

int32_t Mesh::get_subMeshCount()
{
    return MESH_CALL(int32_t (*)(Mesh*), "get_subMeshCount()")(this);
}

void Mesh::set_subMeshCount(int32_t value)
{
    MESH_CALL(void (*)(Mesh*, int32_t), "set_subMeshCount(System.Int32)")(this, value);
}

void Mesh::MarkDynamic()
{
    MESH_CALL(void (*)(Mesh*), "MarkDynamic()")(this);
}

}

// Builds the script enum from the same entry list that defines the C++ enum, so a value added to
// ORRIN_ENUM_MeshTopology reaches both.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, MeshTopology, "OrrinEngine", "MeshTopology", OrrinEngine::GetScriptImage, ORRIN_ENUM_MeshTopology)

SCRIPT_DEFINE_CLASS(OrrinEngine::Mesh, OrrinEngine::Object, "OrrinEngine", "Mesh", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Mesh;
    builder.Constructor<>();
    // Clear is overloaded, so a cast has to pick the member pointer. Both forms are registered
    // under one script name; the form without a parameter runs the inline overload, which calls
    // this one with true.
    builder.Method<static_cast<void (Mesh::*)(bool)>(&Mesh::Clear)>("Clear");
    builder.Method<static_cast<void (Mesh::*)()>(&Mesh::Clear)>("Clear");
    builder.Method<&Mesh::get_vertices>("get_vertices");
    builder.Method<&Mesh::set_vertices>("set_vertices");
    builder.Method<&Mesh::get_normals>("get_normals");
    builder.Method<&Mesh::set_normals>("set_normals");
    builder.Method<&Mesh::get_tangents>("get_tangents");
    builder.Method<&Mesh::set_tangents>("set_tangents");
    builder.Method<&Mesh::get_uv>("get_uv");
    builder.Method<&Mesh::set_uv>("set_uv");
    builder.Method<&Mesh::get_uv2>("get_uv2");
    builder.Method<&Mesh::set_uv2>("set_uv2");
    // These bind the forwarding accessors from the header, so scripts get uv1 as a property of its
    // own though no internal call bears that name.
    builder.Method<&Mesh::get_uv1>("get_uv1");
    builder.Method<&Mesh::set_uv1>("set_uv1");
    builder.Method<&Mesh::get_colors>("get_colors");
    builder.Method<&Mesh::set_colors>("set_colors");
    builder.Method<&Mesh::get_colors32>("get_colors32");
    builder.Method<&Mesh::set_colors32>("set_colors32");
    builder.Method<&Mesh::get_bounds>("get_bounds");
    builder.Method<&Mesh::set_bounds>("set_bounds");
    builder.Method<&Mesh::RecalculateBounds>("RecalculateBounds");
    builder.Method<&Mesh::RecalculateNormals>("RecalculateNormals");
    builder.Method<&Mesh::Optimize>("Optimize");
    builder.Method<&Mesh::get_triangles>("get_triangles");
    builder.Method<&Mesh::set_triangles>("set_triangles");
    builder.Method<&Mesh::GetTriangles>("GetTriangles");
    builder.Method<&Mesh::SetTriangles>("SetTriangles");
    builder.Method<&Mesh::GetIndices>("GetIndices");
    builder.Method<&Mesh::SetIndices>("SetIndices");
    builder.Method<&Mesh::GetTopology>("GetTopology");
    builder.Method<&Mesh::get_vertexCount>("get_vertexCount");
    builder.Method<&Mesh::get_subMeshCount>("get_subMeshCount");
    builder.Method<&Mesh::set_subMeshCount>("set_subMeshCount");
    builder.Method<&Mesh::get_boneWeights>("get_boneWeights");
    builder.Method<&Mesh::set_boneWeights>("set_boneWeights");
    builder.Method<&Mesh::get_bindposes>("get_bindposes");
    builder.Method<&Mesh::set_bindposes>("set_bindposes");
    builder.Method<&Mesh::MarkDynamic>("MarkDynamic");
}
