/*
 * Supplies number, colour, rectangle, spring, distance, pivot and position maths as static
 * functions that keep no state of their own, so calls need no setup or order. The springs count
 * time in whole milliseconds, and the scalar spring from 0 to 1 supplies the blend factor for the
 * vector and quaternion ones. The distance to a quadrilateral is a point-in-polygon test followed
 * by the distance to each edge; its world-space form first projects the corners to the screen.
 * Functions that line up views of two cameras go through the viewport and then into a parent's
 * local space. The table at the end registers functions for scripts.
 */
#include "UiToolkit/DORUMath.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UiToolkitImage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace UiToolkit
{

namespace
{
using OrrinEngine::Mathf;
using OrrinEngine::Rect;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

// Capping the time at one second bounds the stepping loop in SpringLerp to 1000 rounds after a
// long stall. A frame of 0.016 gives 16, one of 2.5 gives 1000, and one of 0.0004 rounds to 0,
// which leaves a spring where it was.
int32_t SpringMilliseconds(float deltaTime)
{
    return Mathf::RoundToInt(std::min(deltaTime, 1.0f) * 1000.0f);
}

// Below 0.01 the decay's logarithm vanishes and from 1000 on it has none: both would give NaN positions.
float DampenStrength(float strength)
{
    return std::clamp(strength, 0.01f, 999.0f);
}

// Pads with zeros on the left to at least the given digits, in capitals, so 10 with two digits
// gives 0A. It does not cut longer values, which is why the callers mask the number first.
System::String* Hex(uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%0*X", digits, value);
    return System::String::New(text);
}

// The camera that draws the transform's layer; false, with a warning, when none does.
bool FindLayerCamera(OrrinEngine::Camera*& cam, OrrinEngine::Transform* relativeTo)
{
    const int32_t layer = ScriptRuntime::Ref<OrrinEngine::Transform>(relativeTo)->get_gameObject()->get_layer();
    // The camera is written out even when the test below fails, so callers must go by the returned
    // flag.
    cam = DORUTools::FindCameraForLayer(layer);
    if (OrrinEngine::Object::op_Implicit(cam))
        return true;
    OrrinEngine::Debug::LogWarning(System::String::New("No camera found for layer " + std::to_string(layer)));
    return false;
}
}

bool GetActiveInHierarchy(OrrinEngine::GameObject* go)
{
    return DORUTools::GetActive(go);
}

int32_t DORUMath::RepeatIndex(int32_t val, int32_t max)
{
    // Without this test a max of zero would make the second loop subtract nothing forever.
    if (max < 1)
        return 0;
    // Steps by whole ranges, so -1 with a max of 4 becomes 3 and 4 becomes 0. The number of steps
    // grows with the distance from the range, so it suits indices near it.
    while (val < 0)
        val += max;
    while (val >= max)
        val -= max;
    return val;
}

float DORUMath::WrapAngle(float angle)
{
    // Both ends of the range are kept as they are: 540 comes down to 180 and stops, and -540 comes
    // up to -180 and stops.
    while (angle > 180.0f)
        angle -= 360.0f;
    while (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

float DORUMath::Wrap01(float val)
{
    // Subtracting the floor, not the truncated value, keeps negatives in range: -0.25 becomes
    // 0.75. A negative value very close to zero can still round up to exactly 1.
    return val - float(Mathf::FloorToInt(val));
}

int32_t DORUMath::HexToDecimal(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    // The result is the same as for F, so a caller that must reject bad digits has to check them
    // beforehand.
    return 15;
}

char16_t DORUMath::DecimalToHexChar(int32_t num)
{
    // Larger numbers stick at the last digit; they do not wrap around.
    if (num > 15)
        return u'F';
    // 55 is the code of A less 10, so 10 gives 65, which is A. The last line does the same from
    // 48, the code of 0.
    if (num > 9)
        return char16_t(55 + num);
    return char16_t(48 + num);
}

System::String* DORUMath::DecimalToHex8(int32_t num)
{
    // Keeps the lowest byte only: 300 is 12C in hexadecimal and gives 2C, and -1 gives FF.
    return Hex(uint32_t(num) & 0xFFu, 2);
}

System::String* DORUMath::DecimalToHex24(int32_t num)
{
    // Drops the top byte, so a number above six digits loses its leading ones and the text stays
    // six long.
    return Hex(uint32_t(num) & 0xFFFFFFu, 6);
}

System::String* DORUMath::DecimalToHex32(int32_t num)
{
    // The unsigned cast prints negatives as their bit pattern, so -1 gives FFFFFFFF.
    return Hex(uint32_t(num), 8);
}

// Packs red in the top byte, then green, blue and alpha, so opaque red becomes FF0000FF.
// Components must lie between 0 and 1: nothing masks them, and a green of 2 would become 510 and
// reach into red's bits.
int32_t DORUMath::ColorToInt(OrrinEngine::Color c)
{
    const uint32_t r = uint32_t(Mathf::RoundToInt(c.r * 255.0f));
    const uint32_t g = uint32_t(Mathf::RoundToInt(c.g * 255.0f));
    const uint32_t b = uint32_t(Mathf::RoundToInt(c.b * 255.0f));
    const uint32_t a = uint32_t(Mathf::RoundToInt(c.a * 255.0f));
    return int32_t((r << 24) | (g << 16) | (b << 8) | a);
}

OrrinEngine::Color DORUMath::IntToColor(int32_t val)
{
    // This is 1/255 rounded, so a full byte comes back as about 1 and ColorToInt rounds the result
    // to the same byte.
    const float k = 0.003921569f;
    const uint32_t v = uint32_t(val);
    return OrrinEngine::Color(float((v >> 24) & 255u) * k, float((v >> 16) & 255u) * k, float((v >> 8) & 255u) * k,
                              float(v & 255u) * k);
}

System::String* DORUMath::IntToBinary(int32_t val, int32_t bits)
{
    std::string text;
    // Runs from the highest requested bit down to bit 0, with i one above the bit it prints; 5 in
    // 4 bits gives 0101. The count must not pass 32, the width of the shifted value, and zero or
    // less gives an empty text.
    for (int32_t i = bits; i > 0; --i)
    {
        if (i == 8 || i == 16 || i == 24)
            text += ' ';
        text += ((uint32_t(val) >> (i - 1)) & 1u) != 0 ? '1' : '0';
    }
    return System::String::New(text);
}

Rect DORUMath::ConvertToTexCoords(Rect rect, int32_t width, int32_t height)
{
    // Also the result when either size is zero: the rectangle then comes back unconverted, which
    // avoids the division.
    Rect final = rect;
    if (float(width) != 0.0f && float(height) != 0.0f)
    {
        final.set_xMin(rect.get_xMin() / float(width));
        final.set_xMax(rect.get_xMax() / float(width));
        // Flipping the vertical axis swaps the roles of the two sides. In a texture 256 high,
        // pixel rows 0 to 64 become 0.75 to 1. Reading from rect matters because final already
        // holds converted sides.
        final.set_yMin(1.0f - rect.get_yMax() / float(height));
        final.set_yMax(1.0f - rect.get_yMin() / float(height));
    }
    return final;
}

Rect DORUMath::ConvertToPixels(Rect rect, int32_t width, int32_t height, bool round)
{
    Rect final = rect;
    // The inverse of ConvertToTexCoords: at a height of 256, 0.75 to 1 goes back to 0 to 64. All
    // four sides are worked out before any is written.
    const float xMin = rect.get_xMin() * float(width);
    const float xMax = rect.get_xMax() * float(width);
    const float yMin = (1.0f - rect.get_yMax()) * float(height);
    const float yMax = (1.0f - rect.get_yMin()) * float(height);
    final.set_xMin(round ? float(Mathf::RoundToInt(xMin)) : xMin);
    final.set_xMax(round ? float(Mathf::RoundToInt(xMax)) : xMax);
    final.set_yMin(round ? float(Mathf::RoundToInt(yMin)) : yMin);
    final.set_yMax(round ? float(Mathf::RoundToInt(yMax)) : yMax);
    return final;
}

Rect DORUMath::MakePixelPerfect(Rect rect)
{
    // Rounds the edges and not the size, so 0.4 to 2.6 becomes 0 to 3 and the width changes from
    // 2.2 to 3. Rectangles that share an edge still share it afterwards.
    rect.set_xMin(float(Mathf::RoundToInt(rect.get_xMin())));
    rect.set_yMin(float(Mathf::RoundToInt(rect.get_yMin())));
    rect.set_xMax(float(Mathf::RoundToInt(rect.get_xMax())));
    rect.set_yMax(float(Mathf::RoundToInt(rect.get_yMax())));
    return rect;
}

Rect DORUMath::MakePixelPerfect(Rect rect, int32_t width, int32_t height)
{
    // Snapping must happen in pixels, since texture coordinates are fractions and rounding them
    // directly would leave just whole numbers.
    return ConvertToTexCoords(MakePixelPerfect(ConvertToPixels(rect, width, height, true)), width, height);
}

Vector2 DORUMath::ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea)
{
    float rectMin[2] = {minRect.x, minRect.y};
    float rectMax[2] = {maxRect.x, maxRect.y};
    float areaMin[2] = {minArea.x, minArea.y};
    float areaMax[2] = {maxArea.x, maxArea.y};
    float offset[2] = {0.0f, 0.0f};
    // Each axis is solved on its own. Content from 0 to 10 in an area from 2 to 20 is pushed by 2.
    for (int32_t i = 0; i < 2; ++i)
    {
        const float content = rectMax[i] - rectMin[i];
        const float area = areaMax[i] - areaMin[i];
        // Widening by the difference on both sides leaves the area larger than the content, so the
        // two corrections below do not fight each other. Content from 0 to 30 in an area from 0 to
        // 20 widens it to -10 to 30, and nothing moves.
        if (content > area)
        {
            const float d = content - area;
            areaMin[i] -= d;
            areaMax[i] += d;
        }
        if (rectMin[i] < areaMin[i])
            offset[i] += areaMin[i] - rectMin[i];
        if (rectMax[i] > areaMax[i])
            offset[i] -= rectMax[i] - areaMax[i];
    }
    return Vector2(offset[0], offset[1]);
}

float DORUMath::SpringLerp(float strength, float deltaTime)
{
    // Running the spring from 0 to 1 yields the share of the way covered. A strength of 10 over 16
    // milliseconds gives about 0.149, which is 1 minus 0.99 to the power 16.
    return SpringLerp(0.0f, 1.0f, strength, deltaTime);
}

float DORUMath::SpringLerp(float from, float to, float strength, float deltaTime)
{
    const int32_t ms = SpringMilliseconds(deltaTime);
    // Stepping per millisecond makes two frames of 8 land where one frame of 16 does, apart from
    // float rounding.
    for (int32_t i = 0; i < ms; ++i)
        from = Mathf::Lerp(from, to, 0.001f * strength);
    return from;
}

Vector2 DORUMath::SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime)
{
    // One scalar spring serves both components, so the point stays on the straight line to its
    // target.
    return Vector2::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector3 DORUMath::SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime)
{
    return Vector3::Lerp(from, to, SpringLerp(strength, deltaTime));
}

OrrinEngine::Quaternion DORUMath::SpringLerp(OrrinEngine::Quaternion from, OrrinEngine::Quaternion to, float strength,
                                             float deltaTime)
{
    return OrrinEngine::Quaternion::Slerp(from, to, SpringLerp(strength, deltaTime));
}

Vector3 DORUMath::SpringDampen(Vector3& velocity, float strength, float deltaTime)
{
    // The factor that the velocity keeps per millisecond; a strength of 9 gives 0.991.
    const float d = 1.0f - 0.001f * DampenStrength(strength);
    const float total = std::pow(d, float(SpringMilliseconds(deltaTime)));
    // The integral of the decaying velocity over the whole time, in place of a loop. With 0.991
    // and 100 milliseconds, total is about 0.405 and the multiplier about 65.8, so a velocity of
    // 10 returns about 39.5 after the final scaling. It has to be taken before the next line
    // overwrites the velocity.
    const Vector3 covered = velocity * ((total - 1.0f) / std::log(d));
    velocity = velocity * total;
    return covered * 0.06f;
}

Vector2 DORUMath::SpringDampen(Vector2& velocity, float strength, float deltaTime)
{
    // Borrows the three-dimensional form with a zero depth, then copies the decayed velocity back
    // to the caller's reference.
    Vector3 v(velocity.x, velocity.y, 0.0f);
    const Vector3 covered = SpringDampen(v, strength, deltaTime);
    velocity = Vector2(v.x, v.y);
    return Vector2(covered.x, covered.y);
}

float DORUMath::RotateTowards(float from, float to, float maxAngle)
{
    // Wrapping the difference picks the shorter way round: from 350 to 10 is +20, not -340, and a
    // limit of 5 gives 355. The sum itself is not wrapped, so a limit of 30 gives 370.
    float angle = WrapAngle(to - from);
    if (std::fabs(angle) > maxAngle)
        angle = maxAngle * Mathf::Sign(angle);
    return from + angle;
}

float DORUMath::DistancePointToLineSegment(Vector2 point, Vector2 a, Vector2 b)
{
    const float l = Vector2::SqrMagnitude(b - a);
    // Both ends coincide, so there is no direction to project on and the division below would
    // fail.
    if (l == 0.0f)
        return Vector2::Distance(point, a);
    // The position of the point's projection along the segment, 0 at a and 1 at b. For a segment
    // from (0,0) to (10,0) and the point (4,3) it is 0.4, and the distance is 3.
    const float t = Vector2::Dot(point - a, b - a) / l;
    // The self-comparison catches a NaN, which would pass both range tests and spread into the
    // result.
    if (t < 0.0f || t != t)
        return Vector2::Distance(point, a);
    if (t > 1.0f)
        return Vector2::Distance(point, b);
    return Vector2::Distance(point, a + (b - a) * t);
}

float DORUMath::DistanceToRectangle(ScriptRuntime::ArrayOf<Vector2>* screenPoints, Vector2 mousePos)
{
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<Vector2>> points(screenPoints);
    bool inside = false;
    // Index 4 repeats to 0, so the first round compares a corner with itself and changes nothing.
    // The next four rounds cover the edges, the last one closing corner 3 to corner 0.
    int32_t j = 4;
    for (int32_t i = 0; i < 5; ++i)
    {
        const Vector2 s = (*points)[RepeatIndex(i, 4)];
        const Vector2 e = (*points)[RepeatIndex(j, 4)];
        // Counts the edges crossed by a horizontal ray from the point; an odd count means inside.
        // The height test also ensures that the two heights differ before the division. The
        // corners must follow the outline.
        if ((s.y > mousePos.y) != (e.y > mousePos.y) &&
            mousePos.x < (e.x - s.x) * (mousePos.y - s.y) / (e.y - s.y) + s.x)
            inside = !inside;
        j = i;
    }
    if (inside)
        return 0.0f;
    // A negative value marks that no edge has been measured yet, as real distances are zero or
    // more.
    float closest = -1.0f;
    for (int32_t i = 0; i < 4; ++i)
    {
        const float d = DistancePointToLineSegment(mousePos, (*points)[i], (*points)[(i + 1) % 4]);
        if (d < closest || closest < 0.0f)
            closest = d;
    }
    return closest;
}

float DORUMath::DistanceToRectangle(ScriptRuntime::ArrayOf<Vector3>* worldPoints, Vector2 mousePos,
                                    OrrinEngine::Camera* cam)
{
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<Vector3>> points(worldPoints);
    ScriptRuntime::Ref<OrrinEngine::Camera> camera(cam);
    ScriptRuntime::ArrayOf<Vector2>* screen = ScriptRuntime::ArrayOf<Vector2>::New(4);
    // Keeps the corner order, on which the screen test relies, and drops the depth.
    for (int32_t i = 0; i < 4; ++i)
    {
        const Vector3 p = camera->WorldToScreenPoint((*points)[i]);
        (*screen)[i] = Vector2(p.x, p.y);
    }
    return DistanceToRectangle(screen, mousePos);
}

Vector2 DORUMath::GetPivotOffset(Pivot pv)
{
    // Left and bottom pivots match no branch on their axis and keep the value the vector starts
    // with.
    Vector2 v;
    if (pv == Pivot::Top || pv == Pivot::Center || pv == Pivot::Bottom)
        v.x = 0.5f;
    else if (pv == Pivot::TopRight || pv == Pivot::Right || pv == Pivot::BottomRight)
        v.x = 1.0f;
    if (pv == Pivot::TopLeft || pv == Pivot::Top || pv == Pivot::TopRight)
        v.y = 1.0f;
    else if (pv == Pivot::Left || pv == Pivot::Center || pv == Pivot::Right)
        v.y = 0.5f;
    return v;
}

Pivot DORUMath::GetPivot(Vector2 offset)
{
    // Rows run top, middle, bottom; columns left, centre, right.
    const int32_t row = offset.y == 1.0f ? 0 : (offset.y == 0.0f ? 2 : 1);
    const int32_t column = offset.x == 0.0f ? 0 : (offset.x == 1.0f ? 2 : 1);
    // Relies on Pivot numbering its members row by row from zero: an offset of (1, 0) gives row 2
    // and column 2, hence 8.
    return Pivot(row * 3 + column);
}

int32_t DORUMath::AdjustByDPI(float height)
{
    float dpi = OrrinEngine::Screen::get_dpi();
    // A density of zero would divide by zero below, so an assumed one takes its place.
    if (dpi == 0.0f)
    {
        const OrrinEngine::RuntimePlatform platform = OrrinEngine::Application::get_platform();
        dpi = platform == OrrinEngine::RuntimePlatform(8) || platform == OrrinEngine::RuntimePlatform(11) ? 160.0f
                                                                                                           : 96.0f;
    }
    // At 160 dots an inch a height of 720 becomes 432. The next line adds one to an odd result, so
    // 101 at 96 becomes 102.
    const int32_t h = Mathf::RoundToInt(height * (96.0f / dpi));
    return h + (h & 1);
}

Vector2 DORUMath::ScreenToPixels(Vector2 pos, OrrinEngine::Transform* relativeTo)
{
    OrrinEngine::Camera* cam = nullptr;
    // Without a camera the position is returned still in screen pixels.
    if (!FindLayerCamera(cam, relativeTo))
        return pos;
    const Vector3 world = cam->ScreenToWorldPoint(Vector3(pos.x, pos.y, 0.0f));
    const Vector3 local = relativeTo->InverseTransformPoint(world);
    return Vector2(local.x, local.y);
}

Vector2 DORUMath::ScreenToParentPixels(Vector2 pos, OrrinEngine::Transform* relativeTo)
{
    OrrinEngine::Camera* cam = nullptr;
    ScriptRuntime::Ref<OrrinEngine::Transform> from(relativeTo);
    OrrinEngine::Transform* parent = from->get_parent();
    if (!FindLayerCamera(cam, from.Get()))
        return pos;
    // A transform without a parent is measured in its own space. The camera above comes from the
    // layer of the transform itself, not of its parent.
    OrrinEngine::Transform* space = OrrinEngine::Object::op_Implicit(parent) ? parent : from.Get();
    Vector3 p = cam->ScreenToWorldPoint(Vector3(pos.x, pos.y, 0.0f));
    if (OrrinEngine::Object::op_Implicit(space))
        p = space->InverseTransformPoint(p);
    return Vector2(p.x, p.y);
}

Vector3 DORUMath::WorldToLocalPoint(Vector3 worldPos, OrrinEngine::Camera* worldCam, OrrinEngine::Camera* uiCam,
                                    OrrinEngine::Transform* relativeTo)
{
    // Viewport coordinates are common ground for both cameras: a point at the middle of one view
    // lands at the middle of the other.
    const Vector3 p = ScriptRuntime::Ref<OrrinEngine::Camera>(uiCam)->ViewportToWorldPoint(
        ScriptRuntime::Ref<OrrinEngine::Camera>(worldCam)->WorldToViewportPoint(worldPos));
    if (!OrrinEngine::Object::op_Implicit(relativeTo))
        return p;
    // Using the parent's space makes the result fit as a local position for relativeTo; at the
    // root, world space serves as that.
    OrrinEngine::Transform* parent = relativeTo->get_parent();
    return OrrinEngine::Object::op_Implicit(parent) ? parent->InverseTransformPoint(p) : p;
}

void DORUMath::OverlayPosition(OrrinEngine::Transform* trans, Vector3 worldPos, OrrinEngine::Camera* worldCam,
                               OrrinEngine::Camera* myCam)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> t(trans);
    Vector3 p = ScriptRuntime::Ref<OrrinEngine::Camera>(myCam)->ViewportToWorldPoint(
        ScriptRuntime::Ref<OrrinEngine::Camera>(worldCam)->WorldToViewportPoint(worldPos));
    OrrinEngine::Transform* parent = t->get_parent();
    t->set_localPosition(OrrinEngine::Object::op_Implicit(parent) ? parent->InverseTransformPoint(p) : p);
}

