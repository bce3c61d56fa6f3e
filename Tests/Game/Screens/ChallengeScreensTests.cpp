/*
 * Puts challenge screens on widgets built by hand and checks what they show, grant and post. SetUp
 * builds the pages, the tile templates and the manager. Most tests then pass lists straight to a
 * screen's callback or click its buttons, with no service involved. The two tests that fetch over
 * HTTP go through ChallengeScreensStandIn, which must sign in before the page is switched on,
 * because opening the page starts the request. The social client, the connectivity monitor and
 * UIButton::current are shared by the whole process, so whoever sets them here also puts them
 * back.
 */
#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/SessionMessages.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/ChallengeSettings.h"
#include "Game/MetaGame/ChallengeStats.h"
#include "Game/MetaGame/User.h"
#include "Game/Screens/ChallengeRewardScreen.h"
#include "Game/Screens/ChallengeRewardTile.h"
#include "Game/Screens/DailyChallengeScreen.h"
#include "Game/Screens/DailyChallengeTile.h"
#include "Game/Screens/FriendChallengeScreen.h"
#include "Game/Screens/FriendChallengeTile.h"
#include "Game/Screens/KQToolkitScrollView.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Localisation.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/SocialNetworkClient.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Backend/EngineWebRequests.h"
#include "Tests/Game/Backend/SceneSpool.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LocalBackendProcess.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/SpringPanel.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIDrawCall.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <string>
#include <vector>

// The challenge screens on a small front end: the daily strip centred on today with its claim, the reward panel
// that grants and totals a run's rewards and posts them, and the list of friends' waiting challenges.

namespace ChallengeScreensTestsLocal
{

namespace Wire = KelnetClient::GrumRally2::Challenge;
namespace Friend = KelnetClient::GrumRally2::FriendChallenge;
namespace OE = OrrinEngine;
using Game::ChallengeManager;

// The defaults describe an unmet, uncollected coin goal for any character. The id and the
// single-run flag are left as New makes them, so a test that depends on either sets it itself.
Wire::KelnetChallengeDaily* ChallengeScreensDay(const char* rewardType, int32_t value, bool complete = false,
                                                bool collected = false, const char* goal = "Coins")
{
    auto* day = ScriptRuntime::New<Wire::KelnetChallengeDaily>();
    day->m_GoalType = Str(goal);
    // The goal texts show this number: "Collect # coins" becomes "Collect 500 coins" in
    // TodayPanelTexts, whatever the reward is.
    day->m_TargetValue = 500;
    day->m_IsComplete = complete;
    // "Any" adds no character clause, so the conditions sentence depends on the single-run flag
    // alone.
    day->m_Character = Str("Any");
    day->m_Reward = ScriptRuntime::New<Wire::KelnetChallengeReward>();
    day->m_Reward->m_RewardType = Str(rewardType);
    day->m_Reward->m_RewardValue = value;
    day->m_Reward->m_IsCollected = collected;
    return day;
}

// A client signed in to the stand-in service over HTTP and linked as the manager's, online; both are unlinked
// again at the end.
class ChallengeScreensStandIn
{
public:
    // Both early returns leave link null, which is how SignedIn() tells a test that the service
    // did not start or the sign-in was not granted. A test has to assert on that before it relies
    // on the connection.
    ChallengeScreensStandIn(const std::filesystem::path& state, ChallengeManager* manager)
        : backend(state), m_Manager(manager)
    {
        // No port means there is no service to talk to, so this stops before a client is made and
        // before anything is published to the manager or the monitor.
        if (backend.Port() == 0)
            return;
        spool.Wake();
        client = std::make_unique<KelnetClient::AuthenticatedKelnetter>(std::vector<std::string>{backend.Node()});
        client->EncryptionEnabled = true;
        auto* signIn = ScriptRuntime::New<KelnetClient::Session::Simple::SimpleSignIn>(Str(std::string(40, 'f')));
        // The cast makes the lookup of Send start in the base class. The answer is not ready when
        // the call returns; it arrives while Pump updates the spool.
        static_cast<KelnetClient::BasicKelnetter*>(client.get())->Send(signIn);
        // Waiting for an error as well as a response means a refused sign-in ends at once instead
        // of using up the whole time limit.
        Pump([&] { return signIn->kelnetResponse.Get() != nullptr || signIn->kelnetError.Get() != nullptr; });
        auto* granted = ScriptRuntime::As<KelnetClient::Session::Simple::SimpleSignInResponse>(
            reinterpret_cast<System::Object*>(signIn->kelnetResponse.Get()));
        if (!granted)
            return;
        // The session is set before the client is handed to the manager, so the manager never
        // holds a client that is not signed in.
        client->set_Session(granted);
        // The manager gets a bare pointer while the unique_ptr here keeps ownership, which is why
        // the destructor has to clear it.
        manager->m_Kelnet = client.get();
        link = std::make_unique<Network::KelnetterLink>(client.get(), nullptr);
        // The link is switched online before it becomes the primary one, so a screen that asks the
        // monitor sees an online link from the start.
        link->SetToOnlineMode();
        Network::ConnectivityMonitor::Primary = link.get();
    }
    ~ChallengeScreensStandIn()
    {
        Network::ConnectivityMonitor::Primary = nullptr;
        m_Manager->m_Kelnet = nullptr;
    }
    // The link is created only after a granted sign-in, so its presence stands for the whole
    // sequence having worked.
    bool SignedIn() const { return link != nullptr; }
    // Runs on the real steady clock, not the fixture's virtual one, because the service is a
    // separate process. It gives up after 20 seconds without reporting it, so callers check their
    // condition again afterwards. A condition that already holds returns without a single update.
    void Pump(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            // The scene is not stepped during the wait, so the spool is updated by hand here; the
            // short sleep leaves the service time to answer.
            spool->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declared before the client and the link so that the process outlives both of them.
    LocalBackendProcess backend;
    EngineWebRequests web;
    SceneSpool spool;
    std::unique_ptr<KelnetClient::AuthenticatedKelnetter> client;
    std::unique_ptr<Network::KelnetterLink> link;

private:
    // Borrowed from the fixture and never deleted here.
    ChallengeManager* m_Manager;
};

// The raw pointers below refer to objects that SetUp creates in the scene; the fixture does not
// own them. Tests call the screens through these pointers and read the widgets back to see the
// outcome.
class ChallengeScreensTest : public GameSceneTest
{
protected:
    // The order matters: the social client is reset before anything can use it, the panels and
    // named widgets exist before Game::UI is added, and the manager comes after them. The closing
    // Step runs a frame, so that a test begins with a scene that has already been running.
    void SetUp() override
    {
        GameSceneTest::SetUp();
        // Tags and layers may already be there from an earlier test in the same process, so they
        // are registered only when the default layer is missing.
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        // Tiles are copies of their template, script fields included.
        InstallScriptBehaviourFieldSerialization();
        // The client is one shared instance, so posts, login state and configuration from an
        // earlier test must be dropped first. It is then tied to this fixture's loop, and logins
        // and posts complete when RunSocial runs that loop.
        social.Reset();
        social.GetConfig() = SocialNetworkConfig();
        social.SetRunLoop(&loop);
        Add<Game::User>("User");
        auto* texts = Add<Game::LocalisationManager>("Texts");
        texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
        // The "#" in a text is where a value goes: "# goals done" with 3 rewards reads "3 goals
        // done", and "as #" with Grumlina reads "as Grumlina". Singular and plural have separate
        // keys, so one reward reads "1 goal done".
        for (const auto& [key, text] : std::map<std::string, std::string>{
                 {"Condition_Character", "as #"}, {"Condition_SingleRun", "in one run"}, {"Condition_InAnyWay", "any way"},
                 {"Challenge_TitleCollected", "Got it"}, {"Challenge_DailyCollected", "Daily prize collected"},
                 {"ChallengeSummary_Coins", "Collect # coins"}, {"GoalRewards", "Rewards"},
                 {"Challenge_GoalsUnlocked_Single", "# goal done"}, {"Challenge_GoalsUnlocked_Multiple", "# goals done"},
                 {"Challenge_FriendVictoryGloat", "I beat #"}})
            texts->m_TextList->set_Item(Str(key.c_str()), Str(text.c_str()));

        root = AddChild("UI Root", nullptr);
        OE::Transform* message = Panel("Message");
        message->get_gameObject()->AddComponent<Game::Message>();
        messageTitle = Label("ManagedLabel MessageTitle", message);
        messageText = Label("ManagedLabel MessageMessage", message);
        prefabs = AddChild("Prefabs", nullptr);
        // The templates stay inactive through this parent while their own active flags remain set,
        // so a copy placed under a live grid does not inherit a switched-off flag.
        prefabs->get_gameObject()->SetActive(false);
        BuildDailyScreen();
        BuildRewardPanel();
        {
            // The inner block ends this capture before the second one below begins.
            LogCapture quiet;
            AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>();
        }
        manager = Add<ChallengeManager>("Challenges");
        LogCapture quiet;
        Step();
    }
    // The shared client outlives the fixture while the loop is a member of it, so the client must
    // let go of the loop before the fixture is destroyed.
    void TearDown() override
    {
        social.Reset();
        social.SetRunLoop(nullptr);
        GameSceneTest::TearDown();
    }

