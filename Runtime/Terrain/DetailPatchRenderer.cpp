/*
 * Draws one terrain's detail meshes in three render modes, each with its own material and patch
 * cache. Render finds the patches near the camera, gets their entries through GetPatchEntry, sets
 * their visible flags and queues the visible meshes with one property block per mode. A frame
 * counter links the steps: Render raises it, GetPatchEntry stamps it on the entry, and with
 * collecting on a closing sweep erases entries with older stamps. Entries hold their meshes by raw
 * pointer, so a mesh has to be destroyed before its map node goes.
 */
#include "Runtime/Terrain/DetailPatchRenderer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/FixedBlockPool.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr const char* kDetailShaderNames[DetailPatchRenderer::kModeCount] = {
    "Hidden/TerrainEngine/Details/BillboardWavingDoublePass", "Hidden/TerrainEngine/Details/Vertexlit",
    "Hidden/TerrainEngine/Details/WavingDoublePass"};
constexpr int32_t kDetailNodeBubbleSize = 0x8000;

struct DetailPropertyNames
{
    FastPropertyName cutoff{"_Cutoff"};
    FastPropertyName mainTex{"_MainTex"};
    FastPropertyName maxDistanceSqr{"_maxDistanceSqr"};
    FastPropertyName cameraPosition{"_CameraPosition"};
    FastPropertyName waveAndDistance{"_WaveAndDistance"};
    FastPropertyName wavingTint{"_WavingTint"};
    FastPropertyName cameraRight{"_CameraRight"};
    FastPropertyName cameraUp{"_CameraUp"};
};

const DetailPropertyNames& DetailProperties()
{
    static const DetailPropertyNames names;
    return names;
}

// The process-wide pool of the caches' map nodes, made on first use and never destroyed.
FixedBlockPool* DetailNodePool()
{
    static FixedBlockPool* pool = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        // A tree node: its links and colour before the value.
        const int32_t size = int32_t(sizeof(std::pair<const int32_t, DetailPatchRenderer::PatchCacheEntry>) +
                                     4 * sizeof(void*));
        // With eight-byte pointers the pair takes 32 bytes and the links another 32, a block of
        // 64. The size follows PatchCacheEntry through sizeof, so new fields there need no change
        // here.
        pool = OrrinNew<FixedBlockPool>(kMemPoolAlloc, "mempoolalloc", size, kDetailNodeBubbleSize, kMemPoolAlloc);
    });
    return pool;
}

// Lengths up to 1e-5 give a zero vector instead of a division by almost nothing; Render meets that
// case when the camera looks straight up or down.
Vector3f DetailNormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0, 0, 0);
}

void DetailSetVector(PropertyValueList& block, const FastPropertyName& name, float x, float y, float z, float w)
{
    const float value[4] = {x, y, z, w};
    block.SetVector(name.index, value);
}
} // namespace

// The terrain data is held by ID and resolved on use, so it may be missing at a later call. The
// lightmap index keeps its low eight bits, which turns -1 into 255. The three caches draw their
// nodes from one shared pool.
DetailPatchRenderer::DetailPatchRenderer(int terrainDataID, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(terrainDataID),
      m_LightmapIndex(uint8_t(lightmapIndex)),
      m_Caches{PatchCache(PatchCache::key_compare(), PatchCache::allocator_type(DetailNodePool())),
               PatchCache(PatchCache::key_compare(), PatchCache::allocator_type(DetailNodePool())),
               PatchCache(PatchCache::key_compare(), PatchCache::allocator_type(DetailNodePool()))},
      m_Position(position)
{
    bool fellBack = false;
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        Shader* shader = FindShader(GetScriptMapper(), kDetailShaderNames[mode]);
        if (shader == nullptr)
        {
            shader = FindShader(GetScriptMapper(), "Diffuse");
            fellBack = true;
        }
        if (shader == nullptr)
            continue;
        Orrin::Material* material = Orrin::Material::CreateMaterial(*shader, kHideAndDontSave);
        material->SetFloat(DetailProperties().cutoff, 0.375f);
        m_Materials[mode] = material;
    }
    if (fellBack)
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
}

DetailPatchRenderer::~DetailPatchRenderer()
{
    ReleaseMaterialsAndMeshes();
}

// The map node holds a raw pointer, so the mesh is destroyed before the node. Erasing invalidates
// this iterator alone, which lets callers step on with a successor they took beforehand.
void DetailPatchRenderer::Erase(int mode, PatchCache::iterator it)
{
    if (it->second.mesh != nullptr)
        DestroyObjectNow(it->second.mesh);
    m_Caches[mode].erase(it);
}

