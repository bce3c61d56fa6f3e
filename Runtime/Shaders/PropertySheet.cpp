/*
 * Holds shader property values at run time and finds the one a pass should use. A PropertySheet
 * maps integer handles to floats, vectors, float arrays, buffers and textures; the value lookups
 * try the sheet itself, then the global sheet, then a default, while handles marked as built-in
 * lead to the device's parameters or the built-in textures. A texture sits in a TexEnv linked to
 * two companion vectors, scale-offset and texel size, which the sheet's setters keep in step with
 * it. InitializeShaderSystem creates the global sheet; before that and after CleanupShaderSystem,
 * lookups skip the global step.
 */
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/SheetValueCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Tintora/ShaderParseDriver.h"
#include "Runtime/Tintora/ShaderTags.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace Tintora
{
namespace
{
// Either of the two top bits marks a built-in handle; the low 30 bits are then its index.
constexpr int kBuiltinMask = int(0xC0000000u);
constexpr int kLowBits = 0x3FFFFFFF;

// Null outside the span between InitializeShaderSystem and CleanupShaderSystem, so its users test
// it first.
PropertySheet* g_GlobalSheet = nullptr;
// Indexed by texture dimension and filled on first use, like the built-in table below, which is
// indexed by built-in texture.
TexEnv* g_DefaultTexEnvs[6] = {};
TexEnv* g_BuiltinTexEnvs[kShaderTexCount] = {};
int g_GlobalMaximumLOD = 0x7FFFFFFF;
bool g_ShaderSystemInitialized = false;

// Lookups hand out addresses, so a missing value needs one that outlives the call.
const float kDefaultFloat = 0.0f;
const Vector4f kDefaultVector(0, 0, 0, 0);
const int32_t kDefaultBuffer = 0;

FastPropertyName NameOf(int index)
{
    FastPropertyName name;
    name.index = index;
    return name;
}

// -1 means no property, yet it has both top bits set, so it must be ruled out before the mask is
// tested.
bool IsBuiltinHandle(int name)
{
    return name != -1 && (name & kBuiltinMask) != 0;
}

void SetIdentity(float m[16])
{
    std::memcpy(m, Matrix4x4f::identity.GetPtr(), sizeof(float) * 16);
}

// Gives the zero vector while there is no device or when the index is past the table.
const Vector4f& BuiltinVector(int name)
{
    const int index = name & kLowBits;
    if (IsGfxDeviceCreated() && index < kShaderVecCount)
        return GetGfxDevice().GetBuiltinParamValues().GetVectorParam(BuiltinShaderVectorParam(index));
    return kDefaultVector;
}

// The pointer leads into the current device's storage and must not be kept beyond that device's
// life. Null means there is nothing to write to.
Vector4f* WritableBuiltinVector(int index)
{
    if (!IsGfxDeviceCreated() || index < 0 || index >= kShaderVecCount)
        return nullptr;
    return &GetGfxDevice().GetBuiltinParamValues().GetWritableVectorParam(BuiltinShaderVectorParam(index));
}

// The effective id that a default-texture handle stands for.
uint32_t DefaultTextureID(int handle)
{
    if (handle == -1)
        return 0;
    if (IsBuiltinHandle(handle))
        return uint32_t(GetBuiltinTextureSlotOfTexture(handle & kLowBits).texture.m_ID);
    if (g_GlobalSheet == nullptr)
        return 0;
    // The id is copied as it is now, so a caller that stores it does not follow a later change of
    // the global texture.
    const TexEnv* env = g_GlobalSheet->FindTexEnv(handle);
    return env ? env->effectiveTextureID : 0;
}

// An environment is usable when it has a texture to bind and its dimension is the wanted one, or
// when the caller accepts any dimension.
bool Fits(const TexEnv* env, int dimension)
{
    return env != nullptr && env->effectiveTextureID != 0 &&
           (dimension == kPropTexDimAny || env->dimension == dimension);
}
} // namespace

const char* GetTextureDimensionName(int dimension)
{
    static const char* const kNames[] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= 0 && dimension < 6 ? kNames[dimension] : "?";
}

// ---- TexEnv ----

TexEnv::TexEnv()
{
    SetIdentity(matrix);
}

TexEnv::TexEnv(const char* defaultTextureName, const char* matrixPropertyName, int dimension_, int texGen_)
{
    SetIdentity(matrix);
    // A null or empty name leaves the handle at -1, which stands for no default.
    defaultTexture = defaultTextureName && *defaultTextureName ? FastPropertyName(defaultTextureName).index : -1;
    if (matrixPropertyName && *matrixPropertyName)
    {
        matrixProperty = FastPropertyName(matrixPropertyName).index;
        // The matrix will come from a property at bind time, so it cannot be assumed to be the
        // identity.
        identityMatrix = false;
    }
    texGen = texGen_;
    dimension = declaredDimension = dimension_;
}

// The owner and scaleOffsetTarget are not copied, because they refer to the source's sheet;
// PropertySheet's copy constructor sets both. The copy registers itself with the texture instead
// of copying the link, since a user is removed by an index of its own.
TexEnv::TexEnv(const TexEnv& other)
    : TextureUser(), dimension(other.dimension), declaredDimension(other.declaredDimension),
      textureID(other.textureID), effectiveTextureID(other.effectiveTextureID), mipBias(other.mipBias),
      matrixProperty(other.matrixProperty), identityMatrix(other.identityMatrix), texGen(other.texGen),
      defaultTexture(other.defaultTexture)
{
    std::memcpy(uvScale, other.uvScale, sizeof(uvScale));
    std::memcpy(matrix, other.matrix, sizeof(matrix));
    std::memcpy(scaleOffset, other.scaleOffset, sizeof(scaleOffset));
    if (other.m_UserTexture != nullptr)
        other.m_UserTexture->AddTexEnvUser(this);
}

TexEnv::~TexEnv()
{
    // Without this the texture would keep a pointer to a destroyed user.
    Detach();
}

void TexEnv::Detach()
{
    if (m_UserTexture != nullptr)
        m_UserTexture->RemoveTexEnvUser(this, m_UserIndex);
}

// textureID keeps what was asked for, while effectiveTextureID is what gets bound: with id 0 it is
// the default texture's. A null target unlinks the environment from any scale-offset vector.
void TexEnv::SetTexture(uint32_t id, int dim, Texture* texture, Vector4f* target)
{
    scaleOffsetTarget = target;
    textureID = id;
    effectiveTextureID = id != 0 ? id : DefaultTextureID(defaultTexture);
    dimension = dim;
    uvScale[0] = uvScale[1] = 1;
    mipBias = 0;
    // A null texture may still come with a nonzero id, as from SetTextureByID; UV scale and mip
    // bias then keep their neutral values.
    if (texture == nullptr)
    {
        Detach();
        return;
    }
    uvScale[0] = texture->GetUVScaleX();
    uvScale[1] = texture->GetUVScaleY();
    mipBias = texture->GetSettings().m_MipBias;
    // Setting the same texture again keeps the existing registration.
    if (texture != m_UserTexture)
    {
        Detach();
        texture->AddTexEnvUser(this);
    }
    // A mismatch is only logged; the texture stays assigned.
    if (declaredDimension != kPropTexDimAny && texture->GetDimension() != declaredDimension)
        ErrorString(FormatToString("Error assigning %s texture to %s texture property: Dimensions must match",
                           GetTextureDimensionName(texture->GetDimension()),
                           GetTextureDimensionName(declaredDimension)));
}

// The size is written as texel size x and y, then width and height, to either target that is
// given. A null texture clears the environment and returns 0 without touching the size vectors.
uint32_t TexEnv::SetTextureAndTexelSize(Texture* texture, Vector4f* outTexelSize, int builtinVector)
{
    if (texture == nullptr)
    {
        SetTexture(0, 0, nullptr, nullptr);
        return 0;
    }
    const uint32_t id = uint32_t(texture->GetTextureID().m_ID);
    SetTexture(id, texture->GetDimension(), texture, nullptr);
    const Vector4f texelSize(texture->GetTexelSizeX(), texture->GetTexelSizeY(), float(texture->GetGLWidth()),
                             float(texture->GetGLHeight()));
    if (outTexelSize != nullptr)
        *outTexelSize = texelSize;
    if (builtinVector != -1)
        if (Vector4f* builtin = WritableBuiltinVector(builtinVector))
            *builtin = texelSize;
    return id;
}

bool TexEnv::IsDimensionSupported(int dimension)
{
    return GetGraphicsCaps().IsTextureDimensionSupported(dimension);
}

// Replaces only what gets bound: textureID and dimension keep their values. The link to the
// previous texture and the scale-offset target are dropped, as neither describes the raw id.
void TexEnv::SetRawTexture(uint32_t id, float u, float v)
{
    effectiveTextureID = id;
    mipBias = 0;
    Detach();
    uvScale[0] = u;
    uvScale[1] = v;
    scaleOffsetTarget = nullptr;
}

void TexEnv::MarkOwnerChanged()
{
    // Both links can be absent: the default environments belong to no sheet, and a sheet need not
    // have an owner.
    if (owner != nullptr && owner->GetOwner() != nullptr)
        Orrin::MarkMaterialPropertiesChanged(owner->GetOwner());
}

void TexEnv::SetMipBias(float bias)
{
    mipBias = bias;
    MarkOwnerChanged();
}

void TexEnv::SetUVScale(float u, float v)
{
    uvScale[0] = u;
    uvScale[1] = v;
    // The vector holds the scale times the UV scale, with the offset as it is: UV scale (0.5, 1),
    // scale (2, 3) and offset (0.1, 0.2) give (1, 3, 0.1, 0.2).
    if (scaleOffsetTarget != nullptr)
        *scaleOffsetTarget = Vector4f(u * scaleOffset[0], v * scaleOffset[1], scaleOffset[2], scaleOffset[3]);
    MarkOwnerChanged();
}

// Does not write the linked scale-offset vector; the sheet's setters do that after the call.
void TexEnv::SetScale(float x, float y)
{
    // Values within a millionth of 1 are stored as exactly 1. identityMatrix is left as it was,
    // since an offset may still be set, so a scale of 2 followed by 1 leaves the flag false.
    if (std::fabs(x - 1.0f) < 0.000001f && std::fabs(y - 1.0f) < 0.000001f)
    {
        scaleOffset[0] = scaleOffset[1] = 1;
        matrix[0] = matrix[5] = 1;
        return;
    }
    scaleOffset[0] = x;
    scaleOffset[1] = y;
    matrix[0] = x;
    matrix[5] = y;
    identityMatrix = false;
}

void TexEnv::SetOffset(float x, float y)
{
    // Snaps to exactly 0 when both parts are tiny, and likewise leaves identityMatrix alone
    // because a scale may be in effect.
    if (std::fabs(x) < 0.000001f && std::fabs(y) < 0.000001f)
    {
        scaleOffset[2] = scaleOffset[3] = 0;
        matrix[12] = matrix[13] = 0;
        return;
    }
    scaleOffset[2] = x;
    scaleOffset[3] = y;
    matrix[12] = x;
    matrix[13] = y;
    identityMatrix = false;
}

// Components 0 and 1 are the scale, 2 and 3 the offset. Out-of-range indices are ignored. The four
// matrix elements are rewritten together, replacing what SetMatrix may have put there.
void TexEnv::SetScaleOffsetComponent(int index, float value)
{
    if (index < 0 || index > 3)
        return;
    scaleOffset[index] = value;
    identityMatrix = false;
    matrix[0] = scaleOffset[0];
    matrix[5] = scaleOffset[1];
    matrix[12] = scaleOffset[2];
    matrix[13] = scaleOffset[3];
}

void TexEnv::SetMatrix(const float value[16])
{
    // A matrix set directly takes over from the property that would have supplied it.
    matrixProperty = -1;
    std::memcpy(matrix, value, sizeof(matrix));
    identityMatrix = false;
}

// Turns the environment into what the device binds: an id, packed flags and a texture matrix. The
// texture fallbacks are stored back into the environment, so a later call finds them already
// resolved.
void TexEnv::FillBindingInfo(int slot, int matrixPropertyOverride, const PropertySheet* props,
                             TexEnvBindingRecord& out)
{
    out = TexEnvBindingRecord();
    // A sheet made before the built-in textures existed finds its named default now.
    if (effectiveTextureID == 0 && textureID == 0)
        effectiveTextureID = DefaultTextureID(defaultTexture);
    // There is no named default either, so the default texture for the declared dimension is used.
    // None and any are not dimensions a binding can have, so they become 2D.
    if (effectiveTextureID == 0)
    {
        effectiveTextureID = uint32_t(GetDefaultTextureIDForDimension(declaredDimension).m_ID);
        if (dimension == kPropTexDimNone || dimension == kPropTexDimAny)
            dimension = kPropTexDim2D;
    }
    out.textureID = int32_t(effectiveTextureID);
    out.reserved = slot;
    out.mipBias = mipBias;
    // Dimension in the low four bits, texGen in the next four: dimension 2 with texGen 1 gives
    // 0x12, and the identity flag makes that 0x112.
    out.flags = uint16_t((dimension & 0xF) | ((texGen & 0xF) << 4));
    bool identity = false;
    // The caller's matrix property comes before the environment's own, and the stored matrix is
    // used only when neither is set. A matrix taken from a property is not flagged as identity,
    // whatever its values.
    const int source = matrixPropertyOverride != -1 ? matrixPropertyOverride : matrixProperty;
    if (source == -1)
    {
        std::memcpy(out.matrix, matrix, sizeof(matrix));
        identity = identityMatrix;
    }
    else
    {
        int count = 0;
        const float* values = props ? props->GetMatrixValueProp(source, 16, &count, nullptr)
                                    : Matrix4x4f::identity.GetPtr();
        SetIdentity(out.matrix);
        // The count stays 0 when no sheet was given; the 16 identity values are then copied.
        std::memcpy(out.matrix, values, sizeof(float) * size_t(std::min(count > 0 ? count : 16, 16)));
    }
    if (uvScale[0] != 1.0f || uvScale[1] != 1.0f)
    {
        // Scales the first two rows of the column-major matrix, the translation included: with a
        // UV scale of 0.5 in x, an element 12 of 0.2 becomes 0.1.
        for (int i = 0; i < 4; ++i)
        {
            out.matrix[i * 4] *= uvScale[0];
            out.matrix[i * 4 + 1] *= uvScale[1];
        }
        identity = false;
    }
    if (identity)
        out.flags |= 0x100;
}

// ---- PropertySheet ----

PropertySheet::PropertySheet() = default;

// Values are copied, but each texture gets a new environment, because the source's entries point
// at vectors of the source. The reference count and slot caches start fresh: cached slots hold
// addresses inside the source's maps.
PropertySheet::PropertySheet(const PropertySheet& other)
    : m_Floats(other.m_Floats), m_Vectors(other.m_Vectors), m_Arrays(other.m_Arrays),
      m_FloatBuffer(other.m_FloatBuffer), m_ColorProperties(other.m_ColorProperties), m_Buffers(other.m_Buffers)
{
    for (const auto& [name, source] : other.m_Textures)
    {
        TextureEntry entry;
        entry.texEnv = new TexEnv(*source.texEnv);
        entry.texEnv->owner = this;
        // The vectors were copied above, so linking finds this sheet's own companions under the
        // same names.
        LinkVectors(name, entry);
        if (source.scaleOffset && entry.scaleOffset)
            *entry.scaleOffset = *source.scaleOffset;
        // A texel size held by the device is shared by both sheets and needs no copy.
        if (source.texelSize && entry.texelSize && source.texelSizeBuiltin < 0)
            *entry.texelSize = *source.texelSize;
        // Points the copy at this sheet's vector; writing through the source's target would change
        // the wrong sheet.
        if (entry.texEnv->scaleOffsetTarget != nullptr || source.texEnv->scaleOffsetTarget != nullptr)
            entry.texEnv->scaleOffsetTarget = entry.scaleOffset;
        m_Textures.emplace(name, entry);
    }
}

PropertySheet::~PropertySheet()
{
    // Entries own their environments but not the companion vectors, which live in m_Vectors or in
    // the device.
    for (auto& [name, entry] : m_Textures)
        delete entry.texEnv;
}

// The sheet may be gone when this returns, so the caller must not use it afterwards.
void PropertySheet::Release()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

// One counter serves the whole process and starts at 1, so two calls do not get the same stamp,
// even for different sheets, and 0 stays free.
uint64_t PropertySheet::NextEntryStamp()
{
    static std::atomic<uint64_t> s_Stamps{0};
    return s_Stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

SheetValueCache& PropertySheet::MakeValueCache() const
{
    // Replaces any cache held before, which ends the life of references from an earlier call.
    m_ValueCache = std::make_unique<SheetValueCache>();
    return *m_ValueCache;
}

template <class T>
void PropertySheet::InsertValue(std::map<int, T>& values, SlotCache<T>& slots, int name, const T& value)
{
    // Overwriting keeps the map node, so pointers already handed out see the new value; only a new
    // entry has to be noted. The slot cache may keep the address because std::map does not move
    // nodes when others are added.
    auto [it, inserted] = values.try_emplace(name, value);
    if (inserted)
        NoteEntryAdded();
    else
        it->second = value;
    slots.Store(name, &it->second);
}

void PropertySheet::InsertFloat(int name, float value)
{
    InsertValue(m_Floats, m_FloatSlots, name, value);
}

void PropertySheet::InsertVector(int name, Vector4f value)
{
    InsertValue(m_Vectors, m_VectorSlots, name, value);
}

void PropertySheet::SetVectorComponent(int name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    // A vector that does not exist yet starts at zero, so the components not set read as 0.
    auto [it, inserted] = m_Vectors.try_emplace(name, Vector4f(0, 0, 0, 0));
    if (inserted)
        NoteEntryAdded();
    it->second[component] = value;
}

void PropertySheet::SetFloatArray(int name, int count, const float* values)
{
    if (count < 0)
        return;
    auto it = m_Arrays.find(name);
    // A longer array is appended to the shared buffer and its old range is left unused: 4 floats
    // at start 0, then 16 under the same name, move the entry to start 4. A shorter or equal one
    // is written in place and lowers the count, so growing back later appends again.
    if (it == m_Arrays.end() || it->second.count < count)
    {
        const int start = int(m_FloatBuffer.size());
        m_FloatBuffer.insert(m_FloatBuffer.end(), values, values + count);
        m_Arrays[name] = ArrayEntry{start, count};
        return;
    }
    std::copy(values, values + count, m_FloatBuffer.begin() + it->second.start);
    it->second.count = count;
}

void PropertySheet::LinkVectors(int name, TextureEntry& entry)
{
    // A texel size that is a device parameter is found in the device of the moment: a sheet that outlives its
    // device (the global sheet across an engine restart) must not write into the old one's storage.
    if (entry.texelSizeBuiltin >= 0)
        entry.texelSize = WritableBuiltinVector(entry.texelSizeBuiltin);
    // Both links are settled. A texel size known to be a device vector counts as settled even
    // while there is no device to point into.
    if (entry.scaleOffset != nullptr && (entry.texelSize != nullptr || entry.texelSizeBuiltin >= 0))
        return;
    const std::string base = NameOf(name).GetName();
    // Finds a companion by its composed name, so _MainTex leads to _MainTex_ST and
    // _MainTex_TexelSize. A built-in vector of that name is used while a device exists; otherwise
    // the vector is in this sheet.
    auto link = [&](const char* suffix, Vector4f initial, int* deviceIndex) -> Vector4f* {
        const std::string composed = base + suffix;
        int builtin = -1;
        if (FindBuiltinVectorParam(composed.c_str(), &builtin))
            if (Vector4f* device = WritableBuiltinVector(builtin))
            {
                if (deviceIndex != nullptr)
                    *deviceIndex = builtin;
                return device;
            }
        const int handle = FastPropertyName(composed.c_str()).index;
        // An existing vector keeps its value; the initial one serves new entries only. The address
        // can be stored in the texture entry because map nodes stay in place.
        auto [it, inserted] = m_Vectors.try_emplace(handle, initial);
        if (inserted)
            NoteEntryAdded();
        return &it->second;
    };
    if (entry.scaleOffset == nullptr)
        entry.scaleOffset = link("_ST", Vector4f(1, 1, 0, 0), nullptr);
    if (entry.texelSize == nullptr && entry.texelSizeBuiltin < 0)
        entry.texelSize = link("_TexelSize", Vector4f(1, 1, 1, 1), &entry.texelSizeBuiltin);
}

TextureEntry& PropertySheet::GetOrCreateTextureEntry(int name)
{
    auto it = m_Textures.find(name);
    if (it == m_Textures.end())
    {
        TextureEntry entry;
        entry.texEnv = new TexEnv();
        entry.texEnv->owner = this;
        it = m_Textures.emplace(name, entry).first;
    }
    // Runs for existing entries too, since the device may have changed since the last call.
    LinkVectors(name, it->second);
    return it->second;
}

// Takes ownership: the environment must come from new and must not be the one already held under
// this name, which is deleted here.
TextureEntry& PropertySheet::AdoptTexEnv(int name, TexEnv* texEnv)
{
    auto it = m_Textures.find(name);
    if (it != m_Textures.end())
    {
        delete it->second.texEnv;
        it->second.texEnv = texEnv;
    }
    else
        it = m_Textures.emplace(name, TextureEntry{texEnv, nullptr, nullptr, -1}).first;
    texEnv->owner = this;
    LinkVectors(name, it->second);
    return it->second;
}

// Needed after a change of texture or scale: the vector combines the environment's scale with the
// texture's UV scale, while the offset goes in unscaled.
void PropertySheet::UpdateScaleOffset(const TextureEntry& entry)
{
    const TexEnv& env = *entry.texEnv;
    if (entry.scaleOffset != nullptr)
        *entry.scaleOffset = Vector4f(env.uvScale[0] * env.scaleOffset[0], env.uvScale[1] * env.scaleOffset[1],
                                      env.scaleOffset[2], env.scaleOffset[3]);
}

// Only logs, this time with the property's name; the assignment stands.
void PropertySheet::CheckDimension(int name, const TexEnv& env, const Texture* texture) const
{
    if (texture != nullptr && env.declaredDimension != kPropTexDimAny &&
        env.declaredDimension != texture->GetDimension())
        ErrorString(FormatToString("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                           GetTextureDimensionName(texture->GetDimension()),
                           GetTextureDimensionName(env.declaredDimension), NameOf(name).GetName()));
}

TexEnv* PropertySheet::SetTexture(int name, Texture* texture)
{
    TextureEntry& entry = GetOrCreateTextureEntry(name);
    TexEnv& env = *entry.texEnv;
    if (texture != nullptr)
    {
        env.SetTexture(uint32_t(texture->GetTextureID().m_ID), texture->GetDimension(), texture, entry.scaleOffset);
        if (entry.texelSize)
            *entry.texelSize = Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                        float(texture->GetGLWidth()), float(texture->GetGLHeight()));
        CheckDimension(name, env, texture);
    }
    else
    {
        // Id 0 makes the environment fall back to its default texture. The texel size becomes all
        // ones, since there is no texture to measure.
        env.SetTexture(0, 0, nullptr, entry.scaleOffset);
        if (entry.texelSize)
            *entry.texelSize = Vector4f(1, 1, 1, 1);
    }
    // Comes after env.SetTexture, which has just replaced the UV scale that this product uses.
    UpdateScaleOffset(entry);
    return &env;
}

TexEnv* PropertySheet::SetTextureWithScaleOffset(int name, Texture* texture, float sx, float sy, float ox, float oy)
{
    TextureEntry& entry = GetOrCreateTextureEntry(name);
    TexEnv& env = *entry.texEnv;
    if (texture != nullptr)
        env.SetTexture(uint32_t(texture->GetTextureID().m_ID), texture->GetDimension(), texture, entry.scaleOffset);
    else
        env.SetTexture(0, 0, nullptr, entry.scaleOffset);
    // Set after the texture and before UpdateScaleOffset, so the vector is written once from final
    // values: a UV scale of 0.5 and a scale of 2 give 1.
    env.SetOffset(ox, oy);
    env.SetScale(sx, sy);
    UpdateScaleOffset(entry);
    if (entry.texelSize)
        *entry.texelSize = texture ? Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                              float(texture->GetGLWidth()), float(texture->GetGLHeight()))
                                   : Vector4f(1, 1, 1, 1);
    CheckDimension(name, env, texture);
    return &env;
}

