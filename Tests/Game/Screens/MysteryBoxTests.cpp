#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/MysteryBoxManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Screens/MysteryBoxPrizePopup.h"
#include "Game/Screens/MysteryBoxRewardsPage.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/ToastManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Screens/StoreTestCatalogue.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScopedFace.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UIWidget.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Mystery boxes: the prize table's weights, where a draw lands, the quantities and token limits of what is
// credited, the daily video's reward on the virtual clock, the reveal's count-up and the token unlocks that
// credited tokens trigger.

namespace MysteryBoxTestsLocal
{
using Game::MysteryBoxManager;
using Game::MysteryBoxPrize;
using Game::Rarities;
using namespace StoreTestCatalogue;

int64_t g_MysteryBoxNowTicks = 0;

int64_t MysteryBoxNow(void*)
{
    return g_MysteryBoxNowTicks;
}

std::vector<std::string> g_MysteryBoxFrontEnd;

// The front end's popups, in the order asked for.
struct MysteryBoxFrontEnd : Game::NullRunFrontEnd
{
    void ShowMessage(System::String*, System::String* text) override
    {
        g_MysteryBoxFrontEnd.push_back("message " + text->ToUtf8());
    }
    void OpenMysteryBoxes() override { g_MysteryBoxFrontEnd.push_back("boxes"); }
};

class MysteryBoxTest : public GameSceneTest
{
protected:
    MysteryBoxFrontEnd m_FrontEnd;
    ScopedFace<Game::RunFrontEnd> m_Installed{m_FrontEnd};

    void SetUp() override
    {
        GameSceneTest::SetUp();
        g_MysteryBoxNowTicks = System::DateTime(2026, 3, 1).get_Ticks();
        System::DateTime::SetUtcNowSource(&MysteryBoxNow, nullptr);
        g_MysteryBoxFrontEnd.clear();
        m_User = Add<Game::User>("User");
        m_Store = Add<Game::StoreManager>("Store");
        m_Characters = Add<Game::CharacterManager>("Characters");
        m_Characters->m_CharacterList = ScriptRuntime::ArrayOf<Game::CharacterData*>::New(1);
        (*m_Characters->m_CharacterList)[0] = ScriptRuntime::New<Game::CharacterData>();
        (*m_Characters->m_CharacterList)[0]->m_Name = Str("Grum");
        (*m_Characters->m_CharacterList)[0]->m_MaxTokens = 100;
        // The character Start would choose; the test's manager never starts.
        m_Characters->m_CharacterIndex = 0;
        m_Boxes = Add<MysteryBoxManager>("Boxes");
    }
    void TearDown() override
    {
        System::DateTime::SetUtcNowSource(nullptr, nullptr);
        GameSceneTest::TearDown();
    }
    static MysteryBoxPrize* Prize(const char* id, float weight, int lo, int hi)
    {
        MysteryBoxPrize* prize = ScriptRuntime::New<MysteryBoxPrize>();
        prize->m_Id = Str(id);
        prize->probability = weight;
        prize->quantityMin = lo;
        prize->quantityMax = hi;
        return prize;
    }
    Rarities* Category(const char* id, float weight, std::vector<MysteryBoxPrize*> prizes)
    {
        Rarities* category = ScriptRuntime::New<Rarities>();
        category->m_Id = Str(id);
        category->probability = weight;
        category->prizes = ScriptRuntime::New<Rarities::PrizeList>();
        for (MysteryBoxPrize* prize : prizes)
            category->prizes->Add(prize);
        return category;
    }
    void Table(std::vector<Rarities*> categories)
    {
        m_Boxes->mysteryBoxPrizes = ScriptRuntime::New<Game::MysteryBoxPrizeDistribution>();
        m_Boxes->mysteryBoxPrizes->m_rarities = ScriptRuntime::New<System::Collections::Generic::List<Rarities*>>();
        for (Rarities* category : categories)
            m_Boxes->mysteryBoxPrizes->m_rarities->Add(category);
        m_Boxes->NormaliseProbabilities();
    }
    int Setting(const char* key)
    {
        int32_t value = 0;
        m_User->GetSetting(Str(key), value);
        return value;
    }
    void Credit(const char* id, int quantity)
    {
        MysteryBoxPrize* prize = Prize(id, 1.0f, quantity, quantity);
        prize->quantityAwarded = quantity;
        m_Boxes->RewardPlayerForPrize(prize);
    }

