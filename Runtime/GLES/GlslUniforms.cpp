/*
 * Turns the uniforms of a linked GL program into entries of a program description and later sends
 * their values. Discovery reads the active uniforms into a plain list, registers that list and
 * hands out sampler units; the list can also be turned into bytes and back, so registration works
 * without asking the GL. Reading, registering and unit assignment apply the same skip rule and
 * must agree on types. When values are sent, single vectors pass through a per-program cache that
 * drops repeats, matrices go straight to the GL, and uniform buffers collect changes in memory
 * until they are committed.
 */
#include "Runtime/GLES/GlslUniforms.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "Runtime/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/GLSLUtilities.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Limit shared by reading, registration and decoding: elements past index 98 get no location and
// no name, and an encoded uniform that claims more than 99 elements is rejected.
constexpr int kMaxArraySize = 99;
constexpr uintptr_t kUniformBufferTag = 0xB0000000u;

struct BuiltinAlias
{
    std::string glsl;
    std::string engine;
};

const std::vector<BuiltinAlias>& BuiltinAliases()
{
    // Built once and not changed afterwards, so the pointers MapGlslBuiltinName returns stay
    // valid. The table has 17 entries: four members for each of lights 0 to 3, such as
    // "_glesLightSource[2].position" to "orrin_LightPosition2", and the ambient one.
    static const std::vector<BuiltinAlias> s_Aliases = [] {
        std::vector<BuiltinAlias> aliases;
        static const char* const kMembers[][2] = {{"diffuse", "orrin_LightColor"},
                                                  {"position", "orrin_LightPosition"},
                                                  {"spotDirection", "orrin_SpotDirection"},
                                                  {"atten", "orrin_LightAtten"}};
        for (const auto& member : kMembers)
            for (int light = 0; light < 4; ++light)
                aliases.push_back({"_glesLightSource[" + std::to_string(light) + "]." + member[0],
                                   member[1] + std::to_string(light)});
        aliases.push_back({"_glesLightModel.ambient", "glstate_lightmodel_ambient"});
        return aliases;
    }();
    return s_Aliases;
}

void SendUniform(int components, bool isInteger, int location, const float* value)
{
    // The integer path converts four floats whatever the component count, so `value` must have
    // four readable floats even for a single int. 2.9 is sent as 2 and -1.7 as -1.
    if (isInteger)
    {
        GLint ints[4] = {GLint(value[0]), GLint(value[1]), GLint(value[2]), GLint(value[3])};
        switch (components)
        {
        case 1: glUniform1iv(location, 1, ints); break;
        case 2: glUniform2iv(location, 1, ints); break;
        case 3: glUniform3iv(location, 1, ints); break;
        case 4: glUniform4iv(location, 1, ints); break;
        default: break;
        }
        return;
    }
    switch (components)
    {
    case 1: glUniform1fv(location, 1, value); break;
    case 2: glUniform2fv(location, 1, value); break;
    case 3: glUniform3fv(location, 1, value); break;
    case 4: glUniform4fv(location, 1, value); break;
    default: break;
    }
}

void SendMatrix(const GpuProgramValueParam& param, const float* value)
{
    // The source keeps four floats per column even for a 3x3 matrix, so elements 3, 7 and 11 are
    // stepped over and 12 to 15 are not read. Other shapes are read as 16 floats.
    if (param.rows == 3 && param.cols == 3)
    {
        const float m3[9] = {value[0], value[1], value[2], value[4], value[5], value[6], value[8], value[9], value[10]};
        glUniformMatrix3fv(param.location, 1, GL_FALSE, m3);
    }
    else
    {
        glUniformMatrix4fv(param.location, 1, GL_FALSE, value);
    }
}

