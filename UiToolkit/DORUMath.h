#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "UiToolkit/UIWidget.h"

namespace OrrinEngine
{
class Camera;
class GameObject;
class Transform;
}

namespace System
{
class String;
}

// The toolkit's stateless maths: interpolation and index wrapping, hexadecimal and colour conversions, texture
// rectangles in coordinates and pixels, keeping one rectangle inside another, frame-rate independent springs,
// distances, pivots, screen and world positions, the bounds of the widgets below a transform, and moving and
// resizing widgets edge by edge.

namespace UiToolkit
{

class UIRect;

class DORUMath : public System::Object
{
    SCRIPT_CLASS(DORUMath)
public:
    // The factor is not clamped.
    static float Lerp(float from, float to, float factor) { return from * (1.0f - factor) + to * factor; }
    static int32_t ClampIndex(int32_t val, int32_t max) { return val < 0 ? 0 : (val < max ? val : max - 1); }
    static int32_t RepeatIndex(int32_t val, int32_t max);
    static float WrapAngle(float angle);
    static float Wrap01(float val);

    // Any other character counts as 15.
    static int32_t HexToDecimal(char16_t ch);
    static char16_t DecimalToHexChar(int32_t num);
    static System::String* DecimalToHex8(int32_t num);
    static System::String* DecimalToHex24(int32_t num);
    static System::String* DecimalToHex32(int32_t num);
    static int32_t ColorToInt(OrrinEngine::Color c);
    static OrrinEngine::Color IntToColor(int32_t val);
    static OrrinEngine::Color HexToColor(uint32_t val) { return IntToColor(int32_t(val)); }
    // A blank before each group of eight from the top: bits 8, 16 and 24.
    static System::String* IntToBinary(int32_t val, int32_t bits);

    // Pixel rectangles are measured from the top of the texture, texture coordinates from its bottom.
    static OrrinEngine::Rect ConvertToTexCoords(OrrinEngine::Rect rect, int32_t width, int32_t height);
    static OrrinEngine::Rect ConvertToPixels(OrrinEngine::Rect rect, int32_t width, int32_t height, bool round);
    static OrrinEngine::Rect MakePixelPerfect(OrrinEngine::Rect rect);
    static OrrinEngine::Rect MakePixelPerfect(OrrinEngine::Rect rect, int32_t width, int32_t height);

    // The offset that moves the content rectangle into the area; content larger than the area only may not
    // leave it further than the difference.
    static OrrinEngine::Vector2 ConstrainRect(OrrinEngine::Vector2 minRect, OrrinEngine::Vector2 maxRect,
                                              OrrinEngine::Vector2 minArea, OrrinEngine::Vector2 maxArea);

    // Frame-rate independent springs: the time goes in whole milliseconds, at most a second of them, and each
    // millisecond covers 0.001 x strength of the remaining way.
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static OrrinEngine::Vector2 SpringLerp(OrrinEngine::Vector2 from, OrrinEngine::Vector2 to, float strength,
                                           float deltaTime);
    static OrrinEngine::Vector3 SpringLerp(OrrinEngine::Vector3 from, OrrinEngine::Vector3 to, float strength,
                                           float deltaTime);
    static OrrinEngine::Quaternion SpringLerp(OrrinEngine::Quaternion from, OrrinEngine::Quaternion to,
                                              float strength, float deltaTime);
    // Decays the velocity in place and returns the distance it covered meanwhile. The strength is kept inside
    // the range where the decay is defined.
    static OrrinEngine::Vector3 SpringDampen(OrrinEngine::Vector3& velocity, float strength, float deltaTime);
    static OrrinEngine::Vector2 SpringDampen(OrrinEngine::Vector2& velocity, float strength, float deltaTime);
    static float RotateTowards(float from, float to, float maxAngle);

    static float DistancePointToLineSegment(OrrinEngine::Vector2 point, OrrinEngine::Vector2 a,
                                            OrrinEngine::Vector2 b);
    // 0 inside the quadrilateral of the first four points, otherwise the distance to its nearest edge.
    static float DistanceToRectangle(ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* screenPoints,
                                     OrrinEngine::Vector2 mousePos);
    static float DistanceToRectangle(ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* worldPoints,
                                     OrrinEngine::Vector2 mousePos, OrrinEngine::Camera* cam);

