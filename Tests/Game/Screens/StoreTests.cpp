#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/Screens/FacebookUpsellPopup.h"
#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/MetaGame/User.h"
#include "Game/Backend/GrumRally2/SalesBulletin.h"
#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Screens/FlashSalePopup.h"
#include "Game/Screens/MainMenuScreen.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/MessageManager.h"
#include "Game/Screens/MissionsPage.h"
#include "Game/Screens/MysteryBoxRewardsPage.h"
#include "Game/Screens/NeedMorePopup.h"
#include "Game/Screens/ResultsPage.h"
#include "Game/Screens/ShopPage.h"
#include "Game/Screens/SkateboardPopup.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/StoreProductItem.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/FlurryClient.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Screens/StoreTestCatalogue.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITable.h"

#include <map>
#include <string>
#include <vector>

// The store: what a purchase costs and grants (checked before anything is charged), the need-more popup's offer
// and its retry, the rows the store pages list, and the missions page's skip, which pays through the store.

namespace StoreTestsLocal
{
using Game::StoreManager;
using Game::UI;
using namespace StoreTestCatalogue;

class StoreTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        // Rows are copies of their prefab, script fields included.
        InstallScriptBehaviourFieldSerialization();
        m_User = Add<Game::User>("User");
        auto* texts = Add<Game::LocalisationManager>("Texts");
        texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
        for (const auto& [key, text] : std::map<std::string, std::string>{
                 {"Error_Title", "Oops"}, {"Error_CostType", "Not for sale here"}, {"Coins", "coins"},
                 {"Need_More_Title", "More {0}"}, {"Need_More_Msg", "{1} {0} short"}, {"Store_coins_stack", "A stack"},
                 {"Store_Magnet", "Magnet"}, {"Store_coins_sack", "A sack"}, {"Store_Skateboard_1_Description", "Boards"},
                 {"YouHave_X", "You have {0}"}, {"SkateboardPopup_Info3", "Lasts {0} s"}})
            texts->m_TextList->set_Item(Str(key.c_str()), Str(text.c_str()));
        OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
        OrrinEngine::Transform* fade = AddChild("Fade", root);
        fade->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        AddChild("Sprite", fade)->get_gameObject()->AddComponent<UiToolkit::TweenAlpha>();
        OrrinEngine::Transform* message = Panel(root, "Message");
        message->get_gameObject()->AddComponent<Game::Message>();
        m_MessageText = AddChild("ManagedLabel MessageMessage", message)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        OrrinEngine::Transform* needMore = Panel(root, "NeedMorePopup");
        m_NeedMore = needMore->get_gameObject()->AddComponent<Game::NeedMorePopup>().Get();
        m_NeedMore->m_productPanel = Row(needMore, "Offer");
        m_NeedMore->m_msg = AddChild("Text", needMore)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        OrrinEngine::Transform* box = Panel(root, "MysteryBox");
        box->get_gameObject()->AddComponent<Game::MysteryBoxRewardsPage>();
        OrrinEngine::Transform* shop = Panel(root, "Shop");
        m_Shop = shop->get_gameObject()->AddComponent<Game::ShopPage>().Get();
        m_Shop->m_storeGrid = AddChild("Table", shop)->get_gameObject()->AddComponent<UiToolkit::UITable>().Get();
        OrrinEngine::Transform* boards = Panel(root, "SkateboardPopup");
        m_Boards = boards->get_gameObject()->AddComponent<Game::SkateboardPopup>().Get();
        m_Boards->duartionDescritpion = AddChild("Duration", boards)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        m_Boards->quantityRemain = AddChild("Quantity", boards)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        m_Boards->priceTag = AddChild("Price", boards)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        m_Boards->priceIcon = AddChild("Icon", boards)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
        OrrinEngine::Transform* prefabs = AddChild("Prefabs", nullptr);
        m_Shop->m_storeItemPrefab = Row(prefabs, "Row")->get_gameObject().Get();
        m_Shop->m_shopItemPrefab = m_Shop->m_storeItemPrefab;
        m_Shop->m_earnCoinsPrefab = m_Shop->m_storeItemPrefab;
        m_Shop->m_storeHeadingPrefab = AddChild("Heading", prefabs)->get_gameObject().Get();
        AddChild("Text", m_Shop->m_storeHeadingPrefab->get_transform().Get())->get_gameObject()->AddComponent<UiToolkit::UILabel>();
        prefabs->get_gameObject()->SetActive(false);
        AddScreens(root);
        {
            LogCapture quiet;
            m_Ui = AddChild("Controller", root)->get_gameObject()->AddComponent<UI>().Get();
        }
        m_Store = Add<StoreManager>("Store");
    }
    // More panels, in place before the UI controller gathers the managed controls.
    virtual void AddScreens(OrrinEngine::Transform*) {}
    OrrinEngine::Transform* Panel(OrrinEngine::Transform* root, const char* name)
    {
        OrrinEngine::Transform* panel = AddChild(name, root);
        panel->get_gameObject()->SetActive(false);
        panel->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        m_Panels[name] = panel->get_gameObject().Get();
        return panel;
    }
    // A store row as the scene's prefab has it: texts, icon, six level boxes and a buy button with its price.
    Game::StoreProductItem* Row(OrrinEngine::Transform* parent, const char* name)
    {
        OrrinEngine::Transform* row = AddChild(name, parent);
        auto* item = row->get_gameObject()->AddComponent<Game::StoreProductItem>().Get();
        auto label = [&](const char* child, OrrinEngine::Transform* under) {
            return AddChild(child, under)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        };
        item->productImage = AddChild("Image", row)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
        item->productName = label("Name", row);
        item->productShortDescription = label("Short", row);
        item->productLongDescription = label("Long", row);
        OrrinEngine::Transform* buy = AddChild("Buy", row);
        item->buyButton = buy->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
        item->costIcon = AddChild("CostIcon", buy)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
        item->costText = label("CostText", buy);
        label("Label", buy);
        item->upgradeButtons = ScriptRuntime::ArrayOf<UiToolkit::UISprite*>::New(6);
        for (int i = 0; i < 6; ++i)
            (*item->upgradeButtons)[i] =
                AddChild(("Level" + std::to_string(i)).c_str(), row)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
        return item;
    }
    void Stock(const std::string& catalogue) { m_Store->InitStore(Read(catalogue)); }
    int Setting(const char* key)
    {
        int32_t value = 0;
        m_User->GetSetting(Str(key), value);
        return value;
    }
    void Set(const char* key, int value) { m_User->SetSetting(Str(key), value); }
    KelnetClient::Store::Core::StoreItem* Find(const char* front, const char* item)
    {
        return m_Store->FindItemName(Str(front), Str(item));
    }
    // A tap on the button: its click list runs with the button as the toolkit's current one.
    void Click(UiToolkit::UIButton* button)
    {
        UiToolkit::UIButton::current = button;
        UiToolkit::EventDelegate::Execute(button->onClick);
        UiToolkit::UIButton::current = nullptr;
    }
    bool Shown(const char* name) { return m_Panels[name]->get_activeSelf(); }
    // The rows of the store table, in order, by the name of their buy button.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> names;
        OrrinEngine::Transform* table = m_Shop->m_storeGrid->get_transform().Get();
        for (int32_t i = 0; i < table->get_childCount(); ++i)
            if (auto row = table->GetChild(i)->GetComponent<Game::StoreProductItem>(); row.Get())
                names.push_back(row->buyButton->get_gameObject()->get_name()->ToUtf8());
        return names;
    }
    Game::StoreProductItem* RowNamed(const std::string& buyButton)
    {
        OrrinEngine::Transform* table = m_Shop->m_storeGrid->get_transform().Get();
        for (int32_t i = 0; i < table->get_childCount(); ++i)
            if (auto row = table->GetChild(i)->GetComponent<Game::StoreProductItem>();
                row.Get() && row->buyButton->get_gameObject()->get_name()->ToUtf8() == buyButton)
                return row.Get();
        return nullptr;
    }

    std::map<std::string, OrrinEngine::GameObject*> m_Panels;
    Game::User* m_User = nullptr;
    UI* m_Ui = nullptr;
    StoreManager* m_Store = nullptr;
    Game::NeedMorePopup* m_NeedMore = nullptr;
    Game::ShopPage* m_Shop = nullptr;
    Game::SkateboardPopup* m_Boards = nullptr;
    UiToolkit::UILabel* m_MessageText = nullptr;
};

