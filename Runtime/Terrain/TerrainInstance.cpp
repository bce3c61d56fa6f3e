/*
 * Keeps a terrain's renderer sets, one per camera, in step with its asset. Change flags either act
 * at once in OnTerrainChanged or gather in m_PendingChanges until ApplyPendingChanges passes them
 * to the sets. GetOrCreateRenderers builds a set on first use and stamps its frame, and
 * GarbageCollectRenderers drops sets by that stamp. Edits made through this class change the asset
 * first and then the existing sets. The asset is held by instance ID and resolved on each use, so
 * methods that need it do nothing or return a neutral value when it is gone.
 */
#include "Runtime/Terrain/TerrainInstance.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/DetailPatchRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/TerrainTreeRenderer.h"

namespace
{
// Without a time manager the frame is 0.
int CurrentTerrainFrame()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}
} // namespace

Camera* GetCurrentTerrainCamera()
{
    CameraRegistry* registry = GetCameraRegistryPtr();
    return registry != nullptr ? registry->GetCurrentCamera() : nullptr;
}

// These members are defined here because the header only forward-declares the renderers, and
// unique_ptr needs the complete types to delete them.
TerrainCameraRenderers::TerrainCameraRenderers() = default;
TerrainCameraRenderers::~TerrainCameraRenderers()
{
    Destroy();
}
TerrainCameraRenderers::TerrainCameraRenderers(TerrainCameraRenderers&&) noexcept = default;
TerrainCameraRenderers& TerrainCameraRenderers::operator=(TerrainCameraRenderers&&) noexcept = default;

void TerrainCameraRenderers::Destroy()
{
    // Plain member destruction would run details, trees, heightmap; the explicit resets fix a
    // different order. On a moved-from set the pointers are already null and nothing happens.
    trees.reset();
    heightmap.reset();
    details.reset();
}

TerrainInstance::TerrainInstance(Orrin::GameObject* gameObject) : m_GameObject(gameObject) {}

TerrainInstance::~TerrainInstance()
{
    Flush();
}

TerrainData* TerrainInstance::GetTerrainData() const
{
    // No pointer is cached, so an asset that was unloaded or replaced cannot be reached through a
    // stale one.
    return ResolveTerrainData(m_TerrainData);
}

Orrin::Material* TerrainInstance::GetMaterialTemplate() const
{
    Object* object = ResolveObjectPPtr(materialTemplate);
    return object != nullptr && object->IsDerivedFrom(Orrin::Material::kClassID) ? static_cast<Orrin::Material*>(object)
                                                                                 : nullptr;
}

int TerrainInstance::GetLayer() const
{
    return m_GameObject != nullptr ? int(m_GameObject->GetLayer()) : 0;
}

bool TerrainInstance::OnEnable()
{
    TerrainData* data = GetTerrainData();
    // False has two meanings: the asset did not resolve, or the game object was already a user.
    return data != nullptr && data->AddUser(m_GameObject);
}

void TerrainInstance::OnDisable()
{
    // Only the user entry goes; the renderer sets stay until a flush or until they age out.
    if (TerrainData* data = GetTerrainData())
        data->RemoveUser(m_GameObject);
}

