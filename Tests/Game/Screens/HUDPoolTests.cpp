#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/Online/FriendChallengeChaser.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/RunState.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Screens/GrindScoreCarrier.h"
#include "Game/Screens/HUDEndlessPage.h"
#include "Game/Screens/SceneTransposer.h"
#include "Game/Screens/UI.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScopedFace.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/PropertyReference.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/TweenRotation.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"

#include <cmath>
#include <limits>
#include <string>

// The HUD's pooled pieces: power-up bars from the right pool with the right icon and count, the no-skateboard
// bar shown once for two seconds, every lent piece given back, the manual meter's colours, the score carriers'
// tumble, the floating origin that moves the scene back, and the friend chase's badge.

namespace HUDPoolTestsLocal
{
using Game::HUDEndlessPage;
using Game::UI;

class HUDPoolTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
        OrrinEngine::Transform* fade = AddChild("Fade", root);
        fade->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        AddChild("Sprite", fade)->get_gameObject()->AddComponent<UiToolkit::TweenAlpha>();
        OrrinEngine::Transform* prefabs = AddChild("Prefabs", nullptr);
        m_Bar = BarPrefab(prefabs, "Bar");
        m_SmallBar = BarPrefab(prefabs, "Small Bar");
        m_NoBoardBar = BarPrefab(prefabs, "No Board Bar");
        prefabs->get_gameObject()->SetActive(false);
        OrrinEngine::Transform* hudPanel = AddChild("HUDEndless", root);
        hudPanel->get_gameObject()->SetActive(false);
        hudPanel->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        m_Hud = hudPanel->get_gameObject()->AddComponent<HUDEndlessPage>().Get();
        m_Hud->m_leftGrid = AddChild("Left Grid", hudPanel)->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
        m_Hud->m_assetPool = AddChild("Pool", hudPanel);
        m_Hud->m_pickupBar = m_Bar;
        m_Hud->m_pickupBarSmall = m_SmallBar;
        m_Hud->m_pickupBarNoSkateboards = m_NoBoardBar;
        {
            LogCapture quiet;
            m_Ui = AddChild("Controller", root)->get_gameObject()->AddComponent<UI>().Get();
        }
        m_Ui->DisplayPanel(Str("HUDEndless"), true);
        Step(1);
    }
    // A bar: the root, its sliding child, and in that its progress, icon and count.
    OrrinEngine::GameObject* BarPrefab(OrrinEngine::Transform* parent, const char* name)
    {
        OrrinEngine::Transform* bar = AddChild(name, parent);
        OrrinEngine::Transform* slide = AddChild("Slide", bar);
        auto* tween = slide->get_gameObject()->AddComponent<UiToolkit::TweenPosition>().Get();
        // Enabled, as a bar slides in when it shows.
        tween->duration = 0.3f;
        AddChild("Progress", slide)->get_gameObject()->AddComponent<UiToolkit::UISprite>();
        AddChild("Sprite Icon", slide)->get_gameObject()->AddComponent<UiToolkit::UISprite>();
        AddChild("Quantity", slide)->get_gameObject()->AddComponent<UiToolkit::UILabel>();
        return bar->get_gameObject().Get();
    }
    static std::string Text(UiToolkit::UISprite* progress, const char* name)
    {
        auto* label = progress->get_transform()->get_parent()->Find(Str(name))->GetComponent<UiToolkit::UILabel>().Get();
        return label->get_text() ? label->get_text()->ToUtf8() : std::string();
    }
    static std::string IconOf(UiToolkit::UISprite* progress)
    {
        auto* icon = progress->get_transform()->get_parent()->Find(Str("Sprite Icon"))->GetComponent<UiToolkit::UISprite>().Get();
        return icon->get_spriteName() ? icon->get_spriteName()->ToUtf8() : std::string();
    }

    OrrinEngine::GameObject* m_Bar = nullptr;
    OrrinEngine::GameObject* m_SmallBar = nullptr;
    OrrinEngine::GameObject* m_NoBoardBar = nullptr;
    HUDEndlessPage* m_Hud = nullptr;
    UI* m_Ui = nullptr;
};

