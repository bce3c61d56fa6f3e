#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Tintora/FastPropertyName.h"

class Texture;
namespace Tintora
{
class PropertySheet;
}

// The linear-to-sRGB curve of one colour component (GammaToLinearSpace, its inverse, is the render settings');
// used only while the active colour space is linear.
float LinearToGammaSpace(float value);
bool IsLinearColorSpace();
// Red, green and blue converted when the colour space is linear; alpha never.
ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color);
ColorRGBAf ActiveToGammaColorSpace(const ColorRGBAf& color);

// A saved texture slot: texture, scale and offset.
struct OrrinTexEnv
{
    PPtr<Texture> m_Texture;
    Vector2f m_Scale = Vector2f(1, 1);
    Vector2f m_Offset = Vector2f(0, 0);

    static const char* GetTypeString() { return "OrrinTexEnv"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A material's values as a data file stores them, keyed by property name whatever the shader declares.
class OrrinPropertySheet
{
public:
    using TexEnvMap = std::map<FastPropertyName, OrrinTexEnv>;
    using FloatMap = std::map<FastPropertyName, float>;
    using ColorMap = std::map<FastPropertyName, ColorRGBAf>;

    bool AddShaderDefaults(const Tintora::PropertySheet& defaults);
    void ApplyToSheet(Tintora::PropertySheet& target) const;
    void AddMissingFrom(const OrrinPropertySheet& other);
    OrrinTexEnv& GetOrAddTexEnv(FastPropertyName name);
    float& GetOrAddFloat(FastPropertyName name);
    ColorRGBAf& GetOrAddColor(FastPropertyName name);
    void Clear();

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;

    static const char* GetTypeString() { return "OrrinPropertySheet"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A renderer's per-draw overrides: shaped values appended by property name, searched first match first.
class PropertyValueList
{
public:
    struct Entry
    {
        int32_t name;
        uint8_t rows;
        uint8_t cols;
        uint8_t texDim;
        int32_t count;
        int32_t offset;
    };

    PropertyValueList() = default;
    ~PropertyValueList();
    PropertyValueList(const PropertyValueList&) = delete;
    PropertyValueList& operator=(const PropertyValueList&) = delete;

    void SetValues(int name, const void* words, int rows, int cols, int count);
    // Drops every entry; memory of its own is kept for the next values.
    void Clear();
    void SetFloat(int name, float value) { SetValues(name, &value, 1, 1, 1); }
    void SetVector(int name, const float value[4]) { SetValues(name, value, 1, 4, 1); }
    void SetMatrix(int name, const float value[16]) { SetValues(name, value, 4, 4, 1); }
    void AddColor(int name, const ColorRGBAf& color);
    void AddTexture(int name, int dimension, int textureID);
    void SetTexture(int name, int dimension, int textureID);
    void SetVectorChecked(int name, const float value[4]);
    void SetComponent(int name, float value, int width, int index);
    void SetFloatChecked(int name, float value) { SetComponent(name, value, 1, 0); }
    void SetColorComponent(int name, float value, int width, int index);
    const float* Find(int name, int rows, int cols) const;
    const float* FindFloat(int name) const { return Find(name, 1, 1); }
    const float* FindVector(int name) const { return Find(name, 1, 4); }
    bool GetColor(int name, ColorRGBAf& out) const;
    // Wraps memory the list does not own (recorded values); it is never freed by the list.
    void AssignExternal(Entry* entries, int entryCount, uint32_t* words, int wordCount);

    int GetEntryCount() const { return m_EntryCount; }
    const Entry& GetEntry(int index) const { return m_Entries[index]; }
    const uint32_t* GetWords() const { return m_Words; }
    int GetWordCount() const { return m_WordCount; }

private:
    Entry* FindEntry(int name);
    bool CheckShape(const Entry& entry, int rows, int cols) const;
    void GrowEntries();
    void GrowWords(int needed);

    Entry* m_Entries = nullptr;
    int m_EntryCount = 0;
    int m_EntryCapacity = 0;
    uint32_t* m_Words = nullptr;
    int m_WordCount = 0;
    int m_WordCapacity = 0;
    bool m_External = false;
};

// The native block of a script MaterialPropertyBlock: per-draw overrides shared by reference count, freed with
// the last reference.
class SharedPropertyValueList : public PropertyValueList
{
public:
    void Retain() { m_RefCount.fetch_add(1, std::memory_order_acq_rel); }
    void Release()
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int GetRefCount() const { return m_RefCount.load(); }

private:
    std::atomic<int> m_RefCount{1};
};