// For a texture known only by its id: with no Texture object to ask, the caller supplies sizes and
// UV scale.
TexEnv* PropertySheet::SetTextureByID(int name, uint32_t id, int width, int height, float texelX, float texelY,
                                      float uvX, float uvY)
{
    TextureEntry& entry = GetOrCreateTextureEntry(name);
    TexEnv& env = *entry.texEnv;
    if (id != 0)
    {
        env.SetTexture(id, kPropTexDim2D, nullptr, entry.scaleOffset);
        // Must follow env.SetTexture, which resets the UV scale to 1.
        env.uvScale[0] = uvX;
        env.uvScale[1] = uvY;
        if (entry.texelSize)
            *entry.texelSize = Vector4f(texelX, texelY, float(width), float(height));
    }
    else
    {
        env.SetTexture(0, 0, nullptr, entry.scaleOffset);
        if (entry.texelSize)
            *entry.texelSize = Vector4f(1, 1, 1, 1);
    }
    UpdateScaleOffset(entry);
    return &env;
}

void PropertySheet::SetTextureOffset(int name, float x, float y)
{
    TextureEntry& entry = GetOrCreateTextureEntry(name);
    entry.texEnv->SetOffset(x, y);
    if (entry.scaleOffset)
    {
        entry.scaleOffset->z = x;
        entry.scaleOffset->w = y;
    }
}

