/*
 * Keeps property values in two forms: name-keyed maps that are serialized with a material, and a
 * packed list of per-draw overrides. The saved maps take a shader's defaults for names they lack,
 * then overwrite the matching properties of a runtime sheet, so a sheet must already have a
 * property before a saved value can reach it. The override list stores values as 32-bit words in
 * one array, and its entries point into that array by offset. Colours are converted to the active
 * colour space on the way into a sheet or through the list's colour methods, and back again when a
 * colour is read from the list.
 */
#include "Runtime/Shaders/MaterialProperties.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/FastPropertyNameTransfer.h"
#include "Runtime/Shaders/FogAndAmbient.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr char kShapeError[] = "The material property is different from already stored property.";

// The exponent of the linear-to-sRGB curve is this single-precision constant, not exactly 1/2.4.
constexpr float kInverseGamma = 0.41666f;

// Wraps a bare handle without a lookup by string: runtime sheets key their maps by integer, the
// saved maps by FastPropertyName.
FastPropertyName Handle(int index)
{
    FastPropertyName name;
    name.index = index;
    return name;
}

// Written in ascending byte order of the names, so files do not depend on handle numbers; read keeping the
// first of two entries with one name.
template <class V>
struct NameSortedMap
{
    // A reference, so reading through this wrapper fills the sheet's own map.
    std::map<FastPropertyName, V>& map;

    static const char* GetTypeString() { return "map"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Goes through a vector because a map's keys are const and could not be read into.
        std::vector<std::pair<FastPropertyName, V>> entries(map.begin(), map.end());
        if (transfer.IsWriting())
            std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                return std::strcmp(a.first.GetName(), b.first.GetName()) < 0;
            });
        transfer.TransferSTLStyleArray(entries);
        if (transfer.IsReading())
        {
            // Cleared first, so a name missing from the data does not keep its old value.
            map.clear();
            for (auto& entry : entries)
                map.emplace(entry.first, entry.second);
        }
    }
};
} // namespace

template <class V>
struct SerializeTraits<NameSortedMap<V>>
{
    static const char* GetTypeString() { return "map"; }
    template <class TransferFunction>
    static void Transfer(NameSortedMap<V>& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
    static constexpr bool kIsBasicType = false;
    // Follows the value type, so the flag for the texture map is whatever OrrinTexEnv reports.
    static constexpr bool kMightContainPPtr = SerializeTraits<V>::kMightContainPPtr;
};

bool IsLinearColorSpace()
{
    return GetActiveColorSpace() == 1;
}

// A linear toe, then a power curve: 0.002 gives about 0.0258 and 0.5 about 0.735. Negative input
// gives 0.
float LinearToGammaSpace(float c)
{
    if (c <= 0.0f)
        return 0.0f;
    if (c <= 0.0031308f)
        return 12.92f * c;
    if (c <= 1.0f)
        return 1.055f * std::pow(c, kInverseGamma) - 0.055f;
    // Above 1 the scale and offset are dropped. Both forms give 1 at c = 1, so the curve has no
    // jump there; 4 gives about 1.78.
    return std::pow(c, kInverseGamma);
}

ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color)
{
    if (!IsLinearColorSpace())
        return color;
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
}

ColorRGBAf ActiveToGammaColorSpace(const ColorRGBAf& color)
{
    if (!IsLinearColorSpace())
        return color;
    return ColorRGBAf(LinearToGammaSpace(color.r), LinearToGammaSpace(color.g), LinearToGammaSpace(color.b), color.a);
}

template <class TransferFunction>
void OrrinTexEnv::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Scale, "m_Scale", 0x200000);
    transfer.Transfer(m_Offset, "m_Offset", 0x200000);
}

// ---- OrrinPropertySheet ----