void DORUMath::OverlayPosition(OrrinEngine::Transform* trans, Vector3 worldPos, OrrinEngine::Camera* worldCam)
{
    OrrinEngine::Camera* myCam =
        DORUTools::FindCameraForLayer(ScriptRuntime::Ref<OrrinEngine::Transform>(trans)->get_gameObject()->get_layer());
    // The transform keeps its position when no camera draws its layer.
    if (OrrinEngine::Object::op_Implicit(myCam))
        OverlayPosition(trans, worldPos, worldCam, myCam);
}

void DORUMath::OverlayPosition(OrrinEngine::Transform* trans, OrrinEngine::Transform* target)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> t(trans);
    ScriptRuntime::Ref<OrrinEngine::Transform> to(target);
    // Each side is seen by the camera of its own layer, and both must be found before anything
    // moves.
    OrrinEngine::Camera* myCam = DORUTools::FindCameraForLayer(t->get_gameObject()->get_layer());
    OrrinEngine::Camera* worldCam = DORUTools::FindCameraForLayer(to->get_gameObject()->get_layer());
    if (OrrinEngine::Object::op_Implicit(myCam) && OrrinEngine::Object::op_Implicit(worldCam))
        OverlayPosition(trans, to->get_position(), worldCam, myCam);
}

}

