// 10,000 draws of one mesh with an unchanged state (blend, depth, raster, program) through the OpenGL ES 2
// device (argument 2) and the OpenGL ES 3 device (argument 3), against the GL calls the device then makes issued
// directly (the buffer binds, the attribute pointer, the matrix upload and the draw). Compare the pair of one
// device: the device should stay within 1.3x of the calls. Both draw a tiny triangle into a 1x1 target, so the
// driver's per-call cost is what is measured.
// The wide mesh (position, normal, colour and two texture coordinates) is the case of the OpenGL ES 3 device's
// vertex arrays: its device draws bind one, the OpenGL ES 2 device and the direct calls point five attributes.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/GL/GLContext.h"
#include "Runtime/GLES/GLES2VBO.h"
#include "Runtime/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GLES/GLES30/GLES3VBO.h"
#include "Runtime/GLES/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Tests/Support/GLTestSupport.h"

namespace
{
constexpr int kDraws = 10000;

const char* const kProgram = "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform mat4 glstate_matrix_mvp;\n"
                             "void main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
                             "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n";

const char* const kWideProgram =
    "#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesColor;\nattribute vec3 _glesNormal;\n"
    "attribute vec4 _glesMultiTexCoord0;\nattribute vec4 _glesMultiTexCoord1;\nuniform mat4 glstate_matrix_mvp;\n"
    "varying lowp vec4 c;\nvoid main() {\n  c = _glesColor + vec4(_glesNormal, 0.0) + _glesMultiTexCoord0 + "
    "_glesMultiTexCoord1;\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
    "#ifdef FRAGMENT\nvarying lowp vec4 c;\nvoid main() { gl_FragColor = c; }\n#endif\n";
constexpr int kWideStride = 44;

struct DeviceScene
{
    std::unique_ptr<GLContext> context;
    std::unique_ptr<GLTestTarget> target;
    std::unique_ptr<GfxDeviceGLES20> device;
    GpuProgramParameters params;
    std::unique_ptr<GlslGpuProgramGLES> program;
    VBO* mesh = nullptr;
    GpuProgramParameters wideParams;
    std::unique_ptr<GlslGpuProgramGLES> wideProgram;
    VBO* wideMesh = nullptr;
    std::vector<float> vertices = {0, 0, 0, 0.001f, 0, 0, 0, 0.001f, 0};
    std::vector<uint16_t> indices = {0, 1, 2};
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    const DeviceRasterState* raster = nullptr;

    int version = 0;

