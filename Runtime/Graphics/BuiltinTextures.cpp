/*
 * Generates the engine's small default textures in code and keeps track of which texture sits in
 * each built-in shader slot. InitBuiltinTextures runs a fill function per texel, stores the
 * resulting instance IDs in one shared record and then binds the slots. Binding updates the slot
 * table first, then either calls the installed environment binder or writes the texel size to the
 * device. The getters look the object up from its ID on each call instead of holding pointers, so
 * they depend on the init having run.
 */
#include "Runtime/Graphics/BuiltinTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"

namespace
{
// Pins two positions in the vector parameter list, so an entry inserted before them stops the
// build instead of silently shifting the indices.
static_assert(kShaderVecWhiteTexelSize == 85 && kShaderVecOrrinRandomRotation16TexelSize == 100);

// The int fields are instance IDs, with 0 for a texture that was not created. defaultIDs differs:
// it holds device texture IDs, indexed by dimension.
struct BuiltinTextureRecord
{
    int white = 0, black = 0, attenuation = 0, halo = 0, ditherMask = 0, randomRotation = 0;
    int bump = 0, red = 0, grey = 0, grayscaleRamp = 0;
    TextureID defaultIDs[6];
    // xorshift-128 state: seed 0 expanded by next = previous * 1812433253 + 1.
    uint32_t random[4] = {0, 1, 0x6C078966, 0x714ACB3F};
    bool done = false;
};

// A function-local static is constructed on first use, so the record is ready whatever the order
// of static initialization.
BuiltinTextureRecord& Record()
{
    static BuiltinTextureRecord record;
    return record;
}

// Indexed by vector parameter, not by texture number, so the bound to check against is
// kShaderVecCount.
BuiltinTextureSlot s_Slots[kShaderVecCount];
BuiltinTextureEnvBinder s_EnvBinder = nullptr;

// Built-in texture "name" keeps its slot at its texel-size vector "name_TexelSize".
#define ORRIN_TEXEL_SIZE_OF_TEXTURE(id, name) kShaderVec##id##TexelSize,
// Expanded from the shared texture list, so an entry's position is the texture number and its
// value the slot index.
constexpr BuiltinShaderVectorParam kTexelSizeOfTexture[] = {
    ORRIN_BUILTIN_SHADER_TEXTURES(ORRIN_TEXEL_SIZE_OF_TEXTURE)};
#undef ORRIN_TEXEL_SIZE_OF_TEXTURE
// Lookups by texture number use kShaderTexCount as their bound, so a shorter table would be read
// past its end.
static_assert(std::size(kTexelSizeOfTexture) == kShaderTexCount);

// One xorshift-128 step: the oldest word is mixed with the newest and the state moves down by one.
// From the initial state s[0] is 0, so the first result is 0x714ACB3F ^ (0x714ACB3F >> 19) =
// 0x714AC516. An all-zero state would yield zeros forever.
uint32_t NextRandom(uint32_t (&s)[4])
{
    uint32_t t = s[0] ^ (s[0] << 11);
    t ^= t >> 8;
    const uint32_t result = t ^ s[3] ^ (s[3] >> 19);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = result;
    return result;
}

uint8_t UnitToByte(float value)
{
    // Clamping comes before the cast because converting an out-of-range float to uint8_t is
    // undefined. The added 0.5 rounds to nearest, so 0.5 becomes 128.
    value = std::max(value, 0.0f);
    return value > 1.0f ? 255 : uint8_t(value * 255.0f + 0.5f);
}

// Falls off as 1 / (1 + 25t) up to 0.64, then fades linearly so that it reaches exactly 0 at t =
// 1. At t = 0.82 the base is 1 / 21.5, about 0.0465, and the fade halves it to about 0.0233. The
// fade factor starts at 1, so there is no jump at 0.64.
float EvaluateLightAttenuation(float t)
{
    const float a = 1.0f / (1.0f + 25.0f * t);
    if (t < 0.64000005f)
        return a;
    if (t > 1.0f)
        return 0.0f;
    return a * (1.0f - (t - 0.64000005f) / 0.35999995f);
}

using Fill2D = void (*)(Texture2D& texture, uint8_t* pixel, int x, int y, int width, int height);

Texture2D* CreateBuiltinTexture2D(int width, int height, TextureFormat format, Fill2D fill, bool mipmaps)
{
    Texture2D* texture = NewTexture2DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kHideAndDontSave);
    texture->InitTexture(width, height, format, mipmaps ? Texture2D::kMipmapMask : 0, 1, 0);
    texture->GetSettings().m_Aniso = 0;
    // The pointer advances texel by texel with x running fastest and no gap between rows. The
    // fixed order matters to FillRandomRotation, whose result depends on how many texels came
    // before.
    uint8_t* pixel = texture->GetRawImageData(0);
    const int step = GetBytesPerPixel(format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, pixel += step)
            fill(*texture, pixel, x, y, width, height);
    // Only level 0 was filled above, so a texture with more levels goes through Apply while the
    // others just upload.
    if (mipmaps)
        texture->Apply(true, false);
    else
        texture->UploadOnly();
    return texture;
}

