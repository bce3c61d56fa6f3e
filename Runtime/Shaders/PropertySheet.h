#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Runtime/Graphics/TextureUser.h"
#include "Runtime/Math/Vector4.h"

class Texture;
struct TexEnvBindingRecord;
namespace Orrin
{
class Material;
// Sets the material's properties-changed flag (environments of its sheet call it).
void MarkMaterialPropertiesChanged(Material* material);
} // namespace Orrin

namespace Tintora
{
class PropertySheet;
class SheetValueCache;

// Texture dimensions as properties declare them; 5 accepts any texture.
enum PropertyTexDim
{
    kPropTexDimNone = 0,
    kPropTexDim1D = 1,
    kPropTexDim2D = 2,
    kPropTexDim3D = 3,
    kPropTexDimCube = 4,
    kPropTexDimAny = 5,
};

// "NONE", "1D", "2D", "3D", "cubemap", "any"; "?" outside.
const char* GetTextureDimensionName(int dimension);

// What one texture property (or built-in texture slot) binds: the texture, its placement and how coordinates
// are generated. Registered with its texture so mip-bias and coordinate-scale changes reach it.
class TexEnv : public TextureUser
{
public:
    TexEnv();
    // From a property declaration: the default texture's name, a matrix property's name (may be empty), the
    // declared dimension and the tex-gen mode.
    TexEnv(const char* defaultTextureName, const char* matrixPropertyName, int dimension, int texGen);
    // Copies everything but the registration: no owner, no target; joins the source's texture itself.
    TexEnv(const TexEnv& other);
    TexEnv& operator=(const TexEnv&) = delete;
    ~TexEnv() override;

    void Detach();
    void SetTexture(uint32_t textureID, int dimension, Texture* texture, Vector4f* scaleOffsetTarget);
    // Binds a texture (or nothing) and writes its texel size and device size (texel x, texel y, width, height)
    // to the out vector and to built-in vector builtinVector when either is given; the bound id (0 for none).
    uint32_t SetTextureAndTexelSize(Texture* texture, Vector4f* outTexelSize, int builtinVector);
    void SetRawTexture(uint32_t textureID, float uScale, float vScale);
    void SetMipBias(float bias) override;
    void SetUVScale(float u, float v) override;
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    void SetScaleOffsetComponent(int index, float value);
    void SetMatrix(const float matrix[16]);
    void SetTexGen(int mode) { texGen = mode; }
    void FillBindingInfo(int slot, int matrixPropertyOverride, const PropertySheet* props,
                         TexEnvBindingRecord& out);
    // False only for volume textures on a device without them.
    static bool IsDimensionSupported(int dimension);

    int dimension = kPropTexDimAny;
    int declaredDimension = kPropTexDimAny;
    uint32_t textureID = 0;
    uint32_t effectiveTextureID = 0;
    PropertySheet* owner = nullptr;
    Vector4f* scaleOffsetTarget = nullptr;
    float uvScale[2] = {1, 1};
    float mipBias = 0;
    float matrix[16];
    int matrixProperty = -1;
    float scaleOffset[4] = {1, 1, 0, 0};
    bool identityMatrix = true;
    int texGen = 0;
    int defaultTexture = -1;

