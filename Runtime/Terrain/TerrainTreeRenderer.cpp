/*
 * Sorts a terrain's trees into meshes, single billboards and whole-leaf billboards by horizontal
 * distance, then sets up the mesh renderers for the frame. Render derives the distance limits,
 * CullTrees walks the culling tree with them and fills the lists, and the later steps of Render
 * consume those lists. CollectTreeRenderers then hands the configured mesh renderers to a camera,
 * so it has to run after Render. Lists and per-tree records refer to trees by their index in the
 * database's instance array, so a change to that array has to be followed by AddTree or
 * ReloadTrees.
 */
#include "Runtime/Terrain/TerrainTreeRenderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Misc/PerlinNoise.h"
#include "Runtime/Misc/WindZone.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeCullingTree.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/TreeImposterAtlas.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
struct TreeRendererPropertyNames
{
    FastPropertyName mainTex{"_MainTex"};
    FastPropertyName bendTree{"_TerrainEngineBendTree"};
    FastPropertyName color{"_Color"};
    FastPropertyName cutoff{"_Cutoff"};
    FastPropertyName scale{"_Scale"};
    FastPropertyName squashPlaneNormal{"_SquashPlaneNormal"};
    FastPropertyName squashAmount{"_SquashAmount"};
    FastPropertyName wind{"_Wind"};
};

// The names are built on the first call and shared afterwards, so no property name is looked up
// during static initialisation or again for each tree.
const TreeRendererPropertyNames& TreeRendererProperties()
{
    static const TreeRendererPropertyNames names;
    return names;
}

void TreeRendererSetVector(PropertyValueList& list, const FastPropertyName& name, float x, float y, float z, float w)
{
    const float value[4] = {x, y, z, w};
    list.SetVector(name.index, value);
}

// Decides whether the renderer becomes active at all: one prototype with a material is enough, and
// null prototypes are skipped.
bool TreeRendererHasMaterials(const TreeDatabase& database)
{
    for (const TreeDatabase::Prototype* prototype : database.GetPrototypes())
        if (prototype != nullptr && !prototype->materials.empty())
            return true;
    return false;
}

// One submesh of one mesh tree. Its storage is the tree renderer's pool: deleting it only destroys it, the pool
// releases the memory of all of them at once.
class TreeMeshIntermediateRenderer final : public MeshIntermediateRenderer
{
public:
    // Being noexcept, it makes the new expression yield null when the pool returns null, without
    // running the constructor; CreateTreeRenderers relies on that check.
    static void* operator new(size_t size, BlockArena& pool) noexcept
    {
        return pool.Allocate(size, alignof(TreeMeshIntermediateRenderer));
    }
    // The counterpart of the pool's operator new, which the language calls if the constructor
    // throws.
    static void operator delete(void*, BlockArena&) noexcept {}
    static void operator delete(void*) noexcept {}
};

// Gives null for an index out of range as well as for an empty prototype slot, so callers need a
// single null test before they read the mesh.
const TreeDatabase::Prototype* TreeRendererPrototype(const TreeDatabase& database, int index)
{
    const std::vector<TreeDatabase::Prototype*>& prototypes = database.GetPrototypes();
    return index >= 0 && size_t(index) < prototypes.size() ? prototypes[size_t(index)] : nullptr;
}
} // namespace

