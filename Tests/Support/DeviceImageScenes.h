#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Tests/Support/TestMesh.h"

// The scenes of the device image tests, drawn through any threadable device (the GLES devices themselves, the
// threaded device's client over them, or the Metal device) into the current 64x64 target, each compared with its
// reference: "gles2-clear", "gles2-triangle", "gles2-textured-quad", "gles2-fog-linear", "-exp", "-exp2" and the
// fixed-function ones, "gles2-ff-textured", "gles2-ff-lit" and "gles2-ff-fog".

// A scene's program as the device takes it: the GLES devices' one text in the vertex slot, or a device's stages
// in their own slots. The scene's value block goes to `valueStage`; the mesh is drawn with `channels`.
struct SceneProgram
{
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    ShaderType valueStage = kShaderVertex;
    const VertexChannelMap* channels = nullptr;

    int ValueSize() const { return params[valueStage]->GetUniforms()->GetValueSize(); }
};

// A zeroed value block of the size the program reads.
inline std::vector<uint8_t> ZeroSceneValues(const SceneProgram& program)
{
    return std::vector<uint8_t>(size_t(std::max(1, program.ValueSize())), 0);
}

// A program of one text holding both stages, bound in the vertex slot.
inline SceneProgram OneTextSceneProgram(GpuProgram& program, const GpuProgramParameters& params)
{
    SceneProgram scene;
    scene.programs[kShaderVertex] = &program;
    scene.params[kShaderVertex] = &params;
    scene.channels = params.GetChannelMap();
    return scene;
}

// Binds a scene's program with its value block for the next draws.
inline void BindSceneProgram(GfxThreadableDevice& device, const SceneProgram& program,
                             const std::vector<uint8_t>& values)
{
    const uint8_t* buffers[kShaderTypeCount] = {};
    buffers[program.valueStage] = values.data();
    device.SetShaders(program.programs, program.params, buffers);
}

// Binds a program (in the vertex slot) with its value block for the next draws.
inline void BindSceneProgram(GfxThreadableDevice& device, GpuProgram& program, const GpuProgramParameters& params,
                             const std::vector<uint8_t>& values)
{
    BindSceneProgram(device, OneTextSceneProgram(program, params), values);
}

// The full-target quad (two triangles, texture coordinates 0 to 1) and the triangle of "gles2-triangle", as the
// render-texture scenes draw them.
inline VBO* MakeQuadSceneMesh(GfxDevice& device)
{
    const std::vector<TestVertex> vertices = {{-1, -1, 0, 255, 255, 255, 255, 0, 0},
                                              {1, -1, 0, 255, 255, 255, 255, 1, 0},
                                              {1, 1, 0, 255, 255, 255, 255, 1, 1},
                                              {-1, 1, 0, 255, 255, 255, 255, 0, 1}};
    return MakeTestMesh(device, vertices, {0, 1, 2, 0, 2, 3});
}
inline VBO* MakeTriangleSceneMesh(GfxDevice& device)
{
    const std::vector<TestVertex> vertices = {{-0.8f, -0.8f, 0, 255, 0, 0, 255, 0, 0},
                                              {0.8f, -0.8f, 0, 0, 255, 0, 255, 0, 0},
                                              {0.0f, 0.8f, 0, 0, 0, 255, 255, 0, 0}};
    return MakeTestMesh(device, vertices, {0, 1, 2});
}

inline void ClearScene(GfxDevice& device, float r, float g, float b)
{
    const float color[4] = {r, g, b, 1.0f};
    device.Clear(kGfxClearAll, color, 1.0f, 0);
}

// Red, green and blue corners over dark grey ("gles2-triangle"); the program is kColorProgram.
inline void DrawTriangleScene(GfxThreadableDevice& device, const SceneProgram& program)
{
    VBO* mesh = MakeTriangleSceneMesh(device);
    ClearScene(device, 0.1f, 0.1f, 0.1f);
    BindSceneProgram(device, program, ZeroSceneValues(program));
    mesh->DrawVBO(*program.channels, 0, 3, kPrimitiveTriangles, 0, 3);
    device.DeleteVBO(mesh);
}

