#pragma once

#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

struct LODGroup;
class PropertyValueList;
struct VertexChannelMap;

// Renderer kinds; the draw batcher groups items by them.
enum RendererType : uint8_t
{
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererSprite = 4,
    kRendererTrail = 6,
    kRendererParticleSystem = 8,
    kRendererIntermediate = 9,
};

// The world data culling and the render loops read of a renderer.
struct TransformInfo
{
    Matrix4x4f worldMatrix = Matrix4x4f::identity;
    AABB worldAABB = AABB::zero;
    AABB localAABB = AABB::zero;
    float invScale = 1.0f;
    int32_t transformType = 0;
};

// What culling, shadows and the render loops see of every drawable: shared flags, cached transform and
// bounds, the sorting word and an optional block of per-renderer shader values.
class BaseRenderer
{
public:
    explicit BaseRenderer(RendererType type);
    virtual ~BaseRenderer();

    virtual void Render(int subsetIndex, const VertexChannelMap& channels) = 0;
    virtual void UpdateTransformInfo() = 0;
    virtual void BecameVisible() { m_IsVisible = true; }
    virtual void BecameInvisible() { m_IsVisible = false; }
    virtual int GetLayer() const = 0;
    virtual float GetSortingFudge() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    // Instance id of the material (0 for none).
    virtual int GetMaterialID(int index) const = 0;
    virtual int GetSubsetIndex(int materialIndex) const { return materialIndex; }
    virtual int GetStaticBatchIndex() const { return 0; }
    virtual int GetMeshBatchKey() const { return 0; }
    virtual int16_t GetDistanceSortingOrder() const { return 0; }
    virtual bool GetUseLightProbes() const { return false; }
    // Sends "OnWillRenderObject" to the renderer's game object, for one that has one.
    virtual void SendWillRenderObject() {}
    // Where light probes are sampled: the anchor's position when the renderer has one, else the fallback.
    virtual Vector3f GetLightProbePosition(const Vector3f& fallback) const { return fallback; }
    // The renderer scene moved this renderer's node.
    virtual void SetSceneHandle(int /*handle*/) {}
    // The node index, -1 when not in the scene.
    virtual int GetSceneHandle() const { return -1; }
    // Marks of changes that culling applies before it copies the transform information.
    bool IsTransformOrBoundsDirty() const { return m_TransformDirty || m_BoundsDirty; }
    void ClearTransformAndBoundsDirty() { m_TransformDirty = m_BoundsDirty = false; }
    // Set by culling on the light pre-pass path: a material of the renderer needs forward lighting.
    bool GetNeedsForward() const { return m_NeedsForward; }
    void SetNeedsForward(bool value) { m_NeedsForward = value; }

    // Refreshes the transform information first when it is dirty.
    const AABB& GetWorldAABB();
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }
    // 255 is answered as -1.
    int GetLightmapIndex() const { return m_LightmapIndex == 255 ? -1 : m_LightmapIndex; }
    // -1 stores 255; values outside 0-255 store 255 with an error.
    void SetLightmapIndex(int index);
    bool IsLightmapped() const { return m_LightmapIndex < 254; }
    bool HasLightmapIndex() const { return m_LightmapIndex != 255; }
    RendererType GetRendererType() const { return RendererType(m_RendererType); }
    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool value) { m_CastShadows = value; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool value) { m_ReceiveShadows = value; }
    bool IsVisibleInScene() const { return m_IsVisible; }
    PropertyValueList* GetCustomProperties() const { return m_CustomProperties; }
    uint32_t GetCustomPropertiesHash() const { return m_CustomPropertiesHash; }
    // Owners call it after changing their property block: a hash over its value words (0 without a block).
    void ComputeCustomPropertiesHash(const uint32_t* words, int wordCount);
    int32_t GetSortingData() const { return m_SortingData; }
    // One-frame renderers take their key from what queued them (a canvas's sorting order and layer).
    void SetSortingData(int32_t value) { m_SortingData = value; }
    const Vector4f& GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }
    // The probe cell the last interpolation found this renderer in, where the next walk starts.
    int GetLightProbeCellIndex() const { return m_LightProbeCellIndex; }
    void SetLightProbeCellIndex(int cell) { m_LightProbeCellIndex = cell; }
    // The level-of-detail group the renderer belongs to, or null.
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

protected:
    Vector4f m_LightmapTilingOffset;
    uint8_t m_RendererType;
    uint8_t m_LightmapIndex = 255;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    bool m_IsVisible = false;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;
    bool m_NeedsForward = false;
    TransformInfo m_TransformInfo;
    PropertyValueList* m_CustomProperties = nullptr;
    uint32_t m_CustomPropertiesHash = 0;
    int32_t m_SortingData = 0;
    int32_t m_LightProbeCellIndex = -1;
    LODGroup* m_LODGroup = nullptr;
};

// Loads the world matrix and its transform type into the device.
void SetDeviceWorldMatrix(const Matrix4x4f& matrix, int transformType);
