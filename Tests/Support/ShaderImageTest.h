#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/ShaderTestSupport.h"

// The base of the engine's image tests: the OpenGL ES device of GLESDeviceFixture.h with shaders and materials
// on it (ShaderTestEnvironment, with the game's own error shader), and what the device drew compared with its
// reference picture. A fixture's own set-up runs after this one's, and its clean-up before.
class ShaderImageTest : public GLES2DeviceTest, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        GLES2DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        Start(ContentSource("BuiltinShaders/Internal-ErrorShader.shader"));
        m_Started = true;
    }
    void TearDown() override
    {
        if (m_Started)
            Stop();
        m_Started = false;
        GLES2DeviceTest::TearDown();
    }

    // The target against Tests/Fixtures/images/<reference>.png, channel differences up to the tolerance.
    void ExpectPicture(const std::string& reference, int tolerance)
    {
        const ImageComparison result = CompareWithReference(ReadBack(), reference, tolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }

private:
    bool m_Started = false;
};

// The same drawn on each OpenGL ES version of the test's parameter (2 or 3).
class DeviceImageTest : public ShaderImageTest, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }
};