inline void DrawTriangleScene(GfxThreadableDevice& device, GpuProgram& program, const GpuProgramParameters& params)
{
    DrawTriangleScene(device, OneTextSceneProgram(program, params));
}

// A nearest-filtered 4x4 checker of white and (255, green, blue), that colour in the top-left corner.
inline TextureID MakeCheckerSceneTexture(GfxDevice& device, uint8_t green, uint8_t blue)
{
    std::vector<uint8_t> texels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const bool coloured = (x + y) % 2 == 0;
            texels.insert(texels.end(), {255, uint8_t(coloured ? green : 255), uint8_t(coloured ? blue : 255), 255});
        }
    const TextureID texture = device.CreateTextureID();
    device.UploadTexture2D(texture, kTexDim2D, texels.data(), int(texels.size()), 4, 4, TextureFormat::RGBA32, 1, 0, 0,
                           0, 0);
    device.SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false, 0);
    return texture;
}

// A 4x4 checker of red and white, nearest-filtered on a quad, tinted by (1, 1, 0.5) through the program's value
// block ("gles2-textured-quad"); the program is kTexturedProgram. The texture is the caller's to delete.
inline TextureID DrawTexturedQuadScene(GfxThreadableDevice& device, const SceneProgram& program)
{
    const TextureID texture = MakeCheckerSceneTexture(device, 0, 0);
    const std::vector<TestVertex> vertices = {{-0.75f, -0.75f, 0, 255, 255, 255, 255, 0, 0},
                                              {0.75f, -0.75f, 0, 255, 255, 255, 255, 1, 0},
                                              {0.75f, 0.75f, 0, 255, 255, 255, 255, 1, 1},
                                              {-0.75f, 0.75f, 0, 255, 255, 255, 255, 0, 1}};
    const std::vector<uint16_t> indices = {0, 1, 2, 3};
    VBO* mesh = MakeTestMesh(device, vertices, indices);
    // The value block: the tint (16 bytes), then the texture binding (80 bytes).
    std::vector<uint8_t> values(size_t(program.ValueSize()));
    const float tint[4] = {1.0f, 1.0f, 0.5f, 1.0f};
    std::memcpy(values.data(), tint, sizeof tint);
    TexEnvBindingRecord binding;
    binding.textureID = texture.m_ID;
    binding.flags = uint16_t(kTexDim2D | 0x100);
    std::memcpy(binding.matrix, Matrix4x4f::identity.GetPtr(), sizeof binding.matrix);
    std::memcpy(values.data() + 16, &binding, sizeof binding);
    ClearScene(device, 0.0f, 0.0f, 0.0f);
    BindSceneProgram(device, program, values);
    mesh->DrawVBO(*program.channels, 0, 4, kPrimitiveQuads, 0, 4);
    device.DeleteVBO(mesh);
    return texture;
}

inline TextureID DrawTexturedQuadScene(GfxThreadableDevice& device, GpuProgram& program,
                                       const GpuProgramParameters& params)
{
    return DrawTexturedQuadScene(device, OneTextSceneProgram(program, params));
}

// A yellow quad whose depth runs from 0 on the left to 1 on the right, fogged towards blue in the mode
// ("gles2-fog-linear", "-exp", "-exp2"). A device that patches fog in by itself draws it with its own program.
inline void DrawFogScene(GfxThreadableDevice& device, const SceneProgram& program, int mode)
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
    BindSceneProgram(device, program, ZeroSceneValues(program));
    mesh->DrawVBO(*program.channels, 0, 6, kPrimitiveTriangles, 0, 4);
    device.DeleteVBO(mesh);
}

