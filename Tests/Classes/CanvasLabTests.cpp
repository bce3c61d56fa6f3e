#include "Tests/Classes/LevelRunSupport.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Image/PngRGBA8.h"
#include "ScriptApi/Canvas/Image.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventTrigger.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The canvas lab played by the engine from built data: images of every mesh style and a text drawn on an overlay
// canvas, and a tap that reaches a disc through the touch module and the graphic raycaster, whose event trigger's
// stored call fills it further.

namespace
{
namespace fs = std::filesystem;

const char* const kCanvasLabChildVariable = "GRUM_CANVAS_LAB_CHILD";

float g_CanvasLabFill = -1;

OrrinEngine::UI::Image* CanvasLabImage(const char* name)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object = OrrinEngine::GameObject::Find(System::String::New(name));
    return object.Get() != nullptr ? object->GetComponent<OrrinEngine::UI::Image>().Get() : nullptr;
}

// The trigger's stored call runs before listeners added at run time, so this one sees the disc filled.
void WatchCanvasLabImages()
{
    g_CanvasLabFill = -1;
    ScriptRuntime::Ref<OrrinEngine::GameObject> disc = OrrinEngine::GameObject::Find(System::String::New("Radial 360"));
    ASSERT_NE(disc.Get(), nullptr);
    auto* trigger = disc->GetComponent<OrrinEngine::EventSystems::EventTrigger>().Get();
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(trigger->delegates, nullptr) << "the entries came through the build";
    ASSERT_EQ(trigger->delegates->get_Count(), 1);
    trigger->delegates->get_Item(0)->callback->AddListener(
        OrrinEngine::Events::OrrinAction<OrrinEngine::EventSystems::BaseEventData*>::FromLambda(
            [](OrrinEngine::EventSystems::BaseEventData*) {
                g_CanvasLabFill = CanvasLabImage("Radial 360")->get_fillAmount();
            }));
}

// Copies the engine's content and the lab's level and assets into a folder of its own and builds it.
fs::path BuildCanvasLab(TempFolder& temp, const char* scene)
{
    const fs::path folder = temp.Path();
    const fs::path fixtures = fs::path(GRUM_TEST_FIXTURES) / "canvaslab";
    const fs::path content = folder / "Content";
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
    fs::copy(fixtures / "CanvasLab", content / "CanvasLab", fs::copy_options::recursive);
    fs::copy_file(fixtures / scene, content / "Levels" / scene);
    PlayFirst(content, std::string("Levels/") + scene);
    const RunResult built = BuildLevelData(DataBuilderProgram(), folder);
    EXPECT_EQ(built.status, 0) << built.output;
    return folder;
}

class CanvasLabImagesTest : public testing::TestWithParam<LevelRun>
{
};

TEST_P(CanvasLabImagesTest, MeshStylesAndATappedFill)
{
    const LevelRun& run = GetParam();
    if (RanInChildProcess(kCanvasLabChildVariable))
        return;
    if (DataBuilderProgram().empty())
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-canvaslab");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = BuildCanvasLab(temp, "Images.scene");
    ASSERT_FALSE(testing::Test::HasFailure());

    const fs::path fixtures = fs::path(GRUM_TEST_FIXTURES) / "canvaslab";
    LevelPlay play(folder, 120, run.gles, fixtures / "Phone.profile", "images.png");
    play.options.inputScript = (fixtures / "Images.input").string();
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    ASSERT_TRUE(loaded.Register(&WatchCanvasLabImages));
    const int status = play.Run();
    loaded.Unregister(&WatchCanvasLabImages);
    ASSERT_EQ(status, 0);
    EXPECT_FLOAT_EQ(g_CanvasLabFill, 0.85f) << "the tap reached the disc's trigger";

    ImageRGBA8 picture;
    ASSERT_TRUE(ReadPngRGBA8(play.options.screenshot, picture));
    const ImageComparison result = CompareWithReference(picture, run.image, 1);
    EXPECT_TRUE(result.matches) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Levels, CanvasLabImagesTest,
                         testing::Values(LevelRun{3, "canvas-images-gles3"}, LevelRun{2, "canvas-images-gles2"}),
                         LevelRunName);
} // namespace