const std::string kStoreCatalogue = Catalogue({
    Front(1, "Boosts", {Item(11, "MysteryBox_1", {Coins(100)}, {Count("GenericRewardPackage", 1)}),
                        Item(12, "Skateboard_1", {Coins(100)}, {Count("SkateboardRewardPackage", 3)}),
                        Item(13, "Broken_1", {Coins(100)}, {})}),
    Front(2, "Upgrades", {Item(21, "Magnet", {Coins(100)}, {Level("MagnetUpgrade", 1)}),
                          Item(24, "Magnet", {Coins(400)}, {Level("MagnetUpgrade", 4)})}),
    Front(3, "Currency", {Item(31, "Coins_1", {Gems(5)}, {CoinReward(60)}), Item(32, "Coins_3", {Gems(10)}, {CoinReward(500)}),
                          Item(33, "Gems_2", {InApp()}, {GemReward(10)})}),
    Front(4, "BoostIAP", {Item(41, "Bundle_1", {Gems(3)}, {CoinReward(1000), GemReward(5)})}),
});

// One purchase per row: the balance it leaves, what it grants, and what it shows when it cannot go ahead.
TEST_F(StoreTest, PurchasesChargeOnceAndGrantWhatTheItemGives)
{
    LogCapture log;
    Stock(kStoreCatalogue);
    AnalyticsService& flurry = FlurryClient::Shared().Analytics();
    flurry.Reset();
    flurry.StartSession(AnalyticsIdentity());
    struct Case
    {
        const char* front;
        const char* item;
        int coins, gems;
        const char* setting;
        int settingAfter;
        int coinsAfter, gemsAfter;
        bool completes;
        const char* shownPanel;
        // The store purchase the analytics hear of: its currency and price.
        const char* currency;
        const char* price;
    };
    const Case cases[] = {
        {"Upgrades", "Magnet", 100, 0, "Upgrade_Magnet", 1, 0, 0, true, nullptr, "Coins", "100"},
        {"Boosts", "Skateboard_1", 250, 0, "Boost_Skateboard", 3, 150, 0, true, nullptr, "Coins", "100"},
        {"Boosts", "MysteryBox_1", 100, 0, "Boost_MysteryBox", 0, 0, 0, true, "MysteryBox", "Coins", "100"},
        {"BoostIAP", "Bundle_1", 0, 3, "Currency_Coins", 1000, 1000, 5, true, nullptr, "Gems", "3"},
        // Paid through a platform store, which this game does not reach: the cost-type message, nothing taken.
        {"Currency", "Gems_2", 0, 0, "Currency_Gems", 0, 0, 0, false, "Message", nullptr, nullptr},
        // Grants nothing it could: refused before the price is taken.
        {"Boosts", "Broken_1", 100, 0, "Boost_Broken", 0, 100, 0, false, nullptr, nullptr, nullptr},
        // Too few coins: the need-more popup, nothing taken.
        {"Upgrades", "Magnet", 99, 0, "Upgrade_Magnet", 0, 99, 0, false, "NeedMorePopup", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.front) + " " + c.item + " with " + std::to_string(c.coins));
        for (const char* key : {"Upgrade_Magnet", "Boost_Skateboard", "Boost_MysteryBox", "Boost_Broken"})
            Set(key, 0);
        Set("Currency_Coins", c.coins);
        Set("Currency_Gems", c.gems);
        for (auto& [name, panel] : m_Panels)
            panel->SetActive(false);
        int completed = 0;
        m_Store->add_PurchaseComplete(StoreManager::PurchaseCompleteHandler::FromLambda<StoreManager::PurchaseCompleteHandler>(
            [&completed](System::Object*, KelnetClient::Store::Core::StoreItem*) { ++completed; }));
        const size_t hitsBefore = flurry.Hits().size();
        m_Store->ShopBuyCallback(Find(c.front, c.item), Str(c.front));
        m_Store->PurchaseComplete.handlers = nullptr;
        std::vector<FlurryClient::Parameters> purchases;
        for (size_t i = hitsBefore; i < flurry.Hits().size(); ++i)
            if (flurry.Hits()[i].category == "StorePurchase")
                purchases.push_back(flurry.Hits()[i].parameters);
        if (c.currency)
            EXPECT_EQ(purchases, (std::vector<FlurryClient::Parameters>{
                                     {{"Product", c.item}, {"Currency", c.currency}, {"Value", c.price}}}));
        else
            EXPECT_TRUE(purchases.empty());
        EXPECT_EQ(Setting(c.setting), c.settingAfter);
        EXPECT_EQ(Setting("Currency_Coins"), c.coinsAfter);
        EXPECT_EQ(Setting("Currency_Gems"), c.gemsAfter);
        EXPECT_EQ(completed, c.completes ? 1 : 0);
        for (auto& [name, panel] : m_Panels)
            EXPECT_EQ(panel->get_activeSelf(), c.shownPanel && name == c.shownPanel) << name;
        if (c.shownPanel && std::string(c.shownPanel) == "Message")
        {
            EXPECT_EQ(m_MessageText->get_text()->ToUtf8(), "Not for sale here");
        }
    }
    // The metric names the store front and the item.
    EXPECT_TRUE(log.ContainsPart("Upgrades \t: 21")) << log.Console();
    EXPECT_TRUE(log.ContainsPart("Broken_1 cannot be granted from Boosts"));
    flurry.Reset();
}