// The GLES devices draw with the fog variant's parameters that PrepareFogVariant filled.
inline void DrawFogScene(GfxThreadableDevice& device, GpuProgram& program, const GpuProgramParameters& channelParams,
                         const GpuProgramParameters& fogParams, int mode)
{
    SceneProgram scene = OneTextSceneProgram(program, fogParams);
    scene.channels = channelParams.GetChannelMap();
    DrawFogScene(device, scene, mode);
}

inline const char* FogSceneReference(int mode)
{
    static const char* const kNames[] = {"", "gles2-fog-linear", "gles2-fog-exp", "gles2-fog-exp2"};
    return mode >= 1 && mode <= 3 ? kNames[mode] : "";
}

// The fixed-function scenes: a quad over most of the target in immediate mode; z runs from 0 on the left to 1 on
// the right, normals from facing the viewer to facing right, the colour from `left` to `right`.
inline void DrawFixedFunctionQuadScene(GfxDevice& device, const float left[4], const float right[4])
{
    device.ImmediateBegin(kPrimitiveQuads);
    const float corners[4][2] = {{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}};
    for (const auto& c : corners)
    {
        const bool isRight = c[0] > 0;
        const float* colour = isRight ? right : left;
        device.ImmediateColor(colour[0], colour[1], colour[2], colour[3]);
        device.ImmediateNormal(isRight ? 0.8f : 0.0f, 0.0f, isRight ? 0.6f : 1.0f);
        device.ImmediateTexCoordAll(c[0] > 0 ? 1.0f : 0.0f, c[1] > 0 ? 1.0f : 0.0f, 0.0f);
        device.ImmediateVertex(c[0], c[1], isRight ? 1.0f : 0.0f);
    }
    device.ImmediateEnd();
}

// The texture times the vertex colour, for colour and alpha.
inline constexpr uint32_t kSceneModulate = 0x01010103u;
inline const float kSceneWhite[4] = {1, 1, 1, 1};
inline const float kSceneCyan[4] = {0, 1, 1, 1};

// Sets `count` (0 or 1) fixed-function stages as a pass's stage descriptions do, the stage modulating the texture
// by the vertex colour, with the device's own combiner set-up.
inline void SetFixedFunctionStagesScene(GfxThreadableDevice& device, int count, TextureID texture)
{
    const TextureStageReader saved = GetTextureStageReader();
    TextureStageReader reader;
    reader.combiners = [](const Tintora::TextureBinding*, int, uint32_t& color, uint32_t& alpha)
    { color = alpha = kSceneModulate; };
    SetTextureStageReader(reader);
    TextureCombinersHandle combiners;
    combiners.count = count;
    TexEnvBindingRecord binding;
    binding.textureID = texture.m_ID;
    binding.flags = uint16_t(kTexDim2D | 0x100);
    std::memcpy(binding.matrix, Matrix4x4f::identity.GetPtr(), sizeof binding.matrix);
    const float white[1][4] = {{1, 1, 1, 1}};
    device.SetupTextureCombinerUnits(&combiners, &binding, white);
    SetTextureStageReader(saved);
}

// A 4x4 checker of orange and white on unit 0, modulated by the vertex colour; the texture is the caller's to
// delete.
inline TextureID BindFixedFunctionCheckerScene(GfxThreadableDevice& device)
{
    const TextureID texture = MakeCheckerSceneTexture(device, 128, 0);
    SetFixedFunctionStagesScene(device, 1, texture);
    return texture;
}

// "gles2-ff-textured": the checker modulated by white on the left and cyan on the right.
inline TextureID DrawFixedFunctionTexturedScene(GfxThreadableDevice& device)
{
    const TextureID texture = BindFixedFunctionCheckerScene(device);
    ClearScene(device, 0.1f, 0.1f, 0.1f);
    DrawFixedFunctionQuadScene(device, kSceneWhite, kSceneCyan);
    return texture;
}

