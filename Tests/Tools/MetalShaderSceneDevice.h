#pragma once

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Metal/GpuProgramMetal.h"
#include "Tests/Support/MetalSceneDevice.h"
#include "Tools/DataBuilder/Content/ShaderMetalPrograms.h"

// The Metal scene device for scenes drawn through the shader system: a shader text with OpenGL ES programs gets
// the Metal programs the data builder gives it, and the shader system makes them with the Metal device's factory,
// as the engine does when the Metal module is loaded.
class MetalShaderSceneTest : public MetalSceneDeviceTest
{
protected:
    void SetUp() override
    {
        MetalSceneDeviceTest::SetUp();
        SetMetalProgramFactory([](const std::string& text, GpuProgramParameters&) -> GpuProgram* {
            return CreateGpuProgramMetal(text);
        });
    }
    void TearDown() override
    {
        MetalSceneDeviceTest::TearDown();
        SetMetalProgramFactory(nullptr);
    }

    // The content's shaders have OpenGL ES 3 programs; a test's own shader with only OpenGL ES 2 ones has them
    // taken as OpenGL ES 3 text, which the conversion reads in either style.
    std::string ShaderSource(const std::string& text) const
    {
        std::string gles3 = text;
        if (text.find(R"(SubProgram "gles3 ")") == std::string::npos)
        {
            gles3 = std::regex_replace(gles3, std::regex(R"(SubProgram "gles ")"), R"(SubProgram "gles3 ")");
            gles3 = std::regex_replace(gles3, std::regex(R"("!!GLES(\n|"))"), "\"!!GLES3$1");
        }
        std::vector<std::string> failures;
        const std::string source = AddMetalProgramsToShaderSource(gles3, failures);
        for (const std::string& failure : failures)
            ADD_FAILURE() << failure;
        return source;
    }
};

// The Metal scene device opened and closed by a test of another kind (a script API test) around its own set-up,
// as OpenedGLES2Device is for the OpenGL ES devices.
class OpenedMetalShaderDevice : public MetalShaderSceneTest
{
public:
    explicit OpenedMetalShaderDevice(int width = 64, int height = 64) : m_Width(width), m_Height(height) {}
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    void TestBody() override {}
    using MetalSceneDeviceTest::Clear;
    using MetalSceneDeviceTest::ReadBack;
    using MetalShaderSceneTest::ShaderSource;

protected:
    int TargetWidth() const override { return m_Width; }
    int TargetHeight() const override { return m_Height; }

private:
    int m_Width;
    int m_Height;
};

// A scene fixture written over the opened device (its NewDevice(width, height)) on the Metal scene device.
template <template <typename> class Scenes>
class OnMetalShaderDevice : public Scenes<OpenedMetalShaderDevice>
{
protected:
    std::unique_ptr<OpenedMetalShaderDevice> NewDevice(int width, int height) override
    {
        return std::make_unique<OpenedMetalShaderDevice>(width, height);
    }
};
