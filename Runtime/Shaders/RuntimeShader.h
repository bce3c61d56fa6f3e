#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"

struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct DeviceStencilState;
struct TextureCombinersHandle;
class Object;
class Shader;
// The shaders a shader used while it was built (its m_Dependencies).
using ShaderDependencies = std::vector<PPtr<Shader>>;

// The runtime form of a shader: sub-shaders of passes, each pass with its render state and programs.
namespace Tintora
{
class Program;
class PropertySheet;
class SubProgram;

// A state value: the literal, or (property not -1) the float the property holds when the state is resolved.
struct FloatRef
{
    float value = 0;
    int property = -1;
};

// Four components, or (property not -1) one whole vector property.
struct ColorRef
{
    FloatRef components[4];
    int property = -1;
};

struct StencilOpRef
{
    FloatRef comp{8, -1};
    FloatRef pass;
    FloatRef fail;
    FloatRef zFail;
};

// Lets the devices read the stages of passes without programs (their combiners and constant colours).
void InstallTextureStageReader();

float ResolveFloat(const FloatRef& ref, const PropertySheet& props);
void ResolveColor(const ColorRef& ref, const PropertySheet& props, float out[4]);

// A fixed-function texture stage of a pass without programs.
struct TextureBinding
{
    int texture = -1;
    int matrix = -1;
    uint32_t colorCombiner = 0x01010000;
    uint32_t alphaCombiner = 0x01050004;
    ColorRef constantColor;
    bool hasConstantColor = false;
};

// The render state of a pass and its program slots, with the device state objects cached per key.
class ShaderState
{
public:
    struct DeviceStates
    {
        uint32_t key;
        const DeviceBlendState* blend;
        const DeviceDepthState* depth;
        const DeviceRasterState* raster;
        const DeviceStencilState* stencil;
    };

    ShaderState();
    ~ShaderState();
    ShaderState(const ShaderState&) = delete;
    ShaderState& operator=(const ShaderState&) = delete;

    void ReleasePrograms();
    // Stores and retains a usable program and returns its channel mask; an unusable one marks the state invalid.
    uint32_t SetProgram(int type, Program* program);
    Program* GetProgram(int type) const { return programs[type]; }
    bool IsSupported() const;
    void CollectPropertyHandles(const PropertySheet& defaults, std::vector<int>& stateProperties);
    const DeviceStates& GetDeviceStates(uint32_t key, const PropertySheet& props);
    // Sets fog, programs, lighting, colour and the four state objects for a draw; the vertex program's channels.
    const VertexChannelMap* Apply(uint32_t key, const PropertySheet& props, const Object* drawn);
    const std::vector<DeviceStates>& GetCachedStates() const { return deviceStates; }

    std::vector<DeviceStates> deviceStates;
    FloatRef alphaTestReference;
    FloatRef shininess;
    ColorRef color;
    ColorRef diffuse, ambient, specular, emission;
    FloatRef stencilReference;
    bool lightingOn = false;
    bool separateSpecular = false;
    FloatRef fogStart, fogEnd{1, -1}, fogDensity{1, -1};
    ColorRef fogColor;
    int fogMode = -1;
    int colorMaterial = 0;
    Program* programs[6] = {};
    bool invalidProgram = false;
    std::vector<int> propertyHandles;
    bool hasPropertyRefs = false;
    // Blend, depth and raster start at 0; the builder copies the parsed values.
    FloatRef srcBlend, dstBlend, srcBlendAlpha, dstBlendAlpha, blendOp, blendOpAlpha;
    FloatRef colorMask, alphaTestFunc, alphaToMask;
    FloatRef zWrite, zTest;
    FloatRef cull, offsetUnits, offsetFactor;
    FloatRef stencilReadMask{255, -1}, stencilWriteMask{255, -1};
    // General, front, back.
    StencilOpRef stencil[3];
};

// Light modes of the LightMode pass tag.
enum LightMode
{
    kLightModeAlways = 0,
    kLightModeVertex = 1,
    kLightModeVertexLM = 2,
    kLightModeVertexLMRGBM = 3,
    kLightModeForwardBase = 4,
    kLightModeForwardAdd = 5,
    kLightModePrepassBase = 6,
    kLightModePrepassFinal = 7,
    kLightModeShadowCaster = 8,
    kLightModeShadowCollector = 9,
};

enum PassKind
{
    kPassNormal = 0,
    kPassUse = 1,
    kPassGrab = 2,
};

// One draw set-up of a sub-shader; shared by reference count between sub-shaders (fallbacks, UsePass).
class Pass
{
public:
    explicit Pass(int kind);
    void Retain() { ++m_RefCount; }
    void Release();
    int GetRefCount() const { return m_RefCount; }

