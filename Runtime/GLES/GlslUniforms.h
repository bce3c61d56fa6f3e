#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BuiltinShaderParamValues;
class GfxDevice;
class GpuProgramUniforms;
class SortedIntSet;
struct TextureID;

// The values last sent to each uniform location of one linked program, so unchanged vectors are not sent again.
// A new cache holds all-one bytes: the first value for every location reaches the GL.
class UniformValueCache
{
public:
    void Create(GpuProgramUniforms& uniforms, int fogParamsLocation, int fogColorLocation);
    void Free();
    // components 1 to 4; integer uniforms are sent truncated toward zero.
    void SetUniform(int components, bool isInteger, int location, const float* value);
    int GetCount() const { return int(m_Entries.size()); }

private:
    struct Entry
    {
        float value[4];
    };
    std::vector<Entry> m_Entries;
};

// Registers the active uniforms of a linked, current program in the description.
void DiscoverGlslUniforms(unsigned program, GpuProgramUniforms& uniforms, SortedIntSet* usedProperties,
                          bool registerTextures);

// One active uniform of a linked program as the GL reports it; an array's elements each have a location of their
// own. Discovery is reading these and registering them, so a program's description can be made again from a list
// kept beside its binary, before the program is linked.
struct GlslActiveUniform
{
    std::string name;
    uint32_t type = 0;
    int32_t size = 0;
    int32_t location = -1;
    std::vector<int32_t> elementLocations; // inside a block: each element's byte offset
    // A member of a uniform block (no location): the block's index in the program and the byte offset there.
    int32_t blockIndex = -1;
    int32_t blockOffset = -1;
    bool operator==(const GlslActiveUniform&) const = default;
};
// One active uniform block of a linked program: its name and its size in bytes.
struct GlslUniformBlock
{
    std::string name;
    int32_t size = 0;
};
std::vector<GlslUniformBlock> ReadGlslUniformBlocks(unsigned program);
std::vector<GlslActiveUniform> ReadGlslActiveUniforms(unsigned program);
// Adds the list to the description as discovery does, without a GL call.
void RegisterGlslUniforms(const std::vector<GlslActiveUniform>& list, GpuProgramUniforms& uniforms,
                          SortedIntSet* usedProperties, bool registerTextures);
// Gives the current program's samplers the texture units registration numbered them with, from firstUnit on.
void AssignGlslSamplerUnits(const std::vector<GlslActiveUniform>& list, int firstUnit);
std::string EncodeGlslUniforms(const std::vector<GlslActiveUniform>& list);
// False for bytes that are not a whole list.
bool DecodeGlslUniforms(const std::string& bytes, std::vector<GlslActiveUniform>& out);
// The engine name of a GLSL built-in uniform ("_glesLightSource[1].diffuse" -> "orrin_LightColor1"), or null.
const char* MapGlslBuiltinName(const char* glslName);

// Sends the description's value parameters: from the value block under the cursor (which advances) or, with no
// cursor, from the built-in values.
void UploadGlslUniforms(UniformValueCache& cache, GpuProgramUniforms& uniforms, const BuiltinShaderParamValues& values,
                        const uint8_t** cursor);

struct UniformSetterContext
{
    GfxDevice* device;
    UniformValueCache* cache;
};
void SetVectorUniformByDims(UniformSetterContext& context, bool isInteger, int location, const float* value,
                            int components);
void SetMatrixUniform(UniformSetterContext& context, int location, const float* value);
void SetTextureUniform(UniformSetterContext& context, int stage, int unit, int samplerUnit, int dimension,
                       TextureID texture);

// The GL uniform buffers behind constant buffers (devices with uniform buffers). A buffer is known by its name
// and size together; two buffers never share a record because their packed keys look alike.
class UniformBufferSet
{
public:
    UniformBufferSet() = default;
    ~UniformBufferSet() { Clear(); }
    UniformBufferSet(const UniformBufferSet&) = delete;
    UniformBufferSet& operator=(const UniformBufferSet&) = delete;

    void Clear();
    // After a context loss: the GL buffers died with it, so they are dropped without being deleted.
    void Forget();
    void Register(int nameIndex, int size);
    int FindIndex(int nameIndex, int binding, int size);
    void ResetBindings();
    void Update(int index, int offset, const void* data, int length);
    void Commit();
    int GetCount() const { return int(m_Keys.size()); }
    unsigned GetBufferName(int index) const { return m_Buffers[size_t(index)].buffer; }
    bool IsDirty(int index) const { return m_Buffers[size_t(index)].dirty; }

private:
    struct Key
    {
        int32_t nameIndex;
        int32_t size;
        bool operator==(const Key& other) const { return nameIndex == other.nameIndex && size == other.size; }
    };
    struct Buffer
    {
        std::vector<uint8_t> data;
        unsigned buffer = 0;
        int16_t binding = -1;
        bool dirty = true;
    };
    int Find(const Key& key) const;

    std::vector<Key> m_Keys;
    std::vector<Buffer> m_Buffers;
};
