/*
 * Describes what a GPU program reads, packs those values into one block per draw, and picks the
 * constructor for a program text by its prefix. The Add methods of GpuProgramUniforms fill the
 * description and count its bytes; MakeReady then sorts it and builds the name index.
 * PrepareValues writes the program's own values, those of each constant buffer, the texture
 * bindings and the buffer handles, in that order and without gaps. A layout stamp, renewed on
 * changes, tells value sources when what they resolved is out of date. The program factories are
 * process-wide pointers that must be set before a text can become a program.
 */
#include "Runtime/GfxDevice/GpuProgram.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
GlslProgramFactory g_GlslFactory = nullptr;
MetalProgramFactory g_MetalFactory = nullptr;

// Fills the low 16 bits of an index slot; read back as a signed 16-bit number it is -1, the "no
// buffer" answer of FindValueParam.
constexpr uint32_t kNoConstantBuffer = 0xFFFF;

bool HasPrefix(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Program kinds of other platforms: no device here runs them.
const char* const kForeignPrefixes[] = {
    "vs_1_1",      "vs_2_0", "vs_3_0",  "ps_2_0",     "ps_3_0",     "vs_4_0_level_9", "ps_4_0_level_9", "vs_dx11",
    "vs_4_0",      "vs_5_0", "ps_dx11", "ps_4_0",     "ps_5_0",     "gs_4_0",         "gs_5_0",         "hs_5_0",
    "ds_5_0",      "vs_360", "ps_360",  "sce_vp_rsx", "sce_fp_rsx", "agal_vs",        "agal_ps",        "sce_vp_psp2",
    "sce_fp_psp2", "sce_vs", "sce_ps",  "sce_hs",     "sce_ds",     "sce_gs",
};
const char* const kDesktopPrefixes[] = {"!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL"};

bool HasAnyPrefix(const char* text, const char* const* prefixes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (HasPrefix(text, prefixes[i]))
            return true;
    return false;
}

int ActiveRenderer()
{
    return IsGfxDeviceCreated() ? GetGfxDevice().GetRenderer() : kGfxRendererNull;
}

// Index -1 counts as a user property, as do the indices from 0 up to, but not including,
// kBuiltinVector. Other names are left out of the used-property set.
bool IsUserProperty(int name)
{
    return name == -1 || (name >= 0 && name < FastPropertyName::kBuiltinVector);
}
} // namespace

// The binary search finds the first value not below the new one, which keeps the order and exposes
// duplicates. With {3, 7}, inserting 5 gives position 1 and true; inserting 7 gives position 1 and
// false, and the set stays as it was.
SortedIntSet::InsertResult SortedIntSet::Insert(int value)
{
    auto it = std::lower_bound(m_Values.begin(), m_Values.end(), value);
    const size_t position = size_t(it - m_Values.begin());
    if (it != m_Values.end() && *it == value)
        return {position, false};
    m_Values.insert(it, value);
    return {position, true};
}

bool SortedIntSet::Contains(int value) const
{
    return std::binary_search(m_Values.begin(), m_Values.end(), value);
}

// An index outside the constant buffers, -1 included, selects the program's own list. The
// reference is for immediate use: adding a constant buffer may move the lists.
std::vector<GpuProgramValueParam>& GpuProgramUniforms::ParamList(int constantBuffer)
{
    if (constantBuffer >= 0 && size_t(constantBuffer) < m_ConstantBuffers.size())
        return m_ConstantBuffers[size_t(constantBuffer)].valueParams;
    return m_ValueParams;
}

int GpuProgramUniforms::ConstantBufferID(int constantBuffer) const
{
    if (constantBuffer >= 0 && size_t(constantBuffer) < m_ConstantBuffers.size())
        return m_ConstantBuffers[size_t(constantBuffer)].id;
    return -1;
}