bool OrrinPropertySheet::AddShaderDefaults(const Tintora::PropertySheet& defaults)
{
    // Values already saved win, because emplace does nothing for a key that exists. The result is
    // true when at least one of the three maps gained an entry.
    bool added = false;
    for (const auto& [name, value] : defaults.GetFloats())
        added |= m_Floats.emplace(Handle(name), value).second;
    const auto& textures = defaults.GetTextures();
    for (const auto& [name, value] : defaults.GetVectors())
    {
        const Vector4f* address = &value;
        // A texture's scale-offset and texel-size vectors can live in the same map as ordinary
        // vectors, and the texture entry points at the map's own node. Comparing addresses
        // therefore finds them, which works only while value is a reference into the map. Without
        // the test they would be saved as colours of their own.
        const bool companion = std::any_of(textures.begin(), textures.end(), [&](const auto& entry) {
            return entry.second.scaleOffset == address || entry.second.texelSize == address;
        });
        if (!companion)
            added |= m_Colors.emplace(Handle(name), ColorRGBAf(value.x, value.y, value.z, value.w)).second;
    }
    for (const auto& [name, entry] : textures)
    {
        if (m_TexEnvs.count(Handle(name)))
            continue;
        OrrinTexEnv saved;
        // Elements 0 and 5 hold the scale, 12 and 13 the offset, where TexEnv::SetScale and
        // SetOffset put them. The texture reference stays empty, so the sheet goes on using the
        // shader's named default.
        const float* m = entry.texEnv->matrix;
        saved.m_Scale = Vector2f(m[0], m[5]);
        saved.m_Offset = Vector2f(m[12], m[13]);
        m_TexEnvs.emplace(Handle(name), saved);
        added = true;
    }
    return added;
}

// Walks the sheet's properties rather than the saved ones: a saved value whose name the sheet
// lacks is kept here but not applied.
void OrrinPropertySheet::ApplyToSheet(Tintora::PropertySheet& target) const
{
    for (const auto& [name, value] : target.GetFloats())
    {
        auto it = m_Floats.find(Handle(name));
        if (it != m_Floats.end())
            target.SetFloat(name, it->second);
    }
    for (const auto& [name, value] : target.GetVectors())
    {
        auto it = m_Colors.find(Handle(name));
        if (it == m_Colors.end())
            continue;
        // The colour map also holds plain vectors, and those pass through unconverted. In linear
        // space a colour property of 0.5 grey becomes about 0.21, with alpha unchanged.
        const ColorRGBAf color = target.IsColorProperty(name) ? GammaToActiveColorSpace(it->second) : it->second;
        target.SetVector(name, Vector4f(color.r, color.g, color.b, color.a));
    }
    // The names are copied first, so the loop below does not iterate over the map it asks the
    // sheet to change.
    std::vector<int> textureNames;
    for (const auto& [name, entry] : target.GetTextures())
        textureNames.push_back(name);
    // Comes after the vectors: setting a texture rewrites its scale-offset and texel-size vectors,
    // so the slot wins over a saved colour of the same name. A null texture is set as well and
    // makes the sheet fall back to the slot's default.
    for (int name : textureNames)
    {
        auto it = m_TexEnvs.find(Handle(name));
        if (it == m_TexEnvs.end())
            continue;
        const OrrinTexEnv& saved = it->second;
        Texture* texture = static_cast<Texture*>(saved.m_Texture.ResolveAs(Texture::kClassID));
        target.SetTextureWithScaleOffset(name, texture, saved.m_Scale.x, saved.m_Scale.y, saved.m_Offset.x,
                                         saved.m_Offset.y);
    }
}

// Range insert skips keys that are already present, so this sheet's values win over those of the
// other.
void OrrinPropertySheet::AddMissingFrom(const OrrinPropertySheet& other)
{
    m_TexEnvs.insert(other.m_TexEnvs.begin(), other.m_TexEnvs.end());
    m_Floats.insert(other.m_Floats.begin(), other.m_Floats.end());
    m_Colors.insert(other.m_Colors.begin(), other.m_Colors.end());
}

// A new slot starts with scale (1, 1) and offset (0, 0). The reference survives later additions,
// since std::map does not move its nodes, but not Clear or a reading Transfer.
OrrinTexEnv& OrrinPropertySheet::GetOrAddTexEnv(FastPropertyName name)
{
    return m_TexEnvs.try_emplace(name).first->second;
}

float& OrrinPropertySheet::GetOrAddFloat(FastPropertyName name)
{
    return m_Floats.try_emplace(name, 0.0f).first->second;
}

ColorRGBAf& OrrinPropertySheet::GetOrAddColor(FastPropertyName name)
{
    return m_Colors.try_emplace(name, ColorRGBAf(0, 0, 0, 0)).first->second;
}

void OrrinPropertySheet::Clear()
{
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Colors.clear();
}

template <class TransferFunction>
void OrrinPropertySheet::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    NameSortedMap<OrrinTexEnv> texEnvs{m_TexEnvs};
    NameSortedMap<float> floats{m_Floats};
    NameSortedMap<ColorRGBAf> colors{m_Colors};
    transfer.Transfer(texEnvs, "m_TexEnvs");
    transfer.Transfer(floats, "m_Floats");
    transfer.Transfer(colors, "m_Colors");
}

