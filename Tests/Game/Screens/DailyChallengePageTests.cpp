/*
 * Puts the daily challenge page into a small scene and checks what it shows at chosen moments.
 * SetUp installs a settable clock, a held game controller with five rewards and a letter manager
 * written straight into its slot, then builds the page's objects and adds the UI controller last.
 * The test changes the letter manager or the clock, calls Open to have the page fill itself again,
 * and calls Update by hand for the countdown. The clock source, the slot and the controller hold
 * are global state, so TearDown has to undo them before the next test.
 */
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/MetaGame/RewardRecords.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Game/RunFlow/LetterPickupManager.h"
#include "Game/Screens/DailyChallengePage.h"
#include "Game/Screens/RazzleDazzle.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"

#include <string>
#include <vector>

// The daily word's page: five day blocks coloured done, current or future around today with today's sparkle,
// and the time left until the server's midnight.

namespace DailyChallengePageTestsLocal
{

namespace OE = OrrinEngine;

// A global because the clock source is a plain function pointer, registered here with a null
// context. The unit is the DateTime tick of 100 nanoseconds.
int64_t g_DailyPageNowTicks = 0;

int64_t DailyPageNow(void*)
{
    return g_DailyPageNowTicks;
}

class DailyChallengePageTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        // Half an hour before midnight, which gives the first countdown of 00:30:00.
        g_DailyPageNowTicks = System::DateTime(2026, 6, 2, 23, 30, 0).get_Ticks();
        System::DateTime::SetUtcNowSource(&DailyPageNow, nullptr);
        // With no offset the server's time equals the fake clock, so its midnight is the clock's
        // own midnight.
        KelnetClient::KelnetTime::set_ServerDeltaMillis(0);
        auto* texts = Add<Game::LocalisationManager>("Texts");
        texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
        for (const auto& [key, text] : {std::pair{"Today", "Today"}, std::pair{"Day_X", "Day {0}"},
                                        std::pair{"DailyChallenge_TimeVar", "Next in {0}"}})
            texts->m_TextList->set_Item(Str(key), Str(text));
        GameControllerHooks::Hold(AddInactive("Game", GameControllerHooks::Class()), false);
        // Rewards of 100, 200, 300, 400 and 500: no two are equal, so a quantity label also proves
        // which day's reward it was filled from.
        auto* rewards = ScriptRuntime::ArrayOf<Game::DailyBonusRewards*>::New(5);
        for (int i = 0; i < 5; ++i)
        {
            (*rewards)[i] = ScriptRuntime::New<Game::DailyBonusRewards>();
            (*rewards)[i]->quantity = 100 * (i + 1);
        }
        GameControllerHooks::SetDailyRewards(rewards);
        letters = InstanceOf<Game::LetterPickupManager>(
            AddInactive("Letters", ScriptRuntime::ClassOf<Game::LetterPickupManager>()));
        // The slot is filled by hand with the inactive object; TearDown empties it before the
        // scene goes, so no pointer to this manager is left for the next test.
        Game::LetterPickupManager::s_Slot = reinterpret_cast<System::Object*>(letters);

        OE::Transform* root = AddChild("UI Root", nullptr);
        // The timer hangs from the root beside the page, not below it, so switching the page off
        // in Open leaves this label active.
        timer = AddChild("ManagedLabel CollectTime", root)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        page = AddChild("DailyChallenge", root);
        // Switched off before the component is added, so that the fields below are set by the time
        // Open first activates the page.
        page->get_gameObject()->SetActive(false);
        screen = page->get_gameObject()->AddComponent<Game::DailyChallengePage>().Get();
        screen->m_wordActive = AddChild("WordActive", page)->get_gameObject().Get();
        screen->m_wordComplete = AddChild("WordComplete", page)->get_gameObject().Get();
        // Six different colours, so a block painted from the wrong field cannot pass the
        // comparison by chance.
        screen->m_currentDayColour = OE::Color(1, 0, 0, 1);
        screen->m_futureDayColour = OE::Color(0, 0, 1, 1);
        screen->m_completedDayColour = OE::Color(0, 1, 0, 1);
        screen->m_currentDayTextColour = OE::Color(1, 1, 0, 1);
        screen->m_futureDayTextColour = OE::Color(0, 1, 1, 1);
        screen->m_completedDayTextColour = OE::Color(1, 0, 1, 1);
        OE::Transform* row = AddChild("Row", page);
        // Object names count from 1 while the vector counts from 0: "Day3 Block" is blocks[2]. The
        // page is given no pointer to these objects here, so their names and nesting must match
        // what it looks for.
        for (int d = 1; d <= 5; ++d)
        {
            Block block;
            OE::Transform* object = AddChild(("Day" + std::to_string(d) + " Block").c_str(), row);
            block.name = AddChild("Day Name", object)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
            block.quantity = AddChild("Quantity", object)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
            block.prize = AddChild("Prize", object)->get_gameObject()->AddComponent<Game::RazzleDazzle>().Get();
            block.inner = AddChild("Inner", object)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
            block.tick = AddChild("Tick", object)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
            blocks.push_back(block);
        }
        // In scope until SetUp returns, so it also covers whatever adding the controller logs.
        LogCapture quiet;
        AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>();
    }
    void TearDown() override
    {
        GameControllerHooks::Release();
        Game::LetterPickupManager::s_Slot = nullptr;
        // Takes the fake clock out again; otherwise later tests would go on reading this file's
        // fixed time.
        System::DateTime::SetUtcNowSource(nullptr, nullptr);
        GameSceneTest::TearDown();
    }
    // Switches the page off first because activating an active object changes nothing. Coming back
    // on makes the page read the letter manager afresh, so set the manager's fields before calling
    // this.
    void Open()
    {
        page->get_gameObject()->SetActive(false);
        page->get_gameObject()->SetActive(true);
    }

    // The widgets of one day that the test reads back. The pointers do not own anything; the
    // components belong to the scene.
    struct Block
    {
        UiToolkit::UILabel* name = nullptr;
        UiToolkit::UILabel* quantity = nullptr;
        Game::RazzleDazzle* prize = nullptr;
        UiToolkit::UISprite* inner = nullptr;
        UiToolkit::UISprite* tick = nullptr;
    };
    Game::LetterPickupManager* letters = nullptr;
    Game::DailyChallengePage* screen = nullptr;
    OE::Transform* page = nullptr;
    UiToolkit::UILabel* timer = nullptr;
    std::vector<Block> blocks;
};

