#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Platform/ScriptRuntime/Corlib/List.h"

#include <cmath>

// The coin arc over a jump, as the hero would fly it: an odd count of coins spread over the flight and ending short
// of the landing, centred on the record's place for an origin of one half, and carried onto the spline for the
// preview; a coin off the arc floats where the hero never passes.

namespace
{
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using Positions = System::Collections::Generic::List<Vector3>;
using Rotations = System::Collections::Generic::List<Quaternion>;

class JumpArcTest : public GrumTrackTest
{
};
} // namespace

TEST_F(JumpArcTest, ArcSpreadsAnOddCountOverTheFlightAndFollowsTheSpline)
{
    PlaceHero(1);
    auto* record = Add<Game::JumpPathData>("Arc");
    record->itemSpacing = 2.0f;
    record->origin = 0.5f;
    auto* positions = ScriptRuntime::New<Positions>();
    auto* rotations = ScriptRuntime::New<Rotations>();
    record->CalcLocalJumpPositions(positions, rotations, m_Hero->m_MinVelocity);
    const int32_t count = positions->get_Count();
    ASSERT_GT(count, 2);
    ASSERT_EQ(rotations->get_Count(), count);
    // The first coin at the take-off, half the jump behind the record's place; the rest rising evenly along it.
    const float start = positions->get_Item(0).z;
    EXPECT_LT(start, 0.0f);
    EXPECT_NEAR(positions->get_Item(0).y, m_Pickups->m_PickupYOffset, 0.05f);
    for (int32_t i = 1; i < count; ++i)
        EXPECT_NEAR(positions->get_Item(i).z - positions->get_Item(i - 1).z, positions->get_Item(1).z - start, 1e-3f)
            << i;
    // Nothing past 0.95 of the flight: the last coin lies short of the landing at -start.
    EXPECT_LE(positions->get_Item(count - 1).z, -start * 0.9f + 1e-3f);
    EXPECT_GT(record->CalcItemCount(-2.0f * start) % 2, 0);

    // On the lane, 10 m along: each coin where the lane is at 10 m plus its own distance, lifted by its height; a
    // coin past the maximum keeps its local place.
    record->_layerSplineDist = 10.0f;
    Game::IBendyBaked* lane = m_Piece->GetCachedSpline(m_Piece->laneSplines->get_Item(1));
    auto* onSpline = ScriptRuntime::New<Positions>();
    auto* turned = ScriptRuntime::New<Rotations>();
    const float max = 10.0f + positions->get_Item(count - 1).z - 0.5f;
    record->CalcSplineJumpPositions(onSpline, turned, m_Hero->m_MinVelocity, lane, 0.0f, max, 1.0f);
    ASSERT_EQ(onSpline->get_Count(), count);
    for (int32_t i = 0; i + 1 < count; ++i)
    {
        const Vector3 expected = lane->InterpolateFast(lane->DistanceToTF(10.0f + positions->get_Item(i).z)) +
                                 Vector3(0.0f, positions->get_Item(i).y, 0.0f);
        EXPECT_NEAR((onSpline->get_Item(i) - expected).get_magnitude(), 0.0f, 1e-3f) << i;
    }
    EXPECT_NEAR((onSpline->get_Item(count - 1) - positions->get_Item(count - 1)).get_magnitude(), 0.0f, 1e-5f);
}
