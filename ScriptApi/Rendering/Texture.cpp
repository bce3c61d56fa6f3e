#include "ScriptApi/Rendering/Texture.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "ScriptApi/OrrinEngineImage.h"

#define TEXTURE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Texture::" Name)
#define TEXTURE2D_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Texture2D::" Name)
#define TEXTURE3D_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Texture3D::" Name)

#define ORRIN_CHECK_TEXTURE_FORMAT(Name, Value) static_assert(int32_t(::TextureFormat::Name) == Value);
ORRIN_ENUM_TextureFormat(ORRIN_CHECK_TEXTURE_FORMAT)
#undef ORRIN_CHECK_TEXTURE_FORMAT

namespace OrrinEngine
{

namespace
{
using ColorArray = ScriptRuntime::ArrayOf<Color>;

[[noreturn]] void ThrowNotImplemented()
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(System::String::New("not implemented")));
}
}

int32_t Texture::get_width()
{
    return TEXTURE_CALL(int32_t (*)(Texture*), "Internal_GetWidth(OrrinEngine.Texture)")(this);
}

void Texture::set_width(int32_t)
{
    ThrowNotImplemented();
}

int32_t Texture::get_height()
{
    return TEXTURE_CALL(int32_t (*)(Texture*), "Internal_GetHeight(OrrinEngine.Texture)")(this);
}

void Texture::set_height(int32_t)
{
    ThrowNotImplemented();
}

void Texture::set_filterMode(FilterMode value)
{
    TEXTURE_CALL(void (*)(Texture*, int32_t), "set_filterMode(OrrinEngine.FilterMode)")(this, int32_t(value));
}

void Texture::set_anisoLevel(int32_t value)
{
    TEXTURE_CALL(void (*)(Texture*, int32_t), "set_anisoLevel(System.Int32)")(this, value);
}

void Texture::set_wrapMode(TextureWrapMode value)
{
    TEXTURE_CALL(void (*)(Texture*, int32_t), "set_wrapMode(OrrinEngine.TextureWrapMode)")(this, int32_t(value));
}

Vector2 Texture::get_texelSize()
{
    Vector2 size;
    TEXTURE_CALL(void (*)(Texture*, Vector2*), "Internal_GetTexelSize(OrrinEngine.Texture,OrrinEngine.Vector2&)")(
        this, &size);
    return size;
}

void* Texture::GetNativeTexturePtr()
{
    return reinterpret_cast<void*>(TEXTURE_CALL(intptr_t (*)(Texture*), "GetNativeTexturePtr()")(this));
}

int32_t Texture::GetNativeTextureID()
{
    return TEXTURE_CALL(int32_t (*)(Texture*), "GetNativeTextureID()")(this);
}

Texture2D::Texture2D(int32_t width, int32_t height)
{
    Create(width, height, TextureFormat::ARGB32, true, false);
}

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap)
{
    Create(width, height, format, mipmap, false);
}

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap, bool linear)
{
    Create(width, height, format, mipmap, linear);
}

void Texture2D::Create(int32_t width, int32_t height, TextureFormat format, bool mipmap, bool linear)
{
    TEXTURE2D_CALL(void (*)(Texture2D*, int32_t, int32_t, int32_t, bool, bool, intptr_t),
                   "Internal_Create(OrrinEngine.Texture2D,System.Int32,System.Int32,OrrinEngine.TextureFormat,"
                   "System.Boolean,System.Boolean,System.IntPtr)")(this, width, height, int32_t(format), mipmap, linear,
                                                                    0);
}

Texture2D* Texture2D::get_whiteTexture()
{
    return TEXTURE2D_CALL(Texture2D* (*)(), "get_whiteTexture()")();
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color color)
{
    TEXTURE2D_CALL(void (*)(Texture2D*, int32_t, int32_t, const Color*),
                   "INTERNAL_CALL_SetPixel(OrrinEngine.Texture2D,System.Int32,System.Int32,OrrinEngine.Color&)")(
        this, x, y, &color);
}

