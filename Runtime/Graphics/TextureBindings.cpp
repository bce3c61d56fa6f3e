/*
 * Exposes the texture classes to scripts as plain functions, which RegisterTextureBindings ties to
 * script class and method names. A typical call turns the script object into its native object,
 * checks what the native side cannot, and forwards. The create functions build a native object,
 * initialise it, attach it to the script object and then wake it, in that order. Pixel calls on 2D
 * textures also demand a readable texture. The one piece of shared state is the flag that allows
 * or forbids reading pixels from the screen.
 */
#include "Runtime/Graphics/TextureBindings.h"

#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// Native side of Texture, Texture2D, Texture3D and RenderTexture.

namespace
{
constexpr const char* kNotReadable =
    "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can make the texture "
    "readable in the Texture Import Settings.";
constexpr const char* kInvalidParameters = "Failed to create texture because of invalid parameters.";
// Element size used for each colour array here, both for creating arrays and for finding their
// first element.
constexpr int32_t kColorSize = int32_t(sizeof(ColorRGBAf));

// Starts as allowed and is changed only through SetScreenReadAllowed. It applies to all textures
// at once.
bool s_ScreenReadAllowed = true;

// Gives a reference, so callers need no null check of their own: a script object that cannot be
// resolved raises an exception here.
Texture& SelfTexture(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Texture>(self);
}

Texture2D& SelfTexture2D(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Texture2D>(self);
}

// The pixel calls work on the CPU copy, which an unreadable texture does not keep.
Texture2D& ReadableTexture2D(ScriptingObjectPtr self)
{
    Texture2D& texture = SelfTexture2D(self);
    // The code after this relies on the raise not returning.
    if (!texture.IsReadable())
        RaiseOrrinException(kNotReadable, texture.GetName());
    return texture;
}

// Null stands for both a missing and an empty array, because an empty one has no element 0 to
// point at.
ColorRGBAf* Colors(ScriptingArrayPtr colors)
{
    if (colors == nullptr || ScriptingArrayLength(colors) == 0)
        return nullptr;
    return static_cast<ColorRGBAf*>(ScriptingArrayElementAddress(colors, 0, kColorSize));
}

int32_t Texture_Internal_GetWidth(ScriptingObjectPtr texture) { return SelfTexture(texture).GetDataWidth(); }
int32_t Texture_Internal_GetHeight(ScriptingObjectPtr texture) { return SelfTexture(texture).GetDataHeight(); }
void Texture_set_filterMode(ScriptingObjectPtr self, int32_t value) { SelfTexture(self).SetFilterMode(value); }
void Texture_set_anisoLevel(ScriptingObjectPtr self, int32_t value) { SelfTexture(self).SetAnisoLevel(value); }
void Texture_set_wrapMode(ScriptingObjectPtr self, int32_t value) { SelfTexture(self).SetWrapMode(value); }

void Texture_Internal_GetTexelSize(ScriptingObjectPtr texture, Vector2f* output)
{
    // The texture is resolved before the output pointer is checked, so a bad texture is the error
    // reported first.
    Texture& self = SelfTexture(texture);
    *ScriptingNullCheck(output) = Vector2f(self.GetTexelSizeX(), self.GetTexelSizeY());
}

intptr_t Texture_GetNativeTexturePtr(ScriptingObjectPtr self) { return SelfTexture(self).GetNativeTexturePtr(); }
int32_t Texture_GetNativeTextureID(ScriptingObjectPtr self) { return int32_t(SelfTexture(self).GetNativeTextureID()); }

// Creates the native half of a script-side texture. Failure raises an exception in the script, and
// the script object then has no native texture attached.
void Texture2D_Internal_Create(ScriptingObjectPtr self, int32_t width, int32_t height, int32_t format, bool mipmap,
                               bool linear, intptr_t nativeTexture)
{
    ScriptingNullCheck(self);
    Texture2D* texture = CreateObjectFromCode<Texture2D>(kMemBaseObject);
    // Raising leaves the function, so the null pointer is not used below.
    if (texture == nullptr)
        RaiseOrrinException("%s", kInvalidParameters);
    texture->Reset();
    if (!texture->InitTexture(width, height, TextureFormat(format), mipmap ? Texture2D::kMipmapMask : 0, 1,
                              nativeTexture))
    {
        // Destroyed before the exception is raised, since nothing else refers to the object yet
        // and no later line would run to free it.
        DestroyObjectNow(texture);
        RaiseOrrinException("%s", kInvalidParameters);
    }
    // Linear data is stored as colour space 0, other textures as 1.
    texture->SetColorSpace(linear ? 0 : 1);
    // Attached only after InitTexture has succeeded, and before AwakeFromLoad, so the texture
    // already has its script object when it wakes.
    AttachScriptingWrapper(self, texture);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// Scripts get null if there is no white texture; otherwise they get a wrapper for the native one.
ScriptingObjectPtr Texture2D_get_whiteTexture()
{
    Texture2D* white = Texture2D::GetWhiteTexture();
    return white != nullptr ? GetOrCreateScriptingWrapper(white) : nullptr;
}

void Texture2D_INTERNAL_CALL_SetPixel(ScriptingObjectPtr self, int32_t x, int32_t y, const ColorRGBAf* color)
{
    Texture2D& texture = ReadableTexture2D(self);
    // The colour arrives by pointer and is checked before it is read. The leading 0 is fixed, so
    // scripts do not choose it.
    texture.SetPixel(0, x, y, *ScriptingNullCheck(color));
}

ColorRGBAf Texture2D_GetPixelBilinear(ScriptingObjectPtr self, float u, float v)
{
    return ReadableTexture2D(self).GetPixelBilinear(0, u, v);
}

void Texture2D_SetPixels(ScriptingObjectPtr self, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                         ScriptingArrayPtr colors, int32_t mipLevel)
{
    Texture2D& texture = ReadableTexture2D(self);
    // An empty block returns before the colour array is looked at, though the texture must still
    // be readable.
    if (blockWidth == 0 || blockHeight == 0)
        return;
    texture.SetPixels(x, y, blockWidth, blockHeight, ScriptingArrayLength(colors), Colors(colors), mipLevel, 0);
}

// Returns a new array with blockWidth * blockHeight colours. A rectangle whose size is impossible
// gives an empty array.
ScriptingArrayPtr Texture2D_GetPixels(ScriptingObjectPtr self, int32_t x, int32_t y, int32_t blockWidth,
                                      int32_t blockHeight, int32_t mipLevel)
{
    Texture2D& texture = ReadableTexture2D(self);
    // Multiplied in 64 bits, because 65536 * 65536 does not fit an int32_t.
    const int64_t count = int64_t(blockWidth) * int64_t(blockHeight);
    // The signs are tested separately because two negative sides give a positive product: -4 * -4
    // is 16. The division keeps the array's byte size within an int32_t.
    if (blockWidth < 0 || blockHeight < 0 || count > int64_t(INT32_MAX) / kColorSize)
    {
        // The texture refuses the rectangle; no array of an impossible size is made for it.
        texture.GetPixels(x, y, blockWidth, blockHeight, mipLevel, nullptr, 0);
        return ScriptingArrayNew(GetCommonScriptingClasses().color, kColorSize, 0);
    }
    ScriptingArrayPtr result = ScriptingArrayNew(GetCommonScriptingClasses().color, kColorSize, int32_t(count));
    // Writes straight into the script array's memory, so no native copy is made. An empty block
    // passes null here.
    texture.GetPixels(x, y, blockWidth, blockHeight, mipLevel, Colors(result), 0);
    return result;
}

void Texture2D_Apply(ScriptingObjectPtr self, bool updateMipmaps, bool makeNoLongerReadable)
{
    // Readability is checked before the call, which can itself give up the readable copy; later
    // pixel calls on that texture then raise.
    ReadableTexture2D(self).Apply(updateMipmaps, makeNoLongerReadable);
}

void Texture2D_INTERNAL_CALL_ReadPixels(ScriptingObjectPtr self, const Rectf* source, int32_t destX, int32_t destY,
                                        bool recalculateMipMaps)
{
    Texture2D& texture = ReadableTexture2D(self);
    // Checked on each call, so clearing the flag also affects textures that already exist.
    if (!s_ScreenReadAllowed)
        RaiseSecurityException("Reading from the screen is not allowed when you have used a downloaded texture "
                               "without proper crossdomain.xml authorization");
    const Rectf& rect = *ScriptingNullCheck(source);
    GfxDevice* device = GetGfxDevicePtr();
    // Without a device no flip is asked for.
    const bool flip = device != nullptr && device->GetInvertProjectionMatrix();
    // The casts cut off fractions toward zero, so a rectangle starting at 10.9 reads from 10.
    texture.ReadPixels(0, int(rect.x), int(rect.y), int(rect.width), int(rect.height), destX, destY, flip,
                       recalculateMipMaps);
}

// Encodes into a native buffer first, because the length of the script array is known only
// afterwards. Returns null if encoding fails.
ScriptingArrayPtr Texture2D_EncodeToPNG(ScriptingObjectPtr self)
{
    Texture2D& texture = ReadableTexture2D(self);
    std::vector<uint8_t> buffer;
    if (!texture.EncodeToPNG(buffer))
        return nullptr;
    ScriptingArrayPtr result = ScriptingArrayNew(GetCommonScriptingClasses().byte, 1, int32_t(buffer.size()));
    // An empty array has no element 0 whose address could be taken.
    if (!buffer.empty())
        std::memcpy(ScriptingArrayElementAddress(result, 0, 1), buffer.data(), buffer.size());
    return result;
}

// Follows the same order as the 2D version, but with a depth and without a colour space or an
// existing native texture.
void Texture3D_Internal_Create(ScriptingObjectPtr self, int32_t width, int32_t height, int32_t depth, int32_t format,
                               bool mipmap)
{
    ScriptingNullCheck(self);
    Texture3D* texture = CreateObjectFromCode<Texture3D>(kMemBaseObject);
    if (texture == nullptr)
        RaiseOrrinException("%s", kInvalidParameters);
    texture->Reset();
    if (!texture->InitTexture(width, height, depth, TextureFormat(format), mipmap))
    {
        // Destroyed at once, as for 2D textures, so a refused volume leaves no engine object behind.
        DestroyObjectNow(texture);
        RaiseOrrinException("%s", kInvalidParameters);
    }
    // InitTexture has already allocated the pixels by now, so AwakeFromLoad goes on to upload them
    // where the device has 3D textures.
    AttachScriptingWrapper(self, texture);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// Needs no readable check, since a volume keeps its CPU copy. The new colours reach the device
// only with Texture3D_Apply.
void Texture3D_SetPixels(ScriptingObjectPtr self, ScriptingArrayPtr colors, int32_t mipLevel)
{
    Texture3D& texture = *ScriptingObjectToNativeOrThrow<Texture3D>(self);
    // A missing or empty array is ignored without an exception.
    if (Colors(colors) == nullptr)
        return;
    // The result is dropped, so the script is not told of a failure directly; a bad mip level or
    // missing data is logged by the texture itself.
    texture.SetPixels(ScriptingArrayLength(colors), Colors(colors), mipLevel);
}

void Texture3D_Apply(ScriptingObjectPtr self, bool updateMipmaps)
{
    ScriptingObjectToNativeOrThrow<Texture3D>(self)->Apply(updateMipmaps);
}
RenderTexture& SelfRenderTexture(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<RenderTexture>(self);
}

// Depth bits 0 or less give no depth buffer, up to 16 a 16-bit one, more a 24-bit one.
int DepthFormatForBits(int32_t bits)
{
    // For example 0 gives 0, 16 gives 1, and 24 or 32 gives 2.
    return bits < 1 ? 0 : bits < 17 ? 1 : 2;
}

// Takes no size or format. Scripts set those afterwards through the setters below, and creating
// the surface is a separate call.
void RenderTexture_Internal_CreateRenderTexture(ScriptingObjectPtr self)
{
    ScriptingNullCheck(self);
    RenderTexture* texture = CreateObjectFromCode<RenderTexture>(kMemBaseObject);
    if (texture == nullptr)
        RaiseOrrinException("%s", "RenderTexture could not be created");
    // Marked before Reset and AwakeFromLoad, so both run with the mark in place.
    texture->SetCreatedFromScript(true);
    texture->Reset();
    AttachScriptingWrapper(self, texture);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// Borrows a texture from the shared buffer manager, and the script hands it back with
// RenderTexture_ReleaseTemporary. Null is returned if the manager supplies none.
ScriptingObjectPtr RenderTexture_GetTemporary(int32_t width, int32_t height, int32_t depthBits, int32_t format,
                                              int32_t readWrite, int32_t antiAliasing)
{
    // The depth bits are turned into a format index first; the other values are passed on as the
    // script gave them.
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(
        width, height, DepthFormatForBits(depthBits), format, RenderBufferManager::kTempBufferScriptRequest,
        readWrite, antiAliasing);
    return texture != nullptr ? GetOrCreateScriptingWrapper(texture) : nullptr;
}

void RenderTexture_ReleaseTemporary(ScriptingObjectPtr texture)
{
    // Uses the conversion that does not raise, so whatever it yields goes on to the manager.
    GetRenderBufferManager().ReleaseTempBuffer(ScriptingObjectToNative<RenderTexture>(texture));
}

int32_t RenderTexture_Internal_GetWidth(ScriptingObjectPtr self) { return SelfRenderTexture(self).GetWidth(); }
int32_t RenderTexture_Internal_GetHeight(ScriptingObjectPtr self) { return SelfRenderTexture(self).GetHeight(); }
void RenderTexture_Internal_SetWidth(ScriptingObjectPtr self, int32_t width) { SelfRenderTexture(self).SetWidth(width); }
void RenderTexture_Internal_SetHeight(ScriptingObjectPtr self, int32_t height)
{
    SelfRenderTexture(self).SetHeight(height);
}
void RenderTexture_Internal_SetSRGBReadWrite(ScriptingObjectPtr self, bool sRGB)
{
    SelfRenderTexture(self).SetSRGBReadWrite(sRGB);
}
void RenderTexture_set_depth(ScriptingObjectPtr self, int32_t bits)
{
    // Uses the same mapping as GetTemporary, so equal bit counts mean the same depth format in
    // both places.
    SelfRenderTexture(self).SetDepthFormat(DepthFormatForBits(bits));
}
// The value is ignored. The only effect left is that an invalid script object still raises.
void RenderTexture_set_isPowerOfTwo(ScriptingObjectPtr self, bool) { SelfRenderTexture(self); }
int32_t RenderTexture_get_format(ScriptingObjectPtr self) { return SelfRenderTexture(self).GetColorFormat(); }
void RenderTexture_set_format(ScriptingObjectPtr self, int32_t format) { SelfRenderTexture(self).SetColorFormat(format); }
// The result goes back to the script as a bool and is not turned into an exception.
bool RenderTexture_INTERNAL_CALL_Create(ScriptingObjectPtr self) { return SelfRenderTexture(self).Create(); }
void RenderTexture_INTERNAL_CALL_Release(ScriptingObjectPtr self) { SelfRenderTexture(self).Release(); }
void RenderTexture_INTERNAL_CALL_DiscardContents(ScriptingObjectPtr self) { SelfRenderTexture(self).DiscardContents(); }
void RenderTexture_INTERNAL_CALL_MarkRestoreExpected(ScriptingObjectPtr self)
{
    SelfRenderTexture(self).MarkRestoreExpected();
}

// Null means that no render texture is active.
ScriptingObjectPtr RenderTexture_get_active()
{
    RenderTexture* active = RenderTexture::GetActive();
    return active != nullptr ? GetOrCreateScriptingWrapper(active) : nullptr;
}

// Uses the conversion that does not raise, unlike the other property setters here.
void RenderTexture_set_active(ScriptingObjectPtr texture)
{
    RenderTexture* target = ScriptingObjectToNative<RenderTexture>(texture);
    RenderTexture::SetActive(target, 0, -1, 0);
    // Runs after SetActive and with the same target, so the sRGB write state follows the texture
    // that has just been made active.
    RenderTexture::ApplySRGBWrite(target);
}
} // namespace

// Takes effect at the next ReadPixels call, which raises a security exception while the flag is
// false. The flag is a plain bool without a lock.
void SetScreenReadAllowed(bool allowed)
{
    s_ScreenReadAllowed = allowed;
}

bool IsScreenReadAllowed()
{
    return s_ScreenReadAllowed;
}

// The functions above are in an unnamed namespace, so this table is how scripts reach them. Class
// and method names are string literals, so the compiler does not notice when one no longer matches
// the script side. A new binding needs both its function and an entry here.
void RegisterTextureBindings()
{
    REGISTER_BINDING("Texture", "Internal_GetWidth", Texture_Internal_GetWidth);
    REGISTER_BINDING("Texture", "Internal_GetHeight", Texture_Internal_GetHeight);
    REGISTER_BINDING("Texture", "set_filterMode", Texture_set_filterMode);
    REGISTER_BINDING("Texture", "set_anisoLevel", Texture_set_anisoLevel);
    REGISTER_BINDING("Texture", "set_wrapMode", Texture_set_wrapMode);
    REGISTER_BINDING("Texture", "Internal_GetTexelSize", Texture_Internal_GetTexelSize);
    REGISTER_BINDING("Texture", "GetNativeTexturePtr", Texture_GetNativeTexturePtr);
    REGISTER_BINDING("Texture", "GetNativeTextureID", Texture_GetNativeTextureID);
    REGISTER_BINDING("Texture2D", "Internal_Create", Texture2D_Internal_Create);
    REGISTER_BINDING("Texture2D", "get_whiteTexture", Texture2D_get_whiteTexture);
    REGISTER_BINDING("Texture2D", "INTERNAL_CALL_SetPixel", Texture2D_INTERNAL_CALL_SetPixel);
    REGISTER_BINDING("Texture2D", "GetPixelBilinear", Texture2D_GetPixelBilinear);
    REGISTER_BINDING("Texture2D", "SetPixels", Texture2D_SetPixels);
    REGISTER_BINDING("Texture2D", "GetPixels", Texture2D_GetPixels);
    REGISTER_BINDING("Texture2D", "Apply", Texture2D_Apply);
    REGISTER_BINDING("Texture2D", "INTERNAL_CALL_ReadPixels", Texture2D_INTERNAL_CALL_ReadPixels);
    REGISTER_BINDING("Texture2D", "EncodeToPNG", Texture2D_EncodeToPNG);
    REGISTER_BINDING("Texture3D", "SetPixels", Texture3D_SetPixels);
    REGISTER_BINDING("Texture3D", "Apply", Texture3D_Apply);
    // The script-side parameters must match the native signature in number, order and type, here
    // self, three sides, format and mipmap.
    REGISTER_BINDING("Texture3D", "Internal_Create", Texture3D_Internal_Create);
    REGISTER_BINDING("RenderTexture", "Internal_CreateRenderTexture", RenderTexture_Internal_CreateRenderTexture);
    REGISTER_BINDING("RenderTexture", "GetTemporary", RenderTexture_GetTemporary);
    REGISTER_BINDING("RenderTexture", "ReleaseTemporary", RenderTexture_ReleaseTemporary);
    REGISTER_BINDING("RenderTexture", "Internal_GetWidth", RenderTexture_Internal_GetWidth);
    REGISTER_BINDING("RenderTexture", "Internal_SetWidth", RenderTexture_Internal_SetWidth);
    REGISTER_BINDING("RenderTexture", "Internal_GetHeight", RenderTexture_Internal_GetHeight);
    REGISTER_BINDING("RenderTexture", "Internal_SetHeight", RenderTexture_Internal_SetHeight);
    REGISTER_BINDING("RenderTexture", "Internal_SetSRGBReadWrite", RenderTexture_Internal_SetSRGBReadWrite);
    REGISTER_BINDING("RenderTexture", "set_depth", RenderTexture_set_depth);
    REGISTER_BINDING("RenderTexture", "set_isPowerOfTwo", RenderTexture_set_isPowerOfTwo);
    REGISTER_BINDING("RenderTexture", "get_format", RenderTexture_get_format);
    REGISTER_BINDING("RenderTexture", "set_format", RenderTexture_set_format);
    REGISTER_BINDING("RenderTexture", "INTERNAL_CALL_Create", RenderTexture_INTERNAL_CALL_Create);
    REGISTER_BINDING("RenderTexture", "INTERNAL_CALL_Release", RenderTexture_INTERNAL_CALL_Release);
    REGISTER_BINDING("RenderTexture", "INTERNAL_CALL_DiscardContents", RenderTexture_INTERNAL_CALL_DiscardContents);
    REGISTER_BINDING("RenderTexture", "INTERNAL_CALL_MarkRestoreExpected",
                     RenderTexture_INTERNAL_CALL_MarkRestoreExpected);
    REGISTER_BINDING("RenderTexture", "get_active", RenderTexture_get_active);
    REGISTER_BINDING("RenderTexture", "set_active", RenderTexture_set_active);
}