// Adds one vector or matrix uniform, or every element of an array under "name0", "name1", ...
void AddUniform(GpuProgramUniforms& uniforms, const GlslActiveUniform& uniform, int location, bool matrix,
                int dataType, int rows, int cols, const std::string& registration, int arraySize, int constantBuffer,
                SortedIntSet* usedProperties)
{
    auto add = [&](int at, const std::string& name) {
        if (matrix)
            uniforms.AddMatrixParam(at, dataType, name.c_str(), rows, cols, constantBuffer, usedProperties);
        else
            uniforms.AddVectorParam(at, dataType, cols, name.c_str(), constantBuffer, usedProperties);
    };
    if (arraySize <= 1)
    {
        add(location, registration);
        return;
    }
    // Elements are registered where their locations are known (GL need not place them after the first): a cached
    // description that names none gives the first element, at the uniform's own location.
    if (uniform.elementLocations.empty())
    {
        add(location, registration + "0");
        return;
    }
    const int known = std::min(arraySize, int(uniform.elementLocations.size()));
    for (int i = 0; i < known; ++i)
        add(uniform.elementLocations[size_t(i)], registration + std::to_string(i));
}
} // namespace

const char* MapGlslBuiltinName(const char* glslName)
{
    for (const BuiltinAlias& alias : BuiltinAliases())
        if (alias.glsl == glslName)
            return alias.engine.c_str();
    return nullptr;
}

namespace
{
bool IsValueType(uint32_t type)
{
    // Must list the same types as the value cases of RegisterGlslUniforms: a type missing here
    // would get neither a block offset nor element locations. Types in neither place, such as
    // GL_FLOAT_MAT2, are dropped at registration.
    switch (type)
    {
    case GL_FLOAT: case GL_FLOAT_VEC2: case GL_FLOAT_VEC3: case GL_FLOAT_VEC4:
    case GL_INT: case GL_INT_VEC2: case GL_INT_VEC3: case GL_INT_VEC4:
    case GL_BOOL: case GL_BOOL_VEC2: case GL_BOOL_VEC3: case GL_BOOL_VEC4:
    case GL_FLOAT_MAT3: case GL_FLOAT_MAT4:
        return true;
    default:
        return false;
    }
}

bool IsSamplerType(uint32_t type)
{
    // Unit numbering depends on this set being equal to the sampler cases of RegisterGlslUniforms:
    // a type counted in one place only would shift the units of the samplers after it.
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_3D || type == GL_SAMPLER_CUBE ||
           type == GL_SAMPLER_CUBE_SHADOW;
}

// What registration skips: set directly by the program's Apply, or the GL's own.
bool IsSkipped(const std::string& name, const char* mapped)
{
    if (name == "_orrin_FogParams" || name == "_orrin_FogColor")
        return true;
    return mapped == nullptr && name.compare(0, 3, "gl_") == 0;
}

// The name an array's elements are numbered after: without its "[0]".
std::string ArrayBase(const std::string& name, int size, bool* isArray, bool* zeroIndex)
{
    *isArray = IsGLSLUniformArray(name.c_str(), int(name.size()), size, zeroIndex);
    return *isArray && *zeroIndex ? name.substr(0, name.size() - 3) : name;
}

void AppendWord(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

bool ReadWord(const std::string& bytes, size_t& at, uint32_t& value)
{
    // `at` never passes the end, since it is advanced only over bytes already checked, so the
    // subtraction cannot wrap. On failure neither `at` nor `value` changes.
    if (bytes.size() - at < 4)
        return false;
    value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(uint8_t(bytes[at + size_t(i)])) << (8 * i);
    at += 4;
    return true;
}
} // namespace

std::vector<GlslActiveUniform> ReadGlslActiveUniforms(unsigned program)
{
    std::vector<GlslActiveUniform> list;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index)
    {
        char buffer[1024] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(index), sizeof buffer, &length, &size, &type, buffer);
        GlslActiveUniform uniform;
        uniform.name.assign(buffer, size_t(std::max(length, 0)));
        uniform.type = type;
        uniform.size = size;
        // A skipped uniform stays in the list, with location -1 and no elements; registration and
        // unit assignment leave it out again by the same test.
        if (IsSkipped(uniform.name, MapGlslBuiltinName(uniform.name.c_str())))
        {
            list.push_back(std::move(uniform));
            continue;
        }
        uniform.location = glGetUniformLocation(program, uniform.name.c_str());
        bool isArray = false, zeroIndex = false;
        const std::string base = ArrayBase(uniform.name, size, &isArray, &zeroIndex);
        const int elements = std::min(size, kMaxArraySize);
        // A member of a uniform block has no location: it is found by its block and its byte offset there.
        if (uniform.location == -1 && GetGraphicsCaps().hasUniformBuffers && IsValueType(type))
        {
            const GLuint member = GLuint(index);
            GLint block = -1, offset = -1, stride = 0;
            glGetActiveUniformsiv(program, 1, &member, GL_UNIFORM_BLOCK_INDEX, &block);
            glGetActiveUniformsiv(program, 1, &member, GL_UNIFORM_OFFSET, &offset);
            glGetActiveUniformsiv(program, 1, &member, GL_UNIFORM_ARRAY_STRIDE, &stride);
            if (block >= 0)
            {
                uniform.blockIndex = block;
                uniform.blockOffset = offset;
                // An array of three elements at offset 32 with stride 16 gets 32, 48 and 64.
                // Registration later passes these where a location would go, with the block index
                // as the constant buffer.
                if (isArray && elements > 1)
                    for (int i = 0; i < elements; ++i)
                        uniform.elementLocations.push_back(offset + i * stride);
                list.push_back(std::move(uniform));
                continue;
            }
        }
        // The GLSL location of each element: they need not follow the first one's.
        if (isArray && elements > 1 && IsValueType(type))
            for (int i = 0; i < elements; ++i)
                uniform.elementLocations.push_back(
                    glGetUniformLocation(program, (base + "[" + std::to_string(i) + "]").c_str()));
        list.push_back(std::move(uniform));
    }
    return list;
}