    // The box page over a shop panel, the prize table's panel, their controller, and the hero whose mystery-box
    // scene holds the closed box, the hunt's token and the opening effect; the shop is shown.
    struct BoxPage
    {
        Game::MysteryBoxRewardsPage* screen = nullptr;
        Game::UI* ui = nullptr;
        Game::GrumController* hero = nullptr;
        std::map<std::string, OrrinEngine::GameObject*> panels;
        OrrinEngine::Transform* scene = nullptr;
    };
    BoxPage OpenBoxPage()
    {
        BoxPage result;
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
        OrrinEngine::Transform* fade = AddChild("Fade", root);
        fade->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        AddChild("Sprite", fade)->get_gameObject()->AddComponent<UiToolkit::TweenAlpha>();
        for (const char* name : {"Shop", "MysteryBox", "MysteryBoxPrizes"})
        {
            OrrinEngine::Transform* panel = AddChild(name, root);
            panel->get_gameObject()->SetActive(false);
            panel->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
            result.panels[name] = panel->get_gameObject().Get();
        }
        OrrinEngine::Transform* page = result.panels["MysteryBox"]->get_transform().Get();
        AddChild("ManagedLabel MysteryBoxReward", page)->get_gameObject()->AddComponent<UiToolkit::UILabel>();
        for (const char* button : {"ManagedButton Collect Reward", "ManagedButton MysteryBox TapContinue", "ManagedButton PrizesButton"})
            AddChild(button, page)->get_gameObject()->AddComponent<UiToolkit::UIButton>();
        result.screen = result.panels["MysteryBox"]->AddComponent<Game::MysteryBoxRewardsPage>().Get();
        result.ui = AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>().Get();
        result.hero = Add<Game::GrumController>("Hero");
        result.scene = AddChild("Mystery Box Scene", nullptr);
        for (const char* child : {"Mystery_Box", "Grum_Token", "OpenEffect"})
            AddChild(child, result.scene);
        result.scene->get_gameObject()->SetActive(false);
        result.hero->m_CutsceneMysteryBox = result.scene->get_gameObject().Get();
        result.ui->DisplayPanel(Str("Shop"), true);
        return result;
    }

    Game::User* m_User = nullptr;
    Game::StoreManager* m_Store = nullptr;
    Game::CharacterManager* m_Characters = nullptr;
    MysteryBoxManager* m_Boxes = nullptr;
};

// Weights of 2 and 6 become 0.25 and 0.75; a draw on a boundary takes the earlier category or prize, one past
// the end nothing; a category whose prizes weigh nothing is left out of the draw, and so is the event-only one.
TEST_F(MysteryBoxTest, WeightsNormaliseAndBoundariesTakeTheEarlier)
{
    MysteryBoxPrize* coins = Prize("MysteryBox_Coin", 2, 5, 10);
    MysteryBoxPrize* gems = Prize("MysteryBox_Gem", 6, 1, 1);
    Rarities* common = Category("Common", 2, {coins, gems});
    Rarities* empty = Category("Empty", 4, {Prize("MysteryBox_Gem", 0, 1, 1)});
    Rarities* rare = Category("Rare", 2, {Prize("MysteryBox_Jackpot", 1, 100, 100)});
    Rarities* bonus = Category("Bonus", 8, {Prize("MysteryBox_Jackpot", 1, 100, 100)});
    bonus->jackpotEventBehaviour = Game::eJackpotEventBehaviour::IgnoredOutsideEvent;
    Table({common, empty, rare, bonus});
    EXPECT_FLOAT_EQ(coins->probability, 0.25f);
    EXPECT_FLOAT_EQ(gems->probability, 0.75f);
    EXPECT_FLOAT_EQ(common->probability, 0.125f);
    EXPECT_FLOAT_EQ(empty->probability, 0.25f);
    EXPECT_FLOAT_EQ(empty->prizes->get_Item(0)->probability, 0.0f);
    EXPECT_EQ(MysteryBoxManager::PrizeAt(common, 0.0f), coins);
    EXPECT_EQ(MysteryBoxManager::PrizeAt(common, 0.25f), coins);
    EXPECT_EQ(MysteryBoxManager::PrizeAt(common, 0.2501f), gems);
    EXPECT_EQ(MysteryBoxManager::PrizeAt(common, 1.0f), gems);
    EXPECT_EQ(MysteryBoxManager::PrizeAt(common, 1.01f), nullptr);
    EXPECT_EQ(m_Boxes->CategoryAt(0.125f), 0);
    EXPECT_EQ(m_Boxes->CategoryAt(0.126f), 2);
    EXPECT_EQ(m_Boxes->CategoryAt(0.25f), 2);
    EXPECT_EQ(m_Boxes->CategoryAt(0.3f), -1);
    for (int i = 0; i < 200; ++i)
    {
        const int category = m_Boxes->SelectCategory();
        ASSERT_TRUE(category == 0 || category == 2) << category;
    }
}

// The jackpot event decides which categories may be drawn: during it the ones kept for outside it are left out,
// outside it (no event, or an event of another kind) the event's own; the always-used one is never left out.
TEST_F(MysteryBoxTest, TheJackpotEventSwapsTheEventCategories)
{
    using Behaviour = Game::eJackpotEventBehaviour;
    auto* events = Add<Game::DailyEventManager>("Events");
    const auto event = [](Game::eDailyEventType type) {
        auto* running = ScriptRuntime::New<Game::DailyEvent>();
        running->type = type;
        return running;
    };
    const struct
    {
        Game::DailyEvent* event;
        bool duringIgnored, outsideIgnored;
    } cases[] = {{nullptr, false, true},
                 {event(Game::eDailyEventType::MysteryBoxBonus), true, false},
                 {event(Game::eDailyEventType::FootballCoinBonus), false, true}};
    Rarities* always = Category("Always", 1, {Prize("MysteryBox_Coin", 1, 1, 1)});
    Rarities* during = Category("During", 1, {Prize("MysteryBox_Coin", 1, 1, 1)});
    Rarities* outside = Category("Outside", 1, {Prize("MysteryBox_Jackpot", 1, 1, 1)});
    during->jackpotEventBehaviour = Behaviour::IgnoredDuringEvent;
    outside->jackpotEventBehaviour = Behaviour::IgnoredOutsideEvent;
    Table({always, during, outside});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.event ? int(c.event->get_type()) : -1);
        events->set_currentEvent(c.event);
        EXPECT_FALSE(always->ShouldBeIgnored());
        EXPECT_EQ(during->ShouldBeIgnored(), c.duringIgnored);
        EXPECT_EQ(outside->ShouldBeIgnored(), c.outsideIgnored);
        std::set<int> drawn;
        for (int i = 0; i < 100; ++i)
            drawn.insert(m_Boxes->SelectCategory());
        const std::set<int> expected = c.duringIgnored ? std::set<int>{0, 2} : std::set<int>{0, 1};
        EXPECT_EQ(drawn, expected);
    }
}

