#pragma once

#include "Runtime/GfxDevice/DeviceRect.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"

class GfxDevice;
struct Plane;

// Rounds the edges, not the sizes, so adjacent rectangles stay adjacent.
RectInt RoundRectToPixels(const Rectf& rect);
Rectf RoundRectToPixelsFloat(const Rectf& rect);
void SetViewportFromRect(const Rectf& rect);
void SetOrthoFromRect(const Rectf& rect, Matrix4x4f& out);
void GetHalfTexelOffset(const GfxDevice& device, float& x, float& y);
void ApplyHalfTexelOffset(const GfxDevice& device, bool flipped, Matrix4x4f& m);
void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setIdentityView, bool flipped);
// Maps x and y from 0 to 1 across the viewport; callers pass near -1 and far 100.
void LoadOrthoProjection(float nearPlane, float farPlane, bool noHalfTexel, GfxDevice& device);
// Screen point (pixels, z the distance along the view axis); false and the zero vector when w is about 0.
bool ProjectPoint(const Vector3f& point, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                  const RectInt& viewport, Vector3f& out);
bool UnprojectPoint(const Vector3f& screen, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                    const RectInt& viewport, Vector3f& out);
// Left, right, bottom, top, near, far; normalised.
void ExtractFrustumPlanes(const Matrix4x4f& matrix, Plane planes[6]);
// Publishes the planes of the device's projection times view as "orrin_CameraWorldClipPlanes0" to 5.
void SetCameraWorldClipPlanes(GfxDevice& device);
// The quality level's soft-vegetation flag.
bool GetSoftVegetation();

// Saves the device's world, view and projection matrices and restores them (and the clip planes) on exit.
class DeviceMatrixScope
{
public:
    explicit DeviceMatrixScope(GfxDevice& device);
    ~DeviceMatrixScope();
    DeviceMatrixScope(const DeviceMatrixScope&) = delete;
    DeviceMatrixScope& operator=(const DeviceMatrixScope&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};

// The same for view and projection only.
class DeviceViewProjectionScope
{
public:
    explicit DeviceViewProjectionScope(GfxDevice& device);
    ~DeviceViewProjectionScope();
    DeviceViewProjectionScope(const DeviceViewProjectionScope&) = delete;
    DeviceViewProjectionScope& operator=(const DeviceViewProjectionScope&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};
