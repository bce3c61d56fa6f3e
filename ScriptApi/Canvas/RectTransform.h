#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Transform/Transform.h"

// OrrinEngine.RectTransform: the script face of a UI element's rect transform. Its values live in the engine
// object; the getters and setters are internal calls passing the vectors by reference.

namespace OrrinEngine
{
class RectTransform;

class ReapplyDrivenProperties : public ScriptRuntime::DelegateOf<void(RectTransform*)>
{
    SCRIPT_CLASS(ReapplyDrivenProperties)
};

#define ORRIN_ENUM_DrivenTransformProperties(ENTRY) \
    ENTRY(None, 0) ENTRY(All, -1) ENTRY(AnchoredPositionX, 2) ENTRY(AnchoredPositionY, 4) \
    ENTRY(AnchoredPositionZ, 8) ENTRY(Rotation, 16) ENTRY(ScaleX, 32) ENTRY(ScaleY, 64) ENTRY(ScaleZ, 128) \
    ENTRY(AnchorMinX, 256) ENTRY(AnchorMinY, 512) ENTRY(AnchorMaxX, 1024) ENTRY(AnchorMaxY, 2048) \
    ENTRY(SizeDeltaX, 4096) ENTRY(SizeDeltaY, 8192) ENTRY(PivotX, 16384) ENTRY(PivotY, 32768) \
    ENTRY(AnchoredPosition, 6) ENTRY(AnchoredPosition3D, 14) ENTRY(Scale, 224) ENTRY(AnchorMin, 768) \
    ENTRY(AnchorMax, 3072) ENTRY(Anchors, 3840) ENTRY(SizeDelta, 12288) ENTRY(Pivot, 49152)
enum class DrivenTransformProperties : int32_t
{
    ORRIN_ENUM_DrivenTransformProperties(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DrivenTransformProperties);

// RectTransform.Edge and RectTransform.Axis.
#define ORRIN_ENUM_RectTransformEdge(ENTRY) ENTRY(Left, 0) ENTRY(Right, 1) ENTRY(Top, 2) ENTRY(Bottom, 3)
enum class RectTransformEdge : int32_t
{
    ORRIN_ENUM_RectTransformEdge(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RectTransformEdge);
#define ORRIN_ENUM_RectTransformAxis(ENTRY) ENTRY(Horizontal, 0) ENTRY(Vertical, 1)
enum class RectTransformAxis : int32_t
{
    ORRIN_ENUM_RectTransformAxis(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RectTransformAxis);

class RectTransform : public Transform
{
    SCRIPT_CLASS(RectTransform)
public:
    using Edge = RectTransformEdge;
    using Axis = RectTransformAxis;

    RectTransform() {}

    Rect get_rect();
    Vector2 get_anchorMin();
    void set_anchorMin(Vector2 value);
    Vector2 get_anchorMax();
    void set_anchorMax(Vector2 value);
    Vector2 get_anchoredPosition();
    void set_anchoredPosition(Vector2 value);
    Vector2 get_sizeDelta();
    void set_sizeDelta(Vector2 value);
    Vector2 get_pivot();
    void set_pivot(Vector2 value);

    static void add_reapplyDrivenProperties(ReapplyDrivenProperties* handler);
    static void remove_reapplyDrivenProperties(ReapplyDrivenProperties* handler);
    // The engine calls it when a rect transform wakes or is deactivated.
    static void SendReapplyDrivenProperties(RectTransform* driven);

    // Lower left, upper left, upper right, lower right; a null or short array is refused with an error.
    void GetLocalCorners(ScriptRuntime::ArrayOf<Vector3>* fourCornersArray);
    void GetWorldCorners(ScriptRuntime::ArrayOf<Vector3>* fourCornersArray);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    static ReapplyDrivenProperties* reapplyDrivenProperties;

private:
    Vector2 GetParentSize();
};

// Layout components keep one; nothing here locks the driven properties against editing.
struct DrivenRectTransformTracker
{
    void Add(Object* driver, RectTransform* rectTransform, DrivenTransformProperties drivenProperties)
    {
        (void)driver, (void)rectTransform, (void)drivenProperties;
    }
    void Clear() {}
};
SCRIPT_STRUCT(DrivenRectTransformTracker);

class Camera;
class Canvas;

// Screen points in rect transforms, point tests, pixel snapping and layout mirroring.
class RectTransformUtility : public System::Object
{
    SCRIPT_CLASS(RectTransformUtility)
public:
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam);
    static Vector2 PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas);
    static Rect PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);
    static Ray ScreenPointToRay(Camera* cam, Vector2 screenPos);
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                   Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                   Vector2& localPoint);
    static void FlipLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning, bool recursive);
    static void FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive);

private:
    static Vector2 GetTransposed(Vector2 input) { return Vector2(input.y, input.x); }
};
} // namespace OrrinEngine
