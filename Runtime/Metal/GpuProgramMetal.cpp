/*
 * Builds Metal functions from program text or a library and writes shader constants in the byte
 * layout each parameter asks for. The creating functions fill variant slot 0 through
 * LoadEntryPoint; GetFunctionForVariant later patches a copy of the stored text and compiles slots
 * 1 to 3 on demand. Apply walks one value stream in which CopyConstantBufferValues consumes the
 * constants and returns the start of the texture records. ApplyPendingPropertiesMetal writes into
 * the same stage block from the device's material property lists. The compile device is a
 * file-wide pointer that must be set before anything is compiled.
 */
#include "Runtime/Metal/GpuProgramMetal.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Metal/GfxDeviceMetal.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
MetalDevice* g_MetalProgramDevice = nullptr;

// The tag and the one character after it ("metal_vs\n") stand before a data file's source.
constexpr size_t kGpuProgramMetalTagLength = 9;

// A text of nine characters or fewer has no source and gives an empty string; the size test also
// keeps substr from throwing on a shorter one.
std::string GpuProgramMetalSourceOfText(const std::string& text)
{
    return text.size() > kGpuProgramMetalTagLength ? text.substr(kGpuProgramMetalTagLength) : std::string();
}

// Inserts `what` in front of the first `before` at or after `from`; false when there is none.
bool GpuProgramMetalInsertBefore(std::string& text, const char* before, const std::string& what, size_t from = 0)
{
    const size_t at = text.find(before, from);
    if (at == std::string::npos)
        return false;
    text.insert(at, what);
    return true;
}

// Inserts `what` in front of the "};" that closes the struct opened by `opening`.
bool GpuProgramMetalInsertInStruct(std::string& text, const char* opening, const char* what)
{
    // The search for the closing brace starts at the struct's own opening, so structs that end
    // earlier in the text are passed over.
    const size_t start = text.find(opening);
    return start != std::string::npos && GpuProgramMetalInsertBefore(text, "};", what, start);
}

// `stageStruct` is the start of the entry function's declaration: the fog struct has to stand
// before it because the function's new parameter names that type. The parameter goes in front of
// the uniform buffer's, hence its trailing comma, and a program without that uniform parameter
// cannot be patched.
bool GpuProgramMetalPatchFogBuffer(std::string& text, const char* stageStruct, const char* fogStruct, int bufferIndex)
{
    return GpuProgramMetalInsertBefore(text, stageStruct, fogStruct) &&
           GpuProgramMetalInsertBefore(text, "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]",
                                       FormatToString("constant metalFogStruct& _mtl_fog [[buffer(%d)]], ", bufferIndex));
}

// The half of a float, by tables of the float's exponent byte: the exponent bits it becomes and how far its
// mantissa shifts (extra mantissa bits are dropped).
struct GpuProgramMetalHalfTables
{
    uint16_t base[256];
    uint8_t shift[256];

    GpuProgramMetalHalfTables()
    {
        for (int i = 0; i < 256; ++i)
        {
            // The exponent byte is biased by 127, so i = 127 means 2^0.
            const int e = i - 127;
            if (e < -24)
            {
                // Below 2^-24, the smallest half, the result is zero; a shift of 24 marks that no
                // mantissa bit is kept.
                base[i] = 0;
                shift[i] = 24;
            }
            else if (e < -14)
            {
                // Subnormal halves have no implicit leading one, so the base holds it as a real
                // bit. For e = -15 the base is 0x0400 >> 1 = 0x0200 and the shift 14; for e = -24
                // the base is 1 and the shift of 23 leaves nothing of the mantissa.
                base[i] = uint16_t(0x0400 >> (-e - 14));
                shift[i] = uint8_t(-e - 1);
            }
            else if (e <= 15)
            {
                // Normal halves are biased by 15 and keep the top 10 of 23 mantissa bits: 1.0 has
                // e = 0 and gets 15 << 10 = 0x3C00.
                base[i] = uint16_t((e + 15) << 10);
                shift[i] = 13;
            }
            else if (e < 128)
            {
                // From 65536 up a value is too large for a half and becomes infinity.
                base[i] = 0x7C00;
                shift[i] = 24;
            }
            else
            {
                // Infinity and NaN share this exponent; the mantissa is still shifted in, so that
                // a NaN keeps its upper bits.
                base[i] = 0x7C00;
                shift[i] = 13;
            }
        }
    }
};
} // namespace

