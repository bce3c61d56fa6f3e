#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/RunFlow/PickupManager.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/JumpPathTrackView.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/Support/LogCapture.h"

#include <limits>
#include <string>
#include <vector>

// A coin arc the pickup rules hide keeps its coins for a second, so a power-up that ends (or starts) under the
// hero does not snatch the arc he is already jumping along; a show is at once, and a show within that second
// keeps the arc up throughout. A view taken off its piece forgets the pending hide.

namespace
{
using Game::ePickups;

class JumpPathPickupTest : public TrackPieceTest
{
protected:
    void SetUp() override
    {
        TrackPieceTest::SetUp();
        m_Pickups = Add<Game::PickupManager>("Pickups");
        // The manager starts with no pickups on: let it start before the test turns one on.
        Step(1);
        m_Piece = MakePiece(MakeReference("Straight"));
        m_Record = Add<Game::JumpPathData>("Arc");
        m_Record->_splineName = m_Piece->laneSplines->get_Item(1)->get_name();
        // Shown while the magnet is off.
        auto* rule = ScriptRuntime::New<Game::PickupBehaviour>();
        rule->pickup = Game::eTrackObjectPickup::Magnet;
        rule->behaviour = Game::eTrackObjectBehaviour::Hide;
        m_Record->pickupBehaviour = ScriptRuntime::ArrayOf<Game::PickupBehaviour*>::New(1);
        (*m_Record->pickupBehaviour)[0] = rule;
        m_View = Add<Game::JumpPathTrackView>("Arc View");
        m_View->OnAppliedToTrackV2(m_Piece, nullptr, nullptr, m_Record, 0.0f, std::numeric_limits<float>::max(),
                                   1.0f);
    }

    void Magnet(bool on)
    {
        m_Pickups->m_PickupBits = on ? 1 << int32_t(ePickups::Magnet) : 0;
        m_Pickups->OnPickupChanged(ePickups::Magnet);
    }
    bool Shown() { return m_View->get_gameObject()->get_activeSelf(); }

    Game::PickupManager* m_Pickups = nullptr;
    Game::StaticTrack* m_Piece = nullptr;
    Game::JumpPathData* m_Record = nullptr;
    Game::JumpPathTrackView* m_View = nullptr;
};
} // namespace

TEST_F(JumpPathPickupTest, HidesASecondLaterAndShowsAtOnce)
{
    ASSERT_TRUE(Shown());
    LogCapture log;
    Magnet(true);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Deactivating jump path in 1"});
    Step(9);
    EXPECT_TRUE(Shown()) << "hidden before the second was over";
    Step(2);
    EXPECT_FALSE(Shown());
    Magnet(false);
    EXPECT_TRUE(Shown()) << "a show waits for nothing";
}

TEST_F(JumpPathPickupTest, AShowWithinTheSecondKeepsTheArcUp)
{
    Magnet(true);
    Step(5);
    Magnet(false);
    for (int i = 0; i < 10; ++i)
    {
        Step(1);
        EXPECT_TRUE(Shown()) << i;
    }
}

TEST_F(JumpPathPickupTest, RemovalCancelsThePendingHide)
{
    Magnet(true);
    m_View->OnRemovalFromTrackV2();
    Step(15);
    EXPECT_TRUE(Shown());
}

// On a piece without the record's lane the arc is left unplaced: the error names the lane, and the view neither
// follows the rules nor takes a model.
TEST_F(JumpPathPickupTest, WithoutItsLaneTheArcStaysUnplaced)
{
    m_View->OnRemovalFromTrackV2();
    m_Record->_splineName = System::String::New("No Such Lane");
    LogCapture log;
    m_View->OnAppliedToTrackV2(m_Piece, nullptr, nullptr, m_Record, 0.0f, std::numeric_limits<float>::max(), 1.0f);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(" could not find spline:'No Such Lane' on track:"), std::string::npos)
        << log.Errors()[0];
    m_View->UpdateAssetsInRangeV2(0.0f, 100.0f, 100.0f);
    Magnet(true);
    Step(15);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(log.Contains("Deactivating jump path in 1"));
    for (int32_t i = 0; i < Game::JumpPathTrackView::kMaxModels; ++i)
        EXPECT_EQ((*m_View->modelTokens)[i], nullptr) << i;
}
