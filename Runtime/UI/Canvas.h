#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/UI/CanvasElements.h"

class Camera;
class Transform;
struct MessagePayload;
namespace Orrin
{
class Material;
}

namespace UI
{
class RectTransform;

enum RenderMode : int32_t
{
    kScreenSpaceOverlay = 0,
    kScreenSpaceCamera = 1,
    kWorldSpace = 2,
};

// Turns the UI elements below it into batches: over the screen, in front of one camera or in the world. A
// canvas under another is nested and draws inside it, unless it overrides sorting; a root overlay or camera
// canvas sizes its rect transform to the screen. Elements are re-collected after hierarchy changes and batches
// rebuilt only when marked dirty, at the moment the canvas is drawn. Main thread only.
class Canvas : public Behaviour
{
    DECLARE_OBJECT_CLASS(Canvas, Behaviour, 223)
    DECLARE_TRANSFER_FUNCTIONS()

    Canvas(MemLabelId label, ObjectCreationMode mode);
    ~Canvas() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The root's mode; a camera-mode root without a camera counts as overlay.
    int GetRenderMode() const;
    bool GetPixelPerfect() const;
    Canvas* GetRootCanvas();
    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    bool IsRootCanvas() const { return m_ParentCanvas == nullptr; }
    Camera* GetCamera() const;
    // The root's camera.
    Camera* GetWorldCamera();
    float GetScaleFactor() const;
    void SetScaleFactor(float value);
    float GetReferencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float value);
    int GetSortingOrder() const { return m_SortingOrder; }
    int GetCachedSortingLayerValue() const { return m_CachedSortingLayerValue; }
    float GetPlaneDistance() const { return m_PlaneDistance; }
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    int GetRawRenderMode() const { return m_RenderMode; }

    // Settings as the data or a test sets them; the consistency check settles what they imply.
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    void SetCamera(Camera* camera);
    void SetPlaneDistance(float distance) { m_PlaneDistance = distance; }
    void SetSortingOrder(int order) { m_SortingOrder = int16_t(order); }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }
    void SetPixelPerfect(bool value) { m_PixelPerfect = value; }
    void SetOverridePixelPerfect(bool value) { m_OverridePixelPerfect = value; }

    // Product of the enabled canvas groups from start up to (not including) stop, times the incoming alpha.
    static float ApplyGroupAlpha(Transform* start, Transform* stop, float alpha);
    float GetInheritedAlpha();

    // Pending changes applied and batches rebuilt as needed; true when there is a batch.
    bool SyncBatches();
    void CollectElements();
    // The bounds of this canvas's batches and its nested canvases, in canvas space.
    AABB GetBounds();
    void UpdateCanvasRectTransform(bool updateFlag);
    // Places a camera canvas in front of its camera; adds the change bits (1 position, 2 rotation).
    void UpdateCameraPlacement(int& changeMask);
    void UpdateParentCanvas();
    void OnTransformChanged(int mask);
    Matrix4x4f GetOverlayProjection();
    void CacheWorldToLocal();
    const Matrix4x4f& GetWorldToLocal() const { return m_WorldToLocal; }

    const BatchTable& GetBatches() const { return m_Batches; }
    const std::vector<Canvas*>& GetNestedCanvases() const { return m_NestedCanvases; }
    CanvasElementList& GetElementList() { return m_ElementList; }
    void SetHierarchyDirty() { m_HierarchyDirty = true; }
    void SetBatchesDirty() { m_BatchesDirty = true; }
    bool IsHierarchyDirty() const { return m_HierarchyDirty; }
    bool AreBatchesDirty() const { return m_BatchesDirty; }
    // Up the parent chain: the flag on each, stopping after the first that holds element records.
    void SetHierarchyDirtyUpToFirstWithElements();
    void SetBoundsDirtyUpwards();

    static bool CompareNestedCanvases(const Canvas* a, const Canvas* b);
    // The shared materials over "UI/Default" and "UI/Default Font", made on first use.
    static Orrin::Material* GetDefaultCanvasMaterial();
    static Orrin::Material* GetDefaultCanvasTextMaterial();

private:
    void OnTransformChangedMessage(MessagePayload& payload);
    void OnCanvasHierarchyChanged();
    void BroadcastToHierarchy(const struct EngineMessage& message);
    void MakeNestedCanvasElement(Canvas& nested, ElementRecord& record);
    void AssignRenderOrder(int& depth);
    void MarkRenderersMoved(Transform& transform);

    int32_t m_RenderMode = kWorldSpace;
    PPtr<Camera> m_Camera;
    Matrix4x4f m_OverlayProjection;
    Matrix4x4f m_WorldToLocal;
    CanvasElementList m_ElementList;
    bool m_BatchesDirty = false;
    bool m_HierarchyDirty = false;
    BatchTable m_Batches;
    Canvas* m_ParentCanvas = nullptr;
    float m_OrderInParent = 0;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
    bool m_PixelPerfect = false;
    bool m_OverridePixelPerfect = false;
    bool m_ReceivesEvents = true;
    float m_PlaneDistance = 100.0f;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    MinMaxAABB m_Bounds;
    bool m_BoundsDirty = true;
    int16_t m_CachedSortingLayerValue = 0;
    std::vector<Canvas*> m_NestedCanvases;
};
} // namespace UI
