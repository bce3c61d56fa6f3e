/*
 * Drives one challenge manager in a test scene where the clock, the stored preferences and the
 * backend transport are under the test's control. A test first builds event records as JSON text,
 * and Manager stores them as the kept copy, optionally builds a client and link, then adds the
 * manager and steps the scene so that it starts. From there the test feeds statistics or a run
 * result, calls the manager and looks at four outlets: the recorded transfers, the stored
 * preferences, the list held by the reward screen and the UI badges. The order matters, because
 * preferences, texts and link must be in place before the manager's first step. The clock,
 * transport, primary link and text manager are process-wide, so TearDown resets them for the next
 * test.
 */
#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/ChallengeStats.h"
#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/User.h"
#include "Game/MetaGame/RunState.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Game/Screens/ChallengeRewardScreen.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Tests/Game/Backend/KelnetTransportTest.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The challenge manager against answers built here: the merge that keeps the player's tiers and collections,
// the statistics a run feeds, the tiers and friend challenges a run settles, and rewards granted once.

namespace ChallengeManagerTestsLocal
{

using Game::ChallengeManager;
using OrrinEngine::PlayerPrefs;
using ScriptRuntime::New;
using System::String;
namespace Wire = KelnetClient::GrumRally2::Challenge;
namespace Friend = KelnetClient::GrumRally2::FriendChallenge;

// The present moment in ticks, as ChallengeNow reports it. SetUp puts it at noon, and a test may
// move it while the manager is running, as the badge test does to bring events back to before
// their end.
int64_t g_ChallengeNowTicks = 0;

// Installed as the UTC source, so whether an event is running or has ended depends on this value
// and not on the day the tests are run.
int64_t ChallengeNow(void*)
{
    return g_ChallengeNowTicks;
}

// An event record's text; dates are relative to the test's now, 2026/01/15 12:00.
std::string ChallengeEventText(int id, const std::string& goal, const std::string& character, int bronze, int silver,
                               int gold, const std::string& start = "2026/01/01 00:00",
                               const std::string& end = "2026/02/01 00:00", const std::string& flags = "")
{
    // Builds one tier's reward. An event carries three of them, and the caller below lets a flag
    // change the collected mark for silver alone.
    const auto reward = [](const char* kind, int value, bool collected) {
        return std::string("{\"$classname\": \"KelnetClient.GrumRally2.Challenge.KelnetChallengeReward\", "
                           "\"m_RewardType\": \"") +
               kind + "\", \"m_RewardValue\": " + std::to_string(value) +
               ", \"m_IsCollected\": " + (collected ? "true" : "false") + "}";
    };
    // Flags are looked for as substrings, so one string can carry several, such as
    // "bronze-complete silver-collected". A misspelt flag is ignored without a failure, and the
    // record then keeps its false marks.
    const bool silverCollected = flags.find("silver-collected") != std::string::npos;
    const bool bronzeComplete = flags.find("bronze-complete") != std::string::npos;
    // The gold target goes into m_TargetValue, while bronze and silver have fields of their own.
    // With 10, 20, 30 the record holds m_TargetValue 30, m_TargetValueBronze 10 and
    // m_TargetValueSilver 20. The arguments are pasted in without escaping, so a quote or
    // backslash in one of them would break the JSON.
    return "{\"$classname\": \"KelnetClient.GrumRally2.Challenge.KelnetEventChallenge\", \"m_ChallengeID\": " +
           std::to_string(id) + ", \"m_GoalType\": \"" + goal + "\", \"m_TargetValue\": " + std::to_string(gold) +
           ", \"m_IsComplete\": false, \"m_InSingleRun\": false, \"m_Character\": \"" + character +
           "\", \"m_StartDate\": \"" + start + "\", \"m_EndDate\": \"" + end + "\", \"m_ChallengeName\": \"Event " +
           std::to_string(id) + "\", \"m_ChallengeSummary\": \"Gather\", \"m_ImageURL\": \"\", "
           "\"m_LeaderboardTop1Reward\": null, \"m_LeaderboardTop10Reward\": null, \"m_LeaderboardTop100Reward\": "
           "null, \"m_TargetValueBronze\": " + std::to_string(bronze) + ", \"m_TargetValueSilver\": " +
           std::to_string(silver) + ", \"m_BronzeReward\": " + reward("Coins", 250, false) +
           ", \"m_SilverReward\": " + reward("Gems", 5, silverCollected) + ", \"m_GoldReward\": " +
           reward("Coins", 100, false) + ", \"m_IsBronzeComplete\": " + (bronzeComplete ? "true" : "false") +
           ", \"m_IsSilverComplete\": false}";
}

// Wraps event records in the response the server would give. The same text serves as the stored
// copy, since Manager writes it under the cache key.
std::string ChallengeAnswerText(const std::vector<std::string>& events)
{
    std::string list;
    // The separator goes before the second and later records. No events at all gives an empty
    // array, which the merge test tells apart from a null list.
    for (const std::string& event : events)
        list += (list.empty() ? "" : ", ") + event;
    return "{\"$classname\": \"KelnetClient.GrumRally2.Challenge.ChallengeResponse\", \"m_Challenges\": [" + list +
           "]}";
}

class ChallengeManagerTest : public GameSceneTest
{
protected:
    // The transport has to be installed before Manager builds a client, because building one
    // already starts a transfer.
    void SetUp() override
    {
        GameSceneTest::SetUp();
        g_ChallengeNowTicks = System::DateTime(2026, 1, 15, 12, 0, 0).get_Ticks();
        System::DateTime::SetUtcNowSource(&ChallengeNow, nullptr);
        KelnetClient::KelnetTime::set_ServerDeltaMillis(0);
        KelnetClient::KelnetTransport::Install(&transport);
        user = Add<Game::User>("User");
        // The front end's reward screen, which keeps the list a run earned for its page.
        rewardScreen = Add<Game::ChallengeRewardScreen>("Reward");
        OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
        // Sprites and labels are pushed in page order, so badges[0] and counts[0] belong to the
        // main menu and index 1 to the result page. The badge test relies on the two vectors
        // running in step.
        for (const char* page : {"MainMenu", "Result"})
        {
            badges.push_back(AddChild((std::string("ManagedSprite ") + page + " Notifications").c_str(), root)
                                 ->get_gameObject()
                                 ->AddComponent<UiToolkit::UISprite>()
                                 .Get());
            counts.push_back(AddChild((std::string("ManagedLabel ") + page + " Notifications").c_str(), root)
                                 ->get_gameObject()
                                 ->AddComponent<UiToolkit::UILabel>()
                                 .Get());
        }
        ui = AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>().Get();
    }
    // The scene goes first, while the transport, link and client its objects may use still exist.
    // Primary is cleared before the link it points to is destroyed, and the link goes before the
    // client because it was built on a plain pointer to it.
    void TearDown() override
    {
        GameSceneTest::TearDown();
        Network::ConnectivityMonitor::Primary = nullptr;
        link.reset();
        client.reset();
        KelnetClient::KelnetTransport::Install(nullptr);
        System::DateTime::SetUtcNowSource(nullptr, nullptr);
        Game::LocalisationManager::s_Slot = nullptr;
    }
    // The manager after its start, with the backend client when asked (its link online unless said otherwise);
    // held events come from the kept copy.
    ChallengeManager* Manager(bool withClient, const std::vector<std::string>& held = {}, bool backendUp = true)
    {
        // Both settings must be stored before the manager is added, as it reads them when it
        // starts. With no held events neither is written, which is how a test gets a first launch.
        if (!held.empty())
        {
            PlayerPrefs::SetInt(Str(ChallengeManager::HAS_INITIALIZED_LOCAL_CACHE), 1);
            PlayerPrefs::SetString(Str(ChallengeManager::CACHED_EVENT_CHALLENGES_KEY), Str(ChallengeAnswerText(held)));
        }
        if (withClient)
        {
            // Building the client leaves a transfer waiting, and calls.back() depends on that. It
            // is finished here with the single byte '1', then the record is emptied so that a test
            // sees just what is sent afterwards.
            client = std::make_unique<KelnetClient::AuthenticatedKelnetter>(std::vector<std::string>{"node-a:80"});
            transport.calls.back().done({"", {'1'}, {}});
            transport.calls.clear();
            AddGameController("Game");
            GameControllerHooks::SetKelnetter(client.get());
            // With backendUp false the link is still made and set as Primary but stays offline, so
            // a test can bring it up later through the link member.
            link = std::make_unique<Network::KelnetterLink>(client.get(), nullptr);
            if (backendUp)
                link->SetToOnlineMode();
            Network::ConnectivityMonitor::Primary = link.get();
        }
        // The manager is added last and given one step, so whatever it asks for at its start is
        // already in transport.calls when this returns. Tests that count transfers clear the
        // record first.
        ChallengeManager* manager = Add<ChallengeManager>("Challenges");
        Step();
        return manager;
    }
    // Answers the oldest transfer whose body names the request class.
    std::string Answer(const std::string& request, const std::string& response)
    {
        // AnswerOldest takes the response first and the request second, the other way round from
        // this method. It gives back the body that was sent, or an empty text when nothing
        // matched; the failed expectation does not stop the test, so callers must cope with the
        // empty text.
        const std::string sent = transport.AnswerOldest(response, request);
        EXPECT_FALSE(sent.empty()) << "nothing sent for " << request;
        return sent;
    }
    // A challenge from Ann, waiting, to beat her result on the board.
    Friend::FriendChallenge* AnnsChallenge(int64_t id, const char* board, int32_t result)
    {
        // The result is the number the player has to exceed, and the board's name decides which
        // figure of the run is compared with it: the score for "BestScore", the distance for
        // "BestDistance".
        auto* challenge = New<Friend::FriendChallenge>();
        challenge->ChallengeId = id;
        challenge->LeaderboardType = Str(board);
        challenge->Result = result;
        challenge->State = Str("Waiting");
        challenge->Challenger = New<KelnetClient::UserAccount::Common::BasicSocialUserInformation>();
        challenge->Challenger->DisplayName = Str("Ann");
        return challenge;
    }
    // Joins the IDs in list order, so one comparison with "1 2 3" catches a lost record, a
    // duplicate and a changed order alike.
    std::string Ids(ChallengeManager* manager)
    {
        std::string ids;
        for (int32_t i = 0; i < manager->get_EventChallenges()->get_Count(); ++i)
            ids += (ids.empty() ? "" : " ") + std::to_string(manager->get_EventChallenges()->get_Item(i)->m_ChallengeID);
        return ids;
    }
    // The index is a position in the held list and not a challenge ID: event 9 held alone is at
    // index 0. The list's declared element type is not the event type, hence the cast by way of
    // the object type.
    Wire::KelnetEventChallenge* Event(ChallengeManager* manager, int index)
    {
        return ScriptRuntime::As<Wire::KelnetEventChallenge>(
            reinterpret_cast<System::Object*>(manager->get_EventChallenges()->get_Item(index)));
    }
    // A key that was never written and one holding an empty text both read as "", so a check
    // against "" means that nothing of use is stored.
    std::string Setting(const char* key) { return PlayerPrefs::GetString(Str(key), Str(""))->ToUtf8(); }
    // Installs a text manager holding just these entries. Each call makes a new table and replaces
    // the one in the slot, so texts from an earlier call are gone. The component is added inactive
    // and its table is filled by hand.
    void Localise(std::initializer_list<std::pair<const char*, const char*>> texts)
    {
        auto* manager = InstanceOf<Game::LocalisationManager>(
            AddInactive("Texts", ScriptRuntime::ClassOf<Game::LocalisationManager>()));
        manager->m_TextList = New<System::Collections::Generic::Dictionary<String*, String*>>();
        for (auto [key, text] : texts)
            manager->m_TextList->set_Item(Str(key), Str(text));
        Game::LocalisationManager::s_Slot = reinterpret_cast<System::Object*>(manager);
    }
    // The run's record, which the game controller keeps: one is added when the test has none.
    Game::RunResult& Result()
    {
        // Manager adds a controller when it builds a client, but not otherwise, so a test without
        // a client gets one here on first use. The reference is to the controller's own record,
        // and writing to it changes what the manager reads.
        if (!Game::GetRunResult())
            AddGameController("Game");
        return *Game::GetRunResult();
    }
    // Plays a finished run from both sides: the figures in the run's record and the per-character
    // statistics, under keys such as "Coins_Grum". The manager must exist already, because the
    // statistics are reached through its instance.
    void Run(int coins, int distance, int grind, int score, const char* character = "Grum")
    {
        // The record's fields run score, coins, a zero, distance, which is not the order of this
        // method's parameters. Grinding has no place in it and is set on the UI instead.
        Result() = Game::RunResult{score, coins, 0, distance};
        ui->m_GrindDistance = grind;
        Game::ChallengeStats* stats = ChallengeManager::get_Instance()->get_Stats();
        stats->AddToStats(Str(std::string("Coins_") + character), coins);
        stats->AddToStats(Str(std::string("Distance_") + character), distance);
        stats->AddToStats(Str(std::string("Grind_") + character), grind);
        stats->AddToStats(Str(std::string("Score_") + character), score);
    }

