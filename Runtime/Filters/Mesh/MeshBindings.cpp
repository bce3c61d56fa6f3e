/*
 * Binds the script class Mesh to its native object: a call resolves the script object to a Mesh,
 * moves script arrays into or out of it, and is made reachable by name in RegisterMeshBindings.
 * Getters build a new script array and copy into it, while setters pass a raw pointer and an
 * element count on to the Mesh, whose own checks decide whether the data is accepted. Calls that
 * read or write vertex channels and index lists first ask whether the mesh is readable. A refused
 * getter still returns an array, of length 0, and a refused setter changes nothing. Element sizes
 * are byte literals that have to agree with both the script struct and the native type.
 */
#include "Runtime/Filters/Mesh/MeshBindings.h"

#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

// Native side of OrrinEngine.Mesh: script arrays in and out of the mesh's channels, index lists and skin. The
// readable checks log and answer an empty array; they never raise.

namespace
{
// The result is dereferenced at once, so a script object without a native mesh has to be stopped
// inside the conversion. Callers therefore need no null test of their own.
Mesh& MeshSelf(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Mesh>(self);
}

// format needs exactly one %s, which receives the mesh name. A false result has already been
// logged, so the caller only has to back out.
bool CheckReadable(Mesh& mesh, const char* format)
{
    if (mesh.IsReadable())
        return true;
    ErrorString(FormatToString(format, mesh.GetName()));
    return false;
}

// length counts elements, not bytes.
ScriptingArrayPtr NewArray(ScriptingClassPtr elementClass, int32_t elementSize, int32_t length)
{
    return ScriptingArrayNew(elementClass, elementSize, length);
}

// An array of vertex-count elements copied out of the channel through its stride; empty when it is absent.
ScriptingArrayPtr ChannelArray(Mesh& mesh, int channel, ScriptingClassPtr elementClass, int32_t elementSize,
                               const char* message)
{
    // The refused case returns an array of the proper element type instead of null, so a script
    // can read its length without a null test.
    if (!CheckReadable(mesh, message))
        return NewArray(elementClass, elementSize, 0);
    const VertexData& data = mesh.GetVertexData();
    const uint8_t* source = data.GetChannelPointer(channel);
    // The loop below copies raw bytes into float elements, so a channel stored in another format
    // would come out as garbage. Unlike the readable check, this case logs nothing.
    if (source == nullptr || data.GetChannel(channel).format != kChannelFormatFloat)
        return NewArray(elementClass, elementSize, 0);
    const int32_t count = int32_t(data.GetVertexCount());
    ScriptingArrayPtr array = NewArray(elementClass, elementSize, count);
    const uint32_t stride = data.GetChannelStride(channel);
    // Vertices are copied one by one because the stride may be wider than the element. With
    // 12-byte elements and a stride of 24, vertex 2 is read at byte 48 and lands at byte 24 of the
    // array. Widening to size_t first keeps the product from wrapping at 32 bits.
    for (int32_t v = 0; v < count; ++v)
        std::memcpy(ScriptingArrayElementAddress(array, v, elementSize), source + size_t(v) * stride, size_t(elementSize));
    return array;
}

// A null array and an empty one both give a null pointer, so element 0 of an empty array is never
// addressed. Together with ArrayCount the mesh setters then receive null and 0, which the channel
// setters take as a request to remove the channel.
const void* ArrayData(ScriptingArrayPtr array, int32_t elementSize)
{
    return array != nullptr && ScriptingArrayLength(array) > 0 ? ScriptingArrayElementAddress(array, 0, elementSize)
                                                               : nullptr;
}

// Null counts as 0, so a null pointer from ArrayData is never paired with a positive count.
uint32_t ArrayCount(ScriptingArrayPtr array)
{
    return array != nullptr ? uint32_t(ScriptingArrayLength(array)) : 0u;
}

// The values are copied as one block, which works because both sides hold 4-byte integers. An
// empty vector skips the copy, as there is no element 0 to address.
ScriptingArrayPtr IntArray(const std::vector<int32_t>& values)
{
    ScriptingArrayPtr array = NewArray(GetCommonScriptingClasses().int32, 4, int32_t(values.size()));
    if (!values.empty())
        std::memcpy(ScriptingArrayElementAddress(array, 0, 4), values.data(), values.size() * 4);
    return array;
}

// The formats from here to kTriangles go through CheckReadable, so each must keep its single %s. A
// getter and its setter share one text, and kColors serves both the float and the byte colours.
const char* const kVertices = "Not allowed to access vertices on mesh '%s'";
const char* const kNormals = "Not allowed to access normals on mesh '%s'";
const char* const kTangents = "Not allowed to access tangents on mesh '%s'";
const char* const kUv = "Not allowed to access uv on mesh '%s'";
const char* const kUv2 = "Not allowed to access uv2 on mesh '%s'";
const char* const kColors = "Not allowed to access colors on mesh '%s'";
const char* const kTriangles = "Not allowed to access triangles on mesh '%s'";

// Ties a new native mesh to the script object that is being constructed. If creation fails,
// nothing is attached to self. The wrapper is attached before AwakeFromLoad, so the link already
// exists when the mesh wakes.
void Mesh_Internal_Create(ScriptingObjectPtr self)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    if (mesh == nullptr)
        return;
    AttachScriptingWrapper(self, mesh);
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// Does not ask for readability, so an unreadable mesh can be cleared too. With keepVertexLayout
// the channel set survives with zero vertices.
void Mesh_Clear(ScriptingObjectPtr self, bool keepVertexLayout) { MeshSelf(self).Clear(keepVertexLayout); }

ScriptingArrayPtr Mesh_get_vertices(ScriptingObjectPtr self)
{
    // Twelve bytes is three floats, the size of the Vector3f that the setter below casts to.
    return ChannelArray(MeshSelf(self), kVertexChannelVertex, GetCommonScriptingClasses().vector3, 12, kVertices);
}
void Mesh_set_vertices(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    // A new length resizes the whole mesh, so scripts assign vertices before the channels that
    // must match their count. Null or an empty array asks for zero vertices, which
    // Mesh::SetVertices refuses while the index buffer still holds any index.
    Mesh& mesh = MeshSelf(self);
    if (CheckReadable(mesh, kVertices))
        mesh.SetVertices(static_cast<const Vector3f*>(ArrayData(values, 12)), ArrayCount(values));
}
ScriptingArrayPtr Mesh_get_normals(ScriptingObjectPtr self)
{
    return ChannelArray(MeshSelf(self), kVertexChannelNormal, GetCommonScriptingClasses().vector3, 12, kNormals);
}
void Mesh_set_normals(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    // The array must have one entry per vertex, or the mesh logs an error and keeps its old
    // normals. Null or an empty array removes the channel.
    Mesh& mesh = MeshSelf(self);
    if (CheckReadable(mesh, kNormals))
        mesh.SetNormals(static_cast<const Vector3f*>(ArrayData(values, 12)), ArrayCount(values));
}
ScriptingArrayPtr Mesh_get_tangents(ScriptingObjectPtr self)
{
    // Sixteen bytes is four floats, matching the 4 * sizeof(float) per vertex that SetTangents
    // writes.
    return ChannelArray(MeshSelf(self), kVertexChannelTangent, GetCommonScriptingClasses().vector4, 16, kTangents);
}
void Mesh_set_tangents(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    Mesh& mesh = MeshSelf(self);
    if (CheckReadable(mesh, kTangents))
        mesh.SetTangents(static_cast<const float*>(ArrayData(values, 16)), ArrayCount(values));
}
ScriptingArrayPtr Mesh_get_uv(ScriptingObjectPtr self)
{
    return ChannelArray(MeshSelf(self), kVertexChannelTexCoord0, GetCommonScriptingClasses().vector2, 8, kUv);
}
void Mesh_set_uv(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    // The count passed on is in vertices, not floats: 10 elements of 8 bytes give 10, although 20
    // floats are read.
    Mesh& mesh = MeshSelf(self);
    if (CheckReadable(mesh, kUv))
        mesh.SetUv(0, static_cast<const float*>(ArrayData(values, 8)), ArrayCount(values));
}
ScriptingArrayPtr Mesh_get_uv2(ScriptingObjectPtr self)
{
    // The second coordinate set is a channel of its own, so it can be absent, and come back empty,
    // while uv is filled.
    return ChannelArray(MeshSelf(self), kVertexChannelTexCoord1, GetCommonScriptingClasses().vector2, 8, kUv2);
}
void Mesh_set_uv2(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    Mesh& mesh = MeshSelf(self);
    if (CheckReadable(mesh, kUv2))
        mesh.SetUv(1, static_cast<const float*>(ArrayData(values, 8)), ArrayCount(values));
}
// Bounds travel through a pointer that the caller must supply. Neither direction asks for
// readability, so both also work on an unreadable mesh.
void Mesh_INTERNAL_get_bounds(ScriptingObjectPtr self, AABB* value) { *value = MeshSelf(self).GetBounds(); }
void Mesh_INTERNAL_set_bounds(ScriptingObjectPtr self, const AABB* value) { MeshSelf(self).SetBounds(*value); }

ScriptingArrayPtr Mesh_get_colors(ScriptingObjectPtr self)
{
    Mesh& mesh = MeshSelf(self);
    ScriptingClassPtr klass = GetCommonScriptingClasses().color;
    // The channel is tested here because GetColors writes nothing when it is absent; the script
    // would otherwise get an array of vertex-count elements that were never filled. ChannelArray
    // cannot do this job, since colours are stored as bytes and need converting to floats.
    if (!CheckReadable(mesh, kColors) || !mesh.GetVertexData().HasChannel(kVertexChannelColor))
        return NewArray(klass, 16, 0);
    ScriptingArrayPtr array = NewArray(klass, 16, int32_t(mesh.GetVertexCount()));
    // Without vertices the array has no element 0 whose address could be taken.
    if (mesh.GetVertexCount() != 0)
        mesh.GetColors(static_cast<ColorRGBAf*>(ScriptingArrayElementAddress(array, 0, 16)));
    return array;
}
void Mesh_set_colors(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    Mesh& mesh = MeshSelf(self);
    if (CheckReadable(mesh, kColors))
        mesh.SetColors(static_cast<const ColorRGBAf*>(ArrayData(values, 16)), ArrayCount(values));
}
ScriptingArrayPtr Mesh_get_colors32(ScriptingObjectPtr self)
{
    Mesh& mesh = MeshSelf(self);
    ScriptingClassPtr klass = GetCommonScriptingClasses().color32;
    // Same tests as for the float colours, but the stored four bytes per vertex are copied as they
    // are. ChannelArray would answer an empty array here, because the colour format is not float.
    if (!CheckReadable(mesh, kColors) || !mesh.GetVertexData().HasChannel(kVertexChannelColor))
        return NewArray(klass, 4, 0);
    ScriptingArrayPtr array = NewArray(klass, 4, int32_t(mesh.GetVertexCount()));
    if (mesh.GetVertexCount() != 0)
        mesh.GetColors32(static_cast<ColorRGBA32*>(ScriptingArrayElementAddress(array, 0, 4)));
    return array;
}
void Mesh_set_colors32(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    Mesh& mesh = MeshSelf(self);
    // Writes the same channel as Mesh_set_colors, so whichever of the two is called last wins.
    if (CheckReadable(mesh, kColors))
        mesh.SetColors32(static_cast<const ColorRGBA32*>(ArrayData(values, 4)), ArrayCount(values));
}

void Mesh_RecalculateBounds(ScriptingObjectPtr self)
{
    Mesh& mesh = MeshSelf(self);
    if (CheckReadable(mesh, "Not allowed to call RecalculateBounds() on mesh '%s'"))
        mesh.RecalculateBounds();
}
void Mesh_RecalculateNormals(ScriptingObjectPtr self)
{
    Mesh& mesh = MeshSelf(self);
    if (CheckReadable(mesh, "Not allowed to call RecalculateNormals() on mesh '%s'"))
        mesh.RecalculateNormals();
}
// Only the conversion of self runs, so a script object without a mesh fails here as in the other
// calls. The mesh itself is left as it is.
void Mesh_Optimize(ScriptingObjectPtr self) { (void)MeshSelf(self); }

ScriptingArrayPtr Mesh_get_triangles(ScriptingObjectPtr self)
{
    Mesh& mesh = MeshSelf(self);
    std::vector<int32_t> triangles;
    // When the read is refused the vector stays empty, and IntArray turns it into an empty array.
    if (CheckReadable(mesh, kTriangles))
        mesh.GetTriangles(triangles);
    return IntArray(triangles);
}
void Mesh_set_triangles(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    Mesh& mesh = MeshSelf(self);
    if (!CheckReadable(mesh, kTriangles))
        return;
    // Assigning the whole list folds the mesh into a single submesh first; otherwise the indices
    // of submeshes 1 and up would survive next to the new ones. A mesh with no submesh gains one
    // here, so index 0 is valid in the next call.
    mesh.SetSubMeshCount(1, true);
    mesh.SetTriangles(static_cast<const int32_t*>(ArrayData(values, 4)), ArrayCount(values), 0);
}
ScriptingArrayPtr Mesh_GetTriangles(ScriptingObjectPtr self, int32_t submesh)
{
    Mesh& mesh = MeshSelf(self);
    std::vector<int32_t> triangles;
    // A negative submesh becomes a huge unsigned number, -1 turning into 4294967295, so the single
    // upper-bound test in the mesh catches it, logs and leaves the list empty.
    if (CheckReadable(mesh, "Not allowed to call GetTriangles() on mesh '%s'"))
        mesh.GetTrianglesOfSubMesh(triangles, uint32_t(submesh));
    return IntArray(triangles);
}
void Mesh_SetTriangles(ScriptingObjectPtr self, ScriptingArrayPtr values, int32_t submesh)
{
    Mesh& mesh = MeshSelf(self);
    if (CheckReadable(mesh, "Not allowed to call SetTriangles() on mesh '%s'"))
        mesh.SetTriangles(static_cast<const int32_t*>(ArrayData(values, 4)), ArrayCount(values), uint32_t(submesh));
}
// Returns the indices as stored for the submesh's topology, whereas GetTriangles expands quads and
// strips into separate triangles. One quad gives 4 entries here and 6 there.
ScriptingArrayPtr Mesh_GetIndices(ScriptingObjectPtr self, int32_t submesh)
{
    Mesh& mesh = MeshSelf(self);
    std::vector<int32_t> indices;
    if (CheckReadable(mesh, "Not allowed to call GetIndices() on mesh '%s'"))
        mesh.GetIndices(indices, uint32_t(submesh));
    return IntArray(indices);
}
void Mesh_SetIndices(ScriptingObjectPtr self, ScriptingArrayPtr values, int32_t topology, int32_t submesh)
{
    Mesh& mesh = MeshSelf(self);
    // Shares the path of SetTriangles but names the topology, so the rule that the count is a
    // multiple of 3 applies only when that topology is triangles.
    if (CheckReadable(mesh, "Not allowed to call SetIndices() on mesh '%s'"))
        mesh.SetTriangles(static_cast<const int32_t*>(ArrayData(values, 4)), ArrayCount(values), uint32_t(submesh),
                          topology);
}
int32_t Mesh_GetTopology(ScriptingObjectPtr self, int32_t submesh)
{
    Mesh& mesh = MeshSelf(self);
    // The unsigned comparison rejects negative and too large indices in one test. Topology belongs
    // to the submesh record, not to the vertex or index data, and is answered without a readable
    // check.
    if (uint32_t(submesh) >= mesh.GetSubMeshCount())
    {
        ErrorString("Failed getting topology. Submesh index is out of bounds.");
        return kTopologyTriangles;
    }
    return mesh.GetSubMesh(uint32_t(submesh)).topology;
}
int32_t Mesh_get_vertexCount(ScriptingObjectPtr self) { return int32_t(MeshSelf(self).GetVertexCount()); }
int32_t Mesh_get_subMeshCount(ScriptingObjectPtr self) { return int32_t(MeshSelf(self).GetSubMeshCount()); }
void Mesh_set_subMeshCount(ScriptingObjectPtr self, int32_t value)
{
    // Tested while still signed, because -1 cast to unsigned would ask for 4294967295 submeshes.
    if (value < 0)
    {
        ErrorString("Mesh.subMeshCount must be 0 or more.");
        return;
    }
    // Bounds are not recomputed, since an added submesh has no indices yet.
    MeshSelf(self).SetSubMeshCount(uint32_t(value), false);
}

ScriptingArrayPtr Mesh_get_boneWeights(ScriptingObjectPtr self)
{
    // The skin is copied as one block, so BoneInfluence has to stay 32 bytes with the same field
    // order as the script struct. There is no readable check, and a mesh without a skin gives an
    // empty array.
    const std::vector<BoneInfluence>& skin = MeshSelf(self).GetSkin();
    ScriptingArrayPtr array = NewArray(GetCommonScriptingClasses().boneWeight, 32, int32_t(skin.size()));
    if (!skin.empty())
        std::memcpy(ScriptingArrayElementAddress(array, 0, 32), skin.data(), skin.size() * 32);
    return array;
}
void Mesh_set_boneWeights(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    // Null or an empty array removes the skin. A wrong length is logged by the mesh, so the
    // returned bool is not needed here.
    MeshSelf(self).SetBoneWeights(static_cast<const BoneInfluence4*>(ArrayData(values, 32)), ArrayCount(values));
}
ScriptingArrayPtr Mesh_get_bindposes(ScriptingObjectPtr self)
{
    const std::vector<Matrix4x4f>& poses = MeshSelf(self).GetBindposes();
    // Sixty-four bytes is sixteen floats. The matrices go over in their native memory order,
    // without transposing.
    ScriptingArrayPtr array = NewArray(GetCommonScriptingClasses().matrix4x4, 64, int32_t(poses.size()));
    if (!poses.empty())
        std::memcpy(ScriptingArrayElementAddress(array, 0, 64), poses.data(), poses.size() * 64);
    return array;
}
void Mesh_set_bindposes(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    MeshSelf(self).SetBindposes(static_cast<const Matrix4x4f*>(ArrayData(values, 64)), ArrayCount(values));
}
void Mesh_MarkDynamic(ScriptingObjectPtr self)
{
    // An unreadable mesh is passed over silently, where the other guarded calls log an error.
    Mesh& mesh = MeshSelf(self);
    if (mesh.IsReadable())
        mesh.MarkDynamic();
}
} // namespace

