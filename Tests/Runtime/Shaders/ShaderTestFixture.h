#pragma once

#include <gtest/gtest.h>

#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

// Shaders and materials on the null device (see ShaderTestEnvironment).
class ShaderTest : public testing::Test, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        Start();
        log.Clear();
    }
    void TearDown() override { Stop(); }

    TextureTestDevice device;
    LogCapture log;
};
