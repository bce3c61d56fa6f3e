/*
 * Creates textures and render textures, moves pixels in and out of them and changes their
 * settings, with the engine doing the work behind internal calls. Texture holds the shared
 * members; its size setters raise an exception, and RenderTexture replaces them with working ones.
 * The Texture2D constructors meet in Create, and those of RenderTexture in Construct, which
 * creates the engine side before setting size, depth and format. Whole-level pixel calls on
 * Texture2D work out the size of the mip level and go on to the block overloads. Enums cross to
 * the engine as 32-bit integers, so their numbers must agree on both sides.
 */
#include "ScriptApi/Rendering/Texture.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Image/TextureFormat.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/RenderSettings.h"

// The prefix chooses the class whose engine function is called. Texture and RenderTexture both
// have an Internal_GetWidth, for example, and only the prefix and the parameter type in the
// signature tell them apart.
#define TEXTURE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Texture::" Name)
#define TEXTURE2D_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Texture2D::" Name)
#define TEXTURE3D_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Texture3D::" Name)
#define RENDERTEXTURE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.RenderTexture::" Name)

// Run over the script enum's table, this compares each entry with the engine enum of the same name
// and stops the build if a number differs. The check matters because Texture2D and Texture3D pass
// the format as a bare integer, so a mismatch would otherwise select another format without any
// error. The leading :: selects the engine's global enum rather than OrrinEngine::TextureFormat.
#define ORRIN_CHECK_TEXTURE_FORMAT(Name, Value) static_assert(int32_t(::TextureFormat::Name) == Value);
ORRIN_ENUM_TextureFormat(ORRIN_CHECK_TEXTURE_FORMAT)
#undef ORRIN_CHECK_TEXTURE_FORMAT

namespace OrrinEngine
{

namespace
{
using ColorArray = ScriptRuntime::ArrayOf<Color>;

// Raises a script exception, which script code can catch, rather than failing in C++. Being marked
// noreturn, it relies on Throw not coming back; callers need no return after it.
[[noreturn]] void ThrowNotImplemented()
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(System::String::New("not implemented")));
}
}

// Registered as virtual below, so a script call through a Texture reference reaches
// RenderTexture's version when the object is a render texture.
int32_t Texture::get_width()
{
    return TEXTURE_CALL(int32_t (*)(Texture*), "Internal_GetWidth(OrrinEngine.Texture)")(this);
}

// The base setter refuses every value, so its parameter has no name. RenderTexture overrides it;
// Texture2D and Texture3D register no override, so assigning their width from a script raises the
// exception.
void Texture::set_width(int32_t)
{
    ThrowNotImplemented();
}

int32_t Texture::get_height()
{
    return TEXTURE_CALL(int32_t (*)(Texture*), "Internal_GetHeight(OrrinEngine.Texture)")(this);
}

// Behaves as set_width does: it raises for any height unless the object is a RenderTexture.
void Texture::set_height(int32_t)
{
    ThrowNotImplemented();
}

void Texture::set_filterMode(FilterMode value)
{
    // The function type takes a plain int32_t although the signature names the enum, hence the
    // cast. The other enum arguments in these calls are handled alike.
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
    // The engine writes the result into the local through the second argument, and the method then
    // returns it by value.
    TEXTURE_CALL(void (*)(Texture*, Vector2*), "Internal_GetTexelSize(OrrinEngine.Texture,OrrinEngine.Vector2&)")(
        this, &size);
    return size;
}

void* Texture::GetNativeTexturePtr()
{
    // The engine hands the pointer over as an integer of pointer size, the C++ form of IntPtr; the
    // cast changes only its type.
    return reinterpret_cast<void*>(TEXTURE_CALL(intptr_t (*)(Texture*), "GetNativeTexturePtr()")(this));
}

int32_t Texture::GetNativeTextureID()
{
    return TEXTURE_CALL(int32_t (*)(Texture*), "GetNativeTextureID()")(this);
}

