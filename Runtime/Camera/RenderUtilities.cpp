/*
 * Converts between rectangles, pixels, clip space and world space for the render code, and loads
 * the matching matrices into the graphics device. Rectangles are rounded to whole pixels before
 * they become viewports, and the pixel and unit projections add a half-texel shift on devices that
 * need it. ProjectPoint and UnprojectPoint are counterparts that share one meaning of depth, the
 * distance along the view direction. The two scope classes put the device's matrices back on
 * destruction and recompute the world clip planes derived from them.
 */
#include "Runtime/Camera/RenderUtilities.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Misc/QualitySettings.h"

namespace
{
constexpr float kRenderUtilProjectEpsilon = 1e-7f;
// The clip-space depth at which UnprojectPoint takes its first point; the result is then moved to
// the requested distance.
constexpr float kRenderUtilUnprojectDepth = 0.95f;

// floor(v + 0.5) by truncation, with the negative side stepped down first.
int RoundToPixel(float v)
{
    float shifted = v + 0.5f;
    // Truncation goes towards zero, so negatives are lowered first: -0.7 becomes -0.2, then about
    // -1.2, and ends as -1.
    if (shifted < 0.0f)
        shifted -= 0.99999994f;
    return int(shifted);
}

// Negative input gives 0, so a right or top edge below zero counts as 0.
int TruncateUnsigned(float v)
{
    return v <= 0.0f ? 0 : int(unsigned(v));
}

Vector4f MultiplyVector4(const Matrix4x4f& m, const Vector4f& v)
{
    Vector4f out;
    for (int r = 0; r < 4; ++r)
        out[r] = m.Get(r, 0) * v.x + m.Get(r, 1) * v.y + m.Get(r, 2) * v.z + m.Get(r, 3) * v.w;
    return out;
}
} // namespace

// Rounds the edges and takes the size as their difference, so adjoining rectangles meet without
// gap or overlap. x = 0.4 with width 10.2 covers 0 to 11, and a neighbour starting at 10.6 begins
// at 11.
RectInt RoundRectToPixels(const Rectf& r)
{
    RectInt out;
    out.x = RoundToPixel(r.x);
    out.y = RoundToPixel(r.y);
    out.width = TruncateUnsigned(r.x + r.width + 0.5f) - out.x;
    out.height = TruncateUnsigned(r.y + r.height + 0.5f) - out.y;
    return out;
}

Rectf RoundRectToPixelsFloat(const Rectf& r)
{
    const RectInt i = RoundRectToPixels(r);
    return Rectf(float(i.x), float(i.y), float(i.width), float(i.height));
}

void SetViewportFromRect(const Rectf& r)
{
    RectInt pixels;
    pixels.x = RoundToPixel(r.x);
    pixels.y = RoundToPixel(r.y);
    // The size is rounded on its own here, unlike in RoundRectToPixels: a width of 10.2 gives 10
    // wherever the rectangle starts.
    pixels.width = TruncateUnsigned(r.width + 0.5f);
    pixels.height = TruncateUnsigned(r.height + 0.5f);
    GfxDevice& device = GetGfxDevice();
    // Flipped after rounding, so the flip works on the whole pixels that are set.
    FlipRectToDeviceOrigin(device, pixels);
    device.SetViewport(pixels.x, pixels.y, pixels.width, pixels.height);
}

void SetOrthoFromRect(const Rectf& r, Matrix4x4f& out)
{
    out.SetOrtho(r.x, r.x + r.width, r.y, r.y + r.height, -1.0f, 100.0f);
}

// The offset in pixels, zero on devices that need none. Its vertical sign depends on whether a
// render texture is active, so the target must be set before this is called.
void GetHalfTexelOffset(const GfxDevice& device, float& x, float& y)
{
    x = y = 0.0f;
    if (!device.UsesHalfTexelOffset())
        return;
    x = 0.5f;
    y = device.GetActiveRenderTexture() != nullptr ? 0.5f : -0.5f;
}

