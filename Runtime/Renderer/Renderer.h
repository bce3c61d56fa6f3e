#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Core/Component.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class Transform;
class PropertyValueList;
namespace Orrin
{
class Material;
}

// The base of every renderer component. It keeps its node in the renderer scene in step with its enabled and
// active state (joining only at the per-frame flush, leaving at once), owns the material list, the static
// batching subsets and the sorting key, computes the world matrix and bounds culling reads, and turns
// visibility changes into "OnBecameVisible" and "OnBecameInvisible".
class Renderer : public Orrin::Component, public BaseRenderer
{
    DECLARE_OBJECT_CLASS(Renderer, Orrin::Component, 25)
    DECLARE_TRANSFER_FUNCTIONS()

    Renderer(MemLabelId label, ObjectCreationMode mode, RendererType type);
    ~Renderer() override;

    // Registers the transform and layer handlers.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    // BaseRenderer.
    void BecameVisible() override;
    void BecameInvisible() override;
    int GetLayer() const override;
    int GetMaterialCount() const override { return int(m_Materials.size()); }
    int GetMaterialID(int index) const override;
    int GetSubsetIndex(int materialIndex) const override;
    void UpdateTransformInfo() override;
    void SetSceneHandle(int handle) override { m_SceneHandle = handle; }

    // Subclasses compute the local bounds into m_TransformInfo.localAABB.
    virtual void UpdateLocalAABB() {}
    virtual void SetSubsetIndex(int index, int value);
    // Per-frame work before joining or refreshing the scene node; subclasses end with the base's.
    virtual void UpdateRenderer();

    void SetMaterialCount(int count);
    void SetMaterialAtIndex(int index, int materialInstanceID);
    Orrin::Material* GetMaterial(int index) const;
    const std::vector<PPtr<Orrin::Material>>& GetMaterials() const { return m_Materials; }
    int GetLightProbeAnchorInstanceID() const { return m_LightProbeAnchor.GetInstanceID(); }
    // This renderer's own copy of the material, made on first use.
    Orrin::Material* GetInstantiatedMaterial(int index, bool allowOutsidePlay);

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool GetRenderable() const { return m_Renderable; }
    void SetRenderable(bool renderable);
    bool ShouldBeInScene() const;
    bool IsInScene() const { return m_SceneHandle != -1; }
    int GetSceneHandle() const override { return m_SceneHandle; }
    bool IsInUpdateList() const { return m_InUpdateList; }
    void SetInUpdateList(bool linked);
    void SetBoundsDirty();
    void SetTransformDirty() { m_TransformDirty = true; }
    void TransformChanged();
    void RemoveFromScene();
    void UpdateSceneNode();
    void UpdateSceneGroupInfo();
    void UpdateSceneLayer();
    Transform& GetTransform();

    PropertyValueList& GetOrCreateCustomProperties();
    // Recomputes the custom-properties hash after the block changed.
    void CustomPropertiesChanged();

    bool IsStaticBatched() const { return !m_SubsetIndices.empty(); }
    const std::vector<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }
    void ClearSubsetIndices();
    void SetStaticBatchRoot(int transformInstanceID) { m_StaticBatchRoot.SetInstanceID(transformInstanceID); }

    bool GetUseLightProbes() const override { return m_UseLightProbes; }
    void SendWillRenderObject() override;
    void SetUseLightProbes(bool value) { m_UseLightProbes = value; }
    Vector3f GetLightProbePosition(const Vector3f& fallback) const override;

    uint32_t GetSortingLayerID() const;
    int GetSortingLayerIndex() const { return m_SortingLayerIndex; }
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order);

    bool IsVisible() const { return m_IsVisible; }

    // Joins the queued renderers to the scene or takes them out; once per frame before rendering.
    static void FlushUpdateList();
    static bool IsUpdateListEmpty();

private:
    void SyncSubsetIndices();
    void UpdateSortingKey();

    int32_t m_SceneHandle = -1;
    Renderer* m_UpdatePrev = nullptr;
    Renderer* m_UpdateNext = nullptr;
    bool m_InUpdateList = false;
    std::vector<PPtr<Orrin::Material>> m_Materials;
    std::vector<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    PropertyValueList* m_OwnedProperties = nullptr;
    bool m_Enabled = true;
    bool m_Renderable = true;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    int16_t m_SortingLayerIndex = 0;
};

// Keeps the renderer scene current: the player runs it once per frame before rendering.
void FlushRendererUpdates();
// Runs first in every flush: the particle module finishes its frame's jobs there, whose results are the bounds of
// its renderers.
using RendererFlushHook = void (*)();
void SetRendererFlushHook(RendererFlushHook hook);