// Without a database that has materials, the constructor returns early and m_Database stays null,
// the inert state that the public entry points test for. The terrain size is read here once and
// used for all later position calculations.
TerrainTreeRenderer::TerrainTreeRenderer(TreeDatabase* database, const Vector3f& terrainPosition, int lightmapIndex)
    : m_LightmapIndex(lightmapIndex)
{
    if (database == nullptr || !TreeRendererHasMaterials(*database))
        return;
    m_Database = database;
    m_TerrainSize = database->GetOwner() != nullptr ? database->GetOwner()->GetHeightmap().GetSize() : Vector3f(0, 0, 0);
    m_TerrainPosition = terrainPosition;
    m_Imposter = std::make_unique<TreeImposterAtlas>(*database);
    Shader* shader = FindShader(GetScriptMapper(), "Hidden/TerrainEngine/BillboardTree");
    if (shader == nullptr)
    {
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
        shader = FindShader(GetScriptMapper(), "Diffuse");
    }
    // The material stays null if the fallback shader is not found either, so its users have to
    // test it.
    if (shader != nullptr)
        m_BillboardMaterial = Orrin::Material::CreateMaterial(*shader, kHideAndDontSave);
    BindAtlas();
    // With no instances the culling tree stays null, and the first AddTree builds it.
    if (!database->GetInstances().empty())
    {
        RebuildCullingTree();
        for (int i = 0; i < int(database->GetInstances().size()); ++i)
            CreateTreeRenderers(i);
    }
}

// The billboard leaves are pointers into the culling tree, so their meshes are destroyed while the
// tree still exists. The mesh renderers are likewise destroyed before the pool that holds their
// memory is reset.
TerrainTreeRenderer::~TerrainTreeRenderer()
{
    DestroyBillboardLeaves();
    for (Mesh* mesh : m_NearBillboardMeshes)
        DestroyObjectNow(mesh);
    m_NearBillboardMeshes.clear();
    if (m_BillboardMaterial != nullptr)
        DestroyObjectNow(m_BillboardMaterial);
    DeleteTreeRenderers();
    m_RendererPool.Reset(true);
    m_Imposter.reset();
    m_CullingTree.reset();
}

// Has to run again whenever the atlas object is replaced, because the material would otherwise
// keep the old atlas's texture. The property test covers a shader without a main texture.
void TerrainTreeRenderer::BindAtlas()
{
    const FastPropertyName& mainTex = TreeRendererProperties().mainTex;
    if (m_BillboardMaterial != nullptr && m_Imposter != nullptr && m_BillboardMaterial->HasProperty(mainTex))
        m_BillboardMaterial->SetTexture(mainTex, m_Imposter->GetTexture());
}

// Resetting the state to 0 marks a leaf as having no meshes, so a second call does not destroy
// them again.
void TerrainTreeRenderer::DestroyBillboardLeaves()
{
    for (TreeCullingNode* leaf : m_BillboardLeaves)
        if (leaf->state != 0)
        {
            leaf->DestroyBillboardMeshes();
            leaf->state = 0;
        }
    m_BillboardLeaves.clear();
}

// Clearing the leaf list before the tree goes keeps CullTrees from later following pointers to
// freed nodes. With no instances the tree stays null, which Render and CullTrees take as nothing
// to draw.
void TerrainTreeRenderer::RebuildCullingTree()
{
    // The old leaves' meshes go with their nodes.
    m_BillboardLeaves.clear();
    m_CullingTree.reset();
    if (!m_Database->GetInstances().empty())
        m_CullingTree = BuildTreeCullingTree(*m_Database, m_TerrainPosition, m_TerrainSize, kLeafCapacity);
}