Texture2D::Texture2D(int32_t width, int32_t height)
{
    // The short form fixes the other choices: ARGB32, with mipmaps and with the linear flag off.
    // Callers who want no mipmaps need the four-argument constructor.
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

// The single path from the three constructors to the engine. It takes this as an argument, so it
// fills in the object being constructed rather than returning a new one.
void Texture2D::Create(int32_t width, int32_t height, TextureFormat format, bool mipmap, bool linear)
{
    // The final 0 fills the System.IntPtr parameter, which the constructors do not offer. The
    // signature is split over two literals that the compiler joins, so no comma or space may be
    // lost or added at the break.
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
    // The static-style signature lists the texture itself first, then the coordinates, and takes
    // the colour by reference, so the address of the by-value parameter is passed.
    TEXTURE2D_CALL(void (*)(Texture2D*, int32_t, int32_t, const Color*),
                   "INTERNAL_CALL_SetPixel(OrrinEngine.Texture2D,System.Int32,System.Int32,OrrinEngine.Color&)")(
        this, x, y, &color);
}

Color Texture2D::GetPixelBilinear(float u, float v)
{
    return TEXTURE2D_CALL(Color (*)(Texture2D*, float, float), "GetPixelBilinear(System.Single,System.Single)")(this, u,
                                                                                                               v);
}

// Writes a whole mip level by computing its size and calling the block overload from corner 0, 0.
// For a 256 by 64 texture at level 7, the shifts give 2 and 0, and the lower bound of 1 makes the
// block 2 by 1.
void Texture2D::SetPixels(ScriptRuntime::ArrayOf<Color>* colors, int32_t miplevel)
{
    // Each level halves the size, rounding down, and no side goes below 1, which keeps the small
    // levels of a non-square texture from getting an empty block. The level must be from 0 to 31,
    // as C++ does not define other shifts of a 32-bit value.
    const int32_t w = std::max(1, get_width() >> miplevel);
    const int32_t h = std::max(1, get_height() >> miplevel);
    SetPixels(0, 0, w, h, colors, miplevel);
}

// Both the whole-level form and direct callers end here. The arguments go on in the order x, y,
// width, height, and the level comes after the array.
void Texture2D::SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, ColorArray* colors,
                          int32_t miplevel)
{
    TEXTURE2D_CALL(void (*)(Texture2D*, int32_t, int32_t, int32_t, int32_t, ColorArray*, int32_t),
                   "SetPixels(System.Int32,System.Int32,System.Int32,System.Int32,OrrinEngine.Color[],System.Int32)")(
        this, x, y, blockWidth, blockHeight, colors, miplevel);
}

// Reads back a whole level with the same size rule as SetPixels, so the two cover the same block.
// A 300 by 20 texture at level 3 gives 37 by 2, as 37.5 and 2.5 are rounded down.
ScriptRuntime::ArrayOf<Color>* Texture2D::GetPixels(int32_t miplevel)
{
    const int32_t w = std::max(1, get_width() >> miplevel);
    const int32_t h = std::max(1, get_height() >> miplevel);
    return GetPixels(0, 0, w, h, miplevel);
}

ScriptRuntime::ArrayOf<Color>* Texture2D::GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                                                    int32_t miplevel)
{
    // The array comes from the engine call and is returned as it is. The signature has five
    // integers, with the level last.
    return TEXTURE2D_CALL(ColorArray* (*)(Texture2D*, int32_t, int32_t, int32_t, int32_t, int32_t),
                          "GetPixels(System.Int32,System.Int32,System.Int32,System.Int32,System.Int32)")(
        this, x, y, blockWidth, blockHeight, miplevel);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    // Two bools sit side by side, so swapping them would still compile: mipmap update first, then
    // the flag that gives up readability.
    TEXTURE2D_CALL(void (*)(Texture2D*, bool, bool), "Apply(System.Boolean,System.Boolean)")(this, updateMipmaps,
                                                                                               makeNoLongerReadable);
}

void Texture2D::ReadPixels(Rect source, int32_t destX, int32_t destY, bool recalculateMipMaps)
{
    // The source rectangle goes by address to match Rect& in the signature, while the destination
    // is just a corner: no destination size is passed.
    TEXTURE2D_CALL(void (*)(Texture2D*, const Rect*, int32_t, int32_t, bool),
                   "INTERNAL_CALL_ReadPixels(OrrinEngine.Texture2D,OrrinEngine.Rect&,System.Int32,System.Int32,"
                   "System.Boolean)")(this, &source, destX, destY, recalculateMipMaps);
}

ScriptRuntime::ArrayOf<uint8_t>* Texture2D::EncodeToPNG()
{
    return TEXTURE2D_CALL(ScriptRuntime::ArrayOf<uint8_t>* (*)(Texture2D*), "EncodeToPNG()")(this);
}