// The template's body is in this source file, so a transfer type used from elsewhere needs an
// instantiation here to link.
#define INSTANTIATE_PROPERTY_SHEET_TRANSFER(T) template void OrrinPropertySheet::Transfer(T&);
INSTANTIATE_PROPERTY_SHEET_TRANSFER(BinaryWriteTransfer)
INSTANTIATE_PROPERTY_SHEET_TRANSFER(BinaryReadTransfer)
INSTANTIATE_PROPERTY_SHEET_TRANSFER(PPtrRemapTransfer)
INSTANTIATE_PROPERTY_SHEET_TRANSFER(TypeTreeBuilder)
INSTANTIATE_PROPERTY_SHEET_TRANSFER(TextReadTransfer)
INSTANTIATE_PROPERTY_SHEET_TRANSFER(TextWriteTransfer)
#undef INSTANTIATE_PROPERTY_SHEET_TRANSFER

// ---- PropertyValueList ----

PropertyValueList::~PropertyValueList()
{
    // Outside memory belongs to whoever passed it to AssignExternal.
    if (!m_External)
    {
        delete[] m_Entries;
        delete[] m_Words;
    }
}

// Makes room for one more entry by doubling: 1, 2, 4, 8. Growth moves the array, so pointers from
// FindEntry do not outlive it. It does not clear m_External, which is why SetValues leaves outside
// memory before calling it.
void PropertyValueList::GrowEntries()
{
    if (m_EntryCount < m_EntryCapacity)
        return;
    const int capacity = m_EntryCapacity == 0 ? 1 : m_EntryCapacity * 2;
    Entry* grown = new Entry[size_t(capacity)];
    if (m_EntryCount)
        std::memcpy(grown, m_Entries, sizeof(Entry) * size_t(m_EntryCount));
    if (!m_External)
        delete[] m_Entries;
    m_Entries = grown;
    m_EntryCapacity = capacity;
}

void PropertyValueList::GrowWords(int needed)
{
    if (m_WordCount + needed <= m_WordCapacity)
        return;
    int capacity = m_WordCapacity == 0 ? 1 : m_WordCapacity * 2;
    // One value can need more than a doubling: with 3 words used of 4 and 16 more needed, the
    // capacity goes 8, 16, 32.
    while (capacity < m_WordCount + needed)
        capacity *= 2;
    uint32_t* grown = new uint32_t[size_t(capacity)];
    if (m_WordCount)
        std::memcpy(grown, m_Words, sizeof(uint32_t) * size_t(m_WordCount));
    if (!m_External)
        delete[] m_Words;
    m_Words = grown;
    m_WordCapacity = capacity;
}

void PropertyValueList::Clear()
{
    // Outside memory is let go rather than reused, so later values cannot overwrite it.
    if (m_External)
    {
        m_Entries = nullptr;
        m_Words = nullptr;
        m_EntryCapacity = m_WordCapacity = 0;
        m_External = false;
    }
    m_EntryCount = m_WordCount = 0;
}

// Appends without looking for the name. A second value under the same name and shape is stored but
// stays hidden behind the first. The words must not come from this list's own array, which growth
// frees before the copy.
void PropertyValueList::SetValues(int name, const void* words, int rows, int cols, int count)
{
    // Growing a list made over outside memory copies it into memory of its own first.
    if (m_External)
    {
        Entry* entries = m_Entries;
        uint32_t* oldWords = m_Words;
        // Emptied before growing, so the growth steps neither copy from the outside arrays nor
        // free them.
        m_Entries = nullptr;
        m_Words = nullptr;
        m_EntryCapacity = m_WordCapacity = 0;
        const int entryCount = m_EntryCount, wordCount = m_WordCount;
        m_EntryCount = m_WordCount = 0;
        m_External = false;
        m_EntryCount = 0;
        GrowEntries();
        while (m_EntryCapacity < entryCount)
        {
            // Pretending the array is full makes GrowEntries double it: 5 entries take it through
            // 1, 2, 4, 8. What gets copied meanwhile has no meaning and is overwritten below.
            m_EntryCount = m_EntryCapacity;
            GrowEntries();
        }
        m_EntryCount = entryCount;
        if (entryCount)
            std::memcpy(m_Entries, entries, sizeof(Entry) * size_t(entryCount));
        GrowWords(wordCount);
        if (wordCount)
            std::memcpy(m_Words, oldWords, sizeof(uint32_t) * size_t(wordCount));
        m_WordCount = wordCount;
    }
    GrowEntries();
    // Counted in 32-bit words: two 4x4 matrices take 32. The entry's offset is the word count
    // before the append.
    const int size = rows * cols * count;
    Entry& entry = m_Entries[m_EntryCount++];
    entry = Entry{name, uint8_t(rows), uint8_t(cols), 0, count, m_WordCount};
    GrowWords(size);
    std::memcpy(m_Words + m_WordCount, words, sizeof(uint32_t) * size_t(size));
    m_WordCount += size;
}