// Store purchases reach the awards as collected in the store: a board pack by its pickup's kind and count, a
// mystery box as one box; an award counting only the track's pickups hears nothing of them.
TEST_F(StoreTest, PurchasesCountForTheAwardsAsStoreCollections)
{
    LogCapture log;
    Stock(kStoreCatalogue);
    auto* pickups = Add<Game::PickupManager>("Pickups");
    pickups->m_Pickups = ScriptRuntime::ArrayOf<Game::Pickup*>::New(1);
    (*pickups->m_Pickups)[0] = ScriptRuntime::New<Game::Pickup>();
    (*pickups->m_Pickups)[0]->m_Name = Str("Pickup_Skateboard");
    (*pickups->m_Pickups)[0]->m_Type = Game::ePickups::Skateboard;
    auto* awards = Add<Game::AwardManager>("Awards");
    awards->rewards = ScriptRuntime::ArrayOf<int32_t>::New(3);
    awards->awardData = ScriptRuntime::New<System::Collections::Generic::List<Game::AwardData*>>();
    const auto define = [&](const char* id, Game::ePickups kind, Game::eAwardCollectType from) {
        auto* data = ScriptRuntime::New<Game::AwardData>();
        data->identifier = Str(id);
        data->conditionType = Game::eAwardConditionType::CollectXOfPickupY;
        for (int i = 0; i < 3; ++i)
        {
            auto* condition = ScriptRuntime::New<Game::AwardCondition>();
            condition->paramX = 100;
            condition->paramY = int32_t(kind);
            condition->paramZ = int32_t(from);
            (*data->conditions)[i] = condition;
        }
        awards->awardData->Add(data);
    };
    define("StoreBoards", Game::ePickups::Skateboard, Game::eAwardCollectType::Store);
    define("StoreBoxes", Game::ePickups::MysteryBox, Game::eAwardCollectType::Store);
    define("TrackBoards", Game::ePickups::Skateboard, Game::eAwardCollectType::Track);
    awards->Load();
    Set("Currency_Coins", 1000);
    m_Store->ShopBuyCallback(Find("Boosts", "Skateboard_1"), Str("Boosts"));
    m_Store->ShopBuyCallback(Find("Boosts", "MysteryBox_1"), Str("Boosts"));
    EXPECT_EQ(Setting("Currency_Coins"), 800);
    EXPECT_EQ(awards->awardModels->get_Item(0)->counterA, 3);
    EXPECT_EQ(awards->awardModels->get_Item(1)->counterA, 1);
    EXPECT_EQ(awards->awardModels->get_Item(2)->counterA, 0);
    EXPECT_FALSE(log.ContainsPart("Did not expect unknown Pickup")) << log.Console();
}

// 50 coins short: of the packs of 60 and 500 the smaller one that covers it; buying it through the popup closes
// the popup and buys the item that was short, once. No pack covering the shortfall leaves no tile to buy.
TEST_F(StoreTest, NeedMoreOffersTheSmallestPackAndRetriesOnce)
{
    LogCapture log;
    Stock(kStoreCatalogue);
    Set("Currency_Coins", 50);
    Set("Currency_Gems", 20);
    m_Store->ShopBuyCallback(Find("Upgrades", "Magnet"), Str("Upgrades"));
    ASSERT_TRUE(Shown("NeedMorePopup"));
    EXPECT_EQ(m_NeedMore->m_msg->get_text()->ToUtf8(), "50 coins short");
    Game::StoreProductItem* tile = m_NeedMore->m_productPanel;
    EXPECT_TRUE(tile->get_gameObject()->get_activeSelf());
    EXPECT_EQ(tile->buyButton->get_gameObject()->get_name()->ToUtf8(), "Coins_1_buyButton");
    EXPECT_FALSE(tile->costText->get_gameObject()->get_activeSelf());
    // The pack's own name: its key is made from the pack's display name before it is looked up.
    EXPECT_EQ(tile->productName->get_text()->ToUtf8(), "A stack");

    Click(tile->buyButton);
    EXPECT_FALSE(Shown("NeedMorePopup"));
    EXPECT_EQ(Setting("Upgrade_Magnet"), 1);
    EXPECT_EQ(Setting("Currency_Coins"), 50 + 60 - 100);
    EXPECT_EQ(Setting("Currency_Gems"), 15);
    // A later purchase does not repeat the retried one.
    m_Store->ShopBuyCallback(Find("Currency", "Coins_1"), Str("Currency"));
    EXPECT_EQ(Setting("Upgrade_Magnet"), 1);
    EXPECT_EQ(Setting("Currency_Coins"), 70);

    Set("Currency_Coins", 0);
    m_Store->ShopBuyCallback(Find("Upgrades", "Magnet"), Str("Upgrades"));
    EXPECT_EQ(m_NeedMore->ChooseOffer(Game::ECurrencyType::Coins, 100), Find("Currency", "Coins_3"));
    Set("Currency_Coins", 0);
    m_Store->ShopBuyCallback(Find("Boosts", "Skateboard_1"), Str("Boosts"));
    EXPECT_EQ(m_NeedMore->ChooseOffer(Game::ECurrencyType::Coins, 500), nullptr);
    Game::NeedMorePopup::DisplayPanel(Game::ECurrencyType::Coins, 600, nullptr);
    EXPECT_TRUE(Shown("NeedMorePopup"));
    EXPECT_FALSE(tile->get_gameObject()->get_activeSelf());
}

