/*
 * Drives a leaderboard screen end to end on a small scene and checks what ends up in its lists,
 * labels and log. Free functions build the JSON a backend would send. The fixture records each
 * outgoing call in a transport, and Fetch answers those calls by position, friends first and top
 * run second. The screen then turns the answers into copies of the row, header and spacer
 * templates, which the tests read back as child names, texts and colours. The last two tests skip
 * the screen and call Init on single tiles. SetUp order matters: the transport goes in before the
 * client, and the client before the controller uses it.
 */
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Game/GameImage.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Game/Screens/LeaderboardBase.h"
#include "Game/Screens/LeaderboardTile.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Localisation.h"
#include "Platform/Net/NetSession.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "Runtime/Web/WWW.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Backend/KelnetTransportTest.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Platform/Net/LocalHttpServer.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "Tests/Support/TextureTestDevice.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITable.h"
#include "UiToolkit/UITexture.h"

#include <memory>
#include <string>
#include <vector>

// A leaderboard screen of the test's own on a small scene: the UI controller with the screen's two managed labels,
// the friends grid, the top-run table with its kept button and bar, and row, header and spacer templates; the
// game controller's client talks to a transport the test answers.

namespace LeaderboardBaseTests
{
// Declared ahead of BoardScreen because the class registration further down names it, while its
// definition comes from the image macro.
ScriptRuntime::Image* Image();

// Passes itself to the base template and adds no behaviour, so whatever the tests observe on it
// comes from the shared leaderboard code.
class BoardScreen : public Game::LeaderboardBase<BoardScreen>
{
    SCRIPT_CLASS(BoardScreen)
public:
    BoardScreen() {}
};

namespace
{
// Runs as the image's populate callback; asking for the class here is what brings BoardScreen into
// the image.
void PopulateLeaderboardBaseTests()
{
    ScriptRuntime::ClassOf<BoardScreen>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "LeaderboardBaseTests.dll", PopulateLeaderboardBaseTests)
}

// The script-side parent is the non-template LeaderboardBaseCore, although the C++ parent is the
// template instance. The two must stay in step if the hierarchy changes.
SCRIPT_DEFINE_CLASS(LeaderboardBaseTests::BoardScreen, Game::LeaderboardBaseCore, "", "BoardScreen",
                    LeaderboardBaseTests::Image)
{
    SCRIPT_LEADERBOARD_MEMBERS();
}

namespace LeaderboardBaseTestsLocal
{
using Game::ColourData;
using Game::ColourDataRank;
using Game::LeaderboardTile;
using KelnetClient::AuthenticatedKelnetter;
using LeaderboardBaseTests::BoardScreen;
using OrrinEngine::Color;
using OrrinEngine::GameObject;
using OrrinEngine::Transform;
using UiToolkit::TweenPosition;
using UiToolkit::UILabel;
using UiToolkit::UISprite;

std::string Text(UILabel* label)
{
    return label->get_text()->ToUtf8();
}

// The name serves as both identifier and display name and goes in verbatim, so it must not contain
// characters that JSON would need escaped.
std::string EntryJson(const std::string& name, int score, bool me = false, const std::string& extra = "")
{
    return "{\"$classname\": \"KelnetClient.Leaderboards.Standard.LeaderboardEntry\", \"User\": {\"$classname\": "
           "\"KelnetClient.UserAccount.Common.BasicSocialUserInformation\", \"Identifier\": \"" +
           name + "\", \"DisplayName\": \"" + name + "\"}, \"Score\": " + std::to_string(score) +
           ", \"IsMe\": " + (me ? "true" : "false") + extra + "}";
}

// The separator is added once some text exists: {"a", "b"} gives "a, b", and an empty list gives
// an empty string, which the callers wrap into a valid empty array.
std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

// The answer is an object whose "r" array holds one result, and the $classname inside it tells the
// client which type to build.
std::string FriendsAnswer(const std::vector<std::string>& entries)
{
    return "{\"r\": [{\"$classname\": \"KelnetClient.Leaderboards.Standard.GetLeaderboardResponse\", \"Entries\": [" +
           Joined(entries) + "]}]}";
}

// The index decides the tier's place and title, the boundary its "Best" text. Index 4 with
// boundary 0 is expected to show as "Rank 5" and "Best 0".
std::string RankJson(int index, int boundary, const std::vector<std::string>& entries)
{
    return "{\"$classname\": \"KelnetClient.Leaderboards.Ranked.LeaderboardRank\", \"RankIndex\": " +
           std::to_string(index) + ", \"RankBoundary\": " + std::to_string(boundary) + ", \"Entries\": [" +
           Joined(entries) + "]}";
}

// endMillis is an absolute time in milliseconds on the KelnetTime clock, not a duration; callers
// add the span they want to the current time.
std::string WeekAnswer(int week, int64_t endMillis, const std::vector<std::string>& ranks)
{
    return "{\"r\": [{\"$classname\": \"KelnetClient.GrumRally2.LeaderboardOverride.WeeklyRankedLeaderboardResponse\", "
           "\"WeekNumber\": " +
           std::to_string(week) + ", \"CurrentWeekEndTime\": " + std::to_string(endMillis) + ", \"Ranks\": [" +
           Joined(ranks) + "]}]}";
}

// The class name selects which error the screen sees, and the message is the text the tests expect
// after the colon in the logged warning.
std::string ErrorAnswer(const std::string& className, const std::string& message)
{
    return "{\"r\": [{\"$classname\": \"" + className + "\", \"message\": \"" + message + "\"}]}";
}

constexpr int64_t kHourMillis = 3600 * 1000;

// Holds the scene, the client and the templates shared by the tests. Templates live outside the UI
// root, so destroying the root in TearDown leaves them to the scene's own teardown.
class LeaderboardTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp so that the image holding BoardScreen is already known while
        // the base prepares the scene.
        m_TestImage = LeaderboardBaseTests::Image();
        GameSceneTest::SetUp();
        // Registers the tags and layers if an earlier test has not already done so, since a lookup
        // of -1 means the layer is unknown.
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        // Rows are copies of their templates, script fields included.
        InstallScriptBehaviourFieldSerialization();
        KelnetClient::KelnetTransport::Install(&transport);
        // With no offset to the server, end times computed from the local UTC clock in the tests
        // mean the same moment to the screen.
        KelnetClient::KelnetTime::set_ServerDeltaMillis(0);
        // Two of these texts nest: three days first become "3 days" and then "3 days left". "Me"
        // supplies the name for the player's own row when the entry has none.
        Localise({{"Platinum", "Platinum"}, {"Gold", "Gold"}, {"Silver", "Silver"}, {"Bronze", "Bronze"},
                  {"Week_X", "Week {0}"}, {"Missions_Left", "{0} left"}, {"Days", "{0} days"},
                  {"Best_x", "Best {0}"}, {"Rank_x", "Rank {0}"}, {"Me", "You"}});

