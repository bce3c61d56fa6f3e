#pragma once

#include "Platform/ScriptRuntime/Image.h"

#include <gtest/gtest.h>

// Starts the runtime with the engine's script assembly as the first image and the tests' own after it.
class ScriptApiTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    static ScriptRuntime::Image* TestImage();
};
