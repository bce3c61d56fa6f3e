#include "Tests/Runs/LevelRunSupport.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/CallbackArray.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/TempFolder.h"
#include "ScriptApi/Audio/Audio.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/TweenScale.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIPlayAnimation.h"
#include "UiToolkit/UISprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The UI lab's buttons page played by the engine with scripted taps: two buttons whose clicks grow and shrink a
// badge through the delegates stored in the level, and an overlay root whose button plays a legacy clip and an
// animator's state.

namespace
{
namespace fs = std::filesystem;

const char* const kUiButtonsChildVariable = "GRUM_UI_BUTTONS_CHILD";

struct UiButtonsRecord
{
    int growClicks = 0;
    int shrinkClicks = 0;
    // The badge's x scale each time its tween ends.
    std::vector<float> badgeScales;
    int spins = 0;
    // The interface sound last played when the first spin ended.
    std::string lastClip;
    // The dot's x scale each time the animator's play ends.
    std::vector<float> pulseScales;
};
UiButtonsRecord g_UiButtons;

template <class T>
T* FindUiButtonsComponent(const char* name)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object = OrrinEngine::GameObject::Find(System::String::New(name));
    return object.Get() != nullptr ? object->GetComponent<T>().Get() : nullptr;
}

// Runs once the level is in: the stored click delegates came through the build, and the test listens beside
// them.
void WatchUiButtons()
{
    using UiToolkit::EventDelegate;
    auto* grow = FindUiButtonsComponent<UiToolkit::UIButton>("Grow");
    auto* shrink = FindUiButtonsComponent<UiToolkit::UIButton>("Shrink");
    auto* badge = FindUiButtonsComponent<UiToolkit::TweenScale>("Badge");
    ASSERT_NE(grow, nullptr);
    ASSERT_NE(shrink, nullptr);
    ASSERT_NE(badge, nullptr);
    ASSERT_EQ(grow->onClick->get_Count(), 1);
    EXPECT_TRUE(EventDelegate::IsValid(grow->onClick));
    EXPECT_EQ(ScriptRuntime::ToUtf8(grow->onClick->get_Item(0)->mMethodName), "PlayForward");
    EventDelegate::Add(grow->onClick, EventDelegate::Callback::FromLambda<EventDelegate::Callback>(
                                          [] { ++g_UiButtons.growClicks; }));
    EventDelegate::Add(shrink->onClick, EventDelegate::Callback::FromLambda<EventDelegate::Callback>(
                                            [] { ++g_UiButtons.shrinkClicks; }));
    EventDelegate::Add(badge->onFinished, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           auto* tween = FindUiButtonsComponent<UiToolkit::TweenScale>("Badge");
                           g_UiButtons.badgeScales.push_back(tween->get_transform()->get_localScale().x);
                       }));
    ScriptRuntime::Ref<OrrinEngine::GameObject> spin = OrrinEngine::GameObject::Find(System::String::New("Spin"));
    ASSERT_NE(spin.Get(), nullptr);
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UiToolkit::UIPlayAnimation*>> plays(
        reinterpret_cast<ScriptRuntime::ArrayOf<UiToolkit::UIPlayAnimation*>*>(
            spin->GetComponents(ScriptRuntime::TypeObjectOf<UiToolkit::UIPlayAnimation>())));
    ASSERT_EQ(plays->get_Length(), 2);
    EventDelegate::Add((*plays)[0]->onFinished,
                       EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           if (g_UiButtons.spins++ == 0 && UiToolkit::DORUTools::mLastClip)
                               g_UiButtons.lastClip = ScriptRuntime::ToUtf8(
                                   reinterpret_cast<OrrinEngine::Object*>(UiToolkit::DORUTools::mLastClip)->get_name());
                       }));
    EventDelegate::Add((*plays)[1]->onFinished, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           ScriptRuntime::Ref<OrrinEngine::GameObject> dot =
                               OrrinEngine::GameObject::Find(System::String::New("Dot"));
                           g_UiButtons.pulseScales.push_back(dot->get_transform()->get_localScale().x);
                       }));
}

class UiLabButtonsTest : public testing::TestWithParam<LevelRun>
{
};

// A tap on Grow grows the badge, one on Shrink shrinks it back, a swipe that leaves Grow before lifting clicks
// nothing, and a double tap on Grow clicks twice and grows the badge once more.
TEST_P(UiLabButtonsTest, TapsClickAndTheBadgeFollows)
{
    const LevelRun& run = GetParam();
    if (RanInChildProcess(kUiButtonsChildVariable))
        return;
    const fs::path dataBuilder = DataBuilderProgram();
    if (dataBuilder.empty())
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-uibuttons");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    const fs::path fixtures = fs::path(GRUM_TEST_FIXTURES) / "uilab";
    const fs::path content = folder / "Content";
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
    fs::copy_file(fixtures / "Buttons.scene", content / "Levels" / "Buttons.scene");
    fs::copy(fixtures / "UiLab", content / "UiLab", fs::copy_options::recursive);
    PlayFirst(content, "Levels/Buttons.scene");
    const RunResult built = BuildLevelData(dataBuilder, folder);
    ASSERT_EQ(built.status, 0) << built.output;

    LevelPlay play(folder, 420, run.gles, fixtures / "Phone.profile", "buttons.png");
    play.options.inputScript = (fixtures / "Buttons.input").string();
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    ASSERT_TRUE(loaded.Register(&WatchUiButtons));
    const int status = play.Run();
    loaded.Unregister(&WatchUiButtons);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(g_UiButtons.growClicks, 3);
    EXPECT_EQ(g_UiButtons.shrinkClicks, 1);
    EXPECT_EQ(g_UiButtons.badgeScales, (std::vector<float>{2.0f, 1.0f, 2.0f}));
    // Grow's presses played the click tone.
    EXPECT_EQ(g_UiButtons.lastClip, "Click");
    EXPECT_EQ(g_UiButtons.spins, 2);
    ASSERT_EQ(g_UiButtons.pulseScales.size(), 2u);
    EXPECT_NEAR(g_UiButtons.pulseScales[0], 2.0f, 1e-3f);
    EXPECT_NEAR(g_UiButtons.pulseScales[1], 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Levels, UiLabButtonsTest, testing::Values(LevelRun{3, "uibuttons-gles3"}), LevelRunName);
} // namespace
