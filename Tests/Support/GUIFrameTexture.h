#pragma once

#include "Runtime/Graphics/Texture2D.h"

// A 16 x 16 frame for nine-slicing: red corners, yellow edges 4 texels wide, a blue middle; nearest texels,
// clamped, uploaded. The caller owns it.
inline Texture2D* MakeGUIFrameTexture()
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    if (!texture->InitTexture(16, 16, TextureFormat::RGBA32))
        return texture;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const bool edgeX = x < 4 || x >= 12;
            const bool edgeY = y < 4 || y >= 12;
            const ColorRGBAf c = edgeX && edgeY ? ColorRGBAf(1, 0, 0, 1)
                                 : edgeX || edgeY ? ColorRGBAf(1, 1, 0, 1)
                                                  : ColorRGBAf(0, 0, 1, 1);
            texture->SetPixel(0, x, y, c);
        }
    texture->SetFilterMode(kTexFilterNearest);
    texture->SetWrapMode(kTexWrapClamp);
    texture->Apply(false, false);
    return texture;
}
