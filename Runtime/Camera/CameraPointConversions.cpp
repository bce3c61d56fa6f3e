#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Vector4.h"

namespace
{
constexpr float kProjectEpsilon = 1e-7f;
// Depth in clip space of the point unprojected from a screen point; any depth inside the frustum serves,
// since the result is moved along the view ray to the asked distance.
constexpr float kUnprojectDepth = 0.95f;

Vector4f Multiply(const Matrix4x4f& m, const Vector4f& v)
{
    Vector4f out;
    for (int r = 0; r < 4; ++r)
        out[r] = m.Get(r, 0) * v.x + m.Get(r, 1) * v.y + m.Get(r, 2) * v.z + m.Get(r, 3) * v.w;
    return out;
}

// The pixel rect snapped to whole pixels.
Rectf RoundRectToPixels(const Rectf& r)
{
    const float x0 = std::floor(r.x + 0.5f);
    const float y0 = std::floor(r.y + 0.5f);
    return Rectf(x0, y0, std::trunc(r.x + r.width + 0.5f) - x0, std::trunc(r.y + r.height + 0.5f) - y0);
}

// Camera space looks down -z, so the forward axis is minus the third column of camera-to-world.
Vector3f ForwardOf(const Matrix4x4f& cameraToWorld)
{
    return NormalizeSafe(-cameraToWorld.GetAxisZ());
}
} // namespace

Vector3f Camera::WorldToScreenPoint(const Vector3f& position)
{
    const Rectf rect = RoundRectToPixels(GetPixelRect(true));
    const Vector4f clip = Multiply(GetWorldToClipMatrix(), Vector4f(position, 1.0f));
    if (std::fabs(clip.w) <= kProjectEpsilon)
        return Vector3f(0, 0, 0);
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const float x = rect.x + rect.width * (clip.x / clip.w + 1.0f) * 0.5f;
    const float y = rect.y + rect.height * (clip.y / clip.w + 1.0f) * 0.5f;
    const float z = Dot(position - cameraToWorld.GetPosition(), ForwardOf(cameraToWorld));
    return Vector3f(x, y, z);
}

bool Camera::UnprojectScreenPoint(const Vector3f& position, Vector3f& out)
{
    const Rectf rect = RoundRectToPixels(GetPixelRect(true));
    Matrix4x4f clipToWorld;
    Matrix4x4f::Invert(GetWorldToClipMatrix(), clipToWorld);
    const float h = (position.x - rect.x) * 2.0f / rect.width - 1.0f;
    const float l = (position.y - rect.y) * 2.0f / rect.height - 1.0f;
    const Vector4f world = Multiply(clipToWorld, Vector4f(h, l, kUnprojectDepth, 1.0f));
    if (!(std::fabs(world.w) > kProjectEpsilon))
        return false;
    const Vector3f q(world.x / world.w, world.y / world.w, world.z / world.w);
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f eye = cameraToWorld.GetPosition();
    const Vector3f forward = ForwardOf(cameraToWorld);
    const float ahead = Dot(q - eye, forward);
    if (!(std::fabs(ahead) >= 1e-6f))
        return false;
    const bool projective = clipToWorld.Get(3, 0) != 0.0f || clipToWorld.Get(3, 1) != 0.0f ||
                            clipToWorld.Get(3, 2) != 0.0f || clipToWorld.Get(3, 3) != 1.0f;
    out = projective ? eye + (q - eye) * (position.z / ahead) : q + forward * (position.z - ahead);
    return true;
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& position)
{
    Vector3f out;
    return UnprojectScreenPoint(position, out) ? out : Vector3f(0, 0, 0);
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& position)
{
    const Vector3f screen = WorldToScreenPoint(position);
    return ScreenToViewportPoint(screen);
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& position) const
{
    const Rectf rect = GetPixelRect(true);
    return Vector3f((position.x - rect.x) / rect.width, (position.y - rect.y) / rect.height, position.z);
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& position)
{
    const Rectf rect = GetPixelRect(true);
    return ScreenToWorldPoint(
        Vector3f(rect.x + position.x * rect.width, rect.y + position.y * rect.height, position.z));
}

Ray Camera::ScreenPointToRay(const Vector3f& position)
{
    Vector3f origin;
    if (UnprojectScreenPoint(Vector3f(position.x, position.y, m_NearClip), origin))
    {
        if (m_Orthographic)
            return Ray(origin, ForwardOf(GetCameraToWorldMatrix()));
        Vector3f far;
        if (UnprojectScreenPoint(Vector3f(position.x, position.y, m_NearClip + 1000.0f), far))
            return Ray(origin, NormalizeSafe(far - origin));
    }
    return Ray(GetPosition(), Vector3f(0, 0, 1));
}