// Quantities run from the least up to one below the most (5 to 9 here), and the same seed draws the same prizes
// in the same amounts again.
TEST_F(MysteryBoxTest, DrawsFixTheirQuantityAndRepeatFromASeed)
{
    Table({Category("Common", 1, {Prize("MysteryBox_Coin", 1, 5, 10), Prize("MysteryBox_Gem", 1, 3, 3)})});
    const auto draw = [this] {
        std::vector<std::pair<std::string, int>> prizes;
        for (int i = 0; i < 100; ++i)
        {
            MysteryBoxPrize* prize = m_Boxes->GenerateRandomPrize();
            prizes.emplace_back(prize->m_Id->ToUtf8(), prize->quantityAwarded);
        }
        return prizes;
    };
    OrrinEngine::Random::set_seed(42);
    const auto first = draw();
    std::set<int> coinAmounts;
    for (const auto& [id, amount] : first)
        if (id == "MysteryBox_Coin")
            coinAmounts.insert(amount);
        else
            EXPECT_EQ(amount, 3);
    EXPECT_EQ(coinAmounts, (std::set<int>{5, 6, 7, 8, 9}));
    OrrinEngine::Random::set_seed(42);
    EXPECT_EQ(draw(), first);
}

// Tokens are credited up to the character's limit; at the limit a token is drawn again, and when the table holds
// nothing else the draw gives up after a bounded number of tries and pays coins. Each prize credits its kind.
TEST_F(MysteryBoxTest, TokensStopAtTheLimitAndPrizesCreditTheirKind)
{
    Add<Game::GrumController>("Hero");
    m_User->SetSetting(Str("Tokens_Grum"), 97);
    Credit("MysteryBox_Token", 5);
    EXPECT_EQ(Setting("Tokens_Grum"), 100);
    Table({Category("Tokens", 1, {Prize("MysteryBox_Token", 1, 1, 1)}), Category("Coins", 0, {Prize("MysteryBox_Coin", 1, 50, 50)})});
    MysteryBoxPrize* prize = m_Boxes->GenerateRandomPrize();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->m_Id->ToUtf8(), "MysteryBox_Coin");
    EXPECT_EQ(prize->quantityAwarded, 50);
    m_User->SetSetting(Str("Tokens_Grum"), 10);
    EXPECT_EQ(m_Boxes->GenerateRandomPrize()->m_Id->ToUtf8(), "MysteryBox_Token");

    const std::pair<const char*, const char*> credits[] = {
        {"MysteryBox_Coin", "Currency_Coins"},       {"MysteryBox_Jackpot", "Currency_Coins"},
        {"MysteryBox_Gem", "Currency_Gems"},         {"MysteryBox_Board", "Boost_Skateboard"},
        {"MysteryBox_ScoreBoost", "Boost_ScoreBoost"}, {"MysteryBox_StartBoost", "Boost_BoostStart"}};
    int coins = 0;
    for (const auto& [id, setting] : credits)
    {
        const int before = Setting(setting);
        Credit(id, 7);
        EXPECT_EQ(Setting(setting), before + 7) << id;
        coins += std::string(setting) == "Currency_Coins" ? 7 : 0;
    }
    EXPECT_EQ(Setting("Currency_Coins"), coins);
    Credit("_Platform", 7);
}