// The boosts tab: the enabled boosts, then an upgrade row per power-up whose next level is for sale or that is
// at the top level (its six boxes lit, nothing to buy); a level-5 power-up whose sixth level is withdrawn, and
// one with nothing above its level, get no row.
TEST_F(StoreTest, BoostsTabListsUpgradesThatCanGoOn)
{
    LogCapture log;
    std::vector<std::string> magnet, rocket;
    for (int level = 1; level <= 6; ++level)
    {
        magnet.push_back(Item(100 + level, "Magnet", {Coins(100 * level)}, {Level("MagnetUpgrade", level)}));
        rocket.push_back(Item(200 + level, "Rocket", {Coins(100 * level)}, {Level("RocketUpgrade", level)}, level != 6));
    }
    Stock(Catalogue({Front(1, "Boosts", {Item(11, "Skateboard_1", {Coins(100)}, {Count("SkateboardRewardPackage", 3)}),
                                         Item(12, "ScoreBoost_1", {Coins(100)}, {Count("ScoreMultiplierBooster", 1)}, false)}),
                     Front(2, "Upgrades", {Join(magnet), Join(rocket),
                                           Item(301, "DoubleJump", {Coins(100)}, {Level("DoubleJumpUpgrade", 1)})})}));
    m_Ui->m_Skateboards = 4;
    Set("Upgrade_Magnet", 6);
    Set("Upgrade_Rocket", 5);
    Set("Upgrade_DoubleJump", 1);
    m_Shop->PopulateBoostsTab();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Skateboard_1_buyButton", "Upgrade_Magnet_buyButton"}));
    Game::StoreProductItem* board = RowNamed("Skateboard_1_buyButton");
    EXPECT_EQ(board->productShortDescription->get_text()->ToUtf8(), "You have 4");
    EXPECT_EQ(board->productLongDescription->get_text()->ToUtf8(), "Boards");
    EXPECT_EQ(board->costText->get_text()->ToUtf8(), "100");
    Game::StoreProductItem* top = RowNamed("Upgrade_Magnet_buyButton");
    EXPECT_EQ(top->productName->get_text()->ToUtf8(), "Magnet");
    EXPECT_FALSE(top->buyButton->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(top->costText->get_gameObject()->get_activeSelf());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ((*top->upgradeButtons)[i]->get_spriteName()->ToUtf8(), "yellow_box");

    Set("Upgrade_Rocket", 4);
    m_Shop->PopulateBoostsTab();
    Game::StoreProductItem* rocketRow = RowNamed("Upgrade_Rocket_buyButton");
    ASSERT_NE(rocketRow, nullptr);
    EXPECT_EQ(rocketRow->costText->get_text()->ToUtf8(), "500");
    EXPECT_EQ((*rocketRow->upgradeButtons)[3]->get_spriteName()->ToUtf8(), "yellow_box");
    EXPECT_EQ((*rocketRow->upgradeButtons)[4]->get_spriteName()->ToUtf8(), "grey_dark_box");
}

// The shop tab names a pack and its buttons by its display name ("Coins_3" is a sack), a name without one as it
// stands, and a description that is missing shows empty.
TEST_F(StoreTest, ShopTabUsesTheDisplayNames)
{
    LogCapture log;
    Stock(Catalogue({Front(3, "Currency", {Item(33, "Coins_3", {Gems(10)}, {CoinReward(500)}),
                                           Item(39, "Coins_9", {Gems(90)}, {CoinReward(9000)})})}));
    m_Shop->PopulateShopTab();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"coins_sack_buyButton", "Coins_9_buyButton"}));
    Game::StoreProductItem* sack = RowNamed("coins_sack_buyButton");
    EXPECT_EQ(sack->productName->get_text()->ToUtf8(), "A sack");
    EXPECT_EQ(sack->productImage->get_spriteName()->ToUtf8(), "Icon_coins_sack");
    EXPECT_EQ(sack->productShortDescription->get_text()->ToUtf8(), "");
    EXPECT_EQ(sack->costText->get_text()->ToUtf8(), "10");
    EXPECT_EQ(RowNamed("Coins_9_buyButton")->productImage->get_spriteName()->ToUtf8(), "Icon_Coins_9");
}

// An earn-coins link clicked while the backend's link is down shows the offline message and pays nothing, even
// with the device online; clicked online it pays 300 coins once: the entry is gone from the tab afterwards, and a
// click within six frames of it counts for nothing.
TEST_F(StoreTest, EarnCoinsEntriesPayOnce)
{
    LogCapture log;
    // The device's route counts for nothing: the backend's link decides.
    GetScriptPlatformServices().hasNetworkRoute = [] { return true; };
    Network::KelnetterLink link(nullptr, nullptr);
    Network::ConnectivityMonitor::Primary = &link;
    m_Shop->PopulateEarnCoinsTab();
    const std::vector<std::string> before = Rows();
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[0], "EarnCoins_ZavoFacebook_buyButton");
    Game::EarnCoinsData* first = (*m_Shop->_earnCoinsList)[0];
    m_Shop->_hackyClickStopper = -100;
    m_Shop->OnURLClick(first);
    EXPECT_EQ(Setting("Currency_Coins"), 0);
    EXPECT_TRUE(Shown("Message"));
    EXPECT_EQ(Rows(), before);
    link.SetToOnlineMode();
    m_Shop->OnURLClick(first);
    m_Shop->OnURLClick((*m_Shop->_earnCoinsList)[1]);
    EXPECT_EQ(Setting("Currency_Coins"), 300);
    bool claimed = false;
    m_User->GetSetting(Str("EarnCoins_ZavoFacebook"), claimed);
    EXPECT_TRUE(claimed);
    const std::vector<std::string> after = Rows();
    EXPECT_EQ(after, (std::vector<std::string>(before.begin() + 1, before.end())));
    Network::ConnectivityMonitor::Primary = nullptr;
    GetScriptPlatformServices().hasNetworkRoute = nullptr;
}


// The free-coins tab's social offer: shown only while the player has never signed in; its Prizes button shows the
// invitation and rebuilds the tab at the next login, once (a second login finds no handler left behind).
class StoreSocialOfferTest : public StoreTest
{
protected:
    void AddScreens(OrrinEngine::Transform* root) override
    {
        Panel(root, "FacebookUpsell")->get_gameObject()->AddComponent<Game::FacebookUpsellPopup>();
        Game::StoreProductItem* offer = Row(root, "OfferRow");
        AddChild("PrizesButton", offer->get_transform().Get())->get_gameObject()->AddComponent<UiToolkit::UIButton>();
        offer->get_gameObject()->SetActive(false);
        m_Shop->m_earnCoinsFacebookPrefab = offer->get_gameObject().Get();
        m_Login = Add<Game::FacebookLoginManager>("Login");
        Game::FacebookLoginManager::Singleton = m_Login;
    }
    void TearDown() override
    {
        Game::FacebookLoginManager::Singleton = nullptr;
        StoreTest::TearDown();
    }
    Game::FacebookLoginManager* m_Login = nullptr;
};

TEST_F(StoreSocialOfferTest, PrizesShowTheInvitationAndTheNextLoginRebuildsTheTabOnce)
{
    LogCapture log;
    m_Shop->m_UiInstance = m_Ui;
    m_Shop->SelectTab(Game::ETabs::kEarnCoins, true);
    ASSERT_EQ(Rows().size(), 5u);
    EXPECT_EQ(Rows()[0], "FacebookLogin_buyButton");
    Game::StoreProductItem* offer = RowNamed("FacebookLogin_buyButton");
    EXPECT_EQ(offer->get_gameObject()->get_name()->ToUtf8(), "FacebookOffer");
    EXPECT_EQ(offer->buyButton->onClick->get_Item(0)->get_methodName()->ToUtf8(), "DoFacebookLogin");
    OrrinEngine::Transform* prizes = offer->get_transform()->Find(Str("PrizesButton"));
    ASSERT_NE(prizes, nullptr);
    Click(prizes->GetComponent<UiToolkit::UIButton>().Get());
    EXPECT_TRUE(Shown("FacebookUpsell"));
    EXPECT_NE(m_Login->FacebookLoginComplete, nullptr);

    m_User->SetSetting(Str("FacebookLoggedIn"), true);
    m_Login->FacebookLoginComplete->Invoke(nullptr);
    EXPECT_EQ(Rows().size(), 4u) << "a signed-in player is not offered the sign-in again";
    EXPECT_EQ(m_Login->FacebookLoginComplete, nullptr);
}