void ApplyHalfTexelOffset(const GfxDevice& device, bool flipped, Matrix4x4f& m)
{
    float x, y;
    GetHalfTexelOffset(device, x, y);
    if (flipped)
        y = -y;
    // Scaling the offset by the diagonal turns pixels into clip units, the same as moving the
    // input by (-x, -y). For a rectangle 200 wide the scale is 0.01, so 0.5 lowers the translation
    // by 0.005. This holds for matrices without rotation or skew, such as those from
    // SetOrthoFromRect.
    m.Get(0, 3) -= m.Get(0, 0) * x;
    m.Get(1, 3) -= m.Get(1, 1) * y;
}

void LoadPixelMatrix(const Rectf& r, GfxDevice& device, bool setIdentityView, bool flipped)
{
    Matrix4x4f m;
    SetOrthoFromRect(r, m);
    ApplyHalfTexelOffset(device, flipped, m);
    device.SetProjectionMatrix(m);
    if (setIdentityView)
        device.SetViewMatrix(Matrix4x4f::identity);
}

// Maps x and y from 0..1 to -1..1 and replaces the view with identity. farPlane and nearPlane must
// differ, as their difference is a divisor.
void LoadOrthoProjection(float nearPlane, float farPlane, bool noHalfTexel, GfxDevice& device)
{
    float ox = 0.0f, oy = 0.0f;
    if (device.UsesHalfTexelOffset() && !noHalfTexel)
    {
        int viewport[4];
        device.GetViewport(viewport);
        // Half a pixel as a fraction of the viewport: 800 wide gives 0.000625. An empty viewport
        // gives 0 and avoids the division.
        ox = viewport[2] != 0 ? 0.5f / float(viewport[2]) : 0.0f;
        const float h = viewport[3] != 0 ? 0.5f / float(viewport[3]) : 0.0f;
        oy = device.GetActiveRenderTexture() != nullptr ? h : -h;
    }
    Matrix4x4f m;
    m.SetZero();
    m.Get(0, 0) = 2.0f;
    m.Get(0, 3) = -(2.0f * ox + 1.0f);
    m.Get(1, 1) = 2.0f;
    m.Get(1, 3) = -(2.0f * oy + 1.0f);
    m.Get(2, 2) = -2.0f / (farPlane - nearPlane);
    m.Get(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m.Get(3, 3) = 1.0f;
    device.SetProjectionMatrix(m);
    device.SetViewMatrix(Matrix4x4f::identity);
}

// Turns a world position into viewport pixels, with the distance in front of the camera in z. Only
// a w near 0 fails, with out zeroed; a point behind the camera still succeeds and has a negative
// z.
bool ProjectPoint(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& m, const RectInt& v,
                  Vector3f& out)
{
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    if (std::fabs(w) <= kRenderUtilProjectEpsilon)
    {
        out = Vector3f(0, 0, 0);
        return false;
    }
    const float cx = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3);
    const float cy = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3);
    // Maps -1..1 to the viewport: with x = 0 and width 800, a ratio of 0.5 lands on 600.
    out.x = float(v.x) + float(v.width) * (cx / w + 1.0f) * 0.5f;
    out.y = float(v.y) + (cy / w + 1.0f) * float(v.height) * 0.5f;
    // The camera looks along its negative z axis, hence the minus sign.
    out.z = -Dot(p - cameraToWorld.GetPosition(), cameraToWorld.GetAxisZ());
    return true;
}

