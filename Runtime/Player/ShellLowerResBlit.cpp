#include "Runtime/Player/ShellEntry.h"

#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/Graphics/LowerResBlitTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Math/Rect.h"

void ShellBlitLowerResFrame(intptr_t nativeTexture, unsigned renderWidth, unsigned renderHeight, unsigned systemWidth,
                            unsigned systemHeight)
{
    GfxDevice* device = GetGfxDevicePtr();
    ScreenManager* screen = GetScreenManagerPtr();
    CameraRegistry* cameras = GetCameraRegistryPtr();
    if (device == nullptr || screen == nullptr || cameras == nullptr || nativeTexture == 0 || renderWidth == 0 ||
        renderHeight == 0 || systemWidth == 0 || systemHeight == 0)
        return;
    LowerResBlitTexture* texture = screen->GetLowerResBlitTexture();
    if (texture == nullptr)
        return;
    const bool metal = device->GetRenderer() == kGfxRendererMetal;
    // The back buffer's viewport comes from the window rectangle, which is the lower-resolution frame's until the
    // copy is drawn.
    const Rectf saved = cameras->GetWindowRect();
    cameras->SetWindowRect(Rectf(0.0f, 0.0f, float(systemWidth), float(systemHeight)));
    // A render worker's client answers the back buffer's size itself (a top-left device's viewport is placed by
    // it): the displayed buffer's for the copy.
    auto* client = dynamic_cast<GfxDeviceClient*>(device);
    const int backWidth = client != nullptr ? client->GetBackBufferWidth() : 0;
    const int backHeight = client != nullptr ? client->GetBackBufferHeight() : 0;
    if (client != nullptr)
        client->SetBackBufferSize(int(systemWidth), int(systemHeight));
    texture->SetSize(int(renderWidth), int(renderHeight));
    // Metal's rows run from the top: the negative height has the blit flip them.
    texture->SetTexelSize(1.0f / float(renderWidth), (metal ? -1.0f : 1.0f) / float(renderHeight));
    const TextureID id = texture->GetTextureID();
    // The OpenGL ES devices attach nothing themselves; their map from texture IDs to GL names takes the texture.
    auto* threadable = dynamic_cast<GfxThreadableDevice*>(device);
    if (threadable == nullptr || threadable->AttachNativeTexture(id, nativeTexture) == 0)
        device->UpdateTextureFromNative(id, nativeTexture);
    if (metal)
        device->SetTextureParams(id, kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false, 0);
    static const float kClearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    device->Clear(kGfxClearColor, kClearColor, 1.0f, 0);
    DepthStateDesc noDepthWrite;
    noDepthWrite.depthWrite = 0;
    device->SetDepthState(device->CreateDepthState(noDepthWrite));
    BlitTexture(texture, nullptr);
    if (client != nullptr)
        client->SetBackBufferSize(backWidth, backHeight);
    cameras->SetWindowRect(saved);
}
