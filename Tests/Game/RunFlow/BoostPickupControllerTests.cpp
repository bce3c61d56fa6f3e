#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/BoostPickupController.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Track/Objects/PlaceholderPickupMgr.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Time.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Game::BoostPickupController;
using Game::ePickups;
using Game::PickupState;

namespace
{

Game::Pickup* BoostPickupRecord(ePickups kind, const char* model, float duration)
{
    auto* record = ScriptRuntime::New<Game::Pickup>();
    record->m_Name = System::String::New(Game::PickupKindName(kind));
    record->m_Type = kind;
    record->m_Duration = duration;
    record->m_UpgradeDuration = 0.0f;
    if (model != nullptr)
    {
        record->m_PlaceholderPickupData = ScriptRuntime::New<Game::PlaceholderPickupMgrPickupData>();
        record->m_PlaceholderPickupData->type = kind;
        record->m_PlaceholderPickupData->modelPath = System::String::New(model);
    }
    return record;
}

Game::PickupPathPoolData* BoostPoolData(std::vector<ePickups> kinds)
{
    auto* data = ScriptRuntime::New<Game::PickupPathPoolData>();
    data->pickups = ScriptRuntime::ArrayOf<ePickups>::New(int32_t(kinds.size()));
    for (size_t i = 0; i < kinds.size(); ++i)
        data->pickups->Data()[i] = kinds[i];
    return data;
}

std::string BoostPath(System::String* path)
{
    return path == nullptr ? std::string("(none)") : ScriptRuntime::ToUtf8(path);
}

}

// The run with the pickup manager's records (three kinds with models, one without) and a controller whose three
// pools offer one kind each after the first, second and third start boost.
class BoostPickupControllerTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        EnsureEngineClassesRegistered();
        EnsurePhysicsStarted();
        GameSceneTest::SetUp();
        if (GetPhysicsManagerPtr() == nullptr)
            CreatePhysicsManagerInSlot();
        m_Game = AddGameController("Game");
        AddGameScript("Hero", "GrumController");
        m_Pickups = Add<Game::PickupManager>("Pickups");
        m_Pickups->m_Pickups = ScriptRuntime::ArrayOf<Game::Pickup*>::New(5);
        (*m_Pickups->m_Pickups)[0] = BoostPickupRecord(ePickups::BoostStart, nullptr, 3.0f);
        (*m_Pickups->m_Pickups)[1] = BoostPickupRecord(ePickups::Rocket, "Pickups/Rocket", 5.0f);
        (*m_Pickups->m_Pickups)[2] = BoostPickupRecord(ePickups::Magnet, "Pickups/Magnet", 10.0f);
        (*m_Pickups->m_Pickups)[3] = BoostPickupRecord(ePickups::CoinMultiplier, "Pickups/CoinMultiplier", 10.0f);
        (*m_Pickups->m_Pickups)[4] = BoostPickupRecord(ePickups::Invincibility, nullptr, 10.0f);
        m_Boost = Add<BoostPickupController>("Boost");
        m_Boost->boostPickups->Data()[0] = BoostPoolData({ePickups::Rocket});
        m_Boost->boostPickups->Data()[1] = BoostPoolData({ePickups::Magnet, ePickups::Invincibility});
        m_Boost->boostPickups->Data()[2] = BoostPoolData({ePickups::CoinMultiplier});
        for (int frame = 0; frame < 10 && Game::GetRunState()->State() != Game::GameControllerState::MainMenu; ++frame)
            Step(1);
        m_Game->SetState(Game::GameControllerState::Endless, false);
    }

    Game::GameFlow* m_Game = nullptr;
    Game::PickupManager* m_Pickups = nullptr;
    BoostPickupController* m_Boost = nullptr;
};

// A pool of four deals, after a shuffle to [A, B, C, D], B, C, D, A, B: the first entry comes last in each cycle.
TEST(BoostPickupPool, DealsFromTheSecondEntryRound)
{
    EnsureEngineClassesRegistered();
    auto* pool = ScriptRuntime::New<Game::PickupPathPool>();
    pool->pool = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    for (const char* path : {"A", "B", "C", "D"})
        pool->pool->Add(System::String::New(path));
    pool->poolPos = 0;
    std::string dealt;
    for (int i = 0; i < 5; ++i)
        dealt += BoostPath(pool->GetNextPickupPath());
    EXPECT_EQ(dealt, "BCDAB");
    EXPECT_EQ(BoostPath(ScriptRuntime::New<Game::PickupPathPool>()->GetNextPickupPath()), "(none)");
}

// The boost is stretched to end with the piece its target falls in, or with a queued piece; it stays undecided
// while the pieces run out or a queued one has no length.
TEST(BoostPickupEnd, ExtendsToTheEndOfAPiece)
{
    struct Case
    {
        float m, target;
        std::vector<float> nodes, queued;
        bool decided;
        float extension;
        int32_t node;
    };
    const Case cases[] = {
        {0.0f, 28.0f, {40.0f}, {}, true, 12.0f, 0},
        {100.0f, 175.0f, {40.0f, 50.0f}, {}, true, 15.0f, 1},
        {0.0f, 50.0f, {40.0f}, {30.0f}, true, 20.0f, -1},
        {0.0f, 50.0f, {40.0f}, {}, false, 0.0f, -1},
        {0.0f, 50.0f, {40.0f}, {0.0f, 30.0f}, false, 0.0f, -1},
    };
    for (const Case& c : cases)
    {
        float extension = -1.0f;
        int32_t node = -2;
        EXPECT_EQ(BoostPickupController::FindBoostEndExtension(c.m, c.target, c.nodes, c.queued, extension, node),
                  c.decided)
            << "target " << c.target;
        if (!c.decided)
            continue;
        EXPECT_FLOAT_EQ(extension, c.extension) << "target " << c.target;
        EXPECT_EQ(node, c.node) << "target " << c.target;
    }
}