// Calls the engine directly instead of through a shared helper, as this is the only constructor.
// Unlike the Texture2D call, this one has neither a linear flag nor a pointer argument.
Texture3D::Texture3D(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipmap)
{
    TEXTURE3D_CALL(void (*)(Texture3D*, int32_t, int32_t, int32_t, int32_t, bool),
                   "Internal_Create(OrrinEngine.Texture3D,System.Int32,System.Int32,System.Int32,"
                   "OrrinEngine.TextureFormat,System.Boolean)")(this, width, height, depth, int32_t(format), mipmap);
}

void Texture3D::SetPixels(ScriptRuntime::ArrayOf<Color>* colors, int32_t miplevel)
{
    // The level's size is not worked out here as it is for Texture2D; the array and level go
    // straight to the engine.
    TEXTURE3D_CALL(void (*)(Texture3D*, ColorArray*, int32_t), "SetPixels(OrrinEngine.Color[],System.Int32)")(
        this, colors, miplevel);
}

void Texture3D::Apply(bool updateMipmaps)
{
    TEXTURE3D_CALL(void (*)(Texture3D*, bool), "Apply(System.Boolean)")(this, updateMipmaps);
}

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format)
{
    Construct(width, height, depth, format);
}

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth)
{
    // Leaves the choice of format to RenderTextureFormat::Default; everything else matches the
    // four-argument constructor.
    Construct(width, height, depth, RenderTextureFormat::Default);
}

// Sets up a new render texture in a fixed order: the engine side first, then size, depth and
// format, and last the sRGB flag. Create is not called here; it is a separate step that reports
// its result as a bool.
void RenderTexture::Construct(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format)
{
    // Keep this ahead of the setters, which all act on the object that this call sets up.
    RENDERTEXTURE_CALL(void (*)(RenderTexture*), "Internal_CreateRenderTexture(OrrinEngine.RenderTexture)")(this);
    // These resolve to RenderTexture's own setters. The Texture versions of the size setters would
    // raise an exception and end the construction.
    set_width(width);
    set_height(height);
    set_depth(depth);
    set_format(format);
    // The flag is true in linear colour space and false otherwise. It is read once, at
    // construction, so a later change of colour space does not alter this texture through this
    // code.
    const bool linear = QualitySettings::get_activeColorSpace() == ColorSpace::Linear;
    RENDERTEXTURE_CALL(void (*)(RenderTexture*, bool),
                       "Internal_SetSRGBReadWrite(OrrinEngine.RenderTexture,System.Boolean)")(this, linear);
}

int32_t RenderTexture::get_width()
{
    // Uses the RenderTexture signature rather than Texture's, so it pairs with the setter below,
    // which also goes to RenderTexture.
    return RENDERTEXTURE_CALL(int32_t (*)(RenderTexture*), "Internal_GetWidth(OrrinEngine.RenderTexture)")(this);
}

void RenderTexture::set_width(int32_t value)
{
    RENDERTEXTURE_CALL(void (*)(RenderTexture*, int32_t),
                       "Internal_SetWidth(OrrinEngine.RenderTexture,System.Int32)")(this, value);
}

int32_t RenderTexture::get_height()
{
    return RENDERTEXTURE_CALL(int32_t (*)(RenderTexture*), "Internal_GetHeight(OrrinEngine.RenderTexture)")(this);
}

void RenderTexture::set_height(int32_t value)
{
    RENDERTEXTURE_CALL(void (*)(RenderTexture*, int32_t),
                       "Internal_SetHeight(OrrinEngine.RenderTexture,System.Int32)")(this, value);
}

void RenderTexture::set_depth(int32_t bits)
{
    RENDERTEXTURE_CALL(void (*)(RenderTexture*, int32_t), "set_depth(System.Int32)")(this, bits);
}

void RenderTexture::set_isPowerOfTwo(bool value)
{
    RENDERTEXTURE_CALL(void (*)(RenderTexture*, bool), "set_isPowerOfTwo(System.Boolean)")(this, value);
}

RenderTextureFormat RenderTexture::get_format()
{
    // The integer from the engine is cast straight to the enum with no range check, so the script
    // enum must have the same numbers as the engine's.
    return RenderTextureFormat(RENDERTEXTURE_CALL(int32_t (*)(RenderTexture*), "get_format()")(this));
}

