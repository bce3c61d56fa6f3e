#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Objects/ScatterSplineData.h"
#include "Game/Track/Objects/ScatterSplineTrackView.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/AssetPoolInterfaces.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>
#include <string>
#include <vector>

// A scatter row spaces one model along a spline by its bounds: a wrong gap, a wrong back offset or a row that
// changes under one seed shows as scenery that overlaps, floats off its spline or flickers between runs.

namespace ScatterSplineTests
{
ScriptRuntime::Image* Image();

// Hands out a new object for every take and destroys it on return, counting both.
class RowPool : public System::Object, public Game::IAssetPool, public Game::IThemedAssetPool
{
    SCRIPT_CLASS(RowPool)
public:
    RowPool() {}

    void Return(Game::AssetToken* pToken)
    {
        ++returned;
        OrrinEngine::Object::DestroyImmediate(pToken->assetGameObject);
    }
    bool TryTake(System::String* pAssetPath, Game::AssetToken*& pAssetToken)
    {
        Take(pAssetPath, pAssetToken);
        return true;
    }
    void Take(System::String*, Game::AssetToken*& pAssetToken)
    {
        auto* made = ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("Instance"));
        made->SetActive(false);
        pAssetToken = ScriptRuntime::New<Game::AssetToken>(static_cast<Game::IAssetPool*>(this),
                                                            reinterpret_cast<OrrinEngine::Object*>(made), taken++);
    }
    Game::Context* get_currentContext() { return nullptr; }

    int32_t taken = 0;
    int32_t returned = 0;
};

namespace
{
void Populate()
{
    ScriptRuntime::ClassOf<RowPool>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "ScatterSplineTests.dll", Populate)
}

SCRIPT_DEFINE_CLASS(ScatterSplineTests::RowPool, System::Object, "", "RowPool", ScatterSplineTests::Image)
{
    using Self = ScatterSplineTests::RowPool;
    builder.Implements<Game::IAssetPool>();
    builder.Implements<Game::IThemedAssetPool>();
    SCRIPT_METHOD(Return);
    SCRIPT_METHOD(TryTake);
    builder.Method<static_cast<void (Self::*)(System::String*, Game::AssetToken*&)>(&Self::Take)>("Take");
    SCRIPT_METHOD(get_currentContext);
}

namespace
{
using Game::ScatterSplineData;
using ScatterSplineTests::RowPool;

class ScatterSplineTest : public TrackPieceTest
{
protected:
    ScatterSplineTest() { m_TestImage = ScatterSplineTests::Image(); }

    void SetUp() override
    {
        TrackPieceTest::SetUp();
        Shape shape;
        shape.length = 30.0f;
        m_Piece = MakePiece(MakeReference("Thirty", shape));
        m_SplineName = m_Piece->alignmentSplines->get_Item(0)->get_name();
        m_Guide = m_Piece->GetCachedSpline(m_SplineName);
        ASSERT_NE(m_Guide, nullptr);
    }

    // A record with a model box of the size, centred at the centre, fixed gaps and no random spread.
    ScatterSplineData* Row(Vector3 centre, Vector3 size, float repeatLength)
    {
        ScatterSplineData* row = Add<ScatterSplineData>("Row");
        row->_splineName = m_SplineName;
        row->modelPath = System::String::New("Scenery/Cone.model.prefab");
        row->modelBounds = OrrinEngine::Bounds(centre, size);
        row->repeatLength = repeatLength;
        row->uniformScaleRange = 0.0f;
        return row;
    }

    struct Scatter
    {
        int32_t count = 0;
        ScriptRuntime::ArrayOf<Vector3>* positions = nullptr;
        ScriptRuntime::ArrayOf<Quaternion>* rotations = nullptr;
        ScriptRuntime::ArrayOf<Vector3>* scales = nullptr;
        ScriptRuntime::ArrayOf<float>* distances = nullptr;

