/*
 * Runs the game's award manager in a test scene and checks how awards count, complete, pay, save
 * and show on their page. A test describes its awards first, then starts the manager, which loads
 * them once, and after that reaches each model by the position in which its award was described.
 * Reports to the manager or a model move counters and state, and collecting turns a finished level
 * into gems and the next level. Records are looked at twice, as the player's settings hold them in
 * memory and as they are stored after a frame. The page tests add an inactive page and a tile
 * template on top of the same scene.
 */
#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/MetaGame/AwardManager.h"
#include "Game/Shared/Localisation.h"
#include "Game/Screens/AwardsPage.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/ToastManager.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UISprite.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Game/Screens/StoreTestCatalogue.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::AwardData;
using Game::AwardManager;
using Game::AwardModel;
using Game::AwardModelState;
using Game::eAwardCollectType;
using Game::eAwardConditionType;
using Game::ePickups;

System::String* AwardStr(const char* text)
{
    return System::String::New(text);
}

// Every Define has to come before Start, because Start hands the gathered definitions to the
// manager a single time. Model and the tests' direct calls need m_Awards, which is null until
// Start.
class AwardTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_User = Add<Game::User>("User");
        m_Toasts = Add<Game::ToastManager>("Toasts");
        m_Game = AddGameController("Game");
        // The manager is not added here, since it needs the test's own definitions before it
        // loads.
        Step(2);
    }
    // One award of the kind with the three levels' X (and Y, Z for all levels).
    AwardData* Define(const char* id, eAwardConditionType type, std::vector<int> x, int y = 0, int z = 0)
    {
        // The identifier also names the saved record: "Rockets" is kept under
        // "AwardsData_Rockets". The list x needs three entries, one for each level.
        auto* data = ScriptRuntime::New<AwardData>();
        data->identifier = AwardStr(id);
        data->textTitle = AwardStr(id);
        data->conditionType = type;
        for (int i = 0; i < 3; ++i)
        {
            // Each level gets its own condition object, so the marks can differ. The conditions
            // array itself is not made here: AwardData has to bring one with three slots.
            auto* condition = ScriptRuntime::New<Game::AwardCondition>();
            condition->paramX = x[i];
            condition->paramY = y;
            condition->paramZ = z;
            (*data->conditions)[i] = condition;
        }
        m_Definitions.push_back(data);
        // Returned so that a test can fill in more before Start, such as the description text of
        // "Pair".
        return data;
    }
    AwardManager* Start()
    {
        m_Awards = Add<AwardManager>("Awards");
        // Three different amounts, so a running total tells which levels have paid: 5, then 15,
        // then 40.
        m_Awards->rewards = ScriptRuntime::ArrayOf<int32_t>::New(3);
        (*m_Awards->rewards)[0] = 5;
        (*m_Awards->rewards)[1] = 10;
        (*m_Awards->rewards)[2] = 25;
        // The list has to be complete before Load; its order is the order that Model's index
        // follows.
        m_Awards->awardData = ScriptRuntime::New<System::Collections::Generic::List<AwardData*>>();
        for (AwardData* data : m_Definitions)
            m_Awards->awardData->Add(data);
        // The game controller loads the awards as it starts.
        m_Awards->Load();
        Step(1);
        return m_Awards;
    }
    AwardModel* Model(int index) { return m_Awards->awardModels->get_Item(index); }
    // The player's setting as the game holds it, before it reaches the disk.
    std::string Record(const char* key)
    {
        // A missing setting and a null text both come back as an empty string, so "" means that
        // nothing has been recorded.
        System::String* text = nullptr;
        return m_User->GetSetting(AwardStr(key), text) && text ? text->ToUtf8() : std::string();
    }
    int32_t Gems()
    {
        int32_t gems = 0;
        m_User->GetSetting(AwardStr("Currency_Gems"), gems);
        return gems;
    }

    Game::User* m_User = nullptr;
    Game::ToastManager* m_Toasts = nullptr;
    Game::GameFlow* m_Game = nullptr;
    AwardManager* m_Awards = nullptr;
    std::vector<AwardData*> m_Definitions;
};