// The skateboard popup: without the pack every opening looks for it again, and once found it is kept (a later
// catalogue does not change the price shown); a pack of 3 bought with 2 in stock shows 5, as stored; too few
// gems open the need-more popup and change nothing.
TEST_F(StoreTest, SkateboardPopupSellsThePackItFound)
{
    LogCapture log;
    auto open = [&] {
        m_Boards->OpenMenu();
        EXPECT_TRUE(Shown("SkateboardPopup"));
    };
    open();
    EXPECT_EQ(m_Boards->_storeItem, nullptr);
    EXPECT_EQ(m_Boards->priceTag->get_text()->ToUtf8(), "");
    m_Boards->PurchaseProduct();
    EXPECT_EQ(m_Boards->duartionDescritpion->get_text()->ToUtf8(), "Lasts 0 s");
    m_Boards->HideMenu();
    EXPECT_FALSE(Shown("SkateboardPopup"));

    Stock(Catalogue({Front(1, "Boosts", {Item(12, "Skateboard_1", {Gems(7)}, {Count("SkateboardRewardPackage", 3)})}),
                     Front(3, "Currency", {Item(32, "Gems_1", {Coins(100)}, {GemReward(10)})})}));
    Set("Boost_Skateboard", 2);
    Set("Currency_Gems", 10);
    m_Ui->UpdateValues();
    open();
    EXPECT_EQ(m_Boards->priceTag->get_text()->ToUtf8(), "7");
    EXPECT_EQ(m_Boards->priceIcon->get_spriteName()->ToUtf8(), "Icon_Graphic_Gem");
    EXPECT_EQ(m_Boards->quantityRemain->get_text()->ToUtf8(), "You have 2");
    m_Boards->HideMenu();
    Stock(Catalogue({Front(1, "Boosts", {Item(12, "Skateboard_1", {Coins(250)}, {Count("SkateboardRewardPackage", 3)})})}));
    open();
    EXPECT_EQ(m_Boards->priceTag->get_text()->ToUtf8(), "7");

    m_Boards->PurchaseProduct();
    EXPECT_EQ(Setting("Boost_Skateboard"), 5);
    EXPECT_EQ(Setting("Currency_Gems"), 3);
    EXPECT_EQ(m_Boards->quantityRemain->get_text()->ToUtf8(), "You have 5");
    m_Boards->PurchaseProduct();
    EXPECT_TRUE(Shown("NeedMorePopup"));
    EXPECT_EQ(Setting("Boost_Skateboard"), 5);
    EXPECT_EQ(Setting("Currency_Gems"), 3);
}

// The missions page over a set of three: its rows, its reward and a skip, asked first and paid in coins.
class MissionsPageTest : public StoreTest
{
protected:
    void AddScreens(OrrinEngine::Transform* root) override
    {
        OrrinEngine::Transform* page = Panel(root, "Missions");
        m_Page = page->get_gameObject()->AddComponent<Game::MissionsPage>().Get();
        m_Page->m_missionInProgressColour = OrrinEngine::Color{0.0f, 0.0f, 1.0f, 1.0f};
        m_Page->m_missionCompleteColour = OrrinEngine::Color{0.0f, 1.0f, 0.0f, 1.0f};
        m_Page->m_missionBars = ScriptRuntime::ArrayOf<UiToolkit::UISprite*>::New(3);
        for (int i = 0; i < 3; ++i)
        {
            OrrinEngine::Transform* row = AddChild(("Row" + std::to_string(i)).c_str(), page);
            (*m_Page->m_missionBars)[i] = row->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
            Row& parts = m_Rows[i];
            // The bar and the texts sit one level down, as a laid-out row has them.
            OrrinEngine::Transform* body = AddChild("Body", row);
            parts.bar = AddChild(("Mission" + std::to_string(i + 1)).c_str(), body)
                            ->get_gameObject()->AddComponent<UiToolkit::UIProgressBar>().Get();
            parts.progress = AddChild("ProgressLabel", body)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
            parts.name = AddChild("Name", body)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
            parts.remain = AddChild("Remain", body)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
            OrrinEngine::Transform* skip = AddChild("Skip Button", body);
            parts.skip = skip->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
            skip->get_gameObject()->AddComponent<OrrinEngine::BoxCollider>();
            parts.skipButton = skip->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
            parts.tick = AddChild("Tick", body)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
            parts.inner = AddChild("Inner", row)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
        }
        m_Overall = AddChild("OverallProgress", page)->get_gameObject()->AddComponent<UiToolkit::UIProgressBar>().Get();
        m_Dice = AddChild("ManagedSprite MissionDice", page)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
        auto label = [&](const char* name) {
            return AddChild(name, page)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        };
        m_CompleteAll = label("ManagedLabel CompleteMissions");
        m_Reward = label("ManagedLabel MissionReward");
        m_Percent = label("ManagedLabel PercentComplete");
    }
    void SetUp() override
    {
        StoreTest::SetUp();
        for (const auto& [key, text] : std::map<std::string, std::string>{
                 {"Missions_Left", "{0} left"}, {"Missions_Best", "best {0}"}, {"Missions_DonePercent", "{0}% done"},
                 {"Missions_CompleteAll", "All for {0}"}, {"Missions_ScoreMultiplier", "multiplier"},
                 {"Missions_MysteryBox", "box"}, {"Missions_SkipMission", "Skip"},
                 {"Missions_SkipMissionConfirm", "Skip for {0}?"}})
            Game::LocalisationManager::get_Instance()->m_TextList->set_Item(Str(key.c_str()), Str(text.c_str()));
        m_Missions = Add<Game::MissionManager>("Missions");
        m_Missions->m_missionGroups = ScriptRuntime::ArrayOf<Game::MissionGroup*>::New(2);
        for (int g = 0; g < 2; ++g)
        {
            auto* group = ScriptRuntime::New<Game::MissionGroup>();
            group->m_debugName = Str(("Set " + std::to_string(g + 1)).c_str());
            (*group->m_missions)[0] = NewMission(Game::EMissionType::k_jump, 4, Game::EMissionLength::k_multipleSessions);
            (*group->m_missions)[1] = NewMission(Game::EMissionType::k_collectCoins, 10, Game::EMissionLength::k_oneSession);
            (*group->m_missions)[2] = NewMission(Game::EMissionType::k_roll, 10, Game::EMissionLength::k_multipleSessions);
            (*m_Missions->m_missionGroups)[g] = group;
        }
        LogCapture quiet;
        m_Missions->LoadActiveMission();
    }
    static Game::Mission* NewMission(Game::EMissionType type, int32_t target, Game::EMissionLength length)
    {
        auto* mission = ScriptRuntime::New<Game::Mission>();
        mission->m_missionType = type;
        mission->m_param1 = target;
        mission->m_missionLength = length;
        return mission;
    }
    Game::Mission* Active(int i) { return (*m_Missions->GetActiveMissions())[i]; }
    static std::string Text(UiToolkit::UILabel* label) { return label->get_text()->ToUtf8(); }

