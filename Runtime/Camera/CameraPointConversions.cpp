/*
 * Converts points between world, screen, viewport and camera space, and builds pick rays.
 * World-to-screen and screen-to-world both work on the camera's pixel rectangle rounded to whole
 * pixels, and the viewport variants rescale to or from screen points around them. In a screen or
 * viewport point, z is carried along as a depth, not as a screen coordinate. Every unprojection
 * goes through UnprojectScreenPoint, which reports failure through its result.
 */
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Vector4.h"

namespace
{
// Camera space looks down -z, so the forward axis is minus the third column of camera-to-world.
Vector3f ForwardOf(const Matrix4x4f& cameraToWorld)
{
    return NormalizeSafe(-cameraToWorld.GetAxisZ());
}
} // namespace

Vector3f Camera::WorldToScreenPoint(const Vector3f& position)
{
    Vector3f out;
    ProjectPoint(position, GetCameraToWorldMatrix(), GetWorldToClipMatrix(), RoundRectToPixels(GetPixelRect(true)),
                 out);
    return out;
}

bool Camera::UnprojectScreenPoint(const Vector3f& position, Vector3f& out)
{
    // The inverse is computed anew on each call, so converting many points costs one matrix
    // inversion per point.
    Matrix4x4f clipToWorld;
    Matrix4x4f::Invert(GetWorldToClipMatrix(), clipToWorld);
    return UnprojectPoint(position, GetCameraToWorldMatrix(), clipToWorld, RoundRectToPixels(GetPixelRect(true)),
                          out);
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& position)
{
    Vector3f out;
    // A failed unprojection yields the world origin, which a caller can't tell from a real result
    // there. ScreenPointToRay calls UnprojectScreenPoint itself and so sees the failure.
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
    // With a rectangle at x = 100 and 400 wide, screen x 300 becomes (300 - 100) / 400 = 0.5. The
    // depth passes through unchanged.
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
        // Orthographic rays are all parallel to the view direction; just their origins on the near
        // plane differ.
        if (m_Orthographic)
            return Ray(origin, ForwardOf(GetCameraToWorldMatrix()));
        Vector3f far;
        // A second point 1000 units deeper under the same pixel gives the direction of a
        // perspective ray.
        if (UnprojectScreenPoint(Vector3f(position.x, position.y, m_NearClip + 1000.0f), far))
            return Ray(origin, NormalizeSafe(far - origin));
    }
    return Ray(GetPosition(), Vector3f(0, 0, 1));
}

// The exact camera-space point of the viewport point at that distance. An inverse projection fed a depth that is
// linear in z would put x and y at another depth than z and bend the pre-pass's far-plane rays.
Vector3f Camera::ViewportToCameraPoint(const Vector3f& position)
{
    const Vector3f world = ViewportToWorldPoint(position);
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    return transform != nullptr ? transform->GetWorldToLocalMatrixNoScale().MultiplyPoint3(world) : world;
}

float Camera::GetFarPlaneWorldWidth()
{
    const Rectf rect = GetPixelRect(true);
    const Vector3f left = ScreenToWorldPoint(Vector3f(rect.x, rect.y, m_FarClip));
    const Vector3f right = ScreenToWorldPoint(Vector3f(rect.x + rect.width, rect.y, m_FarClip));
    // Both points share one rectangle edge and the far-plane depth, so their distance is the width
    // of the plane.
    return Magnitude(right - left);
}

Rectf Camera::GetScreenRectForElement(const Camera* camera)
{
    if (camera != nullptr)
        return camera->GetPixelRect(true);
    const Rectf window = GetCameraWindowRect();
    return Rectf(0, 0, window.width, window.height);
}