    // The object is switched off before the UIPanel is added, so the panel starts hidden and a
    // test can tell that a screen opened it. It is also recorded under its name, which is how
    // tests look up "Message" and "Reward".
    OE::Transform* Panel(const char* name)
    {
        OE::Transform* panel = AddChild(name, root);
        panel->get_gameObject()->SetActive(false);
        panel->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        panels[name] = panel->get_gameObject().Get();
        return panel;
    }
    UiToolkit::UILabel* Label(const char* name, OE::Transform* parent)
    {
        return AddChild(name, parent)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
    }
    UiToolkit::UISprite* Sprite(const char* name, OE::Transform* parent)
    {
        return AddChild(name, parent)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
    }
    OE::GameObject* Object(const char* name, OE::Transform* parent)
    {
        return AddChild(name, parent)->get_gameObject().Get();
    }

    void BuildDailyScreen()
    {
        // Unlike the pages made with Panel, this one is active from the start. A test that wants
        // to see it open has to switch it off and on again.
        OE::Transform* page = AddChild("DailyChallenges", root);
        daily = page->get_gameObject()->AddComponent<Game::DailyChallengeScreen>().Get();
        daily->m_GoalLabel = Label("Goal", page);
        daily->m_ConditionLabel = Label("Conditions", page);
        daily->m_CompleteLabel = Label("Complete", page);
        daily->m_DistanceSprite = Object("DistanceIcon", page);
        daily->m_CoinSprite = Object("CoinIcon", page);
        daily->m_ScoreSprite = Object("ScoreIcon", page);
        daily->m_HideForClaim = Object("HideForClaim", page);
        OE::Transform* view = AddChild("Scroll View", page);
        auto* clip = view->get_gameObject()->AddComponent<UiToolkit::UIPanel>().Get();
        clip->set_clipping(UiToolkit::Clipping::SoftClip);
        clip->set_baseClipRegion(OE::Vector4(0.0f, 0.0f, 600.0f, 300.0f));
        daily->m_ScrollView = view->get_gameObject()->AddComponent<Game::KQToolkitScrollView>().Get();
        daily->m_GoalGrid = AddChild("Grid", view)->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
        // The tile pitch behind the spring targets expected in StripCentresOnTodayAndMarksTheDays;
        // changing it changes those numbers.
        daily->m_GoalGrid->cellWidth = 200.0f;
        // The claim button, label and icons are not assigned to any field of the screen. Their
        // object names and their place in the tree are all that is set up to connect them, so a
        // renamed object would break the claim checks.
        claimButton = AddChild("ManagedButton Claim Daily", page)->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
        claimLabel = Label("ManagedLabel DailyChallengeClaim", page);
        // The order fixes the indices used by TodayPanelTexts: gem 0, coin 1, skateboard 2, boost
        // 3.
        for (const char* kind : {"Gem", "Coin", "Skateboard", "Boost"})
            claimSprites.push_back(Sprite((std::string("ManagedSprite ClaimDaily ") + kind).c_str(), page));

        OE::Transform* tile = AddChild("DayTile", prefabs);
        auto* day = tile->get_gameObject()->AddComponent<Game::DailyChallengeTile>().Get();
        day->m_TodayLabel = Label("Today", tile);
        day->m_YesterdayLabel = Label("Yesterday", tile);
        day->m_TomorrowLabel = Label("Tomorrow", tile);
        day->m_RewardLabel = Label("Reward", tile);
        day->m_CoinsSprite = Sprite("Coins", tile);
        day->m_CoinBagSprite = Sprite("CoinBag", tile);
        day->m_GemsSprite = Sprite("Gems", tile);
        day->m_BoostsSprite = Sprite("Boosts", tile);
        day->m_LockSprite = Sprite("Lock", tile);
        day->m_BoardSprite = Sprite("Board", tile);
        OE::Transform* claim = AddChild("ClaimGroup", tile);
        day->m_ClaimGroup = claim->get_gameObject();
        day->m_ClaimButton = AddChild("Claim", claim)->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
        // Tick and cross share one group, so a day can show an empty footer: the group is on while
        // both sprites are off.
        OE::Transform* ticks = AddChild("TickGroup", tile);
        day->m_TickGroup = ticks->get_gameObject();
        day->m_TickSprite = Sprite("Tick", ticks);
        day->m_CrossSprite = Sprite("Cross", ticks);
        daily->m_GoalTileTemplate = tile->get_gameObject();
    }