Vector3f TerrainInstance::GetPosition() const
{
    const Transform* transform = m_GameObject != nullptr ? m_GameObject->GetTransformComponent() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

void TerrainInstance::Flush()
{
    // Each set is destroyed explicitly, front to back, before the vector lets go of its storage.
    // Pointers handed out by GetOrCreateRenderers or GetRenderers are dead after this.
    for (TerrainCameraRenderers& set : m_Renderers)
        set.Destroy();
    m_Renderers.clear();
    m_Renderers.shrink_to_fit();
}

void TerrainInstance::SetLightmapIndex(int index)
{
    // Stored for sets made later and pushed into those that exist. The renderers are used without
    // null checks because a set enters m_Renderers only with all three made.
    m_LightmapIndex = index;
    for (TerrainCameraRenderers& set : m_Renderers)
    {
        set.heightmap->SetLightmapIndex(index);
        set.trees->SetLightmapIndex(index);
        set.details->SetLightmapIndex(index);
    }
}

void TerrainInstance::SetDetailObjectDensity(float density)
{
    // Clamped before the comparison, so going from 1 to 5 counts as no change and the detail
    // patches are not rebuilt.
    density = std::clamp(density, 0.0f, 1.0f);
    const bool changed = density != m_DetailObjectDensity;
    m_DetailObjectDensity = density;
    if (!changed)
        return;
    for (TerrainCameraRenderers& set : m_Renderers)
        set.details->ResetAllPatches();
}

float TerrainInstance::SampleHeight(const Vector3f& worldPosition) const
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return 0.0f;
    const Heightmap& heightmap = data->GetHeightmap();
    const Vector3f p = GetPosition();
    const Vector3f size = heightmap.GetSize();
    // Turns the world position into fractions of the terrain: x 350 over a terrain at 100 that is
    // 500 wide gives 0.5. The y of the given position plays no part.
    return heightmap.GetInterpolatedHeight((worldPosition.x - p.x) / size.x, (worldPosition.z - p.z) / size.z);
}

void TerrainInstance::ApplyDelayedHeightmapModification()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    std::vector<int> recomputed;
    // Fills the list with the patches that were out of date. If there were none, trees and
    // renderers are left alone.
    data->GetHeightmap().RecomputeInvalidPatches(recomputed);
    if (recomputed.empty())
        return;
    // Follows the patch update, so that trees are placed again once the heightmap is up to date.
    data->GetTreeDatabase().RecalculateTreePositions();
    for (TerrainCameraRenderers& set : m_Renderers)
    {
        set.heightmap->ReloadPrecomputedError();
        set.heightmap->ReloadBounds();
        set.details->ResetAllPatches();
    }
}

void TerrainInstance::AddTreeInstance(const TreeInstance& tree)
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    TreeDatabase& trees = data->GetTreeDatabase();
    // Has to be read before AddTree, which would make the list non-empty.
    const bool wasEmpty = trees.GetInstances().empty();
    if (!trees.AddTree(tree) || m_Renderers.empty())
        return;
    for (TerrainCameraRenderers& set : m_Renderers)
    {
        // With the first tree, each camera's tree renderer is built anew; later trees are added to
        // the existing one.
        if (wasEmpty)
            set.trees = std::make_unique<TerrainTreeRenderer>(&trees, GetPosition(), m_LightmapIndex);
        else
            set.trees->AddTree();
    }
}

int TerrainInstance::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex)
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return 0;
    const int removed = data->GetTreeDatabase().RemoveTrees(position, radius, prototypeIndex);
    // The database decides: if it removed nothing, no renderer is touched.
    if (removed == 0)
        return 0;
    for (TerrainCameraRenderers& set : m_Renderers)
        set.trees->RemoveTrees(Vector3f(position.x, position.y, 0.0f), radius, prototypeIndex);
    return removed;
}

void TerrainInstance::SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right,
                                   TerrainInstance* bottom)
{
    // Sets this side only; the neighbours are not told. The pointers are borrowed, never deleted
    // here.
    m_Left = left;
    m_Top = top;
    m_Right = right;
    m_Bottom = bottom;
}

void TerrainInstance::OnTerrainChanged(int flags)
{
    // Handled before the flush test, so both requests may come in one call.
    if ((flags & kTerrainRemoveDirtyDetailsImmediately) != 0)
        for (TerrainCameraRenderers& set : m_Renderers)
            set.details->DropDirtyPatches();
    if ((flags & kTerrainFlushEverythingImmediately) != 0)
    {
        // A flush drops every set, so the other flags of this call are not recorded; sets made
        // later start from the current asset.
        Flush();
        return;
    }
    // Flags add up between passes: 1 followed by 2 leaves 3 pending.
    m_PendingChanges |= flags;
}