void ClampAndReapply(Texture2D* texture)
{
    // Creation may have returned null, and callers pass its result on unchecked.
    if (texture == nullptr)
        return;
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->ApplySettings();
}

void FillBytes(uint8_t* pixel, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    pixel[3] = a;
}

void FillRandomRotation(Texture2D&, uint8_t* pixel, int, int, int, int)
{
    const uint32_t value = NextRandom(Record().random);
    // The low 23 bits are scaled to a fraction from 0 to 1 and then to an angle in radians up to a
    // full turn.
    const float angle = float(value & 0x7FFFFF) * 1.1920930e-7f * 6.2831855f;
    const float c = 0.5f + 0.5f * std::cos(angle);
    const float s = std::sin(angle);
    // Stores the rotation matrix entries cos, -sin, sin, cos, moved from [-1, 1] to [0, 1]. Angle
    // 0 gives the bytes 255, 128, 128, 255.
    FillBytes(pixel, UnitToByte(c), UnitToByte(0.5f - 0.5f * s), UnitToByte(0.5f + 0.5f * s), UnitToByte(c));
}

void FillHalo(Texture2D&, uint8_t* pixel, int x, int y, int width, int height)
{
    // Width and height must be at least 2, or the divisions below would be by zero.
    const int hw = width >> 1;
    const int hh = height >> 1;
    const float dx = float(x - hw) / float(hw);
    const float dy = float(y - hh) / float(hh);
    // Brightness is 1 minus the squared distance from the centre, and 0 outside the circle. In the
    // 64 x 64 texture, texel (48, 32) has dx = 0.5 and dy = 0, so d2 = 0.25 and the byte is 191.
    const float d2 = dx * dx + dy * dy;
    *pixel = d2 <= 1.0f ? uint8_t((1.0f - d2) * 255.0f + 0.5f) : 0;
}

void FillAttenuation16(Texture2D&, uint8_t* pixel, int x, int, int, int)
{
    const uint16_t value = uint16_t(EvaluateLightAttenuation(float(x) / 1024.0f) * 65535.0f + 0.5f);
    // Copied bytewise because the target is a plain byte pointer; the value lands in the machine's
    // own byte order.
    std::memcpy(pixel, &value, 2);
}

// The same curve in 8 bits, with much coarser steps in the tail: texel 512 holds 19 here and 4854
// in the 16-bit version.
void FillAttenuation8(Texture2D&, uint8_t* pixel, int x, int, int, int)
{
    *pixel = uint8_t(EvaluateLightAttenuation(float(x) / 1024.0f) * 255.0f + 0.5f);
}

Texture3D* CreateBuiltinTexture3D(int width, int height, int depth, TextureFormat format,
                                  void (*fill)(uint8_t* pixel, int x, int y, int z, int w, int h, int d),
                                  bool pointFilter)
{
    Texture3D* texture = NewTexture3DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kHideAndDontSave);
    texture->InitTexture(width, height, depth, format, false);
    if (pointFilter)
    {
        texture->GetSettings().m_FilterMode = kTexFilterNearest;
        texture->GetSettings().m_Aniso = 0;
        texture->ApplySettings();
    }
    // Texels are filled with x fastest, then y, then z, as one continuous block.
    uint8_t* pixel = texture->GetImageData();
    const int step = GetBytesPerPixel(format);
    for (int z = 0; z < depth; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, pixel += step)
                fill(pixel, x, y, z, width, height, depth);
    texture->UploadTexture(false);
    return texture;
}