void RegisterGlslUniforms(const std::vector<GlslActiveUniform>& list, GpuProgramUniforms& uniforms,
                          SortedIntSet* usedProperties, bool registerTextures)
{
    int textureUnits = int(uniforms.GetTextureParams().size());
    for (const GlslActiveUniform& uniform : list)
    {
        const std::string& name = uniform.name;
        const char* mapped = MapGlslBuiltinName(name.c_str());
        if (IsSkipped(name, mapped))
            continue;
        std::string registration = mapped != nullptr ? mapped : name;
        const bool inBlock = uniform.blockIndex >= 0;
        // For a block member the byte offset takes the place of the GL location; a constantBuffer
        // of -1 marks a uniform that is set by location.
        const int location = inBlock ? uniform.blockOffset : uniform.location;
        const int constantBuffer = inBlock ? uniform.blockIndex : -1;

        int size = uniform.size;
        bool isArray = false, zeroIndex = false;
        const std::string glslBase = ArrayBase(name, size, &isArray, &zeroIndex);
        if (isArray)
        {
            if (size > kMaxArraySize)
            {
                ErrorString("GLSL: array sizes larger than 99 not supported");
                size = kMaxArraySize;
            }
            // Element names replace "[0]" by a plain number: "weights[0]" with size 4 becomes
            // "weights" here, and AddUniform makes "weights0" to "weights3" of it. With size 1
            // AddUniform adds the name as it is, so the "0" has to be put on here.
            if (zeroIndex)
            {
                if (mapped == nullptr)
                    registration = glslBase;
                // A one-element array is still registered under its first element's name.
                if (size <= 1)
                    registration += "0";
            }
        }
        const uint32_t type = uniform.type;
        switch (type)
        {
        case GL_FLOAT: case GL_FLOAT_VEC2: case GL_FLOAT_VEC3: case GL_FLOAT_VEC4:
        case GL_INT: case GL_INT_VEC2: case GL_INT_VEC3: case GL_INT_VEC4:
        case GL_BOOL: case GL_BOOL_VEC2: case GL_BOOL_VEC3: case GL_BOOL_VEC4:
        {
            // dataType is 0 for float, 1 for int and 2 for bool. The upload sends a nonzero
            // dataType through the integer calls, so a bool given as 0.5 arrives as false.
            int cols = 1, dataType = 0;
            switch (type)
            {
            case GL_FLOAT_VEC2: case GL_INT_VEC2: case GL_BOOL_VEC2: cols = 2; break;
            case GL_FLOAT_VEC3: case GL_INT_VEC3: case GL_BOOL_VEC3: cols = 3; break;
            case GL_FLOAT_VEC4: case GL_INT_VEC4: case GL_BOOL_VEC4: cols = 4; break;
            default: break;
            }
            if (type == GL_INT || type == GL_INT_VEC2 || type == GL_INT_VEC3 || type == GL_INT_VEC4)
                dataType = 1;
            else if (type == GL_BOOL || type == GL_BOOL_VEC2 || type == GL_BOOL_VEC3 || type == GL_BOOL_VEC4)
                dataType = 2;
            AddUniform(uniforms, uniform, location, false, dataType, 1, cols, registration, size, constantBuffer,
                       usedProperties);
            break;
        }
        case GL_FLOAT_MAT3:
        case GL_FLOAT_MAT4:
        {
            const int dim = type == GL_FLOAT_MAT3 ? 3 : 4;
            AddUniform(uniforms, uniform, location, true, 0, dim, dim, registration, size, constantBuffer,
                       usedProperties);
            break;
        }
        case GL_SAMPLER_2D: case GL_SAMPLER_2D_SHADOW: case GL_SAMPLER_3D: case GL_SAMPLER_CUBE:
        case GL_SAMPLER_CUBE_SHADOW:
        {
            if (!registerTextures)
                break;
            const int dimension = type == GL_SAMPLER_3D ? kTexDim3D
                                  : (type == GL_SAMPLER_CUBE || type == GL_SAMPLER_CUBE_SHADOW) ? kTexDimCUBE
                                                                                                : kTexDim2D;
            // A sampler array is described by its first element alone: "maps[0]" becomes "maps0"
            // whatever its size, and takes one unit.
            const std::string textureName = zeroIndex && mapped == nullptr ? glslBase + "0" : registration;
            uniforms.AddTextureParam(textureUnits, -1, textureName.c_str(), dimension, usedProperties);
            ++textureUnits;
            break;
        }
        default:
            break;
        }
    }
}

