#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// OrrinEngine.Texture, Texture2D, Texture3D and RenderTexture: the script faces of the engine's textures. They keep no state;
// constructors add the defaults and every member is an internal call.

namespace OrrinEngine
{

#define ORRIN_ENUM_FilterMode(ENTRY) \
    ENTRY(Point, 0) \
    ENTRY(Bilinear, 1) \
    ENTRY(Trilinear, 2)
enum class FilterMode : int32_t
{
    ORRIN_ENUM_FilterMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FilterMode);

#define ORRIN_ENUM_TextureWrapMode(ENTRY) \
    ENTRY(Repeat, 0) \
    ENTRY(Clamp, 1)
enum class TextureWrapMode : int32_t
{
    ORRIN_ENUM_TextureWrapMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TextureWrapMode);

// The engine's texture format numbers (checked against them where the class is defined).
#define ORRIN_ENUM_TextureFormat(ENTRY) \
    ENTRY(Alpha8, 1) ENTRY(ARGB4444, 2) ENTRY(RGB24, 3) ENTRY(RGBA32, 4) ENTRY(ARGB32, 5) ENTRY(RGB565, 7) \
    ENTRY(DXT1, 10) ENTRY(DXT5, 12) ENTRY(RGBA4444, 13) ENTRY(BGRA32, 14) ENTRY(PVRTC_RGB2, 30) \
    ENTRY(PVRTC_RGBA2, 31) ENTRY(PVRTC_RGB4, 32) ENTRY(PVRTC_RGBA4, 33) ENTRY(ETC_RGB4, 34) ENTRY(ATC_RGB4, 35) \
    ENTRY(ATC_RGBA8, 36) ENTRY(ATF_RGB_DXT1, 38) ENTRY(ATF_RGBA_JPG, 39) ENTRY(ATF_RGB_JPG, 40) ENTRY(EAC_R, 41) \
    ENTRY(EAC_R_SIGNED, 42) ENTRY(EAC_RG, 43) ENTRY(EAC_RG_SIGNED, 44) ENTRY(ETC2_RGB, 45) ENTRY(ETC2_RGBA1, 46) \
    ENTRY(ETC2_RGBA8, 47) ENTRY(ASTC_RGB_4x4, 48) ENTRY(ASTC_RGB_5x5, 49) ENTRY(ASTC_RGB_6x6, 50) \
    ENTRY(ASTC_RGB_8x8, 51) ENTRY(ASTC_RGB_10x10, 52) ENTRY(ASTC_RGB_12x12, 53) ENTRY(ASTC_RGBA_4x4, 54) \
    ENTRY(ASTC_RGBA_5x5, 55) ENTRY(ASTC_RGBA_6x6, 56) ENTRY(ASTC_RGBA_8x8, 57) ENTRY(ASTC_RGBA_10x10, 58) \
    ENTRY(ASTC_RGBA_12x12, 59) ENTRY(PVRTC_2BPP_RGB, 30) ENTRY(PVRTC_2BPP_RGBA, 31) ENTRY(PVRTC_4BPP_RGB, 32) \
    ENTRY(PVRTC_4BPP_RGBA, 33)
enum class TextureFormat : int32_t
{
    ORRIN_ENUM_TextureFormat(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TextureFormat);

// The engine's render-texture format numbers; 3, 8, 10 and 20 have no script name.
#define ORRIN_ENUM_RenderTextureFormat(ENTRY) \
    ENTRY(ARGB32, 0) ENTRY(Depth, 1) ENTRY(ARGBHalf, 2) ENTRY(RGB565, 4) ENTRY(ARGB4444, 5) ENTRY(ARGB1555, 6) \
    ENTRY(Default, 7) ENTRY(DefaultHDR, 9) ENTRY(ARGBFloat, 11) ENTRY(RGFloat, 12) ENTRY(RGHalf, 13) \
    ENTRY(RFloat, 14) ENTRY(RHalf, 15) ENTRY(R8, 16) ENTRY(ARGBInt, 17) ENTRY(RGInt, 18) ENTRY(RInt, 19)
enum class RenderTextureFormat : int32_t
{
    ORRIN_ENUM_RenderTextureFormat(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RenderTextureFormat);

#define ORRIN_ENUM_RenderTextureReadWrite(ENTRY) \
    ENTRY(Default, 0) \
    ENTRY(Linear, 1) \
    ENTRY(sRGB, 2)
enum class RenderTextureReadWrite : int32_t
{
    ORRIN_ENUM_RenderTextureReadWrite(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RenderTextureReadWrite);

class Texture : public Object
{
    SCRIPT_CLASS(Texture)
public:
    Texture() {}