    Texture* GetTexture() const { return m_UserTexture; }

private:
    void MarkOwnerChanged();
};

// A texture property: its environment (owned) and its two derived vectors, "_ST" and "_TexelSize".
struct TextureEntry
{
    TexEnv* texEnv = nullptr;
    Vector4f* scaleOffset = nullptr;
    Vector4f* texelSize = nullptr;
    // The device parameter the texel size is, or -1: its storage goes with the device, so it is looked up again.
    int texelSizeBuiltin = -1;
};

// Where a drawing lookup found its value.
enum PropertySource
{
    kPropSourceOwn = 0,
    kPropSourceGlobal = 1,
    kPropSourceBuiltin = 2,
    kPropSourceUninitialized = 3,
    kPropSourceMissing = 4,
};

// The values shader programs and texture stages read by property handle: a material's, a runtime shader's
// defaults, or the one global sheet. Drawing lookups fall back from the own sheet to the global sheet to the
// device's built-ins and report where they found the value. Entries are never removed.
class PropertySheet
{
public:
    PropertySheet();
    PropertySheet(const PropertySheet& other);
    PropertySheet& operator=(const PropertySheet&) = delete;
    virtual ~PropertySheet();

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_acq_rel); }
    // Destroys the sheet with its last reference.
    void Release();
    int GetRefCount() const { return m_RefCount.load(); }

    void SetFloat(int name, float value)
    {
        if (float* cached = m_FloatSlots.Find(name)) [[likely]]
            *cached = value;
        else
            InsertFloat(name, value);
    }
    void SetVector(int name, const Vector4f& value)
    {
        if (Vector4f* cached = m_VectorSlots.Find(name)) [[likely]]
            *cached = value;
        else
            InsertVector(name, value);
    }
    void SetVectorXYZW(int name, float x, float y, float z, float w) { SetVector(name, Vector4f(x, y, z, w)); }
    void SetVectorComponent(int name, int component, float value);
    void SetFloatArray(int name, int count, const float* values);
    TexEnv* SetTexture(int name, Texture* texture);
    TexEnv* SetTextureWithScaleOffset(int name, Texture* texture, float sx, float sy, float ox, float oy);
    TexEnv* SetTextureByID(int name, uint32_t textureID, int width, int height, float texelX, float texelY,
                           float uvX, float uvY);
    void SetTextureOffset(int name, float x, float y);
    void SetTextureScale(int name, float x, float y);
    void SetTextureScaleOffsetComponent(int name, int component, float value);
    void AddColorProperty(int name) { m_ColorProperties.insert(name); }
    void SetBuffer(int name, int32_t buffer) { m_Buffers[name] = buffer; }
    // Stores a texture entry made by the shader builder (the sheet takes the environment).
    TextureEntry& AdoptTexEnv(int name, TexEnv* texEnv);

    const float& GetFloat(int name) const;
    const Vector4f& GetVector(int name) const;
    const int32_t& GetBuffer(int name) const;
    const float* GetFloatArray(int name, int* count) const;
    TexEnv* FindTexEnv(int name) const;
    const TextureEntry* FindTextureEntry(int name) const;
    bool IsColorProperty(int name) const { return m_ColorProperties.count(name) != 0; }
    bool HasProperty(int name) const;
    int GetMemoryUsage() const;

    // Drawing lookups: recently set own values are answered here, the rest by the maps.
    const float* GetFloatValueProp(int name, int* source) const
    {
        if (const float* cached = m_FloatSlots.Find(name))
            return OwnValue(cached, source);
        return FindFloatValueProp(name, source);
    }
    const Vector4f* GetVectorValueProp(int name, int* source) const
    {
        if (const Vector4f* cached = m_VectorSlots.Find(name))
            return OwnValue(cached, source);
        return FindVectorValueProp(name, source);
    }
    const float* GetMatrixValueProp(int name, int wanted, int* count, int* source) const;
    const int32_t* GetBufferValueProp(int name, int* source) const;
    TexEnv* GetTexEnv(int name, int dimension, int* source) const;
    TexEnv* GetTexEnvAnyDimension(int name) const { return GetTexEnv(name, kPropTexDimAny, nullptr); }
    void GetTexEnvInfo(int name, int* dimension, int* texGen) const;

    // Changes whenever an entry is added (values written in place leave it as it is), and no two sheets of
    // a run share one: what was resolved against the sheet holds while its stamp does.
    uint64_t GetEntryStamp() const { return m_EntryStamp; }
    // What programs' parameters resolve to in this sheet, kept for applying its passes (made on first use).
    SheetValueCache& GetValueCache() const { return m_ValueCache ? *m_ValueCache : MakeValueCache(); }

    const std::map<int, float>& GetFloats() const { return m_Floats; }
    const std::map<int, Vector4f>& GetVectors() const { return m_Vectors; }
    const std::map<int, TextureEntry>& GetTextures() const { return m_Textures; }

    Orrin::Material* GetOwner() const { return m_Owner; }
    void SetOwner(Orrin::Material* owner) { m_Owner = owner; }

