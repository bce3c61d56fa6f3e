// The billboard meshes of the tree renderer, their camera values and the tree light globals.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/FogAndAmbient.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Terrain/TerrainTreeRenderer.h"
#include "Runtime/Terrain/TreeCullingTree.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/TreeImposterAtlas.h"

namespace
{
struct BillboardLightNames
{
    FastPropertyName directions[4] = {FastPropertyName("_TerrainTreeLightDirections0"),
                                      FastPropertyName("_TerrainTreeLightDirections1"),
                                      FastPropertyName("_TerrainTreeLightDirections2"),
                                      FastPropertyName("_TerrainTreeLightDirections3")};
    FastPropertyName colors[4] = {FastPropertyName("_TerrainTreeLightColors0"),
                                  FastPropertyName("_TerrainTreeLightColors1"),
                                  FastPropertyName("_TerrainTreeLightColors2"),
                                  FastPropertyName("_TerrainTreeLightColors3")};
};

// Built on the first call and then kept, so no property name is looked up during static
// initialisation.
const BillboardLightNames& BillboardLights()
{
    static const BillboardLightNames names;
    return names;
}

struct BillboardCameraNames
{
    FastPropertyName right{"_TreeBillboardCameraRight"};
    FastPropertyName up{"_TreeBillboardCameraUp"};
    FastPropertyName front{"_TreeBillboardCameraFront"};
    FastPropertyName position{"_TreeBillboardCameraPos"};
    FastPropertyName distances{"_TreeBillboardDistances"};
};

const BillboardCameraNames& BillboardCamera()
{
    static const BillboardCameraNames names;
    return names;
}

void BillboardSetVector(PropertyValueList& list, const FastPropertyName& name, float x, float y, float z, float w)
{
    const float value[4] = {x, y, z, w};
    list.SetVector(name.index, value);
}

// Camera region around a leaf -> the direction along which its trees are sorted.
constexpr float kBillboardRegionDirections[9][2] = {{-1, 1}, {0, 1},  {1, 1},  {-1, 0}, {0, 0},
                                                    {1, 0},  {-1, -1}, {0, -1}, {1, -1}};

// One channel of a mesh's vertex memory, indexed by vertex.
template <class T>
struct BillboardChannel
{
    // A channel the mesh does not have gives a null pointer and stride 0. Indexing does not test
    // for that, so the caller checks data before the first access.
    BillboardChannel(const VertexData& vertices, int channel)
        : data(vertices.GetChannelPointer(channel)), stride(data != nullptr ? vertices.GetChannelStride(channel) : 0)
    {
    }
    T& operator[](uint32_t vertex) const { return *reinterpret_cast<T*>(data + size_t(vertex) * stride); }

    uint8_t* data;
    uint32_t stride;
};

// The mesh does not come from loading, so Reset and AwakeFromLoad are called by hand. Whoever
// keeps the pointer has to destroy the mesh.
Mesh* BillboardCreateMesh(const char* name)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>(kMemBaseObject);
    mesh->Reset();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kDontSave);
    if (name != nullptr)
        mesh->SetName(name);
    return mesh;
}

// Writes two triangles per tree; order holds tree slots within this mesh, and later entries are
// drawn later. Slot 3 gives base 12 and the indices 12, 13, 14, 14, 13, 15. The vertices stay
// where they are, so a new order changes only the indices. With 16,384 trees the highest index is
// 65,535, the last that 16 bits can hold.
void BillboardSetIndices(Mesh& mesh, const std::vector<int>& order)
{
    std::vector<uint16_t> indices;
    indices.reserve(order.size() * 6);
    for (int k : order)
    {
        const uint16_t base = uint16_t(4 * k);
        for (uint16_t offset : {0, 1, 2, 2, 1, 3})
            indices.push_back(uint16_t(base + offset));
    }
    if (mesh.GetSubMeshCount() == 0)
        mesh.SetSubMeshCount(1, false);
    mesh.SetSubMeshIndices(indices.data(), uint32_t(indices.size()), 0, kTopologyTriangles,
                           Mesh::kIndices16Bit | Mesh::kKnownRange);
    // The range takes the mesh's current vertex count and bounds, so both must be set before this
    // function is called.
    mesh.SetSubMeshRange(0, 0, mesh.GetVertexCount(), mesh.GetBounds());
}
} // namespace