Color Texture2D::GetPixelBilinear(float u, float v)
{
    return TEXTURE2D_CALL(Color (*)(Texture2D*, float, float), "GetPixelBilinear(System.Single,System.Single)")(this, u,
                                                                                                               v);
}

void Texture2D::SetPixels(ScriptRuntime::ArrayOf<Color>* colors, int32_t miplevel)
{
    const int32_t w = std::max(1, get_width() >> miplevel);
    const int32_t h = std::max(1, get_height() >> miplevel);
    SetPixels(0, 0, w, h, colors, miplevel);
}

void Texture2D::SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, ColorArray* colors,
                          int32_t miplevel)
{
    TEXTURE2D_CALL(void (*)(Texture2D*, int32_t, int32_t, int32_t, int32_t, ColorArray*, int32_t),
                   "SetPixels(System.Int32,System.Int32,System.Int32,System.Int32,OrrinEngine.Color[],System.Int32)")(
        this, x, y, blockWidth, blockHeight, colors, miplevel);
}

ScriptRuntime::ArrayOf<Color>* Texture2D::GetPixels(int32_t miplevel)
{
    const int32_t w = std::max(1, get_width() >> miplevel);
    const int32_t h = std::max(1, get_height() >> miplevel);
    return GetPixels(0, 0, w, h, miplevel);
}

ScriptRuntime::ArrayOf<Color>* Texture2D::GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                                                    int32_t miplevel)
{
    return TEXTURE2D_CALL(ColorArray* (*)(Texture2D*, int32_t, int32_t, int32_t, int32_t, int32_t),
                          "GetPixels(System.Int32,System.Int32,System.Int32,System.Int32,System.Int32)")(
        this, x, y, blockWidth, blockHeight, miplevel);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    TEXTURE2D_CALL(void (*)(Texture2D*, bool, bool), "Apply(System.Boolean,System.Boolean)")(this, updateMipmaps,
                                                                                               makeNoLongerReadable);
}

void Texture2D::ReadPixels(Rect source, int32_t destX, int32_t destY, bool recalculateMipMaps)
{
    TEXTURE2D_CALL(void (*)(Texture2D*, const Rect*, int32_t, int32_t, bool),
                   "INTERNAL_CALL_ReadPixels(OrrinEngine.Texture2D,OrrinEngine.Rect&,System.Int32,System.Int32,"
                   "System.Boolean)")(this, &source, destX, destY, recalculateMipMaps);
}

ScriptRuntime::ArrayOf<uint8_t>* Texture2D::EncodeToPNG()
{
    return TEXTURE2D_CALL(ScriptRuntime::ArrayOf<uint8_t>* (*)(Texture2D*), "EncodeToPNG()")(this);
}

Texture3D::Texture3D(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipmap)
{
    TEXTURE3D_CALL(void (*)(Texture3D*, int32_t, int32_t, int32_t, int32_t, bool),
                   "Internal_Create(OrrinEngine.Texture3D,System.Int32,System.Int32,System.Int32,"
                   "OrrinEngine.TextureFormat,System.Boolean)")(this, width, height, depth, int32_t(format), mipmap);
}

void Texture3D::SetPixels(ScriptRuntime::ArrayOf<Color>* colors, int32_t miplevel)
{
    TEXTURE3D_CALL(void (*)(Texture3D*, ColorArray*, int32_t), "SetPixels(OrrinEngine.Color[],System.Int32)")(
        this, colors, miplevel);
}

void Texture3D::Apply(bool updateMipmaps)
{
    TEXTURE3D_CALL(void (*)(Texture3D*, bool), "Apply(System.Boolean)")(this, updateMipmaps);
}