// Slices 0 to 7 light z of the 16 texels, slices 8 to 15 light z + 1. The pattern holds 0 to 7
// once each and 9 eight times, so slice 3 lights the cells 0, 1 and 2, while slice 8 lights the 7
// and all the 9s. Slice 15 - z is the exact inverse of slice z. The texture must be 4 wide and 4
// high to match the table.
void FillDitherMask(uint8_t* pixel, int x, int y, int z, int, int, int)
{
    static constexpr int kPattern[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
    const int value = kPattern[y * 4 + x];
    *pixel = z < 8 ? (value < z ? 255 : 0) : (value >= 15 - z ? 255 : 0);
}

Cubemap* CreateBuiltinCubemap(int size, TextureFormat format, uint8_t value)
{
    Cubemap* texture = NewCubemapObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kHideAndDontSave);
    texture->InitTexture(size, size, format, 0, 6, 0);
    // The grey fallback does not depend on the face directions, so every face byte is the value.
    std::memset(texture->GetRawImageData(0), value, size_t(texture->GetCompleteImageSize()) * 6);
    texture->UploadOnly();
    ClampAndReapply(texture);
    return texture;
}

// Turns a failed creation into ID 0, the record's value for no texture.
int IDOf(Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

// The class is checked before the static_cast, so an ID that belongs to another kind of object
// yields null instead of a wrongly typed pointer.
template <class T>
T* Resolve(int instanceID)
{
    Object* object = ResolveTexturePPtr(instanceID);
    return object != nullptr && object->IsDerivedFrom(T::kClassID) ? static_cast<T*>(object) : nullptr;
}
} // namespace

void InitBuiltinTextures()
{
    BuiltinTextureRecord& record = Record();
    if (record.done)
        return;
    // Set before anything is created, so a texture that fails is not tried again until
    // ResetBuiltinTextures clears the record.
    record.done = true;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const TextureFormat rgba = TextureFormat::RGBA32;

    record.white = IDOf(CreateBuiltinTexture2D(4, 4, rgba, [](Texture2D&, uint8_t* p, int, int, int, int) {
        FillBytes(p, 255, 255, 255, 255);
    }, false));
    record.black = IDOf(CreateBuiltinTexture2D(4, 4, rgba, [](Texture2D&, uint8_t* p, int, int, int, int) {
        FillBytes(p, 0, 0, 0, 0);
    }, false));
    record.red = IDOf(CreateBuiltinTexture2D(4, 4, rgba, [](Texture2D&, uint8_t* p, int, int, int, int) {
        FillBytes(p, 255, 0, 0, 0);
    }, true));
    record.grey = IDOf(CreateBuiltinTexture2D(4, 4, rgba, [](Texture2D&, uint8_t* p, int, int, int, int) {
        FillBytes(p, 127, 127, 127, 127);
    }, false));
    Texture2D* ramp = CreateBuiltinTexture2D(256, 2, rgba, [](Texture2D&, uint8_t* p, int x, int, int, int) {
        FillBytes(p, uint8_t(x), uint8_t(x), uint8_t(x), uint8_t(x));
    }, false);
    ClampAndReapply(ramp);
    record.grayscaleRamp = IDOf(ramp);
    // A flat normal: under the usual n * 2 - 1 unpacking, 127 is nearly 0 and 255 is 1. Alpha
    // repeats red, so shaders that read x from alpha get the same result.
    record.bump = IDOf(CreateBuiltinTexture2D(4, 4, rgba, [](Texture2D&, uint8_t* p, int, int, int, int) {
        FillBytes(p, 127, 127, 255, 127);
    }, false));
    // The generator starts from the fixed state in the record, so the texture comes out the same
    // after each reset.
    record.randomRotation = IDOf(CreateBuiltinTexture2D(16, 16, rgba, &FillRandomRotation, false));
    Texture2D* halo = CreateBuiltinTexture2D(64, 64, TextureFormat::Alpha8, &FillHalo, false);
    ClampAndReapply(halo);
    record.halo = IDOf(halo);
    // Picks 16-bit precision where the device can sample it; the curve and the 1024 width are the
    // same either way.
    const bool raw16 = caps.supportsTextureFormat[TextureFormat::Raw16];
    Texture2D* attenuation = raw16 ? CreateBuiltinTexture2D(1024, 1, TextureFormat::Raw16, &FillAttenuation16, false)
                                   : CreateBuiltinTexture2D(1024, 1, TextureFormat::Alpha8, &FillAttenuation8, false);
    ClampAndReapply(attenuation);
    record.attenuation = IDOf(attenuation);

    // Separate from record.grey, which is filled with 127. This one is reachable only through its
    // device ID in defaultIDs, where entry 5 shares it with the 2D entry.
    Texture2D* grey2D = CreateBuiltinTexture2D(16, 16, rgba, [](Texture2D&, uint8_t* p, int, int, int, int) {
        FillBytes(p, 128, 128, 128, 128);
    }, false);
    if (grey2D != nullptr)
        record.defaultIDs[kTexDim2D] = record.defaultIDs[5] = grey2D->GetTextureID();
    // Without 3D support ditherMask stays 0, and the 3D fallback keeps its default ID.
    if (caps.IsTextureDimensionSupported(kTexDim3D))
    {
        Texture3D* grey3D = CreateBuiltinTexture3D(1, 1, 1, rgba, [](uint8_t* p, int, int, int, int, int, int) {
            FillBytes(p, 128, 128, 128, 128);
        }, false);
        if (grey3D != nullptr)
            record.defaultIDs[kTexDim3D] = grey3D->GetTextureID();
        record.ditherMask = IDOf(CreateBuiltinTexture3D(4, 4, 16, TextureFormat::Alpha8, &FillDitherMask, true));
    }
    if (Cubemap* greyCube = CreateBuiltinCubemap(1, rgba, 128))
        record.defaultIDs[kTexDimCUBE] = greyCube->GetTextureID();

    // Comes last because binding reads the IDs recorded above.
    BindBuiltinTextureSlots();
}