// The coin multiplier's bar comes from the small pool; a skateboard's shows the boards held, any other kind no
// count; each bar is lent until its slide out ends.
TEST_F(HUDPoolTest, PickupBarsComeFromTheirPoolsAndGoBack)
{
    LogCapture log;
    ASSERT_NE(m_Hud->_pickupPool, nullptr);
    EXPECT_EQ(m_Hud->_pickupPool->get_actualInstances(), 5);
    EXPECT_EQ(m_Hud->_pickupPoolSmall->get_actualInstances(), 2);
    m_Ui->m_Skateboards = 3;
    UiToolkit::UISprite* coins = m_Hud->CreatePickupBar(Game::ePickups::CoinMultiplier);
    UiToolkit::UISprite* board = m_Hud->CreatePickupBar(Game::ePickups::Skateboard);
    UiToolkit::UISprite* magnet = m_Hud->CreatePickupBar(Game::ePickups::Magnet);
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(m_Hud->_pickupPoolSmall->get_freeInstances(), 1);
    EXPECT_EQ(m_Hud->_pickupPool->get_freeInstances(), 3);
    EXPECT_EQ(Text(board, "Quantity"), "3");
    EXPECT_EQ(Text(magnet, "Quantity"), "");
    EXPECT_EQ(IconOf(magnet), "Icon_Graphic_Magnet");
    EXPECT_FLOAT_EQ(magnet->get_fillAmount(), 1.0f);
    EXPECT_EQ(m_Hud->get_LentCount(), 3);
    Step(5, 0.1);
    m_Hud->PickupBarOut(magnet);
    EXPECT_EQ(m_Hud->get_LentCount(), 3);
    Step(10, 0.1);
    EXPECT_EQ(m_Hud->get_LentCount(), 2);
    EXPECT_EQ(m_Hud->_pickupPool->get_freeInstances(), 4);
    // More bars than the pool holds grow it rather than failing the run.
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(m_Hud->CreatePickupBar(Game::ePickups::Magnet), nullptr);
    EXPECT_EQ(m_Hud->get_LentCount(), 8);
}

// Asked twice within two seconds, the no-skateboard bar shows once; two seconds after the first it slides out
// and goes back.
TEST_F(HUDPoolTest, NoSkateboardBarShowsOnceForTwoSeconds)
{
    LogCapture log;
    m_Hud->ShowNoSkateboards();
    Step(5, 0.1);
    m_Hud->ShowNoSkateboards();
    EXPECT_EQ(m_Hud->get_LentCount(), 1);
    EXPECT_EQ(m_Hud->_pickupPoolNoSkateboard->get_freeInstances(), 1);
    Step(16, 0.1);
    EXPECT_EQ(m_Hud->noSkateboardSprite, nullptr);
    Step(15, 0.1);
    EXPECT_EQ(m_Hud->get_LentCount(), 0);
}

// The manual meter turns urgent below a quarter; a progress that is no number counts as urgent.
TEST_F(HUDPoolTest, ManualMeterTurnsUrgentBelowAQuarter)
{
    LogCapture log;
    OrrinEngine::Transform* meterObject = AddChild("ManagedSprite GrindManual", m_Hud->get_transform().Get());
    auto* meter = meterObject->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
    m_Ui->m_SpriteList->set_Item(Str("ManagedSprite GrindManual"), meter);
    m_Hud->m_grindManualColour = OrrinEngine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    m_Hud->m_grindManualColourUrgent = OrrinEngine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    const struct
    {
        float progress;
        bool urgent;
    } cases[] = {{0.25f, false}, {0.2499f, true}, {1.0f, false}, {std::numeric_limits<float>::quiet_NaN(), true}};
    for (const auto& c : cases)
    {
        m_Hud->GrindManualProgress(c.progress);
        EXPECT_EQ(meter->get_color(), c.urgent ? m_Hud->m_grindManualColourUrgent : m_Hud->m_grindManualColour)
            << c.progress;
    }
}

