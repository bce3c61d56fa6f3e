#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/Shared/InstantiateTester.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/GameSceneTest.h"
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

}
