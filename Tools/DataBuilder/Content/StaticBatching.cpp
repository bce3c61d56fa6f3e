/*
 * Merges the meshes of a static hierarchy so that renderers with the same materials share one
 * mesh. The work has two phases: DeclareStaticBatches groups the renderers by their material text
 * and adds a mesh entry per group, and CombineStaticBatches, once the objects exist, fills those
 * meshes and points the renderers at their sub-meshes. The entry's staticRoot and staticMaterials
 * carry the grouping from the first phase to the second, which picks the renderers again by the
 * same two tests. A batch that cannot be filled leaves its renderers on their own meshes.
 */
#include "Tools/DataBuilder/Content/StaticBatching.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Utilities/VertexChannels.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/OcclusionBake.h"

namespace
{
// The channels a combined mesh carries over from its parts.
constexpr uint32_t kCombinedChannels = (1u << kVertexChannelVertex) | (1u << kVertexChannelNormal) |
                                       (1u << kVertexChannelColor) | (1u << kVertexChannelTexCoord0) |
                                       (1u << kVertexChannelTexCoord1);

bool IsStaticMeshRenderer(const ContentAsset& asset, const ContentObject& entry, int root)
{
    if (entry.kind != ContentObjectKind::kComponent || entry.classID != MeshRenderer::kClassID)
        return false;
    // The walk goes up the owner indices until a negative one ends the chain. It starts at the
    // component's owner, so a renderer on the root object itself counts too.
    for (int at = entry.owner; at >= 0; at = asset.objects[size_t(at)].owner)
        if (at == root)
            return true;
    return false;
}

// One renderer's mesh as it goes into the combined mesh.
struct StaticPart
{
    // Leads into the asset's object list, which must stay unchanged while the parts are in use. It
    // gives errors their place.
    const ContentObject* entry;
    MeshRenderer* renderer;
    MeshFilter* filter;
    Mesh* mesh;
    // Takes a point from the part's local space to the local space of the hierarchy's top
    // transform.
    Matrix4x4f toRoot;
};

// Fills one declared batch. Combine gathers the parts with Take, builds the mesh with Fill and
// only then changes the renderers, so a failure on the way leaves them as they were.
class StaticBatchCombiner
{
public:
    StaticBatchCombiner(ContentAsset& asset, ContentObject& batch, ContentBuildContext& context)
        : m_Asset(asset), m_Batch(batch), m_Context(context)
    {
    }

    void Combine()
    {
        auto* combined = dynamic_pptr_cast<Mesh>(m_Batch.object);
        auto* root = dynamic_pptr_cast<Orrin::GameObject>(m_Asset.objects[size_t(m_Batch.staticRoot)].object);
        if (combined == nullptr || root == nullptr)
            return;
        Transform& rootTransform = *root->GetTransformComponent();
        std::vector<StaticPart> parts;
        // The order of the asset's objects becomes the order of the parts, and with it the order
        // of the sub-meshes.
        for (const ContentObject& entry : m_Asset.objects)
            if (IsStaticMeshRenderer(m_Asset, entry, m_Batch.staticRoot) &&
                StaticBatchMaterialsKey(entry.fields) == m_Batch.staticMaterials)
                if (StaticPart part; Take(entry, rootTransform, part))
                    parts.push_back(part);
        if (parts.empty() || !Fill(*combined, parts))
            return;
        // Fill adds one sub-mesh per part and material in this same nested order, so a running
        // count finds them again: parts with 2, 1 and 3 materials get the sub-meshes 0 to 1, 2 and
        // 3 to 5. Changing one loop means changing the other.
        uint32_t subMesh = 0;
        for (StaticPart& part : parts)
        {
            // The new mesh first: a renderer given another mesh forgets its sub-mesh indices.
            part.filter->SetSharedMesh(combined->GetInstanceID());
            for (int i = 0; i < part.renderer->GetMaterialCount(); ++i)
                part.renderer->SetSubsetIndex(i, int(subMesh++));
            part.renderer->SetStaticBatchRoot(rootTransform.GetInstanceID());
        }
    }

private:
    void Error(const ContentObject& at, const std::string& message)
    {
        m_Context.Error(m_Asset, at.line, at.column, "the static renderer '" + at.path + "' " + message);
    }

