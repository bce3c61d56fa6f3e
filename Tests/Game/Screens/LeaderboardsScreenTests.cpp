/*
 * Exercises the friends' run-count list of the leaderboards screen against a recorded transport
 * and a fixed clock, with no real backend or scene assets. The fixture builds a small scene by
 * hand, wires the screen to a row template and gives the game controller a client whose requests
 * land in the transport. Tests pass counters to the screen, which turns them into rows, then click
 * a row's button and answer the recorded request. What they check is the row's widgets, the user's
 * stored settings and the counter itself. Last-poke times must be stored before the rows are
 * generated, and a click must come before its answer.
 */
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/MetaGame/User.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Game/Screens/LeaderboardsScreen.h"
#include "Game/Screens/RunCountLeaderboardTile.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Backend/KelnetTransportTest.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"

#include <memory>
#include <string>
#include <vector>

// The leaderboards screen's own list, the friends' run counts: order, collect and poke controls by count and by
// the last poke, and a collection that pays only once the backend has taken it.

namespace LeaderboardsScreenTestsLocal
{

namespace OE = OrrinEngine;
namespace Boards = KelnetClient::GrumRally2::LeaderboardOverride;
using Game::LeaderboardsScreen;
using Game::RunCountLeaderboardTile;

// The time in ticks that the installed clock source returns. It sits at namespace scope because
// the source is a plain function, and it moves only when a test writes it.
int64_t g_LeaderboardsNowTicks = 0;

int64_t LeaderboardsNow(void*)
{
    return g_LeaderboardsNowTicks;
}

class LeaderboardsScreenTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        // The registration is process-wide, so it runs only when the lookup reports -1, meaning no
        // earlier test has done it.
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        InstallScriptBehaviourFieldSerialization();
        // A fixed instant makes poke times exact: the time stored by a click can be compared for
        // equality with the time read afterwards.
        g_LeaderboardsNowTicks = System::DateTime(2026, 3, 10, 12, 0, 0).get_Ticks();
        System::DateTime::SetUtcNowSource(&LeaderboardsNow, nullptr);
        KelnetClient::KelnetTime::set_ServerDeltaMillis(0);
        // This must come before the client is built, because constructing the client already sends
        // a request, which is answered below.
        KelnetClient::KelnetTransport::Install(&transport);
        user = Add<Game::User>("User");
        auto* texts = Add<Game::LocalisationManager>("Texts");
        texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
        // The first placeholder takes the friend's count and the second the target, so 49 reads as
        // "49/50 runs".
        texts->m_TextList->set_Item(Str("Runs"), Str("{0}/{1} runs"));
        root = AddChild("UI Root", nullptr);
        {
            LogCapture quiet;
            AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>();
        }
        client = std::make_unique<KelnetClient::AuthenticatedKelnetter>(std::vector<std::string>{"node-a:80"});
        // Answers the request made by the client's constructor. The list is then emptied so that a
        // test's oldest call is one it caused itself.
        transport.calls.back().done({"", {'1'}, {}});
        transport.calls.clear();
        AddGameController("Game");
        GameControllerHooks::SetKelnetter(client.get());