void SetMetalProgramDevice(MetalDevice* device)
{
    // The pointer is held without a reference, and CompileMetalLibrary tests it only for null, so
    // it has to be cleared before the device goes away.
    g_MetalProgramDevice = device;
}

MetalDevice* GetMetalProgramDevice()
{
    return g_MetalProgramDevice;
}

MetalLibrary* CompileMetalLibrary(const std::string& source)
{
    if (!g_MetalProgramDevice)
    {
        LogPrintf("Metal: no device to compile programs on\n");
        return nullptr;
    }
    MetalError error;
    MetalLibrary* library = g_MetalProgramDevice->NewLibrary(source, &error);
    // The returned library decides success, not the error: warnings fill the error too, and their
    // library is still handed to the caller.
    if (!error.description.empty() || !error.failureReason.empty())
    {
        LogPrintf("%s\n%s\n\n", error.description.empty() ? "<unknown>" : error.description.c_str(),
                  error.failureReason.c_str());
        PrintLongLogText(source.c_str());
    }
    return library;
}

GpuProgramMetal::GpuProgramMetal(int stage) : m_Stage(stage)
{
    m_Kind = kGpuProgramMetal;
}

GpuProgramMetal::~GpuProgramMetal()
{
    // Slots of variants that were not requested or could not be built are null.
    for (MetalFunction*& function : m_Functions)
        if (function)
            function->Release();
}

// Puts the entry point into a variant slot and drops what the slot held before. `variant` indexes
// the array unchecked, so it must be 0 to 3. A failed lookup leaves the slot null rather than
// keeping the old function.
bool GpuProgramMetal::LoadEntryPoint(MetalLibrary& library, const char* entry, int variant)
{
    MetalFunction* function = library.NewFunction(entry);
    if (m_Functions[variant])
        m_Functions[variant]->Release();
    m_Functions[variant] = function;
    if (!function)
        LogPrintf("Metal: Failed to get shader entry point '%s'\n", entry);
    return function != nullptr;
}

bool GpuProgramMetal::CompileEntryPoint(const std::string& source, const char* entry, int variant)
{
    MetalLibrary* library = CompileMetalLibrary(source);
    if (!library)
        return false;
    const bool loaded = LoadEntryPoint(*library, entry, variant);
    // The slot keeps its own reference to the function, so the library reference from
    // CompileMetalLibrary ends here whether or not the entry was found.
    library->Release();
    return loaded;
}

MetalFunction* GpuProgramMetal::GetFunctionForVariant(int variant)
{
    if (variant <= 0 || variant >= kVariants)
        return m_Functions[0];
    if (m_Functions[variant])
        return m_Functions[variant];
    // Each failed variant has its bit in the mask, 1 << 2 = 4 for variant 2, so a text that cannot
    // be patched or compiled is tried once and not again on every request.
    if (m_FailedVariants & (1u << variant))
        return m_Functions[0];
    // Patching works on a copy: a failed patch can leave the text half changed, and the other
    // variants need the original. Programs made from generated source or a library have an empty
    // m_Source, so their patch fails and they stay with the plain function.
    std::string patched = m_Source;
    // The fragment patch takes no fog mode, since the vertex stage has already turned the mode
    // into a single factor.
    const bool ok = m_Stage == kStageVertex ? PatchMetalVertexFog(patched, variant) : PatchMetalFragmentFog(patched);
    if (ok && CompileEntryPoint(GpuProgramMetalSourceOfText(patched), kEntryName, variant))
        return m_Functions[variant];
    m_FailedVariants |= 1u << variant;
    return m_Functions[0];
}

GpuProgramMetal* CreateGpuProgramMetal(const std::string& text)
{
    // Whatever does not start with "metal_vs" becomes a fragment program, an empty text included.
    const int stage = text.compare(0, 8, "metal_vs") == 0 ? GpuProgramMetal::kStageVertex
                                                          : GpuProgramMetal::kStageFragment;
    GpuProgramMetal* program = new GpuProgramMetal(stage);
    // The text is kept with its tag; GetFunctionForVariant strips the tag after patching.
    program->m_Source = text;
    if (stage == GpuProgramMetal::kStageVertex)
    {
        int units = 0;
        // Counts units without a gap from 0, so a program that reads units 0, 1 and 3 stops at 2
        // and stores 0, while one that reads 0, 1 and 2 stores 3.
        while (units < 4 && text.find("_glesMultiTexCoord" + std::to_string(units) + " [[attribute(") != std::string::npos)
            ++units;
        program->m_ImmediateUnits = units > 2 ? units : 0;
    }
    // A program that fails to compile is still returned, with its state in m_NotSupported.
    if (!program->CompileEntryPoint(GpuProgramMetalSourceOfText(text), GpuProgramMetal::kEntryName, 0))
        program->m_NotSupported = true;
    return program;
}

