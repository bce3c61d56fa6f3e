#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/Developer/InstantiateTester.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <string>
#include <vector>

// The instantiate tester on the player's frames, its real time on the virtual clock.

namespace
{
using Game::InstantiateTester;
using Game::Vorrel;

class InstantiateTesterTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        overlay = AddOverlay();
        tester = Add<InstantiateTester>("Tester");
    }
    void AddSource(const char* name) { tester->objects->Add(AddChild(name, nullptr)->get_gameObject().Get()); }
    // The counts of the overlay's "spawned this frame" lines, in order.
    std::vector<int> SpawnLines()
    {
        std::vector<int> counts;
        const std::string prefix = "Instantiate Tester spawned this frame: ";
        for (int32_t i = 0; i < overlay->m_ConsoleLog->get_Count(); ++i)
        {
            const std::string text = overlay->m_ConsoleLog->get_Item(i)->m_Text->ToUtf8();
            if (text.rfind(prefix, 0) == 0)
                counts.push_back(std::stoi(text.substr(prefix.size())));
        }
        return counts;
    }
    int32_t Children() { return tester->get_transform()->get_childCount(); }

    Vorrel* overlay = nullptr;
    InstantiateTester* tester = nullptr;
};

// Ten a second: the objects are copied in turn, parked inactive under the tester, and the oldest copies go so
// that fewer than three seconds' worth (29) live; the overlay offers the tester's window and logs each spawning
// frame.
TEST_F(InstantiateTesterTest, SpawnsAtItsRateAndKeepsThreeSecondsOfCopies)
{
    AddSource("Red");
    AddSource("Blue");
    Step(1, 0.05);
    Game::CustomFunction* entry = overlay->m_CustomFunctions->get_Item(Game::VorrelHelper::FuncId_InstantiateTester);
    EXPECT_EQ(entry->m_DisplayName->ToUtf8(), "Instantiate Test");
    entry->m_Callback->Invoke();
    EXPECT_TRUE(tester->showWindow);

    Step(20, 0.05);
    const int32_t afterOneSecond = tester->generated->get_Count();
    EXPECT_GE(afterOneSecond, 9);
    EXPECT_LE(afterOneSecond, 10);
    EXPECT_EQ(Children(), afterOneSecond);
    for (int32_t i = 0; i < Children(); ++i)
    {
        OrrinEngine::GameObject* copy = tester->get_transform()->GetChild(i)->get_gameObject().Get();
        EXPECT_FALSE(copy->get_activeSelf());
        EXPECT_EQ(copy->get_name()->ToUtf8(), i % 2 == 0 ? "Red(Clone)" : "Blue(Clone)");
    }
    EXPECT_EQ(SpawnLines(), std::vector<int>(size_t(afterOneSecond), 1));

    Step(60, 0.05);
    EXPECT_EQ(tester->generated->get_Count(), 29);
    EXPECT_EQ(Children(), 29);
}

// A long frame spawns what real time owes in that frame, up to the frame's limit; the rest follows later.
TEST_F(InstantiateTesterTest, LongFramesCatchUp)
{
    AddSource("Red");
    Step(1, 0.05);
    Step(1, 0.55);
    EXPECT_EQ(SpawnLines(), std::vector<int>{5});

    // About 1,050 copies are owed at once; two frames make 501 each, the third the rest.
    tester->spawnRate = 1000;
    Step(1, 1.0);
    Step(2, 0.0);
    const std::vector<int> lines = SpawnLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], 501);
    EXPECT_EQ(lines[2], 501);
    EXPECT_NEAR(lines[3], 48, 3);
    EXPECT_EQ(tester->generated->get_Count(), 5 + 501 + 501 + lines[3]);
}

// An empty list used to raise an index error every frame; it now spawns nothing and owes nothing, so objects
// added later start at the normal rate. A rate of zero spawns nothing either.
TEST_F(InstantiateTesterTest, NothingToCopyOrNoRate)
{
    Step(10, 0.1);
    EXPECT_EQ(tester->generated->get_Count(), 0);
    AddSource("Late");
    Step(1, 0.15);
    EXPECT_EQ(tester->generated->get_Count(), 1);

    tester->spawnRate = 0;
    Step(10, 0.1);
    EXPECT_EQ(tester->generated->get_Count(), 1);
}

// The tester's window on the player's frames with the GUI module running.
class InstantiateTesterWindowTest : public InstantiateTesterTest, protected GUIPlayerFrames
{
protected:
    void SetUp() override
    {
        InstantiateTesterTest::SetUp();
        StartGUI();
        InstantiateTester::debugWindow = OrrinEngine::Rect(10, 10, 300, 0);
    }
    void TearDown() override
    {
        StopGUI();
        InstantiateTesterTest::TearDown();
    }
    // The centre, on screen, of the window's control at this place in its layout.
    std::pair<float, float> ControlCentre(int32_t index)
    {
        OrrinEngine::LayoutCache* cache = nullptr;
        if (!OrrinEngine::GUILayoutUtility::storedWindows->TryGetValue(5, cache) || cache == nullptr)
            return {-1, -1};
        const OrrinEngine::Rect rect = cache->topLevel->entries->get_Item(index)->rect;
        const OrrinEngine::Rect window = InstantiateTester::debugWindow;
        return {window.get_x() + rect.get_x() + rect.get_width() / 2,
                window.get_y() + rect.get_y() + rect.get_height() / 2};
    }
    void ClickControl(int32_t index)
    {
        const auto [x, y] = ControlCentre(index);
        Click(x, y);
    }
};

// The window's controls in layout order: distance, rate label, rate slider, rate field, object label, object
// slider, destroy button, close button. Typing into the rate field sets the rate (text that is no number gives
// 0, which stops the spawning); the destroy button empties the queue; close hides the window.
TEST_F(InstantiateTesterWindowTest, TheWindowSetsTheRateDestroysCopiesAndCloses)
{
    constexpr int32_t kRateField = 3;
    constexpr int32_t kDestroyButton = 6;
    constexpr int32_t kCloseButton = 7;
    AddSource("Red");
    tester->showWindow = true;
    LogCapture log;
    for (int i = 0; i < 30; ++i)
        PlayerFrame();
    EXPECT_GT(tester->generated->get_Count(), 0);
    EXPECT_EQ(InstantiateTester::debugWindow.get_width(), 300);
    EXPECT_GT(InstantiateTester::debugWindow.get_height(), 100) << "the window grows to hold its controls";

    ClickControl(kRateField);
    Type("", {kKeyBackspace, kKeyBackspace});
    EXPECT_EQ(tester->spawnRate, 0);
    ClickControl(kDestroyButton);
    EXPECT_EQ(tester->generated->get_Count(), 0);
    for (int i = 0; i < 10; ++i)
        PlayerFrame();
    EXPECT_EQ(tester->generated->get_Count(), 0);
    EXPECT_EQ(Children(), 0);

    ClickControl(kRateField);
    Type("25", {kKeyReturn});
    EXPECT_EQ(tester->spawnRate, 25);
    EXPECT_TRUE(tester->showWindow);
    ClickControl(kCloseButton);
    EXPECT_FALSE(tester->showWindow);
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

}
