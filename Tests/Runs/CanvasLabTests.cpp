#include "Tests/Runs/LevelRunSupport.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Classes/UI/Keyboard.h"
#include "Classes/UI/KeyboardSystem.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Image/PngRGBA8.h"
#include "ScriptApi/Canvas/Image.h"
#include "ScriptApi/CanvasControls/InputField.h"
#include "ScriptApi/CanvasControls/Slider.h"
#include "ScriptApi/CanvasControls/Toggle.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventTrigger.h"
#include "ScriptApi/EventSystems/StandaloneInputModule.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The canvas lab played by the engine from built data: images of every mesh style and a text drawn on an overlay
// canvas, and a tap that reaches a disc through the touch module and the graphic raycaster, whose event trigger's
// stored call fills it further; and the controls on a scaled canvas, driven by taps and typed text.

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

// Copies the engine's content and the lab's level, assets and player settings into a folder of its own and
// builds it.
fs::path BuildCanvasLab(TempFolder& temp, const char* scene)
{
    const fs::path folder = temp.Path();
    const fs::path fixtures = fs::path(GRUM_TEST_FIXTURES) / "canvaslab";
    const fs::path content = folder / "Content";
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
    // The controls page is the developer build's; the images page is the test's own, over the lab's pictures.
    const std::string level = std::string(scene) == "Controls.scene" ? "Developer/CanvasLab/CanvasControls.scene"
                                                                     : std::string("Levels/") + scene;
    if (level.rfind("Levels/", 0) == 0)
        fs::copy_file(fixtures / scene, content / level);
    fs::copy_file(fixtures / "PlayerSettings.asset", content / "Settings" / "PlayerSettings.asset",
                  fs::copy_options::overwrite_existing);
    PlayFirst(content, level);
    const RunResult built = BuildLevelData(DataBuilderProgram(), folder);
    EXPECT_EQ(built.status, 0) << built.output;
    return folder;
}

class CanvasLabImagesTest : public testing::TestWithParam<LevelRun>
{
};

void (*g_CanvasLabWatch)() = nullptr;
void WatchCanvasLab()
{
    g_CanvasLabWatch();
}

// Builds the lab with the scene, plays it for the frames with its input script while the watcher sees the level
// load, and compares the last frame with the reference picture. False when it did not play (in the child process,
// or on a failure).
bool PlayCanvasLab(const LevelRun& run, const char* name, int frames, void (*watch)())
{
    if (RanInChildProcess(kCanvasLabChildVariable))
        return false;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-canvaslab");
    if (!temp.Valid())
    {
        ADD_FAILURE() << "no temporary folder";
        return false;
    }
    const std::string scene = std::string(name) + ".scene";
    const fs::path folder = BuildCanvasLab(temp, scene.c_str());
    if (testing::Test::HasFailure())
        return false;
    const fs::path fixtures = fs::path(GRUM_TEST_FIXTURES) / "canvaslab";
    const std::string shot = std::string(name) + ".png";
    LevelPlay play(folder, frames, run, fixtures / "Phone.profile", shot.c_str());
    play.options.inputScript = (fixtures / (std::string(name) + ".input")).string();
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    g_CanvasLabWatch = watch;
    EXPECT_TRUE(loaded.Register(&PastTheStartScene<&WatchCanvasLab>));
    const int status = play.Run();
    loaded.Unregister(&PastTheStartScene<&WatchCanvasLab>);
    EXPECT_EQ(status, 0);
    if (status != 0)
        return false;
    ImageRGBA8 picture;
    EXPECT_TRUE(ReadPngRGBA8(play.options.screenshot, picture));
    const ImageComparison result = CompareWithReference(picture, run.image, run.Tolerance());
    EXPECT_TRUE(result.matches) << result.message;
    return true;
}

TEST_P(CanvasLabImagesTest, MeshStylesAndATappedFill)
{
    if (DataBuilderProgram().empty())
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    if (PlayCanvasLab(GetParam(), "Images", 120, &WatchCanvasLabImages))
    {
        EXPECT_FLOAT_EQ(g_CanvasLabFill, 0.85f) << "the tap reached the disc's trigger";
    }
}

