/*
 * Turns the text of an OBJ or ".primitive" source into the vertices, normals, texture coordinates
 * and submesh triangles of one Mesh object. Both kinds share one importer class, and a flag picks
 * the builder. Describe records the object with its name and ID from the import settings, and Fill
 * later builds the geometry into the mesh held by the first object, so that mesh must exist by
 * then. No settings are kept between the two steps: Fill parses them again. Problems are reported
 * to the build context with a source position, and the step returns false.
 */
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include <tiny_obj_loader.h>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/PrimitiveMeshes.h"
#include "Tools/DataBuilder/Text/YamlText.h"

// Meshes from Wavefront OBJ sources (one sub-mesh per OBJ object or group) and the built-in primitive shapes
// (a ".primitive" source names its shape, "shape: cube", or lists "parts", each a shape placed by its position,
// rotation and scale, one submesh each). Import settings: "name", "id", "compression" (0 to 3,
// the stored form's level) and "readable" (script access, default true).
namespace
{
// The defaults here are what a source without import settings gets, since ReadSettings then
// returns before touching them.
struct MeshSettings
{
    int compression = 0;
    bool readable = true;
};

// Takes the keys that ReadNameOrIDSetting did not claim. Errors from parsing the value stay in the
// reader, and ReadSettings passes them on to the context.
void ReadMeshSetting(const TextNode::Entry& entry, TextReadTransfer& reader, MeshSettings& settings,
                     ContentBuildContext& context, const std::string& source)
{
    if (entry.key == "compression")
    {
        reader.TransferBasicData(settings.compression);
        // The range is tested only if the value parsed, so one bad value does not give two
        // messages. Fill narrows the level to uint8_t, where an unchecked -1 would turn into 255.
        if (!reader.HasErrors() && (settings.compression < 0 || settings.compression > 3))
            context.AddErrors({FormatTextError(source, entry.value.line, entry.value.column,
                                               "compression is a level from 0 to 3")});
    }
    else if (entry.key == "readable")
        reader.TransferBasicData(settings.readable);
    else
        context.AddErrors({FormatTextError(source, entry.line, entry.column, "unknown key '" + entry.key + "'")});
}

// Reads all entries even after a bad one, so a single build reports the mistakes together. Absent
// settings count as success.
bool ReadSettings(ContentAsset& asset, ContentBuildContext& context, ContentObject& object, MeshSettings& settings)
{
    // The context may already hold errors from elsewhere, so success is judged by whether the
    // count grew during this call, not by whether it is zero.
    const size_t errors = context.GetErrors().size();
    const TextNode& node = asset.importSettings;
    const std::string source = asset.sourceName + ".import";
    if (node.IsNull())
        return true;
    if (!node.IsMapping())
    {
        context.AddErrors({FormatTextError(source, node.line, node.column, "import settings are a mapping")});
        return false;
    }
    for (const TextNode::Entry& entry : node.entries)
    {
        // A new reader per entry keeps HasErrors in ReadMeshSetting from seeing the failure of an
        // earlier key.
        TextReadTransfer reader(entry.value, source, nullptr);
        if (!ReadNameOrIDSetting(entry, reader, object, context, source))
            ReadMeshSetting(entry, reader, settings, context, source);
        context.AddErrors(reader.GetErrors());
    }
    return context.GetErrors().size() == errors;
}

// Welds OBJ corners that share position, normal and texture coordinate indices into one vertex.
bool BuildFromObj(ContentAsset& asset, ContentBuildContext& context, Mesh& mesh)
{
    tinyobj::ObjReaderConfig config;
    // Polygons are split into triangles by the parser, so the corner indices below can be used
    // directly as a triangle list.
    config.triangulate = true;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    if (!reader.ParseFromString(asset.bytes, std::string(), config))
    {
        context.Error(asset, 1, 1, "not a readable OBJ source: " + reader.Error());
        return false;
    }
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    std::vector<Vector3f> positions, normals;
    std::vector<float> uvs;
    // Maps an index triple to its welded vertex. It outlives the shape loop, so submeshes share
    // vertices too.
    std::map<std::tuple<int, int, int>, int32_t> corners;
    std::vector<std::vector<int32_t>> subMeshes;
    // One corner without a normal or texture coordinate clears the flag for the whole mesh,
    // because these arrays are set for all vertices or not at all.
    bool hasNormals = true, hasUvs = true;
    for (const tinyobj::shape_t& shape : reader.GetShapes())
    {
        // A shape without faces still takes a submesh, which keeps submesh numbers equal to shape
        // order.
        std::vector<int32_t>& triangles = subMeshes.emplace_back();
        for (const tinyobj::index_t& index : shape.mesh.indices)
        {
            // All three indices must match for corners to merge. A cube with 8 positions and 6
            // face normals has 36 triangle corners; each position meets three normals, so 24
            // vertices remain.
            const auto key = std::make_tuple(index.vertex_index, index.normal_index, index.texcoord_index);
            auto found = corners.find(key);
            if (found == corners.end())
            {
                // Positions, normals and uvs grow together, so the size before the push is the new
                // vertex's index in all of them (uvs holds two floats per vertex).
                const int32_t added = int32_t(positions.size());
                if (positions.size() >= Mesh::kMaxVertexCount - 1)
                {
                    context.Error(asset, 1, 1, "an OBJ mesh may have at most 65535 vertices");
                    return false;
                }
                const float* p = &attrib.vertices[size_t(index.vertex_index) * 3];
                positions.emplace_back(p[0], p[1], p[2]);
                hasNormals = hasNormals && index.normal_index >= 0;
                hasUvs = hasUvs && index.texcoord_index >= 0;
                const float* n = index.normal_index >= 0 ? &attrib.normals[size_t(index.normal_index) * 3] : nullptr;
                // The zero normal is a filler that keeps the arrays in step. It never reaches the
                // mesh, since hasNormals is false by now.
                normals.push_back(n != nullptr ? Vector3f(n[0], n[1], n[2]) : Vector3f(0, 0, 0));
                const float* t = index.texcoord_index >= 0 ? &attrib.texcoords[size_t(index.texcoord_index) * 2] : nullptr;
                uvs.push_back(t != nullptr ? t[0] : 0.0f);
                uvs.push_back(t != nullptr ? t[1] : 0.0f);
                found = corners.emplace(key, added).first;
            }
            triangles.push_back(found->second);
        }
    }
    if (positions.empty())
    {
        context.Error(asset, 1, 1, "the OBJ source has no faces");
        return false;
    }
    mesh.SetVertices(positions.data(), uint32_t(positions.size()));
    if (hasUvs)
        mesh.SetUv(0, uvs.data(), uint32_t(positions.size()));
    mesh.SetSubMeshCount(uint32_t(subMeshes.size()), false);
    for (size_t s = 0; s < subMeshes.size(); ++s)
        mesh.SetTriangles(subMeshes[s].data(), uint32_t(subMeshes[s].size()), uint32_t(s));
    // Recalculated normals come from the faces, so this has to follow SetTriangles. If even one
    // corner lacks a normal, those given in the source are dropped as well.
    if (hasNormals)
        mesh.SetNormals(normals.data(), uint32_t(normals.size()));
    else
        mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return true;
}

// A vector of a part: a mapping of x, y and z (missing ones keep the default).
bool ReadPrimitiveVector(const ContentAsset& asset, ContentBuildContext& context, const TextNode* node,
                         Vector3f& out)
{
    // An absent vector is not an error: the caller's initial value stands, which is 1 per axis for
    // scale and 0 for position and rotation.
    if (node == nullptr)
        return true;
    if (!node->IsMapping())
    {
        context.Error(asset, node, "a vector is a mapping of x, y and z");
        return false;
    }
    for (const TextNode::Entry& entry : node->entries)
    {
        float* component = entry.key == "x" ? &out.x : entry.key == "y" ? &out.y : entry.key == "z" ? &out.z : nullptr;
        char* end = nullptr;
        const float value = entry.value.IsScalar() ? std::strtof(entry.value.value.c_str(), &end) : 0.0f;
        // The number must use up the whole text: "2.5m" stops strtof at the "m" and is refused. A
        // value that is not a scalar leaves end null, and an empty one is tested separately
        // because strtof would stop right at its terminator.
        if (component == nullptr || end == nullptr || *end != '\0' || entry.value.value.empty())
        {
            context.Error(asset, entry.line, entry.column, "a vector is a mapping of x, y and z numbers");
            return false;
        }
        *component = value;
    }
    return true;
}

// Several primitives in one mesh, one submesh each, every part placed by its position, rotation (degrees) and
// scale: trees of a trunk and a crown.
bool BuildPrimitiveParts(ContentAsset& asset, ContentBuildContext& context, const TextNode& parts, Mesh& mesh)
{
    if (!parts.IsSequence() || parts.items.empty())
    {
        context.Error(asset, &parts, "parts is a list of primitives");
        return false;
    }
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<std::vector<int32_t>> subMeshes;
    // One scratch mesh serves all parts in turn. The loop must not return early, or the mesh would
    // miss its DestroyObjectNow; a bad part clears sound and moves on, which also lets later parts
    // report their errors.
    Mesh* piece = CreateObjectFromCode<Mesh>();
    bool sound = true;
    for (const TextNode& part : parts.items)
    {
        const TextNode* shape = part.IsMapping() ? part.Find("shape") : nullptr;
        for (const TextNode::Entry& entry : part.entries)
            if (entry.key != "shape" && entry.key != "position" && entry.key != "rotation" && entry.key != "scale")
            {
                context.Error(asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
                sound = false;
            }
        Vector3f position(0, 0, 0), rotation(0, 0, 0), scale(1, 1, 1);
        if (shape == nullptr || !shape->IsScalar())
        {
            context.Error(asset, &part, "a part names its \"shape\"");
            sound = false;
            continue;
        }
        if (!ReadPrimitiveVector(asset, context, part.Find("position"), position) ||
            !ReadPrimitiveVector(asset, context, part.Find("rotation"), rotation) ||
            !ReadPrimitiveVector(asset, context, part.Find("scale"), scale))
        {
            sound = false;
            continue;
        }
        // Empties what the previous part left behind before the next shape is built.
        piece->Clear(false);
        if (!BuildPrimitiveMesh(shape->value, *piece))
        {
            context.Error(asset, shape, "no primitive shape '" + shape->value + "'");
            sound = false;
            continue;
        }
        Matrix4x4f placement;
        placement.SetTRS(position, EulerToQuaternion(rotation * 0.017453292f), scale);
        Matrix4x4f normalMatrix;
        // Normals take the same rotation but the inverse scale and no translation, so they stay
        // perpendicular to a stretched surface. With scale (2, 1, 1), a slope along (1, -1, 0)
        // becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5, 1, 0): their dot product is 1
        // - 1 = 0.
        normalMatrix.SetTRS(Vector3f(0, 0, 0), EulerToQuaternion(rotation * 0.017453292f),
                            Vector3f(1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z));
        const uint32_t count = piece->GetVertexCount();
        std::vector<Vector3f> p(count), n(count);
        std::vector<Vector2f> t(count);
        piece->GetVertices(p.data());
        piece->GetNormals(n.data());
        piece->GetUv(0, &t[0].x);
        // Part indices start at 0, so they are shifted by the vertices already gathered: after a
        // first part of 24 vertices, index 5 of the second becomes 29.
        const int32_t base = int32_t(positions.size());
        for (uint32_t v = 0; v < count; ++v)
        {
            positions.push_back(placement.MultiplyPoint3(p[v]));
            // The inverse scale changes a normal's length, hence the normalizing; the up vector is
            // the fallback for one that cannot be normalized.
            normals.push_back(NormalizeSafe(normalMatrix.MultiplyVector3(n[v]), Vector3f(0, 1, 0)));
            uvs.push_back(t[v]);
        }
        std::vector<int32_t> triangles;
        piece->GetTriangles(triangles);
        for (int32_t& index : triangles)
            index += base;
        subMeshes.push_back(std::move(triangles));
    }
    DestroyObjectNow(piece);
    if (!sound)
        return false;
    // The limit applies to the sum of the parts, so it is tested once they are all merged.
    if (positions.size() >= Mesh::kMaxVertexCount - 1)
    {
        context.Error(asset, &parts, "the parts have more than 65535 vertices");
        return false;
    }
    const uint32_t count = uint32_t(positions.size());
    mesh.SetVertices(positions.data(), count);
    mesh.SetNormals(normals.data(), count);
    mesh.SetUv(0, &uvs[0].x, count);
    mesh.SetSubMeshCount(uint32_t(subMeshes.size()), false);
    for (size_t i = 0; i < subMeshes.size(); ++i)
        mesh.SetTriangles(subMeshes[i].data(), uint32_t(subMeshes[i].size()), uint32_t(i));
    mesh.RecalculateBounds();
    return true;
}

// A source with both "shape" and "parts", or with any extra key, fails the size tests and ends in
// the error about one key.
bool BuildPrimitive(ContentAsset& asset, ContentBuildContext& context, Mesh& mesh)
{
    TextNode root;
    std::string error;
    if (!ParseYamlText(asset.bytes, asset.sourceName, root, error))
    {
        context.AddErrors({error});
        return false;
    }
    const TextNode* parts = root.IsMapping() ? root.Find("parts") : nullptr;
    if (parts != nullptr && root.entries.size() == 1)
        return BuildPrimitiveParts(asset, context, *parts, mesh);
    const TextNode* shape = root.IsMapping() ? root.Find("shape") : nullptr;
    if (shape == nullptr || !shape->IsScalar() || root.entries.size() != 1)
    {
        context.Error(asset, &root, "a primitive source is one key, \"shape\" or \"parts\"");
        return false;
    }
    if (!BuildPrimitiveMesh(shape->value, mesh))
    {
        context.Error(asset, shape, "no primitive shape '" + shape->value + "'");
        return false;
    }
    return true;
}

// Holds no state but the flag fixed at construction, so one const instance can serve any number of
// assets.
class MeshImporter : public ContentImporter
{
public:
    explicit MeshImporter(bool primitive) : m_Primitive(primitive) {}

    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        ContentObject object;
        object.classID = Mesh::kClassID;
        // The file's stem is set first so that a "name" setting can replace it.
        object.name = asset.Stem();
        MeshSettings settings;
        const bool sound = ReadSettings(asset, context, object, settings);
        // The object is recorded even when the settings were bad; the return value carries the
        // failure.
        asset.objects.push_back(std::move(object));
        return sound;
    }

    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        return CreateSingleNamedObject(asset, context);
    }

    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        Mesh& mesh = *static_cast<Mesh*>(asset.objects.front().object);
        MeshSettings settings;
        // Name and ID were already taken in Describe, so this second reading puts them in an
        // object that is thrown away.
        ContentObject scratch;
        ReadSettings(asset, context, scratch, settings);
        if (!(m_Primitive ? BuildPrimitive(asset, context, mesh) : BuildFromObj(asset, context, mesh)))
            return false;
        mesh.SetMeshCompression(uint8_t(settings.compression));
        mesh.SetIsReadable(settings.readable);
        return true;
    }

private:
    bool m_Primitive;
};

} // namespace

// The instance is built on the first call and lives until the program ends, so callers may keep
// the reference.
const ContentImporter& GetMeshImporter()
{
    static const MeshImporter importer(false);
    return importer;
}

const ContentImporter& GetPrimitiveMeshImporter()
{
    static const MeshImporter importer(true);
    return importer;
}