// Takes pixels plus a distance along the view direction, the form ProjectPoint returns. On failure
// out stays zero. The viewport's width and height must not be 0.
bool UnprojectPoint(const Vector3f& s, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                    const RectInt& v, Vector3f& out)
{
    out = Vector3f(0, 0, 0);
    const float nx = (s.x - float(v.x)) * 2.0f / float(v.width) - 1.0f;
    const float ny = (s.y - float(v.y)) * 2.0f / float(v.height) - 1.0f;
    const Vector4f world = MultiplyVector4(clipToWorld, Vector4f(nx, ny, kRenderUtilUnprojectDepth, 1.0f));
    // Written so that a NaN w fails too.
    if (!(std::fabs(world.w) > kRenderUtilProjectEpsilon))
        return false;
    const Vector3f point(world.x / world.w, world.y / world.w, world.z / world.w);
    const Vector3f eye = cameraToWorld.GetPosition();
    // Normalised: a camera-to-world matrix from a general inverse is unit only to rounding.
    const Vector3f axis = NormalizeSafe(cameraToWorld.GetAxisZ());
    const Vector3f toPoint = point - eye;
    const float depth = -Dot(toPoint, axis);
    if (!(std::fabs(depth) >= 1e-6f))
        return false;
    // An orthographic clip-to-world matrix has 0, 0, 0, 1 as its last row; anything else is
    // treated as perspective.
    const bool perspective = clipToWorld.Get(3, 0) != 0.0f || clipToWorld.Get(3, 1) != 0.0f ||
                             clipToWorld.Get(3, 2) != 0.0f || clipToWorld.Get(3, 3) != 1.0f;
    // Perspective scales the ray from the eye, orthographic slides along the view axis. For a
    // point at depth 50 and a wanted 10, the first multiplies the ray by 0.2 and the second moves
    // 40 back towards the camera.
    out = perspective ? eye + toPoint * (s.z / depth) : point + axis * (depth - s.z);
    return true;
}

void ExtractFrustumPlanes(const Matrix4x4f& m, Plane planes[6])
{
    auto row = [&m](int r) { return Vector4f(m.Get(r, 0), m.Get(r, 1), m.Get(r, 2), m.Get(r, 3)); };
    const Vector4f r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x <= w, and likewise for y and z, so adding a row to the w row
    // or subtracting it gives a plane that is positive inside. For an identity matrix the first is
    // (1, 0, 0, 1), meaning x >= -1.
    const Vector4f sums[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i)
    {
        planes[i] = Plane(sums[i].x, sums[i].y, sums[i].z, sums[i].w);
        planes[i].NormalizePlane();
    }
}

void SetCameraWorldClipPlanes(GfxDevice& device)
{
    Plane planes[6];
    // The product goes from world to clip space, so the planes come out in world space. It reads
    // the device's current matrices and has to be repeated when either changes.
    ExtractFrustumPlanes(device.GetDeviceProjectionMatrix() * device.GetViewMatrix(), planes);
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    // Relies on the six plane parameters having consecutive enum values.
    for (int i = 0; i < 6; ++i)
        values.SetVectorParam(BuiltinShaderVectorParam(kShaderVecOrrinCameraWorldClipPlanes0 + i),
                              Vector4f(planes[i].normal.x, planes[i].normal.y, planes[i].normal.z,
                                       planes[i].distance));
}

bool GetSoftVegetation()
{
    QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr && quality->GetCurrent().softVegetation;
}

DeviceMatrixScope::DeviceMatrixScope(GfxDevice& device)
    : m_Device(device), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
      m_Projection(device.GetProjectionMatrix())
{
}

DeviceMatrixScope::~DeviceMatrixScope()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    m_Device.SetWorldMatrix(m_World);
    // Comes last, as the planes are computed from the view and projection just restored.
    SetCameraWorldClipPlanes(m_Device);
}

// Unlike DeviceMatrixScope it leaves the world matrix alone, so a change made to that inside the
// scope persists.
DeviceViewProjectionScope::DeviceViewProjectionScope(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_Projection(device.GetProjectionMatrix())
{
}

DeviceViewProjectionScope::~DeviceViewProjectionScope()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    SetCameraWorldClipPlanes(m_Device);
}
