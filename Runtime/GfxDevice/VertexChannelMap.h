#pragma once

#include <cstdint>

// Shader inputs as the shader runtime numbers them; the GLES attribute binding feeds 1 vertex, 2 colour,
// 3 normal and 5 to 12 the texture coordinates.
enum ShaderInput
{
    kShaderInputNone = 0,
    kShaderInputVertex = 1,
    kShaderInputColor = 2,
    kShaderInputNormal = 3,
    kShaderInputTexCoord0 = 5,
    kShaderInputTexCoord1 = 6,
    kShaderInputTexCoord2 = 7,
    kShaderInputTexCoord7 = 12,
    kShaderInputCount = 29,
};

// Which vertex channel feeds each shader input of a pass.
struct VertexChannelMap
{
    static constexpr uint8_t kUnbound = 255;

    uint32_t targetMap = 0; // bit t: shader input t is bound
    uint32_t sourceMap = 0; // bit c: vertex channel c was ever bound
    uint8_t channels[kShaderInputCount];
    bool isDefault = true; // every binding is one of the default pairs

    VertexChannelMap();

    // Input 0 records only the source channel, and is never a default pair.
    void Bind(int channel, int input);
    void Unbind(int input);
    void UpdateDefaultLayout();
    bool ReadsPositions() const { return (sourceMap & 1u) != 0; }

    bool operator==(const VertexChannelMap& other) const;
    bool operator!=(const VertexChannelMap& other) const { return !(*this == other); }
};

// The default shader input of a vertex channel, or -1.
int GetDefaultShaderInput(int channel);

// "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT" in any letter case -> 0 to 5; -1 otherwise.
int VertexChannelFromSemantic(const char* name);
