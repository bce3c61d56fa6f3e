#pragma once

#include "Runtime/Core/ScriptPlatformServices.h"

// What the camera effects ask of a device, all granted: render textures of any size and format, shader model 3.
inline void GrantRenderTextureCaps(ScriptGraphicsCaps& caps)
{
    caps.hasRenderToTexture = true;
    caps.npotRenderTextures = 2;
    caps.shaderLevel = 30;
    for (bool& format : caps.renderTextureFormats)
        format = true;
}