GpuProgramMetal* CreateGpuProgramMetalFromSource(int stage, const std::string& source, const char* entry)
{
    // Stage 1 is vertex and any other number fragment. A program that fails to load is deleted
    // below, so the caller gets null and owns nothing.
    GpuProgramMetal* program = new GpuProgramMetal(stage == 1 ? GpuProgramMetal::kStageVertex
                                                              : GpuProgramMetal::kStageFragment);
    if (program->CompileEntryPoint(source, entry, 0))
        return program;
    delete program;
    return nullptr;
}

GpuProgramMetal* CreateGpuProgramMetalFromLibrary(int stage, MetalLibrary& library, const char* entry)
{
    GpuProgramMetal* program = new GpuProgramMetal(stage == 1 ? GpuProgramMetal::kStageVertex
                                                              : GpuProgramMetal::kStageFragment);
    // The pair of calls holds the library through the lookup and leaves the caller's own reference
    // as it was.
    library.Retain();
    const bool loaded = program->LoadEntryPoint(library, entry, 0);
    library.Release();
    if (loaded)
        return program;
    delete program;
    return nullptr;
}

bool PatchMetalVertexFog(std::string& text, int fogMode)
{
    // The vertex stage reads its fog constants at buffer 6, the fragment stage at buffer 1. The
    // fogVar added to the output struct must match in name and type the one PatchMetalFragmentFog
    // adds to its input struct, as Metal links the two stages by them.
    if (!GpuProgramMetalPatchFogBuffer(text, "vertex xlatMtlShaderOutput",
                                       "struct metalFogStruct { float4 fogParams; };\n", 6) ||
        !GpuProgramMetalInsertInStruct(text, "struct xlatMtlShaderOutput {", "  half fogVar;\n") ||
        text.find("float4 gl_Position [[position]]") == std::string::npos)
        return false;
    const char* fog = "";
    // Mode 1 is linear in depth, mode 2 exponential and mode 3 exponential of the square. With a
    // depth product of 2, mode 2 gives exp2(-2) = 0.25 and mode 3 gives exp2(-4) = 0.0625.
    switch (fogMode)
    {
    case 1: fog = "  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + _mtl_fog.fogParams.w);\n"; break;
    case 2:
        fog = "  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n"
              "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
        break;
    case 3:
        fog = "  float _patchFog = _mtl_fog.fogParams.x * _mtl_o.gl_Position.z;\n"
              "  _patchFog = _patchFog * _patchFog;\n"
              "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
        break;
    default: break;
    }
    // The fog code goes in front of the return because it reads the gl_Position that the
    // statements above it have written.
    return GpuProgramMetalInsertBefore(text, "return _mtl_o;", fog);
}

bool PatchMetalFragmentFog(std::string& text)
{
    // The factor weighs the program's own colour: 1 leaves it unchanged and 0 gives pure fog
    // colour, with alpha untouched. The check for a half4 output keeps the types in the mix call
    // alike.
    return GpuProgramMetalPatchFogBuffer(text, "fragment xlatMtlShaderOutput",
                                         "struct metalFogStruct { half4 fogColor; };\n", 1) &&
           GpuProgramMetalInsertInStruct(text, "struct xlatMtlShaderInput {", "  half fogVar;\n") &&
           text.find("half4 _glesFragData_0 [[color(0)]]") != std::string::npos &&
           GpuProgramMetalInsertBefore(text, "return _mtl_o;",
                                       "  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, "
                                       "_mtl_o._glesFragData_0.rgb, _mtl_i.fogVar);\n");
}

