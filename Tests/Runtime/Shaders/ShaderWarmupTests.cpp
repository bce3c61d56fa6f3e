#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/ShaderWarmup.h"
#include "Tests/Runtime/Shaders/ShaderTestFixture.h"

#include <vector>

namespace
{
// A program of `count` variants, each with a keyword of its own.
std::string Variants(const char* type, const char* prefix, int count)
{
    std::string program = std::string("Program \"") + type + "\" { ";
    for (int i = 0; i < count; ++i)
        program += std::string("SubProgram { Keywords { \"") + prefix + std::to_string(i) + "\" } \"!!GLES " + prefix +
                   std::to_string(i) + "\" } ";
    return program + "} ";
}

int CountDraws(const NullGfxDevice& device)
{
    return device.CountCalls(NullGfxCall::Draw);
}

// The warm-up's shaders: a pass of 4 vertex and 6 fragment variants and a shader that shares it through UsePass,
// under a keyword of the caller's; the device's calls and the log start empty, and the keywords come back.
class ShaderWarmupTest : public ShaderTest
{
protected:
    ShaderKeywordSet MakeWarmAndSharingShaders()
    {
        MakeShader("Shader \"Warm\" { SubShader { Pass { Name \"P\" " + Variants("vp", "WV", 4) +
                   Variants("fp", "WF", 6) + "} } }");
        MakeShader("Shader \"Sharing\" { SubShader { UsePass \"Warm/P\" } }");
        const ShaderKeywordSet before = ShaderKeywordMask(GetShaderKeywordIndex("KEPT"));
        SetGlobalShaderKeywords(before);
        device.ClearCalls();
        log.Clear();
        return before;
    }
};
} // namespace

// Each pass is warmed with the variants of its larger program only, and a pass another shader shares through
// UsePass is warmed once: counting products or sums, or warming shared passes again, would compile far more.
TEST_F(ShaderWarmupTest, WarmupDrawsEachVariantOfTheLargerProgramOnce)
{
    const ShaderKeywordSet before = MakeWarmAndSharingShaders();
    WarmupAllShaders();
    // The error shader's one pass is the seventh combination.
    const std::string line = log.Console();
    EXPECT_EQ(line.rfind("Shader warmup: 3 shaders 7 combinations ", 0), 0u) << line;
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(CountDraws(device), 7);
    EXPECT_EQ(device.CountCalls(NullGfxCall::BeginFrame), 1);
    EXPECT_EQ(device.CountCalls(NullGfxCall::EndFrame), 1);
    EXPECT_EQ(GetGlobalShaderKeywords(), before);
}

// Warmed in slices, the warm-up goes on where the last slice stopped, inside a pass's variants too: a slice
// that started again, or marked a pass warmed before drawing it, would draw more or fewer than one call does.
// Between slices the caller's keywords hold, and the line comes once, at the end.
TEST_F(ShaderWarmupTest, WarmupInSlicesDrawsWhatOneCallDraws)
{
    const ShaderKeywordSet before = MakeWarmAndSharingShaders();
    std::vector<bool> done;
    for (int slice = 0; slice < 5 && (done.empty() || !done.back()); ++slice)
    {
        done.push_back(WarmupAllShadersStep(2));
        EXPECT_EQ(GetGlobalShaderKeywords(), before);
        if (!done.back())
        {
            EXPECT_EQ(log.Console(), "");
        }
    }
    EXPECT_EQ(done, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(CountDraws(device), 7);
    EXPECT_EQ(device.CountCalls(NullGfxCall::BeginFrame), 4);
    const std::string line = log.Console();
    EXPECT_EQ(line.rfind("Shader warmup: 3 shaders 7 combinations ", 0), 0u) << line;
}

// A slice whose time is spent stops after one combination, inside a pass's variants or between shaders, and the
// next goes on from there: a slow driver spreads the warm-up over more frames, never skipping or repeating one.
TEST_F(ShaderWarmupTest, SlicesOutOfTimeWarmOneCombinationEach)
{
    MakeWarmAndSharingShaders();
    bool done = false;
    int slices = 0;
    for (int drawnBefore = 0; !done && slices < 20; ++slices)
    {
        done = WarmupAllShadersStep(32, 0.0);
        if (!done)
        {
            EXPECT_EQ(CountDraws(device), drawnBefore + 1) << "slice " << slices;
        }
        drawnBefore = CountDraws(device);
    }
    EXPECT_TRUE(done);
    EXPECT_GE(slices, 7);
    EXPECT_EQ(CountDraws(device), 7);
    const std::string line = log.Console();
    EXPECT_EQ(line.rfind("Shader warmup: 3 shaders 7 combinations ", 0), 0u) << line;
}

// A warm-up inside a frame neither begins nor ends one (ending it would cut the caller's frame short).
TEST_F(ShaderTest, WarmupInsideAFrameLeavesTheFrameOpen)
{
    device.BeginFrame();
    device.ClearCalls();
    WarmupAllShaders();
    EXPECT_EQ(device.CountCalls(NullGfxCall::BeginFrame), 0);
    EXPECT_EQ(device.CountCalls(NullGfxCall::EndFrame), 0);
    EXPECT_EQ(CountDraws(device), 1);
    device.EndFrame();
}

// Only soft vegetation can be provided: a pass needing it follows the switch, one needing any other option
// never runs, one needing none always does.
TEST_F(ShaderTest, PassQualityTestFollowsSoftVegetation)
{
    Shader* shader = MakeShader("Shader \"Options\" { SubShader { " + ProgramPass() + ProgramPass() +
                                ProgramPass() + " } }");
    Orrin::Material* material = MakeMaterial(shader);
    std::vector<Tintora::Pass*>& passes = shader->GetRuntimeShader()->GetActiveSubShader().passes;
    passes[1]->options |= 1;
    passes[2]->options |= 2;
    QualitySettings* quality = CreateObjectFromCode<QualitySettings>();
    Own(quality);
    SetManagerInSlot(kQualitySettingsSlot, quality);
    for (bool soft : {false, true})
    {
        quality->GetCurrent().softVegetation = soft;
        EXPECT_TRUE(IsPassEnabledForQuality(0, *material));
        EXPECT_EQ(IsPassEnabledForQuality(1, *material), soft);
        EXPECT_FALSE(IsPassEnabledForQuality(2, *material));
    }
    SetManagerInSlot(kQualitySettingsSlot, nullptr);
}