// Fills one mesh with a quad per tree. All four vertices sit at the tree's base point and the
// corner offsets travel in the two uv channels, so the positions alone give a quad without area.
// When withIndices is false the mesh has no triangles until SortLeafBillboard supplies an order.
void TerrainTreeRenderer::BuildBillboardMesh(Mesh& mesh, const int* trees, int count, bool withIndices) const
{
    count = std::clamp(count, 0, kTreesPerBillboardMesh);
    const uint32_t vertexCount = uint32_t(count) * 4u;
    // Written straight into the mesh's vertex memory: the setters refuse meshes past 65,000 vertices.
    mesh.Clear(true);
    mesh.FormatVertices(vertexCount, kVertexChannelBitPosition | kVertexChannelBitColor | kVertexChannelBitUV0 |
                                         kVertexChannelBitUV1);
    const VertexData& vertices = mesh.GetVertexData();
    BillboardChannel<Vector3f> positions(vertices, kVertexChannelVertex);
    BillboardChannel<Vector2f> uv0(vertices, kVertexChannelTexCoord0), uv1(vertices, kVertexChannelTexCoord1);
    uint8_t* const colorData = vertices.GetChannelPointer(kVertexChannelColor);
    const uint32_t colorStride = colorData != nullptr ? vertices.GetChannelStride(kVertexChannelColor) : 0;
    const bool colorBytes = colorData != nullptr && vertices.GetChannel(kVertexChannelColor).format == kChannelFormatColor;
    // With no trees, missing channel memory is accepted; with trees, it ends the build before the
    // loop would write through a null pointer.
    if (vertexCount > 0 && (positions.data == nullptr || uv0.data == nullptr || uv1.data == nullptr || colorData == nullptr))
        return;
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    const std::vector<TreeDatabase::Prototype*>& prototypes = m_Database->GetPrototypes();
    const std::vector<Rectf>* areas = m_Imposter != nullptr ? &m_Imposter->GetAreas() : nullptr;
    AABB bounds(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    for (int k = 0; k < count; ++k)
    {
        const TreeInstance& tree = instances[size_t(trees[k])];
        // A negative index falls back to prototype 0. An index past the list, or an empty slot,
        // gives sizes of 0: the tree still fills its four vertices, but the quad has no area.
        const size_t index = size_t(std::max(tree.m_Index, 0));
        const TreeDatabase::Prototype* prototype = index < prototypes.size() ? prototypes[index] : nullptr;
        const float H = prototype != nullptr ? prototype->billboardHeight : 0.0f;
        const float T = prototype != nullptr ? prototype->billboardTop : 0.0f;
        const float W = prototype != nullptr ? prototype->billboardWidth : 0.0f;
        const float S = std::max(H, W);
        const Rectf area = areas != nullptr && index < areas->size() ? (*areas)[index] : Rectf(0, 0, 0, 0);
        const float u = area.x, du = area.width;
        const float w = tree.m_WidthScale, h = tree.m_HeightScale;
        const Vector3f p = TreeWorldPosition(tree, m_TerrainPosition, m_TerrainSize);
        // Both colours are brought to 0..1 before they are multiplied, so 128 under a lightmap
        // value of 128 gives about 0.25, or 64 as a byte.
        const ColorRGBAf tint(float(tree.m_Color.r) / 255.0f * (float(tree.m_LightmapColor.r) / 255.0f),
                              float(tree.m_Color.g) / 255.0f * (float(tree.m_LightmapColor.g) / 255.0f),
                              float(tree.m_Color.b) / 255.0f * (float(tree.m_LightmapColor.b) / 255.0f),
                              float(tree.m_Color.a) / 255.0f * (float(tree.m_LightmapColor.a) / 255.0f));
        const ColorRGBA32 color = tint.ToRGBA32();
        const uint32_t v = uint32_t(k) * 4u;
        for (uint32_t c = 0; c < 4; ++c)
        {
            positions[v + c] = p;
            uint8_t* target = colorData + size_t(v + c) * colorStride;
            // The channel holds either packed bytes or floats, and the two differ in size, so the
            // copy has to match its format.
            if (colorBytes)
                std::memcpy(target, &color, sizeof(color));
            else
                std::memcpy(target, &tint, sizeof(tint));
        }
        // The picture is a square whose side S is the larger of height and width. Half its scaled
        // side goes to uv0.y, while uv0.x spans the prototype's area in the atlas.
        const float half = w * S * 0.5f;
        uv0[v + 0] = Vector2f(u, -half);
        uv0[v + 1] = Vector2f(u + du, -half);
        uv0[v + 2] = Vector2f(u, half);
        uv0[v + 3] = Vector2f(u + du, half);
        // The picture's height H centred in the square of side S.
        const float bottom = h * (T - H - (S - H) * 0.5f), top = h * (T + (S - H) * 0.5f);
        // With H = 4, T = 4, W = 6 and scales of 1, S is 6, bottom is -1 and top is 5: six units
        // around the mesh's middle at 2. side is then 3.
        const float side = w * W * 0.5f;
        uv1[v + 0] = Vector2f(-side, bottom);
        uv1[v + 1] = Vector2f(side, bottom);
        uv1[v + 2] = Vector2f(-side, top);
        uv1[v + 3] = Vector2f(side, top);
        // The box spans the height H, not the square, and takes the half width on both x and z, so
        // turning about the vertical axis does not change it.
        const AABB box(Vector3f(p.x, p.y + h * (T - H * 0.5f), p.z), Vector3f(side, h * H * 0.5f, side));
        // The first box replaces the start value; growing from that would stretch the bounds to
        // the world origin.
        if (k == 0)
            bounds = box;
        else
        {
            bounds.GrowToInclude(box.GetMin());
            bounds.GrowToInclude(box.GetMax());
        }
    }
    mesh.SetBounds(bounds);
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), false);
    if (withIndices)
    {
        std::vector<int> order(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k)
            order[size_t(k)] = k;
        BillboardSetIndices(mesh, order);
    }
}