void WriteConstantValue(uint8_t* destination, int dataType, int offset, const float* source, int count)
{
    // The values are stored with memcpy throughout, so the offset need not be aligned to the
    // element size.
    uint8_t* out = destination + offset;
    switch (dataType)
    {
    case 0: std::memcpy(out, source, size_t(count) * 4); break;
    case 2:
        // The programs' text lays a bool out in four bytes, whichever writer fills it.
        for (int i = 0; i < count; ++i)
        {
            const uint32_t value = source[i] != 0.0f ? 1 : 0;
            std::memcpy(out + 4 * i, &value, 4);
        }
        break;
    case 3:
    {
        // A fixed buffer of 16 halves takes any count in batches: 20 values go as 16 and then 4,
        // the second batch at byte 32.
        uint16_t halves[16];
        for (int done = 0; done < count; done += 16)
        {
            const int n = std::min(16, count - done);
            FloatsToHalves(n, source + done, halves);
            std::memcpy(out + 2 * done, halves, size_t(n) * 2);
        }
        break;
    }
    case 4:
        for (int i = 0; i < count; ++i)
        {
            // Conversion cuts toward zero, so -1.7 becomes -1; the value has to fit the 16-bit
            // range.
            const int16_t value = int16_t(source[i]);
            std::memcpy(out + 2 * i, &value, 2);
        }
        break;
    default:
        for (int i = 0; i < count; ++i)
        {
            const int32_t value = int32_t(source[i]);
            std::memcpy(out + 4 * i, &value, 4);
        }
        break;
    }
}

const uint8_t* CopyConstantBufferValues(uint8_t* destination, const GpuProgramUniforms& uniforms,
                                        const uint8_t* builtinValues, const uint8_t* stream)
{
    const std::vector<GpuProgramConstantBuffer>& buffers = uniforms.GetConstantBuffers();
    // With no constants there is nothing to consume, and the textures start where the stream does.
    if (buffers.empty() || buffers[0].valueParams.empty())
        return stream;
    // The built-in table: kShaderVecCount vectors of 16 bytes, then the matrices of 64.
    constexpr uint32_t kMatrixTableOffset = 118 * 16;
    for (const GpuProgramValueParam& param : buffers[0].valueParams)
    {
        const bool vector = param.rows == 1;
        float values[16] = {};
        if (stream)
        {
            if (vector)
            {
                // A vector takes 16 bytes in the stream whatever its column count; only `cols` of
                // its values are written below.
                std::memcpy(values, stream, 16);
                stream += 16;
            }
            else
            {
                int32_t count = 0;
                std::memcpy(&count, stream, 4);
                // The clamp keeps the copy inside `values`, and floats the stream does not supply
                // stay zero. A full matrix moves the stream on by 4 + 64 = 68 bytes.
                count = std::clamp(count, 0, 16);
                std::memcpy(values, stream + 4, size_t(count) * 4);
                stream += 4 + size_t(count) * 4;
            }
        }
        else if (builtinValues)
        {
            // The tag bit of a built-in's name id drops out of the 32-bit product.
            const uint32_t index = uint32_t(param.name);
            // The vector with index 3 lies at byte 48, the matrix with index 2 at 1888 + 128 =
            // 2016.
            std::memcpy(values, builtinValues + (vector ? 16u * index : kMatrixTableOffset + 64u * index),
                        vector ? 16 : 64);
        }
        WriteConstantValue(destination, param.dataType, param.location, values, vector ? param.cols : 16);
    }
    return stream;
}

void FloatsToHalves(int count, const float* source, uint16_t* destination)
{
    // The tables are built once, on the first call.
    static const GpuProgramMetalHalfTables tables;
    for (int i = 0; i < count; ++i)
    {
        uint32_t bits;
        std::memcpy(&bits, &source[i], 4);
        const uint32_t exponent = (bits >> 23) & 0xFF;
        const uint32_t mantissa = bits & 0x7FFFFF;
        // The sign moves from bit 31 to bit 15. For -1.5 the base 0x3C00 with the sign is 0xBC00,
        // and the mantissa 0x400000 >> 13 = 0x200 makes it 0xBE00.
        uint16_t half = uint16_t(((bits >> 16) & 0x8000) | tables.base[exponent]);
        const int shift = tables.shift[exponent];
        if (shift < 24)
            half = uint16_t(half + (mantissa >> shift));
        // A NaN whose set bits are all among the lower 13 would otherwise lose them in the shift
        // and turn into infinity.
        if (exponent == 255 && mantissa)
            half |= 0x200; // a NaN stays one
        destination[i] = half;
    }
}