// A record is pushed before anything can fail, so m_PerTree[i] keeps describing instance i even
// for a tree without a mesh, whose record stays at -1 and 0. Trees must therefore be created in
// instance order. A tree's renderers are contiguous in m_TreeRenderers, starting at firstRenderer.
void TerrainTreeRenderer::CreateTreeRenderers(int tree)
{
    m_PerTree.push_back(TreeRenderers());
    const TreeInstance& instance = m_Database->GetInstances()[size_t(tree)];
    const TreeDatabase::Prototype* prototype = TreeRendererPrototype(*m_Database, instance.m_Index);
    Mesh* mesh = prototype != nullptr ? static_cast<Mesh*>(prototype->mesh) : nullptr;
    if (mesh == nullptr)
        return;
    Matrix4x4f matrix;
    matrix.SetTranslate(TreeWorldPosition(instance, m_TerrainPosition, m_TerrainSize));
    const Vector3f& c = mesh->GetBounds().GetCenter();
    const Vector3f& e = mesh->GetBounds().GetExtent();
    // For example, a mesh with centre y 1 and extent y 1 spans 0 to 2; with a height scale of 2
    // the centre becomes 1 + 1 * (2 - 1) = 2 and the extent 2, so the box spans 0 to 4.
    const float w = instance.m_WidthScale, h = instance.m_HeightScale;
    // The box keeps the mesh's foot and grows upward; the shader scales the drawn mesh through "_Scale".
    const AABB local(Vector3f(c.x, c.y + e.y * (h - 1.0f), c.z), Vector3f(e.x * w, e.y * h, e.z * w));
    // A submesh needs a material to be drawn, so the shorter of the two lists sets the count.
    const int n = std::min(int(mesh->GetSubMeshCount()), int(prototype->materials.size()));
    m_PerTree.back() = TreeRenderers{m_TreeRenderers.GetCount(), n};
    for (int j = 0; j < n; ++j)
    {
        auto* renderer = new (m_RendererPool) TreeMeshIntermediateRenderer();
        if (renderer == nullptr)
        {
            // When the pool is exhausted, the record is cut to the j renderers already added, so
            // readers do not run into the next tree's entries.
            m_PerTree.back().rendererCount = j;
            return;
        }
        Orrin::Material* material = prototype->materials[size_t(j)];
        renderer->Initialize(matrix, mesh, local, material != nullptr ? material->GetInstanceID() : 0, 0, false, false,
                             j);
        m_TreeRenderers.Add(renderer, renderer->GetWorldAABB());
    }
}

// The list destroys the renderers first; resetting the pool before that would leave it running
// destructors on released memory.
void TerrainTreeRenderer::DeleteTreeRenderers()
{
    m_TreeRenderers.Clear();
    m_RendererPool.Reset(false);
}

int TerrainTreeRenderer::GetRendererCount(int tree) const
{
    return tree >= 0 && size_t(tree) < m_PerTree.size() ? m_PerTree[size_t(tree)].rendererCount : 0;
}

// An invalid tree index has a count of 0, so the one range test also rejects it before m_PerTree
// is read.
MeshIntermediateRenderer* TerrainTreeRenderer::GetRenderer(int tree, int submesh) const
{
    if (submesh < 0 || submesh >= GetRendererCount(tree))
        return nullptr;
    return static_cast<MeshIntermediateRenderer*>(
        m_TreeRenderers.entries[size_t(m_PerTree[size_t(tree)].firstRenderer + submesh)].renderer);
}

// Expects exactly one new instance at the end of the array, since it creates renderers for the
// last index only. If there is no culling tree yet, or the insertion reports failure, the whole
// tree is rebuilt.
void TerrainTreeRenderer::AddTree()
{
    if (m_Database == nullptr)
        return;
    const bool inserted = m_CullingTree != nullptr &&
                          InsertTreeIntoCullingTree(*m_CullingTree, m_TerrainPosition, m_TerrainSize, kLeafCapacity);
    if (!inserted)
        RebuildCullingTree();
    CreateTreeRenderers(int(m_Database->GetInstances().size()) - 1);
}

// The counter rises even for an inert renderer. The mesh and near-billboard lists are cleared
// because their indices refer to the previous instance array, and the records restart at 0 along
// with the renderer list.
void TerrainTreeRenderer::ReloadTrees()
{
    ++m_ReloadCount;
    if (m_Database == nullptr)
        return;
    RebuildCullingTree();
    DeleteTreeRenderers();
    m_PerTree.clear();
    m_MeshTrees.clear();
    m_NearBillboards.clear();
    for (int i = 0; i < int(m_Database->GetInstances().size()); ++i)
        CreateTreeRenderers(i);
}

// The arguments are ignored: records are matched to instances by index, so everything is rebuilt
// rather than patched.
void TerrainTreeRenderer::RemoveTrees(const Vector3f&, float, int)
{
    ReloadTrees();
}

