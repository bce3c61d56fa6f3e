/*
 * Reads and writes the engine's rect transform values through internal calls, and builds the
 * layout arithmetic on top of them in script-side code. The layout methods hold no copy of those
 * values: they read a vector, change one component or swap the two, and write it back, so the
 * other axis keeps its value. The utility class turns screen points into rays, then into points on
 * a rectangle's plane, then into local points, each step using the one before. A single static
 * delegate carries the reapply notification to its subscribers. The closing blocks register the
 * types with the script runtime.
 */
#include "ScriptApi/Canvas/RectTransform.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Debug.h"

namespace OrrinEngine
{
// Name has to be a string literal, because it is joined to the class prefix at compile time; the
// full text, parameter types included, is the key of the call.
#define RECT_TRANSFORM_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.RectTransform::" Name)
using GetVector2 = void (*)(RectTransform*, Vector2*);

// Shared by every RectTransform, and null while nobody is subscribed.
ReapplyDrivenProperties* RectTransform::reapplyDrivenProperties = nullptr;

namespace
{
// Returns a reference so that callers can change one component in place. Axis 0 is x; any other
// value means y.
float& At(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
// The const overload also accepts temporaries, as in At(get_pivot(), axis).
float At(const Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
} // namespace

Rect RectTransform::get_rect()
{
    Rect value;
    RECT_TRANSFORM_CALL(void (*)(RectTransform*, Rect*), "INTERNAL_get_rect(OrrinEngine.Rect&)")(this, &value);
    return value;
}

// Defines the getter and setter of one Vector2 property. Both internal calls take a pointer to a
// vector, so the GetVector2 type serves the setter as well, which passes the address of its own
// by-value parameter.
#define RECT_TRANSFORM_PROPERTY(Name)                                                                  \
    Vector2 RectTransform::get_##Name()                                                                \
    {                                                                                                  \
        Vector2 value;                                                                                 \
        RECT_TRANSFORM_CALL(GetVector2, "INTERNAL_get_" #Name "(OrrinEngine.Vector2&)")(this, &value); \
        return value;                                                                                  \
    }                                                                                                  \
    void RectTransform::set_##Name(Vector2 value)                                                      \
    {                                                                                                  \
        RECT_TRANSFORM_CALL(GetVector2, "INTERNAL_set_" #Name "(OrrinEngine.Vector2&)")(this, &value); \
    }
RECT_TRANSFORM_PROPERTY(anchorMin)
RECT_TRANSFORM_PROPERTY(anchorMax)
RECT_TRANSFORM_PROPERTY(anchoredPosition)
RECT_TRANSFORM_PROPERTY(sizeDelta)
RECT_TRANSFORM_PROPERTY(pivot)
#undef RECT_TRANSFORM_PROPERTY

void RectTransform::add_reapplyDrivenProperties(ReapplyDrivenProperties* handler)
{
    // Combine returns the joined delegate instead of changing its arguments, so the result has to
    // be stored back.
    reapplyDrivenProperties =
        static_cast<ReapplyDrivenProperties*>(System::Delegate::Combine(reapplyDrivenProperties, handler));
}

void RectTransform::remove_reapplyDrivenProperties(ReapplyDrivenProperties* handler)
{
    // Removing the last handler leaves null here, which SendReapplyDrivenProperties tests for.
    reapplyDrivenProperties =
        static_cast<ReapplyDrivenProperties*>(System::Delegate::Remove(reapplyDrivenProperties, handler));
}

void RectTransform::SendReapplyDrivenProperties(RectTransform* driven)
{
    // The local keeps the delegate being run the same even if a handler subscribes or unsubscribes
    // during the call.
    if (ReapplyDrivenProperties* handler = reapplyDrivenProperties)
        handler->Invoke(driven);
}

void RectTransform::GetLocalCorners(ScriptRuntime::ArrayOf<Vector3>* corners)
{
    // Elements past the fourth in a longer array are left untouched.
    if (corners == nullptr || corners->get_Length() < 4)
    {
        Debug::LogError(System::String::New("Calling GetLocalCorners with an array that is null or has less than 4 elements."));
        return;
    }
    // A rectangle with its minimum at (-50, -25) and size 100 by 50 gives (-50, -25), (-50, 25),
    // (50, 25), (50, -25), with z at 0.
    const Rect r = get_rect();
    (*corners)[0] = Vector3(r.m_XMin, r.m_YMin, 0);
    (*corners)[1] = Vector3(r.m_XMin, r.m_YMin + r.m_Height, 0);
    (*corners)[2] = Vector3(r.m_XMin + r.m_Width, r.m_YMin + r.m_Height, 0);
    (*corners)[3] = Vector3(r.m_XMin + r.m_Width, r.m_YMin, 0);
}

void RectTransform::GetWorldCorners(ScriptRuntime::ArrayOf<Vector3>* corners)
{
    // Tested here as well as in GetLocalCorners: that method only logs and returns, and the loop
    // below would then index a bad array.
    if (corners == nullptr || corners->get_Length() < 4)
    {
        Debug::LogError(System::String::New("Calling GetWorldCorners with an array that is null or has less than 4 elements."));
        return;
    }
    // The caller's array doubles as scratch space: it first holds the local corners, which are
    // then converted one by one in place.
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i)
        (*corners)[i] = TransformPoint((*corners)[i]);
}

// Pins both anchors to the chosen parent edge, so that sizeDelta on that axis equals the size,
// then places the pivot so the rectangle's near side lies inset units inside the edge.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    // Top and right are the edges at anchor 1, where moving inwards means a negative offset.
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 v = get_anchorMin();
    At(v, axis) = anchor;
    set_anchorMin(v);
    v = get_anchorMax();
    At(v, axis) = anchor;
    set_anchorMax(v);
    v = get_sizeDelta();
    At(v, axis) = size;
    set_sizeDelta(v);
    v = get_anchoredPosition();
    // The pivot's distance from the edge is the inset plus the part of the size between them. For
    // size 100, inset 10 and pivot 0.25, Left gives 10 + 25 = 35 and Right gives -10 - 75 = -85.
    At(v, axis) = end ? -inset - size * (1 - At(get_pivot(), axis)) : inset + size * At(get_pivot(), axis);
    set_anchoredPosition(v);
}

// Solves for sizeDelta, which is the size minus the stretch the anchors already supply. The
// anchors stay where they are.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = int(axis);
    const Vector2 parent = GetParentSize();
    Vector2 v = get_sizeDelta();
    // With a parent 400 wide, anchors at 0.25 and 0.75 and a wanted size of 300, the anchors span
    // 200, so sizeDelta becomes 100.
    At(v, i) = size - At(parent, i) * (At(get_anchorMax(), i) - At(get_anchorMin(), i));
    set_sizeDelta(v);
}

Vector2 RectTransform::GetParentSize()
{
    RectTransform* parent = ScriptRuntime::As<RectTransform>(get_parent());
    // With no parent, or one that is not a RectTransform, the anchor span counts as zero and
    // SetSizeWithCurrentAnchors stores the size unchanged.
    if (parent == nullptr)
        return Vector2(0, 0);
    const Rect r = parent->get_rect();
    return Vector2(r.m_Width, r.m_Height);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(RectTransform*, Vector2*, Camera*),
                                "OrrinEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint("
                                "OrrinEngine.RectTransform,OrrinEngine.Vector2&,OrrinEngine.Camera)")(rect, &screenPoint,
                                                                                                      cam);
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas)
{
    // Filled by the engine through the last argument.
    Vector2 result(0, 0);
    SCRIPT_INTERNAL_CALL(void (*)(Vector2*, Transform*, Canvas*, Vector2*),
                         "OrrinEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint(OrrinEngine.Vector2&,"
                         "OrrinEngine.Transform,OrrinEngine.Canvas,OrrinEngine.Vector2&)")(&point, elementTransform,
                                                                                           canvas, &result);
    return result;
}

Rect RectTransformUtility::PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas)
{
    // Unlike the neighbouring calls, this one returns its structure by value, so the function type
    // has no output pointer.
    return SCRIPT_INTERNAL_CALL(Rect (*)(RectTransform*, Canvas*),
                                "OrrinEngine.RectTransformUtility::PixelAdjustRect(OrrinEngine.RectTransform,"
                                "OrrinEngine.Canvas)")(rectTransform, canvas);
}