void RenderTexture::set_format(RenderTextureFormat value)
{
    RENDERTEXTURE_CALL(void (*)(RenderTexture*, int32_t), "set_format(OrrinEngine.RenderTextureFormat)")(
        this, int32_t(value));
}

bool RenderTexture::Create()
{
    // The engine's answer is returned unchanged, so a caller that needs the texture should look at
    // the result.
    return RENDERTEXTURE_CALL(bool (*)(RenderTexture*), "INTERNAL_CALL_Create(OrrinEngine.RenderTexture)")(this);
}

void RenderTexture::Release()
{
    RENDERTEXTURE_CALL(void (*)(RenderTexture*), "INTERNAL_CALL_Release(OrrinEngine.RenderTexture)")(this);
}

void RenderTexture::DiscardContents()
{
    RENDERTEXTURE_CALL(void (*)(RenderTexture*), "INTERNAL_CALL_DiscardContents(OrrinEngine.RenderTexture)")(this);
}

void RenderTexture::MarkRestoreExpected()
{
    RENDERTEXTURE_CALL(void (*)(RenderTexture*), "INTERNAL_CALL_MarkRestoreExpected(OrrinEngine.RenderTexture)")(
        this);
}

RenderTexture* RenderTexture::get_active()
{
    // A static property: no object is passed, and the value belongs to the engine rather than to a
    // field here.
    return RENDERTEXTURE_CALL(RenderTexture* (*)(), "get_active()")();
}

void RenderTexture::set_active(RenderTexture* value)
{
    // The one argument is the new value, not an instance, although the function type looks just
    // like that of Release.
    RENDERTEXTURE_CALL(void (*)(RenderTexture*), "set_active(OrrinEngine.RenderTexture)")(value);
}

// The full form, with all six choices given by the caller. The read-write mode is passed
// explicitly here, whereas Construct derives its sRGB flag from the active colour space. Hand the
// result back through ReleaseTemporary.
RenderTexture* RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                           RenderTextureFormat format, RenderTextureReadWrite readWrite,
                                           int32_t antiAliasing)
{
    return RENDERTEXTURE_CALL(RenderTexture* (*)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t),
                              "GetTemporary(System.Int32,System.Int32,System.Int32,OrrinEngine.RenderTextureFormat,"
                              "OrrinEngine.RenderTextureReadWrite,System.Int32)")(
        width, height, depthBuffer, int32_t(format), int32_t(readWrite), antiAliasing);
}

void RenderTexture::ReleaseTemporary(RenderTexture* temp)
{
    RENDERTEXTURE_CALL(void (*)(RenderTexture*), "ReleaseTemporary(OrrinEngine.RenderTexture)")(temp);
}

}

// Each line builds a script enum from its ORRIN_ENUM_ table. The TextureFormat table is the one
// checked against the engine enum at the top, so an entry added to it is both published and
// checked.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, FilterMode, "OrrinEngine", "FilterMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_FilterMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TextureWrapMode, "OrrinEngine", "TextureWrapMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_TextureWrapMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, RenderTextureFormat, "OrrinEngine", "RenderTextureFormat", OrrinEngine::GetScriptImage, ORRIN_ENUM_RenderTextureFormat)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, RenderTextureReadWrite, "OrrinEngine", "RenderTextureReadWrite", OrrinEngine::GetScriptImage, ORRIN_ENUM_RenderTextureReadWrite)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TextureFormat, "OrrinEngine", "TextureFormat", OrrinEngine::GetScriptImage, ORRIN_ENUM_TextureFormat)