    void BuildRewardPanel()
    {
        OE::Transform* panel = Panel("Reward");
        rewards = panel->get_gameObject()->AddComponent<Game::ChallengeRewardScreen>().Get();
        OE::Transform* view = AddChild("Scroll View", panel);
        view->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        view->get_gameObject()->AddComponent<UiToolkit::UIScrollView>();
        rewards->m_RewardsGrid = AddChild("Grid", view)->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
        rewards->m_ClaimButton = AddChild("Claim", panel)->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
        // Tests compare the totals in this order: coins, gems, boards, boosts.
        for (const char* kind : {"Coins", "Gems", "Boards", "Boosts"})
            totals.push_back(Label((std::string("ManagedLabel RewardTotal ") + kind).c_str(), panel));

        OE::Transform* tile = AddChild("RewardTile", prefabs);
        // The widgets are assigned on the template, and each copy has to end up with its own:
        // RewardPostsToTheFeed hides one tile's share button and expects the other tile's to stay.
        auto* reward = tile->get_gameObject()->AddComponent<Game::ChallengeRewardTile>().Get();
        reward->m_ChallengeName = Label("Name", tile);
        reward->m_ChallengeSummary = Label("Summary", tile);
        reward->m_ValueLabel = Label("Value", tile);
        reward->m_CoinsIcon = Object("CoinsIcon", tile);
        reward->m_GemsIcon = Object("GemsIcon", tile);
        reward->m_BoostsIcon = Object("BoostsIcon", tile);
        reward->m_BoardsIcon = Object("BoardsIcon", tile);
        reward->m_ShareButton = AddChild("Share", tile)->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
        // Carried over to the copies and expected as the link of the finished post.
        reward->m_FeedLink = Str("https://grum.example/");
        rewards->m_RewardTileTemplate = tile->get_gameObject();
    }