        root = AddChild("UI Root", nullptr);
        // Both labels are in the scene before the UI component is added, and the tests fetch them
        // through it by these exact names.
        AddChild("ManagedLabel BoardWeekNo", root)->get_gameObject()->AddComponent<UILabel>();
        AddChild("ManagedLabel BoardTopRunRemain", root)->get_gameObject()->AddComponent<UILabel>();
        AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>();

        // Constructing the client already sends a call through the installed transport. It is
        // answered with the single byte '1' and cleared, so each test starts counting its own
        // calls from zero.
        client = std::make_unique<AuthenticatedKelnetter>(std::vector<std::string>{"node-a:80"});
        transport.calls.back().done({"", {'1'}, {}});
        transport.calls.clear();
        controller = AddGameController("Game");
        // The controller gets a raw pointer while the fixture keeps ownership, so the client has
        // to outlive the scene.
        GameControllerHooks::SetKelnetter(client.get());

        rowTemplate = Row("Row");
        headerTemplate = Header();
        spacerTemplate = AddChild("Spacer", nullptr)->get_gameObject().Get();
    }
    void TearDown() override
    {
        // The enabled flag is global GUI state, so it is put back for whichever test runs next.
        OrrinEngine::GUI::set_enabled(true);
        // As a level unloads: the screen closes while its lists still exist.
        OrrinEngine::Object::DestroyImmediate(root->get_gameObject().Get());
        // The scene goes before the client, because the controller still points at it, and the
        // client goes before the transport is uninstalled.
        GameSceneTest::TearDown();
        client.reset();
        KelnetClient::KelnetTransport::Install(nullptr);
        // These statics outlive the fixture; left set, they would carry this test's objects into
        // the next one.
        Game::LocalisationManager::s_Slot = nullptr;
        BoardScreen::s_RankNames = nullptr;
    }

