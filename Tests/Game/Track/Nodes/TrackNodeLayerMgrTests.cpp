#include "Game/Track/Nodes/TrackNodeLayerMgr.h"

#include <gtest/gtest.h>

// A sky record shows under a boost from 100 to 200: a partial one when its range overlaps the boost (touching
// counts), a complete one only when its range lies wholly inside.
TEST(TrackNodeLayerMgrSky, RecordsShowByTheirOverlapWithTheBoost)
{
    struct Case
    {
        bool partial;
        float objStart, objEnd;
        bool shows;
    };
    const Case cases[] = {
        {true, 90.0f, 100.0f, true},    // ends where the boost starts
        {true, 90.0f, 99.9f, false},    // ends just before it
        {true, 200.0f, 210.0f, true},   // starts where it ends
        {true, 150.0f, 260.0f, true},   // reaches past the end
        {false, 100.0f, 200.0f, true},  // fills it exactly
        {false, 150.0f, 200.1f, false}, // reaches past the end
        {false, 99.9f, 120.0f, false},  // starts before it
        {false, 120.0f, 180.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game::TrackNodeLayerMgr::IsSkyRecordInBoost(c.partial, c.objStart, c.objEnd, 100.0f, 200.0f),
                  c.shows)
            << (c.partial ? "partial " : "complete ") << c.objStart << " to " << c.objEnd;
}