Ray RectTransformUtility::ScreenPointToRay(Camera* cam, Vector2 screenPos)
{
    // Tests the pointer first, then whether the engine object behind it still exists.
    if (cam != nullptr && OrrinEngine::Object::op_Implicit(cam))
        return cam->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0));
    // Without a camera, screen coordinates are taken as world coordinates and the ray runs along
    // +z from z = -100. The point (300, 200) meets the plane z = 0 at (300, 200, 0), 100 units
    // along.
    return Ray(Vector3(screenPos.x, screenPos.y, -100), Vector3(0, 0, 1));
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                              Vector3& worldPoint)
{
    // Set before the test, so a miss leaves a defined zero point with the false result.
    worldPoint = Vector3(0, 0, 0);
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    // The plane passes through the transform's position and faces its local -z. It has no borders,
    // so a hit outside the rectangle still returns true; RectangleContainsScreenPoint is the
    // containment test.
    const Plane plane(rect->get_rotation() * Vector3(0, 0, -1), rect->get_position());
    float enter = 0;
    if (!plane.Raycast(ray, enter))
        return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                              Vector2& localPoint)
{
    localPoint = Vector2(0, 0);
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world))
        return false;
    // The result is relative to the transform's own origin, not to a corner of the rectangle; z is
    // dropped.
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