private:
    struct ArrayEntry
    {
        int start;
        int count;
    };

    // Where recently set entries live, by handle, so a program's uniforms are found without walking the maps.
    // Map nodes never move and entries are never removed, so a pointer stays valid for the sheet's life; a
    // copy starts empty (its pointers would be into the other sheet). Filled only by setters, so lookups from
    // drawing threads only read it.
    template <class T>
    struct SlotCache
    {
        static constexpr int kSlots = 16;
        // An empty slot holds a name of another slot's low bits, so no lookup ever matches it and a match
        // needs no test of the pointer.
        SlotCache()
        {
            for (int i = 0; i < kSlots; ++i)
            {
                names[i] = (i + 1) & (kSlots - 1);
                values[i] = nullptr;
            }
        }
        SlotCache(const SlotCache&) : SlotCache() {}
        SlotCache& operator=(const SlotCache&) = delete;
        // Null when the name is not cached.
        T* Find(int name) const
        {
            const int slot = name & (kSlots - 1);
            if (names[slot] != name)
                return nullptr;
            // Tells the compiler what the empty slots guarantee, so callers' null tests fold away.
            if (values[slot] == nullptr)
                __builtin_unreachable();
            return values[slot];
        }
        // Built-in handles are never cached: lookups answer them from the device before the own values.
        void Store(int name, T* value)
        {
            if (uint32_t(name) < 0x40000000u)
            {
                names[name & (kSlots - 1)] = name;
                values[name & (kSlots - 1)] = value;
            }
        }

        // Names and pointers apart, so each is indexed by the slot without a multiply.
        int names[kSlots];
        T* values[kSlots];
    };

    template <class T>
    static const T* OwnValue(const T* value, int* source)
    {
        if (source != nullptr)
            *source = kPropSourceOwn;
        return value;
    }
    // Taken by value: the callers' values stay in registers on the path that finds a cached slot.
    void InsertFloat(int name, float value);
    void InsertVector(int name, Vector4f value);
    template <class T>
    void InsertValue(std::map<int, T>& values, SlotCache<T>& slots, int name, const T& value);
    void NoteEntryAdded() { m_EntryStamp = NextEntryStamp(); }
    SheetValueCache& MakeValueCache() const;
    static uint64_t NextEntryStamp();
    const float* FindFloatValueProp(int name, int* source) const;
    const Vector4f* FindVectorValueProp(int name, int* source) const;

    TextureEntry& GetOrCreateTextureEntry(int name);
    void LinkVectors(int name, TextureEntry& entry);
    void UpdateScaleOffset(const TextureEntry& entry);
    void CheckDimension(int name, const TexEnv& env, const Texture* texture) const;

    std::atomic<int> m_RefCount{1};
    std::map<int, float> m_Floats;
    std::map<int, Vector4f> m_Vectors;
    std::map<int, ArrayEntry> m_Arrays;
    std::vector<float> m_FloatBuffer;
    std::map<int, TextureEntry> m_Textures;
    std::set<int> m_ColorProperties;
    std::map<int, int32_t> m_Buffers;
    SlotCache<float> m_FloatSlots;
    SlotCache<Vector4f> m_VectorSlots;
    Orrin::Material* m_Owner = nullptr;
    uint64_t m_EntryStamp = NextEntryStamp();
    // Not copied: its pointers are into the other sheet.
    mutable std::unique_ptr<SheetValueCache> m_ValueCache;
};

// The sheet of values every shader sees; null before InitializeShaderSystem.
PropertySheet* GetGlobalProperties();
// Publishes a texture as a global property with no matrix of its own, unit scale and no offset (grab passes,
// camera depth textures); null before InitializeShaderSystem.
TexEnv* SetGlobalTextureProperty(int name, Texture& texture);
// Sets a texture (null: none) on the global sheet as a material sets one; nothing before InitializeShaderSystem.
void SetGlobalTexture(int name, Texture* texture);
// The device's built-in texture environment n (0-13).
TexEnv& GetBuiltinTexEnv(int index);
// The environment that answers texture lookups finding nothing, per dimension 0-5.
TexEnv& GetDefaultTexEnv(int dimension);

// The global maximum level of detail of all shaders.
int GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLOD(int lod);

// Once (later calls do nothing): the global LOD, the global sheet and the default environments.
void InitializeShaderSystem();
// Releases those and clears the name, tag and keyword tables and the parse driver.
void CleanupShaderSystem();
} // namespace Tintora