    // Declared ahead of the client and the link, so it outlives them even if TearDown did not run
    // to its end.
    RecordingKelnetTransport transport;
    // Null unless the test asked Manager for a client. The link and the game controller are handed
    // plain pointers to it, so this member must keep it alive while they are in use.
    std::unique_ptr<KelnetClient::AuthenticatedKelnetter> client;
    std::unique_ptr<Network::KelnetterLink> link;
    Game::User* user = nullptr;
    Game::UI* ui = nullptr;
    // Holds one entry per page, at the same index as the page's label in counts.
    std::vector<UiToolkit::UISprite*> badges;
    std::vector<UiToolkit::UILabel*> counts;
    Game::ChallengeRewardScreen* rewardScreen = nullptr;
    // The summaries of the rewards the reward screen was last handed; none once forgotten.
    std::vector<std::string> Displayed()
    {
        std::vector<std::string> summaries;
        // The list is tested for null on each pass, so a forgotten list gives an empty result. A
        // list that was handed over empty reads the same.
        for (int32_t i = 0; rewardScreen->m_Rewards && i < rewardScreen->m_Rewards->get_Count(); ++i)
            summaries.push_back(rewardScreen->m_Rewards->get_Item(i)->m_ChallengeSummary->ToUtf8());
        return summaries;
    }
    // Call this before a check whose outcome matters, or a list left from an earlier check would
    // pass for a new one.
    void ForgetDisplayed() { rewardScreen->m_Rewards = nullptr; }
};

// A fetch replaces held records by ID but keeps what the player earned; duplicates, empty and missing lists and
// errors change nothing else, and the callback always hears the list held.
TEST_F(ChallengeManagerTest, MergeKeepsThePlayersProgress)
{
    // Event 1 starts with two different marks, a completed bronze tier and a collected silver
    // reward, so that the merge is tested on each kind separately.
    ChallengeManager* manager =
        Manager(true, {ChallengeEventText(1, "Coins", "Any", 10, 20, 30, "2026/01/01 00:00", "2026/02/01 00:00",
                                          "bronze-complete silver-collected"),
                       ChallengeEventText(2, "Score", "Any", 1, 2, 3)});
    // No answer has arrived yet, so this list can come from the stored copy alone.
    EXPECT_EQ(Ids(manager), "1 2");
    Answer("GetFriendChallenges", "{\"$classname\": \"KelnetClient.GrumRally2.FriendChallenge."
                                  "GetFriendChallengesResponse\", \"FriendChallenges\": []}");
    Answer("EventChallengeRequest", ChallengeAnswerText({ChallengeEventText(1, "Coins", "Any", 11, 21, 31,
                                                                            "2026/01/02 00:00", "2026/03/01 00:00"),
                                                         ChallengeEventText(3, "Distance", "Any", 1, 2, 3)}));
    // The answer leaves out event 2, and it is still held: a fetch adds and replaces but does not
    // remove. Event 3 is new and goes to the end.
    EXPECT_EQ(Ids(manager), "1 2 3");
    // Targets and dates come from the server: bronze goes from 10 to 11 and the end moves to
    // March. The marks come from the held record, although the answer says false for them. The
    // last two checks show that a mark the player had not earned is not set by the merge.
    Wire::KelnetEventChallenge* merged = Event(manager, 0);
    EXPECT_EQ(merged->m_TargetValueBronze, 11);
    EXPECT_EQ(merged->m_EndDate->ToUtf8(), "2026/03/01 00:00");
    EXPECT_TRUE(merged->m_IsBronzeComplete);
    EXPECT_TRUE(merged->m_SilverReward->m_IsCollected);
    EXPECT_FALSE(merged->m_BronzeReward->m_IsCollected);
    EXPECT_FALSE(merged->m_IsSilverComplete);
    // Event 3 was in the answer alone, so finding it here proves that the merged list was stored
    // again.
    const std::string cached = Setting(ChallengeManager::CACHED_EVENT_CHALLENGES_KEY);
    EXPECT_NE(cached.find("\"m_ChallengeID\": 3"), std::string::npos);

    int heard = 0;
    auto* callback = System::Action<ChallengeManager::ChallengeList*>::FromLambda(
        [&heard](ChallengeManager::ChallengeList* list) { heard = list->get_Count(); });
    // The same ID twice: the second record inherits what the first had just inherited.
    manager->RequestEventChallenges(callback);
    // Both records have ID 1, and the later one wins with a bronze target of 13. The list stays at
    // three entries, and the bronze mark survives two replacements in a row.
    Answer("EventChallengeRequest", ChallengeAnswerText({ChallengeEventText(1, "Coins", "Any", 12, 22, 32),
                                                         ChallengeEventText(1, "Coins", "Any", 13, 23, 33)}));
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(Event(manager, 0)->m_TargetValueBronze, 13);
    EXPECT_TRUE(Event(manager, 0)->m_IsBronzeComplete);

    // With the key deleted, the next answers reveal whether they store anything. A null list
    // leaves the setting absent, while an empty list writes the held events back; neither changes
    // what is held.
    PlayerPrefs::DeleteKey(Str(ChallengeManager::CACHED_EVENT_CHALLENGES_KEY));
    heard = 0;
    manager->RequestEventChallenges(callback);
    Answer("EventChallengeRequest", "{\"$classname\": \"KelnetClient.GrumRally2.Challenge.ChallengeResponse\", "
                                    "\"m_Challenges\": null}");
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(Setting(ChallengeManager::CACHED_EVENT_CHALLENGES_KEY), "");
    manager->RequestEventChallenges(callback);
    Answer("EventChallengeRequest", ChallengeAnswerText({}));
    EXPECT_EQ(Ids(manager), "1 2 3");
    EXPECT_NE(Setting(ChallengeManager::CACHED_EVENT_CHALLENGES_KEY), "");
    // Set back to zero so that the 3 below must come from this request. An error answer still runs
    // the callback, so a caller waiting for it is not left hanging.
    heard = 0;
    manager->RequestEventChallenges(callback);
    Answer("EventChallengeRequest", "{\"$classname\": \"KelnetClient.KelnetError\", \"message\": \"down\"}");
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(Ids(manager), "1 2 3");
}

// Before the backend client is known nothing is sent and the held list is the answer.
TEST_F(ChallengeManagerTest, WithoutClientAnswersAtOnce)
{
    // No step and no answer comes between the request and the checks, so the callback has to run
    // inside the call itself. Starting from -1 tells a callback that never ran from one given an
    // empty list.
    ChallengeManager* manager = Manager(false, {ChallengeEventText(4, "Coins", "Any", 1, 2, 3)});
    int heard = -1;
    manager->RequestEventChallenges(System::Action<ChallengeManager::ChallengeList*>::FromLambda(
        [&heard](ChallengeManager::ChallengeList* list) { heard = list->get_Count(); }));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(transport.calls.empty());
}

// The fetch waits for the backend's link, not the device's route: with the backend down at start nothing is
// sent (a request then would fail and never be made again that launch); once the link comes up the events are
// asked for, once.
TEST_F(ChallengeManagerTest, FetchesOnceTheBackendLinkComesUp)
{
    LogCapture quiet;
    // The client exists here and just its link is offline, which sets this case apart from having
    // no client. Manager empties the record before the manager's first step, so anything sent at
    // the start would show below.
    Manager(true, {}, false);
    Step(3);
    EXPECT_TRUE(transport.calls.empty());
    link->SetToOnlineMode();
    // Counts transfers by the class named in the body, so other requests sent when the link comes
    // up do not disturb the count.
    const auto sent = [this](const char* request) {
        int count = 0;
        for (const auto& call : transport.calls)
            count += call.body.find(request) != std::string::npos;
        return count;
    };
    Step(3);
    EXPECT_EQ(sent("EventChallengeRequest"), 1);
    // The request is still unanswered during these steps, so waiting for a reply must not lead to
    // a second one.
    Step(3);
    EXPECT_EQ(sent("EventChallengeRequest"), 1);
}

// First launch marks the cache initialised even without the shipped file, and starts the statistics at once.
TEST_F(ChallengeManagerTest, FirstLaunchAndStatisticsStore)
{
    // Nothing is held, so neither the flag nor a stored list exists before the manager starts.
    Manager(false);
    EXPECT_EQ(PlayerPrefs::GetInt(Str(ChallengeManager::HAS_INITIALIZED_LOCAL_CACHE)), 1);
    EXPECT_EQ(Setting("ChallengeStatsData"), "{\"DAILY\":{\"_cacheForce\":1}}");
    Game::ChallengeStats* stats = ChallengeManager::get_Instance()->get_Stats();
    // A bucket without a matching key and a bucket that does not exist both answer -1, which keeps
    // "no value" apart from a total of 0.
    EXPECT_EQ(stats->GetTotalStatValueForKeysContaining(Str("DAILY"), Str("Coins")), -1);
    EXPECT_EQ(stats->GetStatsValue(Str("17"), Str("Coins_Grum")), -1);
    // Removing an ID that has no bucket does nothing. After the daily bucket is removed the stored
    // text is the same as before, so a caller can count on that bucket being there.
    stats->RemoveChallenge(Str("17"));
    stats->RemoveChallenge(Str("DAILY"));
    EXPECT_EQ(Setting("ChallengeStatsData"), "{\"DAILY\":{\"_cacheForce\":1}}");
}

// A stored text the store never writes used to fail every start; it is replaced with a fresh set and a line.
TEST_F(ChallengeManagerTest, CorruptStatisticsStartAgain)
{
    // Covers a bucket that is a number, an array at the top, a text where a number belongs, a
    // number above the 32-bit limit of 2147483647, and text that is not JSON. Each must end in the
    // same fresh set, with no exception leaving the constructor.
    for (const char* corrupt : {"{\"DAILY\": 5}", "[1, 2]", "{\"DAILY\": {\"Coins_Grum\": \"x\"}}",
                                "{\"DAILY\": {\"Coins_Grum\": 99999999999}}", "not json"})
    {
        PlayerPrefs::SetString(Str("ChallengeStatsData"), Str(corrupt));
        LogCapture log;
        // The statistics read their stored text while being built, so no manager is needed and the
        // bad text must be in place beforehand.
        Game::ChallengeStats* stats = New<Game::ChallengeStats>();
        EXPECT_EQ(stats->GetStatsValue(Str("DAILY"), Str("_cacheForce")), 1) << corrupt;
        EXPECT_EQ(Setting("ChallengeStatsData"), "{\"DAILY\":{\"_cacheForce\":1}}") << corrupt;
        EXPECT_TRUE(log.Contains("The stored challenge statistics cannot be read; they start again.")) << corrupt;
    }
}

// A run feeds the daily bucket and running events only, storing the whole set once per addition.
TEST_F(ChallengeManagerTest, RunFeedsDailyAndRunningEvents)
{
    // Event 17 runs from 1 January to 1 February and so includes the test's 15 January. Event 18
    // starts on the 20th and must get no bucket at all, not even an empty one.
    Manager(false, {ChallengeEventText(17, "Coins", "Any", 1, 2, 3),
                    ChallengeEventText(18, "Coins", "Any", 1, 2, 3, "2026/01/20 00:00", "2026/02/01 00:00")});
    // Begins after the manager has started, so that warnings logged during the start are not
    // counted below.
    LogCapture log;
    Run(120, 900, 30, 5000);
    Game::ChallengeStats* stats = ChallengeManager::get_Instance()->get_Stats();
    for (const char* key : {"DAILY", "17"})
    {
        EXPECT_EQ(stats->GetStatsValue(Str(key), Str("Coins_Grum")), 120) << key;
        EXPECT_EQ(stats->GetStatsValue(Str(key), Str("Distance_Grum")), 900) << key;
        EXPECT_EQ(stats->GetStatsValue(Str(key), Str("Score_Grum")), 5000) << key;
    }
    EXPECT_EQ(stats->_GetChallengeStats(Str("18")), nullptr);
    // Run adds four statistics, and each goes to two buckets, DAILY and 17, with one warning per
    // addition: 4 times 2 is 8. The rfind from position 0 tests that a line begins with the
    // prefix.
    const std::vector<std::string> warnings = log.Warnings();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.rfind("STATS CACHE:\n", 0) == 0; }),
              8);
}

