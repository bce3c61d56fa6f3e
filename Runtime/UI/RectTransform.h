#pragma once

#include <cstdint>

#include "Runtime/Core/Transform.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class Camera;
namespace UI
{
class Canvas;

// The transform of a UI element: a rectangle laid out against the parent's rectangle by two anchors, an
// anchored position, a size delta and a pivot. The rectangle (relative to the pivot) drives the local x and y;
// a script that moves the local position moves the anchored position instead. Main thread only.
class RectTransform : public Transform
{
    DECLARE_OBJECT_CLASS(RectTransform, Transform, 224)
    DECLARE_TRANSFER_FUNCTIONS()

    RectTransform(MemLabelId label, ObjectCreationMode mode);
    ~RectTransform() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    uint32_t ComputeMessageMask() override { return 8u; }
    void StoreMessageMask(uint32_t) override { Transform::StoreMessageMask(8u); }
    void Deactivate(DeactivateOperation operation) override;

    // A rect of four zeros counts as not computed yet.
    const Rectf& GetRect();
    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    // Each ignores a value within max(0.000001 x magnitude, 0.00008) of the stored one.
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    Rectf CalculateRectInParentSpace();
    Vector3f CalculateLocalPosition(const Rectf& inParent) const;
    // Bit 1: the local position moved; bit 2: the rectangle changed.
    int UpdateRectTransform();
    // The update, then the children's and the dimension messages, deepest first.
    void UpdateAndNotify();
    void OnTransformChanged(int mask);
    void SendReapplyDrivenProperties();
    void ResetToSprite();
    // Called by the canvas's screen-filling step; the canvas drives nothing here.
    void SetDrivenByCanvas(Canvas*) {}
    void SetDrivenProperties(int) {}

    static bool ApproximatelyEqual(const Vector2f& a, const Vector2f& b);

protected:
    void RecordLayoutForParentChange() override;
    void RestoreLayoutAfterParentChange() override;

private:
    void OnTransformChangedMessage(MessagePayload& payload);
    void SetVector(Vector2f& field, const Vector2f& value);
    static void UpdateChildren(Transform& transform);

    Rectf m_Rect = Rectf(0, 0, 0, 0);
    Vector2f m_AnchorMin = Vector2f(0.5f, 0.5f);
    Vector2f m_AnchorMax = Vector2f(0.5f, 0.5f);
    Vector2f m_AnchoredPosition = Vector2f(0, 0);
    Vector2f m_SizeDelta = Vector2f(100, 100);
    Vector2f m_Pivot = Vector2f(0.5f, 0.5f);
    // Captured before a re-parent that keeps the world position.
    Rectf m_CapturedRect = Rectf(0, 0, 0, 0);
    Vector3f m_CapturedPosition = Vector3f(0, 0, 0);
};

// The object when it is a rect transform (or derives from one), else null.
RectTransform* AsRectTransform(Object* object);

// Whether the screen point lies in the rect transform's world quad: through the camera's ray, or in world x and
// y without a camera. A null rect transform contains every point.
bool RectangleContainsScreenPoint(const Vector2f& screenPoint, RectTransform* rect, Camera* camera);
// The point of the element's space snapped to whole pixels of the canvas; unchanged where snapping has no meaning.
Vector2f PixelAdjustPoint(const Vector2f& point, Transform* elementTransform, Canvas* canvas);
Rectf PixelAdjustRect(RectTransform* rect, Canvas* canvas);
} // namespace UI