    int ComputeLightMode();
    bool IsSupported(const PropertySheet& defaults);
    // Completes the pass's channel bindings (derived from its state when it binds none) and returns the vertex
    // channels it reads.
    uint32_t GetChannelNeeds(const PropertySheet& props);
    // The channel map to draw with; null for grab passes.
    const VertexChannelMap* ApplyPass(uint32_t key, const PropertySheet& props, const Object* drawn);
    void ReleasePrograms();

    ShaderState& GetState() { return m_State; }
    const ShaderState& GetState() const { return m_State; }
    int GetLightMode() const { return int(options >> 16); }
    // The sorted ordinary property handles the pass reads.
    bool UsesProperty(int name) const;
    void AddPropertyUse(int name);

    VertexChannelMap channels;
    uint32_t programChannelMask = 0;
    std::string name;
    int kind;
    std::vector<TextureBinding> textureStages;
    TextureCombinersHandle* combiners = nullptr;
    uint32_t options = 0;
    std::map<int, int> tags;
    int grabTextureName = -1;
    std::vector<int> propertyUses;

private:
    ~Pass();

    ShaderState m_State;
    int m_RefCount = 1;
};

class SubShader
{
public:
    SubShader() = default;
    ~SubShader();
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;

    static SubShader* Clone(const SubShader& source);
    void AddPass(Pass* pass);
    void AppendPassesNamed(const std::string& passName, std::vector<Pass*>& destination) const;
    int FindPassWithLightMode(int lightMode) const;
    void ComputeChannelMask(const PropertySheet& defaults);
    bool IsSupported(const PropertySheet& defaults);
    void AnalyzeTags();
    int GetTag(int name) const;

    std::vector<Pass*> passes;
    int validPassCount = 0;
    std::map<int, int> tags;
    uint32_t channelMask = 0;
    int lod = 0;
    uint32_t lightModeFlags = 0;
    bool hasForwardAddPass = false;
    bool forwardAddSupportsShadows = false;
    bool onlyShadowPassesLeft = false;
    bool castsShadows = true;
    int shadowCasterPass = -1;
    int shadowCollectorPass = -1;
    int queue = -1;
};

class RuntimeShader
{
public:
    RuntimeShader();
    ~RuntimeShader();
    RuntimeShader(const RuntimeShader&) = delete;
    RuntimeShader& operator=(const RuntimeShader&) = delete;

    int GetTag(int name, bool activeOnly) const;
    int GetQueue(int subShader) const;
    PropertySheet* MakeDefaultProperties() const;
    void SetMaximumLOD(int lod);
    int GetMaximumLOD() const { return maximumLOD; }
    void SelectActiveSubShader();
    const std::string* FindDependency(const std::string& dependencyName) const;
    // The dependency list is the building shader's; baked is its baked flag.
    void ResolveFallback(ShaderDependencies& dependencies, bool baked);
    void ResolveDependencies(ShaderDependencies& dependencies, bool baked);
    void CreateDeviceStates(uint32_t key, const PropertySheet& props);
    void ReleasePassPrograms();

    SubShader& GetActiveSubShader() const { return *subShaders[size_t(activeSubShader)]; }
    int GetSubShaderCount() const { return int(subShaders.size()); }

    std::vector<SubShader*> subShaders;
    int lightModeSubShader[4] = {-1, -1, -1, -1};
    int activeSubShader = 0;
    int queue = 2000;
    int maximumLOD = -1;
    bool ignoreProjector = false;
    std::vector<int> stateProperties;
    PropertySheet* defaultProperties = nullptr;
    std::string customEditor;
    std::string fallbackName;
    std::vector<std::pair<std::string, std::string>> dependencies;
};

// The queue of a Queue tag value ("Transparent+1" 3001); false for a value no queue name accepts.
bool ParseRenderQueue(const std::string& value, int* queue);

// The global flag that lets passes set stencil state (the light pre-pass turns it off).
void SetPassesSetStencil(bool enabled);
bool GetPassesSetStencil();

// Grab passes copy the current target into temporary render textures that later passes sample. The render
// loop gives them back after each camera; ForgetGrabPassTextures drops them without giving them back, once the
// whole temporary pool was emptied.
void ApplyGrabPass(int grabTextureName);
void ReleaseGrabPassTextures();
void ForgetGrabPassTextures();
} // namespace Tintora