        OE::Transform* page = AddChild("Leaderboards", root);
        // The page is switched off before the component is added, so adding the screen does not
        // enable it.
        page->get_gameObject()->SetActive(false);
        screen = page->get_gameObject()->AddComponent<LeaderboardsScreen>().Get();
        // Both vectors are filled in the order of the tabs, so the same index in signedOut and
        // signedIn means the same tab.
        for (const char* tab : {"FriendsTab", "HighScoresTab", "TopRunTab"})
        {
            OE::Transform* panel = AddChild(tab, AddChild("Inner", AddChild("MainPanel", page)));
            signedOut.push_back(AddChild("SignedOut", panel)->get_gameObject().Get());
            signedIn.push_back(AddChild("SignedIn", panel)->get_gameObject().Get());
        }
        // The rows live in a shown list while the screen itself is not enabled (its shared lists are not set up).
        screen->CollectGrid = AddChild("CollectGrid", nullptr)->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
        screen->m_CollectRowTemplate = RowTemplate();
    }
    void TearDown() override
    {
        // The scene goes first, while the client, transport and clock its objects may use are
        // still in place. The client follows, and only then are the transport and clock
        // uninstalled.
        GameSceneTest::TearDown();
        client.reset();
        KelnetClient::KelnetTransport::Install(nullptr);
        System::DateTime::SetUtcNowSource(nullptr, nullptr);
    }
    UiToolkit::UILabel* Label(const char* name, OE::Transform* parent)
    {
        return AddChild(name, parent)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
    }
    // Builds the row by hand, assigning the tile's widget fields directly. Two parts have no field
    // of their own and are reached through the hierarchy: "RunCount" as a sibling of the collect
    // button, and the poke button on the parent of the poke label. Changing that nesting breaks
    // the lookups.
    OE::GameObject* RowTemplate()
    {
        OE::Transform* row = AddChild("CollectRow", nullptr);
        OE::GameObject* object = row->get_gameObject().Get();
        object->AddComponent<UiToolkit::TweenPosition>();
        auto* tile = object->AddComponent<RunCountLeaderboardTile>().Get();
        tile->m_BackgroundSprite = object->AddComponent<UiToolkit::UISprite>().Get();
        tile->m_PlayerPos = Label("Pos", row);
        tile->m_PlayerName = Label("Name", row);
        tile->m_ResultLabel = Label("Result", row);
        tile->m_ProfilePicture = AddChild("Picture", row)->get_gameObject()->AddComponent<UiToolkit::UITexture>().Get();
        OE::Transform* buttons = AddChild("Buttons", row);
        tile->m_collectButton = AddChild("Collect", buttons)->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
        AddChild("RunCount", buttons)->get_gameObject()->SetActive(false);
        tile->m_scorePanel = AddChild("Score", row)->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
        tile->m_progress = AddChild("Progress", row)->get_gameObject()->AddComponent<UiToolkit::UIProgressBar>().Get();
        OE::Transform* poke = AddChild("Poke", row);
        poke->get_gameObject()->AddComponent<UiToolkit::UIButton>();
        tile->m_pokeLabel = Label("PokeLabel", poke);
        object->SetActive(false);
        return object;
    }
    // The id doubles as the display name, so a row's name label tells which counter it came from.
    static Boards::FriendRunCounter* Counter(const char* id, int32_t count)
    {
        auto* counter = ScriptRuntime::New<Boards::FriendRunCounter>();
        counter->User = ScriptRuntime::New<KelnetClient::UserAccount::Common::BasicSocialUserInformation>();
        counter->User->Identifier = Str(id);
        counter->User->DisplayName = Str(id);
        counter->Count = count;
        return counter;
    }
    // Stores the poke time in epoch milliseconds, under the same key a click on poke writes. For
    // 23 hours that is now minus 82,800,000. The hours are widened before multiplying, since 32
    // bits would overflow from 597 hours on.
    void PokedHoursAgo(const char* id, int hours)
    {
        const int64_t now = KelnetClient::KelnetTime::DateTimeToEpoch(KelnetClient::KelnetTime::get_UtcNow(), false);
        user->SetSetting(Str((std::string("LastPoke-") + id).c_str()), now - int64_t(hours) * 3600 * 1000);
    }
    // The index is the row's place in the grid after sorting, not the counter's place in the array
    // passed in.
    RunCountLeaderboardTile* Tile(int index)
    {
        return screen->CollectGrid->get_transform()->GetChild(index)->GetComponent<RunCountLeaderboardTile>().Get();
    }
    // Runs the button's handlers directly, with the static current button set for their duration
    // as in a real click. It does not check whether the button is shown.
    void Click(UiToolkit::UIButton* button)
    {
        UiToolkit::UIButton::current = button;
        UiToolkit::EventDelegate::Execute(button->onClick);
        UiToolkit::UIButton::current = nullptr;
    }
    int32_t Coins()
    {
        int32_t coins = 0;
        user->GetSetting(Str("Currency_Coins"), coins);
        return coins;
    }
    // Reads the object's own flag, so an inactive parent does not make a widget count as off.
    static bool On(OE::Component* widget) { return widget->get_gameObject()->get_activeSelf(); }

    // Declared ahead of the client, so it is destroyed after it.
    RecordingKelnetTransport transport;
    // Owned here; the game controller is given only the raw pointer.
    std::unique_ptr<KelnetClient::AuthenticatedKelnetter> client;
    Game::User* user = nullptr;
    OE::Transform* root = nullptr;
    LeaderboardsScreen* screen = nullptr;
    std::vector<OE::GameObject*> signedOut;
    std::vector<OE::GameObject*> signedIn;
};

