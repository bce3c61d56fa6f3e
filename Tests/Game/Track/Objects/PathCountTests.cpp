#include <gtest/gtest.h>

#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/JumpPathTrackView.h"
#include "Game/Track/Objects/PickupPathData.h"

// How many items a coin row and a jump arc carry: authored spacings of 0 or below would divide by zero or count
// without end, and long zones would run past the views' 128 slots, so both are clamped.

namespace
{
using Game::JumpPathData;
using Game::JumpPathTrackView;
using Game::PickupPathData;

TEST(PathCountTest, CoinRowSlots)
{
    struct Case
    {
        float zone;
        float spacing;
        int32_t slots;
    };
    // Zone 10 with spacing 4 holds the slots at 0, 4 and 8; no spacing counts as the least one, 0.1.
    const Case cases[] = {{10, 4, 3},
                          {8, 4, 3},
                          {0, 4, 1},
                          {-5, 4, 1},
                          {10, 0, 101},
                          {10, -1, 101},
                          {1000, 1, PickupPathData::kMaxModels},
                          {1, 0, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(PickupPathData::CountPickupSlots(c.zone, c.spacing), c.slots) << c.zone << " / " << c.spacing;
}

TEST(PathCountTest, JumpArcItemsAreOdd)
{
    struct Case
    {
        float length;
        float spacing;
        int32_t items;
    };
    const Case cases[] = {{20, 2, 11},
                          {18, 2, 9},
                          {0, 2, 1},
                          {20, 0, JumpPathData::kMaxModels - 1},
                          {1000, 1, JumpPathData::kMaxModels - 1},
                          {1, 0, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(JumpPathData::CountJumpItems(c.length, c.spacing), c.items) << c.length << " / " << c.spacing;
}

// A boost jump of 11 positions: coins on 0 to 8, nothing on 9, the placeholder (when one was chosen) on 10;
// other jumps carry coins everywhere.
TEST(PathCountTest, BoostJumpSlots)
{
    for (int32_t i = 0; i < 11; ++i)
    {
        const int32_t expected = i < 9 ? 0 : (i == 10 ? 2 : 1);
        EXPECT_EQ(JumpPathTrackView::SlotContent(true, true, i, 11), expected) << i;
        EXPECT_EQ(JumpPathTrackView::SlotContent(true, false, i, 11), i < 9 ? 0 : 1) << i;
        EXPECT_EQ(JumpPathTrackView::SlotContent(false, true, i, 11), 0) << i;
    }
}

} // namespace