    struct Row
    {
        UiToolkit::UIProgressBar* bar = nullptr;
        UiToolkit::UILabel* progress = nullptr;
        UiToolkit::UILabel* name = nullptr;
        UiToolkit::UILabel* remain = nullptr;
        UiToolkit::UISprite* skip = nullptr;
        UiToolkit::UIButton* skipButton = nullptr;
        UiToolkit::UISprite* tick = nullptr;
        UiToolkit::UISprite* inner = nullptr;
    };
    Row m_Rows[3];
    Game::MissionsPage* m_Page = nullptr;
    Game::MissionManager* m_Missions = nullptr;
    UiToolkit::UIProgressBar* m_Overall = nullptr;
    UiToolkit::UISprite* m_Dice = nullptr;
    UiToolkit::UILabel* m_CompleteAll = nullptr;
    UiToolkit::UILabel* m_Reward = nullptr;
    UiToolkit::UILabel* m_Percent = nullptr;
};

// 2 of 4, 0 of 10 and 10 of 10: bars 0.5, 0 and 1, the finished row tinted, ticked and its skip greyed out, the
// whole set at 50 %; a one-run mission says nothing left; past the maximum multiplier the dice show instead.
TEST_F(MissionsPageTest, RowsShowProgressAndTheReward)
{
    Active(0)->m_counter = 2.0f;
    Active(2)->m_counter = 10.0f;
    Game::MissionsPage::OpenMenu();
    ASSERT_TRUE(Shown("Missions"));

    struct Expected
    {
        float bar;
        const char* progress;
        const char* remain;
        bool finished;
    };
    const Expected expected[3] = {{0.5f, "2 / 4", "2 left", false}, {0.0f, "0 / 10", "", false}, {1.0f, "10 / 10", "0 left", true}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const Row& row = m_Rows[i];
        EXPECT_FLOAT_EQ(row.bar->get_value(), expected[i].bar);
        EXPECT_EQ(Text(row.progress), expected[i].progress);
        EXPECT_EQ(Text(row.remain), expected[i].remain);
        EXPECT_EQ(Text(row.name), Active(i)->GetMissionText()->ToUtf8());
        EXPECT_EQ(row.tick->get_gameObject()->get_activeSelf(), expected[i].finished);
        EXPECT_EQ(row.skipButton->get_isEnabled(), !expected[i].finished);
        EXPECT_FLOAT_EQ(row.skip->get_alpha(), expected[i].finished ? 0.5f : 1.0f);
        EXPECT_FLOAT_EQ(row.inner->get_color().g, expected[i].finished ? 1.0f : 0.0f);
    }
    EXPECT_FLOAT_EQ(m_Overall->get_value(), 0.5f);
    EXPECT_EQ(Text(m_Percent), "50% done");
    // Finishing the first set raises the multiplier to 2.
    EXPECT_EQ(Text(m_Reward), "x2");
    EXPECT_FALSE(m_Dice->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Text(m_CompleteAll), "All for multiplier");

    // A multi-run combo mission shows its best, not what is left; past the maximum the reward is a box.
    (*m_Missions->GetActiveMissions())[1] = NewMission(Game::EMissionType::k_grindCombo, 10, Game::EMissionLength::k_multipleSessions);
    Active(1)->m_counter = 3.0f;
    m_Missions->m_missionIndex = 30;
    m_Page->SetupMenu();
    EXPECT_EQ(Text(m_Rows[1].remain), "best 3");
    EXPECT_EQ(Text(m_Reward), "");
    EXPECT_TRUE(m_Dice->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Text(m_CompleteAll), "All for box");
}

// A skip is asked first at the level's price; with too few coins the need-more popup sells the missing ones and
// the skip then goes through; a finished mission is not offered.
TEST_F(MissionsPageTest, SkipAsksThenPaysThroughTheNeedMorePopup)
{
    LogCapture log;
    Set("Currency_Gems", 20);
    Set("Currency_Coins", 1550);
    Stock(kStoreCatalogue);
    Game::MissionsPage::OpenMenu();

    m_Page->SkipMissionOne();
    ASSERT_TRUE(Shown("Message"));
    EXPECT_EQ(Text(m_MessageText), "Skip for 1600?");
    Game::Message::get_Instance()->OnTickPressed();
    ASSERT_TRUE(Shown("NeedMorePopup"));
    EXPECT_FALSE(Active(0)->IsComplete());
    EXPECT_EQ(Text(m_Rows[0].progress), "0 / 4");

    Click(m_NeedMore->m_productPanel->buyButton);
    EXPECT_TRUE(Active(0)->IsComplete());
    EXPECT_EQ(Setting("Currency_Coins"), 1550 + 60 - 1600);
    EXPECT_EQ(Text(m_Rows[0].progress), "4 / 4");
    EXPECT_TRUE(m_Rows[0].tick->get_gameObject()->get_activeSelf());

    // Asked about the finished one, nothing opens.
    Game::Message::get_Instance()->OnCrossPressed();
    m_Page->_skippingMissionIdx = -1;
    m_Page->SkipMissionOne();
    EXPECT_EQ(m_Page->_skippingMissionIdx, -1);
}

