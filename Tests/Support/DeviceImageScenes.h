#pragma once

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Tests/Support/GLESDeviceFixture.h"

// The scenes of the device image tests, drawn through any threadable device (the GLES devices themselves, or the
// threaded device's client over them) into the current 64x64 target, each compared with its reference:
// "gles2-clear", "gles2-triangle", "gles2-textured-quad" and "gles2-fog-linear", "-exp", "-exp2".

// A value block for programs without values.
inline std::vector<uint8_t> NoSceneValues()
{
    return std::vector<uint8_t>(1, 0);
}

// Binds a program (in the vertex slot) with its value block for the next draws.
inline void BindSceneProgram(GfxThreadableDevice& device, GpuProgram& program, const GpuProgramParameters& params,
                             const std::vector<uint8_t>& values)
{
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* paramsArray[kShaderTypeCount] = {};
    const uint8_t* buffers[kShaderTypeCount] = {};
    programs[kShaderVertex] = &program;
    paramsArray[kShaderVertex] = &params;
    buffers[kShaderVertex] = values.data();
    device.SetShaders(programs, paramsArray, buffers);
}

inline void ClearScene(GfxDevice& device, float r, float g, float b)
{
    const float color[4] = {r, g, b, 1.0f};
    device.Clear(kGfxClearAll, color, 1.0f, 0);
}

// Red, green and blue corners over dark grey ("gles2-triangle"); the program is kColorProgram.
inline void DrawTriangleScene(GfxThreadableDevice& device, GpuProgram& program, const GpuProgramParameters& params)
{
    const std::vector<TestVertex> vertices = {{-0.8f, -0.8f, 0, 255, 0, 0, 255, 0, 0},
                                              {0.8f, -0.8f, 0, 0, 255, 0, 255, 0, 0},
                                              {0.0f, 0.8f, 0, 0, 0, 255, 255, 0, 0}};
    const std::vector<uint16_t> indices = {0, 1, 2};
    VBO* mesh = MakeTestMesh(device, vertices, indices);
    ClearScene(device, 0.1f, 0.1f, 0.1f);
    BindSceneProgram(device, program, params, NoSceneValues());
    mesh->DrawVBO(*params.GetChannelMap(), 0, 3, kPrimitiveTriangles, 0, 3);
    device.DeleteVBO(mesh);
}

// A 4x4 checker of red and white, nearest-filtered on a quad, tinted by (1, 1, 0.5) through the program's value
// block ("gles2-textured-quad"); the program is kTexturedProgram. The texture is the caller's to delete.
inline TextureID DrawTexturedQuadScene(GfxThreadableDevice& device, GpuProgram& program,
                                       const GpuProgramParameters& params)
{
    std::vector<uint8_t> texels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const bool red = (x + y) % 2 == 0;
            texels.insert(texels.end(), {255, uint8_t(red ? 0 : 255), uint8_t(red ? 0 : 255), 255});
        }
    const TextureID texture = device.CreateTextureID();
    device.UploadTexture2D(texture, kTexDim2D, texels.data(), int(texels.size()), 4, 4, TextureFormat::RGBA32, 1, 0, 0,
                           0, 0);
    device.SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false, 0);
    const std::vector<TestVertex> vertices = {{-0.75f, -0.75f, 0, 255, 255, 255, 255, 0, 0},
                                              {0.75f, -0.75f, 0, 255, 255, 255, 255, 1, 0},
                                              {0.75f, 0.75f, 0, 255, 255, 255, 255, 1, 1},
                                              {-0.75f, 0.75f, 0, 255, 255, 255, 255, 0, 1}};
    const std::vector<uint16_t> indices = {0, 1, 2, 3};
    VBO* mesh = MakeTestMesh(device, vertices, indices);
    // The value block: the tint (16 bytes), then the texture binding (80 bytes).
    std::vector<uint8_t> values(size_t(params.GetUniforms()->GetValueSize()));
    const float tint[4] = {1.0f, 1.0f, 0.5f, 1.0f};
    std::memcpy(values.data(), tint, sizeof tint);
    TexEnvBindingRecord binding;
    binding.textureID = texture.m_ID;
    binding.flags = uint16_t(kTexDim2D | 0x100);
    std::memcpy(binding.matrix, Matrix4x4f::identity.GetPtr(), sizeof binding.matrix);
    std::memcpy(values.data() + 16, &binding, sizeof binding);
    ClearScene(device, 0.0f, 0.0f, 0.0f);
    BindSceneProgram(device, program, params, values);
    mesh->DrawVBO(*params.GetChannelMap(), 0, 4, kPrimitiveQuads, 0, 4);
    device.DeleteVBO(mesh);
    return texture;
}

// A yellow quad whose depth runs from 0 on the left to 1 on the right, fogged towards blue in the mode
// ("gles2-fog-linear", "-exp", "-exp2"), drawn with the fog variant's parameters that PrepareFogVariant filled.
inline void DrawFogScene(GfxThreadableDevice& device, GpuProgram& program, const GpuProgramParameters& channelParams,
                         const GpuProgramParameters& fogParams, int mode)
{
    GfxFogParams fog;
    fog.mode = mode;
    fog.color[2] = fog.color[3] = 1.0f;
    fog.start = 0.0f;
    fog.end = 1.0f;
    fog.density = 1.5f;
    device.EnableFog(fog);
    const std::vector<TestVertex> vertices = {{-1, -1, 0, 255, 255, 0, 255, 0, 0},
                                              {1, -1, 1, 255, 255, 0, 255, 0, 0},
                                              {1, 1, 1, 255, 255, 0, 255, 0, 0},
                                              {-1, 1, 0, 255, 255, 0, 255, 0, 0}};
    const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
    VBO* mesh = MakeTestMesh(device, vertices, indices);
    ClearScene(device, 0, 0, 0);
    BindSceneProgram(device, program, fogParams, NoSceneValues());
    mesh->DrawVBO(*channelParams.GetChannelMap(), 0, 6, kPrimitiveTriangles, 0, 4);
    device.DeleteVBO(mesh);
}

inline const char* FogSceneReference(int mode)
{
    static const char* const kNames[] = {"", "gles2-fog-linear", "gles2-fog-exp", "gles2-fog-exp2"};
    return mode >= 1 && mode <= 3 ? kNames[mode] : "";
}
