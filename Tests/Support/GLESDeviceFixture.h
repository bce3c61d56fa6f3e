#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/EngineModule.h"
#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GLES/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TestMesh.h"

// A program of vertex colours, and one of a texture times a tint.
inline const char* const kColorProgram = R"(
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main()
{
  xlv_COLOR = _glesColor;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main()
{
  gl_FragColor = xlv_COLOR;
}
#endif
)";

inline const char* const kTexturedProgram = R"(
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Tint;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
  gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0) * _Tint;
}
#endif
)";

// A real OpenGL ES 2 device (or the OpenGL ES 3 device, which shares its caches) on a headless context drawing
// into a 64x64 target (or another size a test asks for), with the program cache in a temporary folder.
class GLES2DeviceTest : public testing::Test
{
protected:
    virtual int DeviceVersion() const { return 2; }
    virtual int TargetWidth() const { return 64; }
    virtual int TargetHeight() const { return 64; }

    void SetUp() override
    {
        // The module entries make the device's built-in parameter names known to uniform discovery; an engine
        // shut down by an earlier test of the program took them away again.
        EnsureEngineClassesRegistered();
        GetGfxDeviceModule().registerClasses();
        const char* old = std::getenv("XDG_CACHE_HOME");
        m_HadCacheHome = old != nullptr;
        if (old != nullptr)
            m_OldCacheHome = old;
        setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
        // The driver keeps its own shader cache (without it, it offers no program binaries) in one folder for
        // the whole program, not in each test's folder.
        static TempFolder s_DriverCache("orrin-gles-driver-cache");
        setenv("MESA_SHADER_CACHE_DIR", s_DriverCache.Path().c_str(), 1);
        std::string error;
        ASSERT_TRUE(target.Create(TargetWidth(), TargetHeight(), &error)) << error;
        ResetGraphicsCaps();
        {
            LogCapture quiet; // the start-up lines list every extension
            GfxDevice* created = DeviceVersion() == 3 ? CreateGfxDeviceGLES30() : CreateGfxDeviceGLES20();
            device.reset(static_cast<GfxDeviceGLES20*>(created));
        }
        ASSERT_NE(device, nullptr);
        SetGfxDevice(device.get());
        device->SetViewport(0, 0, TargetWidth(), TargetHeight());
        device->SetProjectionMatrix(Matrix4x4f::identity);
        device->SetViewMatrix(Matrix4x4f::identity);
    }
    void TearDown() override
    {
        programs.clear();
        SetGfxDevice(nullptr);
        device.reset();
        ResetGraphicsCaps();
        if (m_HadCacheHome)
            setenv("XDG_CACHE_HOME", m_OldCacheHome.c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }

    struct Program
    {
        std::unique_ptr<GpuProgramParameters> params = std::make_unique<GpuProgramParameters>();
        std::unique_ptr<GlslGpuProgramGLES> program;
    };
    Program& MakeProgram(const std::string& text)
    {
        programs.push_back(std::make_unique<Program>());
        Program& p = *programs.back();
        p.program = std::make_unique<GlslGpuProgramGLES>(text, *p.params);
        return p;
    }
    // Binds a program for the next draws with the value block given.
    void Bind(GlslGpuProgramGLES& program, const GpuProgramParameters& params, const std::vector<uint8_t>& values)
    {
        GpuProgram* programsArray[kShaderTypeCount] = {};
        const GpuProgramParameters* paramsArray[kShaderTypeCount] = {};
        const uint8_t* buffers[kShaderTypeCount] = {};
        programsArray[kShaderVertex] = &program;
        paramsArray[kShaderVertex] = &params;
        buffers[kShaderVertex] = values.data();
        device->SetShaders(programsArray, paramsArray, buffers);
    }
    void Clear(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1.0f};
        device->Clear(kGfxClearAll, color, 1.0f, 0);
    }
    ImageRGBA8 ReadBack()
    {
        ImageRGBA8 picture;
        std::string error;
        EXPECT_TRUE(target.ReadBack(picture, &error)) << error;
        return picture;
    }
    // The shader text this device draws with, for a text with OpenGL ES programs: the text itself.
    std::string ShaderSource(const std::string& text) const { return text; }

    TempFolder cache{"orrin-gles-cache"};
    ImageTestTarget target;
    std::unique_ptr<GfxDeviceGLES20> device;
    std::vector<std::unique_ptr<Program>> programs;

private:
    bool m_HadCacheHome = false;
    std::string m_OldCacheHome;
};

// The device of the device tests opened and closed by a test of another kind (a scene or script API test) around
// its own set-up.
class OpenedGLES2Device : public GLES2DeviceTest
{
public:
    OpenedGLES2Device(int version, int width = 64, int height = 64) : m_Version(version), m_Width(width), m_Height(height)
    {
    }
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    void TestBody() override {}
    using GLES2DeviceTest::Clear;
    using GLES2DeviceTest::ReadBack;
    using GLES2DeviceTest::ShaderSource;

protected:
    int DeviceVersion() const override { return m_Version; }
    int TargetWidth() const override { return m_Width; }
    int TargetHeight() const override { return m_Height; }

private:
    int m_Version;
    int m_Width;
    int m_Height;
};