// A kick to the right flips the carrier's tumble, and the flip stays with the pooled carrier, so the next such
// kick flips it back.
TEST_F(HUDPoolTest, CarrierKicksToTheRightFlipTheTumble)
{
    OrrinEngine::Transform* carrierObject = AddChild("Carrier", nullptr);
    carrierObject->get_gameObject()->SetActive(false);
    auto* tumble = carrierObject->get_gameObject()->AddComponent<UiToolkit::TweenRotation>().Get();
    tumble->to = OrrinEngine::Vector3(0.0f, 0.0f, 30.0f);
    auto* carrier = carrierObject->get_gameObject()->AddComponent<Game::GrindScoreCarrier>().Get();
    carrier->m_minVelocity = OrrinEngine::Vector2(10.0f, 10.0f);
    carrier->m_maxVelocity = OrrinEngine::Vector2(20.0f, 20.0f);
    carrierObject->get_gameObject()->SetActive(true);
    carrier->ApplyForce();
    EXPECT_FLOAT_EQ(tumble->to.z, -30.0f);
    carrier->ApplyForce();
    EXPECT_FLOAT_EQ(tumble->to.z, 30.0f);
    carrier->m_minVelocity = OrrinEngine::Vector2(-20.0f, 10.0f);
    carrier->m_maxVelocity = OrrinEngine::Vector2(-10.0f, 20.0f);
    carrier->ApplyForce();
    EXPECT_FLOAT_EQ(tumble->to.z, 30.0f);
}

// The distance banner is made once and shown again at each milestone with the whole metres, joins the right
// column, and leaves it when its last slide ends; each showing listens for that end once.
TEST_F(HUDPoolTest, DistanceBannerIsReusedAndLeavesWhenItsSlideEnds)
{
    LogCapture log;
    m_Hud->m_rightGrid = AddChild("Right Grid", m_Hud->get_transform().Get())->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
    OrrinEngine::Transform* prefab = AddChild("Distance Popup", nullptr);
    OrrinEngine::Transform* slide = AddChild("Slide", prefab);
    // In and out, a second each.
    slide->get_gameObject()->AddComponent<UiToolkit::TweenPosition>();
    slide->get_gameObject()->AddComponent<UiToolkit::TweenPosition>();
    AddChild("Label", slide)->get_gameObject()->AddComponent<UiToolkit::UILabel>();
    prefab->get_gameObject()->SetActive(false);
    m_Hud->m_distancePopup = prefab->get_gameObject().Get();

    auto* texts = Add<Game::LocalisationManager>("Texts");
    texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
    texts->m_TextList->set_Item(Str("X_Metres"), Str("{0} m"));
    m_Hud->ShowDistance(500.9f);
    OrrinEngine::GameObject* banner = m_Hud->_distanceInstance;
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner, m_Hud->m_distancePopup);
    EXPECT_TRUE(banner->get_activeSelf());
    EXPECT_EQ(banner->get_transform()->get_parent(), m_Hud->m_rightGrid->get_transform().Get());
    auto* label = banner->get_transform()->Find(Str("Slide"))->Find(Str("Label"))->GetComponent<UiToolkit::UILabel>().Get();
    EXPECT_EQ(label->get_text()->ToUtf8(), "500 m");
    Step(8, 0.1);
    EXPECT_TRUE(banner->get_activeSelf());
    Step(5, 0.1);
    EXPECT_FALSE(banner->get_activeSelf());
    EXPECT_EQ(banner->get_transform()->get_parent(), nullptr);

    m_Hud->ShowDistance(1000.0f);
    EXPECT_EQ(m_Hud->_distanceInstance, banner);
    EXPECT_TRUE(banner->get_activeSelf());
    EXPECT_EQ(banner->get_transform()->get_parent(), m_Hud->m_rightGrid->get_transform().Get());
    auto* out = banner->get_transform()->Find(Str("Slide"))->GetComponents(ScriptRuntime::TypeObjectOf<UiToolkit::TweenPosition>());
    auto* last = reinterpret_cast<UiToolkit::TweenPosition*>(out->GetValue(out->get_Length() - 1));
    EXPECT_EQ(last->onFinished->get_Count(), 1);
    EXPECT_EQ(label->get_text()->ToUtf8(), "1000 m");
}