// Mirrors a rect transform on one axis, 0 for x and 1 for y. keepPositioning limits the change to
// the pivot, and applies to this rect alone.
void RectTransformUtility::FlipLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning, bool recursive)
{
    if (rect == nullptr)
        return;
    if (recursive)
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
            if (RectTransform* child = ScriptRuntime::As<RectTransform>(rect->GetChild(i)))
                FlipLayoutOnAxis(child, axis, false, true);
    Vector2 pivot = rect->get_pivot();
    At(pivot, axis) = 1 - At(pivot, axis);
    rect->set_pivot(pivot);
    if (keepPositioning)
        return;
    Vector2 position = rect->get_anchoredPosition();
    At(position, axis) = -At(position, axis);
    rect->set_anchoredPosition(position);
    Vector2 anchorMin = rect->get_anchorMin();
    Vector2 anchorMax = rect->get_anchorMax();
    // Saved because the next line overwrites it. Mirroring also swaps the two anchors, which keeps
    // min below max: 0.1 and 0.4 become 0.6 and 0.9.
    const float oldMin = At(anchorMin, axis);
    At(anchorMin, axis) = 1 - At(anchorMax, axis);
    At(anchorMax, axis) = 1 - oldMin;
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
}

// Exchanges the horizontal and vertical layout by swapping x and y in each vector. With
// keepPositioning the pivot and size are still swapped, but the anchored position and anchors
// stay; children are swapped in full either way.
void RectTransformUtility::FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive)
{
    if (rect == nullptr)
        return;
    if (recursive)
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
            if (RectTransform* child = ScriptRuntime::As<RectTransform>(rect->GetChild(i)))
                FlipLayoutAxes(child, false, true);
    rect->set_pivot(GetTransposed(rect->get_pivot()));
    // Needed here though not in FlipLayoutOnAxis, since mirroring keeps the extents while
    // transposing turns 100 by 30 into 30 by 100.
    rect->set_sizeDelta(GetTransposed(rect->get_sizeDelta()));
    if (keepPositioning)
        return;
    rect->set_anchoredPosition(GetTransposed(rect->get_anchoredPosition()));
    rect->set_anchorMin(GetTransposed(rect->get_anchorMin()));
    rect->set_anchorMax(GetTransposed(rect->get_anchorMax()));
}
} // namespace OrrinEngine

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::ReapplyDrivenProperties, System::MulticastDelegate, "OrrinEngine",
                          "RectTransform/ReapplyDrivenProperties", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(OrrinEngine::RectTransform*)>::DefineInvoke<OrrinEngine::ReapplyDrivenProperties>(
        builder.GetClass());
}