// Visits nodes far to near and sorts each leaf it reaches into one of two paths: a leaf touching
// the mesh distance is split up tree by tree, a farther one is drawn whole as billboards. The
// recursion ends at null children.
void TerrainTreeRenderer::CullNode(TreeCullingNode* node, const Plane planes[6], const Vector3f& cameraPosition)
{
    if (node == nullptr)
        return;
    // Horizontal distance from the camera to the node's box, 0 on an axis where the camera lies
    // within it. With a box from x 10 to 20 and the camera at x 4, inside the z range, ox is 6 and
    // d2 is 36. Height plays no part.
    const Vector3f low = node->bounds.GetMin(), high = node->bounds.GetMax();
    const float ox = cameraPosition.x < low.x ? low.x - cameraPosition.x
                                              : (cameraPosition.x > high.x ? cameraPosition.x - high.x : 0.0f);
    const float oz = cameraPosition.z < low.z ? low.z - cameraPosition.z
                                              : (cameraPosition.z > high.z ? cameraPosition.z - high.z : 0.0f);
    const float d2 = ox * ox + oz * oz;
    if (d2 > m_SqrTreeDistance)
        return;
    if (node->trees.empty())
    {
        // The child beyond the plane first, so the leaves come back to front.
        const bool positiveSide = Dot(node->splitNormal, cameraPosition) + node->splitDistance > 0.0f;
        CullNode(positiveSide ? node->otherChild.get() : node->positiveChild.get(), planes, cameraPosition);
        CullNode(positiveSide ? node->positiveChild.get() : node->otherChild.get(), planes, cameraPosition);
        return;
    }
    std::vector<TreeInstance>& instances = m_Database->GetInstances();
    // The leaf's box is not tested against the frustum here, so mesh trees outside the view still
    // reach the list. The leaf is not passed to UpdateLeafBillboard either, so meshes it had from
    // the previous frame are dropped at the end of CullTrees.
    if (d2 <= m_SqrMeshDistance)
    {
        for (int index : node->trees)
        {
            TreeInstance& tree = instances[size_t(index)];
            const Vector3f p = TreeWorldPosition(tree, m_TerrainPosition, m_TerrainSize);
            const float dx = p.x - cameraPosition.x, dz = p.z - cameraPosition.z;
            const float dt = dx * dx + dz * dz;
            // Kept for later in the frame: CullTrees sorts the near billboards by it and
            // RenderMeshTrees computes the cross-fade from it. It is a squared distance.
            tree.m_TemporaryDistance = dt;
            if (dt >= m_SqrTreeDistance)
                continue;
            // Mesh trees are culled later by the camera, through their renderers' bounds.
            if (dt < m_SqrMeshDistance)
                m_MeshTrees.push_back(index);
            else if (TreeWorldBox(*m_Database, tree, m_TerrainPosition, m_TerrainSize).IntersectsFrustum(planes))
                m_NearBillboards.push_back(index);
        }
        return;
    }
    if (!node->bounds.IntersectsFrustum(planes))
        return;
    // Codes the camera's place around the box as a 3 by 3 grid: x below, within or above gives 0,
    // 1 or 2, and z above, within or below gives 0, 3 or 6. A camera beyond the high x side and
    // within the z range gets 2 + 3 = 5.
    const int xCode = cameraPosition.x > high.x ? 2 : (cameraPosition.x > low.x ? 1 : 0);
    const int zCode = cameraPosition.z > high.z ? 0 : (cameraPosition.z > low.z ? 3 : 6);
    node->region = xCode + zCode;
    UpdateLeafBillboard(*node);
    // The back-to-front order depends on the region alone, so the indices are rewritten when the
    // camera crosses into another region and not on each move.
    if (node->region != node->sortedRegion)
    {
        node->sortedRegion = node->region;
        SortLeafBillboard(*node, node->region);
    }
}