// Makes sure the leaf has meshes and puts it on the list that QueueBillboards walks. Meshes are
// built only in state 0; a leaf in state 1 or -1 keeps the ones it has.
void TerrainTreeRenderer::UpdateLeafBillboard(TreeCullingNode& leaf)
{
    if (leaf.state == 0)
    {
        leaf.DestroyBillboardMeshes();
        const int n = int(leaf.trees.size());
        // 20,000 trees give one mesh of 16,384 and one of 3,616. SortLeafBillboard cuts the list
        // in the same steps, so mesh m has to start at tree m * kTreesPerBillboardMesh in both
        // places.
        for (int first = 0; first < n; first += kTreesPerBillboardMesh)
        {
            Mesh* mesh = BillboardCreateMesh("tree billboard");
            BuildBillboardMesh(*mesh, leaf.trees.data() + first, std::min(kTreesPerBillboardMesh, n - first), false);
            leaf.billboardMeshes.push_back(mesh);
        }
        // No region has the number -1, so this marks the new meshes as still lacking an index
        // order.
        leaf.sortedRegion = -1;
    }
    leaf.state = 1;
    m_BillboardLeaves.push_back(&leaf);
}

// Rewrites the index order of the leaf's meshes for one camera region and leaves the vertices
// alone. A region outside 0..8 counts as direction (0, 0), which makes the keys equal.
void TerrainTreeRenderer::SortLeafBillboard(TreeCullingNode& leaf, int region) const
{
    const float dx = region >= 0 && region < 9 ? kBillboardRegionDirections[region][0] : 0.0f;
    const float dz = region >= 0 && region < 9 ? kBillboardRegionDirections[region][1] : 0.0f;
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    const int n = int(leaf.trees.size());
    for (size_t m = 0; m < leaf.billboardMeshes.size(); ++m)
    {
        const int first = int(m) * kTreesPerBillboardMesh;
        const int count = std::min(kTreesPerBillboardMesh, n - first);
        std::vector<std::pair<int, float>> pairs(size_t(std::max(count, 0)));
        // k counts from the start of this mesh, not of the leaf, because the indices address only
        // the mesh's own vertices.
        for (int k = 0; k < count; ++k)
        {
            // The key is the position projected on the region's direction. For region 5, direction
            // (1, 0), trees at x 0.7 and 0.2 are ordered 0.2, 0.7, so the one nearer to a camera
            // on the +x side is drawn last.
            const Vector3f& p = instances[size_t(leaf.trees[size_t(first + k)])].m_Position;
            pairs[size_t(k)] = {k, dx * p.x + dz * p.z};
        }
        // Farther trees first, so the leaf draws back to front; inside the leaf the order stays.
        if (region != 4)
            std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        std::vector<int> order(pairs.size());
        for (size_t k = 0; k < pairs.size(); ++k)
            order[k] = pairs[k].first;
        BillboardSetIndices(*leaf.billboardMeshes[m], order);
    }
}

