#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"

class Shader;
class Texture;
namespace Orrin
{
class Material;
}
namespace Tintora
{
class PropertySheet;
}

// Textured rectangles in the device's current matrices, plain or as nine slices. Rectangles are x, y, width,
// height; the source rect is in texture coordinates; borders are texels of the texture and keep their size
// whatever the rectangle's. In GUI space (y down) the bottom border lies along the rectangle's larger y. A null
// material draws with the built-in GUI texture material. Main thread, while rendering.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, Orrin::Material* material);
// The whole texture, with borders.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Orrin::Material* material);
// The whole texture, no borders.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Orrin::Material* material);

// Loads "Internal-GUITexture.shader" and makes its hidden material on the first call; every draw calls it.
void LoadGUITextureMaterial();
// Null until loaded (or when the built-in resources hold no such shader).
Orrin::Material* GetGUITextureMaterial();
Shader* GetGUITextureShader();
// Forgets both (the objects stay), at shutdown.
void ForgetGUITextureMaterial();
// For tests without built-in resources: the material to use and its shader (null forgets them).
void SetGUITextureMaterialForTests(Orrin::Material* material);

// Binds the texture as "_MainTex" with its coordinate scale; a device that pads a non-power-of-two texture
// gets the scale that maps 0 to 1 onto the texture's own texels.
void ApplyGUITextureProperties(Tintora::PropertySheet& sheet, Texture& texture);
