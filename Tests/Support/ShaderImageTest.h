#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/ShaderTestSupport.h"

// The base of the engine's image tests: the device of a device test (the OpenGL ES device of GLESDeviceFixture.h,
// or another with Clear, ReadBack and ShaderSource) with shaders and materials on it (ShaderTestEnvironment, with
// the game's own error shader, each source made into what the device draws with), and what the device drew
// compared with its reference picture. A fixture's own set-up runs after this one's, and its clean-up before.
template <typename DeviceTest>
class ShaderImageTestOn : public DeviceTest, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        if (this->HasFatalFailure())
            return;
        sourceFilter = [this](const std::string& source) { return this->ShaderSource(source); };
        Start(ContentSource("BuiltinShaders/Internal-ErrorShader.shader"));
        m_Started = true;
    }
    void TearDown() override
    {
        if (m_Started)
            Stop();
        m_Started = false;
        sourceFilter = nullptr;
        DeviceTest::TearDown();
    }

    // The target against Tests/Fixtures/images/<reference>.png, channel differences up to the tolerance.
    void ExpectPicture(const std::string& reference, int tolerance)
    {
        const ImageComparison result = CompareWithReference(this->ReadBack(), reference, tolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }

private:
    bool m_Started = false;
};

using ShaderImageTest = ShaderImageTestOn<GLES2DeviceTest>;

// The same drawn on each OpenGL ES version of the test's parameter (2 or 3).
class DeviceImageTest : public ShaderImageTest, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }
};