// Kinds without a model stay out of their pool; three start boosts draw from pools 1, 2 and 3 in turn, and the
// lanes of the row are 0 to 2 on a 3-lane track, 1 to 3 on a 5-lane one.
TEST_F(BoostPickupControllerTest, StartBoostsDrawFromTheirOwnPools)
{
    ASSERT_EQ(m_Boost->boostPickupPathPools->get_Length(), 3);
    EXPECT_EQ(m_Boost->boostPickupPathPools->Data()[1]->pool->get_Count(), 1);
    EXPECT_EQ(m_Boost->pickupState, PickupState::Done);
    const char* expected[] = {"Pickups/Rocket", "Pickups/Magnet", "Pickups/CoinMultiplier"};
    for (int boost = 1; boost <= 3; ++boost)
    {
        m_Boost->AddBoost(ePickups::BoostStart);
        EXPECT_EQ(m_Boost->startBoostCount, boost);
        EXPECT_EQ(m_Boost->pickupState, PickupState::PendingPlacement);
        EXPECT_GT(m_Boost->boostLength, 0.0f);
        EXPECT_FALSE(m_Boost->get_isBoostEndDecided()) << "no track is built";
        EXPECT_EQ(BoostPath(m_Boost->GetNextPickupPath(m_Boost->startBoostCount)), expected[boost - 1]);
    }
    EXPECT_EQ(BoostPath(m_Boost->GetNextPickupPath(4)), "(none)");
    std::vector<int32_t> three, five;
    for (int i = 0; i < 3; ++i)
    {
        three.push_back(m_Boost->LandingLanes(3)->Data()[i]);
        five.push_back(m_Boost->LandingLanes(5)->Data()[i]);
    }
    EXPECT_EQ(three, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(five, (std::vector<int32_t>{1, 2, 3}));
}

// A rocket calls off a waiting row and opens the sky-coin window, which closes 3 s after the rocket ends; the end
// of the endless state (dying mid-boost) puts every distance back to 0.
TEST_F(BoostPickupControllerTest, RocketAndDeathClearTheBoost)
{
    m_Boost->AddBoost(ePickups::BoostStart);
    m_Boost->boostLengthExtension = 4.0f;
    ASSERT_EQ(m_Boost->pickupState, PickupState::PendingPlacement);

    m_Pickups->m_PickupBits |= 1 << int32_t(ePickups::Rocket);
    m_Boost->Update();
    EXPECT_EQ(m_Boost->pickupState, PickupState::Done);
    EXPECT_FLOAT_EQ(m_Boost->skyCoinCoolDown, 3.0f);
    EXPECT_TRUE(m_Boost->get_shouldShowSkyCoins());
    m_Pickups->m_PickupBits &= ~(1 << int32_t(ePickups::Rocket));
    for (int frame = 0; frame < 8; ++frame)
        Step(1, 0.25);
    EXPECT_TRUE(m_Boost->get_shouldShowSkyCoins()) << "2 s after the rocket";
    for (int frame = 0; frame < 8; ++frame)
        Step(1, 0.25);
    EXPECT_FALSE(m_Boost->get_shouldShowSkyCoins());
    EXPECT_FLOAT_EQ(m_Boost->skyCoinCoolDown, 0.0f);

    m_Boost->AddBoost(ePickups::BoostStart);
    m_Boost->_startDistanceUnscaled = 42.0f;
    m_Boost->boostLengthExtension = 4.0f;
    m_Game->SetState(Game::GameControllerState::Death, false);
    EXPECT_EQ(m_Boost->pickupState, PickupState::Done);
    EXPECT_EQ(m_Boost->get_startDistanceUnscaled(), 0.0f);
    EXPECT_EQ(m_Boost->boostLength, 0.0f);
    EXPECT_EQ(m_Boost->boostLengthExtension, 0.0f);
    EXPECT_EQ(m_Boost->startBoostCount, 0);
}

// A run's first start boost, and only the first, reaches the awards as a used rocket, and the next run's again; a
// rocket's own boost adds nothing here (its pickup is counted where it is taken).
TEST_F(BoostPickupControllerTest, FirstStartBoostOfARunCountsAsAUsedRocket)
{
    Add<Game::User>("User");
    auto* rockets = ScriptRuntime::New<Game::AwardData>();
    rockets->identifier = System::String::New("Rockets");
    rockets->textTitle = rockets->identifier;
    rockets->conditionType = Game::eAwardConditionType::UseXOfPickupY;
    for (int i = 0; i < 3; ++i)
    {
        auto* condition = ScriptRuntime::New<Game::AwardCondition>();
        condition->paramX = 100;
        condition->paramY = int32_t(ePickups::Rocket);
        (*rockets->conditions)[i] = condition;
    }
    auto* awards = Add<Game::AwardManager>("Awards");
    awards->awardData = ScriptRuntime::New<System::Collections::Generic::List<Game::AwardData*>>();
    awards->awardData->Add(rockets);
    awards->Load();
    Step(1);
    Game::AwardModel* model = awards->awardModels->get_Item(0);
    for (int boost = 0; boost < 3; ++boost)
        m_Boost->AddBoost(ePickups::BoostStart);
    EXPECT_EQ(model->counterA, 1);
    m_Game->SetState(Game::GameControllerState::Death, false);
    m_Game->SetState(Game::GameControllerState::Endless, false);
    m_Boost->AddBoost(ePickups::BoostStart);
    m_Boost->AddBoost(ePickups::Rocket);
    EXPECT_EQ(model->counterA, 2);
}