    // A manager that never woke, holding the test's table, answers as the scene's one.
    void Localise(std::initializer_list<std::pair<const char*, const char*>> texts)
    {
        // The manager sits on an inactive object, so its own start-up does not run and the table
        // filled here is the one that lookups use.
        auto* manager = InstanceOf<Game::LocalisationManager>(
            AddInactive("Texts", ScriptRuntime::ClassOf<Game::LocalisationManager>()));
        manager->m_TextList = ScriptRuntime::New<
            System::Collections::Generic::Dictionary<System::String*, System::String*>>();
        for (auto [key, text] : texts)
            manager->m_TextList->set_Item(Str(key), Str(text));
        // The slot is typed as a plain object, hence the cast; filling it directly makes this
        // manager the current one.
        Game::LocalisationManager::s_Slot = reinterpret_cast<System::Object*>(manager);
    }
    UILabel* LabelChild(const char* name, Transform* parent)
    {
        return AddChild(name, parent)->get_gameObject()->AddComponent<UILabel>().Get();
    }
    // Builds a tile by hand with every widget the tests read, then deactivates it so the template
    // itself is not a visible row. The copies are expected to be active.
    GameObject* Row(const char* name)
    {
        Transform* row = AddChild(name, nullptr);
        GameObject* object = row->get_gameObject().Get();
        object->AddComponent<TweenPosition>();
        auto* tile = object->AddComponent<LeaderboardTile>().Get();
        tile->m_BackgroundSprite = object->AddComponent<UISprite>().Get();
        tile->m_PlayerPos = LabelChild("Pos", row);
        tile->m_PlayerName = LabelChild("Name", row);
        tile->m_ResultLabel = LabelChild("Result", row);
        tile->m_ProfilePicture = AddChild("Picture", row)->get_gameObject()->AddComponent<UiToolkit::UITexture>().Get();
        tile->m_Award = AddChild("Award", row)->get_gameObject()->AddComponent<UISprite>().Get();
        // "none" acts as a marker: a copy that still carries it after Init shows that no medal
        // sprite was chosen.
        tile->m_Award->set_spriteName(Str("none"));
        object->SetActive(false);
        return object;
    }
    // The nesting is part of the contract: the title is looked up as "Texts/Title" and the
    // boundary text as the direct child "Best".
    GameObject* Header()
    {
        Transform* header = AddChild("Header", nullptr);
        header->get_gameObject()->AddComponent<TweenPosition>();
        header->get_gameObject()->AddComponent<UISprite>();
        LabelChild("Title", AddChild("Texts", header));
        LabelChild("Best", header);
        return header->get_gameObject().Get();
    }
    // Makes an opaque grey pair, so a single number identifies each foreground or background.
    static ColourData* Colours(float fg, float bg)
    {
        return ScriptRuntime::New<ColourData>(Color(fg, fg, fg, 1), Color(bg, bg, bg, 1));
    }
    // The screen, awake and enabled, with every list and template set; without scroll views when asked.
    BoardScreen* Screen(bool friendsView = true, bool topRunView = true)
    {
        Transform* object = AddChild("Board", root);
        // Kept inactive until all fields are set, so that the component wakes and is enabled with
        // its lists and templates in place rather than with null fields.
        object->get_gameObject()->SetActive(false);
        auto* screen = object->get_gameObject()->AddComponent<BoardScreen>().Get();
        Transform* friendsView_ = AddChild("FriendsView", object);
        // A scroll view moves the panel on its object; the controller woke before these, so they stay shown.
        friendsView_->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        // When the flag is false the grid and panel are still built and just the scroll view stays
        // null, which isolates that one condition.
        if (friendsView)
            screen->FriendsScrollView = friendsView_->get_gameObject()->AddComponent<UiToolkit::UIScrollView>().Get();
        screen->FriendsGrid = AddChild("FriendsGrid", friendsView_)->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
        Transform* topRunView_ = AddChild("TopRunView", object);
        topRunView_->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        if (topRunView)
            screen->TopRunScrollView = topRunView_->get_gameObject()->AddComponent<UiToolkit::UIScrollView>().Get();
        Transform* table = AddChild("TopRunGrid", topRunView_);
        screen->TopRunGrid = table->get_gameObject()->AddComponent<UiToolkit::UITable>().Get();
        // The button and bar are children of the same table that receives the rows, so clearing
        // the table has to spare them.
        screen->m_CollectButton = AddChild("Collect", table)->get_gameObject().Get();
        screen->m_remainBar = AddChild("Remain", table)->get_gameObject().Get();
        screen->m_serverError = LabelChild("ServerError", object);
        screen->m_serverError->get_gameObject()->SetActive(false);
        screen->m_FriendsRowTemplate = rowTemplate;
        screen->m_TopRunRowTemplate = rowTemplate;
        screen->m_TopRunHeaderTemplate = headerTemplate;
        screen->m_spacer = spacerTemplate;
        // Two slots are fewer than the five tiers one test sends, which forces the clamp to the
        // last slot: tiers 1 to 4 all use index 1.
        screen->kRankColours = ScriptRuntime::ArrayOf<ColourDataRank*>::New(2);
        for (int i = 0; i < 2; ++i)
        {
            auto* rank = ScriptRuntime::New<ColourDataRank>();
            // The backgrounds all differ: headers 0.2 and 0.3, first row colours 0.4 and 0.5,
            // second row colours 0.6 and 0.7. A sprite's colour therefore tells which slot and
            // role it came from.
            rank->Header = Colours(0.1f + i, 0.2f + 0.1f * i);
            rank->RowColour1 = Colours(0.3f, 0.4f + 0.1f * i);
            rank->RowColour2 = Colours(0.3f, 0.6f + 0.1f * i);
            screen->kRankColours->Data()[i] = rank;
        }
        object->get_gameObject()->SetActive(true);
        return screen;
    }
    // Sends the screen's requests and answers them in order; an empty answer leaves that call open.
    void Fetch(BoardScreen* screen, const std::string& friends, const std::string& topRun)
    {
        screen->SetupLeaderboardData();
        ASSERT_EQ(transport.calls.size(), 2u);
        // The calls are moved out before any is answered, so a request sent from inside a callback
        // lands in the emptied list and cannot disturb the ones being answered.
        auto calls = std::move(transport.calls);
        transport.calls.clear();
        if (!friends.empty())
            calls[0].done({"", {friends.begin(), friends.end()}, {}});
        if (!topRun.empty())
            calls[1].done({"", {topRun.begin(), topRun.end()}, {}});
    }
    // Returns names in sibling order, so comparing the result checks both which children exist and
    // how they are arranged.
    static std::vector<std::string> ChildNames(Transform* parent)
    {
        std::vector<std::string> names;
        for (int i = 0; i < parent->get_childCount(); ++i)
            names.push_back(parent->GetChild(i)->get_name()->ToUtf8());
        return names;
    }
    // The index counts all siblings, including the button, bar, headers and spacers in the top-run
    // table, and the child there must carry a tile.
    static LeaderboardTile* TileAt(Transform* parent, int index)
    {
        return parent->GetChild(index)->get_gameObject()->GetComponent<LeaderboardTile>().Get();
    }
    UILabel* ManagedLabel(const char* name) { return Game::UI::get_Instance()->GetLabel(Str(name)); }

