#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"

// What halos and lens flares share: their vertex layout and drawing in view space.

// Position, colour and first texture coordinate, 24 bytes, as the dynamic buffer lays out those channels.
struct LightEffectVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(LightEffectVertex) == 24, "halo and flare vertices are 24 bytes");

// Identity view (which leaves the world matrix at identity too) while the scope lives: the geometry is already in
// view space. The view is put back before the world matrix, which setting the view resets.
class ViewSpaceDrawScope
{
public:
    explicit ViewSpaceDrawScope(GfxDevice& device)
        : m_Device(device), m_View(device.GetViewMatrix()), m_World(device.GetWorldMatrix())
    {
        device.SetViewMatrix(Matrix4x4f::identity);
    }
    ~ViewSpaceDrawScope()
    {
        m_Device.SetViewMatrix(m_View);
        m_Device.SetWorldMatrix(m_World);
    }
    ViewSpaceDrawScope(const ViewSpaceDrawScope&) = delete;
    ViewSpaceDrawScope& operator=(const ViewSpaceDrawScope&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_World;
};
