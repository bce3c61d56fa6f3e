#include "Tests/Runs/HeroRunFixture.h"

#include <regex>
#include <string>
#include <utility>

// The run's end and its pause as grum plays them: the results bank a run under the character who ran it, and the
// pause page shows the level's missions and day's word.

namespace
{
const std::string kPausePageInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/pause-page.input";
const std::string kResultsBoardsInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/results-boards.input";
// No video to be had, so no start-boost video pauses the run before the back key does.
const std::string kNoVideoAds = " --ads '" + std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/no-video.ads'";

class ResultsRunTest : public HeroRunTest
{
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
        const RunResult run = Play(1200, kFirstRunInput, "--null-gfx", profile);
        ASSERT_EQ(run.status, 0) << run.output;
        std::smatch result;
        const std::string line = ResultOf(run.output);
        ASSERT_TRUE(std::regex_search(line, result, std::regex("score (\\d+), coins (\\d+), distance (\\d+) m"))) << line;
        EXPECT_NE(run.output.find(std::string("[Metrics] Run_Complete_") + name), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("[Metrics] Run_MaxGrindCombo parameters:\nCombo \t: "), std::string::npos);
        const std::string preferences = Stored(folder / (profile + "config/grum/Preferences.txt"));
        const std::string stat = std::string("GameStat_") + name + "_";
        EXPECT_NE(preferences.find("i\t" + stat + "TotalDistance\t" + result[3].str() + "\n"), std::string::npos)
            << preferences;
        // The tutorial's end starts the run's counters from nothing: its coins and points are the tutorial's own,
        // banked by neither character.
        for (const auto& [key, inRun] : {std::make_pair(std::string("TotalCoins"), std::stoi(result[2].str())),
                                        std::make_pair(std::string("TopRun"), std::stoi(result[1].str()))})
        {
            std::smatch banked;
            ASSERT_TRUE(std::regex_search(preferences, banked, std::regex("i\t" + stat + key + "\t(\\d+)\n")))
                << key << preferences;
            EXPECT_GT(std::stoi(banked[1].str()), 0) << key;
            EXPECT_LT(std::stoi(banked[1].str()), inRun) << key;
        }
        const std::string other = name == std::string("Grum") ? "GameStat_Zandor_" : "GameStat_Grum_";
        EXPECT_EQ(preferences.find(other), std::string::npos) << preferences;
    }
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
    Seed("boards-", "");
    const RunResult run = Play(1230, kResultsBoardsInput, "--null-gfx", "boards-");
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t results = run.output.find("[UI]DisplayPanel Result = True");
    ASSERT_NE(results, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[UI]DisplayPanel SkateboardPopup = True", results), std::string::npos) << run.output;
    Seed("screen-results-boards-gles3-", "");
    ExpectFrame(1230, kResultsBoardsInput, "screen-results-boards-gles3", "--gles 3");
}
}