    // A null day is added like any other and keeps its position, which the skipped-day check
    // relies on.
    Game::DailyChallengeScreen::ChallengeList* Days(std::vector<Wire::KelnetChallengeDaily*> days)
    {
        auto* list = ScriptRuntime::New<Game::DailyChallengeScreen::ChallengeList>();
        for (auto* day : days)
            list->Add(day);
        return list;
    }
    // The index is the tile's position in the grid, not the day's position in the list. After a
    // null day at 2, Tile(2) is the tile named DailyGoal_3.
    Game::DailyChallengeTile* Tile(int index)
    {
        OE::Transform* grid = daily->m_GoalGrid->get_transform().Get();
        return grid->GetChild(index)->GetComponent<Game::DailyChallengeTile>().Get();
    }
    std::vector<std::string> Names(OE::Transform* parent)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
            names.push_back(parent->GetChild(i)->get_gameObject()->get_name()->ToUtf8());
        return names;
    }
    // The cast is unchecked, so the argument must really be a component; game objects go through
    // OnObject instead. Both read the object's own flag, so a widget under a switched-off parent
    // still counts as on.
    static bool On(OE::Object* widget)
    {
        return reinterpret_cast<OE::Component*>(widget)->get_gameObject()->get_activeSelf();
    }
    static bool OnObject(OE::GameObject* object) { return object->get_activeSelf(); }
    static std::string Text(UiToolkit::UILabel* label) { return label->get_text()->ToUtf8(); }
    // Runs the button's handlers directly, with current set for the duration as in a real click
    // and cleared afterwards so that no later code sees a stale button. It does not look at
    // whether the button is visible; tests assert that separately.
    void Click(UiToolkit::UIButton* button)
    {
        UiToolkit::UIButton::current = button;
        UiToolkit::EventDelegate::Execute(button->onClick);
        UiToolkit::UIButton::current = nullptr;
    }
    Game::DataPack* Pack(const char* kind, int32_t value)
    {
        auto* pack = ScriptRuntime::New<Game::DataPack>();
        pack->m_ChallengeName = Str("Event");
        pack->m_ChallengeSummary = Str(("Earn " + std::to_string(value)).c_str());
        pack->m_Reward = ScriptRuntime::New<Wire::KelnetChallengeReward>();
        pack->m_Reward->m_RewardType = Str(kind);
        pack->m_Reward->m_RewardValue = value;
        return pack;
    }
    // The friends' page with its marks, grid and tile template, inactive until a test shows it.
    struct FriendPage
    {
        Game::FriendChallengeScreen* screen;
        OE::GameObject* page;
        OE::GameObject* offline;
        OE::GameObject* loading;
        OE::GameObject* none;
    };
    // The page is switched off before the screen is added, so nothing is requested until the test
    // activates it. That leaves room to sign in and log in first. The three marks are returned to
    // the test but not assigned to the screen; it has only their names and places to go by.
    FriendPage AddFriendPage()
    {
        OE::Transform* page = AddChild("FriendChallenges", root);
        page->get_gameObject()->SetActive(false);
        auto* screen = page->get_gameObject()->AddComponent<Game::FriendChallengeScreen>().Get();
        OE::GameObject* offline = Object("Offline", page);
        OE::GameObject* loading = Object("Loading", page);
        OE::GameObject* none = Object("NoChallenges", page);
        screen->m_ChallengeGrid = AddChild("Grid", page)->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
        // No field of the tile is assigned here, yet the tests read its labels and groups from the
        // copies. The tile fills them itself, so the child names and their nesting under the
        // background must stay as they are.
        OE::Transform* tile = AddChild("FriendTile", prefabs);
        tile->get_gameObject()->AddComponent<Game::FriendChallengeTile>();
        OE::Transform* background = AddChild("Sprite Background", tile);
        Label("Label Name", background);
        Label("Label Value", background);
        for (const char* group : {"Score", "Distance", "Coins"})
            Object(group, background);
        AddChild("Button Challenge", background)->get_gameObject()->AddComponent<UiToolkit::UIButton>();
        AddChild("Texture", tile)->get_gameObject()->AddComponent<UiToolkit::UITexture>();
        screen->m_TileTemplate = tile->get_gameObject();
        return {screen, page->get_gameObject(), offline, loading, none};
    }
    // Moves the loop one second past the clock's present time. The clock is virtual, so pending
    // logins and posts finish without real waiting.
    void RunSocial() { loop.RunUntil(clock.Now() + 1.0); }

