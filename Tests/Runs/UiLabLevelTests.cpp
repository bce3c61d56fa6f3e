#include "Tests/Runs/LevelRunSupport.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Image/PngRGBA8.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/LayerMask.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/TempFolder.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UISpriteData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The UI toolkit's test level played by the engine on a 375 x 667-point screen at scale 2: a root, its camera on
// the UI layer, and one widget of every kind under hard, soft and texture clipping and two clipped panels deep.

namespace
{
namespace fs = std::filesystem;

const char* const kUiLabChildVariable = "GRUM_UI_LAB_CHILD";

// The game's content with the fixture level in place of the first one and its mask beside it.
void PrepareUiLabContent(const fs::path& folder)
{
    const fs::path content = folder / "Content";
    const fs::path fixtures = fs::path(GRUM_TEST_FIXTURES) / "uilab";
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
    fs::create_directories(content / "UiLab");
    fs::copy_file(fixtures / "UiLab.scene", content / "Levels" / "UiLab.scene");
    for (const char* file : {"Mask.png", "Mask.png.import"})
        fs::copy_file(fixtures / file, content / "UiLab" / file);
    PlayFirst(content, "Levels/UiLab.scene");
}

template <class T>
T* FindUiComponent(const char* name)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object = OrrinEngine::GameObject::Find(System::String::New(name));
    return object.Get() != nullptr ? object->GetComponent<T>().Get() : nullptr;
}

// Runs once the level is in: the references between the level, the atlas and its sprites came through the
// build, the root takes the screen's height in points, and its objects are on the "UI" layer.
void CheckUiLab()
{
    EXPECT_EQ(OrrinEngine::LayerMask::NameToLayer(System::String::New("UI")), 5);
    auto* root = FindUiComponent<UiToolkit::UIRoot>("UI Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->get_activeHeight(), 667);
    EXPECT_EQ(root->get_gameObject()->get_layer(), 5);
    auto* sprite = FindUiComponent<UiToolkit::UISprite>("Nested Sliced");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->get_atlas(), nullptr);
    UiToolkit::UISpriteData* frame = sprite->GetAtlasSprite();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(frame->name), "Frame");
    EXPECT_EQ(frame->borderLeft, 7);
    auto* inner = FindUiComponent<UiToolkit::UIPanel>("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->get_clipping(), UiToolkit::Clipping::SoftClip);
}

class UiLabLevelTest : public testing::TestWithParam<LevelRun>
{
};

// Both devices draw the level: in each row the simple star, the sliced frame, the tiled hearts, the radial fill,
// the advanced frame without its centre and the checker texture, cut at the top and bottom of their panel
// sharply, faded, through the round mask, and in the last row by both panels.
TEST_P(UiLabLevelTest, PlayedAndDrawn)
{
    const LevelRun& run = GetParam();
    if (RanInChildProcess(kUiLabChildVariable))
        return;
    const fs::path dataBuilder = DataBuilderProgram();
    if (dataBuilder.empty())
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-uilab");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    PrepareUiLabContent(folder);
    const RunResult built = BuildLevelData(dataBuilder, folder);
    ASSERT_EQ(built.status, 0) << built.output;

    const LevelPlay play(folder, 30, run, fs::path(GRUM_TEST_FIXTURES) / "uilab" / "Phone.profile", "uilab.png");
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    ASSERT_TRUE(loaded.Register(&PastTheStartScene<&CheckUiLab>));
    const int status = play.Run();
    loaded.Unregister(&PastTheStartScene<&CheckUiLab>);
    ASSERT_EQ(status, 0);

    ImageRGBA8 picture;
    ASSERT_TRUE(ReadPngRGBA8(play.options.screenshot, picture));
    EXPECT_EQ(picture.width, 750u);
    EXPECT_EQ(picture.height, 1334u);
    const ImageComparison result = CompareWithReference(picture, run.image, run.Tolerance());
    EXPECT_TRUE(result.matches) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Levels, UiLabLevelTest,
                         testing::Values(LevelRun{3, "uilab-level-gles3"}, LevelRun{2, "uilab-level-gles2"},
                                         LevelRun{3, "uilab-level-gles3", true}),
                         LevelRunName);
} // namespace