void AssignGlslSamplerUnits(const std::vector<GlslActiveUniform>& list, int firstUnit)
{
    // Counts through the list in the order registration used, so two samplers with firstUnit 2 get
    // units 2 and 3. glUniform1i acts on the program in use, which must be the one the list
    // describes.
    int unit = firstUnit;
    for (const GlslActiveUniform& uniform : list)
    {
        if (!IsSamplerType(uniform.type) || IsSkipped(uniform.name, MapGlslBuiltinName(uniform.name.c_str())))
            continue;
        glUniform1i(uniform.location, unit);
        ++unit;
    }
}

std::vector<GlslUniformBlock> ReadGlslUniformBlocks(unsigned program)
{
    std::vector<GlslUniformBlock> blocks;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &count);
    for (GLint index = 0; index < count; ++index)
    {
        char buffer[1024] = {};
        GLsizei length = 0;
        glGetActiveUniformBlockName(program, GLuint(index), sizeof buffer, &length, buffer);
        GLint size = 0;
        glGetActiveUniformBlockiv(program, GLuint(index), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        blocks.push_back({std::string(buffer, size_t(std::max(length, 0))), size});
    }
    return blocks;
}

void DiscoverGlslUniforms(unsigned program, GpuProgramUniforms& uniforms, SortedIntSet* usedProperties,
                          bool registerTextures)
{
    if (GetGraphicsCaps().hasUniformBuffers)
    {
        // Block b is the description's constant buffer b, bound at binding point b.
        uniforms.RemoveConstantBuffers();
        const std::vector<GlslUniformBlock> blocks = ReadGlslUniformBlocks(program);
        for (size_t b = 0; b < blocks.size(); ++b)
        {
            uniforms.AddConstantBuffer(FastPropertyName(blocks[b].name.c_str()).index, blocks[b].size, int(b));
            glUniformBlockBinding(program, GLuint(b), GLuint(b));
        }
    }
    const std::vector<GlslActiveUniform> list = ReadGlslActiveUniforms(program);
    // Taken before registration adds its textures: afterwards the count would lie past the units
    // registration gave out.
    const int firstUnit = int(uniforms.GetTextureParams().size());
    RegisterGlslUniforms(list, uniforms, usedProperties, registerTextures);
    if (registerTextures)
        AssignGlslSamplerUnits(list, firstUnit);
}