        std::vector<float> Distances() const
        {
            return std::vector<float>(distances->Data(), distances->Data() + count);
        }
    };
    Scatter Run(ScatterSplineData* row, float start, float length, int32_t seed = 1, int32_t capacity = 1024,
                Game::IBendyBaked* spline = nullptr)
    {
        Scatter s;
        s.positions = ScriptRuntime::ArrayOf<Vector3>::New(capacity);
        s.rotations = ScriptRuntime::ArrayOf<Quaternion>::New(capacity);
        s.scales = ScriptRuntime::ArrayOf<Vector3>::New(capacity);
        s.distances = ScriptRuntime::ArrayOf<float>::New(capacity);
        s.count = row->ScatterAlongSpline(s.positions, s.rotations, s.scales, s.distances,
                                          spline != nullptr ? spline : m_Guide, start, length,
                                          ScriptRuntime::New<System::Random>(seed));
        return s;
    }

    Game::StaticTrack* m_Piece = nullptr;
    System::String* m_SplineName = nullptr;
    Game::IBendyBaked* m_Guide = nullptr;
};
} // namespace

// Fixed gaps of the repeat length after each instance's depth (a negative random gap counts as none); a centred
// model sits half its depth past the cursor, one with its origin at its front on it; an instance whose start
// reaches the end is left out even where part of it would fit; a model without volume gives no row.
TEST_F(ScatterSplineTest, RowsAreSpacedByTheModelsDepthAndTheGap)
{
    const struct
    {
        const char* name;
        Vector3 centre;
        Vector3 size;
        float repeatRange;
        float start;
        float length;
        std::vector<float> distances;
    } cases[] = {
        {"centred", {0, 0.5f, 0}, {1, 1, 2}, 0, 0, 30, {1, 6, 11, 16, 21, 26}},
        {"negative random gap", {0, 0.5f, 0}, {1, 1, 2}, -4, 0, 30, {1, 6, 11, 16, 21, 26}},
        {"origin at the front", {0, 0.5f, 1}, {1, 1, 2}, 0, 0, 30, {0, 5, 10, 15, 20, 25}},
        {"start reaches the end", {0, 0.5f, 0}, {1, 1, 2}, 0, 0, 25, {1, 6, 11, 16, 21}},
        {"from a start distance", {0, 0.5f, 0}, {1, 1, 2}, 0, 4, 30, {1, 6, 11, 16, 21, 26}},
        {"no volume", {0, 0.5f, 0}, {1, 0, 2}, 0, 0, 30, {}},
    };
    for (const auto& c : cases)
    {
        ScatterSplineData* row = Row(c.centre, c.size, 3);
        row->repeatRange = c.repeatRange;
        const Scatter s = Run(row, c.start, c.length);
        EXPECT_EQ(s.Distances(), c.distances) << c.name;
        for (int32_t i = 0; i < s.count; ++i)
        {
            EXPECT_NEAR((*s.positions)[i].z, c.start + c.distances[size_t(i)], 1e-4f) << c.name;
            EXPECT_FLOAT_EQ((*s.scales)[i].x, 1.0f) << c.name;
        }
    }
}

// The random parts stay in their ranges (scale 1 with range 1 between 0.5 and 1.5, the first gap within the
// random gap), one seed gives one row, and the arrays' capacity ends the row.
TEST_F(ScatterSplineTest, RandomSpreadStaysInRangeAndOneSeedGivesOneRow)
{
    ScatterSplineData* row = Row(Vector3(0, 0.5f, 0), Vector3(0.2f, 1, 0.2f), 0.1f);
    row->uniformScaleRange = 1.0f;
    row->repeatRange = 0.4f;
    row->positionRange = OrrinEngine::Vector2(1, 0);
    const Scatter s = Run(row, 0, 30, 7);
    ASSERT_GT(s.count, 20);
    float smallest = 2.0f, largest = 0.0f;
    for (int32_t i = 0; i < s.count; ++i)
    {
        const Vector3 scale = (*s.scales)[i];
        smallest = std::fmin(smallest, scale.x);
        largest = std::fmax(largest, scale.x);
        EXPECT_TRUE(scale.x == scale.y && scale.y == scale.z) << i;
        EXPECT_LE(std::fabs((*s.positions)[i].x), 0.5f) << i;
    }
    EXPECT_GE(smallest, 0.5f);
    EXPECT_LE(largest, 1.5f);
    EXPECT_LT(smallest, 0.7f);
    EXPECT_GT(largest, 1.3f);
    // The first instance's box starts within the first random gap.
    const float firstBack = 0.1f * (*s.scales)[0].z;
    EXPECT_LE((*s.distances)[0] - firstBack, 0.4f + 1e-5f);

    const Scatter again = Run(row, 0, 30, 7);
    EXPECT_EQ(again.Distances(), s.Distances());
    EXPECT_NE(Run(row, 0, 30, 8).Distances(), s.Distances());
    EXPECT_EQ(Run(row, 0, 30, 7, 10).count, 10);
}