SCRIPT_DEFINE_CLASS(OrrinEngine::Texture, OrrinEngine::Object, "OrrinEngine", "Texture", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Texture;
    builder.Constructor<>();
    // The size accessors are the only virtual members here. RenderTexture overrides them by the
    // same script names, so rename them in both places.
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
    // The type lists must match C++ constructors exactly. No constructor without arguments is
    // registered, so scripts have to give at least a width and a height.
    builder.Constructor<int32_t, int32_t>();
    builder.Constructor<int32_t, int32_t, TextureFormat, bool>();
    builder.Constructor<int32_t, int32_t, TextureFormat, bool, bool>();
    builder.Method<&Texture2D::get_whiteTexture>("get_whiteTexture");
    builder.Method<&Texture2D::SetPixel>("SetPixel");
    builder.Method<&Texture2D::GetPixelBilinear>("GetPixelBilinear");
    // Three overloads share the script name SetPixels, and each cast selects one by its parameter
    // list. The form with just an array is registered separately because a member pointer carries
    // no default arguments.
    builder.Method<static_cast<void (Texture2D::*)(ColorArray*)>(&Texture2D::SetPixels)>("SetPixels");
    builder.Method<static_cast<void (Texture2D::*)(ColorArray*, int32_t)>(&Texture2D::SetPixels)>("SetPixels");
    builder.Method<static_cast<void (Texture2D::*)(int32_t, int32_t, int32_t, int32_t, ColorArray*, int32_t)>(
        &Texture2D::SetPixels)>("SetPixels");
    builder.Method<static_cast<ColorArray* (Texture2D::*)()>(&Texture2D::GetPixels)>("GetPixels");
    builder.Method<static_cast<ColorArray* (Texture2D::*)(int32_t)>(&Texture2D::GetPixels)>("GetPixels");
    builder.Method<static_cast<ColorArray* (Texture2D::*)(int32_t, int32_t, int32_t, int32_t, int32_t)>(
        &Texture2D::GetPixels)>("GetPixels");
    // The form without arguments has its own entry, so a script can call Apply() without giving
    // either flag.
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
    // Only the form with an explicit level is registered, so scripts always pass the level.
    builder.Method<static_cast<void (Texture3D::*)(ColorArray*, int32_t)>(&Texture3D::SetPixels)>("SetPixels");
    builder.Method<static_cast<void (Texture3D::*)(bool)>(&Texture3D::Apply)>("Apply");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::RenderTexture, OrrinEngine::Texture, "OrrinEngine", "RenderTexture", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::RenderTexture;
    using OrrinEngine::RenderTextureFormat;
    using OrrinEngine::RenderTextureReadWrite;
    builder.Constructor<int32_t, int32_t, int32_t, RenderTextureFormat>();
    builder.Constructor<int32_t, int32_t, int32_t>();
    // Override, not Method, ties these to the virtual members of Texture. With Method, a call
    // through a Texture reference would not be directed here, and setting the size would raise the
    // exception.
    builder.Override<&RenderTexture::get_width>("get_width");
    builder.Override<&RenderTexture::set_width>("set_width");
    builder.Override<&RenderTexture::get_height>("get_height");
    builder.Override<&RenderTexture::set_height>("set_height");
    builder.Method<&RenderTexture::set_depth>("set_depth");
    builder.Method<&RenderTexture::set_isPowerOfTwo>("set_isPowerOfTwo");
    builder.Method<&RenderTexture::get_format>("get_format");
    builder.Method<&RenderTexture::set_format>("set_format");
    builder.Method<&RenderTexture::Create>("Create");
    builder.Method<&RenderTexture::Release>("Release");
    builder.Method<&RenderTexture::DiscardContents>("DiscardContents");
    builder.Method<&RenderTexture::MarkRestoreExpected>("MarkRestoreExpected");
    builder.Method<&RenderTexture::get_active>("get_active");
    builder.Method<&RenderTexture::set_active>("set_active");
    // Five overloads follow, from six parameters down to two, each dropping the last one of the
    // form before. Each needs its own entry and cast for scripts to find it by its argument list.
    builder.Method<static_cast<RenderTexture* (*)(int32_t, int32_t, int32_t, RenderTextureFormat,
                                                  RenderTextureReadWrite, int32_t)>(&RenderTexture::GetTemporary)>(
        "GetTemporary");
    builder.Method<static_cast<RenderTexture* (*)(int32_t, int32_t, int32_t, RenderTextureFormat,
                                                  RenderTextureReadWrite)>(&RenderTexture::GetTemporary)>("GetTemporary");
    builder.Method<static_cast<RenderTexture* (*)(int32_t, int32_t, int32_t, RenderTextureFormat)>(
        &RenderTexture::GetTemporary)>("GetTemporary");
    builder.Method<static_cast<RenderTexture* (*)(int32_t, int32_t, int32_t)>(&RenderTexture::GetTemporary)>(
        "GetTemporary");
    builder.Method<static_cast<RenderTexture* (*)(int32_t, int32_t)>(&RenderTexture::GetTemporary)>("GetTemporary");
    builder.Method<&RenderTexture::ReleaseTemporary>("ReleaseTemporary");
}
