/*
 * Fills a table of function pointers through which the camera module reaches textures, render
 * textures and the temporary buffer pool. Most entries are thin adapters that forward to one
 * engine call; a few point straight at static RenderTexture functions.
 * InstallEngineCameraTextureOps builds the table once and registers its address.
 */
#include "Runtime/Camera/RenderingHooks.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"

// The engine's textures and render textures behind the camera module's texture operations.

namespace
{
BlitSourceInfo DescribeBlitSource(Object& object)
{
    BlitSourceInfo info;
    // An object that isn't a texture gets the default description. The class check must come
    // before the cast, which checks nothing itself.
    if (!object.IsDerivedFrom(Texture::kClassID))
        return info;
    const Texture& texture = static_cast<const Texture&>(object);
    // A negative texel height marks an image stored upside down. MakeTexelHeightPositive clears
    // that mark on a render texture.
    info.flipped = texture.GetTexelSizeY() < 0.0f;
    info.dataWidth = texture.GetDataWidth();
    info.dataHeight = texture.GetDataHeight();
    info.gpuWidth = texture.GetGLWidth();
    info.gpuHeight = texture.GetGLHeight();
    return info;
}

RenderTexture* TakeTemporary(int width, int height, int depthFormat, int format, int readWrite, int antiAliasing)
{
    // The buffer comes from the shared pool, so it is handed back through GiveBackTemporary and
    // not deleted.
    return GetRenderBufferManager().GetTempBuffer(width, height, depthFormat, format, 0, readWrite, antiAliasing);
}

void GiveBackTemporary(RenderTexture* texture)
{
    GetRenderBufferManager().ReleaseTempBuffer(texture);
}

void CreateSurfaces(RenderTexture& texture)
{
    texture.Create();
}

RenderSurfaceHandle ColorSurfaceOf(RenderTexture& texture)
{
    return texture.GetColorSurface();
}

RenderSurfaceHandle DepthSurfaceOf(RenderTexture& texture)
{
    return texture.GetDepthSurface();
}

int WidthOf(RenderTexture& texture)
{
    return texture.GetWidth();
}

int HeightOf(RenderTexture& texture)
{
    return texture.GetHeight();
}

int AntiAliasingOf(RenderTexture& texture)
{
    return texture.GetAntiAliasing();
}

void MakeTexelHeightPositive(RenderTexture& texture)
{
    SetTexelSizeYSign(texture, true);
}

// A null texture means the back buffer, and the colour and depth handles passed in are then
// ignored. Otherwise exactly one colour surface is bound along with the depth surface.
void BindSurfaces(RenderTexture* texture, RenderSurfaceHandle color, RenderSurfaceHandle depth, int flags)
{
    // The back buffer's own binding knows the shell's surfaces, which the device may not have been given.
    if (texture == nullptr)
        RenderTexture::SetActive(nullptr, 0, -1, uint32_t(flags));
    else
        RenderTexture::SetActiveSurfaces(1, &color, depth, texture, 0, -1, uint32_t(flags));
}

Object* BuiltinAttenuationObject()
{
    return GetBuiltinAttenuationTexture();
}

Object* BuiltinHaloObject()
{
    return GetBuiltinHaloTexture();
}

CameraTextureOps MakeEngineCameraTextureOps()
{
    // Zeroed first, so an entry without an assignment below is a null pointer and not garbage.
    CameraTextureOps ops = {};
    ops.describe = &DescribeBlitSource;
    ops.getTemporary = &TakeTemporary;
    ops.releaseTemporary = &GiveBackTemporary;
    ops.create = &CreateSurfaces;
    ops.colorSurface = &ColorSurfaceOf;
    ops.depthSurface = &DepthSurfaceOf;
    ops.width = &WidthOf;
    ops.height = &HeightOf;
    ops.antiAliasing = &AntiAliasingOf;
    ops.setTexelHeightPositive = &MakeTexelHeightPositive;
    ops.setActiveSurfaces = &BindSurfaces;
    ops.applySRGBWrite = &RenderTexture::ApplySRGBWrite;
    ops.available = &RenderTexture::IsEnabled;
    ops.attenuationTexture = &BuiltinAttenuationObject;
    ops.haloFalloffTexture = &BuiltinHaloObject;
    return ops;
}
} // namespace

void InstallEngineCameraTextureOps()
{
    // Static because its address is handed on and must stay valid after this function returns.
    // Later calls register the same table again.
    static const CameraTextureOps ops = MakeEngineCameraTextureOps();
    SetCameraTextureOps(&ops);
}