// Bytes are added only when the name is new to the set, so a property read by several parameters
// counts once, with the size of the first one noted.
void GpuProgramUniforms::NoteUsedProperty(SortedIntSet* usedProperties, int name, int bytes)
{
    if (usedProperties != nullptr && IsUserProperty(name) && usedProperties->Insert(name).inserted)
        usedProperties->AddBytes(bytes);
}

void GpuProgramUniforms::RemoveConstantBuffers()
{
    if (m_ConstantBuffers.empty())
        return;
    // Takes back the bytes the members had reserved, 68 for more than one row and 16 otherwise,
    // which must happen before the lists are gone.
    for (const GpuProgramConstantBuffer& buffer : m_ConstantBuffers)
        for (const GpuProgramValueParam& param : buffer.valueParams)
            m_ValueSize -= param.rows > 1 ? kMatrixBytes : kVectorBytes;
    m_ConstantBuffers.clear();
    // The name index still holds positions in the dropped buffers, so it has to be rebuilt before
    // the next lookup.
    m_State = kStateChanged;
    NoteLayoutChanged();
}

// The returned index is what the Add methods take as constantBuffer, while id is the number handed
// on to the built-in parameters. An empty buffer has no names to index, so the state stays as it
// is and only the stamp changes.
int GpuProgramUniforms::AddConstantBuffer(int id, int size, int bindIndex)
{
    m_ConstantBuffers.push_back(GpuProgramConstantBuffer{id, {}, size, bindIndex});
    NoteLayoutChanged();
    return int(m_ConstantBuffers.size() - 1);
}

void GpuProgramUniforms::AddVectorParam(int location, int dataType, int cols, const char* name, int constantBuffer,
                                        SortedIntSet* usedProperties)
{
    // A name the built-in table accepts is recorded there and goes no further: it takes no bytes
    // in the value block and is not noted as a used property.
    if (m_BuiltinParams.SetVectorParam(name, location, cols, ConstantBufferID(constantBuffer)))
        return;
    const int index = FastPropertyName(name).index;
    ParamList(constantBuffer).push_back(GpuProgramValueParam{index, location, 1, dataType, 1, uint8_t(cols)});
    m_ValueSize += kVectorBytes;
    m_State = kStateChanged;
    NoteLayoutChanged();
    NoteUsedProperty(usedProperties, index, kVectorBytes);
}

void GpuProgramUniforms::AddMatrixParam(int location, int dataType, const char* name, int rows, int cols,
                                        int constantBuffer, SortedIntSet* usedProperties)
{
    if (m_BuiltinParams.SetMatrixParam(name, location, rows, cols, ConstantBufferID(constantBuffer)))
        return;
    const int index = FastPropertyName(name).index;
    ParamList(constantBuffer)
        .push_back(GpuProgramValueParam{index, location, 1, dataType, uint8_t(rows), uint8_t(cols)});
    // Reserves the full 68 bytes, a 4-byte count and 16 floats, whatever rows and cols are;
    // WriteValueParams may use fewer.
    m_ValueSize += kMatrixBytes;
    m_State = kStateChanged;
    NoteLayoutChanged();
    NoteUsedProperty(usedProperties, index, kMatrixBytes);
}

void GpuProgramUniforms::AddTextureParam(int location, int samplerUnit, const char* name, int dimension,
                                         SortedIntSet* usedProperties)
{
    const int index = FastPropertyName(name).index;
    m_TextureParams.push_back(GpuProgramTextureParam{index, location, samplerUnit, dimension});
    m_ValueSize += kTextureBytes;
    m_State = kStateChanged;
    NoteLayoutChanged();
    NoteUsedProperty(usedProperties, index, kTextureBytes);
}

// Buffers are neither sorted nor put in the name index, so the state is left alone. Their order of
// addition is their order in the block.
void GpuProgramUniforms::AddBufferParam(int location, const char* name, SortedIntSet* usedProperties)
{
    const int index = FastPropertyName(name).index;
    m_BufferParams.push_back(GpuProgramBufferParam{index, location});
    m_ValueSize += kBufferBytes;
    NoteLayoutChanged();
    NoteUsedProperty(usedProperties, index, kBufferBytes);
}

