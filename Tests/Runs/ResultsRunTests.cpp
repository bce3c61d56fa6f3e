#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Support/LocalBackendProcess.h"

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

// The run's end and its pause as grum plays them: the results bank a run under the character who ran it, and the
// pause page shows the level's missions and day's word.

namespace
{
const std::string kPausePageInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/pause-page.input";
const std::string kResultsBoardsInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/results-boards.input";
const std::string kResultsTabsInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/results-tabs.input";
const std::string kResultsLoginInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/results-login.input";
const std::string kResultsShareInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/results-share.input";
const std::string kGrindInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/grind.input";

class ResultsRunTest : public HeroRunTest
{
protected:
    // No test here plays the results' replay.
    ResultsRunTest() { undrawnRecording = true; }
    void SetUp() override { SetUpOnTheBuildsData(); }
    // The stand-in's friends' scores and the week's top runs (the week ends three days after the run's start).
    static void WriteBoards(TempFolder& state)
    {
        const auto entry = [](const std::string& id, const std::string& name, int score, const std::string& medal) {
            return "{\"$classname\": \"KelnetClient.GrumRally2.LeaderboardOverride.DecoratedLeaderboardEntry\", "
                   "\"User\": {\"$classname\": \"KelnetClient.UserAccount.Common.BasicSocialUserInformation\", "
                   "\"Identifier\": \"" + id + "\", \"DisplayName\": \"" + name + "\"}, \"Score\": " +
                   std::to_string(score) + ", \"IsMe\": " + (id == "me" ? "true" : "false") + ", \"MedalType\": \"" +
                   medal + "\"}";
        };
        state.Write("friend-scores.json", "[" + entry("f-ann", "Ann", 5200, "") + ", " + entry("me", "", 4100, "") + "]\n");
        state.Write("top-run-week", "7 1767484800000\n");
        state.Write("top-runs.json", "[{\"$classname\": \"KelnetClient.Leaderboards.Ranked.LeaderboardRank\", "
                                     "\"RankIndex\": 0, \"RankBoundary\": 20000, \"Entries\": [" +
                                         entry("f-cy", "Cy", 25100, "Gold") + ", " + entry("me", "Grum fan", 9100, "Bronze") +
                                         "]}]\n");
    }
    // The options that play against the stand-in with those boards (started once a test), logged in to the social
    // network from the start or not.
    std::string AgainstTheStandIn(const char* startLoggedIn)
    {
        if (!m_Backend)
        {
            WriteBoards(m_State);
            m_Backend = std::make_unique<LocalBackendProcess>(m_State.Path());
        }
        EXPECT_NE(m_Backend->Port(), 0);
        const std::string social = folder / (std::string("social-") + startLoggedIn + ".txt");
        std::ofstream(social) << "login = loggedIn\nstartLoggedIn = " << startLoggedIn << "\nfriends = f-ann:Ann, f-cy:Cy\n";
        return "--social '" + social + "' --backend " + m_Backend->Node();
    }