// The daily video gives the gems once in 24 hours, on the clock the run reads; within the day it opens a free
// box instead. Both reach the awards as an advert's reward.
TEST_F(MysteryBoxTest, DailyVideoPaysGemsOnceADay)
{
    AddGameController("Game");
    GameControllerHooks::SetDailyVideoGemRewards(5);
    auto* awards = Add<Game::AwardManager>("Awards");
    awards->awardData = ScriptRuntime::New<System::Collections::Generic::List<Game::AwardData*>>();
    for (Game::ePickups kind : {Game::ePickups::Gem, Game::ePickups::MysteryBox})
    {
        auto* data = ScriptRuntime::New<Game::AwardData>();
        data->identifier = System::String::New(kind == Game::ePickups::Gem ? "VideoGems" : "VideoBoxes");
        data->textTitle = data->identifier;
        data->conditionType = Game::eAwardConditionType::CollectXOfPickupY;
        for (int i = 0; i < 3; ++i)
        {
            auto* condition = ScriptRuntime::New<Game::AwardCondition>();
            condition->paramX = 100;
            condition->paramY = int32_t(kind);
            condition->paramZ = int32_t(Game::eAwardCollectType::AdvertReward);
            (*data->conditions)[i] = condition;
        }
        awards->awardData->Add(data);
    }
    awards->Load();
    Step(1);
    auto counter = [&](int award) { return awards->awardModels->get_Item(award)->counterA; };
    const int64_t hour = 3600LL * 10000000LL;
    MysteryBoxManager::RewardDailyVideoAd();
    EXPECT_EQ(Setting("Currency_Gems"), 5);
    g_MysteryBoxNowTicks += 23 * hour;
    MysteryBoxManager::RewardDailyVideoAd();
    EXPECT_EQ(Setting("Currency_Gems"), 5);
    EXPECT_EQ(Setting("LastGemVideoCount"), 2);
    g_MysteryBoxNowTicks += 2 * hour;
    MysteryBoxManager::RewardDailyVideoAd();
    EXPECT_EQ(Setting("Currency_Gems"), 10);
    EXPECT_EQ(counter(0), 10);
    EXPECT_EQ(counter(1), 1);
    ASSERT_EQ(g_MysteryBoxFrontEnd.size(), 3u);
    EXPECT_EQ(g_MysteryBoxFrontEnd[1], "boxes");
    EXPECT_EQ(g_MysteryBoxFrontEnd[0].rfind("message ", 0), 0u);
}

// Up to 10 the amount shows at once; 11 counts up from 0 and ends on exactly 11.
TEST_F(MysteryBoxTest, RevealCountsUpLargeAmounts)
{
    EXPECT_EQ(Game::MysteryBoxRewardsPage::ShownAmount(10, 0.99f, 1.0f), 10);
    EXPECT_EQ(Game::MysteryBoxRewardsPage::ShownAmount(11, 1.0f, 1.0f), 0);
    EXPECT_EQ(Game::MysteryBoxRewardsPage::ShownAmount(11, 0.5f, 1.0f), 5);
    int last = -1;
    for (float remain = 1.0f; remain > 0.0f; remain -= 0.1f)
    {
        const int shown = Game::MysteryBoxRewardsPage::ShownAmount(11, remain, 1.0f);
        EXPECT_GE(shown, last);
        EXPECT_LT(shown, 11);
        last = shown;
    }
    EXPECT_EQ(Game::MysteryBoxRewardsPage::ShownAmount(11, 0.0f, 1.0f), 11);
}