// Sorted by count with equal counts in the server's order; 50 runs offer the collection, 49 show the bar at 0.98;
// the poke returns only after more than a day (23 hours hides it, 25 shows it, never poked shows it).
TEST_F(LeaderboardsScreenTest, RunCountRowsByCountAndLastPoke)
{
    PokedHoursAgo("B", 23);
    PokedHoursAgo("C", 25);
    auto* counters = LeaderboardsScreen::CounterArray::New(4);
    counters->Data()[0] = Counter("A", 49);
    counters->Data()[1] = Counter("B", 50);
    counters->Data()[2] = Counter("C", 50);
    counters->Data()[3] = Counter("D", 10);
    screen->GenerateCollectContent(counters);

    struct Row
    {
        const char* name;
        const char* position;
        bool collect;
        float progress;
        bool poke;
    };
    // Counts 49, 50, 50, 10 come out as B, C, A, D. The bar is count over 50: 49/50 is 0.98 and
    // 10/50 is 0.2. The zeros for B and C are not compared.
    const Row rows[] = {{"B", "1", true, 0.0f, false}, {"C", "2", true, 0.0f, true}, {"A", "3", false, 0.98f, true},
                        {"D", "4", false, 0.2f, true}};
    // Fatal on a mismatch, because the loop would otherwise fetch rows that do not exist.
    ASSERT_EQ(screen->CollectGrid->get_transform()->get_childCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        RunCountLeaderboardTile* tile = Tile(i);
        EXPECT_EQ(tile->get_gameObject()->get_name()->ToUtf8(), "LBEntry_" + std::to_string(i));
        EXPECT_EQ(tile->m_PlayerName->get_text()->ToUtf8(), rows[i].name);
        EXPECT_EQ(tile->m_PlayerPos->get_text()->ToUtf8(), rows[i].position);
        EXPECT_EQ(On(tile->m_collectButton.Get()), rows[i].collect);
        EXPECT_EQ(On(tile->m_scorePanel.Get()), !rows[i].collect);
        if (!rows[i].collect)
        {
            EXPECT_FLOAT_EQ(tile->m_progress->get_value(), rows[i].progress);
        }
        EXPECT_EQ(On(tile->m_pokeLabel.Get()), rows[i].poke);
    }
    EXPECT_EQ(Tile(2)->m_ResultLabel->get_text()->ToUtf8(), "49/50 runs");
    EXPECT_EQ(screen->CollectItems->get_Count(), 4);
}

// A collection the backend refuses pays nothing and keeps the row; one it takes resets the count, pays 250
// coins once and swaps the button for the run count.
TEST_F(LeaderboardsScreenTest, CollectPaysOnlyWhenTheBackendTakesIt)
{
    auto* counters = LeaderboardsScreen::CounterArray::New(1);
    // Kept because the collection writes to this same counter object, not to a copy held by the
    // row.
    Boards::FriendRunCounter* friendCounter = Counter("B", 50);
    counters->Data()[0] = friendCounter;
    screen->GenerateCollectContent(counters);
    RunCountLeaderboardTile* tile = Tile(0);
    // Payment is measured as a difference, so the test does not depend on the starting balance.
    const int32_t before = Coins();

    Click(tile->m_collectButton.Get());
    const std::string sent = transport.AnswerOldest(
        "{\"$classname\": \"KelnetClient.KelnetError\", \"message\": \"down\"}", "CollectFriendRaceCount");
    EXPECT_NE(sent.find("\"B\""), std::string::npos);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(friendCounter->Count, 50);
    EXPECT_TRUE(On(tile->m_collectButton.Get()));

    // The second click on the same button shows that a refusal leaves its handler in place for
    // another try.
    Click(tile->m_collectButton.Get());
    transport.AnswerOldest("{\"$classname\": \"KelnetClient.VoidResponse\"}", "CollectFriendRaceCount");
    EXPECT_EQ(Coins(), before + 250);
    EXPECT_EQ(friendCounter->Count, 0);
    EXPECT_FALSE(On(tile->m_collectButton.Get()));
    EXPECT_TRUE(tile->m_collectButton->get_transform()->get_parent()->Find(Str("RunCount"))->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(tile->m_progress->get_value(), 0.0f);
}

// A poke is sent at once and remembered now, and the row's poke control goes; logged out, the screen shows the
// signed-out parts and asks the backend nothing.
TEST_F(LeaderboardsScreenTest, PokeAndSignedOut)
{
    auto* counters = LeaderboardsScreen::CounterArray::New(1);
    counters->Data()[0] = Counter("C", 3);
    screen->GenerateCollectContent(counters);
    // The button sits on the label's parent, as the row template lays it out.
    UiToolkit::UIButton* poke = Tile(0)->m_pokeLabel->get_transform()->get_parent()->GetComponent<UiToolkit::UIButton>().Get();
    Click(poke);
    EXPECT_FALSE(transport.AnswerOldest("{\"$classname\": \"KelnetClient.VoidResponse\"}", "PokeFriend").empty());
    int64_t stored = 0;
    user->GetSetting(Str("LastPoke-C"), stored);
    EXPECT_EQ(stored, KelnetClient::KelnetTime::DateTimeToEpoch(KelnetClient::KelnetTime::get_UtcNow(), false));
    EXPECT_FALSE(On(Tile(0)->m_pokeLabel.Get()));
    // With no handlers left, another click on this button would send nothing.
    EXPECT_EQ(poke->onClick->get_Count(), 0);

    // Drops the earlier traffic so that the final check covers SetupUI alone.
    transport.calls.clear();
    // Called directly because the page stays inactive. The fixture never logs in, so this takes
    // the signed-out path.
    screen->SetupUI();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(signedOut[i]->get_activeSelf());
        EXPECT_FALSE(signedIn[i]->get_activeSelf());
    }
    EXPECT_TRUE(transport.calls.empty());
}

}