void GpuProgramMetal::Apply(GfxDeviceMetal& device, const GpuProgramUniforms& uniforms, const uint8_t* stream)
{
    const uint8_t* rest = CopyConstantBufferValues(device.GetConstantRing().StageData(m_Stage), uniforms,
                                                   reinterpret_cast<const uint8_t*>(&device.GetBuiltinParamValues()),
                                                   stream);
    // This is null only for a null stream: the constants then came from the built-in table, and
    // there are no texture records to read.
    if (rest == nullptr)
        return;
    const bool fragment = m_Stage == kStageFragment;
    for (const GpuProgramTextureParam& param : uniforms.GetTextureParams())
    {
        TexEnvBindingRecord record;
        // Records follow the order of the texture parameters, one for each, so each is consumed
        // even when its transform is not set. The copy avoids reading the byte stream through a
        // pointer that may be misaligned.
        std::memcpy(&record, rest, sizeof record);
        rest += sizeof record;
        // The low four bits are the dimension, the next four and bit 8 go to the transform: 0x132
        // gives dimension 2, then 3 and true.
        const TextureDimension dim = TextureDimension(record.flags & 0xF);
        device.SetTexture(ShaderType(m_Stage), param.location, param.samplerUnit, TextureID(record.textureID), dim,
                          fragment ? record.mipBias : 0.0f);
        if (fragment && param.location >= 0 && param.location < GfxDeviceMetal::kTextureUnits)
            device.SetTextureTransform(param.location, dim, (record.flags >> 4) & 0xF, (record.flags & 0x100) != 0,
                                       record.matrix);
    }
}

void WriteVectorConstantMetal(uint8_t* destination, int dataType, int offset, const float values[4], int count)
{
    // The source holds four floats, so a larger count must not reach the copy.
    count = std::clamp(count, 0, 4);
    switch (dataType)
    {
    case 0:
    case 3:
    case 4: WriteConstantValue(destination, dataType, offset, values, count); break;
    default: WriteConstantValue(destination, 1, offset, values, count); break;
    }
}

void WriteMatrixConstantMetal(uint8_t* destination, int dataType, int offset, const float values[16])
{
    WriteConstantValue(destination, dataType == 0 ? 0 : 3, offset, values, 16);
}

void ApplyPendingPropertiesMetal(GfxDeviceMetal& device, bool stageHasProgram, const GpuProgramUniforms* uniforms,
                                 int stage)
{
    const std::vector<Vector4f>& values = device.GetMaterialPropertyValues();
    if (!stageHasProgram || uniforms == nullptr || values.empty())
        return;
    const std::vector<int32_t>& names = device.GetMaterialPropertyNames();
    const std::vector<int32_t>& dims = device.GetMaterialPropertyTextureDims();
    uint8_t* block = device.GetConstantRing().StageData(stage);
    // The property lists run in parallel, entry i of each describing one value; a missing
    // dimension counts as 0, a plain value.
    for (size_t i = 0; i < values.size() && i < names.size(); ++i)
    {
        const int dimension = i < dims.size() ? dims[i] : 0;
        if (dimension > 0)
        {
            if (const GpuProgramTextureParam* param = uniforms->FindTextureParam(names[i], dimension))
            {
                int32_t id = 0;
                // The texture id is stored as raw integer bits in x, so it is copied and not
                // converted from float.
                std::memcpy(&id, &values[i].x, 4);
                device.SetTexture(ShaderType(stage), param->location, param->samplerUnit, TextureID(id),
                                  TextureDimension(dimension), std::numeric_limits<float>::infinity());
            }
            continue;
        }
        const GpuProgramValueParam* param = uniforms->FindValueParam(names[i], nullptr);
        // A matrix came as four columns under one name.
        if (i + 3 < values.size() && i + 3 < names.size() && names[i + 1] == names[i] && names[i + 2] == names[i] &&
            names[i + 3] == names[i])
        {
            if (param != nullptr && param->rows == 4 && param->cols == 4)
            {
                float columns[16];
                // Reads all four columns through the first, relying on Vector4f being four packed
                // floats and the vector being contiguous.
                std::memcpy(columns, &values[i], sizeof columns);
                WriteMatrixConstantMetal(block, param->dataType, param->location, columns);
            }
            // Together with the loop's own step this passes all four columns, also when no matrix
            // parameter matched, so they are not taken for single vectors.
            i += 3;
            continue;
        }
        // A lone vector is not written into a matrix parameter of the same name.
        if (param == nullptr || param->rows != 1)
            continue;
        const float v[4] = {values[i].x, values[i].y, values[i].z, values[i].w};
        WriteVectorConstantMetal(block, param->dataType, param->location, v, param->cols);
    }
}