    TempFolder m_State{"results-boards"};
    std::unique_ptr<LocalBackendProcess> m_Backend;
};

// The first run played as each character (first-run.input, to its results): its statistics since the tutorial's
// end are banked under the name of the character who ran it, never under another's, with its analytics events
// named after him.
TEST_F(ResultsRunTest, EachCharacterBanksUnderHisName)
{
    const std::pair<const char*, const char*> characters[] = {{"0", "Grum"}, {"1", "Zandor"}};
    for (const auto& [index, name] : characters)
    {
        SCOPED_TRACE(name);
        const std::string profile = std::string("character-") + name + "-";
        Seed(profile, std::string("i\tOutfit_Character\t") + index + "\n");
        const RunResult run = Play(1300, kFirstRunInput, "--null-gfx", profile);
        ASSERT_EQ(run.status, 0) << run.output;
        std::smatch result;
        const std::string line = ResultOf(run.output);
        ASSERT_TRUE(std::regex_search(line, result, std::regex("score (\\d+), coins (\\d+), distance (\\d+) m"))) << line;
        // The run's own score, its grinds and bonuses in: the Result line prints the score the results report.
        const std::string score = RunScoreOf(run.output);
        ASSERT_FALSE(score.empty()) << run.output;
        EXPECT_EQ(result[1].str(), score) << line;
        EXPECT_NE(run.output.find(std::string("[Metrics] Run_Complete_") + name), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("[Metrics] Run_MaxGrindCombo parameters:\nCombo \t: "), std::string::npos);
        const std::string preferences = Stored(folder / (profile + "config/grum/Preferences.txt"));
        const std::string stat = std::string("GameStat_") + name + "_";
        EXPECT_NE(preferences.find("i\t" + stat + "TotalDistance\t" + result[3].str() + "\n"), std::string::npos)
            << preferences;
        // The tutorial's end starts the run's counters from nothing: the tutorial's coins and points are banked by
        // neither character, and the run's result counts none of them either.
        for (const auto& [key, inRun] : {std::make_pair(std::string("TotalCoins"), std::stoi(result[2].str())),
                                        std::make_pair(std::string("TopRun"), std::stoi(score))})
        {
            std::smatch banked;
            ASSERT_TRUE(std::regex_search(preferences, banked, std::regex("i\t" + stat + key + "\t(\\d+)\n")))
                << key << preferences;
            EXPECT_GT(std::stoi(banked[1].str()), 0) << key;
            EXPECT_EQ(std::stoi(banked[1].str()), inRun) << key;
        }
        const std::string other = name == std::string("Grum") ? "GameStat_Zandor_" : "GameStat_Grum_";
        EXPECT_EQ(preferences.find(other), std::string::npos) << preferences;
    }
}

// The grind run (grind.input): its one rail is a combo of 1 and its opening chase ends in an escape; both reach
// the shipped awards that count them, which keep the run's marks under their own keys.
TEST_F(ResultsRunTest, GrindComboAndEscapeCountForTheirAwards)
{
    Seed("grind-awards-", "");
    // Second 1 of the minute seeds the endless track with a grind rail and an escape where the recording meets them.
    const RunResult run = Play(1400, kGrindInput, "--null-gfx --start-time 1767225601", "grind-awards-");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string preferences = Stored(folder / "grind-awards-config/grum/Preferences.txt");
    EXPECT_NE(preferences.find("s\tAwardsData_Grinder\t{\"level\":0,\"a\":1,"), std::string::npos) << preferences;
    EXPECT_NE(preferences.find("s\tAwardsData_Escapologist\t{\"level\":0,\"a\":1,"), std::string::npos)
        << preferences;
}

// The pause page a few seconds into a run (pause-page.input): the mission manager's three missions with their bars, the set's
// progress and multiplier, and the hero's own word with its letters to collect, on both devices.
TEST_F(ResultsRunTest, PausePageShowsTheLevelsMissionsAndWord)
{
    for (const char* version : {"3", "2"})
    {
        SCOPED_TRACE(std::string("OpenGL ES ") + version);
        const std::string reference = std::string("screen-pause-gles") + version;
        Seed(reference + "-", std::string("i\tTutorialComplete\t1\n") + kNoStartBoost);
        ExpectFrame(450, kPausePageInput, reference, std::string("--gles ") + version + kNoVideoAds);
    }
}


// The results page's Boards button (results-boards.input) opens the skateboard popup over the results, with the
// player's boards, how long one lasts and the pack's price.
TEST_F(ResultsRunTest, BoardsOpenTheSkateboardPopupFromTheResults)
{
    Seed("screen-results-boards-gles3-", "");
    const RunResult run = ExpectFrames({{1350, "screen-results-boards-gles3"}}, kResultsBoardsInput, "--gles 3",
                                       "screen-results-boards-gles3-");
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t results = run.output.find("[UI]DisplayPanel Result = True");
    ASSERT_NE(results, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[UI]DisplayPanel SkateboardPopup = True", results), std::string::npos) << run.output;
}

// The results of a player signed in to the social network, against the stand-in (results-tabs.input): the page asks
// for the friends' best scores and the week's top runs; frame 1280 shows the friends' tab, frame 1345 the top
// runs' after its tab is pressed. After the tabs, the Store button opens the mini store, whose Close brings the
// results back, and the Boosts button the mini boosts; the boards raise no error.
TEST_F(ResultsRunTest, TabsShowTheStandInsBoardsAndTheStoreAndBoostsOpenOverThem)
{
    Seed("results-tabs-", "");
    RunResult run;
    // Played on to the mini boosts, which come up by frame 1540.
    std::map<int, ImageRGBA8> pictures =
        PlayFrames({1280, 1345, 1540}, kResultsTabsInput, "--gles 3 " + AgainstTheStandIn("yes"), "results-tabs-", run);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const auto& [frame, reference] :
         std::vector<std::pair<int, std::string>>{{1280, "screen-results-friends-gles3"}, {1345, "screen-results-top-runs-gles3"}})
    {
        SCOPED_TRACE(reference);
        const ImageComparison result = CompareWithReference(pictures[frame], reference, kHeroRunTolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }
    const std::vector<std::string> lines = m_Backend->Lines();
    for (const char* sent : {"local-backend: KelnetClient.GrumRally2.LeaderboardOverride.GetFriendLeaderboard",
                             "local-backend: KelnetClient.GrumRally2.LeaderboardOverride.GetRankedLeaderboard",
                             "local-backend: KelnetClient.GrumRally2.LeaderboardOverride.SubmitScore"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), sent), lines.end()) << sent;
    EXPECT_EQ(run.output.find("[Leaderboards]Error"), std::string::npos) << run.output;
    size_t at = run.output.find("[UI]DisplayPanel Result = True");
    for (const char* step : {"[UI]DisplayPanel MiniShop = True", "[UI]DisplayPanel MiniShop = False",
                             "[UI]DisplayPanel MiniBoosts = True"})
    {
        ASSERT_NE(at, std::string::npos) << step << run.output;
        at = run.output.find(step, at);
    }
    EXPECT_NE(at, std::string::npos) << run.output;
}

// Logged out, the results show the boards' signed-out forms and ask nothing of the boards; their Log in
// (results-login.input) signs in, submits the run's three scores again and redraws the page signed in, which asks
// for both boards.
TEST_F(ResultsRunTest, LoginFromTheResultsSubmitsTheRunAndShowsTheBoards)
{
    Seed("results-login-", "");
    const RunResult run = Play(1350, kResultsLoginInput, "--null-gfx " + AgainstTheStandIn("no"), "results-login-");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> lines = m_Backend->Lines();
    const auto first = [&](const std::string& sent) {
        return std::find(lines.begin(), lines.end(), "local-backend: " + sent) - lines.begin();
    };
    const auto connect = first("KelnetClient.Facebook.SignIn.ConnectFacebook");
    ASSERT_LT(connect, lines.size()) << run.output;
    EXPECT_GT(first("KelnetClient.GrumRally2.LeaderboardOverride.GetFriendLeaderboard"), connect);
    EXPECT_LT(first("KelnetClient.GrumRally2.LeaderboardOverride.GetFriendLeaderboard"), lines.size());
    EXPECT_LT(first("KelnetClient.GrumRally2.LeaderboardOverride.GetRankedLeaderboard"), lines.size());
    EXPECT_EQ(std::count(lines.begin() + connect, lines.end(),
                         "local-backend: KelnetClient.GrumRally2.LeaderboardOverride.SubmitScore"),
              3);
    // The sign-in hands the identifier the backend linked to the account to the identifier manager; the stand-in
    // links the session's own player, so no new session is opened.
    EXPECT_NE(run.output.find("[AnonymousIdentifier] Incoming Identifier (from Social Login) is already in place"),
              std::string::npos)
        << run.output;
}

// The results page's Share button (results-share.input) posts the crash's action shot for a signed-in player and
// hides the share panel; a post that fails in transport signs the player in again and is tried once more, then
// the page gives up with a message instead of signing in for ever.
TEST_F(ResultsRunTest, ShareButtonPostsTheActionShot)
{
    const auto count = [](const std::string& text, const std::string& line) {
        size_t n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++n;
        return n;
    };
    Seed("results-share-", "");
    const RunResult posted = Play(1380, kResultsShareInput, "--null-gfx " + AgainstTheStandIn("yes"), "results-share-");
    ASSERT_EQ(posted.status, 0) << posted.output;
    EXPECT_EQ(posted.output.find("PROGRAMMER ERROR"), std::string::npos) << posted.output;
    const size_t upload = posted.output.find("[Facebook]Uploading image to facebook...");
    ASSERT_NE(upload, std::string::npos) << posted.output;
    EXPECT_NE(posted.output.find("[Facebook]Successfully uploaded photo to facebook. Response:{\"id\": \"photo-1\"}", upload),
              std::string::npos)
        << posted.output;
    EXPECT_EQ(posted.output.find("local-social-session"), std::string::npos) << "the token is never shown";

    const std::string social = folder / "social-photo-failing.txt";
    std::ofstream(social) << "login = loggedIn\nstartLoggedIn = yes\nphotoError = Could not resolve host\n";
    Seed("results-share-failing-", "");
    const RunResult failing = Play(1380, kResultsShareInput,
                                   "--null-gfx --social '" + social + "' --backend " + m_Backend->Node(),
                                   "results-share-failing-");
    ASSERT_EQ(failing.status, 0) << failing.output;
    EXPECT_EQ(count(failing.output, "[Facebook]Error uploading image error: Could not resolve host"), 2u) << failing.output;
    EXPECT_EQ(failing.output.find("[Facebook]Successfully uploaded photo"), std::string::npos);

    // Signed out, the network refuses the post; the player signs in and the post goes through.
    Seed("results-share-signed-out-", "");
    const RunResult signedOut = Play(1380, kResultsShareInput, "--null-gfx " + AgainstTheStandIn("no"),
                                     "results-share-signed-out-");
    ASSERT_EQ(signedOut.status, 0) << signedOut.output;
    const size_t refused = signedOut.output.find("[Facebook]Error uploading to Facebook. Attempting login now.");
    ASSERT_NE(refused, std::string::npos) << signedOut.output;
    EXPECT_NE(signedOut.output.find("[Facebook]Successfully uploaded photo to facebook.", refused), std::string::npos)
        << signedOut.output;
}

// On a device with its own social gaming service the first run signs in at the start, reports its progress to
// achievements the game's table knows, and its three bests to the leaderboards, kept in the save folder and dated
// by the run's clock.
TEST_F(ResultsRunTest, TheDevicesSocialServiceTakesTheRunsBestsAndProgress)
{
    const std::string device = folder / "social-service-device.txt";
    std::ofstream(device) << "name = Tess\nsocialService = yes\n";
    const RunResult run = Play(3600, kFirstRunInput, "--null-gfx --device '" + device + "'", "social-service-");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[Achievment]Got Login Response: True"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Connot find Achievement"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("OnUnlockAC False"), std::string::npos) << run.output;

    std::ifstream file(folder / "social-service-saves/grum/social-service.txt");
    const std::string records((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* kept : {"score grum.leaderboard.score 234 1767225", "score grum.leaderboard.coins 49 1767225",
                             "score grum.leaderboard.distance 185 1767225",
                             "achievement grum.achievement.supremeperformance 100 1767225"})
        EXPECT_NE(records.find(kept), std::string::npos) << kept << "\n" << records;
}
}