// Exactly 100 coins in a run: 99 is 0.99 of the way, 100 completes, 101 is nothing.
TEST_F(AwardTest, ExactCoinsCountOnlyUpToTheMark)
{
    Define("Exact", eAwardConditionType::CollectExactlyXCoins, {100, 200, 300});
    Start();
    AwardModel* model = Model(0);
    // The award is at its first level, so the mark is 100 and 99 gives 99 / 100. Runs are not
    // added up: 99, 101 and 0 followed by 100 would make 300, yet the 100 alone completes the
    // level.
    const struct
    {
        int coins;
        float progress;
    } cases[] = {{99, 0.99f}, {101, 0.0f}, {0, 0.0f}};
    for (const auto& c : cases)
    {
        model->OnRunEnded(c.coins);
        EXPECT_FLOAT_EQ(model->Progress(), c.progress) << c.coins;
    }
    model->OnRunEnded(100);
    // The runs went straight to the model, so the manager is asked here to evaluate the awards.
    m_Awards->EvaluateAll(false);
    EXPECT_EQ(model->state, AwardModelState::CollectPending);
    // One toast in all: the three runs that missed the mark queued none.
    EXPECT_EQ(m_Toasts->Queue()->get_Count(), 1);
    EXPECT_EQ(m_Toasts->Queue()->get_Item(0)->layout, Game::LayoutType::Award);
}

// New boards count from the previous level's mark: level 1 of 2 / 5 with 6 owned (4 new) is 2 / 3 of the way.
TEST_F(AwardTest, NewBoardsCountFromThePreviousMark)
{
    using namespace StoreTestCatalogue;
    auto* store = Add<Game::StoreManager>("Store");
    std::vector<std::string> boards;
    for (int i = 0; i < 6; ++i)
        boards.push_back(Item(80 + i, "Board_" + std::to_string(i), {}, {}));
    // The catalogue is in the store before the awards start, so that Progress has boards to count.
    store->InitStore(Read(Catalogue({Front(2, "Skateboard", boards)})));
    Define("Boards", eAwardConditionType::OwnXNewBoards, {2, 5, 9});
    Start();
    // The level is set by hand to skip the first mark. Progress then runs from mark 2 to mark 5:
    // the 4 new boards are 2 past the lower mark, out of a span of 3. Counted from zero it would
    // be 4 / 5.
    Model(0)->level = 1;
    EXPECT_NEAR(Model(0)->Progress(), 2.0f / 3.0f, 1e-5f);
}

// Ranks count a run of consecutive weeks: 10, 11, 12 give 0, 1, 2; a gap to 14 starts again at 0.
TEST_F(AwardTest, RanksCountConsecutiveWeeks)
{
    Define("Rank", eAwardConditionType::ReachRankXInYWeeks, {3, 5, 8});
    Start();
    const int weeks[] = {10, 11, 12, 14};
    const int counts[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i)
    {
        // counterB keeps the last week reported and counterA the length of the run. Week 11
        // follows 10 and adds one; 14 does not follow 12, so the run falls to 0, but 14 is still
        // stored as the week to compare with next.
        m_Awards->OnRankReached(1, weeks[i]);
        EXPECT_EQ(Model(0)->counterA, counts[i]) << weeks[i];
        EXPECT_EQ(Model(0)->counterB, weeks[i]);
    }
}