void PropertySheet::SetTextureScale(int name, float x, float y)
{
    TextureEntry& entry = GetOrCreateTextureEntry(name);
    entry.texEnv->SetScale(x, y);
    if (entry.scaleOffset)
    {
        // The environment keeps the plain scale; only the shader's vector includes the texture's
        // UV scale.
        entry.scaleOffset->x = x * entry.texEnv->uvScale[0];
        entry.scaleOffset->y = y * entry.texEnv->uvScale[1];
    }
}

void PropertySheet::SetTextureScaleOffsetComponent(int name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    TextureEntry& entry = GetOrCreateTextureEntry(name);
    entry.texEnv->SetScaleOffsetComponent(component, value);
    // Components 0 and 1 are the scale and take the UV scale; 2 and 3 are the offset and do not.
    if (entry.scaleOffset)
        (*entry.scaleOffset)[component] = component < 2 ? value * entry.texEnv->uvScale[component] : value;
}

// Looks in this sheet only and returns a shared zero when the name is missing; FindFloatValueProp
// is the lookup that goes on to the global sheet.
const float& PropertySheet::GetFloat(int name) const
{
    auto it = m_Floats.find(name);
    return it != m_Floats.end() ? it->second : kDefaultFloat;
}

const Vector4f& PropertySheet::GetVector(int name) const
{
    auto it = m_Vectors.find(name);
    return it != m_Vectors.end() ? it->second : kDefaultVector;
}