void DetailPatchRenderer::ResetAllPatches()
{
    ++m_ResetCount;
    for (int mode = 0; mode < kModeCount; ++mode)
        while (!m_Caches[mode].empty())
            Erase(mode, m_Caches[mode].begin());
}

void DetailPatchRenderer::DropDirtyPatches()
{
    ++m_DirtyDropCount;
    TerrainData* data = ResolveTerrainData(m_TerrainData);
    if (data == nullptr)
        return;
    const DetailDatabase& database = data->GetDetailDatabase();
    for (int mode = 0; mode < kModeCount; ++mode)
        for (auto it = m_Caches[mode].begin(); it != m_Caches[mode].end();)
        {
            auto next = std::next(it);
            if (database.IsPatchDirty(it->second.x, it->second.y))
                Erase(mode, it);
            it = next;
        }
}

// Clearing built makes GetPatchEntry build the mesh again on the next request. The materials do
// not come back that way: the constructor alone creates them, and Render queues nothing for a mode
// without one.
void DetailPatchRenderer::ReleaseMaterialsAndMeshes()
{
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        if (m_Materials[mode] != nullptr)
            DestroyObjectNow(m_Materials[mode]);
        m_Materials[mode] = nullptr;
        for (auto& [key, entry] : m_Caches[mode])
        {
            entry.built = false;
            if (entry.mesh != nullptr)
                DestroyObjectNow(entry.mesh);
            entry.mesh = nullptr;
        }
    }
}

// Density and m_TerrainSize count at build time alone, so a changed density reaches a patch when
// its mesh is built anew. Render sets m_TerrainSize before it calls this.
DetailPatchRenderer::PatchCacheEntry& DetailPatchRenderer::GetPatchEntry(DetailDatabase& database, int x, int y,
                                                                         int mode, float density)
{
    // Inserts an unbuilt entry when the key is new. With 32 patches a side, patch (3, 2) has the
    // key 3 + 2 * 32 = 67.
    PatchCacheEntry& entry = m_Caches[mode][x + y * database.GetPatchCount()];
    if (!entry.built)
    {
        entry.mesh = database.BuildPatchMesh(x, y, m_TerrainSize, mode, density);
        entry.noMesh = entry.mesh == nullptr;
        entry.x = x;
        entry.y = y;
        // Set for a null mesh too, so a patch that yields none is not tried again on each frame.
        entry.built = true;
    }
    entry.lastUsed = m_FrameCounter;
    return entry;
}

void DetailPatchRenderer::GetLastWindow(int& minX, int& maxX, int& minZ, int& maxZ) const
{
    minX = m_Window[0];
    maxX = m_Window[1];
    minZ = m_Window[2];
    maxZ = m_Window[3];
}