// Layout, numbers 32-bit little-endian: the count, then per uniform its name (length and bytes), GL type, array
// size, location, and the element count with each element's location.
std::string EncodeGlslUniforms(const std::vector<GlslActiveUniform>& list)
{
    // Signed numbers are written as their 32-bit pattern, so a location of -1 survives the round
    // trip. The block index and offset are not in the layout: a decoded uniform has both at -1,
    // like one outside any block.
    std::string out;
    AppendWord(out, uint32_t(list.size()));
    for (const GlslActiveUniform& uniform : list)
    {
        AppendWord(out, uint32_t(uniform.name.size()));
        out += uniform.name;
        AppendWord(out, uniform.type);
        AppendWord(out, uint32_t(uniform.size));
        AppendWord(out, uint32_t(uniform.location));
        AppendWord(out, uint32_t(uniform.elementLocations.size()));
        for (int32_t location : uniform.elementLocations)
            AppendWord(out, uint32_t(location));
    }
    return out;
}

bool DecodeGlslUniforms(const std::string& bytes, std::vector<GlslActiveUniform>& out)
{
    // The smallest record is five words, a nameless uniform without elements; "_Color" without
    // elements takes 26 bytes. On a false return `out` may hold the uniforms decoded so far and
    // must not be used. No bytes at all fail at the count, while an empty list is four zero bytes
    // and succeeds.
    out.clear();
    size_t at = 0;
    uint32_t count = 0;
    // Each uniform takes at least 20 bytes: a count beyond that is damage, not a reason to reserve.
    if (!ReadWord(bytes, at, count) || count > bytes.size() / 20)
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        GlslActiveUniform uniform;
        uint32_t length = 0, size = 0, location = 0, elements = 0;
        if (!ReadWord(bytes, at, length) || length > 1024 || bytes.size() - at < length)
            return false;
        uniform.name.assign(bytes, at, length);
        at += length;
        if (!ReadWord(bytes, at, uniform.type) || !ReadWord(bytes, at, size) || !ReadWord(bytes, at, location) ||
            !ReadWord(bytes, at, elements) || elements > uint32_t(kMaxArraySize) || (bytes.size() - at) / 4 < elements)
            return false;
        uniform.size = int32_t(size);
        uniform.location = int32_t(location);
        // The room for all elements was checked above, so these reads cannot fail and their result
        // is not tested.
        for (uint32_t e = 0; e < elements; ++e)
        {
            uint32_t element = 0;
            ReadWord(bytes, at, element);
            uniform.elementLocations.push_back(int32_t(element));
        }
        out.push_back(std::move(uniform));
    }
    return at == bytes.size();
}

void UniformValueCache::Create(GpuProgramUniforms& uniforms, int fogParamsLocation, int fogColorLocation)
{
    uniforms.MakeReadyIfNeeded();
    // The table is indexed directly by location, so it has to reach the highest one a vector can
    // use: fog at 2 and -1 with a vector at 7 gives 8 entries. With no location at all this stays
    // -1 and the table is empty. Matrices are left out because they bypass the cache.
    int largest = std::max(fogParamsLocation, fogColorLocation);
    for (const GpuProgramValueParam& param : uniforms.GetValueParams())
        if (param.rows == 1 && param.arraySize == 1)
            largest = std::max(largest, int(param.location));
    largest = std::max(largest, int(uniforms.GetBuiltinParams().vec[0].gpuIndex));
    Entry allOnes;
    // Zero-filled entries would match a first value of zero and hold it back; all-one bytes are a
    // NaN that ordinary values do not equal.
    std::memset(&allOnes, 0xFF, sizeof allOnes);
    m_Entries.assign(size_t(largest + 1), allOnes);
}