    // Declared before the client so that, with members destroyed in reverse order, it would
    // outlive the client even if TearDown had not reset it.
    RecordingKelnetTransport transport;
    std::unique_ptr<AuthenticatedKelnetter> client;
    Game::GameFlow* controller = nullptr;
    Transform* root = nullptr;
    GameObject* rowTemplate = nullptr;
    GameObject* headerTemplate = nullptr;
    GameObject* spacerTemplate = nullptr;
};

// The friends arrive unordered: they are shown best first, equal scores in the server's order, numbered from 1,
// the first row in the top colour, then odd and even rows alternating; the player's own row takes its colours.
TEST_F(LeaderboardTest, FriendsAreSortedNumberedAndColoured)
{
    BoardScreen* screen = Screen();
    // Scores arrive as 50, 80, 80, 20. The two 80s need a stable order, so first80 must stay ahead
    // of second80.
    Fetch(screen,
          FriendsAnswer({EntryJson("fifty", 50), EntryJson("first80", 80), EntryJson("second80", 80),
                         EntryJson("me", 20, true)}),
          "");
    EXPECT_NE(transport.calls.size(), 1u);

    Transform* grid = screen->FriendsGrid->get_transform().Get();
    EXPECT_EQ(ChildNames(grid), (std::vector<std::string>{"LBEntry_0", "LBEntry_1", "LBEntry_2", "LBEntry_3"}));
    // Row index 0 takes the top colour, index 1 the second row colour and index 2 the first. Index
    // 3 would take the second again, but the player's own colours win.
    const struct
    {
        const char* name;
        const char* position;
        ColourData* colours;
    } rows[] = {{"first80", "1", screen->kTopRowColour.Get()},
                {"second80", "2", screen->kRowColour2.Get()},
                {"fifty", "3", screen->kRowColour1.Get()},
                {"me", "4", screen->kMeRowColour.Get()}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        LeaderboardTile* tile = TileAt(grid, i);
        EXPECT_TRUE(tile->get_gameObject()->get_activeSelf());
        EXPECT_EQ(Text(tile->m_PlayerName.Get()), rows[i].name);
        EXPECT_EQ(Text(tile->m_PlayerPos.Get()), rows[i].position);
        EXPECT_EQ(tile->m_BackgroundSprite->get_color(), rows[i].colours->BgColor);
        EXPECT_EQ(tile->m_PlayerName->get_color(), rows[i].colours->FgColor);
    }
    EXPECT_EQ(Text(TileAt(grid, 0)->m_ResultLabel.Get()), "80");
    EXPECT_EQ(screen->FriendsItems->get_Count(), 4);
}