// Sorting moves parameters, so pointers from FindValueParam and offsets worked out earlier no
// longer fit afterwards. The index is built after each list is sorted because it stores positions
// in the sorted lists.
void GpuProgramUniforms::MakeReady()
{
    if (m_State == kStateChanged)
    {
        const auto byName = [](const GpuProgramValueParam& a, const GpuProgramValueParam& b)
        { return a.name < b.name; };
        m_NameIndex.clear();
        std::sort(m_ValueParams.begin(), m_ValueParams.end(), byName);
        // The position goes in the high half and the buffer in the low half: position 2 of the own
        // list is 0x0002FFFF, and position 2 of constant buffer 1 is 0x00020001.
        for (size_t i = 0; i < m_ValueParams.size(); ++i)
            m_NameIndex.push_back({m_ValueParams[i].name, int32_t(kNoConstantBuffer | uint32_t(i) << 16)});
        for (size_t k = 0; k < m_ConstantBuffers.size(); ++k)
        {
            auto& params = m_ConstantBuffers[k].valueParams;
            std::sort(params.begin(), params.end(), byName);
            for (size_t i = 0; i < params.size(); ++i)
                m_NameIndex.push_back({params[i].name, int32_t(uint32_t(k) | uint32_t(i) << 16)});
        }
        std::sort(m_NameIndex.begin(), m_NameIndex.end(),
                  [](const NameIndexEntry& a, const NameIndexEntry& b) { return a.name < b.name; });
    }
    // The order of the values in the block may have changed, so anything resolved under the old
    // stamp must not be reused. A description that is already ready keeps its stamp.
    if (m_State != kStateReady)
        NoteLayoutChanged();
    m_State = kStateReady;
}