// Power-ups count but invincibility and start boosts; a named kind counts only itself; a source mask counts only
// its sources, so mission boxes count and boxes on the track do not.
TEST_F(AwardTest, ReportsCountOnlyTheirKindsAndSources)
{
    // First marks of 10 lie well above the few reports below, so no level completes and the
    // counters show plain counts.
    Define("Powers", eAwardConditionType::UseXPowerups, {10, 20, 30});
    Define("Shield", eAwardConditionType::UseXOfPickupY, {10, 20, 30}, int(ePickups::Invincibility));
    // For this kind Y is the pickup and Z the mask of sources that count, here missions alone.
    Define("Boxes", eAwardConditionType::CollectXOfPickupY, {10, 20, 30}, int(ePickups::MysteryBox),
           int(eAwardCollectType::Missions));
    Start();
    // Rocket and Magnet make the 2 of "Powers". Invincibility is left out there but is the 1 of
    // "Shield", which names it.
    for (ePickups kind : {ePickups::Rocket, ePickups::Invincibility, ePickups::BoostStart, ePickups::Magnet})
        m_Awards->OnUsedPickup(kind);
    EXPECT_EQ(Model(0)->counterA, 2);
    EXPECT_EQ(Model(1)->counterA, 1);
    m_Awards->OnCollectPickup(ePickups::MysteryBox, eAwardCollectType::Track, 1);
    m_Awards->OnCollectPickup(ePickups::MysteryBox, eAwardCollectType::Missions, 1);
    EXPECT_EQ(Model(2)->counterA, 1);
    LogCapture log;
    // A last argument of 0, where the calls above pass 1, counts as a mistake by the caller and
    // logs one error.
    m_Awards->OnCollectPickup(ePickups::Coin, eAwardCollectType::Track, 0);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Collecting pays the level's gems and opens the next level; Gold pays entry 2 and completes the award; a second
// collect pays nothing.
TEST_F(AwardTest, CollectingPaysOnceAndGoldCompletes)
{
    Define("Rockets", eAwardConditionType::UseXOfPickupY, {1, 2, 3}, int(ePickups::Rocket));
    Start();
    AwardModel* model = Model(0);
    // No rocket has been used yet, so the level is still in progress and this collect must pay
    // nothing.
    model->Collect();
    EXPECT_EQ(Gems(), 0);
    // Running totals of the rewards: 5, 5 + 10 and 15 + 25.
    for (int expected : {5, 15, 40})
    {
        m_Awards->OnUsedPickup(ePickups::Rocket);
        // Uses rockets until the level is done. The counter carries over from level to level, so
        // with marks 1, 2 and 3 one rocket finishes each level, and the stored record below ends
        // at "a":3.
        while (model->state == AwardModelState::InProgress)
            m_Awards->OnUsedPickup(ePickups::Rocket);
        model->Collect();
        EXPECT_EQ(Gems(), expected);
    }
    // The level stays at the last index, 2, and does not move on to 3; the state alone says that
    // the award is finished.
    EXPECT_EQ(model->level, 2);
    EXPECT_EQ(model->state, AwardModelState::Complete);
    model->Collect();
    EXPECT_EQ(Gems(), 40);
    Step(1);
    // In the record "a" is counterA, "b" is counterB and "state" is a number: 0 in progress, 1
    // waiting to be collected, 2 complete.
    EXPECT_EQ(StoredText("AwardsData_Rockets"), "{\"level\":2,\"a\":3,\"b\":0,\"state\":2}");
}

// During a run counters stay in memory, but a completed level is saved at once; a stored record that cannot be
// read starts that award afresh.
TEST_F(AwardTest, ALevelDoneInARunIsSavedAtOnceAndCorruptRecordsReset)
{
    Define("Rockets", eAwardConditionType::UseXOfPickupY, {2, 4, 6}, int(ePickups::Rocket));
    Define("Magnets", eAwardConditionType::UseXOfPickupY, {5, 10, 15}, int(ePickups::Magnet));
    // The level is a text instead of a number, which makes the record unreadable. It has to be in
    // the settings before Start, where the awards are loaded.
    m_User->SetSetting(AwardStr("AwardsData_Magnets"), AwardStr("{\"level\":\"x\"}"));
    LogCapture log;
    Start();
    // Only the bad record is an error; "Rockets" has no record at all and starts without a
    // message.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(Model(1)->level, 0);
    m_Game->SetState(Game::GameControllerState::Endless, false);
    m_Awards->OnUsedPickup(ePickups::Rocket);
    m_Awards->OnUsedPickup(ePickups::Magnet);
    EXPECT_EQ(Record("AwardsData_Rockets"), "");
    // The second rocket reaches the mark of 2 and saves that award alone. The magnet counted
    // during the same run is not written, so its old unreadable text is still there.
    m_Awards->OnUsedPickup(ePickups::Rocket);
    EXPECT_EQ(Record("AwardsData_Rockets"), "{\"level\":0,\"a\":2,\"b\":0,\"state\":1}");
    EXPECT_EQ(Record("AwardsData_Magnets"), "{\"level\":\"x\"}");
    // The settings reach the disk once the run is over.
    m_Game->Death();
    Step(1);
    EXPECT_EQ(StoredText("AwardsData_Rockets"), "{\"level\":0,\"a\":2,\"b\":0,\"state\":1}");
    // The end of the run writes the magnet's count too, replacing the unreadable record.
    EXPECT_EQ(StoredText("AwardsData_Magnets"), "{\"level\":0,\"a\":1,\"b\":0,\"state\":0}");
}

// The awards page: one tile per award in the manager's order, rebuilt on every opening.
class AwardsPageTest : public AwardTest
{
protected:
    void SetUp() override
    {
        AwardTest::SetUp();
        // NameToLayer gives -1 for an unknown name, so the defaults are registered only when they
        // are not there yet.
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        // Tiles are copies of their template, script fields included.
        InstallScriptBehaviourFieldSerialization();
        auto* texts = Add<Game::LocalisationManager>("Texts");
        texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
        // {0} stands twice in the text to show that every occurrence is filled in; it takes the
        // level's X and {1} takes Y.
        texts->m_TextList->set_Item(AwardStr("Pair_Desc"), AwardStr("Grab {0} coins in {1} runs, {0}!"));
        OrrinEngine::Transform* page = AddChild("Awards", nullptr);
        // Switched off before its components are added, so the page does not open until a test
        // activates it, with the grid, the template and the awards in place.
        page->get_gameObject()->SetActive(false);
        page->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        m_Page = page->get_gameObject()->AddComponent<Game::AwardsPage>().Get();
        m_Page->scrollViewGrid = AddChild("Grid", page)->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
        LogCapture quiet;
        m_Page->awardsTileReference = Template();
    }
    template <class T>
    T* Part(const char* name, OrrinEngine::Transform* parent)
    {
        return AddChild(name, parent)->get_gameObject()->AddComponent<T>().Get();
    }
    Game::AwardsTile* Template()
    {
        OrrinEngine::Transform* templates = AddChild("Templates", nullptr);
        OrrinEngine::Transform* root = AddChild("Tile", templates);
        auto* tile = root->get_gameObject()->AddComponent<Game::AwardsTile>().Get();
        // This colour becomes the tag [ff7f00] in the description: 0.5 of 255 is 127.5, cut to
        // 127, which is 7f.
        tile->descriptionKeywordColour = OrrinEngine::Color{1.0f, 0.5f, 0.0f, 1.0f};
        tile->title = Part<UiToolkit::UILabel>("Title", root);
        tile->description = Part<UiToolkit::UILabel>("Description", root);
        tile->rewardText = Part<UiToolkit::UILabel>("Reward", root);
        for (int i = 0; i < 3; ++i)
            (*tile->stars)[i] = Part<UiToolkit::UISprite>(("Star" + std::to_string(i)).c_str(), root);
        tile->awardFadeOut = Part<UiToolkit::UISprite>("FadeOut", root);
        tile->progressBar = Part<UiToolkit::UIProgressBar>("Progress", root);
        tile->progressLabel = Part<UiToolkit::UILabel>("Percent", root);
        OrrinEngine::Transform* collect = AddChild("Collect", root);
        collect->get_gameObject()->AddComponent<OrrinEngine::BoxCollider>();
        tile->collectRoot = collect->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
        tile->completeRoot = AddChild("Complete", root)->get_gameObject().Get();
        tile->fbLoginRoot = AddChild("Login", root)->get_gameObject().Get();
        // The parent is switched off, not the tile. The template stays hidden, while a copy placed
        // under the grid keeps its own active flag and shows at once.
        templates->get_gameObject()->SetActive(false);
        return tile;
    }
    std::vector<Game::AwardsTile*> Tiles()
    {
        // Reads the grid's children afresh. Closing the page removes the tiles, so pointers from
        // an earlier call must not be used after that.
        std::vector<Game::AwardsTile*> tiles;
        OrrinEngine::Transform* grid = m_Page->scrollViewGrid->get_transform().Get();
        for (int32_t i = 0; i < grid->get_childCount(); ++i)
            tiles.push_back(grid->GetChild(i)->GetComponent<Game::AwardsTile>().Get());
        return tiles;
    }
    static int Stars(Game::AwardsTile* tile)
    {
        // Looks at each star's own active flag, so the answer does not depend on whether the page
        // is open.
        int lit = 0;
        for (int i = 0; i < 3; ++i)
            lit += (*tile->stars)[i]->get_gameObject()->get_activeSelf() ? 1 : 0;
        return lit;
    }
    static bool Shown(OrrinEngine::Component* part) { return part->get_gameObject()->get_activeSelf(); }
    static std::string Text(UiToolkit::UILabel* label) { return label->get_text()->ToUtf8(); }

    Game::AwardsPage* m_Page = nullptr;
};

// A level reached shows its stars, the collect button and the next reward; a finished award that needs the
// social network shows finished without a login; the figures stand in the keyword colour, 0.999 is 99 %; every
// opening builds the tiles afresh, and a collect pays the level once.
TEST_F(AwardsPageTest, TilesFollowTheAwardsAndCollectOnce)
{
    Define("Exact", eAwardConditionType::CollectExactlyXCoins, {1000, 2000, 3000});
    Define("Pair", eAwardConditionType::CollectExactlyXCoins, {100, 200, 300}, 4)->textDescription = AwardStr("Pair_Desc");
    Define("Friends", eAwardConditionType::PokeFriendsXTimes, {1, 2, 3});
    LogCapture log;
    Start();
    Model(0)->OnRunEnded(999);
    // Level and state are set by hand to reach the second level's waiting reward without playing
    // through the first.
    Model(1)->level = 1;
    Model(1)->state = AwardModelState::CollectPending;
    Model(2)->level = 2;
    Model(2)->state = AwardModelState::Complete;

    m_Page->get_gameObject()->SetActive(true);
    std::vector<Game::AwardsTile*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->awardModel, Model(0));
    EXPECT_EQ(Text(tiles[0]->progressLabel), "99%");
    EXPECT_EQ(Stars(tiles[0]), 0);
    EXPECT_TRUE(Shown(tiles[0]->progressBar));
    EXPECT_FALSE(Shown(tiles[0]->collectRoot));

    EXPECT_EQ(tiles[1]->awardModel, Model(1));
    // A level that waits for its collect already counts: one star for the level before and one for
    // this, 1 + 1.
    EXPECT_EQ(Stars(tiles[1]), 2);
    EXPECT_TRUE(Shown(tiles[1]->collectRoot));
    EXPECT_FALSE(Shown(tiles[1]->progressBar));
    // The reward of the level in hand, entry 1 of 5, 10, 25.
    EXPECT_EQ(Text(tiles[1]->rewardText), "x10");
    EXPECT_EQ(tiles[1]->collectRoot->get_gameObject()->get_name()->ToUtf8(), "CollectButton Pair");
    EXPECT_EQ(Text(tiles[1]->description), "Grab [ff7f00]200[-] coins in [ff7f00]4[-] runs, [ff7f00]200[-]!");

    EXPECT_EQ(Stars(tiles[2]), 3);
    EXPECT_TRUE(tiles[2]->completeRoot->get_activeSelf());
    EXPECT_FALSE(Shown(tiles[2]->collectRoot));
    EXPECT_FALSE(tiles[2]->fbLoginRoot->get_activeSelf());

    // Not finished, the social award waits for a login, greyed out.
    Model(2)->level = 1;
    Model(2)->state = AwardModelState::InProgress;
    // The model was changed behind the tile's back, so the tile is updated by hand instead of
    // waiting for a frame.
    tiles[2]->Update();
    EXPECT_TRUE(tiles[2]->fbLoginRoot->get_activeSelf());
    EXPECT_FLOAT_EQ(tiles[2]->awardFadeOut->get_alpha(), 0.5f);
    EXPECT_FALSE(Shown(tiles[2]->progressBar));

    const int32_t gems = Gems();
    tiles[1]->OnPressedCollect();
    // The first press has already moved the award to its next level, in progress, so this one
    // finds nothing to pay: 10 gems, not 20.
    tiles[1]->OnPressedCollect();
    EXPECT_EQ(Gems(), gems + 10);
    tiles[1]->Update();
    // Still two stars: the award is now at level 2 with nothing waiting, 2 + 0, and the progress
    // bar is back in place of the button.
    EXPECT_EQ(Stars(tiles[1]), 2);
    EXPECT_TRUE(Shown(tiles[1]->progressBar));

    m_Page->get_gameObject()->SetActive(false);
    EXPECT_TRUE(Tiles().empty());
    m_Page->get_gameObject()->SetActive(true);
    // Three tiles and not six, so the second opening has not added to the first one's.
    EXPECT_EQ(Tiles().size(), 3u);
}
}