// The requests go to the game controller's client with the board key and buffers; a list whose scroll view is
// missing is not asked for.
TEST_F(LeaderboardTest, RequestsOnlyForTheListsThatHaveAScrollView)
{
    BoardScreen* screen = Screen();
    screen->SetupLeaderboardData();
    ASSERT_EQ(transport.calls.size(), 2u);
    EXPECT_NE(transport.calls[0].body.find("GetFriendLeaderboard"), std::string::npos);
    EXPECT_NE(transport.calls[0].body.find("\"UserBuffer\": 10000"), std::string::npos);
    EXPECT_NE(transport.calls[1].body.find("GetRankedLeaderboard"), std::string::npos);
    EXPECT_NE(transport.calls[1].body.find("\"UserBuffer\": 5"), std::string::npos);
    EXPECT_NE(transport.calls[1].body.find("\"LeaderboardKey\": \"BestScore\""), std::string::npos);
    // These calls are dropped unanswered, so the next count covers the second screen alone.
    transport.calls.clear();

    // The first screen stays alive under the root; renaming it keeps "Board" unique for the second
    // one.
    root->Find(Str("Board"))->set_name(Str("Old"));
    BoardScreen* friendsOnly = Screen(true, false);
    friendsOnly->SetupLeaderboardData();
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_NE(transport.calls[0].body.find("GetFriendLeaderboard"), std::string::npos);

    // Sending goes through the controller's client, so having none raises a script exception even
    // with a single list to request.
    GameControllerHooks::SetKelnetter(nullptr);
    EXPECT_THROW(friendsOnly->SetupLeaderboardData(), ScriptRuntime::ScriptException);

    // Closing a screen without one of its scroll views clears it without an error.
    LogCapture log;
    friendsOnly->get_gameObject()->SetActive(false);
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

// Tiers come back in any order: they are shown best first, each as a header titled with the localised tier name
// (past the four names, "Rank_x" with its number) and its boundary, its entries, and a spacer; tiers past the
// colour table take its last slot.
TEST_F(LeaderboardTest, TiersAreOrderedTitledAndColoured)
{
    BoardScreen* screen = Screen();
    // The extra minute keeps the remaining time above 72 hours while the test runs. With exactly
    // 72 hours, the time spent before the text is built would leave less than three full days.
    const int64_t end = KelnetClient::KelnetTime::_localUtcMillis() + 72 * kHourMillis + 60000;
    // The tiers come in the order 2, 0, 1, 4, 3, and two of them have no entries; those still get
    // a header and a spacer.
    Fetch(screen, "",
          WeekAnswer(7, end,
                     {RankJson(2, 300, {EntryJson("c", 1)}), RankJson(0, 900, {EntryJson("low", 5), EntryJson("high", 9)}),
                      RankJson(1, 600, {}), RankJson(4, 0, {EntryJson("e", 0)}), RankJson(3, 100, {})}));

    Transform* table = screen->TopRunGrid->get_transform().Get();
    // Header and spacer numbers follow the tier, while entry numbers restart in each tier, so
    // LBEntry_0 appears three times and cannot be used to find a row uniquely.
    EXPECT_EQ(ChildNames(table),
              (std::vector<std::string>{"Collect", "Remain", "LBHeader_0", "LBEntry_0", "LBEntry_1", "LBSpacer_0",
                                        "LBHeader_1", "LBSpacer_1", "LBHeader_2", "LBEntry_0", "LBSpacer_2",
                                        "LBHeader_3", "LBSpacer_3", "LBHeader_4", "LBEntry_0", "LBSpacer_4"}));
    const char* titles[] = {"Platinum", "Gold", "Silver", "Bronze", "Rank 5"};
    const char* bests[] = {"Best 900", "Best 600", "Best 300", "Best 100", "Best 0"};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        Transform* header = table->Find(Str("LBHeader_" + std::to_string(i)));
        // Follows the expected clamp: tier 0 reads slot 0 and every later tier slot 1.
        ColourData* colours = screen->kRankColours->Data()[i < 1 ? 0 : 1]->Header.Get();
        UILabel* title = header->Find(Str("Texts/Title"))->GetComponent<UILabel>().Get();
        UILabel* best = header->Find(Str("Best"))->GetComponent<UILabel>().Get();
        EXPECT_EQ(Text(title), titles[i]);
        EXPECT_EQ(Text(best), bests[i]);
        EXPECT_EQ(title->get_color(), colours->FgColor);
        EXPECT_EQ(header->GetComponent<UISprite>()->get_color(), colours->BgColor);
    }
    // Within a tier the best score first, alternating the tier's row colours, no position text.
    LeaderboardTile* high = TileAt(table, 3);
    LeaderboardTile* low = TileAt(table, 4);
    EXPECT_EQ(Text(high->m_PlayerName.Get()), "high");
    EXPECT_EQ(Text(high->m_PlayerPos.Get()), "");
    EXPECT_EQ(high->m_PlayerName->get_color(), screen->kRankColours->Data()[0]->RowColour1->FgColor);
    EXPECT_EQ(Text(low->m_PlayerName.Get()), "low");
    EXPECT_EQ(Text(ManagedLabel("ManagedLabel BoardWeekNo")), "Week 7");
    EXPECT_EQ(Text(ManagedLabel("ManagedLabel BoardTopRunRemain")), "3 days left");
    // Five headers plus four entries are tracked as items; the spacers, the button and the bar are
    // not part of this count.
    EXPECT_EQ(screen->TopRunItems->get_Count(), 5 + 4);
}