uint64_t GpuProgramUniforms::NextLayoutStamp()
{
    // Counts from 1, so 0 is not handed out as a stamp. Relaxed order is enough because the
    // numbers only have to differ; they guard no other data.
    static std::atomic<uint64_t> s_Stamps{0};
    return s_Stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

void GpuProgramUniforms::NoteLayoutChanged()
{
    m_LayoutStamp = NextLayoutStamp();
}

// Reads the index as MakeReady left it, so parameters added since then are not found until it runs
// again. When the name is unknown, constantBuffer is not written. If several parameters share a
// name, the first index entry wins, and the sort does not fix which that is.
const GpuProgramValueParam* GpuProgramUniforms::FindValueParam(int name, int* constantBuffer) const
{
    for (const NameIndexEntry& entry : m_NameIndex)
    {
        if (entry.name != name)
            continue;
        // The cast to 16 signed bits turns 0xFFFF into -1 and leaves small buffer indices as they
        // are.
        const int buffer = int(int16_t(uint32_t(entry.slot) & 0xFFFF));
        const size_t position = uint32_t(entry.slot) >> 16;
        if (constantBuffer != nullptr)
            *constantBuffer = buffer;
        if (buffer < 0)
            return position < m_ValueParams.size() ? &m_ValueParams[position] : nullptr;
        const auto& params = m_ConstantBuffers[size_t(buffer)].valueParams;
        return position < params.size() ? &params[position] : nullptr;
    }
    return nullptr;
}

const GpuProgramTextureParam* GpuProgramUniforms::FindTextureParam(int name, int dimension) const
{
    for (const GpuProgramTextureParam& param : m_TextureParams)
        if (param.name == name && param.dimension == dimension)
            return &param;
    return nullptr;
}

// Single values take 16 bytes, a lone float being padded with three zeros. Matrices are a 4-byte
// float count followed by that many floats, so their length varies and a reader must use the count
// to find the next value: 9 floats take 40 bytes, 16 take 68.
uint8_t* GpuProgramValueSource::WriteValueParams(const GpuProgramValueParam* params, size_t count,
                                                 uint8_t* out) const
{
    for (const GpuProgramValueParam* param = params; param != params + count; ++param)
    {
        int from = 0;
        if (param->rows == 1 && param->arraySize <= 1)
        {
            Vector4f value;
            if (param->cols == 1)
                value = Vector4f(GetFloatValueProp(param->name, &from), 0, 0, 0);
            else
                value = GetVectorValueProp(param->name, &from);
            std::memcpy(out, &value, GpuProgramUniforms::kVectorBytes);
            out += GpuProgramUniforms::kVectorBytes;
            continue;
        }
        // The block reserves one 4x4 matrix per parameter; a bigger one is cut to what was reserved rather
        // than written past the block.
        constexpr int kReservedFloats = 16;
        float values[kReservedFloats] = {};
        int written = GetMatrixValueProp(param->name, kReservedFloats, values, &from);
        // The count comes from an overridable getter. A negative one would turn into a huge copy
        // size, and one above 16 would read past the local array.
        written = std::clamp(written, 0, kReservedFloats);
        const int32_t stored = written;
        std::memcpy(out, &stored, 4);
        std::memcpy(out + 4, values, size_t(written) * sizeof(float));
        out += 4 + size_t(written) * sizeof(float);
    }
    return out;
}

// Buffers follow in index order, each sorted by name once MakeReady has run. An override has to
// keep this order, since the bytes carry no names.
uint8_t* GpuProgramValueSource::WriteValueBlock(const GpuProgramUniforms& uniforms, uint8_t* out) const
{
    const std::vector<GpuProgramValueParam>& params = uniforms.GetValueParams();
    out = WriteValueParams(params.data(), params.size(), out);
    for (const GpuProgramConstantBuffer& buffer : uniforms.GetConstantBuffers())
        out = WriteValueParams(buffer.valueParams.data(), buffer.valueParams.size(), out);
    return out;
}

uint8_t* GpuProgramUniforms::PrepareValues(const GpuProgramValueSource& source, uint8_t* destination,
                                           bool* missingTexture)
{
    // Must come before the writing, because the block follows the sorted order.
    MakeReadyIfNeeded();
    return PrepareResourceValues(source, source.WriteValueBlock(*this, destination), missingTexture);
}

uint8_t* GpuProgramUniforms::PrepareResourceValues(const GpuProgramValueSource& source, uint8_t* out,
                                                   bool* missingTexture) const
{
    for (const GpuProgramTextureParam& param : m_TextureParams)
    {
        TexEnvBindingRecord binding;
        // The flag is only ever raised here, so the caller clears it beforehand. A missing texture
        // still takes its full record, which keeps the following entries in their places.
        if (!source.FillTextureBinding(param.name, param.dimension, param.location, binding) &&
            missingTexture != nullptr)
            *missingTexture = true;
        std::memcpy(out, &binding, sizeof binding);
        out += sizeof binding;
    }
    for (const GpuProgramBufferParam& param : m_BufferParams)
    {
        int from = 0;
        const int32_t value = source.GetBufferValueProp(param.name, &from);
        std::memcpy(out, &value, kBufferBytes);
        out += kBufferBytes;
    }
    return out;
}

GpuProgramParameters::GpuProgramParameters() = default;
// Defined here because deleting the channel map needs its complete type, which the header only
// declares.
GpuProgramParameters::~GpuProgramParameters() = default;

// Replaces and destroys an earlier description, so references to it end here. CreateChannelMap
// does the same for the channels.
GpuProgramUniforms& GpuProgramParameters::CreateUniforms()
{
    m_Uniforms.reset(new GpuProgramUniforms);
    return *m_Uniforms;
}

VertexChannelMap& GpuProgramParameters::CreateChannelMap()
{
    m_ChannelMap.reset(new VertexChannelMap);
    return *m_ChannelMap;
}

void GpuProgramParameters::AddError(const std::string& message)
{
    if (!m_Errors)
        m_Errors.reset(new ShaderErrors);
    AddShaderError(*m_Errors, message, -1, false, true);
}

// With no device, or the null renderer, every text passes, even null. Texts with no known prefix
// pass too; CreateGpuProgramFromSource is the one that reports them.
bool CanCreateGpuProgram(const char* source)
{
    const int renderer = ActiveRenderer();
    if (renderer == kGfxRendererNull)
        return true;
    if (source == nullptr)
        return false;
    if (HasAnyPrefix(source, kDesktopPrefixes, std::size(kDesktopPrefixes)))
        return false;
    // Tested before "!!GLES", which is a prefix of it and would otherwise claim these texts as
    // well.
    if (HasPrefix(source, "!!GLES3"))
        return renderer == kGfxRendererOpenGLES30;
    if (HasPrefix(source, "!!GLES"))
        return renderer == kGfxRendererOpenGLES20 || renderer == 10;
    if (HasPrefix(source, "!!ATIfs1.0"))
    {
        LogPrintf("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
        return false;
    }
    if (HasAnyPrefix(source, kForeignPrefixes, std::size(kForeignPrefixes)))
        return false;
    if (HasPrefix(source, "metal_vs") || HasPrefix(source, "metal_fs"))
        return renderer == kGfxRendererMetal;
    return true;
}

// The prefix tests run in the same order as in CanCreateGpuProgram. A recognised kind that the
// renderer cannot run, or whose factory is not set, gives null without an error in output; only
// empty and unknown texts add one.
GpuProgram* CreateGpuProgramFromSource(const char* source, GpuProgramParameters& output)
{
    // Null is handled as an empty text and so ends in the "Empty program string" error.
    if (source == nullptr)
        source = "";
    const int renderer = ActiveRenderer();
    if (HasAnyPrefix(source, kDesktopPrefixes, std::size(kDesktopPrefixes)))
        return nullptr;
    // Skips the 7 characters of the prefix, so the factory gets the bare GLSL text; the shorter
    // "!!GLES" below skips 6.
    if (HasPrefix(source, "!!GLES3"))
        return renderer == kGfxRendererOpenGLES30 && g_GlslFactory ? g_GlslFactory(source + 7, output) : nullptr;
    if (HasPrefix(source, "!!GLES"))
        return (renderer == kGfxRendererOpenGLES20 || renderer == 10) && g_GlslFactory
                   ? g_GlslFactory(source + 6, output)
                   : nullptr;
    if (HasPrefix(source, "!!ATIfs1.0"))
    {
        LogPrintf("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
        return nullptr;
    }
    if (HasAnyPrefix(source, kForeignPrefixes, std::size(kForeignPrefixes)))
        return nullptr;
    if (HasPrefix(source, "metal_vs") || HasPrefix(source, "metal_fs"))
        return renderer == kGfxRendererMetal && g_MetalFactory ? g_MetalFactory(source, output) : nullptr;
    // Compares the whole text, not just its beginning, so "!!error" followed by anything else is
    // reported as unrecognized.
    if (std::strcmp(source, "!!error") == 0)
    {
        LogPrintf("Shader had programs with errors, disabling subshader\n");
        return nullptr;
    }
    if (*source == '\0')
    {
        output.AddError("Empty program string");
    }
    else
    {
        // Quotes at most 10 characters to keep the message short: "unknown_program" is shown as
        // "unknown_pr ...".
        const size_t shown = std::min<size_t>(std::strlen(source), 10);
        output.AddError("Unrecognized program string: " + std::string(source, shown) + " ...");
    }
    return nullptr;
}

void SetGlslProgramFactory(GlslProgramFactory factory)
{
    g_GlslFactory = factory;
}

void SetMetalProgramFactory(MetalProgramFactory factory)
{
    g_MetalFactory = factory;
}

// The choice depends on the active device's renderer, which is looked up globally and not taken
// from this object.
GpuProgram* GfxDevice::CreateGpuProgram(const char* source, GpuProgramParameters& output)
{
    return CreateGpuProgramFromSource(source, output);
}