// Today is day 3 with half the word: days 1 and 2 done, day 3 current and sparkling, 4 and 5 to come; once the
// word is complete day 3 is done and nothing sparkles. The countdown reads the time to midnight.
TEST_F(DailyChallengePageTest, DaysAroundTodayAndTheCountdown)
{
    // The index counts from 0, so 2 is the third day.
    letters->DailyChallengeIndex = 2;
    letters->m_currentWord = Str("GRUM");
    // Two of the four letters of GRUM, so the word is still open.
    letters->m_letterProgress = 2;
    Open();
    EXPECT_TRUE(screen->m_wordActive->get_activeSelf());
    EXPECT_FALSE(screen->m_wordComplete->get_activeSelf());
    const char* names[] = {"Day 1", "Day 2", "Today", "Day 4", "Day 5"};
    for (int d = 0; d < 5; ++d)
    {
        SCOPED_TRACE(d);
        const Block& block = blocks[d];
        // Over d = 0 to 4 this gives done, done, current, and then two future days for which both
        // flags are false.
        const bool done = d < 2, current = d == 2;
        EXPECT_EQ(block.name->get_text()->ToUtf8(), names[d]);
        EXPECT_EQ(block.quantity->get_text()->ToUtf8(), std::to_string(100 * (d + 1)));
        EXPECT_EQ(block.tick->get_gameObject()->get_activeSelf(), done);
        EXPECT_EQ(block.inner->get_color(), done ? screen->m_completedDayColour
                                                 : current ? screen->m_currentDayColour : screen->m_futureDayColour);
        EXPECT_EQ(block.name->get_color(), done ? screen->m_completedDayTextColour
                                                : current ? screen->m_currentDayTextColour : screen->m_futureDayTextColour);
        // The sparkle is judged by its component's enabled flag, not by whether its object is
        // active.
        EXPECT_EQ(block.prize->get_enabled(), current);
    }

    // Four letters are the whole of GRUM. The index stays 2, so day 3 becomes done through the
    // word alone.
    letters->m_letterProgress = 4;
    Open();
    EXPECT_TRUE(screen->m_wordComplete->get_activeSelf());
    EXPECT_TRUE(blocks[2].tick->get_gameObject()->get_activeSelf());
    for (const Block& block : blocks)
        EXPECT_FALSE(block.prize->get_enabled());

    screen->Update();
    EXPECT_EQ(timer->get_text()->ToUtf8(), "Next in 00:30:00");
    // From 11:00 there are 13 hours to midnight.
    g_DailyPageNowTicks = System::DateTime(2026, 6, 2, 11, 0, 0).get_Ticks();
    Open();
    screen->Update();
    EXPECT_EQ(timer->get_text()->ToUtf8(), "Next in 13:00:00");
    // Five seconds past midnight, and on purpose without Open: the page still counts to the
    // midnight it had when opened. The remainder of -5 seconds is shown as zero, where a midnight
    // worked out again in Update would give 23:59:55.
    g_DailyPageNowTicks = System::DateTime(2026, 6, 3, 0, 0, 5).get_Ticks();
    screen->Update();
    EXPECT_EQ(timer->get_text()->ToUtf8(), "Next in 00:00:00");
}

}