const int32_t& PropertySheet::GetBuffer(int name) const
{
    auto it = m_Buffers.find(name);
    return it != m_Buffers.end() ? it->second : kDefaultBuffer;
}

const float* PropertySheet::GetFloatArray(int name, int* count) const
{
    auto it = m_Arrays.find(name);
    if (it == m_Arrays.end())
    {
        if (count)
            *count = 0;
        return nullptr;
    }
    if (count)
        *count = it->second.count;
    // Points into the shared buffer, so it is good only until SetFloatArray appends to it.
    return m_FloatBuffer.data() + it->second.start;
}

TexEnv* PropertySheet::FindTexEnv(int name) const
{
    auto it = m_Textures.find(name);
    return it != m_Textures.end() ? it->second.texEnv : nullptr;
}

const TextureEntry* PropertySheet::FindTextureEntry(int name) const
{
    auto it = m_Textures.find(name);
    return it != m_Textures.end() ? &it->second : nullptr;
}

bool PropertySheet::HasProperty(int name) const
{
    return m_Floats.count(name) || m_Vectors.count(name) || m_Arrays.count(name) || m_Textures.count(name) ||
           m_Buffers.count(name);
}

int PropertySheet::GetMemoryUsage() const
{
    // An estimate from fixed sizes per entry; the environments' own memory is not counted
    // separately.
    return int(sizeof(PropertySheet)) + 8 * int(m_Floats.size()) + 20 * int(m_Vectors.size()) +
           12 * int(m_Arrays.size()) + 4 * int(m_FloatBuffer.size()) + 16 * int(m_Textures.size()) +
           8 * int(m_ColorProperties.size()) + 8 * int(m_Buffers.size());
}

