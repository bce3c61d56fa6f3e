/*
 * Copies the current render target into a pooled texture and publishes it as a global shader
 * property, with a matrix that turns vertex positions into screen coordinates. The unnamed grab is
 * taken anew on each call, while a named grab is taken once and shared until the textures are
 * released or forgotten. Both kinds are remembered by instance ID in file-level state, and nothing
 * happens without a current camera.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Tintora/FastPropertyName.h"

namespace Tintora
{
namespace
{
// Sampled at each vertex's screen position.
constexpr int kGrabTexGenEyeLinear = 3;

// Instance IDs, so a texture destroyed with the pool is simply not found.
int s_DefaultGrabTexture = 0;
// Pairs of property name index and texture instance ID.
std::vector<std::pair<int, int>> s_NamedGrabTextures;

RenderTexture* ResolveGrabTexture(int instanceID)
{
    // An ID of 0 means no texture. The type check keeps an object of another class from being
    // cast.
    Object* object = instanceID != 0 ? FindLoadedObject(instanceID) : nullptr;
    return object != nullptr && object->IsDerivedFrom(RenderTexture::kClassID) ? static_cast<RenderTexture*>(object)
                                                                               : nullptr;
}

int RoundGrabSide(float side)
{
    // Truncation after adding a half rounds correctly because sides are not negative: 639.5 gives
    // 640.
    return int(side + 0.5f);
}

RenderTexture* RequestGrabTexture(int width, int height, bool hdr)
{
    return GetRenderBufferManager().GetTempBuffer(width, height, 2, hdr ? kRTFormatDefaultHDR : kRTFormatDefault, 0,
                                                  0, 1);
}

// The screen position of a vertex, as texture coordinates: the camera's projection mapped from clip space.
Matrix4x4f GrabTextureMatrix(const RenderingCameraView& camera, const GfxDevice& device)
{
    const float s = device.GetInvertProjectionMatrix() || device.UsesGLConventions() ? 0.5f : -0.5f;
    // The arguments are columns, the last one being the offset. Clip x from -1 to 1 becomes 0 to 1
    // (0.5 * -1 + 0.5 = 0); a negative s flips y, so clip y of 1 lands on 0.
    const Matrix4x4f toTexture(0.5f, 0, 0, 0, 0, s, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    return toTexture * camera.projection;
}
} // namespace

void ApplyGrabPass(int grabTextureName)
{
    RenderingCameraView camera;
    if (!GetCurrentCameraView(camera))
        return;
    GfxDevice& device = GetGfxDevice();
    const Rectf pixels = camera.pixelRect;
    int width = RoundGrabSide(pixels.width), height = RoundGrabSide(pixels.height);
    if (RenderTexture* active = RenderTexture::GetActive())
    {
        // The active target's own size replaces the camera's rectangle.
        width = active->GetWidth();
        height = active->GetHeight();
    }

    RenderTexture* texture = nullptr;
    bool grabbed = false;
    if (grabTextureName == -1)
    {
        // The previous grab goes back first, so the pool may hand the same texture out again.
        GetRenderBufferManager().ReleaseTempBuffer(ResolveGrabTexture(s_DefaultGrabTexture));
        texture = RequestGrabTexture(width, height, camera.hdr);
        s_DefaultGrabTexture = texture != nullptr ? texture->GetInstanceID() : 0;
        grabbed = texture != nullptr;
    }
    else
    {
        for (const auto& [name, instanceID] : s_NamedGrabTextures)
            if (name == grabTextureName)
                texture = ResolveGrabTexture(instanceID);
        // Also reached when a recorded texture was destroyed. The new pair is then appended, and
        // since the loop above runs to the end, the newest entry for a name wins.
        if (texture == nullptr)
        {
            texture = RequestGrabTexture(width, height, camera.hdr);
            // A failed request is not recorded, so the next pass with this name tries again.
            if (texture != nullptr)
                s_NamedGrabTextures.emplace_back(grabTextureName, texture->GetInstanceID());
            grabbed = texture != nullptr;
        }
    }
    if (texture == nullptr)
        return;
    if (grabbed)
    {
        // A camera drawing into a texture covers the whole of it.
        const bool intoTexture = camera.intoTexture;
        const int x = intoTexture ? 0 : int(std::lround(pixels.x));
        const int y = intoTexture ? 0 : int(std::lround(pixels.y));
        texture->GrabPixels(x, y, width, height);
        SetTexelSizeYSign(*texture, true);
    }
    texture->SetFilterMode(kTexFilterBilinear);
    const int name = grabTextureName == -1 ? FastPropertyName("_GrabTexture").index : grabTextureName;
    // Done for reused textures too, since the matrix depends on the current camera.
    if (TexEnv* env = SetGlobalTextureProperty(name, *texture))
    {
        const Matrix4x4f matrix = GrabTextureMatrix(camera, device);
        env->SetMatrix(matrix.GetPtr());
        env->SetTexGen(kGrabTexGenEyeLinear);
    }
}

void ReleaseGrabPassTextures()
{
    // If the pool is already gone, the IDs are merely cleared.
    if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
    {
        pool->ReleaseTempBuffer(ResolveGrabTexture(s_DefaultGrabTexture));
        for (const auto& named : s_NamedGrabTextures)
            pool->ReleaseTempBuffer(ResolveGrabTexture(named.second));
    }
    ForgetGrabPassTextures();
}

void ForgetGrabPassTextures()
{
    s_DefaultGrabTexture = 0;
    s_NamedGrabTextures.clear();
}
} // namespace Tintora