    // Declared before the loop, which is constructed with a reference to it.
    HostVirtualClock clock;
    HostRunLoop loop{clock};
    SocialNetworkClient& social = SocialNetworkClient::Shared();
    OE::Transform* root = nullptr;
    OE::Transform* prefabs = nullptr;
    std::map<std::string, OE::GameObject*> panels;
    UiToolkit::UILabel* messageTitle = nullptr;
    UiToolkit::UILabel* messageText = nullptr;
    Game::DailyChallengeScreen* daily = nullptr;
    UiToolkit::UIButton* claimButton = nullptr;
    UiToolkit::UILabel* claimLabel = nullptr;
    std::vector<UiToolkit::UISprite*> claimSprites;
    Game::ChallengeRewardScreen* rewards = nullptr;
    std::vector<UiToolkit::UILabel*> totals;
    ChallengeManager* manager = nullptr;
};

// The strip puts today's tile in the middle: the spring's target for 7 tiles of pitch 200 is 0 with today at 3
// and 600 with today at 0; an empty list still aims at today. Yesterday's missed reward shows the cross,
// tomorrow is blank and small, today large; a null day is skipped but keeps its place in the names.
TEST_F(ChallengeScreensTest, StripCentresOnTodayAndMarksTheDays)
{
    struct Case
    {
        int tiles;
        int today;
        float x;
    };
    // The expected values follow ((tiles - 1) / 2 - today) * 200. Seven tiles with today at 3 give
    // (3 - 3) * 200 = 0, and today at 0 gives 3 * 200 = 600. An empty list with today at 2 gives
    // (-0.5 - 2) * 200 = -500.
    for (const Case& c : {Case{7, 3, 0.0f}, Case{7, 0, 600.0f}, Case{0, 2, -500.0f}})
    {
        SCOPED_TRACE(c.today);
        // Has to be set before the callback, which places and marks the days relative to it.
        manager->set_DailyChallengeIndex(c.today);
        std::vector<Wire::KelnetChallengeDaily*> days;
        for (int i = 0; i < c.tiles; ++i)
            days.push_back(ChallengeScreensDay("Coins", 10 * (i + 1)));
        daily->_ChallengeCallback(Days(days));
        auto spring = daily->m_ScrollView->get_gameObject()->GetComponent<UiToolkit::SpringPanel>();
        ASSERT_TRUE(spring.Get());
        EXPECT_FLOAT_EQ(spring->target.x, c.x);
        // The same screen is filled three times without a frame in between, so this also checks
        // that old tiles leave the grid at once: 7, then 7 rather than 14, then 0.
        EXPECT_EQ(daily->m_GoalGrid->get_transform()->get_childCount(), c.tiles);
        EXPECT_FLOAT_EQ(daily->m_ScrollView->m_BoundsOverAllowance, 200.0f);
    }

    // With today at 1, entry 0 is yesterday, entry 2 is the null day where tomorrow would be, and
    // entry 3 is two days ahead.
    manager->set_DailyChallengeIndex(1);
    LogCapture log;
    daily->_ChallengeCallback(Days({ChallengeScreensDay("Coins", 5), ChallengeScreensDay("Gems", 2), nullptr,
                                    ChallengeScreensDay("Boosts", 1)}));
    EXPECT_TRUE(log.ContainsPart("Encountered a null challenge."));
    EXPECT_EQ(Names(daily->m_GoalGrid->get_transform().Get()),
              (std::vector<std::string>{"DailyGoal_0", "DailyGoal_1", "DailyGoal_3"}));
    Game::DailyChallengeTile* yesterday = Tile(0);
    EXPECT_TRUE(On(yesterday->m_YesterdayLabel.Get()));
    EXPECT_TRUE(On(yesterday->m_CrossSprite.Get()));
    EXPECT_FALSE(On(yesterday->m_TickSprite.Get()));
    EXPECT_FLOAT_EQ(yesterday->get_transform()->get_localScale().x, 0.9f);
    Game::DailyChallengeTile* today = Tile(1);
    EXPECT_TRUE(On(today->m_TodayLabel.Get()));
    EXPECT_FALSE(On(today->m_YesterdayLabel.Get()));
    EXPECT_TRUE(On(today->m_GemsSprite.Get()));
    EXPECT_EQ(Text(today->m_RewardLabel.Get()), "2");
    EXPECT_FLOAT_EQ(today->get_transform()->get_localScale().x, 1.1f);
    // Index 3 is two days on: no caption, a blank footer.
    Game::DailyChallengeTile* later = Tile(2);
    EXPECT_FALSE(On(later->m_TomorrowLabel.Get()));
    EXPECT_TRUE(OnObject(later->m_TickGroup.Get()));
    EXPECT_FALSE(On(later->m_TickSprite.Get()) || On(later->m_CrossSprite.Get()));
    EXPECT_FLOAT_EQ(later->get_transform()->get_localScale().x, 0.9f);
    EXPECT_TRUE(On(later->m_BoostsSprite.Get()));
}

// The claim label and icon for a reward, the coin bag only at the largest value, and the conditions sentence.
TEST_F(ChallengeScreensTest, TodayPanelTexts)
{
    // The sprite number is an index into claimSprites.
    struct Claim
    {
        const char* kind;
        int32_t value;
        const char* label;
        int sprite;
    };
    // A value of 1 drops the plural "s". No index is set in this test, so the single day counts as
    // today only because the manager starts at 0.
    for (const Claim& c : {Claim{"Coins", 1, "Claim 1 Coin", 1}, Claim{"Gems", 1, "Claim 1 Gem", 0},
                           Claim{"Coins", 10, "Claim 10 Coins", 1}, Claim{"Boosts", 3, "Claim 3 Boosts", 3}})
    {
        SCOPED_TRACE(c.label);
        // These days are not complete, so the label and icon are filled in even while there is
        // nothing to claim yet.
        daily->_ChallengeCallback(Days({ChallengeScreensDay(c.kind, c.value)}));
        EXPECT_EQ(Text(claimLabel), c.label);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(On(claimSprites[i]), i == c.sprite);
        EXPECT_EQ(Text(daily->m_GoalLabel.Get()), "Collect 500 coins");
        EXPECT_TRUE(OnObject(daily->m_CoinSprite.Get()));
        EXPECT_FALSE(OnObject(daily->m_ScoreSprite.Get()));
    }
    // The largest int32 value and the one just below it: the bag needs exact equality, so
    // 2147483646 still shows the ordinary coins.
    for (int32_t value : {2147483647, 2147483646})
    {
        daily->_ChallengeCallback(Days({ChallengeScreensDay("Coins", value)}));
        EXPECT_EQ(On(Tile(0)->m_CoinBagSprite.Get()), value == 2147483647);
        EXPECT_EQ(On(Tile(0)->m_CoinsSprite.Get()), value != 2147483647);
    }

    struct Condition
    {
        const char* character;
        bool singleRun;
        const char* text;
    };
    // The character clause comes first and the single-run clause second, joined by a comma. "any
    // way" appears only when neither applies, so "Any" with a single run reads just "in one run".
    for (const Condition& c : {Condition{"Grumlina", true, "as Grumlina, in one run"}, Condition{"Any", false, "any way"},
                               Condition{"Any", true, "in one run"}, Condition{"Grum", false, "as Grum"}})
    {
        SCOPED_TRACE(c.text);
        Wire::KelnetChallengeDaily* day = ChallengeScreensDay("Coins", 5);
        day->m_Character = Str(c.character);
        day->m_InSingleRun = c.singleRun;
        daily->_ChallengeCallback(Days({day}));
        EXPECT_EQ(Text(daily->m_ConditionLabel.Get()), c.text);
    }
}

// A met goal offers the claim; claiming marks the reward collected, grants it, shows the message, the complete
// label and today's tick, and takes the claim button away.
TEST_F(ChallengeScreensTest, ClaimGrantsTodaysReward)
{
    daily->_ChallengeCallback(Days({ChallengeScreensDay("Coins", 75, false)}));
    EXPECT_FALSE(On(claimButton));
    EXPECT_TRUE(OnObject(daily->m_HideForClaim.Get()));

    // The pointer is kept because claiming changes this very object, and the collected flag is
    // read from it after the click.
    Wire::KelnetChallengeDaily* today = ChallengeScreensDay("Coins", 75, true);
    daily->_ChallengeCallback(Days({today}));
    EXPECT_TRUE(On(claimButton));
    EXPECT_FALSE(OnObject(daily->m_HideForClaim.Get()));
    EXPECT_TRUE(On(daily->m_GoalLabel.Get()));

    // The balance is compared with its value just before the click, so coins left over from
    // earlier tests do not matter.
    const int32_t before = Game::ChallengeSettings::GetInt(Str("Currency_Coins"));
    LogCapture log;
    // This test links no client to the manager and steps no frame, so the grant, the message and
    // the redraw all have to happen within the click.
    Click(claimButton);
    EXPECT_EQ(Game::ChallengeSettings::GetInt(Str("Currency_Coins")), before + 75);
    EXPECT_TRUE(today->m_Reward->m_IsCollected);
    EXPECT_TRUE(panels["Message"]->get_activeSelf());
    EXPECT_EQ(Text(messageTitle), "Got it");
    EXPECT_EQ(Text(messageText), "Daily prize collected");
    EXPECT_TRUE(On(daily->m_CompleteLabel.Get()));
    EXPECT_FALSE(On(daily->m_GoalLabel.Get()));
    EXPECT_FALSE(On(claimButton));
    EXPECT_TRUE(OnObject(daily->m_HideForClaim.Get()));
    // The tile is looked up again after the click, so the check holds even if the claim rebuilt
    // the strip.
    EXPECT_TRUE(On(Tile(0)->m_TickSprite.Get()));
}

// A run's rewards: announced with their count, then on dismissal granted, one tile each, totalled per kind, and
// the caller's list emptied; the claim button closes the panel. Logged out, no tile offers a post.
TEST_F(ChallengeScreensTest, RewardPanelGrantsAndTotalsTheBatch)
{
    auto* batch = ScriptRuntime::New<Game::ChallengeRewardScreen::RewardList>();
    batch->Add(Pack("Coins", 100));
    Game::ChallengeRewardScreen::DisplayRewards(batch);
    EXPECT_EQ(Text(messageText), "1 goal done");

    // The first announcement neither granted nor emptied anything: the same list still holds its
    // one reward, and two more make the 3 announced next.
    batch->Add(Pack("Coins", 250));
    batch->Add(Pack("Gems", 5));
    Game::ChallengeRewardScreen::DisplayRewards(batch);
    EXPECT_EQ(Text(messageTitle), "Rewards");
    EXPECT_EQ(Text(messageText), "3 goals done");
    EXPECT_FALSE(panels["Reward"]->get_activeSelf());

    // Read after both announcements and before the dismissal, so the later sums show that
    // dismissing grants the rewards, and grants them once although the list was announced twice.
    const int32_t coins = Game::ChallengeSettings::GetInt(Str("Currency_Coins"));
    const int32_t gems = Game::ChallengeSettings::GetInt(Str("Currency_Gems"));
    // Pressing the tick dismisses the message, which opens the reward panel and hands out the
    // rewards.
    Game::Message::get_Instance()->OnTickPressed();
    ASSERT_TRUE(panels["Reward"]->get_activeSelf());
    OE::Transform* grid = rewards->m_RewardsGrid->get_transform().Get();
    EXPECT_EQ(Names(grid), (std::vector<std::string>{"RewardTile_0", "RewardTile_1", "RewardTile_2"}));
    std::vector<std::string> shown;
    for (UiToolkit::UILabel* total : totals)
        shown.push_back(Text(total));
    // The two coin packs are summed, 100 + 250 = 350. Kinds that do not occur in the batch show
    // "0" rather than an empty text.
    EXPECT_EQ(shown, (std::vector<std::string>{"350", "5", "0", "0"}));
    EXPECT_EQ(Game::ChallengeSettings::GetInt(Str("Currency_Coins")), coins + 350);
    EXPECT_EQ(Game::ChallengeSettings::GetInt(Str("Currency_Gems")), gems + 5);
    // This is the list object the test passed in, so the panel works on the caller's list and not
    // on a copy. A reward left in it would still be there for the next batch.
    EXPECT_EQ(batch->get_Count(), 0);
    auto tile = grid->GetChild(2)->GetComponent<Game::ChallengeRewardTile>();
    EXPECT_EQ(Text(tile->m_ValueLabel.Get()), "5");
    EXPECT_TRUE(OnObject(tile->m_GemsIcon.Get()));
    EXPECT_FALSE(OnObject(tile->m_CoinsIcon.Get()));
    EXPECT_FALSE(On(tile->m_ShareButton.Get()));

    Click(rewards->m_ClaimButton.Get());
    EXPECT_FALSE(panels["Reward"]->get_activeSelf());
    // Closing also clears the grid, again without a frame in between.
    EXPECT_EQ(grid->get_childCount(), 0);
}

// Logged in, each tile offers its post; a post that goes out hides that tile's button only, a refused one says so
// and keeps the button for another try.
TEST_F(ChallengeScreensTest, RewardPostsToTheFeed)
{
    // The outcome is configured before Login is called, and the login takes effect when RunSocial
    // runs the loop.
    social.GetConfig().login = SocialNetworkConfig::LoginOutcome::kLoggedIn;
    social.Login("", nullptr);
    RunSocial();
    auto* batch = ScriptRuntime::New<Game::ChallengeRewardScreen::RewardList>();
    batch->Add(Pack("Skateboards", 2));
    batch->Add(Pack("Coins", 40));
    // Goes round DisplayRewards and its message: the list is set by hand and the callback that
    // fills the panel is called directly.
    rewards->m_Rewards = batch;
    Game::ChallengeRewardScreen::RewardsNotificationCallback();
    OE::Transform* grid = rewards->m_RewardsGrid->get_transform().Get();
    auto first = grid->GetChild(0)->GetComponent<Game::ChallengeRewardTile>();
    auto second = grid->GetChild(1)->GetComponent<Game::ChallengeRewardTile>();
    ASSERT_TRUE(On(first->m_ShareButton.Get()) && On(second->m_ShareButton.Get()));

    Click(first->m_ShareButton.Get());
    RunSocial();
    EXPECT_FALSE(On(first->m_ShareButton.Get()));
    EXPECT_TRUE(On(second->m_ShareButton.Get()));
    // An assertion rather than an expectation, because the lines below index the first post.
    ASSERT_EQ(social.Posts().size(), 1u);
    // The text is built from the reward's value and kind, here 2 and "Skateboards".
    EXPECT_EQ(social.Posts()[0].linkDescription, "I just earned 2 Skateboards from a Grum Rally Challenge!");
    EXPECT_EQ(social.Posts()[0].linkName, "Grum Rally 2");
    EXPECT_EQ(social.Posts()[0].link, "https://grum.example/");

    // Changes the outcome for the second post only; the first has already gone out.
    social.GetConfig().feedError = "Refused";
    Click(second->m_ShareButton.Get());
    RunSocial();
    EXPECT_TRUE(On(second->m_ShareButton.Get()));
    EXPECT_EQ(Text(messageTitle), "Facebook");
    EXPECT_EQ(Text(messageText), "Unable to post");
}

// The friends' list: offline or logged out shows only the offline mark; of the fetched entries only the waiting
// ones get tiles, named by their list place; none waiting leaves no mark, an empty list the no-challenges mark.
TEST_F(ChallengeScreensTest, FriendChallengesShowTheWaitingOnes)
{
    const FriendPage friends = AddFriendPage();
    Game::FriendChallengeScreen* screen = friends.screen;
    OE::GameObject* page = friends.page;
    OE::GameObject* offline = friends.offline;
    OE::GameObject* loading = friends.loading;
    OE::GameObject* none = friends.none;

    // SetUp leaves the social client logged out and this test creates no link, so opening the page
    // ends at the offline mark without a request.
    page->SetActive(true);
    EXPECT_TRUE(OnObject(offline));
    EXPECT_FALSE(OnObject(loading) || OnObject(none));

    const auto entry = [](const char* state, const char* board, int32_t result) {
        auto* challenge = ScriptRuntime::New<Friend::FriendChallenge>();
        challenge->State = Str(state);
        challenge->LeaderboardType = Str(board);
        challenge->Result = result;
        challenge->Challenger = ScriptRuntime::New<KelnetClient::UserAccount::Common::BasicSocialUserInformation>();
        challenge->Challenger->DisplayName = Str("Ann");
        return challenge;
    };
    auto* list = ScriptRuntime::New<Game::FriendChallengeScreen::ChallengeList>();
    list->Add(entry("Waiting", "BestDistance", 1500));
    list->Add(entry("Attempted", "BestScore", 10));
    list->Add(entry("Waiting", "BestCoins", 7));
    // Hands the list over directly, past the connection check. That is why the offline mark goes
    // away although the test is still offline.
    screen->_DisplayChallenges(list);
    OE::Transform* grid = screen->m_ChallengeGrid->get_transform().Get();
    // Entry 1 was already attempted and gets no tile, but it still counts in the naming: the
    // second tile is EventTile_2.
    EXPECT_EQ(Names(grid), (std::vector<std::string>{"EventTile_0", "EventTile_2"}));
    EXPECT_FALSE(OnObject(offline) || OnObject(none));
    auto first = grid->GetChild(0)->GetComponent<Game::FriendChallengeTile>();
    EXPECT_EQ(Text(first->m_ValueLabel.Get()), "1500");
    EXPECT_EQ(Text(first->m_NameLabel.Get()), "Ann");
    // The board type picks one of the three groups; "BestDistance" turns on the distance group and
    // leaves the other two off.
    EXPECT_TRUE(first->m_DistanceGroup->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(first->m_ScoreGroup->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(first->m_CoinGroup->get_gameObject()->get_activeSelf());

    // The no-challenges mark depends on the list being empty, not on the number of tiles. One
    // attempted entry gives no tile and no mark; the empty list below gives the mark.
    auto* attempted = ScriptRuntime::New<Game::FriendChallengeScreen::ChallengeList>();
    attempted->Add(entry("Attempted", "BestScore", 10));
    screen->_DisplayChallenges(attempted);
    EXPECT_EQ(grid->get_childCount(), 0);
    EXPECT_FALSE(OnObject(none));
    screen->_DisplayChallenges(ScriptRuntime::New<Game::FriendChallengeScreen::ChallengeList>());
    EXPECT_TRUE(OnObject(none));
}

// Online and logged in, the friends' list is fetched from the stand-in service over HTTP: the loading mark shows
// while the request is out, and the answer's waiting challenges become tiles with the challenger and the result
// to beat; the request is written down in the service's lines.
TEST_F(ChallengeScreensTest, FriendChallengesFetchedFromTheStandIn)
{
    TempFolder state{"friend-challenges-state"};
    // Ann's challenge is waiting and Bob's is completed, so one tile is expected from two records,
    // named after position 0.
    state.Write("friend-challenges.json",
                "[{\"$classname\": \"KelnetClient.GrumRally2.FriendChallenge.FriendChallenge\", \"ChallengeId\": 7, "
                "\"Challenger\": {\"$classname\": \"KelnetClient.UserAccount.Common.BasicSocialUserInformation\", "
                "\"Identifier\": \"ann\", \"DisplayName\": \"Ann\"}, \"LeaderboardType\": \"BestCoins\", \"Result\": 420, "
                "\"State\": \"Waiting\"},"
                " {\"$classname\": \"KelnetClient.GrumRally2.FriendChallenge.FriendChallenge\", \"ChallengeId\": 8, "
                "\"Challenger\": {\"$classname\": \"KelnetClient.UserAccount.Common.BasicSocialUserInformation\", "
                "\"Identifier\": \"bob\", \"DisplayName\": \"Bob\"}, \"LeaderboardType\": \"BestScore\", \"Result\": 9000, "
                "\"State\": \"Completed\"}]");
    ChallengeScreensStandIn standIn(state.Path(), manager);
    ASSERT_TRUE(standIn.SignedIn()) << kLocalBackendProgram;
    // The screen needs a login as well as the online link, and both must be in place before the
    // page is opened.
    social.GetConfig().startLoggedIn = true;
    social.Initialise(nullptr);
    RunSocial();
    ASSERT_TRUE(social.IsLoggedIn());

    const FriendPage friends = AddFriendPage();
    Game::FriendChallengeScreen* screen = friends.screen;
    OE::GameObject* page = friends.page;
    OE::GameObject* offline = friends.offline;
    OE::GameObject* loading = friends.loading;
    OE::GameObject* none = friends.none;

    // The answer's records leave out optional members, which the reader reports.
    LogCapture quiet;
    page->SetActive(true);
    // Checked before the first Pump, while the answer cannot have been processed yet.
    EXPECT_TRUE(OnObject(loading));
    EXPECT_FALSE(OnObject(offline));
    OE::Transform* grid = screen->m_ChallengeGrid->get_transform().Get();
    // If no tile arrives in time, Pump just returns and the assertion on the names fails, before
    // GetChild(0) is reached.
    standIn.Pump([&] { return grid->get_childCount() > 0; });
    ASSERT_EQ(Names(grid), (std::vector<std::string>{"EventTile_0"}));
    EXPECT_FALSE(OnObject(loading) || OnObject(offline) || OnObject(none));
    auto first = grid->GetChild(0)->GetComponent<Game::FriendChallengeTile>();
    EXPECT_EQ(Text(first->m_NameLabel.Get()), "Ann");
    EXPECT_EQ(Text(first->m_ValueLabel.Get()), "420");
    EXPECT_TRUE(first->m_CoinGroup->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(first->m_ScoreGroup->get_gameObject()->get_activeSelf());
    const std::vector<std::string> lines = standIn.backend.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "local-backend: KelnetClient.GrumRally2.FriendChallenge.GetFriendChallenges"),
              lines.end());
}

// Linked to the service, an opened daily screen shows the service's days with their marks: today's goal met
// and its reward waiting shows the claim.
TEST_F(ChallengeScreensTest, DailyChallengesFetchedFromTheStandIn)
{
    TempFolder state{"daily-challenges-state"};
    // Builds one day's record as JSON text. The three arguments are what differs between the days;
    // goal, target and reward stay the same.
    const auto day = [](int id, bool complete, bool collected) {
        return "{\"$classname\": \"KelnetClient.GrumRally2.Challenge.KelnetChallengeDaily\", \"m_ChallengeID\": " +
               std::to_string(id) + ", \"m_GoalType\": \"Coins\", \"m_TargetValue\": 500, \"m_IsComplete\": " +
               (complete ? "true" : "false") + ", \"m_InSingleRun\": false, \"m_Character\": \"Any\", \"m_Reward\": "
               "{\"$classname\": \"KelnetClient.GrumRally2.Challenge.KelnetChallengeReward\", \"m_RewardType\": \"Coins\", "
               "\"m_RewardValue\": 10, \"m_IsCollected\": " + (collected ? "true" : "false") + "}}";
    };
    // Day 1 is met and collected, day 2 is met with its reward waiting, day 3 is not met. With the
    // index at 1, today is the record with id 2, the one that can be claimed.
    state.Write("daily-challenges.json", "[" + day(1, true, true) + ", " + day(2, true, false) + ", " + day(3, false, false) + "]");
    ChallengeScreensStandIn standIn(state.Path(), manager);
    ASSERT_TRUE(standIn.SignedIn()) << kLocalBackendProgram;
    manager->set_DailyChallengeIndex(1);
    OE::GameObject* page = daily->get_gameObject().Get();
    OE::Transform* grid = daily->m_GoalGrid->get_transform().Get();
    LogCapture quiet;
    // The page has been active since SetUp, before any client was linked. Switching it off and on
    // makes it open again, this time with the service available.
    page->SetActive(false);
    page->SetActive(true);
    standIn.Pump([&] { return grid->get_childCount() > 0; });
    ASSERT_EQ(Names(grid), (std::vector<std::string>{"DailyGoal_0", "DailyGoal_1", "DailyGoal_2"}));
    EXPECT_TRUE(daily->m_TodaysChallenge->m_IsComplete);
    EXPECT_TRUE(claimButton->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Tile(0)->get_m_Challenge()->m_ChallengeID, 1);
    const std::vector<std::string> lines = standIn.backend.Lines();
    // Counts exactly one line, so reopening the page must send a single request and not a second
    // one.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "local-backend: KelnetClient.GrumRally2.Challenge.DailyChallengeRequest"), 1);
}

}