// Less than a day left shows the span itself; the week last seen shows the bar, a new week the collect button,
// and seeing the results stores the week, asks for last week's rank and shows the bar from then on.
TEST_F(LeaderboardTest, TheWeekSeenAndTheTimeLeft)
{
    BoardScreen* screen = Screen();
    // The 30 spare seconds keep the text at "05:00:" while the seconds run down, which is why just
    // the prefix is compared.
    const int64_t end = KelnetClient::KelnetTime::_localUtcMillis() + 5 * kHourMillis + 30000;
    Fetch(screen, "", WeekAnswer(12, end, {}));
    EXPECT_EQ(Text(ManagedLabel("ManagedLabel BoardTopRunRemain")).rfind("05:00:", 0), 0u);
    EXPECT_TRUE(screen->m_CollectButton->get_activeSelf());
    EXPECT_FALSE(screen->m_remainBar->get_activeSelf());

    LogCapture log;
    screen->SeeResults();
    // The week is stored before the rank request is answered, so the failure given below cannot
    // undo it.
    EXPECT_EQ(OrrinEngine::PlayerPrefs::GetInt(Str("TopRunWeek")), 12);
    EXPECT_FALSE(screen->m_CollectButton->get_activeSelf());
    EXPECT_TRUE(screen->m_remainBar->get_activeSelf());
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_NE(transport.calls[0].body.find("GetLastWeeksLeaderboardRank"), std::string::npos);
    const std::string failed = ErrorAnswer("KelnetClient.KelnetError", "no rank");
    transport.calls[0].done({"", {failed.begin(), failed.end()}, {}});
    transport.calls.clear();
    EXPECT_TRUE(log.Contains("[Leaderboards]Error getting last rank: no rank"));

    // The same week again must keep the bar, which shows that the stored number decides and not a
    // flag on the button; week 13 then brings the button back.
    Fetch(screen, "", WeekAnswer(12, end, {}));
    EXPECT_FALSE(screen->m_CollectButton->get_activeSelf());
    EXPECT_TRUE(screen->m_remainBar->get_activeSelf());
    Fetch(screen, "", WeekAnswer(13, end, {}));
    EXPECT_TRUE(screen->m_CollectButton->get_activeSelf());
}

// Errors leave the lists as they were, with a warning; ranks that are not ready also show the server message,
// which the next good answer hides. An answer of another type is ignored.
TEST_F(LeaderboardTest, ErrorsAndAnswersOfAnotherType)
{
    BoardScreen* screen = Screen();
    Fetch(screen, FriendsAnswer({EntryJson("a", 1)}), "");
    // Capturing starts after the good answer, so the warnings found below belong to the two failed
    // ones.
    LogCapture log;
    Fetch(screen, ErrorAnswer("KelnetClient.KelnetError", "down"),
          ErrorAnswer("KelnetClient.Leaderboards.Ranked.RankedLeaderboardNotReady", "later"));
    EXPECT_TRUE(log.Contains("[Leaderboards]Error getting friend leaderboards: down"));
    EXPECT_TRUE(log.Contains("[Leaderboards]Error getting top run leaderboards: later"));
    EXPECT_EQ(screen->FriendsGrid->get_transform()->get_childCount(), 1);
    EXPECT_TRUE(screen->m_serverError->get_gameObject()->get_activeSelf());

    const std::string otherType = "{\"r\": [{\"$classname\": \"KelnetClient.VoidResponse\"}]}";
    // The two answers check different things: the friends list gets a result of the wrong type and
    // keeps its row, while the valid week, even without tiers, hides the server message.
    Fetch(screen, otherType, WeekAnswer(1, 0, {}));
    EXPECT_EQ(screen->FriendsGrid->get_transform()->get_childCount(), 1);
    EXPECT_FALSE(screen->m_serverError->get_gameObject()->get_activeSelf());
}

// Closing the screen removes every row but the kept button and bar; opening it again finds empty lists.
TEST_F(LeaderboardTest, ClosingClearsTheRowsAndKeepsTheButtonAndBar)
{
    BoardScreen* screen = Screen();
    const int64_t end = KelnetClient::KelnetTime::_localUtcMillis() + 48 * kHourMillis;
    Fetch(screen, FriendsAnswer({EntryJson("a", 1), EntryJson("b", 2)}),
          WeekAnswer(3, end, {RankJson(0, 10, {EntryJson("c", 3)})}));
    // Button, bar, one header, one entry and one spacer make five, so the later count of two
    // proves that all three kinds of added child were removed.
    ASSERT_EQ(screen->TopRunGrid->get_transform()->get_childCount(), 5);

    screen->get_gameObject()->SetActive(false);
    // The children are counted after one step, so the rows must be gone by then and not
    // necessarily at the moment the screen is deactivated.
    Step();
    EXPECT_EQ(ChildNames(screen->TopRunGrid->get_transform().Get()), (std::vector<std::string>{"Collect", "Remain"}));
    EXPECT_EQ(screen->FriendsGrid->get_transform()->get_childCount(), 0);
    EXPECT_EQ(screen->FriendsItems->get_Count(), 0);
    EXPECT_EQ(screen->TopRunItems->get_Count(), 0);
    screen->get_gameObject()->SetActive(true);
    // Reopening alone adds no rows; the two kept children are still the whole table.
    EXPECT_EQ(screen->TopRunGrid->get_transform()->get_childCount(), 2);
}