// Works from the recorded IDs and creates nothing, so it can be run again to restore the default
// bindings. A texture that does not resolve clears its slot.
void BindBuiltinTextureSlots()
{
    BuiltinTextureRecord& record = Record();
    Texture* black = Resolve<Texture>(record.black);
    BindBuiltinTextureEnv(kShaderVecWhiteTexelSize, Resolve<Texture>(record.white));
    BindBuiltinTextureEnv(kShaderVecBlackTexelSize, black);
    BindBuiltinTextureEnv(kShaderVecRedTexelSize, Resolve<Texture>(record.red));
    BindBuiltinTextureEnv(kShaderVecGrayTexelSize, Resolve<Texture>(record.grey));
    BindBuiltinTextureEnv(kShaderVecGreyTexelSize, Resolve<Texture>(record.grey));
    BindBuiltinTextureEnv(kShaderVecGrayscaleRampTexelSize, Resolve<Texture>(record.grayscaleRamp));
    BindBuiltinTextureEnv(kShaderVecGreyscaleRampTexelSize, Resolve<Texture>(record.grayscaleRamp));
    BindBuiltinTextureEnv(kShaderVecBumpTexelSize, Resolve<Texture>(record.bump));
    // The lightmap slots start out black and hold that until another texture is bound to them.
    BindBuiltinTextureEnv(kShaderVecLightmapTexelSize, black);
    BindBuiltinTextureEnv(kShaderVecOrrinLightmapTexelSize, black);
    BindBuiltinTextureEnv(kShaderVecOrrinLightmapIndTexelSize, black);
    BindBuiltinTextureEnv(kShaderVecOrrinLightmapThirdTexelSize, black);
    BindBuiltinTextureEnv(kShaderVecDitherMaskLODTexelSize, Resolve<Texture>(record.ditherMask));
    BindBuiltinTextureEnv(kShaderVecOrrinRandomRotation16TexelSize, Resolve<Texture>(record.randomRotation));
}

void ResetBuiltinTextures()
{
    // A fresh record also restores the random seed. The slots below are cleared directly, without
    // telling the binder, which stays installed.
    Record() = BuiltinTextureRecord();
    for (BuiltinTextureSlot& slot : s_Slots)
        slot = BuiltinTextureSlot();
}

