#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The subset of the Metal shading language the engine writes (generated fixed-function programs and the data
// builder's translated programs), turned into Vulkan GLSL, one text per entry point. Resources keep their Metal
// indices: stage buffer b, texture t and sampler s become descriptor bindings of set 0 (MetalShaderBinding), and
// constant buffers keep the Metal struct layout (float3 takes 16 bytes, half is 16-bit; bool takes 4 bytes, as
// the engine writes it). Text outside the subset is an error with its line and reason, never a crash.

enum class MetalShaderStage
{
    kVertex = 1,
    kFragment = 2,
};

enum class MetalShaderResourceKind
{
    kBuffer,
    kTexture,
    kSampler,
};

enum class MetalShaderTextureKind
{
    k2D,
    kCube,
    k3D,
    kDepth2D,
};

// A buffer's byte offset is not part of its descriptor: the shader reads it from a push constant word, so a draw
// that only moves a buffer's offset pushes one word. Each stage has half of the words, its buffers in order.
constexpr int kMetalShaderOffsetWords = 32;

// Descriptor binding of a stage's resource of a kind and Metal index.
int MetalShaderBinding(MetalShaderStage stage, MetalShaderResourceKind kind, int index);

struct MetalShaderResource
{
    MetalShaderResourceKind kind = MetalShaderResourceKind::kBuffer;
    int index = 0;
    int binding = 0;
    MetalShaderTextureKind textureKind = MetalShaderTextureKind::k2D;
    // Bytes a constant buffer's struct takes.
    uint32_t size = 0;
    // For a buffer: the push constant word that holds its byte offset.
    int offsetWord = -1;
};

// A value passed between the stages, matched by name when a pipeline is made.
struct MetalShaderVarying
{
    std::string name;
    // Location in the compiled text; a pipeline moves fragment inputs to their vertex output's.
    int location = 0;
    // The GLSL variable that carries it.
    std::string variable;
};

struct MetalShaderAttribute
{
    int index = 0; // [[attribute(n)]], also the location
    std::string name;
};

struct MetalTranslatedEntry
{
    std::string name;
    MetalShaderStage stage = MetalShaderStage::kVertex;
    std::string glsl;
    std::vector<MetalShaderAttribute> attributes;
    // Vertex outputs, or fragment inputs.
    std::vector<MetalShaderVarying> varyings;
    std::vector<int> colorOutputs;
    std::vector<MetalShaderResource> resources;
};

struct MetalShaderDiagnostic
{
    int line = 0;
    int column = 0;
    std::string message;
};

struct MetalTranslation
{
    std::vector<MetalTranslatedEntry> entries;
    std::vector<MetalShaderDiagnostic> errors;
    bool Succeeded() const { return errors.empty(); }
    // "program_source:LINE:COLUMN: error: REASON" lines, the way the platform's compiler words them.
    std::string FormatErrors() const;
};

MetalTranslation TranslateMetalShaderSource(const std::string& source);
