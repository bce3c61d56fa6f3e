/*
 * Supplies the camera code with a table of functions for describing blit sources and fetching
 * built-in falloff textures.
 */
#include "Runtime/Graphics/CameraTextureOps.h"

#include "Runtime/Camera/RenderingHooks.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
BlitSourceInfo DescribeBlitSource(Object& object)
{
    BlitSourceInfo info;
    // An object that is not a texture gets the default description.
    if (!object.IsDerivedFrom(Texture::kClassID))
        return info;
    const Texture& texture = static_cast<const Texture&>(object);
    // A negative texel height marks a vertically flipped source.
    info.flipped = texture.GetTexelSizeY() < 0.0f;
    info.dataWidth = texture.GetDataWidth();
    info.dataHeight = texture.GetDataHeight();
    info.gpuWidth = texture.GetGLWidth();
    info.gpuHeight = texture.GetGLHeight();
    return info;
}

Object* BuiltinAttenuationObject()
{
    return GetBuiltinAttenuationTexture();
}

Object* BuiltinHaloObject()
{
    return GetBuiltinHaloTexture();
}

CameraTextureOps MakeCameraTextureOps()
{
    CameraTextureOps ops = {};
    ops.describe = &DescribeBlitSource;
    ops.attenuationTexture = &BuiltinAttenuationObject;
    ops.haloFalloffTexture = &BuiltinHaloObject;
    return ops;
}
} // namespace

void InstallCameraTextureOps()
{
    // Static because the table is handed over by address and has to outlive this call.
    static const CameraTextureOps ops = MakeCameraTextureOps();
    SetCameraTextureOps(&ops);
}
