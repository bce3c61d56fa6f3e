#include "Tests/Runs/HeroRunFixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

// A run from the day zone into the night zone and back: the theme transition switches the track to the night theme's
// style, and the night zone's first tunnel blends the zone's look in (its sky with its skyline and haze, fog, ambient
// light and bloom), so the hero comes out of it under the night sky among the night theme's buildings; 150 m on the
// next transition switches back to the day's style, whose first tunnel blends the day's look in again. Played from
// recorded input by a player whose saved day distance brings the first transition 150 m into the run.

namespace
{
const std::string kNightZoneInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/night-zone.input";
// Past the tutorial, no start boost, gems for three continues, 1850 m of the day's 2000 run before.
const std::string kNightZoneSeed = "i\tTutorialComplete\t1\n" + kNoStartBoost +
                                   "i\tCurrency_Gems\t20\nf\tVegasDayDistance\t1850\n";

class ZoneRunTest : public HeroRunTest
{
};
} // namespace

// Each zone's sky: the day's blue over the start, the night's violet with a dark skyline once the night's tunnel is
// behind the hero, and the day's blue again after the day's tunnel.
TEST_F(ZoneRunTest, EachZoneHasItsSky)
{
    Seed("sky-", kNightZoneSeed);
    ExpectFrames({{200, "zone-day-gles3"}, {760, "zone-night-gles3"}, {1110, "zone-back-gles3"}}, kNightZoneInput,
                 kNoVideoAds, "sky-");
}

// The run ends in its result line and the same state on one worker and on four. The saved day distance counts the
// day's metres only: the night sets it back to 0 and the day after the way back counts again, so it ends above 0
// and below the 1850 m the run began with.
TEST_F(ZoneRunTest, TheNightZoneRunKeepsItsResult)
{
    for (const char* workers : {"1", "4"})
    {
        const std::string profile = std::string("night-") + workers + "-";
        Seed(profile, kNightZoneSeed);
        const RunResult run =
            Play(1500, kNightZoneInput, std::string("--null-gfx --state-hash --workers ") + workers + kNoVideoAds, profile);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(ResultOf(run.output), "[GameController] Result: score 501, coins 77, distance 424 m, death OverheadBar");
        EXPECT_EQ(HashOf(run.output), "abf5e56a2d03977dbfe5f5c9f7daad28") << workers << " workers";
        const std::string preferences = Stored(folder / (profile + "config/grum/Preferences.txt"));
        std::smatch match;
        ASSERT_TRUE(std::regex_search(preferences, match, std::regex("(?:^|\\n)f\\tVegasDayDistance\\t([0-9.e+-]+)\\n")))
            << preferences;
        const float dayDistance = std::stof(match[1].str());
        EXPECT_GT(dayDistance, 0.0f);
        EXPECT_LT(dayDistance, 1850.0f);
    }
}
