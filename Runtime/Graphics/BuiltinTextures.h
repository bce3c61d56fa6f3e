#pragma once

#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Image/TextureFormat.h"

class Texture;
class Texture2D;

// A built-in texture slot of the device: the texture bound to one built-in texel-size parameter.
struct BuiltinTextureSlot
{
    TextureID texture;
    int dimension = kTexDimNone;
};

// Creates the default textures once (white, black, red, grey, bump, ramps, falloffs, the dither mask and the
// per-dimension fallbacks) and binds the device's built-in slots. The device must exist.
void InitBuiltinTextures();
void BindBuiltinTextureSlots();
// Forgets the created textures (they stay alive as objects) so the next init creates them again (tests).
void ResetBuiltinTextures();

// Binds a texture's id and dimension to a built-in slot and writes its texel size (1/w, 1/h, w, h) into the
// device's built-in vector parameter of that index; null clears the slot. With the shader system up, the slot's
// texture environment binds the texture and writes the texel size (its binder below).
void BindBuiltinTextureEnv(int vectorParamIndex, Texture* texture);
// The shader system's texture environments of the built-in slots sit above this module: it installs the one
// function that binds a slot's environment (null uninstalls, and the slot then writes the texel size itself).
using BuiltinTextureEnvBinder = void (*)(int vectorParamIndex, Texture* texture);
void SetBuiltinTextureEnvBinder(BuiltinTextureEnvBinder binder);
const BuiltinTextureSlot& GetBuiltinTextureSlot(int vectorParamIndex);
// The slot of built-in texture number i ("white", "bump", ... of BuiltinShaderTextureParam): the slots are the
// one table of the built-in textures that shaders name.
const BuiltinTextureSlot& GetBuiltinTextureSlotOfTexture(int textureIndex);
// The built-in texture number whose texel size is built-in vector vectorParamIndex, or -1.
int GetBuiltinTextureOfTexelSize(int vectorParamIndex);
// The same for a texture known only by its device id (lightmaps); the texel size is left as it is.
void BindBuiltinTextureSlotByID(int vectorParamIndex, TextureID texture, int dimension);

Texture2D* GetBuiltinAttenuationTexture();
Texture2D* GetBuiltinHaloTexture();
Texture2D* GetBuiltinRedTexture();
Texture2D* GetBuiltinGreyTexture();
Texture2D* GetBuiltinBumpTexture();
Texture2D* GetBuiltinGrayscaleRampTexture();
Texture2D* GetBuiltinRandomRotationTexture();
Texture* GetBuiltinDitherMaskTexture();
// The fallback texture id for an empty slot of a dimension (0 for 0, 1 and unknown dimensions).
TextureID GetDefaultTextureIDForDimension(int dimension);
TextureID GetBlackTextureID();