// Refreshes the properties that QueueBillboards attaches to its draws, so it has to run before the
// queueing for the same camera. Without a supported imposter the old values stay, but
// QueueBillboards then queues nothing either.
void TerrainTreeRenderer::SetBillboardCameraProperties(Camera& camera)
{
    const Vector3f position = camera.GetPosition();
    if (m_Imposter == nullptr || !m_Imposter->IsSupported())
        return;
    // The imposter camera's axes in world space: the rows of its world-to-camera matrix (whose z is flipped).
    const Matrix4x4f& m = m_Imposter->GetCameraMatrix();
    const Vector3f right(m.Get(0, 0), m.Get(0, 1), m.Get(0, 2));
    const Vector3f up(m.Get(1, 0), m.Get(1, 1), m.Get(1, 2));
    const Vector3f front(-m.Get(2, 0), -m.Get(2, 1), -m.Get(2, 2));
    float upFactor = 0.0f, fade = 0.0f;
    m_Imposter->GetBillboardAngleFactors(upFactor, fade);
    const BillboardCameraNames& names = BillboardCamera();
    m_BillboardProperties.Clear();
    BillboardSetVector(m_BillboardProperties, names.right, right.x, right.y, right.z, 0.0f);
    // The spare w components carry scalars: the up factor here, and the fade beside the position.
    BillboardSetVector(m_BillboardProperties, names.up, up.x, up.y, up.z, upFactor);
    BillboardSetVector(m_BillboardProperties, names.front, front.x, front.y, front.z, 0.0f);
    BillboardSetVector(m_BillboardProperties, names.position, position.x, position.y, position.z, fade);
    BillboardSetVector(m_BillboardProperties, names.distances, m_SqrTreeDistance, 0.0f, 0.0f, 0.0f);
}

void TerrainTreeRenderer::QueueBillboards(Camera& camera, int layer)
{
    if (m_Imposter == nullptr || !m_Imposter->IsSupported())
        return;
    const int material = m_BillboardMaterial != nullptr ? m_BillboardMaterial->GetInstanceID() : 0;
    // The vertices are already in world space, so the draws need no transform.
    Matrix4x4f identity;
    identity.SetIdentity();
    const auto queue = [&](Mesh* mesh) {
        MeshIntermediateRenderer* renderer = QueueMeshDraw(identity, mesh, material, layer, true, true, 0, &camera);
        // An empty list has no entry 0 whose address could be taken, so the draw is then queued
        // without a property block.
        if (renderer == nullptr || m_BillboardProperties.GetEntryCount() == 0)
            return;
        renderer->SetPropertyBlock(&m_BillboardProperties.GetEntry(0), m_BillboardProperties.GetEntryCount(),
                                   int(sizeof(PropertyValueList::Entry)), m_BillboardProperties.GetWords(),
                                   m_BillboardProperties.GetWordCount());
        renderer->ComputeCustomPropertiesHash(m_BillboardProperties.GetWords(), m_BillboardProperties.GetWordCount());
    };
    for (TreeCullingNode* leaf : m_BillboardLeaves)
        for (Mesh* mesh : leaf->billboardMeshes)
            queue(mesh);
    // Near billboards are rebuilt on each call into pooled meshes. The pool grows when more are
    // needed and does not shrink here; surplus meshes stay for later calls and are not queued.
    const int n = int(m_NearBillboards.size());
    for (int first = 0, m = 0; first < n; first += kTreesPerBillboardMesh, ++m)
    {
        if (size_t(m) == m_NearBillboardMeshes.size())
        {
            Mesh* mesh = BillboardCreateMesh(nullptr);
            mesh->MarkDynamic();
            m_NearBillboardMeshes.push_back(mesh);
        }
        Mesh& mesh = *m_NearBillboardMeshes[size_t(m)];
        // These get their indices at once, in the order of m_NearBillboards, since no leaf sort
        // follows.
        BuildBillboardMesh(mesh, m_NearBillboards.data() + first, std::min(kTreesPerBillboardMesh, n - first), true);
        queue(&mesh);
    }
}

void TerrainTreeRenderer::SetTreeLightGlobals(const std::vector<Light*>& lights)
{
    Tintora::PropertySheet* globals = Tintora::GetGlobalProperties();
    if (globals == nullptr)
        return;
    const BillboardLightNames& names = BillboardLights();
    const int m = std::min(int(lights.size()), 4);
    const bool linear = GetActiveColorSpace() == 1;
    for (int i = 0; i < m; ++i)
    {
        const Light& light = *lights[size_t(i)];
        const Vector3f forward = light.GetGameObject().GetTransformComponent()->GetRotation() * Vector3f(0, 0, 1);
        // Negated, so the vector points towards the light.
        globals->SetVector(names.directions[i].index, Vector4f(-forward.x, -forward.y, -forward.z, 0.0f));
        // Intensity is applied before the conversion: 0.5 at intensity 2 becomes 1 and stays 1 in
        // linear space, whereas converting first would give about 0.43. Alpha is not converted.
        ColorRGBAf color = light.GetColor() * light.GetIntensity();
        if (linear)
            color = ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g),
                               GammaToLinearSpace(color.b), color.a);
        globals->SetVector(names.colors[i].index, Vector4f(color.r, color.g, color.b, color.a));
    }
    // Slots without a light keep their old direction, so the black colour is what switches them
    // off.
    for (int i = m; i < 4; ++i)
        globals->SetVector(names.colors[i].index, Vector4f(0, 0, 0, 0));
}