// Rows slide in from local x 450 to 0 one after another, 0.1 s apart, started by the grid's reposition.
TEST_F(LeaderboardTest, RowsSlideInOneAfterAnother)
{
    BoardScreen* screen = Screen();
    std::vector<std::string> five;
    // Scores fall from 10 to 6, so the sorted order equals the order sent and child k is the entry
    // "p" plus k.
    for (int i = 0; i < 5; ++i)
        five.push_back(EntryJson("p" + std::to_string(i), 10 - i));
    Fetch(screen, FriendsAnswer(five), "");
    Transform* grid = screen->FriendsGrid->get_transform().Get();
    for (int k = 0; k < 5; ++k)
    {
        SCOPED_TRACE(k);
        TweenPosition* tween = grid->GetChild(k)->get_gameObject()->GetComponent<TweenPosition>().Get();
        EXPECT_FLOAT_EQ(tween->delay, 0.1f * k);
        EXPECT_FLOAT_EQ(tween->from.x, 450.0f);
        EXPECT_FLOAT_EQ(tween->to.x, 0.0f);
        EXPECT_FLOAT_EQ(tween->to.y, tween->from.y);
        // A row is already parked at 450 during its delay, so it does not show at its final place
        // before its slide begins. Start and end share the same y, making the motion purely
        // horizontal.
        EXPECT_FLOAT_EQ(grid->GetChild(k)->get_localPosition().x, 450.0f);
        EXPECT_TRUE(tween->get_enabled());
    }
    // The fifth row waits 0.4 s before it moves, so the stepping has to cover that delay as well
    // as the slide itself.
    Step(30);
    EXPECT_FLOAT_EQ(grid->GetChild(4)->get_localPosition().x, 0.0f);
}

// A tile shows the medal of a decorated entry, hides it for a plain one, names the player's own nameless row,
// and shows a picture the entry already carries.
TEST_F(LeaderboardTest, TileMedalsNamesAndPictures)
{
    Transform* parent = AddChild("Tiles", nullptr);
    // An unknown or missing medal on a decorated entry leaves the award visible with the
    // template's "none" sprite; for a plain entry the award object is switched off.
    const struct
    {
        const char* medal;
        bool decorated;
        bool shown;
        const char* sprite;
    } cases[] = {{"Gold", true, true, "awards_star_gold"},
                 {"Platinum", true, true, "awards_star_off"},
                 {"Tin", true, true, "none"},
                 {nullptr, true, true, "none"},
                 {nullptr, false, false, "none"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.medal ? c.medal : "(none)");
        auto* copy = reinterpret_cast<GameObject*>(OrrinEngine::Object::Instantiate(rowTemplate));
        copy->get_transform()->set_parent(parent);
        LeaderboardTile* tile = copy->GetComponent<LeaderboardTile>().Get();
        // Held through the base type, so Init has to find out at run time whether the entry is
        // decorated.
        KelnetClient::Leaderboards::Standard::LeaderboardEntry* entry;
        if (c.decorated)
        {
            auto* decorated = ScriptRuntime::New<KelnetClient::GrumRally2::LeaderboardOverride::DecoratedLeaderboardEntry>();
            decorated->MedalType = c.medal ? Str(c.medal) : nullptr;
            entry = decorated;
        }
        else
            entry = ScriptRuntime::New<KelnetClient::Leaderboards::Standard::LeaderboardEntry>();
        // The user has no display name and the entry is marked as the player's own, the
        // combination that yields the localised "You".
        entry->User = ScriptRuntime::New<KelnetClient::UserAccount::Common::BasicSocialUserInformation>();
        entry->IsMe = true;
        entry->Image = ScriptRuntime::New<OrrinEngine::Texture2D>(4, 4);
        // Four different colours reveal which argument reached the sprite: for the player's own
        // entry the background must be the third, blue, and not one of the first pair.
        tile->Init(entry, Str("9"), Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 0, 1), nullptr);
        EXPECT_EQ(tile->m_Award->get_gameObject()->get_activeSelf(), c.shown);
        EXPECT_EQ(tile->m_Award->get_spriteName()->ToUtf8(), c.sprite);
        EXPECT_EQ(Text(tile->m_PlayerName.Get()), "You");
        EXPECT_EQ(tile->m_BackgroundSprite->get_color(), Color(0, 0, 1, 1));
        EXPECT_EQ(tile->m_ProfilePicture->get_mainTexture(), reinterpret_cast<OrrinEngine::Texture*>(entry->Image.Get()));
    }
    LogCapture log;
    // Destroying the parent takes all five tiles with it, and the log message shows that the tiles
    // handled their textures on the way out.
    OrrinEngine::Object::DestroyImmediate(parent->get_gameObject().Get());
    EXPECT_TRUE(log.Contains("[UI]Destroying textures from leaderboard tile."));
}