// The flash sale: the item as a store row at its sale price beside the old price, the saving in percent only
// between prices of one currency, and a countdown that closes the popup when the sale ends.
class FlashSalePopupTest : public StoreTest
{
protected:
    void AddScreens(OrrinEngine::Transform* root) override
    {
        OrrinEngine::Transform* panel = Panel(root, "FlashSale");
        m_Popup = panel->get_gameObject()->AddComponent<Game::FlashSalePopup>().Get();
        auto label = [&](const char* name) {
            return AddChild(name, panel)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        };
        m_Popup->SaveLabel = label("Save");
        m_Popup->TimeLeft = label("TimeLeft");
        m_Popup->OldCost = label("OldCost");
        m_Popup->OldCostIcon = AddChild("OldCostIcon", panel)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
        m_Popup->MainIcon = AddChild("MainIcon", panel)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
        m_Popup->StoreProduct = Row(panel, "Product");
    }
    void SetUp() override
    {
        StoreTest::SetUp();
        Game::LocalisationManager::get_Instance()->m_TextList->set_Item(Str("SavePercent"), Str("Save {0}%"));
        g_FlashSaleNowTicks = System::DateTime(2026, 5, 1, 10, 0, 0).get_Ticks();
        System::DateTime::SetUtcNowSource(&FlashSaleNow, nullptr);
        KelnetClient::KelnetTime::set_ServerDeltaMillis(0);
    }
    void TearDown() override
    {
        System::DateTime::SetUtcNowSource(nullptr, nullptr);
        Game::FlashSalePopup::m_Instance = nullptr;
        StoreTest::TearDown();
    }
    static int64_t FlashSaleNow(void*) { return g_FlashSaleNowTicks; }
    static KelnetClient::Store::Core::StoreCostPackage* Price(bool gems, int amount)
    {
        if (gems)
        {
            auto* package = ScriptRuntime::New<KelnetClient::GrumRally2::StoreItems::GemPackage>();
            package->Gems = amount;
            return package;
        }
        auto* package = ScriptRuntime::New<KelnetClient::GrumRally2::StoreItems::CoinPackage>();
        package->Coins = amount;
        return package;
    }
    Game::MessageData* Sale(KelnetClient::Store::Core::StoreCostPackage* sale, KelnetClient::Store::Core::StoreCostPackage* old,
                            int32_t window)
    {
        auto* bulletin = ScriptRuntime::New<KelnetClient::GrumRally2::GameBulletins::SalesBulletin>();
        bulletin->RewardItem = ScriptRuntime::New<KelnetClient::Store::Core::StoreItem>();
        bulletin->RewardItem->Name = Str("Magnet");
        bulletin->RewardItem->Costs = ScriptRuntime::ArrayOf<KelnetClient::Store::Core::StoreCostPackage*>::New(1);
        (*bulletin->RewardItem->Costs)[0] = sale;
        bulletin->RewardItem->Rewards = ScriptRuntime::ArrayOf<KelnetClient::Store::Core::StoreRewardPackage*>::New(0);
        bulletin->OldCosts = ScriptRuntime::ArrayOf<KelnetClient::Store::Core::StoreCostPackage*>::New(1);
        (*bulletin->OldCosts)[0] = old;
        bulletin->TimeWindow = window;
        auto* message = ScriptRuntime::New<Game::MessageData>();
        message->messageData = reinterpret_cast<System::Object*>(bulletin);
        return message;
    }

    static inline int64_t g_FlashSaleNowTicks = 0;
    Game::FlashSalePopup* m_Popup = nullptr;
};

TEST_F(FlashSalePopupTest, SavingAndCountdown)
{
    LogCapture quiet;
    m_Popup->MessageSetup(Sale(Price(false, 500), Price(false, 800), 90000000));
    EXPECT_TRUE(m_Popup->ReadyToDisplayMessage());
    EXPECT_EQ(m_Popup->SaveLabel->get_text()->ToUtf8(), "Save 37%");
    EXPECT_EQ(m_Popup->OldCost->get_text()->ToUtf8(), "800");
    EXPECT_EQ(m_Popup->OldCostIcon->get_spriteName()->ToUtf8(), "Icon_Graphic_Coin");
    EXPECT_EQ(m_Popup->MainIcon->get_spriteName()->ToUtf8(), "Icon_Magnet");
    EXPECT_EQ(m_Popup->StoreProduct->productName->get_text()->ToUtf8(), "Magnet");

    m_Ui->DisplayPanel(Str("FlashSale"), true);
    m_Popup->Update();
    EXPECT_EQ(m_Popup->TimeLeft->get_text()->ToUtf8(), "25:00:00");
    g_FlashSaleNowTicks += System::TimeSpan::FromMilliseconds(90000000.0).get_Ticks();
    m_Popup->Update();
    EXPECT_EQ(m_Popup->TimeLeft->get_text()->ToUtf8(), "00:00:00");
    EXPECT_FALSE(Shown("FlashSale"));
    EXPECT_FALSE(m_Popup->HasActiveSale());

    // Gems against coins: no saving is claimed.
    m_Popup->MessageSetup(Sale(Price(true, 50), Price(false, 80), 1000));
    EXPECT_EQ(m_Popup->SaveLabel->get_text()->ToUtf8(), "");
}

// A queued flash sale sets the popup up at once (the message manager asks the panel's delayed-message components)
// and shows only once the popup holds both prices: a sale without an old price waits the retry interval on top of
// the type's blackout.
TEST_F(FlashSalePopupTest, TheMessageManagerShowsTheSaleOnceItIsReady)
{
    LogCapture quiet;
    Game::MessageManager* messages = Add<Game::MessageManager>("Messages");
    auto* type = ScriptRuntime::New<Game::MessageTypePriority>();
    type->typeName = Str("FlashSale");
    type->activeScreens = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    type->activeScreens->Add(Str("MainMenu"));
    type->param1 = Str("FlashSale");
    type->displayBlackout = 24.0f;
    messages->MessageTypes = ScriptRuntime::New<System::Collections::Generic::List<Game::MessageTypePriority*>>();
    messages->MessageTypes->Add(type);
    messages->m_delayedMessageRetryInterval = 5;
    messages->_managerActive = true;
    messages->_activeScreen = Str("MainMenu");

    Game::MessageData* noOldPrice = Sale(Price(false, 500), Price(false, 800), 3600000);
    ScriptRuntime::As<KelnetClient::GrumRally2::GameBulletins::SalesBulletin>(noOldPrice->messageData)->OldCosts =
        ScriptRuntime::ArrayOf<KelnetClient::Store::Core::StoreCostPackage*>::New(0);
    messages->CreateMessage(Str("FlashSale"), noOldPrice->messageData);
    EXPECT_TRUE(m_Popup->HasActiveSale());
    messages->Update();
    EXPECT_EQ(messages->GetActiveMessage(), nullptr);
    EXPECT_FALSE(Shown("FlashSale"));
    int64_t retry = 0;
    ASSERT_TRUE(m_User->GetSetting(Str("MM_FlashSale"), retry));
    EXPECT_EQ(retry - Game::MessageManager::NowMillis(), 5LL * 60000 + 24LL * 3600000);

    m_Popup->_activeSale = nullptr;
    m_User->ClearSetting(Str("MM_FlashSale"));
    messages->CancelMessage(messages->_messageQueue->get_Item(0));
    messages->CreateMessage(Str("FlashSale"), Sale(Price(false, 500), Price(false, 800), 3600000)->messageData);
    messages->Update();
    ASSERT_NE(messages->GetActiveMessage(), nullptr);
    EXPECT_TRUE(Shown("FlashSale"));
    EXPECT_EQ(m_Popup->SaveLabel->get_text()->ToUtf8(), "Save 37%");
}

