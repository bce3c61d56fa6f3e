#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class DetailPatchRenderer;
class TerrainData;
class TerrainRenderer;
class TerrainTreeRenderer;
struct TreeInstance;
namespace Orrin
{
class GameObject;
class Material;
} // namespace Orrin

// The renderers one camera draws a terrain with, and the frame it last did.
struct TerrainCameraRenderers
{
    Camera* camera = nullptr;
    std::unique_ptr<TerrainRenderer> heightmap;
    std::unique_ptr<TerrainTreeRenderer> trees;
    std::unique_ptr<DetailPatchRenderer> details;
    int lastUsedFrame = 0;

    TerrainCameraRenderers();
    ~TerrainCameraRenderers();
    TerrainCameraRenderers(TerrainCameraRenderers&&) noexcept;
    TerrainCameraRenderers& operator=(TerrainCameraRenderers&&) noexcept;
    // The tree renderer, the heightmap renderer and the detail renderer, in this order.
    void Destroy();
};

// The native side of the script component OrrinEngine.Terrain: the drawing settings, the terrain asset, the
// game object, the neighbours, the changes announced since the last frame, and one set of renderers per camera
// that has drawn the terrain. Main thread.
class TerrainInstance
{
public:
    static constexpr int kRendererLifetimeFrames = 100;

    explicit TerrainInstance(Orrin::GameObject* gameObject);
    ~TerrainInstance();
    TerrainInstance(const TerrainInstance&) = delete;
    TerrainInstance& operator=(const TerrainInstance&) = delete;

    // True when the game object was newly made a user of the terrain asset.
    bool OnEnable();
    void OnDisable();
    Vector3f GetPosition() const;
    void Flush();
    void SetLightmapIndex(int index);
    void SetDetailObjectDensity(float density);
    // Above the terrain's origin, in world units; the terrain's own height is not added.
    float SampleHeight(const Vector3f& worldPosition) const;
    void ApplyDelayedHeightmapModification();
    void AddTreeInstance(const TreeInstance& tree);
    // The number of trees removed.
    int RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);
    void SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right, TerrainInstance* bottom);
    void OnTerrainChanged(int flags);

    // The terrain manager's per-camera pass.
    void GarbageCollectRenderers();
    void ApplyPendingChanges();
    // The current camera's renderers, made when the camera sees the layer and the asset resolves; else null.
    TerrainCameraRenderers* GetOrCreateRenderers();
    // The current camera's heightmap renderer, never made here.
    TerrainRenderer* GetRenderers();
    // The heightmap renderer of a camera's set, or null.
    TerrainRenderer* GetRenderersFor(Camera* camera);

    TerrainData* GetTerrainData() const;
    int GetTerrainDataID() const { return m_TerrainData; }
    void SetTerrainDataID(int instanceID) { m_TerrainData = instanceID; }
    Orrin::GameObject* GetGameObject() const { return m_GameObject; }
    int GetLayer() const;
    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    void SetLastPosition(const Vector3f& position) { m_LastPosition = position; }
    Orrin::Material* GetMaterialTemplate() const;
    TerrainInstance* GetLeftNeighbor() const { return m_Left; }
    TerrainInstance* GetRightNeighbor() const { return m_Right; }
    TerrainInstance* GetTopNeighbor() const { return m_Top; }
    TerrainInstance* GetBottomNeighbor() const { return m_Bottom; }
    const std::vector<TerrainCameraRenderers>& GetRendererSets() const { return m_Renderers; }
    int GetPendingChanges() const { return m_PendingChanges; }

    // Settings; the three flags are kept as 0 or 1.
    float heightmapPixelError = 5.0f;
    int heightmapMaximumLOD = 0;
    float basemapDistance = 1000.0f;
    float treeDistance = 5000.0f;
    float treeBillboardDistance = 50.0f;
    float treeCrossFadeLength = 5.0f;
    int treeMaximumFullLODCount = 50;
    float detailObjectDistance = 80.0f;
    bool castShadows = true;
    bool drawTreesAndFoliage = true;
    bool collectDetailPatches = true;
    int materialTemplate = 0;
    int editorRenderFlags = 7;

    int GetLightmapIndex() const { return m_LightmapIndex; }
    // Nothing keeps another size: scripts read their own field.
    int GetLightmapSize() const { return m_LightmapSize; }
    float GetDetailObjectDensity() const { return m_DetailObjectDensity; }

private:
    int m_TerrainData = 0;
    Vector3f m_LastPosition{0, 0, 0};
    Orrin::GameObject* m_GameObject;
    int m_LightmapIndex = -1;
    int m_LightmapSize = 1024;
    float m_DetailObjectDensity = 1.0f;
    TerrainInstance* m_Left = nullptr;
    TerrainInstance* m_Right = nullptr;
    TerrainInstance* m_Bottom = nullptr;
    TerrainInstance* m_Top = nullptr;
    int m_PendingChanges = 0;
    std::vector<TerrainCameraRenderers> m_Renderers;
};

// The camera the registry names as being rendered, or null.
Camera* GetCurrentTerrainCamera();
