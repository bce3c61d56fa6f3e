#include "Tests/Runs/HeroRunFixture.h"

#include <gtest/gtest.h>

#include <string>

// A run from the day zone into the night zone: the theme transition switches the track to the night theme's style,
// and the night zone's first tunnel blends the zone's look in (its sky, fog, ambient light and bloom), so the hero
// comes out of it under the night sky among the night theme's buildings. Played from recorded input by a player whose
// saved day distance brings the transition 150 m into the run.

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

// Each zone's sky: the day's blue over the start, the night's violet once the tunnel is behind the hero.
TEST_F(ZoneRunTest, EachZoneHasItsSky)
{
    Seed("sky-", kNightZoneSeed);
    ExpectFrames({{200, "zone-day-gles3"}, {760, "zone-night-gles3"}}, kNightZoneInput, kNoVideoAds, "sky-");
}

// The run ends in its result line and the same state on one worker and on four.
TEST_F(ZoneRunTest, TheNightZoneRunKeepsItsResult)
{
    for (const char* workers : {"1", "4"})
    {
        const std::string profile = std::string("night-") + workers + "-";
        Seed(profile, kNightZoneSeed);
        const RunResult run =
            Play(1500, kNightZoneInput, std::string("--null-gfx --state-hash --workers ") + workers + kNoVideoAds, profile);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(ResultOf(run.output), "[GameController] Result: score 472, coins 64, distance 408 m, death LaneBlock");
        EXPECT_EQ(HashOf(run.output), "1ea421dce7d08a9135095502dc91aecf") << workers << " workers";
    }
}