// Tiers are tested in order and each earned once; a character condition counts that character only.
TEST_F(ChallengeManagerTest, TiersEarnedOnce)
{
    // The event's character condition, then the tiers expected from the first check and from the
    // second.
    struct Case
    {
        const char* character;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // With "Any" the first check sees 150 + 100 = 250 coins, enough for 100 and 200 but not 300;
    // another 50 makes exactly 300, and reaching a target is enough for gold. With "Grumlina" just
    // her 100 count, which meets bronze exactly, and the later 50 for Grum change nothing.
    for (const Case& c : {Case{"Any", {"Bronze", "Silver"}, {"Gold"}}, Case{"Grumlina", {"Bronze"}, {}}})
    {
        // Both cases use event 5, so its statistics and marks from the first case must go before
        // the second begins.
        PlayerPrefs::DeleteAll();
        Localise({{"ChallengeSummary_Coins", "Coins #"}});
        ChallengeManager* manager = Manager(false, {ChallengeEventText(5, "Coins", c.character, 100, 200, 300)});
        Game::ChallengeStats* stats = manager->get_Stats();
        stats->AddToStats(Str("5"), Str("Coins_Grum"), 150);
        stats->AddToStats(Str("5"), Str("Coins_Grumlina"), 100);
        ForgetDisplayed();
        // The check must clear this. It is not set again before the second check, which hands over
        // gold all the same, so the flag does not decide whether a tier is earned.
        manager->m_CanShowRewards = true;
        manager->CheckStatsForRewards();
        std::vector<std::string> expected;
        for (const std::string& tier : c.first)
            expected.push_back(tier == "Bronze" ? "Coins 100" : tier == "Silver" ? "Coins 200" : "Coins 300");
        EXPECT_EQ(Displayed(), expected) << c.character;
        EXPECT_FALSE(manager->m_CanShowRewards);
        stats->AddToStats(Str("5"), Str("Coins_Grum"), 50);
        ForgetDisplayed();
        manager->CheckStatsForRewards();
        // Gold is the one tier this expects from a second check. A new case that earns another
        // tier there needs this line changed as well.
        EXPECT_EQ(Displayed(), c.second.empty() ? std::vector<std::string>{} : std::vector<std::string>{"Coins 300"})
            << c.character;
        // Each case adds its own manager, so the old one is destroyed at once to keep two from
        // being alive together.
        OrrinEngine::Object::DestroyImmediate(manager->get_gameObject().Get());
    }
}

// A friend challenge is won only above the challenger's result; either way the result goes to the server.
TEST_F(ChallengeManagerTest, FriendChallengeSettles)
{
    Localise({{"Challenge_Beat", "Beat"}, {"Challenge_ByBeatingScore", "By score"},
              {"Challenge_FriendsFailedScore", "# stays ahead"}});
    ChallengeManager* manager = Manager(true);
    // Drops the requests sent at the manager's start, leaving the settling requests as the ones to
    // answer.
    transport.calls.clear();
    // 5000 equals Ann's result and counts as a loss; 5001 is the smallest score that wins.
    for (int score : {5000, 5001})
    {
        // A new challenge is needed for each score, because settling changes its state and a
        // settled one is not settled again. It is made active directly, without going through
        // AttemptFriendChallenge and the request that sends.
        Friend::FriendChallenge* challenge = AnnsChallenge(77, "BestScore", 5000);
        manager->m_ActiveFriendChallenge = challenge;
        Result().m_Score = score;
        ForgetDisplayed();
        manager->CheckStatsForRewards();
        EXPECT_EQ(challenge->State->ToUtf8(), "Attempted");
        const std::string sent = Answer("CompleteFriendChallenge", "{\"$classname\": \"KelnetClient.KelnetResponse\"}");
        // The score sent is the player's. In the first round it equals Ann's 5000, so it is the
        // 5001 round that shows whose result goes out.
        EXPECT_NE(sent.find("\"Result\": " + std::to_string(score)), std::string::npos) << sent;
        // A loss hands no reward to the screen, though a text for it is present in the table.
        EXPECT_EQ(Displayed(), score > 5000 ? std::vector<std::string>{"By score"} : std::vector<std::string>{});
    }
}

// Taking a challenge up makes it the run's and tells the server; its run settles it, and the runs after it do not
// settle it again, while it stays the active one for the reward's page.
TEST_F(ChallengeManagerTest, AFriendChallengeTakenUpIsSettledOnce)
{
    Localise({{"Challenge_Beat", "Beat"}, {"Challenge_ByBeatingDistance", "By distance"}});
    ChallengeManager* manager = Manager(true);
    transport.calls.clear();
    Friend::FriendChallenge* challenge = AnnsChallenge(78, "BestDistance", 20);
    // Here the challenge is taken up through the manager, which makes it active and names its ID
    // to the server.
    manager->AttemptFriendChallenge(challenge);
    EXPECT_EQ(manager->get_ActiveFriendChallenge(), challenge);
    const std::string attempt = Answer("AttemptFriendChallenge", "{\"$classname\": \"KelnetClient.KelnetResponse\"}");
    EXPECT_NE(attempt.find("\"ChallengeId\": 78"), std::string::npos) << attempt;

    // The board is BestDistance, so the run's 120 is compared with Ann's 20 and wins while the
    // score plays no part.
    Result().m_Distance = 120;
    ForgetDisplayed();
    manager->CheckStatsForRewards();
    EXPECT_EQ(Displayed(), std::vector<std::string>{"By distance"});
    Answer("CompleteFriendChallenge", "{\"$classname\": \"KelnetClient.KelnetResponse\"}");
    // The run's distance is still 120 and would win again, so an empty record and an empty list
    // after the second check show that the settled state is what stops it.
    transport.calls.clear();
    ForgetDisplayed();
    manager->CheckStatsForRewards();
    EXPECT_TRUE(Displayed().empty());
    EXPECT_TRUE(transport.calls.empty());
    EXPECT_EQ(manager->get_ActiveFriendChallenge(), challenge);
}

// A reward raises its setting, the awards hear the grant as coins from a challenge, and the reward is marked
// collected; the manager does not look at that mark, so a second call grants again.
TEST_F(ChallengeManagerTest, RewardIsGrantedAndMarkedCollected)
{
    auto* definition = New<Game::AwardData>();
    definition->identifier = Str("ChallengeCoins");
    definition->textTitle = Str("ChallengeCoins");
    definition->conditionType = Game::eAwardConditionType::CollectXOfPickupY;
    // Three levels at 1000, 2000 and 3000 coins, limited to coins that come from challenges. The
    // 250 granted below is under the first level, so the counter can be read as a plain sum.
    for (int32_t level = 0; level < 3; ++level)
    {
        auto* condition = New<Game::AwardCondition>();
        condition->paramX = 1000 * (level + 1);
        condition->paramY = int32_t(Game::ePickups::Coin);
        condition->paramZ = int32_t(Game::eAwardCollectType::Challenge);
        (*definition->conditions)[level] = condition;
    }
    auto* awards = Add<Game::AwardManager>("Awards");
    awards->rewards = ScriptRuntime::ArrayOf<int32_t>::New(3);
    awards->awardData = New<System::Collections::Generic::List<Game::AwardData*>>();
    awards->awardData->Add(definition);
    // Load comes after the definition is in place, since the one model checked below stands for
    // it.
    awards->Load();
    ChallengeManager* manager = Manager(false);
    auto* reward = New<Wire::KelnetChallengeReward>();
    reward->m_RewardType = Str("Coins");
    reward->m_RewardValue = 250;
    // Starts from 10 so that adding can be told from overwriting: one grant gives 260 and the
    // second 510.
    PlayerPrefs::SetInt(Str("Currency_Coins"), 10);
    manager->CollectReward(reward);
    EXPECT_EQ(PlayerPrefs::GetInt(Str("Currency_Coins")), 260);
    EXPECT_TRUE(reward->m_IsCollected);
    ASSERT_EQ(awards->awardModels->get_Count(), 1);
    EXPECT_EQ(awards->awardModels->get_Item(0)->counterA, 250);
    // Whether a reward is still due is the caller's to decide: a second call grants again.
    manager->CollectReward(reward);
    EXPECT_EQ(PlayerPrefs::GetInt(Str("Currency_Coins")), 510);
    // The reward belongs to no held event, yet the events are stored all the same: collecting
    // writes the cache whichever reward it is given.
    EXPECT_NE(Setting(ChallengeManager::CACHED_EVENT_CHALLENGES_KEY), "");
    // An unknown reward type throws before the mark is set, so the reward stays uncollected.
    auto* unknown = New<Wire::KelnetChallengeReward>();
    unknown->m_RewardType = Str("Hats");
    EXPECT_THROW(manager->CollectReward(unknown), ScriptRuntime::ScriptException);
    EXPECT_FALSE(unknown->m_IsCollected);
}

// Summary texts: localised for the three counted goals, literal for the rest, tiers replacing "#".
TEST_F(ChallengeManagerTest, Summaries)
{
    Localise({{"ChallengeSummary_Score", "Score # points"}, {"Condition_SingleRun", "In one run"},
              {"Condition_Character", "as #"}});
    // Tiers 0, 1 and 2 stand for bronze, silver and gold, with targets 500, 600 and 700 here. A
    // tier of 3 is out of range and leaves the "#" in the text, while leaving the tier out shows
    // the gold target.
    ChallengeManager* manager = Manager(false, {ChallengeEventText(8, "Score", "Grum", 500, 600, 700)});
    Wire::KelnetEventChallenge* event = Event(manager, 0);
    EXPECT_EQ(manager->GetSummary(event, 0)->ToUtf8(), "Score 500 points");
    EXPECT_EQ(manager->GetSummary(event, 2)->ToUtf8(), "Score 700 points");
    EXPECT_EQ(manager->GetSummary(event, 3)->ToUtf8(), "Score # points");
    EXPECT_EQ(manager->GetSummary(event)->ToUtf8(), "Score 700 points");
    // The conditions follow the event's own summary after a full stop and are joined by commas,
    // the single run first. The second argument decides whether the character is mentioned; "Any"
    // adds nothing even when it is true.
    event->m_InSingleRun = true;
    EXPECT_EQ(manager->GetConditionalEventSummary(event, true)->ToUtf8(), "Gather. In one run, as Grum");
    EXPECT_EQ(manager->GetConditionalEventSummary(event, false)->ToUtf8(), "Gather. In one run");
    event->m_Character = Str("Any");
    EXPECT_EQ(manager->GetConditionalEventSummary(event, true)->ToUtf8(), "Gather. In one run");
    // A name that matches no character gives -1, so a caller must test the result before using it
    // as an index.
    event->m_Character = Str("Nobody");
    EXPECT_EQ(manager->GetChallengeCharacter(event), -1);
    // These two goals give fixed texts that take no target and are not looked up in the table.
    for (auto [goal, text] : {std::pair{"Grind", "NEED_GRIND_SUMMAY"}, std::pair{"Obstacles", "NEED_OBSTACLE_SUMMAY"}})
    {
        event->m_GoalType = Str(goal);
        EXPECT_EQ(manager->GetSummary(event, 0)->ToUtf8(), text);
    }
}

// The best value per event is kept; a lower one is sent only when forced.
TEST_F(ChallengeManagerTest, LeaderboardEntries)
{
    ChallengeManager* manager = Manager(true, {ChallengeEventText(9, "Score", "Any", 1, 2, 3)});
    transport.calls.clear();
    Wire::KelnetEventChallenge* event = Event(manager, 0);
    // The key ends in the event's ID, so each event keeps a best value of its own.
    PlayerPrefs::SetInt(Str("Challenge_Best_9"), 500);
    manager->SubmitEntryToChallengeLeaderboard(event, 400, false);
    EXPECT_EQ(PlayerPrefs::GetInt(Str("Challenge_Best_9")), 500);
    EXPECT_TRUE(transport.calls.empty());
    // Forcing stores the lower value as well as sending it, so the best drops from 500 to 400 and
    // later entries are measured against 400.
    manager->SubmitEntryToChallengeLeaderboard(event, 400, true);
    EXPECT_EQ(PlayerPrefs::GetInt(Str("Challenge_Best_9")), 400);
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_NE(transport.calls[0].body.find("\"ChallengeId\": 9"), std::string::npos);
    transport.calls.clear();
    // A run with a score of zero sends no leaderboard entry from the ordinary check. Zero is also
    // below the stored 400, so this does not tell the two reasons apart.
    Result().m_Score = 0;
    manager->CheckStatsForRewards();
    EXPECT_TRUE(transport.calls.empty());
}

// Challenged friends are kept per board until the next run starts.
TEST_F(ChallengeManagerTest, ChallengedFriendsPerBoard)
{
    using Board = KelnetClient::GrumRally2::Leaderboard::LeaderboardType;
    // The record is kept by board and friend together, so challenging ann on the score board
    // leaves her free on the coins board. ResetSingleRunStats is what clears it.
    ChallengeManager* manager = Manager(false);
    EXPECT_FALSE(manager->HasUserAlreadyBeenChallenged(Board::BestScore, Str("ann")));
    manager->AddUserAsChallenged(Board::BestScore, Str("ann"));
    EXPECT_TRUE(manager->HasUserAlreadyBeenChallenged(Board::BestScore, Str("ann")));
    EXPECT_FALSE(manager->HasUserAlreadyBeenChallenged(Board::BestCoins, Str("ann")));
    manager->ResetSingleRunStats();
    EXPECT_FALSE(manager->HasUserAlreadyBeenChallenged(Board::BestScore, Str("ann")));
}

// The badges count the events that have ended, an end exactly now included; none hides them.
TEST_F(ChallengeManagerTest, BadgesCountEndedEvents)
{
    // Three ends around the test's noon: a minute before, exactly then and a minute after. The
    // first two count as ended, hence the "2" on both pages.
    ChallengeManager* manager =
        Manager(false, {ChallengeEventText(1, "Coins", "Any", 1, 2, 3, "2026/01/01 00:00", "2026/01/15 11:59"),
                        ChallengeEventText(2, "Coins", "Any", 1, 2, 3, "2026/01/01 00:00", "2026/01/15 12:00"),
                        ChallengeEventText(3, "Coins", "Any", 1, 2, 3, "2026/01/01 00:00", "2026/01/15 12:01")});
    manager->UpdateAlertValue(0);
    for (size_t page = 0; page < badges.size(); ++page)
    {
        EXPECT_TRUE(badges[page]->get_gameObject()->get_activeSelf()) << page;
        EXPECT_EQ(counts[page]->get_text()->ToUtf8(), "2") << page;
    }
    // Moving the clock back to 10 January puts every end in the future. The same held events then
    // count as none, so the badges must be hidden again and not just left as they were.
    g_ChallengeNowTicks = System::DateTime(2026, 1, 10).get_Ticks();
    manager->UpdateAlertValue(0);
    for (UiToolkit::UISprite* badge : badges)
        EXPECT_FALSE(badge->get_gameObject()->get_activeSelf());
}

}