    // Script-virtual: render textures answer their own size.
    int32_t get_width();
    void set_width(int32_t value);
    int32_t get_height();
    void set_height(int32_t value);
    void set_filterMode(FilterMode value);
    void set_anisoLevel(int32_t value);
    void set_wrapMode(TextureWrapMode value);
    Vector2 get_texelSize();
    void* GetNativeTexturePtr();
    int32_t GetNativeTextureID();
};

class Texture2D : public Texture
{
    SCRIPT_CLASS(Texture2D)
public:
    // Used by the runtime for wrappers of engine textures: no engine object is made.
    Texture2D() {}
    // ARGB32 with a mip chain, not linear.
    Texture2D(int32_t width, int32_t height);
    Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap);
    Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap, bool linear);

    static Texture2D* get_whiteTexture();
    void SetPixel(int32_t x, int32_t y, Color color);
    Color GetPixelBilinear(float u, float v);
    void SetPixels(ScriptRuntime::ArrayOf<Color>* colors) { SetPixels(colors, 0); }
    void SetPixels(ScriptRuntime::ArrayOf<Color>* colors, int32_t miplevel);
    void SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, ScriptRuntime::ArrayOf<Color>* colors,
                   int32_t miplevel);
    ScriptRuntime::ArrayOf<Color>* GetPixels() { return GetPixels(0); }
    ScriptRuntime::ArrayOf<Color>* GetPixels(int32_t miplevel);
    ScriptRuntime::ArrayOf<Color>* GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                                             int32_t miplevel);
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    void Apply() { Apply(true, false); }
    void ReadPixels(Rect source, int32_t destX, int32_t destY, bool recalculateMipMaps);
    void ReadPixels(Rect source, int32_t destX, int32_t destY) { ReadPixels(source, destX, destY, true); }
    ScriptRuntime::ArrayOf<uint8_t>* EncodeToPNG();

private:
    void Create(int32_t width, int32_t height, TextureFormat format, bool mipmap, bool linear);
};

class Texture3D : public Texture
{
    SCRIPT_CLASS(Texture3D)
public:
    Texture3D() {}
    Texture3D(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipmap);

    void SetPixels(ScriptRuntime::ArrayOf<Color>* colors, int32_t miplevel);
    void SetPixels(ScriptRuntime::ArrayOf<Color>* colors) { SetPixels(colors, 0); }
    void Apply(bool updateMipmaps);
    void Apply() { Apply(true); }
};

// A texture cameras and scripts render into; its GPU target is made on Create or first use.
class RenderTexture : public Texture
{
    SCRIPT_CLASS(RenderTexture)
public:
    // Used by the runtime for wrappers of engine render textures: no engine object is made.
    RenderTexture() {}
    // sRGB reading and writing are on exactly in linear colour space.
    RenderTexture(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format);
    RenderTexture(int32_t width, int32_t height, int32_t depth);

    // Overrides of the texture's size: settable until the texture is created.
    int32_t get_width();
    void set_width(int32_t value);
    int32_t get_height();
    void set_height(int32_t value);
    // 0 or less no depth buffer, up to 16 a 16-bit one, more a 24-bit one.
    void set_depth(int32_t bits);
    void set_isPowerOfTwo(bool value);
    RenderTextureFormat get_format();
    void set_format(RenderTextureFormat value);
    bool Create();
    void Release();
    void DiscardContents();
    void MarkRestoreExpected();

    // Null stands for the screen.
    static RenderTexture* get_active();
    static void set_active(RenderTexture* value);
    // Null when the pool refuses the request (an anti-aliasing value other than 1, 2, 4 or 8, a size taken
    // from the camera outside camera rendering).
    static RenderTexture* GetTemporary(int32_t width, int32_t height, int32_t depthBuffer, RenderTextureFormat format,
                                       RenderTextureReadWrite readWrite, int32_t antiAliasing);
    static RenderTexture* GetTemporary(int32_t width, int32_t height, int32_t depthBuffer, RenderTextureFormat format,
                                       RenderTextureReadWrite readWrite)
    {
        return GetTemporary(width, height, depthBuffer, format, readWrite, 1);
    }
    static RenderTexture* GetTemporary(int32_t width, int32_t height, int32_t depthBuffer, RenderTextureFormat format)
    {
        return GetTemporary(width, height, depthBuffer, format, RenderTextureReadWrite::Default, 1);
    }
    static RenderTexture* GetTemporary(int32_t width, int32_t height, int32_t depthBuffer)
    {
        return GetTemporary(width, height, depthBuffer, RenderTextureFormat::Default, RenderTextureReadWrite::Default,
                            1);
    }
    static RenderTexture* GetTemporary(int32_t width, int32_t height)
    {
        return GetTemporary(width, height, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1);
    }
    static void ReleaseTemporary(RenderTexture* temp);

private:
    void Construct(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format);
};

}