static void SetSource(int* source, int value)
{
    if (source)
        *source = value;
}

// The result is never null. The source tells where the value came from, so a caller can tell a
// stored 0 from a missing one.
const float* PropertySheet::FindFloatValueProp(int name, int* source) const
{
    if (name == -1)
    {
        SetSource(source, kPropSourceUninitialized);
        return &kDefaultFloat;
    }
    if (IsBuiltinHandle(name))
    {
        SetSource(source, kPropSourceBuiltin);
        // A built-in parameter read as a float gives the x component of its vector.
        return &BuiltinVector(name).x;
    }
    auto it = m_Floats.find(name);
    if (it != m_Floats.end())
    {
        SetSource(source, kPropSourceOwn);
        return &it->second;
    }
    // The global sheet's slot cache is tried before its map. The global sheet itself skips this
    // step, having just searched its own values.
    if (g_GlobalSheet && g_GlobalSheet != this)
    {
        if (const float* cached = g_GlobalSheet->m_FloatSlots.Find(name))
        {
            SetSource(source, kPropSourceGlobal);
            return cached;
        }
        auto git = g_GlobalSheet->m_Floats.find(name);
        if (git != g_GlobalSheet->m_Floats.end())
        {
            SetSource(source, kPropSourceGlobal);
            return &git->second;
        }
    }
    SetSource(source, kPropSourceMissing);
    return &kDefaultFloat;
}