// Rows too tight to end are cut off with an error once they pass ten thousand instances.
TEST_F(ScatterSplineTest, ATooDenseRowBreaksOut)
{
    ScatterSplineData* row = Row(Vector3(0, 0.5f, 0), Vector3(1, 1, 0.001f), 0.0f);
    LogCapture log;
    EXPECT_EQ(Run(row, 0, 30, 1, 12000).count, ScatterSplineData::kBreakoutInstances);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("[TrackBuilder] ScatterSplineData While loop breakout - values give too much "
                                   "repetition"),
              std::string::npos);
}

// A cross offset of the whole row lays it on a copy of the spline beside the guide; none uses the guide itself.
// Every instance turns by the row's rotation on top of the spline's frame, and is spaced by its turned box.
TEST_F(ScatterSplineTest, AnOffsetRowFollowsACopyBesideTheGuide)
{
    ScatterSplineData* row = Row(Vector3(0, 0.5f, 0), Vector3(1, 1, 2), 3);
    EXPECT_EQ(row->GetOffsetSpline(m_Guide), m_Guide);
    row->splineOffsetPos = OrrinEngine::Vector2(2, 0.5f);
    row->rotationOffset = Vector3(0, 90, 0);
    Game::IBendyBaked* beside = row->GetOffsetSpline(m_Guide);
    ASSERT_NE(beside, m_Guide);
    EXPECT_NEAR(beside->get_Length(), 30.0f, 1e-3f);
    const Scatter s = Run(row, 0, 30, 1, 1024, beside);
    // Turned across, the box is 1 deep: a gap of 3 after each gives eight.
    ASSERT_EQ(s.count, 8);
    for (int32_t i = 0; i < s.count; ++i)
    {
        EXPECT_NEAR((*s.positions)[i].x, 2.0f, 1e-4f) << i;
        EXPECT_NEAR((*s.positions)[i].y, 0.5f, 1e-4f) << i;
        ExpectRotation((*s.rotations)[i], Quaternion::Euler(0, 90, 0));
    }
}

// The pools hold enough for the densest row the settings allow over the longest piece the view can see, and a
// mirrored row swaps its sides and its model.
TEST_F(ScatterSplineTest, PoolsCoverTheDensestRowAndMirroringSwapsSides)
{
    ScatterSplineData* row = Row(Vector3(0, 0.5f, 0), Vector3(1, 2, 0.5f), 3);
    row->uniformScaleRange = 1.0f;
    EXPECT_FLOAT_EQ(row->CaclulateMaxModelInstancesPerMeter(), 1.0f / 3.25f);
    row->useNonUniformScale = true;
    row->nonUniformScale = Vector3(1, 1, 2);
    EXPECT_FLOAT_EQ(row->CaclulateMaxModelInstancesPerMeter(), 1.0f / 3.5f);
    row->useNonUniformScale = false;

    auto* caches = ScriptRuntime::New<Game::TrackLayer::CacheMap>();
    caches->Add(System::String::New("Track/Thirty.prefab"),
                ScriptRuntime::New<Game::TrackLayerCache>(nullptr, nullptr, System::String::New("Track/Thirty.prefab"),
                                                          m_Piece, m_Piece));
    for (const auto& [view, expected] : {std::pair{100.0f, 10}, {12.0f, 4}})
    {
        auto* counts = ScriptRuntime::New<Game::TrackObjectData::AssetCounts>();
        row->AddAssetPoolRequirements(counts, reinterpret_cast<System::Object*>(caches), view);
        EXPECT_EQ(counts->get_Item(row->modelPath), expected) << view;
    }

    row->modelPath = System::String::New("Scenery/Cone_Left.model.prefab");
    row->splineOffsetPos = OrrinEngine::Vector2(-4, 0.5f);
    row->positionOffset = OrrinEngine::Vector2(1, 2);
    row->rotationOffset = Vector3(0, 30, 0);
    row->MirrorAboutSpline();
    EXPECT_EQ(ScriptRuntime::ToUtf8(row->modelPath), "Scenery/Cone_Right.model.prefab");
    EXPECT_FLOAT_EQ(row->splineOffsetPos.x, 4);
    EXPECT_FLOAT_EQ(row->positionOffset.x, -1);
    EXPECT_FLOAT_EQ(row->positionOffset.y, 2);
    ExpectRotation(Quaternion::Euler(row->rotationOffset), Quaternion::Euler(0, -30, 0), 1e-4f);
}

