#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"

#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/ChildProcessTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// The device that drew the run.
int g_CascadeRenderer = -1;

// None of the devices collects directional shadows in screen space, which is what allows cascades; this run
// turns the collection on once the device is made, with four cascades in the quality level.
void CollectFourCascades()
{
    g_CascadeRenderer = GetGfxDevice().GetRenderer();
    GetGraphicsCaps().screenShadowCollect = true;
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->GetCurrent().shadowCascades = 4;
}

// The device of a case: OpenGL ES 3, or Metal.
enum class CascadeDevice
{
    kGLES3,
    kMetal
};

class ShadowCascadeImageTest : public testing::TestWithParam<CascadeDevice>
{
};

// The shadow field of the one-split pictures in four cascades: the real engine plays the built data, the
// shadow map is tiled 2 x 2, the receivers collect their shadows into a screen texture, and the lit pass reads
// it. Each caster stands in its own split (borders at 2.9, 8.2 and 18.8 of the 40 of the range). Metal has a
// picture of its own: its map holds 32-bit float depths where OpenGL ES keeps 16 bits, so two acne pixels on the
// cube's top and a dozen filtered edge pixels differ from the OpenGL ES 3 picture by 3 to 29.
TEST_P(ShadowCascadeImageTest, FourCascadesOfDirectionalShadows)
{
    // The engine starts once per process: the run happens in a child that runs this case alone.
    if (std::getenv("GRUM_CASCADE_IMAGE_CHILD") == nullptr)
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        const RunResult child =
            RunSelfInChild("GRUM_CASCADE_IMAGE_CHILD", std::string(info->test_suite_name()) + "." + info->name());
        EXPECT_EQ(child.status, 0) << child.output;
        if (GetParam() == CascadeDevice::kMetal)
        {
            EXPECT_NE(child.output.find("Graphics: Metal device on"), std::string::npos) << child.output;
            EXPECT_EQ(child.output.find("metal:"), std::string::npos) << child.output;
        }
        return;
    }
    const bool metal = GetParam() == CascadeDevice::kMetal;
    const fs::path dataBuilder = fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder";
    if (!fs::exists(dataBuilder))
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-cascades");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    const fs::path fixtures = fs::path(GRUM_TEST_FIXTURES) / "shadows";
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", folder / "Content", fs::copy_options::recursive);
    fs::copy_file(fixtures / "ShadowLevel.scene", folder / "Content" / "Levels" / "FirstLevel.scene",
                  fs::copy_options::overwrite_existing);
    RunResult built = RunCommand(dataBuilder.string() + " --out '" + (folder / "Data").string() + "' --content '" +
                                 (folder / "Content").string() + "'");
    ASSERT_EQ(built.status, 0) << built.output;

    ShellOptions options;
    options.dataFolder = (folder / "Data").string();
    options.frames = 10;
    options.glesVersion = 3;
    options.metal = metal;
    options.deviceProfile = (fixtures / "Small.profile").string();
    options.screenshot = (folder / "cascades.png").string();
    OrrinRunEnvironment environment;
    environment.bundlePath = folder.string();
    environment.userFolders = {(folder / "config").string(), (folder / "saves").string()};
    CallbackArray& afterGraphics = GetGlobalCallbacks()[kCallbackAfterGraphicsInitialized];
    ASSERT_TRUE(afterGraphics.Register(&CollectFourCascades));
    const char* argv[] = {"grum"};
    const int status = OrrinRunApplication(1, argv, options, environment);
    afterGraphics.Unregister(&CollectFourCascades);
    ResetGraphicsCaps();
    ASSERT_EQ(status, 0);

    EXPECT_EQ(g_CascadeRenderer, metal ? kGfxRendererMetal : kGfxRendererOpenGLES30);
    ImageRGBA8 picture;
    ASSERT_TRUE(ReadPngRGBA8(options.screenshot, picture));
    const ImageComparison result =
        metal ? CompareWithReference(picture, "shadows-four-cascades-metal", 2)
              : CompareWithReference(picture, "shadows-four-cascades-gles3", 1);
    EXPECT_TRUE(result.matches) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Devices, ShadowCascadeImageTest, testing::Values(CascadeDevice::kGLES3, CascadeDevice::kMetal),
                         [](const testing::TestParamInfo<CascadeDevice>& info) {
                             return info.param == CascadeDevice::kMetal ? "Metal" : "GLES3";
                         });
} // namespace