    // Renderers that draw nothing keep their own mesh.
    bool Take(const ContentObject& entry, Transform& rootTransform, StaticPart& part)
    {
        auto* renderer = dynamic_pptr_cast<MeshRenderer>(entry.object);
        if (renderer == nullptr || !renderer->GetEnabled() || renderer->GetMaterialCount() == 0)
            return false;
        Transform& transform = *renderer->GetGameObject().GetTransformComponent();
        if (!ActiveAsStored(transform))
            return false;
        auto* filter = renderer->GetGameObject().QueryComponent<MeshFilter>();
        Mesh* mesh = filter != nullptr ? filter->GetSharedMesh() : nullptr;
        // A renderer that gets this far would draw, so from here on a reason to leave it out is an
        // error, unlike the quiet returns above.
        if (mesh == nullptr || mesh->GetVertexCount() == 0 || mesh->GetSubMeshCount() == 0)
        {
            Error(entry, "has no mesh to combine");
            return false;
        }
        // Fill copies just the channels in kCombinedChannels. A bit outside that mask would be
        // lost without notice, so the mesh is refused instead.
        if ((mesh->GetAvailableChannels() & ~kCombinedChannels) != 0 || mesh->GetStreamCompression() != 0 ||
            !mesh->GetSkin().empty())
        {
            Error(entry, "has a mesh with tangents, compressed streams or skin, which a combined mesh does not keep");
            return false;
        }
        // The product works from right to left: a local point goes to world space first, then into
        // the root's space, so the batch does not depend on where the root stands.
        part = {&entry, renderer, filter, mesh, rootTransform.GetWorldToLocalMatrix() * transform.GetLocalToWorldMatrix()};
        return true;
    }

    // Checks the parts before it writes anything to `combined`, then appends each part's vertices
    // to shared arrays and gives each material its own sub-mesh. False means that an error was
    // reported and `combined` was not touched.
    bool Fill(Mesh& combined, const std::vector<StaticPart>& parts)
    {
        // The first part sets the channels for the batch. A part without normals among parts with
        // them would leave fewer normals than positions, and the later ones would belong to the
        // wrong vertices.
        const uint32_t channels = parts[0].mesh->GetAvailableChannels();
        size_t vertexCount = 0;
        for (const StaticPart& part : parts)
        {
            if (part.mesh->GetAvailableChannels() != channels)
            {
                Error(*part.entry, "has a mesh whose vertex channels differ from the other renderers' of '" +
                                       m_Batch.name + "'");
                return false;
            }
            vertexCount += part.mesh->GetVertexCount();
        }
        // A batch of 65535 vertices passes, its highest index being 65534; one of 65536 does not.
        if (vertexCount > std::numeric_limits<uint16_t>::max())
        {
            m_Context.Error(m_Asset, m_Batch.line, m_Batch.column,
                            "the static batch '" + m_Batch.name + "' would hold " + std::to_string(vertexCount) +
                                " vertices, more than 16-bit indices reach");
            return false;
        }
        std::vector<Vector3f> positions, normals;
        std::vector<float> uv0, uv1;
        std::vector<ColorRGBA32> colors;
        std::vector<std::vector<int32_t>> subMeshes;
        std::vector<int32_t> topologies;
        for (const StaticPart& part : parts)
        {
            const uint32_t count = part.mesh->GetVertexCount();
            // The number of vertices placed before this part, taken before its own are added. It
            // turns the part's indices into those of the combined mesh: with 100 vertices in
            // front, index 5 becomes 105.
            const int32_t base = int32_t(positions.size());
            std::vector<Vector3f> v(count);
            part.mesh->GetVertices(v.data());
            for (const Vector3f& p : v)
                positions.push_back(part.toRoot.MultiplyPoint3(p));
            if (channels & (1u << kVertexChannelNormal))
            {
                // Normals go by the inverse transpose, which keeps them upright on a scaled part.
                Matrix4x4f normalMatrix;
                Matrix4x4f::Invert(part.toRoot, normalMatrix);
                normalMatrix.Transpose();
                // The positions in `v` have been copied out by now, so the buffer serves again for
                // the normals.
                part.mesh->GetNormals(v.data());
                // Scale in the matrix changes the length of a normal, so each one is brought back
                // to unit length.
                for (const Vector3f& n : v)
                    normals.push_back(NormalizeSafe(normalMatrix.MultiplyVector3(n)));
            }
            Append(*part.mesh, channels, kVertexChannelTexCoord0, count, uv0);
            Append(*part.mesh, channels, kVertexChannelTexCoord1, count, uv1);
            if (channels & (1u << kVertexChannelColor))
            {
                // The array grows first and the pointer is taken afterwards, because growing may
                // move it. The copy then fills the last `count` places.
                colors.resize(colors.size() + count);
                part.mesh->GetColors32(colors.data() + colors.size() - count);
            }
            // At least 1, since Take refuses a mesh without sub-meshes; `own - 1` below therefore
            // cannot wrap. With 2 sub-meshes and 4 materials the sources are 0, 1, 1 and 1.
            const uint32_t own = part.mesh->GetSubMeshCount();
            for (int i = 0; i < part.renderer->GetMaterialCount(); ++i)
            {
                // Materials past the sub-meshes draw the last one, as the renderer does with its own mesh.
                const uint32_t source = std::min(uint32_t(i), own - 1);
                std::vector<int32_t> indices;
                part.mesh->GetIndices(indices, source);
                for (int32_t& index : indices)
                    index += base;
                subMeshes.push_back(std::move(indices));
                topologies.push_back(part.mesh->GetSubMesh(source).topology);
            }
        }
        const uint32_t count = uint32_t(positions.size());
        combined.SetVertices(positions.data(), count);
        // An optional array is empty just when the shared channels lack it, as each part has at
        // least one vertex.
        if (!normals.empty())
            combined.SetNormals(normals.data(), count);
        if (!uv0.empty())
            combined.SetUv(0, uv0.data(), count);
        if (!uv1.empty())
            combined.SetUv(1, uv1.data(), count);
        if (!colors.empty())
            combined.SetColors32(colors.data(), count);
        // The count comes before the triangles, which are then set by sub-mesh index.
        combined.SetSubMeshCount(uint32_t(subMeshes.size()), false);
        for (size_t i = 0; i < subMeshes.size(); ++i)
            combined.SetTriangles(subMeshes[i].data(), uint32_t(subMeshes[i].size()), uint32_t(i), topologies[i]);
        combined.RecalculateBounds();
        return true;
    }