// The tables take the same entry lists that define the C++ enums, so a value added to a list
// reaches both.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, RectTransformEdge, "OrrinEngine", "RectTransform/Edge",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_RectTransformEdge)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, RectTransformAxis, "OrrinEngine", "RectTransform/Axis",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_RectTransformAxis)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, DrivenTransformProperties, "OrrinEngine", "DrivenTransformProperties",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_DrivenTransformProperties)
SCRIPT_DEFINE_STRUCT(OrrinEngine, DrivenRectTransformTracker, "OrrinEngine", "DrivenRectTransformTracker",
                     OrrinEngine::GetScriptImage)
{
    using OrrinEngine::DrivenRectTransformTracker;
    // Both bodies are empty; registering them still lets scripts look them up and call them.
    builder.Method<&DrivenRectTransformTracker::Add>("Add");
    builder.Method<&DrivenRectTransformTracker::Clear>("Clear");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::RectTransform, OrrinEngine::Transform, "OrrinEngine", "RectTransform",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::RectTransform;
    // Registered as private: scripts subscribe through the add and remove methods below.
    builder.StaticField<&RectTransform::reapplyDrivenProperties>("reapplyDrivenProperties",
                                                                 ScriptRuntime::kFieldPrivate);
    builder.Method<&RectTransform::get_rect>("get_rect");
    builder.Method<&RectTransform::get_anchorMin>("get_anchorMin");
    builder.Method<&RectTransform::set_anchorMin>("set_anchorMin");
    builder.Method<&RectTransform::get_anchorMax>("get_anchorMax");
    builder.Method<&RectTransform::set_anchorMax>("set_anchorMax");
    builder.Method<&RectTransform::get_anchoredPosition>("get_anchoredPosition");
    builder.Method<&RectTransform::set_anchoredPosition>("set_anchoredPosition");
    builder.Method<&RectTransform::get_sizeDelta>("get_sizeDelta");
    builder.Method<&RectTransform::set_sizeDelta>("set_sizeDelta");
    builder.Method<&RectTransform::get_pivot>("get_pivot");
    builder.Method<&RectTransform::set_pivot>("set_pivot");
    builder.Method<&RectTransform::add_reapplyDrivenProperties>("add_reapplyDrivenProperties");
    builder.Method<&RectTransform::remove_reapplyDrivenProperties>("remove_reapplyDrivenProperties");
    builder.Method<&RectTransform::SendReapplyDrivenProperties>("SendReapplyDrivenProperties");
    builder.Method<&RectTransform::GetLocalCorners>("GetLocalCorners");
    builder.Method<&RectTransform::GetWorldCorners>("GetWorldCorners");
    builder.Method<&RectTransform::SetInsetAndSizeFromParentEdge>("SetInsetAndSizeFromParentEdge");
    builder.Method<&RectTransform::SetSizeWithCurrentAnchors>("SetSizeWithCurrentAnchors");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::RectTransformUtility, System::Object, "OrrinEngine", "RectTransformUtility",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::RectTransformUtility;
    builder.Method<&RectTransformUtility::RectangleContainsScreenPoint>("RectangleContainsScreenPoint");
    builder.Method<&RectTransformUtility::PixelAdjustPoint>("PixelAdjustPoint");
    builder.Method<&RectTransformUtility::PixelAdjustRect>("PixelAdjustRect");
    builder.Method<&RectTransformUtility::ScreenPointToRay>("ScreenPointToRay");
    builder.Method<&RectTransformUtility::ScreenPointToWorldPointInRectangle>("ScreenPointToWorldPointInRectangle");
    builder.Method<&RectTransformUtility::ScreenPointToLocalPointInRectangle>("ScreenPointToLocalPointInRectangle");
    builder.Method<&RectTransformUtility::FlipLayoutOnAxis>("FlipLayoutOnAxis");
    builder.Method<&RectTransformUtility::FlipLayoutAxes>("FlipLayoutAxes");
}
