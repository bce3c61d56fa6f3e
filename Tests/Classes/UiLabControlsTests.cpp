/*
 * Builds a copy of the game content with the controls level put first, plays it under an input
 * script, then checks what the controls reported and the final picture. WatchUiControls runs when
 * the level has loaded and adds handlers to the list, the slider and the toggles; these append to
 * g_UiControls during play, and the test body reads that record after the run has ended.
 */
#include "Tests/Classes/LevelRunSupport.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Image/PngRGBA8.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/TempFolder.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIScrollBar.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UISlider.h"
#include "UiToolkit/UIToggle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The toolkit's controls level played by the engine with a scripted flick and taps: the list glides and
// rests inside its range, the slider takes the stepped value under the tap, and the toggles of one group
// swap.

namespace
{
namespace fs = std::filesystem;

const char* const kUiControlsChildVariable = "GRUM_UI_CONTROLS_CHILD";

struct UiControlsRecord
{
    // The list's height above its start, its bar's value and size each time it comes to rest.
    std::vector<float> restHeights;
    std::vector<float> barValues;
    std::vector<float> barSizes;
    // The slider's value at each change, beginning with the one it reports on starting.
    std::vector<float> volumes;
    // "A" or "B" and the toggle's new state, in order.
    std::vector<std::string> toggles;
};
// Global because WatchUiControls takes no arguments: the handlers and the test body share the
// record through it.
UiControlsRecord g_UiControls;

// Gives null when no object has that name, so callers can check the result before using it.
template <class T>
T* FindUiControlsComponent(const char* name)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object = OrrinEngine::GameObject::Find(System::String::New(name));
    return object.Get() != nullptr ? object->GetComponent<T>().Get() : nullptr;
}

void WatchUiControls()
{
    using UiToolkit::EventDelegate;
    // Each load starts an empty record, so the test sees only what followed the last one.
    g_UiControls = UiControlsRecord();
    auto* list = FindUiControlsComponent<UiToolkit::UIScrollView>("List");
    auto* volume = FindUiControlsComponent<UiToolkit::UISlider>("Volume");
    auto* a = FindUiControlsComponent<UiToolkit::UIToggle>("Option A");
    auto* b = FindUiControlsComponent<UiToolkit::UIToggle>("Option B");
    // A failed ASSERT leaves only this function: the level plays on without handlers, and the test
    // body then stops at its check for empty restHeights.
    ASSERT_NE(list, nullptr);
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(list->verticalScrollBar, nullptr) << "the bar's reference came through the build";
    using Stopped = UiToolkit::UIScrollView::OnDragNotification;
    // The handler looks its objects up by name at each call and keeps no pointer from the time of
    // loading.
    list->onStoppedMoving = Stopped::FromLambda<Stopped>([] {
        auto* view = FindUiControlsComponent<UiToolkit::UIScrollView>("List");
        auto* bar = FindUiControlsComponent<UiToolkit::UIScrollBar>("List Bar");
        // 150 is the list's local y at the start, so a y of 350 is stored as 200.
        g_UiControls.restHeights.push_back(view->get_transform()->get_localPosition().y - 150.0f);
        g_UiControls.barValues.push_back(bar->get_value());
        g_UiControls.barSizes.push_back(bar->get_barSize());
    });
    EventDelegate::Add(volume->onChange, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           g_UiControls.volumes.push_back(
                               FindUiControlsComponent<UiToolkit::UISlider>("Volume")->get_value());
                       }));
    for (const char* name : {"Option A", "Option B"})
    {
        // "Option " takes up indices 0 to 6, so index 7 holds the letter A or B.
        const char letter = name[7];
        EventDelegate::Add(FindUiControlsComponent<UiToolkit::UIToggle>(name)->onChange,
                           EventDelegate::Callback::FromLambda<EventDelegate::Callback>([letter] {
                               // The letter comes from the capture but the state from
                               // UIToggle::current, so the two agree only while current is the
                               // toggle whose onChange is running.
                               g_UiControls.toggles.push_back(std::string(1, letter) +
                                                              (UiToolkit::UIToggle::current->get_value() ? " on"
                                                                                                         : " off"));
                           }));
    }
}

class UiLabControlsTest : public testing::TestWithParam<LevelRun>
{
};

TEST_P(UiLabControlsTest, FlickAndTaps)
{
    const LevelRun& run = GetParam();
    // The engine starts once per process, so each parameter plays in its own child; the parent
    // returns here.
    if (RanInChildProcess(kUiControlsChildVariable))
        return;
    const fs::path dataBuilder = DataBuilderProgram();
    if (dataBuilder.empty())
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-uicontrols");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    const fs::path fixtures = fs::path(GRUM_TEST_FIXTURES) / "uilab";
    const fs::path content = folder / "Content";
    // The level is added to a copy, which leaves the source tree unchanged; it must be in place
    // and put first before the data is built.
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
    fs::copy_file(fixtures / "Controls.scene", content / "Levels" / "Controls.scene");
    PlayFirst(content, "Levels/Controls.scene");
    const RunResult built = BuildLevelData(dataBuilder, folder);
    ASSERT_EQ(built.status, 0) << built.output;

    LevelPlay play(folder, 300, run.gles, fixtures / "Phone.profile", "controls.png");
    play.options.inputScript = (fixtures / "Controls.input").string();
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    // Must be registered before Run, because the level loads during it.
    ASSERT_TRUE(loaded.Register(&WatchUiControls));
    const int status = play.Run();
    // Comes before the status check so that a failed run does not leave the callback registered.
    loaded.Unregister(&WatchUiControls);
    ASSERT_EQ(status, 0);

    // Fatal, because back() on an empty vector is undefined. The handler fills the bar's two
    // vectors together with this one, so the check covers them too.
    ASSERT_FALSE(g_UiControls.restHeights.empty());
    const float rest = g_UiControls.restHeights.back();
    EXPECT_GT(rest, 130.0f) << "the list glides on past the finger's 130 points; rests "
                            << testing::PrintToString(g_UiControls.restHeights);
    // The rows span 494 points, their top 3 below the region's at the start.
    EXPECT_LE(rest, 297.0f) << "and rests inside its range";
    // The range is 494 points of rows less the 200 visible, 294, counted after the 3-point gap at
    // the top: a rest at 150 gives 147 / 294 = 0.5, and one at 297 gives 1.
    EXPECT_NEAR(g_UiControls.barValues.back(), (rest - 3.0f) / 294.0f, 0.002f);
    // The bar's size is the visible share of the rows, 200 of 494 or about 0.405.
    EXPECT_NEAR(g_UiControls.barSizes.back(), 200.0f / 494.0f, 0.01f);
    // Each control tells its delegates its first state when it starts.
    EXPECT_EQ(g_UiControls.volumes, (std::vector<float>{1.0f, 0.75f}));
    // The first pair is the starting state and the second the swap, in which A reports off before
    // B reports on.
    EXPECT_EQ(g_UiControls.toggles, (std::vector<std::string>{"A on", "B off", "A off", "B on"}));

    ImageRGBA8 picture;
    ASSERT_TRUE(ReadPngRGBA8(play.options.screenshot, picture));
    const ImageComparison result = CompareWithReference(picture, run.image, 1);
    EXPECT_TRUE(result.matches) << result.message;
}

// Each run pairs a GLES level with its own reference picture, as the two are compared separately.
INSTANTIATE_TEST_SUITE_P(Levels, UiLabControlsTest,
                         testing::Values(LevelRun{3, "controls-gles3"}, LevelRun{2, "controls-gles2"}),
                         LevelRunName);
} // namespace