// The view holds an instance's model only while the instance lies in the hero's window, puts the models where the
// row says, gives them all back on removal, and counts as in range for any partial window. Each view draws its
// own row.
TEST_F(ScatterSplineTest, ViewTakesInstancesInTheHerosWindowOnly)
{
    ScatterSplineData* row = Row(Vector3(0, 0.5f, 0), Vector3(1, 1, 2), 3);
    auto* pool = ScriptRuntime::New<RowPool>();
    auto* view = Add<Game::ScatterSplineTrackView>("Scatter View");
    view->OnAppliedToTrackV2(m_Piece, pool, nullptr, row, 0, 30, 1);
    ASSERT_EQ(view->targetModelCount, 6);

    const struct
    {
        float hero;
        int32_t held;
        std::vector<int32_t> instances;
    } steps[] = {{0, 2, {0, 1}}, {15, 2, {3, 4}}, {40, 0, {}}};
    for (const auto& step : steps)
    {
        view->UpdateAssetsInRangeV2(step.hero, 10, 2);
        EXPECT_EQ(view->actualModelCount, step.held) << step.hero;
        std::vector<int32_t> held;
        for (int32_t i = 0; i < view->targetModelCount; ++i)
            if (Game::AssetToken* token = (*view->modelTokens)[i])
            {
                held.push_back(i);
                EXPECT_TRUE(token->assetGameObject->get_activeSelf());
                EXPECT_EQ(token->assetTransform->get_parent(), view->get_transform().Get());
                EXPECT_NEAR(token->assetTransform->get_position().z, (*view->localDistances)[i], 1e-4f);
            }
        EXPECT_EQ(held, step.instances) << step.hero;
    }
    EXPECT_TRUE(view->HasAssetsInRange(0, 1, 1, Game::RangeType::Partial));
    EXPECT_FALSE(view->HasAssetsInRange(0, 1, 1, Game::RangeType::Complete));

    view->UpdateAssetsInRangeV2(0, 100, 100);
    EXPECT_EQ(view->actualModelCount, 6);
    view->OnRemovalFromTrackV2();
    EXPECT_EQ(view->actualModelCount, 0);
    EXPECT_EQ(view->targetModelCount, 0);
    EXPECT_EQ(pool->returned, pool->taken);

    row->repeatRange = 4.0f;
    auto* other = Add<Game::ScatterSplineTrackView>("Other View");
    view->OnAppliedToTrackV2(m_Piece, pool, nullptr, row, 0, 30, 1);
    other->OnAppliedToTrackV2(m_Piece, pool, nullptr, row, 0, 30, 1);
    EXPECT_NE(std::vector<float>(view->localDistances->Data(), view->localDistances->Data() + view->targetModelCount),
              std::vector<float>(other->localDistances->Data(), other->localDistances->Data() + other->targetModelCount));

    // A piece without the row's spline shows no row.
    row->_splineName = System::String::New("Missing");
    LogCapture log;
    view->OnAppliedToTrackV2(m_Piece, pool, nullptr, row, 0, 30, 1);
    EXPECT_EQ(view->targetModelCount, 0);
    EXPECT_EQ(log.Errors().size(), 1u);
}