// Distances are set before culling, and culling comes before the steps that read its lists. A null
// culling tree means there are no trees.
void TerrainTreeRenderer::Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance,
                                 float treeDistance, float crossFadeLength, int, int layer)
{
    if (m_CullingTree == nullptr || m_Database == nullptr)
        return;
    // Whether billboards can be drawn may change while running, so the atlas is made anew when its
    // support no longer matches the render texture setting.
    if (RenderTexture::IsEnabled() != m_Imposter->IsSupported())
    {
        m_Imposter = std::make_unique<TreeImposterAtlas>(*m_Database);
        BindAtlas();
    }
    const bool billboards = m_Imposter->IsSupported();
    float billboardStart, fade, maxDistance;
    if (billboards)
    {
        // With a billboard distance of 50, a tree distance of 2000 and a fade of 20, meshes reach
        // to 70 and billboards go on to 2000. The clamps keep the band from being negative or
        // passing the tree distance: a billboard distance of 100 with a tree distance of 90 gives
        // a start of 90 and no fade.
        billboardStart = std::min(billboardDistance, treeDistance);
        fade = crossFadeLength < 0.0f ? 0.0f : std::min(crossFadeLength, treeDistance - billboardStart);
        maxDistance = treeDistance;
    }
    else
    {
        // Both limits become the billboard distance, so no tree can fall between them: trees
        // within it are meshes and the rest are not drawn.
        billboardStart = billboardDistance;
        fade = 0.0f;
        maxDistance = billboardDistance;
    }
    const float meshEnd = billboardStart + fade;
    SetDistances(maxDistance * maxDistance, fade, meshEnd * meshEnd);

    CullTrees(camera.GetPosition(), camera.GetWorldToClipMatrix());
    SetTreeLightGlobals(lights);
    if (RenderSettings* settings = GetRenderSettings())
        settings->SetupAmbient();
    // The material keeps the texture last set on it, so a true result binds the atlas texture
    // again before the billboards are queued.
    if (billboards && m_Imposter->Update(camera))
        BindAtlas();
    SetBillboardCameraProperties(camera);
    QueueBillboards(camera, layer);
    RenderMeshTrees(camera, layer, meshEnd);
}

void TerrainTreeRenderer::SetDistances(float sqrTreeDistance, float crossFadeLength, float sqrMeshDistance)
{
    m_SqrTreeDistance = sqrTreeDistance;
    m_CrossFadeLength = crossFadeLength;
    m_SqrMeshDistance = sqrMeshDistance;
}

// Finds the leaves that dropped out of view by marking: leaves drawn last time go from state 1 to
// -1, the walk renews the ones still drawn, and those left at -1 lose their meshes. A leaf that
// stays in view thus keeps its meshes from frame to frame.
void TerrainTreeRenderer::CullTrees(const Vector3f& cameraPosition, const Matrix4x4f& worldToClip)
{
    if (m_CullingTree == nullptr || m_Database == nullptr)
        return;
    Plane planes[6];
    ExtractFrustumPlanes(worldToClip, planes);
    std::vector<TreeCullingNode*> previous;
    previous.swap(m_BillboardLeaves);
    for (TreeCullingNode* leaf : previous)
        if (leaf->state == 1)
            leaf->state = -1;
    m_MeshTrees.clear();
    m_NearBillboards.clear();
    CullNode(m_CullingTree.get(), planes, cameraPosition);
    for (TreeCullingNode* leaf : previous)
        if (leaf->state == -1)
        {
            leaf->DestroyBillboardMeshes();
            leaf->state = 0;
        }
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    // Far to near, so that nearer billboards are drawn over farther ones. Squared distances give
    // the same order as distances.
    std::sort(m_NearBillboards.begin(), m_NearBillboards.end(), [&](int a, int b) {
        return instances[size_t(a)].m_TemporaryDistance > instances[size_t(b)].m_TemporaryDistance;
    });
}