    // Adds two floats per vertex to `out` if the channel is present. It is meant for the two
    // texture coordinate channels alone, as anything but the first is read from set 1.
    static void Append(const Mesh& mesh, uint32_t channels, VertexChannel channel, uint32_t count,
                       std::vector<float>& out)
    {
        if ((channels & (1u << channel)) == 0)
            return;
        out.resize(out.size() + 2 * size_t(count));
        mesh.GetUv(channel == kVertexChannelTexCoord0 ? 0 : 1, out.data() + out.size() - 2 * size_t(count));
    }

    ContentAsset& m_Asset;
    ContentObject& m_Batch;
    ContentBuildContext& m_Context;
};
} // namespace

std::string StaticBatchMaterialsKey(const TextNode* rendererFields)
{
    // Each material adds its tag, a space, its value and a newline, so the order counts: the same
    // two materials swapped make another key and another batch. Renderers without fields or
    // without m_Materials share the empty key.
    const TextNode* materials = rendererFields != nullptr ? rendererFields->Find("m_Materials") : nullptr;
    std::string key;
    if (materials != nullptr)
        for (const TextNode& item : materials->items)
            key += item.tag + " " + item.value + "\n";
    return key;
}

void DeclareStaticBatches(ContentAsset& asset, int root, ContentBuildContext& context)
{
    // The groups are gathered before any mesh is declared, because adding to asset.objects inside
    // the loop over it would upset that loop. They stay in order of first appearance.
    std::vector<std::string> groups;
    for (const ContentObject& entry : asset.objects)
        if (IsStaticMeshRenderer(asset, entry, root))
        {
            const std::string key = StaticBatchMaterialsKey(entry.fields);
            if (std::find(groups.begin(), groups.end(), key) == groups.end())
                groups.push_back(key);
        }
    const ContentObject& top = asset.objects[size_t(root)];
    for (size_t i = 0; i < groups.size(); ++i)
    {
        ContentObject mesh;
        mesh.classID = Mesh::kClassID;
        mesh.name = top.name + " Static Batch" + (i == 0 ? std::string() : " " + std::to_string(i + 1));
        mesh.path = mesh.name;
        mesh.line = top.line;
        mesh.column = top.column;
        // These two fields mark the entry as a batch for CombineStaticBatches, which looks for a
        // staticRoot of 0 or more, and let it find the group's renderers again.
        mesh.staticRoot = root;
        mesh.staticMaterials = groups[i];
        // A clash of paths costs this group its mesh, with an error; the remaining groups still go
        // on.
        if (asset.FindObject(mesh.path) >= 0)
        {
            context.Error(asset, top.line, top.column, "a second object has the path '" + mesh.path + "'");
            continue;
        }
        asset.objects.push_back(std::move(mesh));
    }
}

void CombineStaticBatches(const std::vector<ContentAsset*>& assets, ContentBuildContext& context)
{
    // Entries that are not declared batches, and batches whose object was not created, are passed
    // over.
    for (ContentAsset* asset : assets)
        for (ContentObject& entry : asset->objects)
            if (entry.staticRoot >= 0 && entry.object != nullptr)
                StaticBatchCombiner(*asset, entry, context).Combine();
}
