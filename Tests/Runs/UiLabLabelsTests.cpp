#include "Tests/Runs/LevelRunSupport.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Image/PngRGBA8.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/TempFolder.h"
#include "UiToolkit/BMFont.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UILabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The UI toolkit's label page played on a 375 x 667-point screen at scale 2: wrapped, shrunk, outlined, shadowed,
// gradient, markup and French labels in the bitmap font built from the engine's face, and a Japanese line that
// switches to the fallback font.

namespace
{
namespace fs = std::filesystem;

const char* const kUiLabLabelsChildVariable = "GRUM_UI_LAB_LABELS_CHILD";

void PrepareUiLabLabelsContent(const fs::path& folder)
{
    const fs::path content = folder / "Content";
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
    fs::copy_file(fs::path(GRUM_TEST_FIXTURES) / "uilab" / "Labels.scene", content / "Levels" / "UiLabLabels.scene");
    PlayFirst(content, "Levels/UiLabLabels.scene");
}

UiToolkit::UILabel* FindUiLabLabel(const char* name)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object = OrrinEngine::GameObject::Find(System::String::New(name));
    return object.Get() != nullptr ? object->GetComponent<UiToolkit::UILabel>().Get() : nullptr;
}

// Runs once the level is in: the bitmap font's glyph table came through the build, and the shrunk label fitted
// by a smaller printed size.
void CheckUiLabLabels()
{
    UiToolkit::UILabel* wrap = FindUiLabLabel("Wrap");
    ASSERT_NE(wrap, nullptr);
    ASSERT_NE(wrap->get_bitmapFont(), nullptr);
    EXPECT_EQ(wrap->get_bitmapFont()->get_defaultSize(), 24);
    EXPECT_GT(wrap->get_bitmapFont()->get_bmFont()->get_glyphCount(), 95);
    UiToolkit::UILabel* shrink = FindUiLabLabel("Shrink");
    ASSERT_NE(shrink, nullptr);
    shrink->ProcessText();
    EXPECT_LT(shrink->mScale, 1.0f);
}

class UiLabLabelsTest : public testing::TestWithParam<LevelRun>
{
};

// Both devices draw the page; the Japanese line is drawn with the fallback face.
TEST_P(UiLabLabelsTest, PlayedAndDrawn)
{
    const LevelRun& run = GetParam();
    if (RanInChildProcess(kUiLabLabelsChildVariable))
        return;
    const fs::path dataBuilder = DataBuilderProgram();
    if (dataBuilder.empty())
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-uilab-labels");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    PrepareUiLabLabelsContent(folder);
    const RunResult built = BuildLevelData(dataBuilder, folder);
    ASSERT_EQ(built.status, 0) << built.output;

    const LevelPlay play(folder, 30, run, fs::path(GRUM_TEST_FIXTURES) / "uilab" / "Phone.profile",
                         "labels.png");
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    ASSERT_TRUE(loaded.Register(&PastTheStartScene<&CheckUiLabLabels>));
    const int status = play.Run();
    loaded.Unregister(&PastTheStartScene<&CheckUiLabLabels>);
    ASSERT_EQ(status, 0);

    ImageRGBA8 picture;
    ASSERT_TRUE(ReadPngRGBA8(play.options.screenshot, picture));
    const ImageComparison result = CompareWithReference(picture, run.image, run.Tolerance());
    EXPECT_TRUE(result.matches) << result.message;
}

// Metal has a picture of its own: the glyph quads' top and bottom edges fall on pixel centres, and with its rows
// running from the top the rasteriser gives those rows to the other side of the edge (294 of 1,000,500 pixels on
// four rows of glyph edges differ from the OpenGL ES 3 picture by more than 2, by up to 63).
INSTANTIATE_TEST_SUITE_P(Levels, UiLabLabelsTest,
                         testing::Values(LevelRun{3, "labels-page-gles3"}, LevelRun{2, "labels-page-gles2"},
                                         LevelRun{3, "labels-page-metal", true}),
                         LevelRunName);
} // namespace