// Tokens are a running total: with items of 5, 20 and 10 tokens and 12 collected, the 5 and then the 10 item are
// bought and the 20 stays; a second check buys nothing more. An item priced in coins first is no candidate, an
// item of another character neither; the page's suffix counts what the next unlock still needs. Each unlock queues
// its toast for that item, in the order they were bought.
TEST_F(MysteryBoxTest, CollectedTokensUnlockTheItemsTheyReach)
{
    LogCapture log;
    auto* toasts = Add<Game::ToastManager>("Toasts");
    m_Store->InitStore(Read(Catalogue({Front(7, "Hat", {Item(71, "Grum_A_Hat", {Tokens(5)}, {Tag("Grum")}),
                                                         Item(72, "Grum_B_Hat", {Tokens(20)}, {Tag("Grum")}),
                                                         Item(73, "Grum_C_Hat", {Tokens(10)}, {Tag("Grum")}),
                                                         Item(74, "Grum_D_Hat", {Coins(10), Tokens(1)}, {Tag("Grum")}),
                                                         Item(75, "Zan_A_Hat", {Tokens(1)}, {Tag("Zandor")})})})));
    auto order = [] {
        std::vector<int> ids;
        auto* items = Game::CharacterManager::GetRemainingTokenUnlocksOrdered();
        for (int32_t i = 0; i < items->get_Length(); ++i)
            ids.push_back((*items)[i]->ItemId);
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<int>{71, 73, 72}));
    m_User->SetSetting(Str("Tokens_Grum"), 12);
    EXPECT_EQ(Game::MysteryBoxRewardsPage::TokensUntilNextUnlock(), 5 - 12);
    Game::CharacterManager::CheckForTokenUnlocks();
    EXPECT_TRUE(m_User->CheckPurchase(71));
    EXPECT_TRUE(m_User->CheckPurchase(73));
    EXPECT_FALSE(m_User->CheckPurchase(72));
    EXPECT_FALSE(m_User->CheckPurchase(74));
    EXPECT_FALSE(m_User->CheckPurchase(75));
    EXPECT_EQ(order(), (std::vector<int>{72}));
    EXPECT_EQ(Game::MysteryBoxRewardsPage::TokensUntilNextUnlock(), 8);
    ASSERT_EQ(toasts->Queue()->get_Count(), 2);
    // The test's resources hold no thumbnails: each toast says so for its own item and shows its text alone.
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("Expected to find thumbnail for unlocked clothing item:Grum_A_Hat at path:", 0), 0u);
    EXPECT_EQ(errors[1].rfind("Expected to find thumbnail for unlocked clothing item:Grum_C_Hat at path:", 0), 0u);
    EXPECT_EQ(toasts->Queue()->get_Item(0)->rewardTexture, nullptr);
    Game::CharacterManager::CheckForTokenUnlocks();
    EXPECT_FALSE(m_User->CheckPurchase(72));
    EXPECT_EQ(toasts->Queue()->get_Count(), 2);
}

}

namespace MysteryBoxTestsLocal
{
// Boards with "Upgrade" in their name never count, a free board counts unbought; an outfit group counts once all
// its items fit the character and are owned or free, the group "No" never; an item without rewards is hidden,
// and so is an unowned one tagged "Hidden".
TEST_F(MysteryBoxTest, OwnedBoardsOutfitsAndHiddenItems)
{
    LogCapture log;
    m_Store->InitStore(Read(Catalogue({
        Front(6, "Skateboard", {Item(61, "Skateboard_Free", {}, {Tag("Grum")}), Item(62, "Skateboard_Fire", {Coins(10)}, {Tag("Grum")}),
                                Item(63, "Skateboard_Fire_Upgrade0", {}, {Tag("Grum")})}),
        Front(7, "Hat", {Item(71, "Grum_Cap_Hat", {}, {Tag("Grum")}), Item(72, "Grum_Top_Hat", {Coins(10)}, {Tag("Grum")}),
                          Item(73, "Grum_Halo_Hat", {Gems(1)}, {Tag("Grum"), Tag("Hidden")}),
                          Item(74, "Grum_No_Hat", {}, {Tag("Grum")}), Item(75, "Grum_Bare_Hat", {}, {})}),
        Front(8, "Torso", {Item(81, "Grum_Cap_Torso", {}, {Tag("Grum")}), Item(82, "Grum_Zip_Torso", {}, {Tag("Zandor")})}),
    })));
    EXPECT_EQ(Game::CharacterManager::FindOwnedSkateboardCount(), 1);
    m_User->Purchase(62);
    EXPECT_EQ(Game::CharacterManager::FindOwnedSkateboardCount(), 2);

    auto names = [](std::initializer_list<const char*> items) {
        auto* array = ScriptRuntime::ArrayOf<System::String*>::New(int32_t(items.size()));
        int32_t i = 0;
        for (const char* item : items)
            (*array)[i++] = Str(item);
        return array;
    };
    auto outfits = [](ScriptRuntime::ArrayOf<System::String*>* found) {
        std::vector<std::string> groups;
        for (int32_t i = 0; i < found->get_Length(); ++i)
            groups.push_back((*found)[i]->ToUtf8());
        return groups;
    };
    auto* powers = names({"Grum_Cap_Hat", "Grum_Cap_Torso", "Grum_Top_Hat", "Grum_No_Hat", "Grum_Zip_Torso"});
    EXPECT_EQ(outfits(Game::CharacterManager::FindFullOwnedOutfits(powers, 0, 2)), (std::vector<std::string>{"Cap"}));
    EXPECT_EQ(outfits(Game::CharacterManager::FindFullOwnedOutfits(powers, 0, 3)), (std::vector<std::string>{}));
    m_User->Purchase(72);
    EXPECT_EQ(outfits(Game::CharacterManager::FindFullOwnedOutfits(powers, 0, 0)), (std::vector<std::string>{"Cap", "Top"}));

    auto hats = [this](const char* name) { return m_Store->FindItemName(Str("Hat"), Str(name)); };
    EXPECT_TRUE(Game::CharacterManager::CheckHidden(hats("Grum_Bare_Hat")));
    EXPECT_TRUE(Game::CharacterManager::CheckHidden(hats("Grum_Halo_Hat")));
    EXPECT_FALSE(Game::CharacterManager::CheckHidden(hats("Grum_Top_Hat")));
    m_User->Purchase(73);
    EXPECT_FALSE(Game::CharacterManager::CheckHidden(hats("Grum_Halo_Hat")));
}
}