const Vector4f* PropertySheet::FindVectorValueProp(int name, int* source) const
{
    if (name == -1)
    {
        SetSource(source, kPropSourceUninitialized);
        return &kDefaultVector;
    }
    if (IsBuiltinHandle(name))
    {
        SetSource(source, kPropSourceBuiltin);
        return &BuiltinVector(name);
    }
    auto it = m_Vectors.find(name);
    if (it != m_Vectors.end())
    {
        SetSource(source, kPropSourceOwn);
        return &it->second;
    }
    // Same order as for floats: own value, global slot cache, global map, then the zero vector.
    if (g_GlobalSheet && g_GlobalSheet != this)
    {
        if (const Vector4f* cached = g_GlobalSheet->m_VectorSlots.Find(name))
        {
            SetSource(source, kPropSourceGlobal);
            return cached;
        }
        auto git = g_GlobalSheet->m_Vectors.find(name);
        if (git != g_GlobalSheet->m_Vectors.end())
        {
            SetSource(source, kPropSourceGlobal);
            return &git->second;
        }
    }
    SetSource(source, kPropSourceMissing);
    return &kDefaultVector;
}

// Matrices are stored as float arrays. Falls back to the identity, so the result is never null,
// and count tells how many floats may be read.
const float* PropertySheet::GetMatrixValueProp(int name, int wanted, int* count, int* source) const
{
    auto identity = [&](int src) {
        if (count)
            *count = std::min(wanted, 16);
        SetSource(source, src);
        return Matrix4x4f::identity.GetPtr();
    };
    if (name == -1)
        return identity(kPropSourceUninitialized);
    if (IsBuiltinHandle(name))
    {
        const int index = name & kLowBits;
        if (!IsGfxDeviceCreated() || index >= kShaderMatCount)
            return identity(kPropSourceBuiltin);
        if (count)
            *count = std::min(wanted, 16);
        SetSource(source, kPropSourceBuiltin);
        return GetGfxDevice().GetBuiltinParamValues().GetMatrixParam(BuiltinShaderMatrixParam(index)).GetPtr();
    }
    auto take = [&](const PropertySheet& sheet, int src) -> const float* {
        auto it = sheet.m_Arrays.find(name);
        // For up to 16 floats, a shorter array is refused: with 16 wanted and 12 stored, the
        // search goes on to the global sheet. A larger request accepts what is there: with 32
        // wanted and 16 stored, count is 16.
        if (it == sheet.m_Arrays.end() || (wanted <= 16 && it->second.count < wanted))
            return nullptr;
        if (count)
            *count = std::min(it->second.count, wanted);
        SetSource(source, src);
        return sheet.m_FloatBuffer.data() + it->second.start;
    };
    if (const float* own = take(*this, kPropSourceOwn))
        return own;
    if (g_GlobalSheet && g_GlobalSheet != this)
        if (const float* global = take(*g_GlobalSheet, kPropSourceGlobal))
            return global;
    return identity(kPropSourceMissing);
}