void DeclareTextureClasses()
{
    ScriptRuntime::ClassOf<FilterMode>();
    ScriptRuntime::ClassOf<TextureWrapMode>();
    ScriptRuntime::ClassOf<TextureFormat>();
    ScriptRuntime::ClassOf<Texture>();
    ScriptRuntime::ClassOf<Texture2D>();
    ScriptRuntime::ClassOf<Texture3D>();
}

}

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, FilterMode, "OrrinEngine", "FilterMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_FilterMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TextureWrapMode, "OrrinEngine", "TextureWrapMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_TextureWrapMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TextureFormat, "OrrinEngine", "TextureFormat", OrrinEngine::GetScriptImage, ORRIN_ENUM_TextureFormat)

SCRIPT_DEFINE_CLASS(OrrinEngine::Texture, OrrinEngine::Object, "OrrinEngine", "Texture", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Texture;
    builder.Constructor<>();
    builder.Virtual<&Texture::get_width>("get_width");
    builder.Virtual<&Texture::set_width>("set_width");
    builder.Virtual<&Texture::get_height>("get_height");
    builder.Virtual<&Texture::set_height>("set_height");
    builder.Method<&Texture::set_filterMode>("set_filterMode");
    builder.Method<&Texture::set_anisoLevel>("set_anisoLevel");
    builder.Method<&Texture::set_wrapMode>("set_wrapMode");
    builder.Method<&Texture::get_texelSize>("get_texelSize");
    builder.Method<&Texture::GetNativeTexturePtr>("GetNativeTexturePtr");
    builder.Method<&Texture::GetNativeTextureID>("GetNativeTextureID");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Texture2D, OrrinEngine::Texture, "OrrinEngine", "Texture2D", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Color;
    using OrrinEngine::Texture2D;
    using OrrinEngine::TextureFormat;
    using ColorArray = ScriptRuntime::ArrayOf<Color>;
    builder.Constructor<int32_t, int32_t>();
    builder.Constructor<int32_t, int32_t, TextureFormat, bool>();
    builder.Constructor<int32_t, int32_t, TextureFormat, bool, bool>();
    builder.Method<&Texture2D::get_whiteTexture>("get_whiteTexture");
    builder.Method<&Texture2D::SetPixel>("SetPixel");
    builder.Method<&Texture2D::GetPixelBilinear>("GetPixelBilinear");
    builder.Method<static_cast<void (Texture2D::*)(ColorArray*)>(&Texture2D::SetPixels)>("SetPixels");
    builder.Method<static_cast<void (Texture2D::*)(ColorArray*, int32_t)>(&Texture2D::SetPixels)>("SetPixels");
    builder.Method<static_cast<void (Texture2D::*)(int32_t, int32_t, int32_t, int32_t, ColorArray*, int32_t)>(
        &Texture2D::SetPixels)>("SetPixels");
    builder.Method<static_cast<ColorArray* (Texture2D::*)()>(&Texture2D::GetPixels)>("GetPixels");
    builder.Method<static_cast<ColorArray* (Texture2D::*)(int32_t)>(&Texture2D::GetPixels)>("GetPixels");
    builder.Method<static_cast<ColorArray* (Texture2D::*)(int32_t, int32_t, int32_t, int32_t, int32_t)>(
        &Texture2D::GetPixels)>("GetPixels");
    builder.Method<static_cast<void (Texture2D::*)(bool, bool)>(&Texture2D::Apply)>("Apply");
    builder.Method<static_cast<void (Texture2D::*)()>(&Texture2D::Apply)>("Apply");
    builder.Method<&Texture2D::EncodeToPNG>("EncodeToPNG");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Texture3D, OrrinEngine::Texture, "OrrinEngine", "Texture3D", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Color;
    using OrrinEngine::Texture3D;
    using OrrinEngine::TextureFormat;
    using ColorArray = ScriptRuntime::ArrayOf<Color>;
    builder.Constructor<int32_t, int32_t, int32_t, TextureFormat, bool>();
    builder.Method<static_cast<void (Texture3D::*)(ColorArray*, int32_t)>(&Texture3D::SetPixels)>("SetPixels");
    builder.Method<static_cast<void (Texture3D::*)(bool)>(&Texture3D::Apply)>("Apply");
}