void TerrainInstance::GarbageCollectRenderers()
{
    const int frame = CurrentTerrainFrame();
    for (size_t i = 0; i < m_Renderers.size();)
    {
        TerrainCameraRenderers& set = m_Renderers[i];
        // A set last used at frame 10 survives through frame 110 and goes at 111.
        if (set.camera == nullptr || frame - set.lastUsedFrame > kRendererLifetimeFrames)
        {
            // Destroyed before the erase, because erasing moves later sets down over this one and
            // would otherwise free its renderers in member order.
            set.Destroy();
            m_Renderers.erase(m_Renderers.begin() + ptrdiff_t(i));
            continue;
        }
        // Advances only when nothing was erased, since an erase brings the next set to the same
        // index.
        ++i;
    }
}

void TerrainInstance::ApplyPendingChanges()
{
    // A height change (1) reloads trees, then details, then the heightmap; a tree change (2)
    // reloads trees only; a delayed height update (4) refreshes just the precomputed error. Bits
    // with no branch here are cleared along with the rest.
    const int pending = m_PendingChanges;
    if ((pending & kTerrainDelayedHeightmapUpdate) != 0)
        for (TerrainCameraRenderers& set : m_Renderers)
            set.heightmap->ReloadPrecomputedError();
    if ((pending & (kTerrainHeightmap | kTerrainTreeInstances)) != 0)
        for (TerrainCameraRenderers& set : m_Renderers)
            set.trees->ReloadTrees();
    if ((pending & kTerrainHeightmap) != 0)
    {
        for (TerrainCameraRenderers& set : m_Renderers)
            set.details->ResetAllPatches();
        for (TerrainCameraRenderers& set : m_Renderers)
            set.heightmap->ReloadAll();
    }
    m_PendingChanges = 0;
}

TerrainCameraRenderers* TerrainInstance::GetOrCreateRenderers()
{
    Camera* camera = GetCurrentTerrainCamera();
    // Layer 8 is tested as bit 256 of the culling mask.
    if (camera == nullptr || (camera->GetCullingMask() & (1u << GetLayer())) == 0)
        return nullptr;
    const int frame = CurrentTerrainFrame();
    for (TerrainCameraRenderers& set : m_Renderers)
    {
        if (set.camera != camera)
            continue;
        // A set whose heightmap renderer no longer finds its asset is out of date, and all sets go
        // with it. The break is required, as Flush empties the vector being walked; a new set is
        // then built below.
        if (set.heightmap->GetTerrainData() != nullptr)
        {
            set.lastUsedFrame = frame;
            return &set;
        }
        Flush();
        break;
    }
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return nullptr;
    const Vector3f position = GetPosition();
    TerrainCameraRenderers set;
    set.camera = camera;
    set.heightmap = std::make_unique<TerrainRenderer>(m_TerrainData, position, m_LightmapIndex);
    // The tree renderer gets a pointer to the database inside the asset, while the other two get
    // the asset's ID.
    set.trees = std::make_unique<TerrainTreeRenderer>(&data->GetTreeDatabase(), position, m_LightmapIndex);
    set.details = std::make_unique<DetailPatchRenderer>(m_TerrainData, position, m_LightmapIndex);
    set.lastUsedFrame = frame;
    m_Renderers.reserve(m_Renderers.size() + 1);
    m_Renderers.push_back(std::move(set));
    // Points into the vector, so it holds only until a set is added or removed.
    return &m_Renderers.back();
}

TerrainRenderer* TerrainInstance::GetRenderers()
{
    Camera* camera = GetCurrentTerrainCamera();
    if (camera == nullptr || (camera->GetCullingMask() & (1u << GetLayer())) == 0)
        return nullptr;
    // Does not stamp the frame, so asking here does not prolong the set's life.
    return GetRenderersFor(camera);
}

TerrainRenderer* TerrainInstance::GetRenderersFor(Camera* camera)
{
    // Matches by camera alone, without the layer test of GetRenderers.
    for (TerrainCameraRenderers& set : m_Renderers)
        if (set.camera == camera)
            return set.heightmap.get();
    return nullptr;
}