const int32_t* PropertySheet::GetBufferValueProp(int name, int* source) const
{
    if (name == -1)
    {
        SetSource(source, kPropSourceUninitialized);
        return &kDefaultBuffer;
    }
    auto it = m_Buffers.find(name);
    // A stored 0 counts as unset, so it does not hide a global buffer of the same name.
    if (it != m_Buffers.end() && it->second != 0)
    {
        SetSource(source, kPropSourceOwn);
        return &it->second;
    }
    if (g_GlobalSheet && g_GlobalSheet != this)
    {
        auto git = g_GlobalSheet->m_Buffers.find(name);
        if (git != g_GlobalSheet->m_Buffers.end() && git->second != 0)
        {
            SetSource(source, kPropSourceGlobal);
            return &git->second;
        }
    }
    SetSource(source, kPropSourceMissing);
    return &kDefaultBuffer;
}

// Tries the sheet's texture, then that slot's named default, then the global texture of the same
// name, and last the default environment. A candidate is passed over if it has nothing to bind or
// the wrong dimension. The result is never null.
TexEnv* PropertySheet::GetTexEnv(int name, int dimension, int* source) const
{
    if (IsBuiltinHandle(name))
    {
        TexEnv* env = &GetBuiltinTexEnv(name & kLowBits);
        if (Fits(env, dimension))
        {
            SetSource(source, kPropSourceBuiltin);
            return env;
        }
    }
    else if (name != -1)
    {
        if (TexEnv* own = FindTexEnv(name))
        {
            if (Fits(own, dimension))
            {
                SetSource(source, kPropSourceOwn);
                return own;
            }
            // A slot set to no texture has dimension 0, so it fails a request for a specific
            // dimension even though it holds its default's id. The search then goes to the
            // environment the default's name stands for.
            const int redirect = own->defaultTexture;
            if (IsBuiltinHandle(redirect))
            {
                TexEnv* env = &GetBuiltinTexEnv(redirect & kLowBits);
                if (Fits(env, dimension))
                {
                    SetSource(source, kPropSourceBuiltin);
                    return env;
                }
            }
            else if (g_GlobalSheet && redirect != -1)
            {
                TexEnv* env = g_GlobalSheet->FindTexEnv(redirect);
                if (Fits(env, dimension))
                {
                    SetSource(source, kPropSourceGlobal);
                    return env;
                }
            }
        }
        if (g_GlobalSheet)
        {
            TexEnv* env = g_GlobalSheet->FindTexEnv(name);
            if (Fits(env, dimension))
            {
                SetSource(source, kPropSourceGlobal);
                return env;
            }
        }
    }
    SetSource(source, kPropSourceMissing);
    return &GetDefaultTexEnv(dimension);
}