// With collectDetailPatches the walk covers the window around the camera, and entries it did not
// touch are erased afterwards. Without it the walk covers the full grid, so the caches come to
// hold an entry for each non-empty patch in the modes used.
void DetailPatchRenderer::Render(Camera& camera, float viewDistance, int layer, float detailDensity,
                                 bool collectDetailPatches)
{
    const float density = std::clamp(detailDensity, 0.0f, 1.0f);
    TerrainData* data = ResolveTerrainData(m_TerrainData);
    if (data == nullptr)
        return;
    DetailDatabase& database = data->GetDetailDatabase();
    if (IsPlaying())
        if (const TimeManager* time = GetTimeManager())
            m_WaveTime += database.GetWavingGrassStrength() * time->GetDeltaTime() * 0.05f;
    // Raised before an entry is fetched, so that stamps from this call differ from older ones.
    ++m_FrameCounter;
    m_TerrainSize = data->GetHeightmap().GetSize();
    const int n = database.GetPatchCount();
    if (n == 0)
        return;

    database.UpdatePrototypesIfDirty();
    const DetailPropertyNames& names = DetailProperties();
    for (Orrin::Material* material : m_Materials)
        if (material != nullptr && material->HasProperty(names.mainTex))
            material->SetTexture(names.mainTex, database.GetDetailAtlas());

    const Vector3f c = camera.GetPosition() - m_Position;
    const float d = viewDistance;
    const float sx = m_TerrainSize.x, sz = m_TerrainSize.z;
    // Window centre and radius in patches. With n = 16, a side of 500, c.x = 100 and d = 80, px is
    // floor(3.2 + 0.5) = 3 and rx is ceil(2.56) + 1 = 4, so x would run from -1 to 7 and is
    // clamped to 0 to 7.
    const int px = int(std::floor(float(n) * c.x / sx + 0.5f));
    const int pz = int(std::floor(float(n) * c.z / sz + 0.5f));
    const int rx = int(std::ceil(float(n) * d / sx) + 1.0f);
    const int rz = int(std::ceil(float(n) * d / sz) + 1.0f);
    const int minX = std::clamp(px - rx, 0, n - 1), maxX = std::clamp(px + rx, 0, n - 1);
    const int minZ = std::clamp(pz - rz, 0, n - 1), maxZ = std::clamp(pz + rz, 0, n - 1);
    m_Window[0] = minX;
    m_Window[1] = maxX;
    m_Window[2] = minZ;
    m_Window[3] = maxZ;

    Plane planes[6];
    ExtractFrustumPlanes(camera.GetWorldToClipMatrix(), planes);
    const bool billboards = m_Materials[kDetailBillboardWaving] != nullptr &&
                            m_Materials[kDetailBillboardWaving]->GetShader() != nullptr &&
                            m_Materials[kDetailBillboardWaving]->GetShader()->IsSupported();
    const float d2 = d * d;
    const int fromZ = collectDetailPatches ? minZ : 0, toZ = collectDetailPatches ? maxZ : n - 1;
    const int fromX = collectDetailPatches ? minX : 0, toX = collectDetailPatches ? maxX : n - 1;
    for (int z = fromZ; z <= toZ; ++z)
        for (int x = fromX; x <= toX; ++x)
        {
            if (database.IsPatchEmpty(x, z))
                continue;
            // Can be true on the full walk alone, as the collecting loops stop at maxX and maxZ.
            // Such a patch still gets its entry, but stays hidden.
            const bool outside = x > maxX || z > maxZ;
            for (int mode = billboards ? 0 : 1; mode < kModeCount; ++mode)
            {
                PatchCacheEntry& entry = GetPatchEntry(database, x, z, mode, density);
                if (entry.mesh == nullptr || outside)
                {
                    entry.visible = false;
                    continue;
                }
                // Mesh bounds are local to the terrain: the distance test uses the local camera
                // position c, while the frustum planes are in world space and need the box moved
                // by m_Position.
                const AABB& local = entry.mesh->GetBounds();
                entry.visible = local.SqrDistanceToPoint(c) <= d2 &&
                                AABB(local.GetCenter() + m_Position, local.GetExtent()).IntersectsFrustum(planes);
            }
        }

    const Transform& view = *camera.GetGameObject().GetTransformComponent();
    // Dropping the view-space z of world up leaves the part that lies in the screen plane, so the
    // up axis is as upright as the view allows. Looking straight down leaves nothing, and both
    // axes become zero.
    Vector3f up = view.InverseTransformDirection(Vector3f(0, 1, 0));
    up.z = 0.0f;
    up = DetailNormalizeOrZero(view.TransformDirection(up));
    const Vector3f back = view.TransformDirection(Vector3f(0, 0, -1));
    const Vector3f right = DetailNormalizeOrZero(Cross(back, up));
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        if (m_Materials[mode] == nullptr)
            continue;
        PropertyValueList block;
        block.SetFloat(names.maxDistanceSqr.index, d2);
        DetailSetVector(block, names.cameraPosition, c.x, c.y, c.z, 1.0f / d2);
        DetailSetVector(block, names.waveAndDistance, m_WaveTime, database.GetWavingGrassSpeed() * 0.4f,
                        mode == kDetailMeshVertexLit ? 0.0f : database.GetWavingGrassAmount() * 6.0f, d2);
        block.AddColor(names.wavingTint.index, database.GetWavingGrassTint());
        DetailSetVector(block, names.cameraRight, right.x, right.y, right.z, 0.0f);
        DetailSetVector(block, names.cameraUp, up.x, up.y, up.z, 0.0f);
        for (const auto& [key, entry] : m_Caches[mode])
        {
            if (!entry.visible || entry.mesh == nullptr)
                continue;
            MeshIntermediateRenderer* renderer = QueueMeshDraw(matrix, entry.mesh, m_Materials[mode]->GetInstanceID(),
                                                               layer, false, true, 0, &camera);
            if (renderer == nullptr)
                continue;
            renderer->SetPropertyBlock(&block.GetEntry(0), block.GetEntryCount(), int(sizeof(PropertyValueList::Entry)),
                                       block.GetWords(), block.GetWordCount());
            renderer->SetLightmapIndex(m_LightmapIndex);
        }
    }

    if (collectDetailPatches)
        for (int mode = 0; mode < kModeCount; ++mode)
            for (auto it = m_Caches[mode].begin(); it != m_Caches[mode].end();)
            {
                auto next = std::next(it);
                // Not stamped in this call: outside the window, empty by now or in a skipped mode.
                // At counter 41 an entry stamped 40 goes and one stamped 41 stays.
                if (it->second.lastUsed < m_FrameCounter)
                    Erase(mode, it);
                it = next;
            }
}