// Submits nothing itself: it writes this frame's properties into the renderers made by
// CreateTreeRenderers, for the trees in m_MeshTrees. The renderers' world bounds stay as they were
// at creation.
void TerrainTreeRenderer::RenderMeshTrees(Camera& camera, int layer, float meshEnd)
{
    const TimeManager* timeManager = GetTimeManager();
    const float time = timeManager != nullptr ? float(timeManager->GetTimeSinceLevelLoad()) : 0.0f;
    const float t43 = time * 4.3f, t47 = time * 4.7f;
    float squashScale = 1.0f;
    if (m_Imposter->IsSupported())
    {
        float fade = 0.0f;
        m_Imposter->GetBillboardAngleFactors(squashScale, fade);
    }
    const Vector3f forward = camera.GetGameObject().GetTransformComponent()->TransformDirection(Vector3f(0, 0, 1));
    const TreeRendererPropertyNames& names = TreeRendererProperties();
    PropertyValueList list;
    for (int index : m_MeshTrees)
    {
        const TreeRenderers& record = m_PerTree[size_t(index)];
        const TreeInstance& tree = m_Database->GetInstances()[size_t(index)];
        const TreeDatabase::Prototype* prototype = TreeRendererPrototype(*m_Database, tree.m_Index);
        Mesh* mesh = prototype != nullptr ? static_cast<Mesh*>(prototype->mesh) : nullptr;
        if (record.firstRenderer == -1 || record.rendererCount == 0 || mesh == nullptr)
            continue;
        float f = 1.0f;
        // Smooth fade from 1 at the near end of the band to 0 at meshEnd. With meshEnd 70 and a
        // band of 20, a tree at 60 has t = 0.5 and f = 0.5, and one at 65 has t = 0.25 and f =
        // 0.156. Without a band f stays 1, and the test avoids a division by zero.
        if (m_CrossFadeLength >= 0.000001f)
        {
            const float t = std::clamp((meshEnd - std::sqrt(tree.m_TemporaryDistance)) / m_CrossFadeLength, 0.0f, 1.0f);
            f = 3.0f * t * t - 2.0f * t * t * t;
        }
        // Runs from 1, the full mesh, down to 0.04 rather than 0, so the mesh keeps a little
        // depth; f = 0.5 gives 0.52.
        const float squashAmount = f + (1.0f - f) * 0.04f;
        const Vector3f p = TreeWorldPosition(tree, m_TerrainPosition, m_TerrainSize);
        const float w = tree.m_WidthScale, h = tree.m_HeightScale;
        const Vector3f& e = prototype->bounds.GetExtent();
        const Vector4f wind = SumWindForces(GetWindZoneList(), AABB(p, Vector3f(w * e.x, h * e.y, w * e.z)));
        // Wind movement is scaled by the fade, so a tree is still by the time it reaches the far
        // end of the band.
        const float k = f * prototype->bendFactor;
        const float length = std::sqrt(wind.x * wind.x + wind.z * wind.z);
        Quaternionf bend = Quaternionf::identity();
        if (length > 0.00001f)
        {
            // The bend is 7 degrees per unit of k times horizontal wind strength, converted to
            // radians and halved for the quaternion: k = 1 and length 2 give 14 degrees. The axis
            // is horizontal and at right angles to the wind, so the top leans the way the wind
            // blows. In near calm the identity stays, since dividing by length would fail.
            const float half = 7.0f * k * length * 0.0174533f * 0.5f;
            const float s = std::sin(half);
            bend = Quaternionf(wind.z / length * s, 0.0f, -wind.x / length * s, std::cos(half));
        }
        // The tree's position enters the noise, so trees in different places sway out of step,
        // while time scrolls it. The remapping below takes -0.69 to 0 and 0.793 to 1.
        const float noiseA = PerlinNoise2D(p.x * 0.22f - t47, p.x * 9.005f);
        const float noiseB = PerlinNoise2D(p.z * 0.22f - t43, p.z * 9.005f);
        const float a = k * 0.0174533f * wind.w;
        const Quaternionf flutter = EulerToQuaternion(
            Vector3f((noiseA + 0.69f) / 1.483f * 0.7f * a, 0.0f, (noiseB + 0.69f) / 1.483f * 0.5f * a));
        Matrix4x4f bendMatrix;
        QuaternionToMatrix(bend * flutter, bendMatrix);
        // Integer product of two colour channels. The added 1 lets a lightmap value of 255 leave
        // the tree colour unchanged, and 127 with a colour of 200 gives 128 * 200 / 256 = 100.
        const float tint[4] = {
            float((int(tree.m_LightmapColor.r) + 1) * int(tree.m_Color.r) / 256) / 255.0f,
            float((int(tree.m_LightmapColor.g) + 1) * int(tree.m_Color.g) / 256) / 255.0f,
            float((int(tree.m_LightmapColor.b) + 1) * int(tree.m_Color.b) / 256) / 255.0f,
            float((int(tree.m_LightmapColor.a) + 1) * int(tree.m_Color.a) / 256) / 255.0f};
        const float offset = 0.5f * prototype->billboardWidth * w * squashScale;
        // The record's count is included because it can be shorter than the other two after a
        // failed allocation. Colours and alpha cutoffs are read with the same index, so they need
        // an entry for each material used.
        const int n = std::min({int(prototype->materials.size()), int(mesh->GetSubMeshCount()), record.rendererCount});
        for (int j = 0; j < n; ++j)
        {
            list.Clear();
            list.SetMatrix(names.bendTree.index, bendMatrix.GetPtr());
            const ColorRGBAf& base = prototype->colors[size_t(j)];
            list.AddColor(names.color.index,
                          ColorRGBAf(tint[0] * base.r, tint[1] * base.g, tint[2] * base.b, tint[3] * base.a));
            list.SetFloat(names.cutoff.index, 0.5f / prototype->inverseAlphaCutoff[size_t(j)]);
            TreeRendererSetVector(list, names.scale, w, h, w, 1.0f);
            TreeRendererSetVector(list, names.squashPlaneNormal, forward.x, forward.y, forward.z, offset);
            list.SetFloat(names.squashAmount.index, squashAmount);
            TreeRendererSetVector(list, names.wind, wind.x, wind.y, wind.z, wind.w);
            SceneNode& node = m_TreeRenderers.entries[size_t(record.firstRenderer + j)];
            auto* renderer = static_cast<MeshIntermediateRenderer*>(node.renderer);
            renderer->SetLayer(layer);
            // Trees inside the cross-fade band, being partly flattened, neither cast nor receive
            // shadows.
            renderer->SetCastShadows(f >= 1.0f);
            renderer->SetReceiveShadows(f >= 1.0f);
            // The index is tested on each pass, so a change through SetLightmapIndex takes effect
            // at the next Render; -1 is passed on unchanged.
            renderer->SetLightmapIndex(m_LightmapIndex == -1 ? -1 : 254);
            renderer->SetPropertyBlock(&list.GetEntry(0), list.GetEntryCount(), int(sizeof(PropertyValueList::Entry)),
                                       list.GetWords(), list.GetWordCount());
            renderer->ComputeCustomPropertiesHash(list.GetWords(), list.GetWordCount());
            // The scene node holds its own copy of the layer, and CollectTreeRenderers copies the
            // node, so both have to be set.
            node.layer = layer;
        }
    }
}

// Both lists grow together, one bounds entry per scene node, so their indices keep matching if
// they matched before. Trees without renderers add nothing.
void TerrainTreeRenderer::CollectTreeRenderers(std::vector<SceneNode>& entries, std::vector<AABB>& bounds) const
{
    for (int index : m_MeshTrees)
    {
        const TreeRenderers& record = m_PerTree[size_t(index)];
        if (record.firstRenderer == -1)
            continue;
        for (int j = 0; j < record.rendererCount; ++j)
        {
            entries.push_back(m_TreeRenderers.entries[size_t(record.firstRenderer + j)]);
            bounds.push_back(m_TreeRenderers.worldBounds[size_t(record.firstRenderer + j)]);
        }
    }
}
