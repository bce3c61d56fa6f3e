#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Runs/TrackSeams.h"
#include "Tests/Support/LocalBackendProcess.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Runs/HeroRunFixture.h"

namespace
{
const std::string kHeroRunInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/lanes.input";
const std::string kSaveMeInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/save-me.input";
const std::string kStoreInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/store.input";
const std::string kShowroomInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/showroom.input";
const std::string kMissionsInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/missions.input";
const std::string kMissionsPageInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/missions-page.input";
const std::string kAwardsPageInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/awards-page.input";
const std::string kHuntPageInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/hunt-page.input";
// 12 March 2026, 09:30: the weekly hunt's second week, two days and a half before it ends.
const char* const kHuntSecondWeek = "--start-time 1773307800";
// Players past the tutorial whom the menu's pages are shown to: one with 5000 coins for the missions page, the
// store's and the showroom's shoppers, one whose first award waits at its second level, one in the weekly hunt's
// second week who finished the first.
const char* const kPastTutorial = "i\tTutorialComplete\t1\n";
const char* const kMissionsSeed = "i\tCurrency_Coins\t5000\ni\tTutorialComplete\t1\n";
const char* const kStoreSeed = "i\tCurrency_Coins\t5000\ni\tCurrency_Gems\t10\ni\tTutorialComplete\t1\n";
const char* const kShowroomSeed = "i\tCurrency_Coins\t6000\ni\tTutorialComplete\t1\n";
// The showroom's run after 420 frames, and the gift badges' after 585: they move with the content.
const char* const kShowroomHash = "311f8dffc5eda9e2d1fcb8b9dbf28e1d";
const char* const kGiftBadgesHash = "57c3a63f415dd601c2ff59aec1d32914";
const char* const kAwardsSeed =
    "i\tTutorialComplete\t1\ns\tAwardsData_CoinMaster\t{\"level\":1,\"a\":2500,\"b\":0,\"state\":1}\n";
const char* const kHuntSeed = "i\tTutorialComplete\t1\ni\tHuntCount1\t20\ni\tHuntCount2\t7\n";
const std::string kSettingsPageInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/settings-page.input";
const std::string kDailyPageInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/daily-page.input";
const std::string kDailyWordInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/daily-word.input";
// 12 January 2026, 00:00.
const char* const kDailyWordDay = "--start-time 1768176000";
// Three seconds into that day: a track whose lane blocks at 81, 251 and 401 m each hold a letter the run reaches.
const char* const kDailyWordRunStart = "--start-time 1768176003";
// A player past the tutorial and the hero's own word, who completed yesterday's word (day 11), with no start boost
// in stock (the runs close the intro's video at once): a boosted start flies over the first letter.
const std::string kWordDoneYesterday =
    "i\tTutorialComplete\t1\ni\tUnlockedGrum\t1\ni\tLetterPickupDay\t11\n"
    "i\tDailyChallengeComplete\t1\ni\tDailyChallenge_CurrentIndex\t0\ni\tBoost_BoostStart\t0\n";
// Offline, the day's word is the kept answer, "RUN" for day 12, and the streak goes on to its second prize, 500 coins.
const std::string kDailyWordPlayer = kWordDoneYesterday +
    "s\tActiveDailyChallenge\t{\"$classname\": \"KelnetClient.GrumRally2.DailyChallenge.DailyChallengeResponse\", "
    "\"DayOfYear\": 12, \"DailyWord\": \"RUN\"}\n"
    // A coin event for any hero running all month, kept from the backend's last list: 100, 200 and 300 coins earn
    // 250 coins, 5 gems and 100 coins.
    "i\tCache_HasChallengeCacheInitialzed\t1\n"
    "s\tCache_EventChallenges\t{\"$classname\": \"KelnetClient.GrumRally2.Challenge.ChallengeResponse\", \"m_Challenges\": "
    "[{\"$classname\": \"KelnetClient.GrumRally2.Challenge.KelnetEventChallenge\", \"m_ChallengeID\": 17, "
    "\"m_GoalType\": \"Coins\", \"m_TargetValue\": 300, \"m_IsComplete\": false, \"m_InSingleRun\": false, "
    "\"m_Character\": \"Any\", \"m_StartDate\": \"2026/01/01 00:00\", \"m_EndDate\": \"2026/02/01 00:00\", "
    "\"m_ChallengeName\": \"Coin week\", \"m_ChallengeSummary\": \"Gather coins\", \"m_ImageURL\": \"\", "
    "\"m_LeaderboardTop1Reward\": null, \"m_LeaderboardTop10Reward\": null, \"m_LeaderboardTop100Reward\": null, "
    "\"m_TargetValueBronze\": 100, \"m_TargetValueSilver\": 200, "
    "\"m_BronzeReward\": {\"$classname\": \"KelnetClient.GrumRally2.Challenge.KelnetChallengeReward\", "
    "\"m_RewardType\": \"Coins\", \"m_RewardValue\": 250, \"m_IsCollected\": false}, "
    "\"m_SilverReward\": {\"$classname\": \"KelnetClient.GrumRally2.Challenge.KelnetChallengeReward\", "
    "\"m_RewardType\": \"Gems\", \"m_RewardValue\": 5, \"m_IsCollected\": false}, "
    "\"m_GoldReward\": {\"$classname\": \"KelnetClient.GrumRally2.Challenge.KelnetChallengeReward\", "
    "\"m_RewardType\": \"Coins\", \"m_RewardValue\": 100, \"m_IsCollected\": false}, "
    "\"m_IsBronzeComplete\": false, \"m_IsSilverComplete\": false}]}\n";
const std::string kDailyEventInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/daily-event.input";
const std::string kChallengesPageInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/challenges-page.input";
const std::string kLeaderboardsPageInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/leaderboards-page.input";
const std::string kLeaderboardsTabsInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/leaderboards-tabs.input";
const std::string kRunsFolder = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/";
// Runs about something other than the start boosts: with no start boost in stock (a first launch grants 3) and no
// video to be had, the intro boosts nothing and no video pauses the run.
const std::string kNoVideo = " --ads '" + kRunsFolder + "no-video.ads'";
// A kept ad priority list as the game stores it, whose start-boost sector has no provider: the continue offer's
// videos are there, the start boost's are not.
const std::string kNoStartBoostVideo =
    "s\tCachedAdvertPriorityList\t{\"$classname\": \"KelnetClient.AdPriority.AdPriority.GetAdPriorityResponse\","
    "\\r\\n\"AllProviders\": [\"AdMob\",\"Vungle\"],\\r\\n\"Sectors\": ["
    "{\"$classname\": \"KelnetClient.AdPriority.AdPriority.AdSector\",\\r\\n\"Name\": \"GeneralInterstitial\","
    "\\r\\n\"_providers\": [\"AdMob\"]},"
    "{\"$classname\": \"KelnetClient.AdPriority.AdPriority.AdSector\",\\r\\n\"Name\": \"SaveMe\","
    "\\r\\n\"_providers\": [\"Vungle\"]},"
    "{\"$classname\": \"KelnetClient.AdPriority.AdPriority.AdSector\",\\r\\n\"Name\": \"MenuRewards\","
    "\\r\\n\"_providers\": [\"Vungle\"]},"
    "{\"$classname\": \"KelnetClient.AdPriority.AdPriority.AdSector\",\\r\\n\"Name\": \"StartBoost\","
    "\\r\\n\"_providers\": []}],\\r\\n\"VideoReward\": 5,\\r\\n\"AdFlags\": \"AD_COOLDOWN=120\"}\n";
// A start whose first piece after the start piece and a spacer is the S bend, with its train and barrel.
const char* const kBendRunStart = "--start-time 1767225645";
// The longer runs stand in suites of their own, so that the test runner plays them side by side. None of them
// plays a run's replay, so the frames its recording keeps go undrawn.
class HeroRunScreensTest : public HeroRunTest
{
protected:
    HeroRunScreensTest() { undrawnRecording = true; }
    void SetUp() override { SetUpOnTheBuildsData(); }
};

class HeroRunLongRunTest : public HeroRunTest
{
protected:
    HeroRunLongRunTest() { undrawnRecording = true; }
    void SetUp() override { SetUpOnTheBuildsData(); }
};

struct HeroRunMetalPages
{
    const std::string* input;
    const char* seed;
    const char* more;
    std::vector<std::pair<int, std::string>> shots;
};

// Each screen of the game is the full 3D scene (with particles on the menu and in the intro) under the GUI, so
// the first level's rule holds on Metal: at most 1% of the pixels beyond 2 of the OpenGL ES 3 picture.
class HeroRunMetalScreensTest : public HeroRunTest
{
protected:
    HeroRunMetalScreensTest() { undrawnRecording = true; }
    void SetUp() override { SetUpOnTheBuildsData(); }
    void ExpectMetalPages(std::initializer_list<HeroRunMetalPages> runs)
    {
        for (const auto& run : runs)
        {
            const std::string profile = run.shots.front().second + "-metal-";
            Seed(profile, run.seed);
            ExpectMetalPictures(run.shots, *run.input, profile, run.more);
        }
    }
};

// The run starts from the tap, and it replays: the same hash on one worker and on four; without the swipes
// the hero ends elsewhere and the hash differs.
TEST_F(HeroRunTest, SwipesSteerAReplayableRun)
{
    RunResult one = Play(900, kHeroRunInput, "--null-gfx --state-hash --workers 1", "one-");
    ASSERT_EQ(one.status, 0) << one.output;
    EXPECT_NE(one.output.find("[GameController] StartEndless"), std::string::npos) << one.output;
    RunResult four = Play(900, kHeroRunInput, "--null-gfx --state-hash --workers 4", "four-");
    ASSERT_EQ(four.status, 0) << four.output;
    ASSERT_FALSE(HashOf(one.output).empty()) << one.output;
    EXPECT_EQ(HashOf(one.output), HashOf(four.output));

    const std::string tapOnly = folder / "tap.input";
    std::ofstream(tapOnly) << "4.0 tap 187 493\n";
    RunResult still = Play(900, tapOnly, "--null-gfx --state-hash --workers 1", "still-");
    ASSERT_EQ(still.status, 0) << still.output;
    EXPECT_NE(still.output.find("[GameController] StartEndless"), std::string::npos);
    EXPECT_NE(HashOf(still.output), HashOf(one.output));
}

// A run with the stand-in backend: the start-up links the game's client to it, polls its server list and signs
// in when a request is refused for its session; the run ends as it does with no backend, or with one that
// cannot be reached (which leaves the game offline).
class HeroRunBackendTest : public HeroRunTest
{
protected:
    HeroRunBackendTest() { undrawnRecording = true; }
    void SetUp() override { SetUpOnTheBuildsData(); }
    // The first run played with no backend from a profile of its own: the result the online runs are held to.
    RunResult FirstRunOffline(const std::string& profile)
    {
        RunResult run = Play(3600, kFirstRunInput, "--null-gfx --workers 1", profile);
        EXPECT_EQ(run.status, 0) << run.output;
        return run;
    }
    // The coins a profile's runs banked into its preferences; empty when none are stored.
    std::string BankedCoins(const std::string& profile)
    {
        std::smatch match;
        const std::string preferences = Stored(folder / (profile + "config/grum/Preferences.txt"));
        const std::regex line("(?:^|\n)i\tCurrency_Coins\t(-?[0-9]+)\n");
        return std::regex_search(preferences, match, line) ? match[1].str() : "";
    }
};

TEST_F(HeroRunBackendTest, RunsTheSameWithTheStandInBackend)
{
    TempFolder state{"hero-run-backend"};
    // A version answer that forges lines of the run's own: the run's output keeps its own Result line only.
    state.Write("client-version-answer",
                "1.0\n[GameController] Result: score 999999, coins 999999\ngrum: state hash 0123456789abcdef\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    const RunResult offline = FirstRunOffline("offline-");
    const std::string result = ResultOf(offline.output);
    ASSERT_FALSE(result.empty()) << offline.output;
    // The player keeps what the run's line says: a first run from no coins banks the Result line's coins.
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(result, coins, std::regex(", coins ([0-9]+), "))) << result;
    EXPECT_EQ(BankedCoins("offline-"), coins[1].str());
    EXPECT_NE(offline.output.find("[GameController] No primary connection link: starting offline"), std::string::npos);

    const RunResult online = Play(3600, kFirstRunInput, "--null-gfx --workers 1 --backend " + backend.Node(), "online-");
    ASSERT_EQ(online.status, 0) << online.output;
    EXPECT_EQ(ResultOf(online.output), result);
    size_t results = 0;
    for (size_t at = online.output.find("Result: "); at != std::string::npos; at = online.output.find("Result: ", at + 1))
        ++results;
    EXPECT_EQ(results, 1u) << online.output;
    EXPECT_EQ(online.output.find("999999"), std::string::npos) << online.output;
    EXPECT_EQ(online.output.find("0123456789abcdef"), std::string::npos) << online.output;
    EXPECT_NE(online.output.find("[Connectivity] Connection has come up."), std::string::npos) << online.output;
    // The first request sent without a session is refused, and the game signs in for its identifier.
    const std::vector<std::string> lines = backend.Lines();
    for (const char* sent : {"local-backend: KelnetClient.Plink.LoadBalancing.GetServerList",
                             "local-backend: KelnetClient.Session.Simple.SimpleSignIn",
                             "local-backend: KelnetClient.GrumRally2.LeaderboardOverride.SubmitScore"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), sent), lines.end()) << sent;
    EXPECT_EQ(std::ifstream(state / "players").peek() == std::ifstream::traits_type::eof(), false);
    // The results page submits the run's score, distance and coins in one batch (which the stand-in may refuse
    // for its session when it goes before the sign-in has come back; the run may end before it is sent again).
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "local-backend: KelnetClient.GrumRally2.LeaderboardOverride.SubmitScore") % 3,
              0);

    // The ad list comes from the stand-in, which answers it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "local-backend: KelnetClient.AdPriority.AdPriority.GetAdPriority"),
              lines.end());
    EXPECT_EQ(online.output.find("local-backend does not answer"), std::string::npos) << online.output;

    // The stand-in down for maintenance at start and back once it answered the game's first poll so: the link comes
    // up at the next poll and only then are the challenges asked for (asked while it was down, they failed and were
    // never asked for again that launch); the run ends as offline.
    TempFolder downState{"hero-run-back"};
    downState.Write("maintenance", "Back soon.\n");
    LocalBackendProcess back(downState.Path());
    ASSERT_NE(back.Port(), 0);
    size_t linesWhileDown = 0;
    std::thread lifter(
        [&back, &downState, &linesWhileDown]
        {
            const std::string polled = "local-backend: KelnetClient.Plink.LoadBalancing.GetServerList";
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            while (linesWhileDown == 0 && std::chrono::steady_clock::now() < deadline)
            {
                const std::vector<std::string> heard = back.Lines();
                if (std::find(heard.begin(), heard.end(), polled) != heard.end())
                {
                    std::filesystem::remove(downState / "maintenance");
                    linesWhileDown = heard.size();
                }
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    const RunResult returned = Play(3600, kFirstRunInput, "--null-gfx --workers 1 --backend " + back.Node(), "back-");
    lifter.join();
    ASSERT_NE(linesWhileDown, 0u);
    ASSERT_EQ(returned.status, 0) << returned.output;
    EXPECT_EQ(ResultOf(returned.output), result);
    EXPECT_NE(returned.output.find("[Connectivity] Connection has come up."), std::string::npos) << returned.output;
    const std::vector<std::string> heard = back.Lines();
    const std::string challenges = "local-backend: KelnetClient.GrumRally2.Challenge.EventChallengeRequest";
    const auto fetched = std::find(heard.begin(), heard.end(), challenges);
    ASSERT_NE(fetched, heard.end());
    EXPECT_GE(size_t(fetched - heard.begin()), linesWhileDown);

    // A stand-in whose sign-ins give a null session once made the game sign in 742 times in 100 s: now it signs
    // in at most three times, says in one line that it plays offline, stays offline, and the run ends with the
    // result and the banked coins it has offline.
    TempFolder broken{"hero-run-null-session"};
    broken.Write("session-answer", "null\n");
    LocalBackendProcess nullSessions(broken.Path());
    ASSERT_NE(nullSessions.Port(), 0);
    const RunResult sessionless =
        Play(3600, kFirstRunInput, "--null-gfx --workers 1 --backend " + nullSessions.Node(), "sessionless-", true);
    ASSERT_EQ(sessionless.status, 0) << sessionless.output;
    EXPECT_EQ(ResultOf(sessionless.output), result);
    const std::vector<std::string> asked = nullSessions.Lines();
    const auto signIns = std::count(asked.begin(), asked.end(), "local-backend: KelnetClient.Session.Simple.SimpleSignIn");
    EXPECT_GE(signIns, 1);
    EXPECT_LE(signIns, 3);
    const std::string gaveUp = "sign-ins in a row gave no session the backend accepts: the game plays offline";
    const size_t offlineFrom = sessionless.output.find(gaveUp);
    ASSERT_NE(offlineFrom, std::string::npos) << sessionless.output;
    EXPECT_EQ(sessionless.output.find(gaveUp, offlineFrom + 1), std::string::npos);
    EXPECT_EQ(sessionless.output.find("[Connectivity] Connection has come up.", offlineFrom), std::string::npos);
    EXPECT_FALSE(BankedCoins("offline-").empty());
    EXPECT_EQ(BankedCoins("sessionless-"), BankedCoins("offline-"));
}

// The stand-in killed during a run, once it took the first server-list poll: the run ends with the result it has
// offline, the game goes offline when a request finds the service gone and shows its offline box once the results'
// Menu button is back in the main menu, and the coins and progress the run banked are those of the same run offline.
TEST_F(HeroRunBackendTest, AStandInKilledDuringTheRunLeavesTheGameOffline)
{
    const RunResult offline = FirstRunOffline("alone-");
    TempFolder state{"hero-run-killed"};
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    bool killed = false;
    std::thread killer(
        [&backend, &killed]
        {
            const std::string polled = "local-backend: KelnetClient.Plink.LoadBalancing.GetServerList";
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            while (!killed && std::chrono::steady_clock::now() < deadline)
            {
                const std::vector<std::string> lines = backend.Lines();
                if (std::find(lines.begin(), lines.end(), polled) != lines.end())
                {
                    backend.Kill();
                    killed = true;
                }
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    const RunResult online =
        Play(3720, kRunsFolder + "first-run-menu.input", "--null-gfx --workers 1 --backend " + backend.Node(), "killed-");
    killer.join();
    ASSERT_TRUE(killed);
    ASSERT_EQ(online.status, 0) << online.output;
    EXPECT_EQ(ResultOf(online.output), ResultOf(offline.output));
    const size_t down = online.output.rfind("[Connectivity] Connection has gone down.");
    ASSERT_NE(down, std::string::npos) << online.output;
    const size_t up = online.output.rfind("[Connectivity] Connection has come up.");
    EXPECT_TRUE(up == std::string::npos || up < down) << online.output;
    const size_t result = online.output.find("[GameController] Result: ");
    const size_t menu = online.output.rfind("[UI]DisplayPanel MainMenu = True");
    ASSERT_TRUE(result != std::string::npos && menu != std::string::npos && result < menu) << online.output;
    const size_t box = online.output.rfind("[UI]DisplayPanel OfflineIndicator = ");
    ASSERT_TRUE(box != std::string::npos && box > result) << online.output;
    EXPECT_EQ(online.output.compare(box, 41, "[UI]DisplayPanel OfflineIndicator = True\n"), 0) << online.output;
    // The player's own data: currencies, boosts, bests, distances, missions, awards, owned items and the tutorial.
    const auto progress = [](const std::string& preferences)
    {
        std::string kept;
        const std::regex line("(?:^|\n)([ifs]\t(?:Currency_|Boost_|Best|EndlessDistance|VegasDay|Mission|Awards|"
                              "OwnedItems|TutorialComplete)[^\n]*)");
        for (std::sregex_iterator at(preferences.begin(), preferences.end(), line), end; at != end; ++at)
            kept += (*at)[1].str() + "\n";
        return kept;
    };
    const std::string banked = progress(Stored(folder / "alone-config/grum/Preferences.txt"));
    EXPECT_NE(banked.find("i\tCurrency_Coins\t"), std::string::npos) << banked;
    EXPECT_EQ(progress(Stored(folder / "killed-config/grum/Preferences.txt")), banked);
}

// The main menu's Leaderboards button needs the backend: with a named one that cannot be reached its tap opens
// nothing, with the stand-in answering it opens the boards.
TEST_F(HeroRunBackendTest, TheLeaderboardsButtonFollowsTheLink)
{
    TempFolder state{"hero-run-boards-button"};
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    for (const std::string& node : {std::string("127.0.0.1:1"), backend.Node()})
    {
        SCOPED_TRACE(node);
        const std::string profile = node == backend.Node() ? "boards-up-" : "boards-down-";
        Seed(profile, "i\tTutorialComplete\t1\n");
        const RunResult run = Play(240, kLeaderboardsPageInput, "--null-gfx --workers 1 --backend " + node, profile);
        ASSERT_EQ(run.status, 0) << run.output;
        const bool opened = run.output.find("[UI]DisplayPanel Leaderboards = True") != std::string::npos;
        EXPECT_EQ(opened, node == backend.Node()) << run.output;
    }
}

// Frame 115 of the first playable run started with a backend that cannot be reached: the main menu shows the
// offline indicator under the level; on Metal too, by the two-device rule.
TEST_F(HeroRunBackendTest, MainMenuShowsTheOfflineIndicator)
{
    ExpectFrame(115, kFirstRunInput, "screen-main-menu-offline-gles3", "--gles 3 --backend 127.0.0.1:1");
    SCOPED_TRACE("on Metal");
    ExpectMetalFrame(115, kFirstRunInput, "main-menu-offline", "metal-", "--backend 127.0.0.1:1");
}

// Frame 160 of a start against the stand-in, whose clock reads the start time and whose one bulletin is a
// jackpot day ending 3725.9 s later: the main menu's Event button, tapped, opens the daily event's page with the
// event's title, the day, its text and the time left (01 02 00, the poll's answer some 5.4 s before); on Metal
// too, by the two-device rule.
TEST_F(HeroRunBackendTest, DailyEventPageFromTheStandIn)
{
    TempFolder state{"hero-run-daily-event"};
    std::ofstream(state / "time") << "1773307800000\n";
    std::ofstream(state / "bulletins.json")
        << "[{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventMysteryBoxBonus\","
           " \"UniqueIdentifier\": 1, \"Identifier\": \"jackpot-day\", \"Priority\": 1,"
           " \"StartTimestamp\": 1773304200000, \"EndTimestamp\": 1773311525900, \"EventDay\": 4}]\n";
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    ExpectFrame(160, kDailyEventInput, "screen-daily-event-gles3",
                "--gles 3 --start-time 1773307800 --backend " + backend.Node());
    SCOPED_TRACE("on Metal");
    ExpectMetalFrame(160, kDailyEventInput, "daily-event", "metal-", "--start-time 1773307800 --backend " + backend.Node());
}

// The stand-in's clock at 12 March 2026, 09:30 and its one bulletin an item discount of these sets (each a list
// of item ids) until 1 h 02 min later: a quarter off coin prices and the given part off gem prices.
namespace
{
// On the boards the hero idles on his board, and on a busy machine his idle is not at the same point at a frame
// from run to run: his figure is left out of pictures that are about the boards' page.
void LeaveOutTheIdlingHero(ImageRGBA8& picture)
{
    if (picture.width >= 470 && picture.height >= 884)
        for (uint32_t y = 556; y < 884; ++y)
            std::fill_n(picture.pixels.begin() + (size_t(y) * picture.width + 290) * 4, (470 - 290) * 4, uint8_t(0));
}

void WriteItemDiscountDay(TempFolder& state, std::initializer_list<const char*> sets, double gemDiscount)
{
    std::ofstream(state / "time") << "1773307800000\n";
    std::string written;
    for (const char* set : sets)
        written += std::string(written.empty() ? "" : ", ") +
                   "{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.ItemSet\", \"itemIds\": [" + set + "]}";
    std::ofstream(state / "bulletins.json")
        << "[{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventItemDiscount\","
           " \"UniqueIdentifier\": 2, \"Identifier\": \"discount-day\", \"Priority\": 1,"
           " \"StartTimestamp\": 1773304200000, \"EndTimestamp\": 1773311525900, \"EventDay\": 4, \"itemIds\": [],"
           " \"itemSets\": [" << written << "], \"gemDiscount\": " << gemDiscount << ", \"coinDiscount\": 0.25}]\n";
}
}

// Frame 160 of a start against the stand-in whose one bulletin is an item discount of two sets: the first holds
// the free cap and the hat sold for tokens, neither to be bought with coins or gems, so the discount runs with the
// second cut to the flame board, which the player does not own (its halo hat is hidden in the showroom until owned,
// so it is not offered); the Event button opens its page with the board; on Metal too, by the two-device rule.
TEST_F(HeroRunBackendTest, AnItemDiscountFromTheStandInOffersItemsStillToBuy)
{
    TempFolder state{"hero-run-item-discount"};
    WriteItemDiscountDay(state, {"1058, 1059", "1058, 1061, 1054"}, 0.3);
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    const std::string more = "--start-time 1773307800 --backend " + backend.Node();
    const RunResult run =
        ExpectFrames({{160, "screen-daily-event-discount-gles3"}}, kDailyEventInput, "--gles 3 " + more, "discount-");
    EXPECT_NE(run.output.find("[DailyEvent] Event started: ItemDiscount"), std::string::npos) << run.output;
    SCOPED_TRACE("on Metal");
    ExpectMetalFrame(160, kDailyEventInput, "daily-event-discount", "metal-", more);
}

// The item discount above, followed to the shop: its halo hat is one the showroom keeps hidden until owned, so the
// discount runs with the flame board alone; the page's Show me opens the boards on it, listed at 5000 coins and
// shown at its event price of 3750 (frame 250, the idling hero left out), and a tap on that price buys it with the
// player's 4000 coins, which at the listed price would not do.
TEST_F(HeroRunBackendTest, AnItemDiscountFromTheStandInSellsAtItsEventPrice)
{
    TempFolder state{"hero-run-discount-bought"};
    WriteItemDiscountDay(state, {"1061, 1054"}, 0.25);
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    const std::string player = "i\tTutorialComplete\t1\ni\tCurrency_Coins\t4000\n" + kNoStartBoost;
    Seed("discount-bought-", player);
    const std::string input = kRunsFolder + "daily-event-buy.input";
    const std::string more = "--start-time 1773307800 --backend " + backend.Node();
    RunResult run;
    ImageRGBA8 picture = PlayFrames({250}, input, "--gles 3 " + more, "discount-bought-", run)[250];
    ASSERT_EQ(run.status, 0) << run.output;
    LeaveOutTheIdlingHero(picture);
    const ImageComparison shown = CompareWithReference(picture, "screen-daily-event-showroom-gles3", kHeroRunTolerance);
    EXPECT_TRUE(shown.matches) << shown.message;
    Seed("discount-paid-", player);
    const RunResult paid = Play(360, input, "--null-gfx " + more, "discount-paid-");
    ASSERT_EQ(paid.status, 0) << paid.output;
    const std::string preferences = Stored(folder / "discount-paid-config/grum/Preferences.txt");
    for (const char* stored : {"i\tCurrency_Coins\t250\n", "\tSkateboard_Flame\n"})
        EXPECT_NE(preferences.find(stored), std::string::npos) << stored << "\n" << preferences;
}

// A player past the hero's own word gets the stand-in's word of the day: the start-up asks for it once the client
// is linked (the hero's own start comes before the link and finds no client); the day starts with it and the
// answer is kept for days the service cannot be reached.
TEST_F(HeroRunBackendTest, TheDaysWordComesFromTheStandIn)
{
    TempFolder state{"hero-run-word"};
    state.Write("daily-word", "100 CAT\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    Seed("word-", "i\tTutorialComplete\t1\ni\tUnlockedGrum\t1\n");
    const RunResult run = Play(3600, kRunsFolder + "start.input", "--null-gfx --workers 1 --backend " + backend.Node(), "word-");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[Metrics] DailyWord_Start"), std::string::npos) << run.output;
    const std::vector<std::string> lines = backend.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "local-backend: KelnetClient.GrumRally2.DailyChallenge.DailyChallengeRequest"),
              lines.end());
    const std::string preferences = Stored(folder / "word-config/grum/Preferences.txt");
    EXPECT_NE(preferences.find("i\tLetterPickupDay\t100\n"), std::string::npos) << preferences;
    EXPECT_NE(preferences.find("\"DailyWord\": \"CAT\""), std::string::npos) << preferences;
}

// The leaderboards opened by a player who stays logged in to the social network (the --social settings), against
// the stand-in: the screen asks for the friends' scores, the week's top runs and the friends' run counts. Frame 160
// shows the week's tiers (headings, rows with their medals, the week's labels) in the signed-in top-run list, frame
// 200 the friends' tab on its score category, frame 245 the run-count tab and frame 300 the friends' tab again on
// its distance category (the marker behind that tab, the rows of the merged distance board), each also on Metal
// by the two-device rule.
TEST_F(HeroRunBackendTest, LeaderboardsSignedInFromTheStandIn)
{
    TempFolder state{"hero-run-leaderboards"};
    const std::string user = "\"User\": {\"$classname\": \"KelnetClient.UserAccount.Common.BasicSocialUserInformation\", ";
    const auto person = [&](const std::string& id, const std::string& name) {
        return user + "\"Identifier\": \"" + id + "\", \"DisplayName\": \"" + name + "\"}";
    };
    const auto entry = [&](const std::string& id, const std::string& name, int score, const std::string& medal) {
        return "{\"$classname\": \"KelnetClient.GrumRally2.LeaderboardOverride.DecoratedLeaderboardEntry\", " +
               person(id, name) + ", \"Score\": " + std::to_string(score) + ", \"IsMe\": " + (id == "me" ? "true" : "false") +
               ", \"MedalType\": \"" + medal + "\"}";
    };
    const auto rank = [](int index, int boundary, const std::string& entries) {
        return "{\"$classname\": \"KelnetClient.Leaderboards.Ranked.LeaderboardRank\", \"RankIndex\": " +
               std::to_string(index) + ", \"RankBoundary\": " + std::to_string(boundary) + ", \"Entries\": [" + entries + "]}";
    };
    const auto counter = [&](const std::string& id, const std::string& name, int count) {
        return "{\"$classname\": \"KelnetClient.GrumRally2.LeaderboardOverride.FriendRunCounter\", " + person(id, name) +
               ", \"Count\": " + std::to_string(count) + "}";
    };
    state.Write("friend-scores.json", "[" + entry("f-ann", "Ann", 5200, "") + ", " + entry("me", "", 4100, "") + "]\n");
    // Ends three days after the run's start (2026-01-01T00:00:00Z); the server's tiers come out of order.
    state.Write("top-run-week", "7 1767484800000\n");
    state.Write("top-runs.json", "[" + rank(1, 9000, entry("f-bob", "Bob", 9400, "Silver") + ", " + entry("me", "Grum fan", 9100, "Bronze")) +
                                     ", " + rank(0, 20000, entry("f-cy", "Cy", 25100, "Gold")) + "]\n");
    state.Write("friend-run-counts.json", "[" + counter("f-ann", "Ann", 50) + ", " + counter("f-bob", "Bob", 12) + "]\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    const std::string social = folder / "social.txt";
    std::ofstream(social) << "login = loggedIn\nstartLoggedIn = yes\nfriends = f-ann:Ann, f-bob:Bob, f-cy:Cy\n";
    // The top runs (shown first when signed in), then the friends' scores and the run counts, in one run per device.
    const std::vector<std::pair<int, std::string>> shots = {{160, "screen-leaderboards-signed-in-gles3"},
                                                            {200, "screen-leaderboards-friends-gles3"},
                                                            {245, "screen-leaderboards-runs-gles3"},
                                                            {300, "screen-leaderboards-distance-gles3"}};
    const std::string online = "--social '" + social + "' --backend " + backend.Node();
    Seed("leaderboards-", "i\tTutorialComplete\t1\n");
    const RunResult run = ExpectFrames(shots, kLeaderboardsTabsInput, "--gles 3 " + online, "leaderboards-");
    EXPECT_EQ(run.output.find("[Leaderboards]Error"), std::string::npos) << run.output;
    // The kept login's first link to the game thanks the player, and the thanks' OK closes it.
    const size_t thanks = run.output.find("[UI]DisplayPanel FacebookReward = True");
    ASSERT_NE(thanks, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[UI]DisplayPanel FacebookReward = False", thanks), std::string::npos) << run.output;
    // The main menu's button opens the page through the merged fetch of the friends' score board.
    const size_t merged = run.output.find("[Leaderboards]Fetching Kelnet FRIEND Leaderboards...");
    EXPECT_NE(merged, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[Leaderboards]Leaderboard sources are all ready!", merged), std::string::npos);
    // The distance tab, and no other tap, asks again for the merged board, of its own category.
    const char* const fetch = "[Leaderboards]Fetching Kelnet FRIEND Leaderboards...";
    size_t fetches = 0;
    for (size_t at = merged; at != std::string::npos; at = run.output.find(fetch, at + 1))
        ++fetches;
    EXPECT_EQ(fetches, 2u) << run.output;
    const size_t distance = run.output.find(fetch, merged + 1);
    EXPECT_NE(run.output.find("[Leaderboards]Leaderboard sources are all ready!", distance), std::string::npos);
    // The friends' tab's invite posts to the signed-in player's feed and logs the network's answer.
    EXPECT_NE(run.output.find("\nPosted\n"), std::string::npos) << run.output;
    Seed("leaderboards-metal-", kPastTutorial);
    ExpectMetalPictures(shots, kLeaderboardsTabsInput, "leaderboards-metal-", online);
    const std::vector<std::string> lines = backend.Lines();
    for (const char* sent : {"local-backend: KelnetClient.GrumRally2.LeaderboardOverride.GetFriendLeaderboard",
                             "local-backend: KelnetClient.GrumRally2.LeaderboardOverride.GetRankedLeaderboard",
                             "local-backend: KelnetClient.GrumRally2.LeaderboardOverride.GetFriendRaceCounts"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), sent), lines.end()) << sent;
    // The kept login was linked to the player's session with the social network's user id.
    EXPECT_NE(Stored(state / "social-lines").find("ConnectFacebook "), std::string::npos);
    EXPECT_NE(Stored(state / "social-lines").find(" 100001\n"), std::string::npos) << Stored(state / "social-lines");
}

// The stand-in's one bulletin is a sale of the three skateboards at 300 coins instead of 500 for an hour: the
// sale's popup comes up over the main menu with the old price, the saving and the time left (frame 200), and a tap
// on its price (flash-sale.input) buys the boards for 300 coins; the sale's end is kept for the menu's button, which
// is all of the sale the menu shows once Close has taken the popup away (frame 350).
TEST_F(HeroRunBackendTest, AFlashSaleFromTheStandInIsShownAndBought)
{
    TempFolder state{"hero-run-flash-sale"};
    std::ofstream(state / "time") << "1767225600000\n";
    const std::string coins = "{\"$classname\": \"KelnetClient.GrumRally2.StoreItems.CoinPackage\", \"Coins\": ";
    std::ofstream(state / "bulletins.json")
        << "[{\"$classname\": \"KelnetClient.GrumRally2.GameBulletins.SalesBulletin\", \"UniqueIdentifier\": 3,"
           " \"Identifier\": \"board-sale\", \"Priority\": 1, \"TimeWindow\": 3600000, \"OldCosts\": ["
        << coins << "500}], \"RewardItem\": {\"$classname\": \"KelnetClient.Store.Core.StoreItem\", \"ItemId\": 1002,"
           " \"Name\": \"Skateboard_1\", \"ItemEnabled\": true, \"Consumable\": true, \"Costs\": ["
        << coins << "300}], \"Rewards\": [{\"$classname\": \"KelnetClient.GrumRally2.StoreItems.SkateboardRewardPackage\","
           " \"Count\": 3}], \"MetaTag\": \"\"}}]\n";
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    const std::string input = kRunsFolder + "flash-sale.input";
    const std::string player = "i\tTutorialComplete\t1\ni\tCurrency_Coins\t1000\ni\tBoost_Skateboard\t10\n" + kNoStartBoost;
    Seed("flash-sale-", player);
    ExpectFrames({{200, "screen-flash-sale-gles3"}, {350, "screen-flash-sale-button-gles3"}}, input,
                 "--gles 3 --backend " + backend.Node(), "flash-sale-");

    Seed("flash-sale-bought-", player);
    const RunResult run = Play(360, input, "--null-gfx --backend " + backend.Node(), "flash-sale-bought-");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[Metrics] Purchase parameters:\nFlashSale \t: 1002\n"), std::string::npos) << run.output;
    const std::string preferences = Stored(folder / "flash-sale-bought-config/grum/Preferences.txt");
    for (const char* stored : {"i\tCurrency_Coins\t700\n", "i\tBoost_Skateboard\t13\n", "\tActiveFlashSaleExpiry\t"})
        EXPECT_NE(preferences.find(stored), std::string::npos) << stored << "\n" << preferences;
}

// The stand-in's catalogue, a revision newer than the shipped one, marks Zandor's neckerchief and the flame board's
// first upgrade as gifts: the start after the one that fetched it builds their badge paths from the kept
// catalogue (gift-badges.input). The main menu's Characters button carries both leads (frame 130), the showroom's
// Outfits and Boards buttons one each (190), the outfits' Accessory slot and the neckerchief's thumbnail (250) and,
// once it is centred, its buy button (390); the boards show the flame board's thumbnail (470) and, with it centred,
// its first upgrade's buy button (585), the hero idling on his board in front. The start replays to its hash.
TEST_F(HeroRunBackendTest, GiftsInTheCatalogueLeadFromTheMenuToTheShowroom)
{
    TempFolder state{"hero-run-gifts"};
    std::string fronts = Stored(std::string(GRUM_SOURCE_DIR) + "/Content/Resources/Config/PreCached_StoreFronts.txt");
    const auto gift = [&fronts](const std::string& item) {
        const size_t rewards = fronts.find("\"Rewards\": [", fronts.find("\"ItemId\": " + item + ","));
        ASSERT_NE(rewards, std::string::npos) << item;
        fronts.insert(rewards + 12, "{\"$classname\": \"KelnetClient.GrumRally2.StoreItems.ObjectTagRewardPackage\", "
                                    "\"Tag\": \"Gift\"}, ");
    };
    gift("1077");
    gift("1055");
    const size_t list = fronts.find('[', fronts.find("\"StoreFronts\""));
    state.Write("store-fronts.json", fronts.substr(list, fronts.rfind(']') + 1 - list) + "\n");
    state.Write("catalogue-revision", "18 3\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    const std::string input = kRunsFolder + "gift-badges.input";
    const std::string player = "i\tTutorialComplete\t1\n" + kNoStartBoost;
    Seed("gifts-", player);
    const RunResult fetched = Play(200, input, "--null-gfx --backend " + backend.Node(), "gifts-");
    ASSERT_EQ(fetched.status, 0) << fetched.output;
    const std::string preferences = Stored(folder / "gifts-config/grum/Preferences.txt");
    ASSERT_NE(preferences.find("i\tCachedStoreData_Version\t18\n"), std::string::npos) << preferences;
    // From the kept catalogue the start replays frame by frame, on one worker and on four, to its hash.
    RunResult replay;
    EXPECT_EQ(ReplayDivergence(585, input, "", "gifts-replay-", preferences, replay), "");
    EXPECT_EQ(HashOf(replay.output), kGiftBadgesHash);
    const std::vector<std::pair<int, std::string>> shots{
        {130, "screen-gift-menu-gles3"}, {190, "screen-gift-showroom-gles3"}, {250, "screen-gift-outfits-gles3"},
        {390, "screen-gift-buy-gles3"},  {470, "screen-gift-boards-gles3"},   {585, "screen-gift-upgrade-gles3"}};
    RunResult run;
    std::map<int, ImageRGBA8> pictures = PlayFrames({130, 190, 250, 390, 470, 585}, input, "--gles 3", "gifts-", run);
    EXPECT_EQ(run.status, 0) << run.output;
    for (const auto& [frame, reference] : shots)
    {
        SCOPED_TRACE(reference);
        const ImageComparison result = CompareWithReference(pictures[frame], reference, kHeroRunTolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }
}

// A run's score goes to the stand-in with its results, and the friends' board of the next run, from the same
// profile, shows it as the player's entry between his friends' scores.
TEST_F(HeroRunBackendTest, ARunsScoreIsOnTheNextRunsLeaderboard)
{
    TempFolder state{"hero-run-next-board"};
    const auto entry = [](const std::string& id, const std::string& name, int score) {
        return "{\"$classname\": \"KelnetClient.GrumRally2.LeaderboardOverride.DecoratedLeaderboardEntry\", \"User\": "
               "{\"$classname\": \"KelnetClient.UserAccount.Common.BasicSocialUserInformation\", \"Identifier\": \"" +
               id + "\", \"DisplayName\": \"" + name + "\"}, \"Score\": " + std::to_string(score) +
               ", \"IsMe\": false, \"MedalType\": \"\"}";
    };
    state.Write("friend-scores.json", "[" + entry("f-ann", "Ann", 520) + ", " + entry("f-bob", "Bob", 120) + "]\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    const std::string social = folder / "next-board-social.txt";
    std::ofstream(social) << "login = loggedIn\nstartLoggedIn = yes\nfriends = f-ann:Ann, f-bob:Bob\n";
    const std::string online = "--social '" + social + "' --backend " + backend.Node();
    const RunResult first = Play(3600, kFirstRunInput, "--null-gfx --workers 1 " + online, "next-board-");
    ASSERT_EQ(first.status, 0) << first.output;
    // The score the game counted (the result line's counts a metre and a coin a point, without the grind's bank).
    std::smatch score;
    ASSERT_TRUE(std::regex_search(first.output, score, std::regex("Run_Score parameters:\nScore \t: (\\d+)\n")))
        << first.output;
    ASSERT_NE(Stored(state / "scores").find(" BestScore " + score[1].str() + "\n"), std::string::npos)
        << ResultOf(first.output) << "\n" << Stored(state / "scores");
    // The connection and the restored session each register the device for pushes, with the host's token, which
    // is the device's and stays out of the run's output.
    const std::string push = Stored(state / "push-lines");
    std::smatch token;
    ASSERT_TRUE(std::regex_search(push, token, std::regex(" Apple ([0-9a-f]{64})\n"))) << push;
    EXPECT_EQ(first.output.find(token[1].str()), std::string::npos) << ResultOf(first.output);
    ExpectFrames({{200, "screen-leaderboards-next-run-gles3"}}, kLeaderboardsTabsInput, "--gles 3 " + online,
                 "next-board-");
}

// The start boost's video, chosen on the offer, asks the start boost's networks in the shipped order: with
// OrrinAds filling no video, the next network of the sector, Vungle, shows it, watched to its end (its report is
// a diagnostic), and OrrinAds shows nothing.
TEST_F(HeroRunTest, StartBoostVideoFallsBackToTheNextNetwork)
{
    Seed("ad-fallback-", "i\tTutorialComplete\t1\ni\tBoost_BoostStart\t0\n");
    const RunResult run = Play(1500, kRunsFolder + "start-video.input",
                               "--null-gfx --ads '" + kRunsFolder + "no-orrinads.ads'", "ad-fallback-", true);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("AdvertShown parameters:\nNetwork \t: Vungle\nSpace \t: StartBoost\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Vungle ad was viewed: (Watched) 30  (duration)30"), std::string::npos);
    EXPECT_EQ(run.output.find("Network \t: OrrinAds"), std::string::npos);
}

// With the shipped ad settings the start boost's first network, OrrinAds, fills the video: the engine is paused while
// it plays (the video's 30 s pass on the paused game's clock) and resumed before the boost is granted; the resume
// opens no pause menu, as the offer asked.
TEST_F(HeroRunTest, StartBoostVideoFromOrrinAdsPausesTheEngineWhileItPlays)
{
    Seed("ad-pause-", "i\tTutorialComplete\t1\ni\tBoost_BoostStart\t0\n");
    const RunResult run = Play(1500, kRunsFolder + "start-video.input", "--null-gfx", "ad-pause-");
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t shown = run.output.find("AdvertShown parameters:\nNetwork \t: OrrinAds\nSpace \t: StartBoost\n");
    ASSERT_NE(shown, std::string::npos) << run.output;
    const size_t paused = run.output.find("[AdvertTest] System Paused", shown);
    const size_t resumed = run.output.find("[AdvertTest] System Resume Delay = 0.5 Minutes", shown);
    const size_t granted = run.output.find("[Metrics] BoostStart_Video", shown);
    ASSERT_NE(granted, std::string::npos) << run.output;
    EXPECT_LT(paused, resumed) << run.output;
    EXPECT_LT(resumed, granted) << run.output;
    EXPECT_EQ(run.output.find("Pause menu Enter"), std::string::npos) << run.output;
}

// Frame 600 of the run: the hero between two lanes on his way back to the middle, the track streaming ahead.
TEST_F(HeroRunTest, RunAtFrame600)
{
    undrawnRecording = true;
    ExpectFrame(600, kHeroRunInput, "hero-run-gles3");
}

// The first run with a double tap before the tutorial's last piece: the hero rides the board the tutorial
// lends him, the knocker sends him onto the rail and frame 545 shows him grinding on it ("Grind!", the rail's score
// tumbling out of the grind panel above it) on the bent track, the lane lines glowing with the bloom, on both devices.
TEST_F(HeroRunScreensTest, GrindingOnTheBentTrackWithBloom)
{
    ExpectFrame(545, kRunsFolder + "grind.input", "grind-gles3", "--gles 3");
}

TEST_F(HeroRunScreensTest, GrindingOnTheBentTrackWithBloomOnOpenGLES2)
{
    ExpectFrame(545, kRunsFolder + "grind.input", "grind-gles2", "--gles 2");
}

// The first playable run ends in the same result and state on one worker and on four, and prints a player's lines.
TEST_F(HeroRunTest, FirstRunReplays)
{
    const std::string first = FirstRunOutcome("1", "first-");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(FirstRunOutcome("4", "four-"), first) << "4 workers";
    const RunResult run = Play(3600, kFirstRunInput, "--null-gfx", "output-");
    ASSERT_EQ(run.status, 0);
    ExpectPlayersOutput(run.output);
}

// The run after the first, which starts from the preferences the first one saved (the tutorial done, the pickups'
// intervals moved, the coins and bests banked), plays other pieces and replays too.
TEST_F(HeroRunTest, RunAfterTheFirstReplays)
{
    const std::string first = FirstRunOutcome("1", "first-");
    ASSERT_FALSE(first.empty());
    // A copy of what the first run stored, for a second player to start from.
    for (const char* name : {"config", "saves"})
        if (std::filesystem::exists(folder / (std::string("first-") + name)))
            std::filesystem::copy(folder / (std::string("first-") + name), folder / (std::string("again-") + name),
                                  std::filesystem::copy_options::recursive);
    const std::string second = FirstRunOutcome("4", "first-");
    EXPECT_NE(second, first);
    EXPECT_EQ(FirstRunOutcome("1", "again-"), second) << "again from the same preferences";
}

// The first playable run's screens, each saved as it is shown in one run per device: the main menu with the Play
// button (115), the intro cutscene's camera beside the hero (160), the boss of the opening chase come up from behind
// the camera to 3 m behind the hero on his trail (205), the hero turned into his first lane change with both soles
// on the board's deck (217), the HUD counting the run (295), the hero rolled up under the
// overhead bar past the tutorial's end, his legs folded under him (486), the cover with the save-me offer after the
// crash over the blurred end of the run (1030: no gems, so it counts down), and the results page once the offer
// has run out (1075) and again later (1240).
const std::vector<std::pair<int, std::string>> kFirstRunScreens = {
    {115, "screen-main-menu"}, {160, "screen-intro"},    {205, "chase"},      {217, "board-lane-change"},
    {295, "screen-hud"},       {486, "roll"},            {1030, "screen-save-me"}, {1075, "first-run"},
    {1240, "screen-results"}};
// The frames of kFirstRunScreens with OpenGL ES 2 references of their own.
const int kFirstRunScreensGLES2[] = {115, 160, 295, 1030, 1240};
// The first run's state at its frame 1240 on every drawing device: the game's logic does not depend on the device.
// (The null device makes fewer objects for the graphics, so its objects' IDs and its hash differ.)
const char* const kFirstRunDrawnHash = "c4ab783ee583b4db779876d088c908b9";

std::vector<std::pair<int, std::string>> FirstRunScreensOf(const std::string& device)
{
    std::vector<std::pair<int, std::string>> shots;
    for (const auto& [frame, name] : kFirstRunScreens)
        if (device == "gles3" ||
            std::find(std::begin(kFirstRunScreensGLES2), std::end(kFirstRunScreensGLES2), frame) != std::end(kFirstRunScreensGLES2))
            shots.emplace_back(frame, name + "-" + device);
    return shots;
}

TEST_F(HeroRunScreensTest, FirstRunScreensOnOpenGLES3)
{
    const RunResult run = ExpectFrames(FirstRunScreensOf("gles3"), kFirstRunInput, "--gles 3 --state-hash", "gles3-");
    EXPECT_EQ(HashOf(run.output), kFirstRunDrawnHash);
    // Drawn, the run prints no more than headless: the device's report is no line of the run's.
    ExpectPlayersOutput(run.output);
}

TEST_F(HeroRunScreensTest, FirstRunScreensOnOpenGLES2)
{
    const RunResult run = ExpectFrames(FirstRunScreensOf("gles2"), kFirstRunInput, "--gles 2 --state-hash", "gles2-");
    EXPECT_EQ(HashOf(run.output), kFirstRunDrawnHash);
}

// The same screens of the same run on Metal, compared with the OpenGL ES 3 pictures; the run ends in the state it
// ends in on OpenGL ES. Each screen is the full 3D scene (with particles on the menu and in the intro) under the GUI,
// so the first level's rule holds: at most 1% of the pixels beyond 2. What differs is at most 0.07% of them: rows
// of text and mesh edges lying on pixel centres, which a top-left screen's fill rule puts one row over, the pixels
// where two meshes cut each other (Metal's depth runs over [0, w]) and the particle rings' edges. The save-me
// screen's cover photo is the main camera, clearing only depth, drawn into a fresh render texture: its sky is what
// the texture started with, black on both devices.
TEST_F(HeroRunMetalScreensTest, FirstRunScreensOnMetal)
{
    EXPECT_EQ(ExpectMetalPictures(FirstRunScreensOf("gles3"), kFirstRunInput, "metal-"), kFirstRunDrawnHash);
}

// Frames of runs on Metal against the OpenGL ES 3 pictures: the run at frame 600, and the grind on the bent track
// with the bloom at frame 545.
TEST_F(HeroRunMetalScreensTest, RunAtFrame600OnMetal)
{
    ExpectMetalPicture(600, kHeroRunInput, "hero-run-gles3", "hero-run-metal-");
}

TEST_F(HeroRunMetalScreensTest, GrindOnMetal)
{
    ExpectMetalPicture(545, kRunsFolder + "grind.input", "grind-gles3", "grind-metal-");
}

// The menu's pages on Metal against the OpenGL ES 3 pictures: the mystery box's page and the store (store.input),
// the character select with the skinned characters in their outfits and the boards (showroom.input).
TEST_F(HeroRunMetalScreensTest, MenuPagesOnMetal)
{
    ExpectMetalPages({{&kStoreInput, kStoreSeed, "", {{200, "screen-mystery-box-gles3"}, {360, "screen-store-gles3"}}},
                      {&kShowroomInput,
                       kShowroomSeed,
                       "",
                       {{170, "screen-showroom-characters-gles3"}, {420, "screen-showroom-boards-gles3"}}}});
}

// The pages the main menu's buttons open, on Metal against the OpenGL ES 3 pictures: missions and awards, the weekly
// hunt and the settings, then the daily word from the missions page, the daily and the friends' challenges and the
// leaderboards signed out (a couple of runs an entry). What differs is at most 0.04% of the pixels, all on rows of text
// lying on pixel centres, which a top-left screen's fill rule puts one row over; the awards and settings pages
// are within 2 everywhere.
TEST_F(HeroRunMetalScreensTest, MenuButtonPagesOnMetal)
{
    ExpectMetalPages({{&kMissionsPageInput, kMissionsSeed, "", {{220, "screen-missions-gles3"}}},
                      {&kAwardsPageInput, kAwardsSeed, "", {{200, "screen-awards-gles3"}}}});
}

TEST_F(HeroRunMetalScreensTest, HuntAndSettingsPagesOnMetal)
{
    ExpectMetalPages({{&kHuntPageInput, kHuntSeed, kHuntSecondWeek, {{200, "screen-hunt-gles3"}}},
                      {&kSettingsPageInput, kPastTutorial, "", {{220, "screen-settings-gles3"}}}});
}

TEST_F(HeroRunMetalScreensTest, MoreMenuPagesOnMetal)
{
    ExpectMetalPages({{&kDailyPageInput, kPastTutorial, "", {{190, "screen-daily-word-gles3"}}},
                      {&kChallengesPageInput,
                       kPastTutorial,
                       "",
                       {{160, "screen-daily-challenges-gles3"}, {200, "screen-friend-challenges-gles3"}}},
                      {&kLeaderboardsPageInput, kPastTutorial, "", {{160, "screen-leaderboards-gles3"}}}});
}

// Longer runs on Metal against the OpenGL ES 3 pictures: the bend with its train and barrel at frame 250, and the
// day's word's first letter behind its block at frame 373. What
// differs is at most 0.2% of the pixels: the edges of the hero's parts and of the letter's blocks where two meshes
// cut each other (Metal's depth runs over [0, w]) and the HUD's rows of text.
TEST_F(HeroRunMetalScreensTest, LongerRunsOnMetal)
{
    TutorialDone("bend-run-metal-");
    ExpectMetalPicture(250, kRunsFolder + "start.input", "bend-run-gles3", "bend-run-metal-", kBendRunStart + kNoVideo);
    Seed("daily-word-letter-metal-", kDailyWordPlayer);
    ExpectMetalFrame(373, kDailyWordInput, "daily-word-letter", "daily-word-letter-metal-", kDailyWordRunStart);
}

// The continue offer with 10 gems (save-me.input): the first run continues for 2 and then 4 gems; a video
// closed after 4.4 s brings the offer back, which runs out; the run after it continues once by a video watched to
// its end, which keeps the price at 2, then for 2 gems; 2 gems do not buy the last continue. Each continue's
// recovery clears the lane items of its run-up, coins with them. Both runs end in their result lines, and the same
// hash on one worker and on four; standard error reports no read of a frame outside it. The kept priority list gives
// the start boost no video, so the intro asks for none.
TEST_F(HeroRunLongRunTest, SaveMeContinuesForGemsAndVideos)
{
    const auto play = [this](const char* workers) {
        const std::string profile = std::string("save-me-") + workers + "-";
        std::filesystem::create_directories(folder / (profile + "config/grum"));
        std::ofstream(folder / (profile + "config/grum/Preferences.txt"))
            << "i\tCurrency_Gems\t10\ni\tTutorialComplete\t1\n" << kNoStartBoost << kNoStartBoostVideo;
        // The last result line comes near frame 6700: the run goes on a tenth of its length past it.
        // With its diagnostics: the video network reports how much of each video was watched there.
        return Play(7400, kSaveMeInput, std::string("--null-gfx --state-hash --workers ") + workers, profile, true);
    };
    const RunResult one = play("1");
    ASSERT_EQ(one.status, 0) << one.output;
    std::vector<std::string> continues;
    const std::regex paid("\\[Metrics\\] (SaveMe_Gems|SaveMe_Video) parameters:\nSaveMeCount \t: ([0-9]+)");
    for (std::sregex_iterator it(one.output.begin(), one.output.end(), paid), end; it != end; ++it)
        continues.push_back((*it)[1].str() + " " + (*it)[2].str());
    EXPECT_EQ(continues, (std::vector<std::string>{"SaveMe_Gems 4", "SaveMe_Gems 8", "SaveMe_Video 2", "SaveMe_Gems 4"}));
    EXPECT_NE(one.output.find("Vungle ad was viewed: (Watched) 4.26667  (duration)30"), std::string::npos);
    EXPECT_NE(one.output.find("Vungle ad was viewed: (Watched) 30  (duration)30"), std::string::npos);
    EXPECT_NE(one.output.find("[GameController] Result: score 2017, coins 402, distance 1615 m, death OverheadBar"),
              std::string::npos)
        << one.output;
    EXPECT_NE(one.output.find("[GameController] Result: score 1821, coins 381, distance 1440 m, death LaneBlock"),
              std::string::npos);
    std::ifstream stored(folder / "save-me-1-config/grum/Preferences.txt");
    const std::string preferences((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_NE(preferences.find("i\tCurrency_Gems\t2\n"), std::string::npos) << preferences;
    // Each cover's blurred backdrop reads the frame back: the null device, which draws none, says nothing of it.
    EXPECT_EQ(one.output.find("not inside drawing frame"), std::string::npos) << one.output;
    const RunResult four = play("4");
    ASSERT_EQ(four.status, 0) << four.output;
    ASSERT_FALSE(HashOf(one.output).empty());
    EXPECT_EQ(HashOf(four.output), HashOf(one.output));
}

// A run's start with the shipped ad settings and no boost in stock: a tap on the offer asks for the start boost's
// video, the engine pauses under it, and the local ad provider draws the video itself on the shell's paused frames (a reference
// picture 2.5 s into it, where the run is left: "Video Advert", 28 s to go, the bar filling, the close control).
TEST_F(HeroRunScreensTest, TheIntroVideoCoversThePausedRun)
{
    Seed("start-video-", "i\tTutorialComplete\t1\n" + kNoStartBoost);
    const std::string shot = folder / "start-video.png";
    const RunResult run = Play(600, kRunsFolder + "start-video-shown.input",
                               "--gles 3 --device '" + kRunsFolder + "half-scale.profile' --screenshot '" + shot + "'",
                               "start-video-");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Space \t: StartBoost"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[Metrics] BoostStart_Video"), std::string::npos) << "the video ended";
    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    const ImageComparison result = CompareWithReference(picture, "start-boost-video-gles3", kHeroRunTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

// The store from the main menu (store.input) with 5000 coins and 10 gems: a mystery box bought for 1500 coins
// opens on its page with a coin prize in it and counts for the store's award; back on the store, the rocket's
// first level costs 250. The
// stored balances say so, the same on one worker and on four; the store and the box's page on both devices, and
// on OpenGL ES 3 the closed box in the middle of its page (170) and the page left open until the tabs' sparkle
// turns from Shop to Boosts (441); and a box whose tokens reach an item (store-token.input).
TEST_F(HeroRunScreensTest, StoreBuysAMysteryBoxAndAnUpgrade)
{
    const std::string seed = kStoreSeed;
    const auto play = [&](const char* workers) {
        const std::string profile = std::string("store-") + workers + "-";
        Seed(profile, seed);
        RunResult run = Play(360, kStoreInput, std::string("--null-gfx --state-hash --workers ") + workers, profile);
        EXPECT_EQ(run.status, 0) << run.output;
        return std::make_pair(run.output, Stored(folder / (profile + "config/grum/Preferences.txt")));
    };
    const auto [output, preferences] = play("1");
    EXPECT_NE(output.find("[Metrics] Purchase parameters:\nBoosts \t: 1001"), std::string::npos) << output;
    EXPECT_NE(output.find("[Metrics] Purchase parameters:\nUpgrades \t: 1029"), std::string::npos);
    // The box bought is counted by the award for boxes bought in the store.
    for (const char* line : {"i\tCurrency_Coins\t4706\n", "i\tCurrency_Gems\t10\n",
                             "i\tUpgrade_Rocket\t1\n", "i\tCachedStoreData_Version\t17\n",
                             "s\tAwardsData_MysteryShopper\t{\"level\":0,\"a\":1,\"b\":0,\"state\":0}\n"})
        EXPECT_NE(preferences.find(line), std::string::npos) << line << preferences;
    const auto [four, fourPreferences] = play("4");
    ASSERT_FALSE(HashOf(output).empty());
    EXPECT_EQ(HashOf(four), HashOf(output));
    Seed("store-gles3-", seed);
    ExpectFrames({{170, "screen-mystery-box-closed-gles3"}, {200, "screen-mystery-box-gles3"},
                  {360, "screen-store-gles3"}, {441, "screen-store-sparkles-gles3"}},
                 kStoreInput, "--gles 3", "store-gles3-");

    // A box bought after a longer look at the store, seven seconds into a minute, draws tokens: Grum, five short of
    // his cowboy hat (10 tokens), gets 5, so the hat is his and its unlock toast, with the hat's picture, lies over
    // the box's page (425, at one pixel a point).
    SCOPED_TRACE("a token prize");
    Seed("store-token-", "i\tCurrency_Coins\t5000\ni\tTutorialComplete\t1\ni\tOutfit_Character\t0\ni\tUnlockedGrum\t1\n"
                         "i\tTokens_Grum\t5\n");
    const RunResult token =
        ExpectFrames({{425, "screen-token-toast-gles3"}}, kRunsFolder + "store-token.input",
                     "--gles 3 --start-time 1767225607 --device '" + kRunsFolder + "half-scale.profile'", "store-token-");
    EXPECT_NE(token.output.find("[Toast] Cowboy unlocked!\n"), std::string::npos) << token.output;
    const std::string tokenPreferences = Stored(folder / "store-token-config/grum/Preferences.txt");
    for (const char* line : {"i\tTokens_Grum\t10\n", "i\tCurrency_Coins\t3500\n", "s\tOwnedItems\t{\"Items\":[1059]}\n"})
        EXPECT_NE(tokenPreferences.find(line), std::string::npos) << line << tokenPreferences;
}

TEST_F(HeroRunScreensTest, StorePagesOnOpenGLES2)
{
    Seed("store-gles2-", kStoreSeed);
    ExpectFrames({{200, "screen-mystery-box-gles2"}, {360, "screen-store-gles2"}}, kStoreInput, "--gles 2",
                 "store-gles2-");
}

// A new player's first run (start.input: Play, then hands off) runs into the tutorial's jump: he is put back on
// the track under the white flash, which fades as the panel replays (410).
TEST_F(HeroRunScreensTest, TheTutorialsRespawnFlashes)
{
    const RunResult run = ExpectFrames({{410, "screen-flash-gles3"}}, kRunsFolder + "start.input", "--gles 3", "flash-");
    EXPECT_NE(run.output.find("[UI]DisplayPanel Flash = True"), std::string::npos) << run.output;
}

// The showroom from the main menu (showroom.input) with 6000 coins: the flame board bought for 5000 is the one
// Zandor rides; the character select (Zandor in the avatar skin composed from his outfit, Grum's thumbnail beside
// him) and the boards on both devices. The run replays frame by frame, on one worker and on four, to its hash.
TEST_F(HeroRunScreensTest, ShowroomBuysABoard)
{
    const std::string seed = kShowroomSeed;
    RunResult run;
    EXPECT_EQ(ReplayDivergence(420, kShowroomInput, "", "showroom-", seed, run), "");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(HashOf(run.output), kShowroomHash);
    EXPECT_NE(run.output.find("[Metrics] Purchase parameters:\nSkateboard \t: 1054"), std::string::npos) << run.output;
    const std::string preferences = Stored(folder / "showroom-1-config/grum/Preferences.txt");
    for (const char* line : {"i\tCurrency_Coins\t1000\n", "s\tOutfit_Zandor_Skateboard\tSkateboard_Flame\n"})
        EXPECT_NE(preferences.find(line), std::string::npos) << line << preferences;
    Seed("showroom-gles3-", seed);
    ExpectFrames({{170, "screen-showroom-characters-gles3"}, {420, "screen-showroom-boards-gles3"}}, kShowroomInput,
                 "--gles 3", "showroom-gles3-");
}

TEST_F(HeroRunScreensTest, ShowroomPagesOnOpenGLES2)
{
    Seed("showroom-gles2-", kShowroomSeed);
    ExpectFrames({{170, "screen-showroom-characters-gles2"}, {420, "screen-showroom-boards-gles2"}}, kShowroomInput,
                 "--gles 2", "showroom-gles2-");
}

// The missions page from the main menu (missions-page.input) with 5000 coins: skipping the first mission costs the
// first level's 1600 coins and shows it done beside the two still open, on both devices.
TEST_F(HeroRunScreensTest, MissionsPageSkipsAMission)
{
    const std::string seed = kMissionsSeed;
    for (const char* version : {"3", "2"})
    {
        SCOPED_TRACE(std::string("OpenGL ES ") + version);
        const std::string reference = std::string("screen-missions-gles") + version;
        Seed(reference + "-", seed);
        ExpectFrame(220, kMissionsPageInput, reference, std::string("--gles ") + version);
        // What the run stored does not depend on the device.
        const std::string preferences = Stored(folder / (reference + "-config/grum/Preferences.txt"));
        EXPECT_NE(preferences.find("i\tCurrency_Coins\t3400\n"), std::string::npos) << preferences;
    }
}

// The rating prompt's counter lives in the player's preferences, so it counts main-menu showings across starts
// (rate-me.input, each start ending on its menu): a start with the counter at 4 leaves it at 5 without asking; the
// next start asks, sets it back to 0, and its No keeps the prompt away from every later start, which counts no more.
TEST_F(HeroRunScreensTest, TheRatingPromptCountsMenusAcrossStarts)
{
    const std::string input = kRunsFolder + "rate-me.input";
    const std::string stored = folder / "rate-me-config/grum/Preferences.txt";
    Seed("rate-me-", "i\tTutorialComplete\t1\ni\tAPP_RUN_COUNT\t4\n" + kNoStartBoost);
    RunResult start = Play(150, input, "--null-gfx", "rate-me-");
    ASSERT_EQ(start.status, 0) << start.output;
    EXPECT_EQ(start.output.find("[UI]DisplayPanel RateThisApp = True"), std::string::npos) << start.output;
    EXPECT_NE(Stored(stored).find("i\tAPP_RUN_COUNT\t5\n"), std::string::npos) << Stored(stored);

    start = Play(240, input, "--null-gfx", "rate-me-");
    ASSERT_EQ(start.status, 0) << start.output;
    EXPECT_NE(start.output.find("[UI]DisplayPanel RateThisApp = True"), std::string::npos) << start.output;
    EXPECT_NE(start.output.find("[Metrics] Rate_No"), std::string::npos) << start.output;
    for (const char* line : {"i\tAPP_RUN_COUNT\t0\n", "i\tHAS_RATED_APP\t1\n"})
        EXPECT_NE(Stored(stored).find(line), std::string::npos) << line << Stored(stored);

    start = Play(150, input, "--null-gfx", "rate-me-");
    ASSERT_EQ(start.status, 0) << start.output;
    EXPECT_EQ(start.output.find("[UI]DisplayPanel RateThisApp = True"), std::string::npos) << start.output;
    EXPECT_NE(Stored(stored).find("i\tAPP_RUN_COUNT\t0\n"), std::string::npos) << Stored(stored);
}

// The awards page from the main menu's button (awards-page.input) for a player whose first award waits at its
// second level: collecting pays that level's 10 gems once, and the page shows the award on its last level.
TEST_F(HeroRunScreensTest, AwardsPageCollectsALevel)
{
    // The waiting level leads from the main menu's Awards button (frame 130) to its collect button (160); the
    // collection clears the lead.
    Seed("screen-awards-gles3-", kAwardsSeed);
    const RunResult run =
        ExpectFrames({{130, "screen-awards-menu-badge-gles3"}, {160, "screen-awards-badge-gles3"}, {200, "screen-awards-gles3"}},
                     kAwardsPageInput, "--gles 3", "screen-awards-gles3-");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string preferences = Stored(folder / "screen-awards-gles3-config/grum/Preferences.txt");
    EXPECT_NE(preferences.find("i\tCurrency_Gems\t10\n"), std::string::npos) << preferences;
    EXPECT_NE(preferences.find("\"level\":2,\"a\":0,\"b\":0,\"state\":0"), std::string::npos) << preferences;
}

TEST_F(HeroRunScreensTest, AwardsPageOnOpenGLES2)
{
    Seed("screen-awards-gles2-", kAwardsSeed);
    ExpectFrame(200, kAwardsPageInput, "screen-awards-gles2", "--gles 2");
}

// The weekly hunt's page from the main menu's button (hunt-page.input) in the hunt's second week, for a player who
// finished the first: week 1 ticked, week 2 with its count and "3 days" left on the game's clock, week 3 to come.
TEST_F(HeroRunScreensTest, HuntPageShowsTheWeeks)
{
    const std::string seed = kHuntSeed;
    for (const char* version : {"3", "2"})
    {
        SCOPED_TRACE(std::string("OpenGL ES ") + version);
        const std::string reference = std::string("screen-hunt-gles") + version;
        Seed(reference + "-", seed);
        ExpectFrame(200, kHuntPageInput, reference, std::string("--gles ") + version + " " + kHuntSecondWeek);
    }
}

// The settings page from the main menu's button (settings-page.input): the sound row switches the sound off and
// stores it, and the page shows every row of the main menu with the sound off, on both devices.
TEST_F(HeroRunScreensTest, SettingsPageSwitchesTheSoundOff)
{
    Seed("screen-settings-gles3-", "i\tTutorialComplete\t1\n");
    ExpectFrame(220, kSettingsPageInput, "screen-settings-gles3", "--gles 3");
    const std::string preferences = Stored(folder / "screen-settings-gles3-config/grum/Preferences.txt");
    EXPECT_NE(preferences.find("i\tSound\t0\n"), std::string::npos) << preferences;
}

TEST_F(HeroRunScreensTest, SettingsPageOnOpenGLES2)
{
    Seed("screen-settings-gles2-", "i\tTutorialComplete\t1\n");
    ExpectFrame(220, kSettingsPageInput, "screen-settings-gles2", "--gles 2");
}

// The invitation to sign in, opened by the Prizes button of the store's free-coins offer (social-upsell.input): its
// title, what signing in earns, and Sign in and Later over the store's rows.
TEST_F(HeroRunScreensTest, SignInInvitationFromTheStore)
{
    Seed("screen-social-upsell-gles3-", "i\tTutorialComplete\t1\n");
    ExpectFrame(260, kRunsFolder + "social-upsell.input", "screen-social-upsell-gles3", "--gles 3");
}

// The daily word's page from the missions page's Daily button (daily-page.input) on the first day: today's box lit
// with its 250 coins, the four days after it with their prizes, the letters still to collect and the headless
// clock's time to the next word.
TEST_F(HeroRunScreensTest, DailyPageFromTheMissionsPage)
{
    Seed("screen-daily-word-gles3-", "i\tTutorialComplete\t1\n");
    ExpectFrame(190, kDailyPageInput, "screen-daily-word-gles3", "--gles 3");
}

// The daily word's page on the third day of a streak, today's word "RUN" one letter in (daily-page.input on
// 12 January 2026, the kept answer offline): days 1 and 2 done, in the completed colours with their marks, "Today"
// on day 3 in the current colours, days 4 and 5 to come.
TEST_F(HeroRunScreensTest, DailyPageOnTheThirdDayOfAStreak)
{
    Seed("screen-daily-word-streak-gles3-",
         "i\tTutorialComplete\t1\ni\tUnlockedGrum\t1\ni\tLetterPickupDay\t12\n"
         "i\tLetterPickupProgress\t1\ni\tDailyChallengeComplete\t0\ni\tDailyChallenge_CurrentIndex\t2\n"
         "s\tActiveDailyChallenge\t{\"$classname\": \"KelnetClient.GrumRally2.DailyChallenge.DailyChallengeResponse\", "
         "\"DayOfYear\": 12, \"DailyWord\": \"RUN\"}\n");
    ExpectFrame(190, kDailyPageInput, "screen-daily-word-streak-gles3", std::string("--gles 3 ") + kDailyWordDay);
}

// A day's word played to its reward (daily-word.input): the new day starts with the kept word, each letter behind a
// lane block is collected in turn with its toast, the third completes the word, and the day's prize (the streak's
// second, 500 coins) is banked with the run's coins. The run's values feed the daily challenges' bucket and the coin
// event, whose three tiers the run's coins reach at once: acknowledged on the results page, the reward page grants
// them, the event's kept list marks them, and the run's coins are its best. Its frame 373 is a reference picture:
// the first letter, R, behind the block in the left lane as the hero swings in.
TEST_F(HeroRunLongRunTest, DailyWordSpeltToItsReward)
{
    Seed("word-", kDailyWordPlayer);
    const RunResult run =
        Play(2900, kDailyWordInput, std::string("--null-gfx --workers 1 ") + kDailyWordRunStart, "word-");
    ASSERT_EQ(run.status, 0) << run.output;
    size_t at = 0;
    for (const char* line : {"[Metrics] DailyWord_Start", "Current word progress : R\n", "[Toast] [FAB600]R [-]U N \n",
                             "Current word progress : RU\n", "[Toast] [FAB600]R U [-]N \n", "Current word progress : RUN\n",
                             "[Metrics] DailyWord_Complete", "[Toast] RUN\n", "[Toast] Daily word complete!",
                             "[GameController] Result: ", "Checks complete, total rewards calculated as available: 3\n",
                             "[UI]DisplayPanel Reward = True"})
    {
        at = run.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
    }
    EXPECT_EQ(run.output.find("[Metrics] DailyChallengeStreak"), std::string::npos);
    std::smatch result;
    const std::string resultLine = ResultOf(run.output);
    ASSERT_TRUE(std::regex_search(resultLine, result, std::regex("coins (\\d+), distance (\\d+) m"))) << resultLine;
    const int coins = std::stoi(result[1].str());
    ASSERT_GT(coins, 0);
    const std::string preferences = Stored(folder / "word-config/grum/Preferences.txt");
    for (const std::string& stored :
         {"i\tCurrency_Coins\t" + std::to_string(coins + 500 + 250 + 100) + "\n", std::string("i\tCurrency_Gems\t5\n"),
          "i\tChallenge_Best_17\t" + result[1].str() + "\n", std::string("\"m_IsComplete\": true"),
          std::string("\"m_IsBronzeComplete\": true"), std::string("\"m_IsSilverComplete\": true"),
          std::string("i\tLetterPickupDay\t12\n"),
          std::string("i\tLetterPickupProgress\t3\n"), std::string("i\tDailyChallengeComplete\t1\n"),
          std::string("i\tDailyChallenge_CurrentIndex\t1\n"),
          "\"Coins_Grumlina\":" + result[1].str() + ",\"Distance_Grumlina\":" + result[2].str() + ","})
        EXPECT_NE(preferences.find(stored), std::string::npos) << stored << "\n" << preferences;

    Seed("screen-daily-word-letter-gles3-", kDailyWordPlayer);
    ExpectFrame(373, kDailyWordInput, "screen-daily-word-letter-gles3",
                std::string("--gles 3 ") + kDailyWordRunStart);
}

// The day's word run played online (challenges.input, the stand-in's state challenges-state/): a first start waits
// on the main menu until the requests refused before the sign-in are sent again, and keeps the stand-in's answers
// (the day's word RUN for day 12, the coin event, the friends' list); the second start plays the run with them: the
// word completed, the event's three tiers granted on the reward page, and its best sent to the stand-in with the
// run's scores. A friend's challenge is only listed: none is taken up, so the run settles none.
TEST_F(HeroRunLongRunTest, ChallengesPlayedOnlineToTheirRewards)
{
    TempFolder state{"hero-run-challenges"};
    std::filesystem::copy(kRunsFolder + "challenges-state", state.Path());
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0);
    Seed("online-", kWordDoneYesterday);
    const std::string online =
        std::string("--null-gfx --workers 1 ") + kDailyWordRunStart + " --backend " + backend.Node();
    const std::string input = kRunsFolder + "challenges.input";

    // 80 s on the main menu, before the tap on Play.
    const RunResult menu = Play(2400, input, online, "online-");
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_NE(menu.output.find("[Metrics] DailyWord_Start"), std::string::npos) << menu.output;
    EXPECT_EQ(menu.output.find("[GameController] StartEndless"), std::string::npos);
    std::string preferences = Stored(folder / "online-config/grum/Preferences.txt");
    for (const char* kept : {"\"DailyWord\": \"RUN\"}", "i\tLetterPickupDay\t12\n", "\"m_ChallengeName\": \"Coin week\""})
        EXPECT_NE(preferences.find(kept), std::string::npos) << kept << "\n" << preferences;

    // The best is sent near frame 5245: the run goes on a tenth of its length past it.
    const RunResult run = Play(5800, input, online, "online-");
    ASSERT_EQ(run.status, 0) << run.output;
    size_t at = 0;
    for (const char* line : {"[GameController] StartEndless", "Current word progress : RUN\n", "[Metrics] DailyWord_Complete",
                             "[GameController] Result: ", "Checks complete, total rewards calculated as available: 3\n",
                             "[UI]DisplayPanel Reward = True"})
    {
        at = run.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
    }
    std::smatch result;
    const std::string resultLine = ResultOf(run.output);
    ASSERT_TRUE(std::regex_search(resultLine, result, std::regex("coins (\\d+), distance (\\d+) m"))) << resultLine;
    const std::string coins = result[1].str();
    preferences = Stored(folder / "online-config/grum/Preferences.txt");
    for (const std::string& stored :
         {"i\tCurrency_Coins\t" + std::to_string(std::stoi(coins) + 500 + 250 + 100) + "\n", std::string("i\tCurrency_Gems\t5\n"),
          "i\tChallenge_Best_17\t" + coins + "\n", std::string("\"m_IsBronzeComplete\": true"),
          std::string("\"m_IsSilverComplete\": true"), std::string("i\tLetterPickupProgress\t3\n"),
          std::string("i\tDailyChallengeComplete\t1\n"), std::string("i\tDailyChallenge_CurrentIndex\t1\n"),
          "\"Coins_Grumlina\":" + coins + ",\"Distance_Grumlina\":" + result[2].str() + ","})
        EXPECT_NE(preferences.find(stored), std::string::npos) << stored << "\n" << preferences;

    const std::vector<std::string> lines = backend.Lines();
    for (const char* sent : {"local-backend: KelnetClient.GrumRally2.DailyChallenge.DailyChallengeRequest",
                             "local-backend: KelnetClient.GrumRally2.Challenge.EventChallengeRequest",
                             "local-backend: KelnetClient.GrumRally2.FriendChallenge.GetFriendChallenges",
                             "local-backend: KelnetClient.GrumRally2.EventChallengeLeaderboards.SubmitChallengeLeaderboardEntry"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), sent), lines.end()) << sent;
    const std::string entries = Stored(state / "challenge-lines");
    EXPECT_NE(entries.find("{\"Score\":" + coins + ","), std::string::npos) << entries;
    EXPECT_NE(entries.find("\"ChallengeId\":17}"), std::string::npos) << entries;
    EXPECT_EQ(entries.find("FriendChallenge"), std::string::npos) << entries;
    EXPECT_NE(Stored(state / "scores").find(" BestCoins " + coins + "\n"), std::string::npos);
}

// The main menu's Challenges button (challenges-page.input): the strip of the shipped days centred on today's coin
// day with tomorrow's gem day beside it, today's goal and its condition; the Friends button then shows the friends'
// challenges, which say to log in and go online, since the player is neither.
TEST_F(HeroRunScreensTest, ChallengesAndFriendsFromTheMainMenu)
{
    Seed("challenges-", "i\tTutorialComplete\t1\n");
    ExpectFrames({{160, "screen-daily-challenges-gles3"}, {200, "screen-friend-challenges-gles3"}}, kChallengesPageInput,
                 "--gles 3", "challenges-");
}

// The main menu's Leaderboards button (leaderboards-page.input): the week's top runs first, signed out, with the
// login button.
TEST_F(HeroRunScreensTest, LeaderboardsFromTheMainMenu)
{
    Seed("screen-leaderboards-gles3-", "i\tTutorialComplete\t1\n");
    ExpectFrame(160, kLeaderboardsPageInput, "screen-leaderboards-gles3", "--gles 3");
}

// Through the bent piece: running down the middle the hero passes the train and the barrel that follow the bent
// lanes, and the run goes on past the bend; steering onto either lane he meets them at their meeting points. The
// run's own board takes the first of them (the barrel meets its lane before anything else could cost the board, so
// on that lane the crash shows and the run ends later on a lane block; the train's run ends on a later train). The
// frame with both ahead of him on the bend is a reference picture, and the outcomes replay on one and four workers.
TEST_F(HeroRunLongRunTest, ThroughTheBendPastAndIntoTheTrainAndTheBarrel)
{
    const struct
    {
        const char* input;
        const char* death; // in the result line, or empty when only the distance is checked
    } runs[] = {{"start.input", ""}, {"bend-train.input", "death Train"}, {"bend-barrel.input", "death LaneBlock"}};
    for (const auto& [input, death] : runs)
    {
        SCOPED_TRACE(input);
        std::string outcomes[2];
        for (int i = 0; i < 2; ++i)
        {
            const std::string profile = std::string(input) + (i == 0 ? "-one-" : "-four-");
            TutorialDone(profile);
            RunResult run = Play(1200, kRunsFolder + input,
                                 std::string("--null-gfx --state-hash ") + kBendRunStart + " --workers " +
                                     (i == 0 ? "1" : "4") + kNoVideo,
                                 profile);
            ASSERT_EQ(run.status, 0) << run.output;
            outcomes[i] = ResultOf(run.output) + " " + HashOf(run.output);
            if (std::string(input) == "bend-barrel.input")
            {
                EXPECT_NE(run.output.find("[UI]DisplayPanel Crack = True"), std::string::npos) << "the barrel's crash";
            }
        }
        EXPECT_EQ(outcomes[0], outcomes[1]);
        if (*death != '\0')
        {
            EXPECT_NE(outcomes[0].find(death), std::string::npos) << outcomes[0];
            continue;
        }
        // The bend ends about 80 m into the run; the middle lane's run ends well past it, and not on the bend.
        std::smatch distance;
        ASSERT_TRUE(std::regex_search(outcomes[0], distance, std::regex("distance ([0-9]+) m"))) << outcomes[0];
        EXPECT_GT(std::stoi(distance[1].str()), 100) << outcomes[0];
        EXPECT_EQ(outcomes[0].find("death Train"), std::string::npos);
        EXPECT_EQ(outcomes[0].find("death RollingBarrel"), std::string::npos);
    }
    // Frame 280 looks across the join into the bend, with the wall on its left verge bent along it: no line
    // crosses the track there, nor in the frame before the bend.
    TutorialDone("bend-run-gles3-");
    RunResult shown;
    std::map<int, ImageRGBA8> pictures =
        PlayFrames({250, 280}, kRunsFolder + "start.input", kBendRunStart + kNoVideo, "bend-run-gles3-", shown);
    EXPECT_EQ(shown.status, 0) << shown.output;
    for (const auto& [frame, reference] : {std::pair<int, const char*>{250, "bend-run-gles3"}, {280, "bend-wall-gles3"}})
    {
        SCOPED_TRACE(reference);
        const ImageComparison result = CompareWithReference(pictures[frame], reference, kHeroRunTolerance);
        EXPECT_TRUE(result.matches) << result.message;
        EXPECT_EQ(FindSeamAcrossTrack(pictures[frame]), -1) << "a line across the track";
    }
}

// missions.input with 5000 coins: the missions page skips the first set's rolls for 1600 coins before the first
// run, the first run collects the coins and the second finishes the jumps, and with them the set: the toasts come
// in that order, none for the skipped rolls, and the next set and the raised multiplier are stored.
TEST_F(HeroRunLongRunTest, TwoRunsAndASkipFinishTheFirstMissionSet)
{
    Seed("missions-", "i\tTutorialComplete\t1\ni\tCurrency_Coins\t5000\n" + kNoStartBoost);
    // Started at second 1 of the minute, whose endless track (seeded from the clock's second) lets the second run
    // make its jumps.
    const RunResult run = Play(3000, kMissionsInput, "--null-gfx --start-time 1767225601" + kNoVideo, "missions-");
    ASSERT_EQ(run.status, 0) << run.output;
    size_t at = 0;
    for (const char* toast : {"Mission complete!\nCollect 50 coins", "Mission complete!\nJump 2 times", "Mission set complete!"})
    {
        const size_t found = run.output.find(std::string("[Toast] ") + toast, at);
        EXPECT_NE(found, std::string::npos) << toast << "\n" << run.output;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_EQ(run.output.find("[Toast] Mission complete!\nRoll 2 times"), std::string::npos);
    EXPECT_NE(run.output.find("[Metrics] MissionComplete parameters:\nMissionLevel \t: 1"), std::string::npos);
    const std::string preferences = Stored(folder / "missions-config/grum/Preferences.txt");
    for (const char* line : {"i\tMissionLevel\t2\n", "i\tScoreMultiplier\t2\n", "\"m_debugName\":\"Set 2: "})
        EXPECT_NE(preferences.find(line), std::string::npos) << line << preferences;
    EXPECT_NE(ResultOf(run.output), "");
}

}