// Reports the first environment found by name, whether or not it has a texture; -1 in both outputs
// means none was found.
void PropertySheet::GetTexEnvInfo(int name, int* dimension, int* texGen) const
{
    const TexEnv* env = nullptr;
    if (IsBuiltinHandle(name))
        env = &GetBuiltinTexEnv(name & kLowBits);
    else if (name != -1)
    {
        env = FindTexEnv(name);
        if (env == nullptr && g_GlobalSheet)
            env = g_GlobalSheet->FindTexEnv(name);
    }
    *dimension = env ? env->dimension : -1;
    *texGen = env ? env->texGen : -1;
}

// ---- global state ----

PropertySheet* GetGlobalProperties()
{
    return g_GlobalSheet;
}

TexEnv* SetGlobalTextureProperty(int name, Texture& texture)
{
    if (g_GlobalSheet == nullptr)
        return nullptr;
    TexEnv* env = g_GlobalSheet->SetTextureWithScaleOffset(name, &texture, 1.0f, 1.0f, 0.0f, 0.0f);
    // The slot may have been given a matrix or a matrix property earlier. A scale of 1 and an
    // offset of 0 do not set the identity flag again, so the matrix state is reset by hand.
    env->matrixProperty = -1;
    std::memcpy(env->matrix, Matrix4x4f::identity.GetPtr(), sizeof(env->matrix));
    env->identityMatrix = true;
    return env;
}

void SetGlobalTexture(int name, Texture* texture)
{
    if (g_GlobalSheet != nullptr)
        g_GlobalSheet->SetTexture(name, texture);
}

TexEnv& GetBuiltinTexEnv(int index)
{
    // An index outside the table is moved to its nearest end.
    index = std::clamp(index, 0, int(kShaderTexCount) - 1);
    if (g_BuiltinTexEnvs[index] == nullptr)
        g_BuiltinTexEnvs[index] = new TexEnv();
    // The built-in textures' slots are the table (BuiltinTextures fills them, lightmaps rebind them); the
    // environment only presents the slot's texture as it stands.
    TexEnv& env = *g_BuiltinTexEnvs[index];
    const BuiltinTextureSlot& slot = GetBuiltinTextureSlotOfTexture(index);
    env.textureID = env.effectiveTextureID = uint32_t(slot.texture.m_ID);
    env.dimension = slot.texture.m_ID != 0 ? slot.dimension : kPropTexDimNone;
    return env;
}

namespace
{
// A built-in slot's texture goes to its environment, which writes the slot's texel-size vector.
void BindBuiltinSlotEnv(int vectorParamIndex, Texture* texture)
{
    const int textureIndex = GetBuiltinTextureOfTexelSize(vectorParamIndex);
    if (textureIndex >= 0)
    {
        GetBuiltinTexEnv(textureIndex).SetTextureAndTexelSize(texture, nullptr, vectorParamIndex);
        return;
    }
    // No built-in texture goes with this vector, so a temporary environment writes the texel size
    // and unregisters from the texture when it goes out of scope.
    TexEnv unnamed;
    unnamed.SetTextureAndTexelSize(texture, nullptr, vectorParamIndex);
}
} // namespace

TexEnv& GetDefaultTexEnv(int dimension)
{
    dimension = std::clamp(dimension, 0, 5);
    if (g_DefaultTexEnvs[dimension] == nullptr)
    {
        g_DefaultTexEnvs[dimension] = new TexEnv();
        // It holds no texture; FillBindingInfo picks one by the declared dimension.
        g_DefaultTexEnvs[dimension]->dimension = g_DefaultTexEnvs[dimension]->declaredDimension = dimension;
    }
    return *g_DefaultTexEnvs[dimension];
}

int GetGlobalMaximumShaderLOD()
{
    return g_GlobalMaximumLOD;
}

void SetGlobalMaximumShaderLOD(int lod)
{
    g_GlobalMaximumLOD = lod;
}

void InitializeShaderSystem()
{
    // Repeated calls do nothing until CleanupShaderSystem clears the flag.
    if (g_ShaderSystemInitialized)
        return;
    g_ShaderSystemInitialized = true;
    // Set again so that a limit from before a restart does not carry over.
    g_GlobalMaximumLOD = 0x7FFFFFFF;
    g_GlobalSheet = new PropertySheet();
    for (int i = 0; i < 6; ++i)
        GetDefaultTexEnv(i);
    InstallTextureStageReader();
    // The built-in slots were bound before the shader system came up: bind them again through their environments.
    SetBuiltinTextureEnvBinder(&BindBuiltinSlotEnv);
    BindBuiltinTextureSlots();
}

void CleanupShaderSystem()
{
    // Removed first: a slot bound during the teardown would go through GetBuiltinTexEnv and make
    // an environment again.
    SetBuiltinTextureEnvBinder(nullptr);
    if (g_GlobalSheet)
        g_GlobalSheet->Release();
    g_GlobalSheet = nullptr;
    for (TexEnv*& env : g_DefaultTexEnvs)
    {
        delete env;
        env = nullptr;
    }
    for (TexEnv*& env : g_BuiltinTexEnvs)
    {
        delete env;
        env = nullptr;
    }
    g_ShaderSystemInitialized = false;
    // The names go after the global sheet and the environments, whose handles refer to them.
    CleanupFastPropertyNames();
    CleanupShaderTags();
    CleanupShaderKeywords();
    CleanupShaderParseDriver();
}
} // namespace Tintora