struct CanvasLabControlsSeen
{
    float slider = -1;
    std::string typed;
    bool toggleOn = false;
    // The page's standalone module, which a phone without a mouse passes over for the touch module.
    bool standalone = false;
    bool standaloneSupported = true;
    // While the multi-line field took typing, the keyboard carried the done and cancel bar on its top edge.
    bool accessoryOnKeyboard = false;
};
CanvasLabControlsSeen g_CanvasLabControls;

template <class T>
T* CanvasLabComponent(const char* name)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object = OrrinEngine::GameObject::Find(System::String::New(name));
    return object.Get() != nullptr ? object->GetComponent<T>().Get() : nullptr;
}

// Listeners added at load see what the taps and the keyboard do.
void WatchCanvasLabControls()
{
    g_CanvasLabControls = {};
    auto* slider = CanvasLabComponent<OrrinEngine::UI::Slider>("Slider");
    auto* field = CanvasLabComponent<OrrinEngine::UI::InputField>("Input Field");
    auto* toggle = CanvasLabComponent<OrrinEngine::UI::Toggle>("Toggle");
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(toggle, nullptr);
    g_CanvasLabControls.toggleOn = toggle->get_isOn();
    if (auto* standalone = CanvasLabComponent<OrrinEngine::EventSystems::StandaloneInputModule>("EventSystem"))
    {
        g_CanvasLabControls.standalone = true;
        g_CanvasLabControls.standaloneSupported = standalone->IsModuleSupported();
    }
    slider->get_onValueChanged()->AddListener(
        OrrinEngine::Events::OrrinAction<float>::FromLambda([](float value) { g_CanvasLabControls.slider = value; }));
    field->get_onValueChange()->AddListener(OrrinEngine::Events::OrrinAction<System::String*>::FromLambda(
        [](System::String* text)
        {
            g_CanvasLabControls.typed = ScriptRuntime::ToUtf8(text);
            HostView* accessory = KeyboardSystem::Shared().GetAccessoryView();
            g_CanvasLabControls.accessoryOnKeyboard =
                KeyboardDelegate::Exists() && accessory == &KeyboardDelegate::Instance()->viewToolbar() &&
                accessory->GetFrame().origin.y + accessory->GetFrame().size.height ==
                    KeyboardSystem::Shared().KeyboardFrame().origin.y;
        }));
}

class CanvasLabControlsTest : public testing::TestWithParam<LevelRun>
{
};

TEST_P(CanvasLabControlsTest, TapsAndTypingDriveTheControls)
{
    if (DataBuilderProgram().empty())
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    if (!PlayCanvasLab(GetParam(), "Controls", 150, &WatchCanvasLabControls))
        return;
    EXPECT_TRUE(g_CanvasLabControls.toggleOn);
    EXPECT_FLOAT_EQ(g_CanvasLabControls.slider, 0.8f) << "the button's stored call set the slider";
    EXPECT_EQ(g_CanvasLabControls.typed, "Grum") << "the keyboard's text reached the field";
    EXPECT_TRUE(g_CanvasLabControls.standalone);
    EXPECT_FALSE(g_CanvasLabControls.standaloneSupported) << "a phone without a mouse has no use for it";
    EXPECT_TRUE(g_CanvasLabControls.accessoryOnKeyboard);
}

INSTANTIATE_TEST_SUITE_P(Levels, CanvasLabControlsTest,
                         testing::Values(LevelRun{3, "canvas-controls-gles3"}, LevelRun{2, "canvas-controls-gles2"},
                                         LevelRun{3, "canvas-controls-gles3", true}),
                         LevelRunName);

INSTANTIATE_TEST_SUITE_P(Levels, CanvasLabImagesTest,
                         testing::Values(LevelRun{3, "canvas-images-gles3"}, LevelRun{2, "canvas-images-gles2"},
                                         LevelRun{3, "canvas-images-gles3", true}),
                         LevelRunName);
} // namespace