void BindBuiltinTextureEnv(int vectorParamIndex, Texture* texture)
{
    if (vectorParamIndex < 0 || vectorParamIndex >= kShaderVecCount)
        return;
    BuiltinTextureSlot& slot = s_Slots[vectorParamIndex];
    if (texture == nullptr)
        slot = BuiltinTextureSlot();
    else
    {
        slot.texture = texture->GetTextureID();
        slot.dimension = texture->GetDimension();
    }
    // The binder is also called for null, so it can drop its own binding, and it takes over the
    // texel size entirely.
    if (s_EnvBinder != nullptr)
    {
        s_EnvBinder(vectorParamIndex, texture);
        return;
    }
    // Clearing a slot leaves the last texel size in the device, since there are no dimensions to
    // derive a new one from.
    if (texture == nullptr)
        return;
    // A 4 x 4 texture gives the vector (0.25, 0.25, 4, 4).
    const float width = float(texture->GetDataWidth());
    const float height = float(texture->GetDataHeight());
    if (GfxDevice* device = GetGfxDevicePtr())
        device->GetBuiltinParamValues().SetVectorParam(BuiltinShaderVectorParam(vectorParamIndex),
                                                       Vector4f(1.0f / width, 1.0f / height, width, height));
}

// Existing bindings are not replayed. A binder installed after the init sees the default textures
// only when BindBuiltinTextureSlots runs again.
void SetBuiltinTextureEnvBinder(BuiltinTextureEnvBinder binder)
{
    s_EnvBinder = binder;
}

// Touches the slot table only; the binder is not called.
void BindBuiltinTextureSlotByID(int vectorParamIndex, TextureID texture, int dimension)
{
    if (vectorParamIndex < 0 || vectorParamIndex >= kShaderVecCount)
        return;
    s_Slots[vectorParamIndex].texture = texture;
    s_Slots[vectorParamIndex].dimension = dimension;
}

// An index out of range gets a shared empty slot, so the reference is always valid. Otherwise it
// refers to the live table, and later binds show through it.
const BuiltinTextureSlot& GetBuiltinTextureSlot(int vectorParamIndex)
{
    static const BuiltinTextureSlot none;
    return vectorParamIndex >= 0 && vectorParamIndex < kShaderVecCount ? s_Slots[vectorParamIndex] : none;
}

const BuiltinTextureSlot& GetBuiltinTextureSlotOfTexture(int textureIndex)
{
    static const BuiltinTextureSlot none;
    return textureIndex >= 0 && textureIndex < kShaderTexCount ? s_Slots[kTexelSizeOfTexture[textureIndex]] : none;
}

// Searches the table backwards, from slot index to texture number; vectors that are not the texel
// size of a listed texture give -1.
int GetBuiltinTextureOfTexelSize(int vectorParamIndex)
{
    const auto* found = std::find(std::begin(kTexelSizeOfTexture), std::end(kTexelSizeOfTexture), vectorParamIndex);
    return found != std::end(kTexelSizeOfTexture) ? int(found - std::begin(kTexelSizeOfTexture)) : -1;
}

Texture2D* Texture2D::GetWhiteTexture()
{
    return Resolve<Texture2D>(Record().white);
}

Texture2D* Texture2D::GetBlackTexture()
{
    return Resolve<Texture2D>(Record().black);
}

Texture2D* GetBuiltinAttenuationTexture() { return Resolve<Texture2D>(Record().attenuation); }
Texture2D* GetBuiltinHaloTexture() { return Resolve<Texture2D>(Record().halo); }
Texture2D* GetBuiltinRedTexture() { return Resolve<Texture2D>(Record().red); }
Texture2D* GetBuiltinGreyTexture() { return Resolve<Texture2D>(Record().grey); }
Texture2D* GetBuiltinBumpTexture() { return Resolve<Texture2D>(Record().bump); }
Texture2D* GetBuiltinGrayscaleRampTexture() { return Resolve<Texture2D>(Record().grayscaleRamp); }
Texture2D* GetBuiltinRandomRotationTexture() { return Resolve<Texture2D>(Record().randomRotation); }
// Returned as the base Texture because the mask is a 3D texture, which a lookup as Texture2D would
// reject.
Texture* GetBuiltinDitherMaskTexture() { return Resolve<Texture>(Record().ditherMask); }

TextureID GetDefaultTextureIDForDimension(int dimension)
{
    return dimension >= 0 && dimension < 6 ? Record().defaultIDs[dimension] : TextureID();
}

TextureID GetBlackTextureID()
{
    // Falls back to a default ID if the black texture cannot be resolved.
    Texture2D* black = Texture2D::GetBlackTexture();
    return black != nullptr ? black->GetTextureID() : TextureID();
}