// The main menu's sale button: shown with a live countdown while a sale is on and its end is stored, hidden
// when the countdown runs out, when the stored end is past or when no sale is on; pressed, it opens the popup.
TEST_F(FlashSalePopupTest, MainMenuButtonFollowsTheSale)
{
    LogCapture quiet;
    auto* menu = AddChild("MainMenu", nullptr)->get_gameObject()->AddComponent<Game::MainMenuScreen>().Get();
    OrrinEngine::Transform* button = AddChild("ManagedButton FlashSale", nullptr);
    menu->m_flashSale = button->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
    auto* timer = AddChild("Timer", button)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
    auto shown = [&] { return button->get_gameObject()->get_activeSelf(); };
    const int64_t now = KelnetClient::KelnetTime::DateTimeToEpoch(KelnetClient::KelnetTime::get_UtcNow(), false);

    menu->Update();
    EXPECT_FALSE(shown());

    // A sale whose end is not stored yet leaves the button as it is.
    m_Popup->MessageSetup(Sale(Price(false, 500), Price(false, 800), 90000000));
    button->get_gameObject()->SetActive(true);
    menu->Update();
    EXPECT_TRUE(shown());
    EXPECT_FALSE(menu->showingFlashSale);

    m_User->SetSetting(Str("ActiveFlashSaleExpiry"), now + 3725000);
    button->get_gameObject()->SetActive(false);
    menu->Update();
    EXPECT_TRUE(shown());
    EXPECT_TRUE(menu->showingFlashSale);
    menu->Update();
    EXPECT_EQ(timer->get_text()->ToUtf8(), "01:02:05");
    g_FlashSaleNowTicks += System::TimeSpan::FromSeconds(3725.0).get_Ticks();
    menu->Update();
    EXPECT_EQ(timer->get_text()->ToUtf8(), "00:00:00");
    EXPECT_FALSE(shown());
    EXPECT_FALSE(menu->showingFlashSale);

    // The stored end has passed: the button stays hidden.
    button->get_gameObject()->SetActive(true);
    menu->Update();
    EXPECT_FALSE(shown());

    m_User->SetSetting(Str("ActiveFlashSaleExpiry"), now + 7200000);
    menu->Update();
    EXPECT_TRUE(shown());
    menu->OpenFlashSale();
    EXPECT_TRUE(Shown("FlashSale"));
}


// A sale bought over the main menu: the bulletin sets the popup up while the game loads, before the front end has
// read the owned counts, and the purchase changes coins and boards while the menu stays open under the popup. The
// menu's bar and the popup's "You have" line show the counts as they stand, not as they were when first filled.
class FlashSaleOverTheMenuTest : public FlashSalePopupTest
{
protected:
    void AddScreens(OrrinEngine::Transform* root) override
    {
        FlashSalePopupTest::AddScreens(root);
        OrrinEngine::Transform* bar = AddChild("TopRightBar", Panel(root, "MainMenu"));
        for (const char* counter : {"Coins", "Gems", "Boosts", "Boards"})
            m_Bar[counter] = AddChild((std::string("Label ") + counter).c_str(), AddChild(counter, bar))
                                 ->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
    }
    std::string Shows(const char* counter) { return m_Bar[counter]->get_text()->ToUtf8(); }

    std::map<std::string, UiToolkit::UILabel*> m_Bar;
};

TEST_F(FlashSaleOverTheMenuTest, ABuyShowsTheNewCountsOnTheMenuAndThePopup)
{
    LogCapture quiet;
    Stock(kStoreCatalogue);
    Set("Currency_Coins", 1000);
    Set("Boost_Skateboard", 10);
    Game::MessageData* message = Sale(Price(false, 300), Price(false, 500), 3600000);
    auto* item = ScriptRuntime::As<KelnetClient::GrumRally2::GameBulletins::SalesBulletin>(message->messageData)->RewardItem;
    item->ItemId = 12;
    item->Name = Str("Skateboard_1");
    item->Rewards = Find("Boosts", "Skateboard_1")->Rewards;
    m_Popup->MessageSetup(message);

    // The front end's start reads the counts; the menu fills its bar when it opens.
    m_Ui->UpdateValues();
    m_Ui->DisplayPanel(Str("MainMenu"), true);
    m_Ui->RefreshCurrency(Str("MainMenu"), Str("TopRightBar"));
    EXPECT_EQ(Shows("Coins"), "1000");
    EXPECT_EQ(Shows("Boards"), "10");
    m_Ui->DisplayPanel(Str("FlashSale"), true);
    EXPECT_EQ(m_Popup->StoreProduct->productShortDescription->get_text()->ToUtf8(), "You have 10");

    Click(m_Popup->StoreProduct->buyButton);
    EXPECT_EQ(Setting("Currency_Coins"), 700);
    EXPECT_EQ(Setting("Boost_Skateboard"), 13);
    EXPECT_EQ(Shows("Coins"), "700");
    EXPECT_EQ(Shows("Boards"), "13");
    EXPECT_EQ(m_Popup->StoreProduct->productShortDescription->get_text()->ToUtf8(), "You have 13");
}


// The mini store over the results page: each opening subscribes the page's close handler to the popup's hiding,
// and each close takes it off again, so two visits leave none behind and the results draw again.
class ResultsMiniShopTest : public StoreTest
{
protected:
    void AddScreens(OrrinEngine::Transform* root) override
    {
        m_MiniShop = Panel(root, "MiniShop")->get_gameObject()->AddComponent<Game::MiniShopPopup>().Get();
        m_MiniShop->m_storeGrid = AddChild("Table", m_MiniShop->get_transform().Get())
                                      ->get_gameObject()->AddComponent<UiToolkit::UITable>().Get();
        m_MiniShop->m_storeItemPrefab = Row(root, "MiniRow")->get_gameObject().Get();
        m_MiniShop->m_shopItemPrefab = m_MiniShop->m_storeItemPrefab;
        m_MiniShop->m_storeItemPrefab->SetActive(false);
        m_Results = Panel(root, "Result")->get_gameObject()->AddComponent<Game::ResultsPage>().Get();
    }
    Game::MiniShopPopup* m_MiniShop = nullptr;
    Game::ResultsPage* m_Results = nullptr;
};

TEST_F(ResultsMiniShopTest, ClosingTheMiniShopLeavesNoHandler)
{
    LogCapture log;
    m_Results->m_UiInstance = m_Ui;
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        m_Results->OpenShopPopup();
        ASSERT_TRUE(Shown("MiniShop"));
        EXPECT_NE(m_MiniShop->OnHidden.handlers, nullptr);
        m_Ui->DisplayPanel(Str("MiniShop"), false);
        EXPECT_EQ(m_MiniShop->OnHidden.handlers, nullptr);
    }
}
}