// Abstract and sealed together describe a static class to the script runtime: it can be neither
// created nor derived from.
SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::DORUMath, System::Object, "", "DORUMath", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::DORUMath;
    using OrrinEngine::Rect;
    using OrrinEngine::Transform;
    using OrrinEngine::Vector2;
    using OrrinEngine::Vector3;
    SCRIPT_METHOD(Lerp);
    SCRIPT_METHOD(ClampIndex);
    SCRIPT_METHOD(RepeatIndex);
    SCRIPT_METHOD(WrapAngle);
    SCRIPT_METHOD(Wrap01);
    SCRIPT_METHOD(HexToDecimal);
    SCRIPT_METHOD(DecimalToHexChar);
    SCRIPT_METHOD(DecimalToHex8);
    SCRIPT_METHOD(DecimalToHex24);
    SCRIPT_METHOD(DecimalToHex32);
    SCRIPT_METHOD(ColorToInt);
    SCRIPT_METHOD(IntToColor);
    SCRIPT_METHOD(IntToBinary);
    SCRIPT_METHOD(ConvertToTexCoords);
    SCRIPT_METHOD(ConvertToPixels);
    // The cast picks one overload, since the bare name would be ambiguous. Both register under the
    // same name and differ by their parameters.
    builder.Method<static_cast<Rect (*)(Rect)>(&Self::MakePixelPerfect)>("MakePixelPerfect");
    builder.Method<static_cast<Rect (*)(Rect, int32_t, int32_t)>(&Self::MakePixelPerfect)>("MakePixelPerfect");
    SCRIPT_METHOD(ConstrainRect);
    builder.Method<static_cast<float (*)(float, float)>(&Self::SpringLerp)>("SpringLerp");
    builder.Method<static_cast<float (*)(float, float, float, float)>(&Self::SpringLerp)>("SpringLerp");
    builder.Method<static_cast<Vector2 (*)(Vector2, Vector2, float, float)>(&Self::SpringLerp)>("SpringLerp");
    builder.Method<static_cast<Vector3 (*)(Vector3, Vector3, float, float)>(&Self::SpringLerp)>("SpringLerp");
    SCRIPT_METHOD(RotateTowards);
    SCRIPT_METHOD(DistancePointToLineSegment);
    SCRIPT_METHOD(GetPivotOffset);
    SCRIPT_METHOD(GetPivot);
    SCRIPT_METHOD(AdjustByDPI);
    SCRIPT_METHOD(ScreenToPixels);
    SCRIPT_METHOD(ScreenToParentPixels);
    SCRIPT_METHOD(WorldToLocalPoint);
    SCRIPT_METHOD(CalculateAbsoluteWidgetBounds);
    builder.Method<static_cast<OrrinEngine::Bounds (*)(Transform*)>(&Self::CalculateRelativeWidgetBounds)>(
        "CalculateRelativeWidgetBounds");
    builder.Method<static_cast<OrrinEngine::Bounds (*)(Transform*, Transform*)>(
        &Self::CalculateRelativeWidgetBounds)>("CalculateRelativeWidgetBounds");
    builder.Method<static_cast<OrrinEngine::Bounds (*)(Transform*, Transform*, bool, bool)>(
        &Self::CalculateRelativeWidgetBounds)>("CalculateRelativeWidgetBounds");
    SCRIPT_METHOD(MoveWidget);
    SCRIPT_METHOD(MoveRect);
    // The short form goes in as a function of its own because its default limits sit in the C++
    // overload, not in the registration.
    builder.Method<static_cast<void (*)(UiToolkit::UIWidget*, float, float, float, float)>(&Self::AdjustWidget)>(
        "AdjustWidget");
    builder.Method<static_cast<void (*)(UiToolkit::UIWidget*, float, float, float, float, int32_t, int32_t, int32_t,
                                        int32_t)>(&Self::AdjustWidget)>("AdjustWidget");
    builder.Method<static_cast<void (*)(UiToolkit::UIWidget*, UiToolkit::Pivot, float, float, int32_t, int32_t,
                                        int32_t, int32_t)>(&Self::ResizeWidget)>("ResizeWidget");
}