// "gles2-ff-lit": an orange material under a directional light shining into the screen and a grey ambient.
inline void DrawFixedFunctionLitScene(GfxThreadableDevice& device)
{
    GfxMaterialParams material;
    const float diffuse[4] = {1.0f, 0.6f, 0.2f, 1.0f}, ambient[4] = {0.2f, 0.2f, 0.4f, 1.0f};
    std::memcpy(material.diffuse, diffuse, sizeof diffuse);
    std::memcpy(material.ambient, ambient, sizeof ambient);
    device.SetMaterial(material);
    GfxVertexLight light;
    light.type = kGfxLightDirectional;
    light.position[2] = -1.0f;
    light.color[0] = light.color[1] = light.color[2] = light.color[3] = 1.0f;
    device.SetLight(0, light);
    device.DisableLights(1);
    const float sky[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    device.SetAmbient(sky);
    device.SetFixedFunctionLighting(true, false, 0);
    SetFixedFunctionStagesScene(device, 0, TextureID());
    ClearScene(device, 0.1f, 0.1f, 0.1f);
    DrawFixedFunctionQuadScene(device, kSceneWhite, kSceneWhite);
}

// "gles2-ff-fog": the modulated checker under linear fog towards blue over the quad's depth.
inline TextureID DrawFixedFunctionFogScene(GfxThreadableDevice& device)
{
    const TextureID texture = BindFixedFunctionCheckerScene(device);
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.color[2] = fog.color[3] = 1.0f;
    fog.start = 0.0f;
    fog.end = 1.0f;
    device.EnableFog(fog);
    ClearScene(device, 0.1f, 0.1f, 0.1f);
    DrawFixedFunctionQuadScene(device, kSceneWhite, kSceneWhite);
    return texture;
}

// Sets a viewport on the 64x64 screen given from its bottom-left corner, flipped to the device's origin as the
// engine's rectangles are for a device whose targets start at the top.
inline void SetScreenViewportScene(GfxDevice& device, int x, int y, int width, int height)
{
    device.SetViewport(x, device.UsesBottomLeftRenderTargets() ? y : 64 - y - height, width, height);
}

// Draws a 2D texture's level 0, `side` texels square, texel for texel with its lower-left corner at (x, y) of the
// current 64x64 target, with a program that copies its one texture (whose binding is the value block's last
// 80 bytes) onto `quad` (MakeQuadSceneMesh).
inline void DrawTextureScene(GfxThreadableDevice& device, const SceneProgram& copy, VBO& quad, TextureID texture,
                             int side, int x, int y)
{
    device.SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false, 0);
    std::vector<uint8_t> values(size_t(copy.ValueSize()));
    TexEnvBindingRecord binding;
    binding.textureID = texture.m_ID;
    binding.flags = uint16_t(kTexDim2D | 0x100);
    std::memcpy(binding.matrix, Matrix4x4f::identity.GetPtr(), sizeof binding.matrix);
    std::memcpy(values.data() + values.size() - sizeof binding, &binding, sizeof binding);
    SetScreenViewportScene(device, x, y, side, side);
    BindSceneProgram(device, copy, values);
    quad.DrawVBO(*copy.channels, 0, 6, kPrimitiveTriangles, 0, 4);
    device.SetViewport(0, 0, 64, 64);
}

// The surfaces a render-texture scene draws into (the 32x32 render texture with its depth, and the screen) and
// its meshes.
struct RenderTextureSceneTargets
{
    VBO* triangle = nullptr;
    VBO* quad = nullptr;
    TextureID texture;
    RenderSurfaceHandle color = nullptr, depth = nullptr;
    RenderSurfaceHandle screenColor = nullptr, screenDepth = nullptr;
};