void UniformValueCache::Free()
{
    // clear() alone keeps the capacity. Until the next Create each location lies outside the
    // table, so SetUniform sends whatever it accepts without comparing.
    m_Entries.clear();
    m_Entries.shrink_to_fit();
}

void UniformValueCache::SetUniform(int components, bool isInteger, int location, const float* value)
{
    if (components < 1 || components > 4 || location < 0)
        return;
    if (size_t(location) < m_Entries.size())
    {
        float* entry = m_Entries[size_t(location)].value;
        const size_t bytes = sizeof(float) * size_t(components);
        // Compares bits, not numbers: -0.0 after 0.0 is sent, a NaN with the same bits is not. The
        // entry is only right while nothing else writes that location, and the cache must belong
        // to the program in use, since glUniform acts on that one.
        if (std::memcmp(entry, value, bytes) == 0)
            return;
        std::memcpy(entry, value, bytes);
    }
    SendUniform(components, isInteger, location, value);
}

void UploadGlslUniforms(UniformValueCache& cache, GpuProgramUniforms& uniforms, const BuiltinShaderParamValues& values,
                        const uint8_t** cursor)
{
    uniforms.MakeReadyIfNeeded();
    // The value block carries no names that are looked at here: values are matched to parameters
    // by order alone, so the cursor must move past each parameter exactly as the block was
    // written.
    for (const GpuProgramValueParam& param : uniforms.GetValueParams())
    {
        const bool isVector = param.rows == 1 && param.arraySize == 1;
        const float* value = nullptr;
        if (cursor != nullptr)
        {
            if (isVector)
            {
                value = reinterpret_cast<const float*>(*cursor);
                *cursor += GpuProgramUniforms::kVectorBytes;
            }
            else
            {
                // An entry that is not a single vector has four bytes ahead of its floats. The
                // step to the next entry is counted from the entry's start, not from the floats.
                value = reinterpret_cast<const float*>(*cursor + 4);
                *cursor += GpuProgramUniforms::kMatrixBytes;
            }
        }
        else
        {
            // The name index holds a kind in its mask bits and the built-in's number in the rest.
            // A parameter whose kind does not fit its shape, or whose number is out of range,
            // finds no value and is skipped.
            const int builtin = param.name & ~FastPropertyName::kBuiltinKindMask;
            if (isVector && (param.name & FastPropertyName::kBuiltinKindMask) == FastPropertyName::kBuiltinVector &&
                builtin < kShaderVecCount)
                value = values.GetVectorParam(BuiltinShaderVectorParam(builtin)).GetPtr();
            else if (!isVector && (param.name & FastPropertyName::kBuiltinKindMask) == FastPropertyName::kBuiltinMatrix &&
                     builtin < kShaderMatCount)
                value = values.GetMatrixParam(BuiltinShaderMatrixParam(builtin)).GetPtr();
            if (value == nullptr)
                continue;
        }
        if (isVector)
            cache.SetUniform(param.cols, param.dataType != 0, param.location, value);
        else
            SendMatrix(param, value);
    }
}

void SetVectorUniformByDims(UniformSetterContext& context, bool isInteger, int location, const float* value,
                            int components)
{
    if (context.cache != nullptr)
        context.cache->SetUniform(components, isInteger, location, value);
}

void SetMatrixUniform(UniformSetterContext&, int location, const float* value)
{
    // Unlike SendMatrix this has no 3x3 case: the location must be a mat4 and `value` must hold 16
    // floats.
    glUniformMatrix4fv(location, 1, GL_FALSE, value);
}

void SetTextureUniform(UniformSetterContext& context, int stage, int unit, int samplerUnit, int dimension,
                       TextureID texture)
{
    context.device->SetTexture(ShaderType(stage), unit, samplerUnit, texture, TextureDimension(dimension),
                               std::numeric_limits<float>::infinity());
}

