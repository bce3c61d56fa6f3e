/*
 * Turns the device's fixed-function state into a pair of compiled Metal programs for a draw.
 * GetFixedFunctionProgramsMetal runs the whole path: the state is gathered and reduced to a key,
 * the key is looked up in a vertex and a fragment cache, and the pair found is put on the device
 * together with the uniform descriptions of both stages. What the caches lack is generated as
 * text, compiled and stored under the key before it is returned.
 */
#include "Runtime/Metal/FixedFunctionMetal.h"

#include <algorithm>
#include <map>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Metal/GfxDeviceMetal.h"
#include "Runtime/Metal/GpuProgramMetal.h"
#include "Runtime/Utilities/VertexChannels.h"

// The caches of generated programs. They live as long as the process: their programs are shared by every draw
// of their key and hold nothing of a device but compiled code.

namespace
{
using FixedFunctionMetalVertexCache = std::map<FixedFunctionKey, GpuProgramMetal*, FixedFunctionMetal::VertexKeyLess>;
using FixedFunctionMetalFragmentCache =
    std::map<FixedFunctionKey, GpuProgramMetal*, FixedFunctionMetal::FragmentKeyLess>;

// The map is allocated once and not deleted, so no destructor runs at process exit while a program
// might still be in use.
FixedFunctionMetalVertexCache& FixedFunctionMetalVertexPrograms()
{
    static FixedFunctionMetalVertexCache* cache = new FixedFunctionMetalVertexCache;
    return *cache;
}

FixedFunctionMetalFragmentCache& FixedFunctionMetalFragmentPrograms()
{
    static FixedFunctionMetalFragmentCache* cache = new FixedFunctionMetalFragmentCache;
    return *cache;
}

// These must match the function names written into the generated text. They differ from each other
// because both functions can sit in one library.
constexpr const char* kFixedFunctionMetalVertexEntry = "ffpMtlVProgMain";
constexpr const char* kFixedFunctionMetalFragmentEntry = "ffpMtlFShaderMain";
} // namespace

namespace FixedFunctionMetal
{
GpuProgramUniforms& GetFixedFunctionUniformsMetal(int stage)
{
    // The lambda runs on the first call only and fills both descriptions together, vertex at index
    // 0 and fragment at 1.
    static GpuProgramUniforms* descriptions = [] {
        GpuProgramUniforms* both = new GpuProgramUniforms[2];
        InitFixedFunctionUniformsMetal(both[0], both[1]);
        return both;
    }();
    return descriptions[stage == 1 ? 0 : 1];
}

Programs FindFixedFunctionProgramsMetal(const FixedFunctionKey& key)
{
    FixedFunctionMetalVertexCache& vertexCache = FixedFunctionMetalVertexPrograms();
    FixedFunctionMetalFragmentCache& fragmentCache = FixedFunctionMetalFragmentPrograms();
    auto vertex = vertexCache.find(key);
    auto fragment = fragmentCache.find(key);
    // The two caches compare different fields, so a key can be new to one and known to the other.
    // A state that differs from an earlier one only in its alpha test finds its vertex program and
    // needs just a new fragment program.
    if (vertex == vertexCache.end() && fragment == fragmentCache.end())
    {
        GpuProgramMetal* vertexProgram = nullptr;
        GpuProgramMetal* fragmentProgram = nullptr;
        if (MetalLibrary* library = CompileMetalLibrary(GenerateFixedFunctionSourceMetal(key)))
        {
            vertexProgram = CreateGpuProgramMetalFromLibrary(1, *library, kFixedFunctionMetalVertexEntry);
            fragmentProgram = CreateGpuProgramMetalFromLibrary(2, *library, kFixedFunctionMetalFragmentEntry);
            library->Release();
        }
        // Null results are stored as well. The next lookup then finds an entry and does not
        // compile the failing text again on every draw.
        vertex = vertexCache.emplace(key, vertexProgram).first;
        fragment = fragmentCache.emplace(key, fragmentProgram).first;
    }
    else if (fragment == fragmentCache.end())
        fragment = fragmentCache
                       .emplace(key, CreateGpuProgramMetalFromSource(2, GenerateFixedFunctionFragmentSourceMetal(key),
                                                                     kFixedFunctionMetalFragmentEntry))
                       .first;
    else if (vertex == vertexCache.end())
        vertex = vertexCache
                     .emplace(key, CreateGpuProgramMetalFromSource(1, GenerateFixedFunctionVertexSourceMetal(key),
                                                                   kFixedFunctionMetalVertexEntry))
                     .first;
    return {vertex->second, fragment->second};
}

FixedFunctionKey BuildFixedFunctionKeyMetal(const GfxDeviceMetal& device, const VertexChannelMap& channels)
{
    State state;
    state.lighting = device.m_Lighting;
    state.separateSpecular = device.m_SeparateSpecular;
    state.colorMaterial = device.m_ColorMaterial;
    // With lighting off the count is 0, so enabled lights that have no effect do not reach the
    // state.
    state.lightCount = device.m_Lighting ? device.m_EnabledLights : 0;
    for (int i = 0; i < GfxDeviceMetal::kMaxLights; ++i)
        state.lightTypes[i] = device.m_LightTypes[i];
    state.unitCount = device.m_ActiveUnitCount;
    // Units past the active count keep the defaults of State::Unit, among them an identity matrix.
    for (int i = 0; i < std::min(device.m_ActiveUnitCount, int(GfxDeviceMetal::kTextureUnits)); ++i)
    {
        const MetalTextureUnit& unit = device.m_TextureUnits[i];
        State::Unit& out = state.units[i];
        out.colorCombiner = uint32_t(unit.colorCombine);
        out.alphaCombiner = uint32_t(unit.alphaCombine);
        out.texGen = unit.texGen == 255 ? 0 : unit.texGen;
        out.dimension = unit.dimension;
        out.identityMatrix = unit.identityMatrix;
        out.projected = unit.projected;
    }
    // A negative fog mode becomes 0, the value for no fog; a mode of 2 stays 2.
    state.fogMode = std::max(0, int(device.GetFogParams().mode));
    state.alphaTest = device.m_BlendState ? device.m_BlendState->sourceState.alphaTest : 0;
    state.vertexColors = device.m_VertexColorsPresent;
    // Only a normal at the normal input is read as one: the layout numbers a generated program's inputs by their
    // semantics, so a normal feeding another input would read whatever stands where the normal would.
    state.normals = channels.channels[kShaderInputNormal] == kVertexChannelNormal;
    return BuildKey(state);
}

bool GetFixedFunctionProgramsMetal(GfxDeviceMetal& device, const VertexChannelMap& channels)
{
    const Programs programs = FindFixedFunctionProgramsMetal(BuildFixedFunctionKeyMetal(device, channels));
    // The device is changed only once both programs exist, so a failed draw leaves its program and
    // uniform slots as they were. Slots 1 and 2 follow the stage numbers, vertex and fragment.
    if (programs.vertex == nullptr || programs.fragment == nullptr)
        return false;
    device.m_DrawPrograms[1] = programs.vertex;
    device.m_DrawPrograms[2] = programs.fragment;
    device.m_DrawUniforms[1] = &GetFixedFunctionUniformsMetal(1);
    device.m_DrawUniforms[2] = &GetFixedFunctionUniformsMetal(2);
    return true;
}
} // namespace FixedFunctionMetal