// "gles2-render-texture": the triangle drawn into the 32x32 render texture over dark blue, then shown texel for
// texel in the middle of a grey screen.
inline void DrawRenderTextureScene(GfxThreadableDevice& device, const SceneProgram& color, const SceneProgram& copy,
                                   const RenderTextureSceneTargets& targets)
{
    device.SetRenderTargets(1, &targets.color, targets.depth, 0, -1);
    // As render-texture activation does: a device whose targets start at the top draws them upside down, so
    // they are sampled the right way up.
    device.SetInvertProjectionMatrix(!device.UsesBottomLeftRenderTargets());
    device.SetViewport(0, 0, 32, 32);
    ClearScene(device, 0.0f, 0.0f, 0.5f);
    BindSceneProgram(device, color, ZeroSceneValues(color));
    targets.triangle->DrawVBO(*color.channels, 0, 3, kPrimitiveTriangles, 0, 3);
    device.SetRenderTargets(1, &targets.screenColor, targets.screenDepth, 0, -1);
    device.SetViewport(0, 0, 64, 64);
    device.SetInvertProjectionMatrix(false);
    ClearScene(device, 0.2f, 0.2f, 0.2f);
    DrawTextureScene(device, copy, *targets.quad, targets.texture, 32, 16, 16);
}

// The lower-left 16x16 corner of "gles2-context-restore": a fixed-function quad of `checker` modulated by a
// colour from (1, 0.5, 1) at the bottom to white at the top.
inline void DrawFixedFunctionCornerScene(GfxThreadableDevice& device, TextureID checker)
{
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* buffers[kShaderTypeCount] = {};
    device.SetShaders(programs, params, buffers);
    SetFixedFunctionStagesScene(device, 1, checker);
    SetScreenViewportScene(device, 0, 0, 16, 16);
    device.ImmediateBegin(kPrimitiveQuads);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners)
    {
        device.ImmediateColor(1.0f, c[1] > 0 ? 1.0f : 0.5f, 1.0f, 1.0f);
        device.ImmediateTexCoordAll(c[0] > 0 ? 1.0f : 0.0f, c[1] > 0 ? 1.0f : 0.0f, 0.0f);
        device.ImmediateVertex(c[0], c[1], 0.0f);
    }
    device.ImmediateEnd();
    device.SetViewport(0, 0, 64, 64);
}

// The 4x4 checker of "gles2-context-restore": texel i is (i odd ? 255 : 0, 200, 16 i).
inline void UploadContextCheckerScene(GfxDevice& device, TextureID texture)
{
    std::vector<uint8_t> texels;
    for (int i = 0; i < 16; ++i)
        texels.insert(texels.end(), {uint8_t(i % 2 ? 255 : 0), 200, uint8_t(i * 16), 255});
    device.UploadTexture2D(texture, kTexDim2D, texels.data(), int(texels.size()), 4, 4, TextureFormat::RGBA32, 1, 0, 0,
                           0, 0);
    device.SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false, 0);
}

// "gles2-context-restore": a frame of every kind of object a device makes, the render-texture scene with the
// fixed-function corner over it.
inline void DrawEveryObjectFrameScene(GfxThreadableDevice& device, const SceneProgram& color, const SceneProgram& copy,
                                      const RenderTextureSceneTargets& targets, TextureID checker)
{
    device.BeginFrame();
    DrawRenderTextureScene(device, color, copy, targets);
    DrawFixedFunctionCornerScene(device, checker);
    device.EndFrame();
}

// "gles2-triangle" drawn in immediate mode with the bound program, `copies` times over (a device may draw more
// than one copy from another buffer than one).
inline void DrawImmediateTriangleScene(GfxDevice& device, int copies)
{
    ClearScene(device, 0.1f, 0.1f, 0.1f);
    device.ImmediateBegin(kPrimitiveTriangles);
    for (int copy = 0; copy < copies; ++copy)
    {
        device.ImmediateColor(1, 0, 0, 1);
        device.ImmediateVertex(-0.8f, -0.8f, 0);
        device.ImmediateColor(0, 1, 0, 1);
        device.ImmediateVertex(0.8f, -0.8f, 0);
        device.ImmediateColor(0, 0, 1, 1);
        device.ImmediateVertex(0.0f, 0.8f, 0);
    }
    device.ImmediateEnd();
}