int UniformBufferSet::Find(const Key& key) const
{
    // The index found counts for m_Buffers too: both vectors grow and empty together, so an index
    // stays valid until Clear or Forget.
    for (size_t i = 0; i < m_Keys.size(); ++i)
        if (m_Keys[i] == key)
            return int(i);
    return -1;
}

void UniformBufferSet::Clear()
{
    for (Buffer& buffer : m_Buffers)
    {
        // Deleting needs the GL context the buffers belong to. The destructor comes here as well,
        // so after a context loss Forget has to run first.
        UntrackOutsideAllocation(buffer.buffer | kUniformBufferTag);
        glDeleteBuffers(1, &buffer.buffer);
    }
    m_Buffers.clear();
    m_Keys.clear();
}

void UniformBufferSet::Forget()
{
    for (const Buffer& buffer : m_Buffers)
        UntrackOutsideAllocation(buffer.buffer | kUniformBufferTag);
    m_Buffers.clear();
    m_Keys.clear();
}

void UniformBufferSet::Register(int nameIndex, int size)
{
    const Key key{nameIndex, size};
    // One name with sizes 64 and 128 gets two buffers, while a repeat of the same pair keeps the
    // existing buffer and its contents.
    if (size <= 0 || Find(key) >= 0)
        return;
    Buffer buffer;
    // The copy starts as zeros while the GL storage starts undefined; `dirty` starts true, so the
    // first Commit uploads the zeros even when no Update changed them.
    buffer.data.assign(size_t(size), 0);
    glGenBuffers(1, &buffer.buffer);
    glBindBuffer(GL_UNIFORM_BUFFER, buffer.buffer);
    glBufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    TrackOutsideAllocation(buffer.buffer | kUniformBufferTag, size_t(size), uintptr_t(this), __FILE__, __LINE__);
    m_Buffers.push_back(std::move(buffer));
    m_Keys.push_back(key);
}

int UniformBufferSet::FindIndex(int nameIndex, int binding, int size)
{
    const int index = Find(Key{nameIndex, size});
    // Looking up also assigns the binding point Commit will use; a negative binding only looks up.
    if (index >= 0 && binding >= 0)
        m_Buffers[size_t(index)].binding = int16_t(binding);
    return index;
}

void UniformBufferSet::ResetBindings()
{
    // Without this a buffer would keep the point of an earlier use. When two buffers share a
    // point, Commit binds the later registered one last, and that one wins.
    for (Buffer& buffer : m_Buffers)
        buffer.binding = -1;
}

void UniformBufferSet::Update(int index, int offset, const void* data, int length)
{
    if (index < 0 || size_t(index) >= m_Buffers.size() || offset < 0 || length < 0)
        return;
    Buffer& buffer = m_Buffers[size_t(index)];
    // The signs were checked above, so the casts cannot wrap. For a buffer of 64 bytes, offset 48
    // with length 16 fits, while length 20 is refused whole.
    if (size_t(offset) + size_t(length) > buffer.data.size())
    {
        ErrorString("GLES: a uniform buffer update outside the buffer was refused");
        return;
    }
    if (std::memcmp(buffer.data.data() + offset, data, size_t(length)) == 0)
        return;
    std::memcpy(buffer.data.data() + offset, data, size_t(length));
    buffer.dirty = true;
}

void UniformBufferSet::Commit()
{
    for (Buffer& buffer : m_Buffers)
    {
        // Has to run after the updates and before the draw that reads them. The whole buffer is
        // specified anew even for a small change, which lets the driver leave the old storage to
        // draws still using it.
        if (buffer.dirty)
        {
            glBindBuffer(GL_UNIFORM_BUFFER, buffer.buffer);
            glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(buffer.data.size()), buffer.data.data(), GL_DYNAMIC_DRAW);
        }
        // Done for unchanged buffers too, since the binding point may have changed without the
        // data.
        if (buffer.binding >= 0)
            glBindBufferBase(GL_UNIFORM_BUFFER, GLuint(buffer.binding), buffer.buffer);
        buffer.dirty = false;
    }
}