// Without a picture in the entry the tile downloads one from the player's image address: a texture of the
// picture's size named for the player becomes the tile's picture; a failed download, or bytes that are no PNG or
// JPEG, are logged and leave it empty.
TEST_F(LeaderboardTest, TileDownloadsAMissingPicture)
{
    TextureTestDevice device;
    NetSession session;
    // Downloads run through this global session, which has to be in place before the first tile
    // asks for its picture.
    SetWWWSession(&session);
    LocalHttpServer server;
    // Unequal sides, 5 by 3, make swapped width and height show up in the size checks.
    Image picture(5, 3, TextureFormat::RGBA32);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImageToPNG(picture, png));
    // The handler keeps a reference to the encoded bytes, so they must stay alive and unchanged
    // while requests are being served.
    server.Route("/ann.png", [&png](const HttpTestRequest&, HttpTestConnection& c)
                 { c.Reply(200, std::string(png.begin(), png.end()), {"Content-Type: image/png"}); });

    // Builds a tile whose entry has a name and an address but no image, the case in which Init has
    // to start a download.
    auto Tile = [&](const std::string& url) {
        auto* copy = reinterpret_cast<GameObject*>(OrrinEngine::Object::Instantiate(rowTemplate));
        LeaderboardTile* tile = copy->GetComponent<LeaderboardTile>().Get();
        auto* entry = ScriptRuntime::New<KelnetClient::Leaderboards::Standard::LeaderboardEntry>();
        entry->User = ScriptRuntime::New<KelnetClient::UserAccount::Common::BasicSocialUserInformation>();
        entry->User->DisplayName = Str("Ann");
        entry->User->ImageUrl = Str(url);
        tile->Init(entry, Str("1"), Color(), Color(), Color(), Color(), nullptr);
        return tile;
    };
    // Bytes that only claim to be a picture are refused before the decoder sees them.
    server.Route("/fake.png", [](const HttpTestRequest&, HttpTestConnection& c)
                 { c.Reply(200, std::string("GIF89a not a picture"), {"Content-Type: image/png"}); });
    LogCapture log;
    LeaderboardTile* tile = Tile(server.Url("/ann.png"));
    // No route exists for this path, so the server answers with the 404 that the expected message
    // quotes.
    const std::string missing = server.Url("/nobody.png");
    LeaderboardTile* failed = Tile(missing);
    const std::string fake = server.Url("/fake.png");
    LeaderboardTile* refused = Tile(fake);
    const std::string failure = "[UI] Error downloading image at url:" + missing + "  error: 404: not found";
    const std::string refusal = "[UI] Error downloading image at url:" + fake + "  error: the picture is not a PNG";
    // Waits for all three outcomes, which may finish in any order, and gives up after 400 rounds
    // so that a lost download fails the checks below instead of hanging.
    for (int i = 0; i < 400 && (tile->m_LoadedProfilePic.Get() == nullptr || !log.ContainsPart(failure) ||
                                !log.ContainsPart(refusal));
         ++i)
    {
        // Both calls are needed in each round: polling moves the network transfer on, and the step
        // lets the scene's scripts pick up the result.
        session.PollWait(0.05);
        Step();
    }
    ASSERT_NE(tile->m_LoadedProfilePic.Get(), nullptr);
    EXPECT_EQ(tile->m_ProfilePicture->get_mainTexture(),
              reinterpret_cast<OrrinEngine::Texture*>(tile->m_LoadedProfilePic.Get()));
    EXPECT_EQ(tile->m_LoadedProfilePic->get_name()->ToUtf8(), "ProfilePic_Ann");
    EXPECT_EQ(tile->m_LoadedProfilePic->get_width(), 5);
    EXPECT_EQ(tile->m_LoadedProfilePic->get_height(), 3);
    EXPECT_TRUE(log.ContainsPart(failure));
    EXPECT_EQ(failed->m_LoadedProfilePic.Get(), nullptr);
    EXPECT_EQ(failed->m_ProfilePicture->get_mainTexture(), nullptr);
    EXPECT_TRUE(log.ContainsPart(refusal));
    EXPECT_EQ(refused->m_LoadedProfilePic.Get(), nullptr);
    EXPECT_EQ(refused->m_ProfilePicture->get_mainTexture(), nullptr);
    // The session is a local variable, so the global pointer to it is dropped before it goes out
    // of scope.
    SetWWWSession(nullptr);
}

}