// Below the relocation distance nothing moves; at it every child of the root moves back by the focus's position.
TEST_F(HUDPoolTest, FloatingOriginMovesTheSceneBackAtItsDistance)
{
    OrrinEngine::Transform* world = AddChild("World", nullptr);
    OrrinEngine::Transform* hero = AddChild("Hero", world);
    OrrinEngine::Transform* piece = AddChild("Piece", world);
    piece->set_localPosition(OrrinEngine::Vector3(1.0f, 0.0f, 60.0f));
    auto* transposer = Add<Game::SceneTransposer>("Transposer");
    transposer->focusObject = hero;
    transposer->gameSceneRoot = world;
    hero->set_localPosition(OrrinEngine::Vector3(0.0f, 0.0f, 49.9f));
    Step(1);
    EXPECT_FLOAT_EQ(piece->get_localPosition().z, 60.0f);
    hero->set_localPosition(OrrinEngine::Vector3(0.0f, 0.0f, 50.0f));
    Step(1);
    EXPECT_FLOAT_EQ(hero->get_localPosition().z, 0.0f);
    EXPECT_FLOAT_EQ(piece->get_localPosition().z, 10.0f);
    EXPECT_FLOAT_EQ(piece->get_localPosition().x, 1.0f);
}

}

namespace HUDPoolTestsLocal
{
// Each multiplier step takes two combo labels, its own and the cool word's beside it: with eight labels the steps
// 2 to 5 write labels 0, 2, 4 and 6, step 5's word goes in 7 in capitals, and the next step starts again at 0. The
// word used to go into label 7 at every step and steps to follow each other one label apart, so a word covered the
// multiplier after it.
TEST_F(HUDPoolTest, GrindComboStepsTakeTwoLabelsEach)
{
    auto* labels = ScriptRuntime::ArrayOf<UiToolkit::UILabel*>::New(8);
    OrrinEngine::Transform* combo = AddChild("Combo Labels", nullptr);
    for (int32_t i = 0; i < 8; ++i)
        (*labels)[i] =
            AddChild(("Combo " + std::to_string(i)).c_str(), combo)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
    m_Ui->m_GrindComboLabel = labels;
    m_Hud->m_GrindComboSide = 0;
    auto text = [&](int32_t i) { return (*labels)[i]->get_text() ? (*labels)[i]->get_text()->ToUtf8() : std::string(); };
    LogCapture log;
    m_Hud->GrindComboMultiplier(0);
    EXPECT_EQ(m_Hud->m_GrindComboSide, 0);
    for (int32_t step = 2; step <= 5; ++step)
        m_Hud->GrindComboMultiplier(step);
    EXPECT_EQ(text(0), "x2");
    EXPECT_EQ(text(2), "x3");
    EXPECT_EQ(text(4), "x4");
    EXPECT_EQ(text(6), "x5");
    EXPECT_EQ(text(1), "");
    EXPECT_EQ(text(3), "");
    EXPECT_EQ(text(5), "");
    const std::string word = text(7);
    EXPECT_FALSE(word.empty());
    EXPECT_EQ(System::String::New(word)->ToUpper()->ToUtf8(), word);
    EXPECT_EQ(m_Hud->m_GrindComboSide, 0);
    m_Hud->GrindComboMultiplier(6);
    EXPECT_EQ(text(0), "x6");
}
// A friend challenge taken up is chased first: in range the challenger's badge joins the right column with how
// far ahead she still is; passed, it slides out and leaves the column. Without a challenge the HUD chases the
// backend's stream, which offline asks nothing.
TEST_F(HUDPoolTest, FriendChaseBadgeFollowsTheChallenger)
{
    LogCapture log;
    namespace Wire = KelnetClient::GrumRally2::FriendChallenge;
    OrrinEngine::Transform* prefabs = AddChild("Chase Prefabs", nullptr);
    OrrinEngine::Transform* badge = AddChild("FriendChase", prefabs);
    OrrinEngine::Transform* slide = AddChild("Transform", badge);
    slide->get_gameObject()->AddComponent<UiToolkit::TweenPosition>()->duration = 0.3f;
    AddChild("Label FriendName", slide)->get_gameObject()->AddComponent<UiToolkit::UILabel>();
    // The score label's binding reads the HUD's m_FriendScore (the chase run's picture shows it).
    OrrinEngine::GameObject* score = AddChild("Label FriendScore", slide)->get_gameObject().Get();
    score->AddComponent<UiToolkit::UILabel>();
    score->AddComponent<UiToolkit::PropertyBinding>();
    prefabs->get_gameObject()->SetActive(false);
    m_Hud->m_friendChasePrefab = badge->get_gameObject().Get();
    m_Hud->m_rightGrid =
        AddChild("Right Grid", m_Hud->get_transform().Get())->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();

    m_Hud->InitFriendChaser();
    EXPECT_EQ(ScriptRuntime::As<Game::FriendChallengeChaser>(reinterpret_cast<System::Object*>(m_Hud->_friendChaser)),
              nullptr);
    EXPECT_EQ(m_Hud->get_m_FriendScore(), 0);

    auto* challenge = ScriptRuntime::New<Wire::FriendChallenge>();
    challenge->Challenger = ScriptRuntime::New<KelnetClient::UserAccount::Common::BasicSocialUserInformation>();
    challenge->Challenger->DisplayName = Str("Ann");
    challenge->LeaderboardType = Str("BestScore");
    challenge->Result = 300;
    Add<Game::ChallengeManager>("Challenges")->AttemptFriendChallenge(challenge);
    m_Hud->InitFriendChaser();
    ASSERT_NE(ScriptRuntime::As<Game::FriendChallengeChaser>(reinterpret_cast<System::Object*>(m_Hud->_friendChaser)),
              nullptr);
    EXPECT_EQ(m_Hud->_friendChaseInstance, nullptr);

    // The run's record the HUD reads, without the game controller that keeps it in a level.
    struct RunRecord : Game::IRunState
    {
        Game::GameControllerState State() override { return Game::GameControllerState::Null; }
        float StateAge() override { return 0.0f; }
        bool Loading() override { return false; }
        bool TutorialComplete() override { return false; }
        int32_t RunCount() override { return 0; }
        Game::GameControllerCharacter CurrentCharacter() override { return Game::GameControllerCharacter::Any; }
        Game::Stats* RunStats() override { return nullptr; }
        Game::RunResult& Result() override { return result; }
        void AddOnWillExitState(Game::RunStateChange*) override {}
        void RemoveOnWillExitState(Game::RunStateChange*) override {}
        void AddOnDidExitState(Game::RunStateChange*) override {}
        void RemoveOnDidExitState(Game::RunStateChange*) override {}
        void AddOnWillBeginState(Game::RunStateChange*) override {}
        void RemoveOnWillBeginState(Game::RunStateChange*) override {}
        void AddOnDidBeginState(Game::RunStateChange*) override {}
        void RemoveOnDidBeginState(Game::RunStateChange*) override {}
        Game::RunResult result;
    } run;
    ScopedFace<Game::IRunState> installed(run);
    run.result.m_Score = 100;
    Step(2, 0.1);
    ASSERT_NE(m_Hud->_friendChaseInstance, nullptr);
    OrrinEngine::Transform* shown = m_Hud->_friendChaseInstance->get_transform().Get();
    EXPECT_EQ(shown->get_parent(), m_Hud->m_rightGrid->get_transform().Get());
    EXPECT_TRUE(m_Hud->_friendChaseInstance->get_activeSelf());
    EXPECT_EQ(m_Hud->get_m_FriendScore(), 200);
    const auto text = [&](const char* name) {
        System::String* value = Game::Transform_FindInChildren::FindInChildren(shown, Str(name))
                                    ->GetComponent<UiToolkit::UILabel>()
                                    ->get_text();
        return value ? value->ToUtf8() : std::string();
    };
    EXPECT_EQ(text("Label FriendName"), "Ann");
    auto* binding = Game::Transform_FindInChildren::FindInChildren(shown, Str("Label FriendScore"))
                        ->GetComponent<UiToolkit::PropertyBinding>()
                        .Get();
    ASSERT_NE(binding->source, nullptr);
    EXPECT_EQ(binding->source->get_target(), m_Hud);
    EXPECT_EQ(binding->source->get_name()->ToUtf8(), "m_FriendScore");

    run.result.m_Score = 300;
    Step(10, 0.1);
    EXPECT_EQ(shown->get_parent(), nullptr);
    EXPECT_FALSE(m_Hud->_friendChaseInstance->get_activeSelf());
    EXPECT_EQ(m_Hud->get_m_FriendScore(), 0);
}

} // namespace HUDPoolTestsLocal