namespace MysteryBoxTestsLocal
{
// A box opened with none won (the store's) leaves the count at none, and a prize of nothing has no reveal to run:
// its line and the continue button show at once, and the tap leaves the page for what it hid.
TEST_F(MysteryBoxTest, AnEmptyPrizeShowsContinueAtOnce)
{
    LogCapture log;
    Table({Category("Common", 1, {Prize("MysteryBox_Coin", 1, 0, 0)})});
    BoxPage page = OpenBoxPage();
    auto* screen = page.screen;
    Game::UI* ui = page.ui;
    auto* hero = page.hero;
    auto& panels = page.panels;

    Game::MysteryBoxRewardsPage::OpenMenu(false);
    EXPECT_FALSE(panels["Shop"]->get_activeSelf());
    EXPECT_FALSE(ui->GetButton(Str("ManagedButton MysteryBox TapContinue"))->get_gameObject()->get_activeSelf());
    screen->MysteryBoxCollect();
    EXPECT_EQ(hero->MysteryBoxesCollected, 0);
    EXPECT_TRUE(ui->GetButton(Str("ManagedButton MysteryBox TapContinue"))->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(ui->GetButton(Str("ManagedButton Collect Reward"))->get_gameObject()->get_activeSelf());
    screen->MysteryBoxTapToContinue();
    EXPECT_FALSE(panels["MysteryBox"]->get_activeSelf());
    EXPECT_TRUE(panels["Shop"]->get_activeSelf());
}

// The token prize's model holds one token per character; opened, only the current character's shows, in the
// hero's mystery-box scene in place of the closed box (a page that showed both, or the box behind them, is the
// fault).
TEST_F(MysteryBoxTest, ATokenPrizeShowsOnlyTheCurrentCharactersToken)
{
    LogCapture log;
    OrrinEngine::Transform* model = AddChild("TokenPrize", nullptr);
    for (const char* token : {"Token_Grum", "Token_Zandor"})
        AddChild(token, model);
    MysteryBoxPrize* tokens = Prize("MysteryBox_Token", 1, 2, 2);
    tokens->m_rewardModel = model->get_gameObject().Get();
    Table({Category("Tokens", 1, {tokens})});
    BoxPage page = OpenBoxPage();
    Game::MysteryBoxRewardsPage::OpenMenu(false);
    EXPECT_TRUE(page.scene->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(page.scene->Find(Str("Mystery_Box"))->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(page.scene->Find(Str("Grum_Token"))->get_gameObject()->get_activeSelf());

    auto* characters = ScriptRuntime::ArrayOf<Game::CharacterData*>::New(2);
    (*characters)[0] = (*m_Characters->m_CharacterList)[0];
    (*characters)[1] = ScriptRuntime::New<Game::CharacterData>();
    (*characters)[1]->m_Name = Str("Zandor");
    (*characters)[1]->m_MaxTokens = 100;
    m_Characters->m_CharacterList = characters;
    m_Characters->m_CharacterIndex = 1;
    page.screen->MysteryBoxCollect();
    OrrinEngine::Transform* shown = page.screen->mysteryBoxPrize;
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, model);
    EXPECT_EQ(shown->get_parent(), page.scene);
    EXPECT_FALSE(shown->Find(Str("Token_Grum"))->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(shown->Find(Str("Token_Zandor"))->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(page.scene->Find(Str("Mystery_Box"))->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Setting("Tokens_Zandor"), 2);
}

// A rarity's header takes the category's colour and its localised name through the header format; a panel
// without its widgets, or no category, leaves things as they are.
TEST_F(MysteryBoxTest, RarityHeaderShowsTheCategory)
{
    auto* texts = Add<Game::LocalisationManager>("Texts");
    texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
    texts->m_TextList->set_Item(Str("MysteryBox_Category"), Str("~ {0} ~"));
    texts->m_TextList->set_Item(Str("Rare"), Str("Rare ones"));
    Rarities* rare = Category("Rare", 1, {});
    rare->m_CategoryColour = OrrinEngine::Color(0.9f, 0.2f, 0.1f, 1.0f);
    OrrinEngine::Transform* header = AddChild("Rarity2", nullptr);
    auto* panel = header->get_gameObject()->AddComponent<Game::MysteryBoxPanel>().Get();
    panel->InitWithCategory(rare);
    panel->background = AddChild("Header", header)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
    panel->categoryName = AddChild("Name", header)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
    panel->InitWithCategory(nullptr);
    EXPECT_EQ(panel->background->get_color().r, 1.0f);
    panel->InitWithCategory(rare);
    EXPECT_EQ(panel->background->get_color().r, 0.9f);
    EXPECT_EQ(panel->background->get_color().g, 0.2f);
    EXPECT_EQ(panel->categoryName->get_text()->ToUtf8(), "~ Rare ones ~");
}
}

namespace MysteryBoxTestsLocal
{
// The end of a run in which the hero picked up a box opens the box page over the panels as they are (the results
// follow it); a run without one goes past it. The run's end used to go to the results with the boxes unopened.
TEST_F(MysteryBoxTest, ARunsEndOpensTheBoxesItPickedUp)
{
    LogCapture log;
    Table({Category("Common", 1, {Prize("MysteryBox_Coin", 1, 0, 0)})});
    BoxPage page = OpenBoxPage();
    page.ui->ResultInitCallback();
    EXPECT_FALSE(page.panels["MysteryBox"]->get_activeSelf());
    page.hero->MysteryBoxesCollected = 1;
    page.ui->ResultInitCallback();
    EXPECT_TRUE(page.panels["MysteryBox"]->get_activeSelf());
    EXPECT_TRUE(page.panels["Shop"]->get_activeSelf());
}
// While a box is on show the main camera is off and the cutscene camera, stopped and raised to depth 15, draws the
// box's scene; two boxes in a row keep it so, and leaving brings the main camera back with the cutscene camera and
// the scene asleep (a box drawn into the run's own view, or a cutscene camera left over the game, is the fault).
TEST_F(MysteryBoxTest, TheBoxesAreStagedUnderTheCutsceneCamera)
{
    LogCapture log;
    Table({Category("Common", 1, {Prize("MysteryBox_Coin", 1, 0, 0)})});
    BoxPage page = OpenBoxPage();
    OrrinEngine::GameObject* mainCamera = AddChild("Main Camera", nullptr)->get_gameObject().Get();
    page.ui->m_MainCameraGO = mainCamera;
    auto* cutscenes = Add<Game::CutsceneManager>("Cutscene Manager");
    OrrinEngine::Transform* cameraObject = AddChild("Cutscene Camera", cutscenes->get_transform().Get());
    cutscenes->m_CutsceneCamera = cameraObject->get_gameObject()->AddComponent<OrrinEngine::Camera>().Get();
    cutscenes->m_CutsceneCameraGameObject = cameraObject->get_gameObject().Get();
    cutscenes->StopCutscene();
    page.hero->MysteryBoxesCollected = 2;

    Game::MysteryBoxRewardsPage::OpenMenu(false);
    for (int box = 0; box < 2; ++box)
    {
        SCOPED_TRACE(box);
        EXPECT_FALSE(mainCamera->get_activeSelf());
        EXPECT_TRUE(cameraObject->get_gameObject()->get_activeSelf());
        EXPECT_EQ(cutscenes->m_CutsceneCamera->get_depth(), 15.0f);
        EXPECT_TRUE(page.scene->get_gameObject()->get_activeInHierarchy());
        page.screen->MysteryBoxCollect();
        page.screen->MysteryBoxTapToContinue();
    }
    EXPECT_FALSE(page.panels["MysteryBox"]->get_activeSelf());
    EXPECT_TRUE(mainCamera->get_activeSelf());
    EXPECT_FALSE(cameraObject->get_gameObject()->get_activeSelf());
    EXPECT_LT(cutscenes->m_CutsceneCamera->get_depth(), 0.0f);
    EXPECT_FALSE(page.scene->get_gameObject()->get_activeSelf());
}
// The prizes button opens the table over the box page and puts the box's scene to sleep; closing the table wakes it
// once, and a later close leaves it be. Of the first three rarities, the one left out outside the jackpot event
// gives its grid to the next, so the last grid keeps what it held; the jackpot is the second-to-last rarity's. A
// square cell in a 600 by 100 grid of four prizes is 100 by 100 in a 150 wide cell; in a 150 wide grid of two it
// shrinks to 75 by 75.
TEST_F(MysteryBoxTest, ThePrizeTableFillsTheShownRaritiesOverASleepingBoxScene)
{
    Add<Game::DailyEventManager>("Events");
    Rarities* bonus = Category("Bonus", 1, {Prize("MysteryBox_Jackpot", 1, 1, 1)});
    bonus->jackpotEventBehaviour = Game::eJackpotEventBehaviour::IgnoredOutsideEvent;
    Rarities* rare = Category("Rare", 1, {Prize("MysteryBox_Gem", 1, 1, 3), Prize("MysteryBox_Board", 1, 1, 1)});
    rare->prizes->get_Item(0)->m_atlasSprite = Str("Gems");
    Table({Category("Common", 1,
                    {Prize("MysteryBox_Coin", 1, 1, 1), Prize("MysteryBox_Coin", 1, 1, 2),
                     Prize("MysteryBox_Coin", 1, 1, 3), Prize("MysteryBox_Coin", 1, 1, 4)}),
           bonus, rare, Category("Jackpot", 1, {Prize("MysteryBox_Jackpot", 1, 2500, 2500)}),
           Category("Last", 1, {Prize("MysteryBox_Coin", 1, 1, 9)})});
    BoxPage page = OpenBoxPage();
    auto* cutscenes = Add<Game::CutsceneManager>("Cutscene Manager");
    OrrinEngine::Transform* panel = page.panels["MysteryBoxPrizes"]->get_transform().Get();
    auto* popup = panel->get_gameObject()->AddComponent<Game::MysteryBoxPrizePopup>().Get();
    popup->grids = ScriptRuntime::ArrayOf<UiToolkit::UIGrid*>::New(3);
    for (int i = 0; i < 3; ++i)
    {
        OrrinEngine::GameObject* grid = AddChild("Grid", panel)->get_gameObject().Get();
        auto* widget = grid->AddComponent<UiToolkit::UIWidget>().Get();
        widget->set_width(i == 1 ? 150 : 600);
        widget->set_height(100);
        (*popup->grids)[i] = grid->AddComponent<UiToolkit::UIGrid>().Get();
    }
    OrrinEngine::Transform* kept = AddChild("Kept", (*popup->grids)[2]->get_transform().Get());
    OrrinEngine::Transform* cell = AddChild("PrizeCell", nullptr);
    auto* cellWidget = cell->get_gameObject()->AddComponent<UiToolkit::UIWidget>().Get();
    cellWidget->set_width(50);
    cellWidget->set_height(50);
    AddChild("Sprite", cell)->get_gameObject()->AddComponent<UiToolkit::UISprite>();
    AddChild("Amount", cell)->get_gameObject()->AddComponent<UiToolkit::UILabel>();
    popup->categoryItemPrefab = cell->get_gameObject().Get();
    popup->jackpotPrize = AddChild("Jackpot", panel)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
    Game::MysteryBoxRewardsPage::OpenMenu(false);

    page.screen->OpenPrizePanel();
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(cutscenes->get_gameObject()->get_activeSelf());
    const struct
    {
        int cells, cellWidth, itemWidth, itemHeight;
    } grids[] = {{4, 150, 100, 100}, {2, 75, 75, 75}};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        UiToolkit::UIGrid* grid = (*popup->grids)[i];
        ASSERT_EQ(grid->get_transform()->get_childCount(), grids[i].cells);
        EXPECT_EQ(grid->cellWidth, float(grids[i].cellWidth));
        EXPECT_EQ(grid->cellHeight, 100.0f);
        auto* item = grid->get_transform()->GetChild(0)->GetComponent<UiToolkit::UIWidget>().Get();
        EXPECT_EQ(item->get_width(), grids[i].itemWidth);
        EXPECT_EQ(item->get_height(), grids[i].itemHeight);
    }
    ScriptRuntime::Ref<OrrinEngine::Transform> gem =
        (*popup->grids)[1]->get_transform()->GetChild(0)->Find(Str("Sprite"));
    EXPECT_EQ(gem->GetComponent<UiToolkit::UISprite>()->get_spriteName()->ToUtf8(), "Gems");
    EXPECT_EQ((*popup->grids)[2]->get_transform()->get_childCount(), 1);
    EXPECT_EQ((*popup->grids)[2]->get_transform()->GetChild(0), kept);
    EXPECT_EQ(popup->jackpotPrize->get_text()->ToUtf8(), "2500");

    popup->HideMenu();
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(cutscenes->get_gameObject()->get_activeSelf());
    cutscenes->get_gameObject()->SetActive(false);
    popup->HideMenu();
    EXPECT_FALSE(cutscenes->get_gameObject()->get_activeSelf());
}
} // namespace MysteryBoxTestsLocal