void PropertyValueList::AddColor(int name, const ColorRGBAf& color)
{
    const ColorRGBAf converted = GammaToActiveColorSpace(color);
    SetValues(name, converted.GetPtr(), 1, 4, 1);
}

// One word with the id's bits, the same 1x1 shape as a float. SetValues leaves texDim at 0, so the
// dimension is put into the entry just appended.
void PropertyValueList::AddTexture(int name, int dimension, int textureID)
{
    SetValues(name, &textureID, 1, 1, 1);
    m_Entries[m_EntryCount - 1].texDim = uint8_t(dimension);
}

PropertyValueList::Entry* PropertyValueList::FindEntry(int name)
{
    for (int i = 0; i < m_EntryCount; ++i)
        if (m_Entries[i].name == name)
            return &m_Entries[i];
    return nullptr;
}

// A stored value keeps its shape: on a mismatch the checked setters log an error and leave the old
// value. An array, with a count other than 1, does not match either.
bool PropertyValueList::CheckShape(const Entry& entry, int rows, int cols) const
{
    if (entry.rows == rows && entry.cols == cols && entry.count == 1)
        return true;
    ErrorString(kShapeError);
    return false;
}

void PropertyValueList::SetTexture(int name, int dimension, int textureID)
{
    if (Entry* entry = FindEntry(name))
    {
        if (!CheckShape(*entry, 1, 1))
            return;
        std::memcpy(m_Words + entry->offset, &textureID, 4);
        entry->texDim = uint8_t(dimension);
        return;
    }
    AddTexture(name, dimension, textureID);
}

void PropertyValueList::SetVectorChecked(int name, const float value[4])
{
    if (Entry* entry = FindEntry(name))
    {
        if (CheckShape(*entry, 1, 4))
            std::memcpy(m_Words + entry->offset, value, 16);
        return;
    }
    SetVector(name, value);
}

// Changes one component in place, or appends a new value with the others at 0: width 4, index 2
// and value 0.5 give (0, 0, 0.5, 0).
void PropertyValueList::SetComponent(int name, float value, int width, int index)
{
    if (index < 0 || index >= width || width < 1 || width > 4)
        return;
    if (Entry* entry = FindEntry(name))
    {
        if (CheckShape(*entry, 1, width))
            std::memcpy(m_Words + entry->offset + index, &value, 4);
        return;
    }
    float words[4] = {};
    words[index] = value;
    SetValues(name, words, 1, width, 1);
}

void PropertyValueList::SetColorComponent(int name, float value, int width, int index)
{
    // Index 3 is alpha and stays as given.
    if (index < 3 && IsLinearColorSpace())
        value = GammaToLinearSpace(value);
    SetComponent(name, value, width, index);
}

// The shape must match along with the name, and a mismatch moves the search on to later entries.
// The count is not checked, so an array yields its first element. The pointer is good only until
// the word array is replaced.
const float* PropertyValueList::Find(int name, int rows, int cols) const
{
    for (int i = 0; i < m_EntryCount; ++i)
    {
        const Entry& entry = m_Entries[i];
        if (entry.name == name && entry.rows == rows && entry.cols == cols)
            return reinterpret_cast<const float*>(m_Words + entry.offset);
    }
    return nullptr;
}

// Undoes the conversion of AddColor. When no 1x4 value exists, out is left untouched.
bool PropertyValueList::GetColor(int name, ColorRGBAf& out) const
{
    const float* value = FindVector(name);
    if (value == nullptr)
        return false;
    out = ActiveToGammaColorSpace(ColorRGBAf(value[0], value[1], value[2], value[3]));
    return true;
}

void PropertyValueList::AssignExternal(Entry* entries, int entryCount, uint32_t* words, int wordCount)
{
    if (!m_External)
    {
        delete[] m_Entries;
        delete[] m_Words;
    }
    m_Entries = entries;
    // Capacity equals count, so the list has no spare room. Setters that find their entry write
    // straight into the outside memory; an append copies it first.
    m_EntryCount = m_EntryCapacity = entryCount;
    m_Words = words;
    m_WordCount = m_WordCapacity = wordCount;
    m_External = true;
}