    bool Create(int deviceVersion)
    {
        version = deviceVersion;
        context = GLContext::Create(kGLES3, nullptr, nullptr);
        if (!context || !context->MakeCurrent())
            return false;
        target = std::make_unique<GLTestTarget>(1, 1);
        GfxDevice* created = version == 3 ? CreateGfxDeviceGLES30() : CreateGfxDeviceGLES20();
        device.reset(static_cast<GfxDeviceGLES20*>(created));
        if (!device)
            return false;
        SetGfxDevice(device.get());
        device->SetViewport(0, 0, 1, 1);
        device->SetProjectionMatrix(Matrix4x4f::identity);
        device->SetViewMatrix(Matrix4x4f::identity);
        program = std::make_unique<GlslGpuProgramGLES>(kProgram, params);
        mesh = device->CreateVBO();
        VertexBufferData data;
        data.channels[0] = {0, 0, 0, 3};
        data.streams[0].channelMask = 1;
        data.streams[0].stride = 12;
        data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
        data.vertexCount = 3;
        mesh->UpdateVertexData(data);
        mesh->UpdateIndexData(indices.data(), 3);
        wideProgram = std::make_unique<GlslGpuProgramGLES>(kWideProgram, wideParams);
        wideMesh = device->CreateVBO();
        std::vector<uint8_t> wide(3 * kWideStride, 0);
        for (int v = 0; v < 3; ++v)
            std::memcpy(wide.data() + v * kWideStride, &vertices[size_t(v) * 3], 12);
        VertexBufferData wideData;
        wideData.channels[0] = {0, 0, 0, 3};  // position
        wideData.channels[1] = {0, 12, 0, 3}; // normal
        wideData.channels[2] = {0, 24, 2, 4}; // colour
        wideData.channels[3] = {0, 28, 0, 2}; // texture coordinates 0 and 1
        wideData.channels[4] = {0, 36, 0, 2};
        wideData.streams[0].channelMask = 31;
        wideData.streams[0].stride = kWideStride;
        wideData.buffer = wide.data();
        wideData.bufferSize = uint32_t(wide.size());
        wideData.vertexCount = 3;
        wideMesh->UpdateVertexData(wideData);
        wideMesh->UpdateIndexData(indices.data(), 3);
        blend = device->CreateBlendState(BlendStateDesc());
        depth = device->CreateDepthState(DepthStateDesc());
        raster = device->CreateRasterState(RasterStateDesc());
        return program->IsSupported() && wideProgram->IsSupported();
    }
    ~DeviceScene()
    {
        if (device)
        {
            device->DeleteVBO(mesh);
            device->DeleteVBO(wideMesh);
            program.reset();
            wideProgram.reset();
            SetGfxDevice(nullptr);
            device.reset();
        }
    }
};

// One device at a time: asking for the other one replaces the scene.
DeviceScene& Scene(int version)
{
    static std::unique_ptr<DeviceScene> s_Scene;
    if (!s_Scene || s_Scene->version != version)
    {
        s_Scene.reset();
        s_Scene = std::make_unique<DeviceScene>();
        s_Scene->Create(version);
    }
    return *s_Scene;
}

// The scene of the device, or null with the case marked skipped when there is no context.
DeviceScene* SceneOrSkip(benchmark::State& state, int version)
{
    DeviceScene& scene = Scene(version);
    if (scene.device)
        return &scene;
    state.SkipWithError("no OpenGL ES context");
    return nullptr;
}

// The GL names the device draws from.
GLuint VertexBufferName(VBO* mesh, int version)
{
    return version == 3 ? static_cast<GLES3VBO*>(mesh)->GetStreamBufferName(0)
                        : static_cast<GLES2VBO*>(mesh)->GetVertexBufferName(0);
}
GLuint IndexBufferName(VBO* mesh, int version)
{
    return version == 3 ? static_cast<GLES3VBO*>(mesh)->GetIndexBufferName()
                        : static_cast<GLES2VBO*>(mesh)->GetIndexBufferName();
}

// Draws the mesh with its program through the device, the state set again before each draw.
void DrawThroughTheDevice(benchmark::State& state, DeviceScene& scene, GlslGpuProgramGLES& program,
                          const GpuProgramParameters& programParams, VBO& mesh)
{
    GfxDeviceGLES20& device = *scene.device;
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    const uint8_t none = 0;
    programs[kShaderVertex] = &program;
    params[kShaderVertex] = &programParams;
    values[kShaderVertex] = &none;
    const VertexChannelMap& channels = *programParams.GetChannelMap();
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            device.SetBlendState(scene.blend, 0.0f);
            device.SetDepthState(scene.depth);
            device.SetRasterState(scene.raster);
            device.SetShaders(programs, params, values);
            mesh.DrawVBO(channels, 0, 3, kPrimitiveTriangles, 0, 3);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void BM_DrawsThroughTheDevice(benchmark::State& state)
{
    if (DeviceScene* scene = SceneOrSkip(state, int(state.range(0))))
        DrawThroughTheDevice(state, *scene, *scene->program, scene->params, *scene->mesh);
}
BENCHMARK(BM_DrawsThroughTheDevice)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// One attribute array as the device points it.
struct AttributePointer
{
    GLint components;
    GLenum type;
    GLboolean normalized;
    uintptr_t offset;
};

// The GL calls a device without vertex arrays makes for each draw of the mesh, issued directly: the buffer binds,
// the attribute pointers, the matrix upload and the draw.
void DrawWithCallsDirectly(benchmark::State& state, DeviceScene& scene, GlslGpuProgramGLES& shader, VBO* mesh,
                           const std::vector<AttributePointer>& pointers, GLsizei stride)
{
    const GLuint program = shader.GetProgram(0);
    const GLint mvp = glGetUniformLocation(program, "glstate_matrix_mvp");
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLuint indexBuffer = IndexBufferName(mesh, scene.version);
    const GLuint vertexBuffer = VertexBufferName(mesh, scene.version);
    glUseProgram(program);
    for (GLuint a = 0; a < GLuint(pointers.size()); ++a)
        glEnableVertexAttribArray(a);
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
            for (GLuint a = 0; a < GLuint(pointers.size()); ++a)
                glVertexAttribPointer(a, pointers[a].components, pointers[a].type, pointers[a].normalized, stride,
                                      reinterpret_cast<const void*>(pointers[a].offset));
            glUniformMatrix4fv(mvp, 1, GL_FALSE, identity);
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
    scene.device->InvalidateState();
}

void BM_SameGLCallsDirectly(benchmark::State& state)
{
    if (DeviceScene* scene = SceneOrSkip(state, int(state.range(0))))
        DrawWithCallsDirectly(state, *scene, *scene->program, scene->mesh, {{3, GL_FLOAT, GL_FALSE, 0}}, 12);
}
BENCHMARK(BM_SameGLCallsDirectly)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_WideMeshThroughTheDevice(benchmark::State& state)
{
    if (DeviceScene* scene = SceneOrSkip(state, int(state.range(0))))
        DrawThroughTheDevice(state, *scene, *scene->wideProgram, scene->wideParams, *scene->wideMesh);
}
BENCHMARK(BM_WideMeshThroughTheDevice)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The wide mesh's five attributes pointed before every draw, as a device without vertex arrays draws it.
void BM_WideMeshSameCallsDirectly(benchmark::State& state)
{
    if (DeviceScene* scene = SceneOrSkip(state, 3))
        DrawWithCallsDirectly(state, *scene, *scene->wideProgram, scene->wideMesh,
                              {{3, GL_FLOAT, GL_FALSE, 0},
                               {4, GL_UNSIGNED_BYTE, GL_TRUE, 24},
                               {3, GL_FLOAT, GL_FALSE, 12},
                               {2, GL_FLOAT, GL_FALSE, 28},
                               {2, GL_FLOAT, GL_FALSE, 36}},
                              kWideStride);
}
BENCHMARK(BM_WideMeshSameCallsDirectly)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