    // The pivot's point as a fraction of the rectangle from its lower-left corner.
    static OrrinEngine::Vector2 GetPivotOffset(Pivot pv);
    // The pivot at exactly that fraction; anything between the edges counts as the middle.
    static Pivot GetPivot(OrrinEngine::Vector2 offset);

    // The height at 96 dots an inch, made even.
    static int32_t AdjustByDPI(float height);
    static OrrinEngine::Vector2 ScreenToPixels(OrrinEngine::Vector2 pos, OrrinEngine::Transform* relativeTo);
    static OrrinEngine::Vector2 ScreenToParentPixels(OrrinEngine::Vector2 pos, OrrinEngine::Transform* relativeTo);
    static OrrinEngine::Vector3 WorldToLocalPoint(OrrinEngine::Vector3 worldPos, OrrinEngine::Camera* worldCam,
                                                  OrrinEngine::Camera* uiCam, OrrinEngine::Transform* relativeTo);
    static void OverlayPosition(OrrinEngine::Transform* trans, OrrinEngine::Vector3 worldPos,
                                OrrinEngine::Camera* worldCam, OrrinEngine::Camera* myCam);
    static void OverlayPosition(OrrinEngine::Transform* trans, OrrinEngine::Vector3 worldPos,
                                OrrinEngine::Camera* worldCam);
    static void OverlayPosition(OrrinEngine::Transform* trans, OrrinEngine::Transform* target);

    // World-space bounds of the enabled widgets on the transform and its active descendants.
    static OrrinEngine::Bounds CalculateAbsoluteWidgetBounds(OrrinEngine::Transform* trans);
    // Bounds of the widgets on the transform and below it, in its own space; zero without any.
    static OrrinEngine::Bounds CalculateRelativeWidgetBounds(OrrinEngine::Transform* trans);
    static OrrinEngine::Bounds CalculateRelativeWidgetBounds(OrrinEngine::Transform* trans, bool considerInactive);
    static OrrinEngine::Bounds CalculateRelativeWidgetBounds(OrrinEngine::Transform* relativeTo,
                                                             OrrinEngine::Transform* content);
    // A clipped panel below the content stands for everything under it; a disabled one hides it.
    static OrrinEngine::Bounds CalculateRelativeWidgetBounds(OrrinEngine::Transform* relativeTo,
                                                             OrrinEngine::Transform* content, bool considerInactive,
                                                             bool considerParents);
    static void CalculateRelativeWidgetBounds(OrrinEngine::Transform* content, bool considerInactive, bool isRoot,
                                              OrrinEngine::Matrix4x4& toLocal, OrrinEngine::Vector3& vMin,
                                              OrrinEngine::Vector3& vMax, bool& isSet, bool considerParents);

    // Moves by whole pixels (halves up) and shifts the anchors with it.
    static void MoveWidget(UIRect* w, float x, float y) { MoveRect(w, x, y); }
    static void MoveRect(UIRect* rect, float x, float y);
    // Drags the edge or corner that the pivot names; the centre handle takes the wanted size.
    static void ResizeWidget(UIWidget* w, Pivot pivot, float x, float y, int32_t minWidth, int32_t minHeight,
                             int32_t maxWidth, int32_t maxHeight);
    static void ResizeWidget(UIWidget* w, Pivot pivot, float x, float y, int32_t minWidth, int32_t minHeight)
    {
        ResizeWidget(w, pivot, x, y, minWidth, minHeight, 100000, 100000);
    }
    // Moves the four edges within the size limits; the edges that do not move stay where they were.
    static void AdjustWidget(UIWidget* w, float left, float bottom, float right, float top, int32_t minWidth,
                             int32_t minHeight, int32_t maxWidth, int32_t maxHeight);
    static void AdjustWidget(UIWidget* w, float left, float bottom, float right, float top, int32_t minWidth,
                             int32_t minHeight)
    {
        AdjustWidget(w, left, bottom, right, top, minWidth, minHeight, 100000, 100000);
    }
    static void AdjustWidget(UIWidget* w, float left, float bottom, float right, float top)
    {
        AdjustWidget(w, left, bottom, right, top, 2, 2, 100000, 100000);
    }
};

// The object exists and is active in the hierarchy.
bool GetActiveInHierarchy(OrrinEngine::GameObject* go);

}