// The functions above are local to their namespace, so these entries are the only way to reach
// them, and a new one does nothing until it is listed here. The strings are what the script side
// calls by; renaming a C++ function is harmless, changing its string is not.
void RegisterMeshBindings()
{
    REGISTER_BINDING("Mesh", "Internal_Create", Mesh_Internal_Create);
    REGISTER_BINDING("Mesh", "Clear", Mesh_Clear);
    REGISTER_BINDING("Mesh", "get_vertices", Mesh_get_vertices);
    REGISTER_BINDING("Mesh", "set_vertices", Mesh_set_vertices);
    REGISTER_BINDING("Mesh", "get_normals", Mesh_get_normals);
    REGISTER_BINDING("Mesh", "set_normals", Mesh_set_normals);
    REGISTER_BINDING("Mesh", "get_tangents", Mesh_get_tangents);
    REGISTER_BINDING("Mesh", "set_tangents", Mesh_set_tangents);
    REGISTER_BINDING("Mesh", "get_uv", Mesh_get_uv);
    REGISTER_BINDING("Mesh", "set_uv", Mesh_set_uv);
    REGISTER_BINDING("Mesh", "get_uv2", Mesh_get_uv2);
    REGISTER_BINDING("Mesh", "set_uv2", Mesh_set_uv2);
    REGISTER_BINDING("Mesh", "INTERNAL_get_bounds", Mesh_INTERNAL_get_bounds);
    REGISTER_BINDING("Mesh", "INTERNAL_set_bounds", Mesh_INTERNAL_set_bounds);
    REGISTER_BINDING("Mesh", "get_colors", Mesh_get_colors);
    REGISTER_BINDING("Mesh", "set_colors", Mesh_set_colors);
    REGISTER_BINDING("Mesh", "get_colors32", Mesh_get_colors32);
    REGISTER_BINDING("Mesh", "set_colors32", Mesh_set_colors32);
    REGISTER_BINDING("Mesh", "RecalculateBounds", Mesh_RecalculateBounds);
    REGISTER_BINDING("Mesh", "RecalculateNormals", Mesh_RecalculateNormals);
    REGISTER_BINDING("Mesh", "Optimize", Mesh_Optimize);
    REGISTER_BINDING("Mesh", "get_triangles", Mesh_get_triangles);
    REGISTER_BINDING("Mesh", "set_triangles", Mesh_set_triangles);
    REGISTER_BINDING("Mesh", "GetTriangles", Mesh_GetTriangles);
    REGISTER_BINDING("Mesh", "SetTriangles", Mesh_SetTriangles);
    REGISTER_BINDING("Mesh", "GetIndices", Mesh_GetIndices);
    REGISTER_BINDING("Mesh", "SetIndices", Mesh_SetIndices);
    REGISTER_BINDING("Mesh", "GetTopology", Mesh_GetTopology);
    REGISTER_BINDING("Mesh", "get_vertexCount", Mesh_get_vertexCount);
    REGISTER_BINDING("Mesh", "get_subMeshCount", Mesh_get_subMeshCount);
    REGISTER_BINDING("Mesh", "set_subMeshCount", Mesh_set_subMeshCount);
    REGISTER_BINDING("Mesh", "get_boneWeights", Mesh_get_boneWeights);
    REGISTER_BINDING("Mesh", "set_boneWeights", Mesh_set_boneWeights);
    REGISTER_BINDING("Mesh", "get_bindposes", Mesh_get_bindposes);
    REGISTER_BINDING("Mesh", "set_bindposes", Mesh_set_bindposes);
    REGISTER_BINDING("Mesh", "MarkDynamic", Mesh_MarkDynamic);
}
