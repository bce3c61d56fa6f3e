#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/Track/Objects/TrainCarriageModel.h"
#include "Game/Track/Objects/TrainDataV2.h"
#include "Game/Track/Objects/TrainTrackViewV2.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/ScriptApi/BindingTestSupport.h"

// A train is laid out truck by truck behind its front: a wrong overhang or spacing overlaps or gaps the
// carriages, and roof pickups in the wrong place float beside the train.

namespace
{
using Game::Carriage;
using Game::TrainCarriageCollision;
using Game::TrainCarriageModel;
using Game::TrainDataV2;
using Game::TrainTrackViewV2;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

class TrainTest : public TrackPieceTest
{
protected:
    // A carriage model with its body and trucks, and its collision, as the pool would hand them over.
    void AddCarriage(TrainTrackViewV2* view, int32_t index, float length, float spacing)
    {
        TrainCarriageModel* model = Add<TrainCarriageModel>("Carriage");
        model->carriageMeshes = AddChild("Body", model->get_transform().Get());
        model->frontTruck = AddChild("Front", model->get_transform().Get());
        model->backTruck = AddChild("Back", model->get_transform().Get());
        model->truckSpacing = spacing;
        TrainCarriageCollision* collision = Add<TrainCarriageCollision>("Collision");
        collision->carriageLength = length;
        (*view->carriageModels)[index] = model;
        (*view->carriageCollision)[index] = collision;
    }

    // A train met 100 m along a lane of 110 m, which a second piece continues.
    TrainTrackViewV2* MakeTrain(float speedFactor)
    {
        if (m_Lane == nullptr)
        {
            Shape shape;
            shape.length = 110.0f;
            Game::StaticTrackRef* ref = MakeReference("Long", shape);
            Game::StaticTrack* first = MakePiece(ref);
            Game::StaticTrack* second = MakePiece(ref, Vector3(0, 0, 110));
            first->ConnectOutput(0, second, 0);
            m_Lane = first->laneSplines->get_Item(1);
            m_Next = second->laneSplines->get_Item(1);
        }
        TrainDataV2* train = Add<TrainDataV2>("Train");
        train->speedFactor = speedFactor;
        train->startDistance = 50;
        TrainTrackViewV2* view = Add<TrainTrackViewV2>("View");
        view->SetUpWalk(train, m_Lane, 100, 1);
        return view;
    }

    Game::TrackRefSpline* m_Lane = nullptr;
    Game::TrackRefSpline* m_Next = nullptr;
};
}

// One carriage of 20 with trucks 12 apart: trucks 4 and 16 behind the front, the body midway; the second
// carriage (10, trucks 6 apart) starts 4 + 2 behind the first's back truck. An oncoming train trails up the lane.
TEST_F(TrainTest, CarriagesFollowTheFrontTruckByTruck)
{
    TrainTrackViewV2* view = MakeTrain(-0.8f);
    AddCarriage(view, 0, 20, 12);
    AddCarriage(view, 1, 10, 6);
    view->TrainUpdateModelPosition(0, 50, 100, m_Lane, 1);
    auto* first = (*view->carriageModels)[0];
    auto* second = (*view->carriageModels)[1];
    EXPECT_NEAR(first->frontTruck->get_position().z, 104, 1e-4f);
    EXPECT_NEAR(first->backTruck->get_position().z, 116, 1e-4f);
    EXPECT_NEAR(first->carriageMeshes->get_position().z, 110, 1e-4f);
    EXPECT_NEAR(second->frontTruck->get_position().z, 122, 1e-4f);
    EXPECT_NEAR(second->backTruck->get_position().z, 128, 1e-4f);
}

// A following train trails down the lane, turned round; the collision layout is squeezed by the scale.
TEST_F(TrainTest, FollowingTrainsTurnRoundAndScaleSqueezesTheChain)
{
    TrainTrackViewV2* view = MakeTrain(0.5f);
    AddCarriage(view, 0, 20, 12);
    view->TrainUpdateModelPosition(0, 50, 100, m_Lane, 0.5f);
    auto* first = (*view->carriageModels)[0];
    EXPECT_NEAR(first->frontTruck->get_position().z, 98, 1e-4f);
    EXPECT_NEAR(first->backTruck->get_position().z, 92, 1e-4f);
    EXPECT_NEAR(first->carriageMeshes->get_localScale().z, 0.5f, 1e-6f);
    const Vector3 facing = first->carriageMeshes->get_rotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(facing.z, -1, 1e-4f);
}

// The chain is walked back across the join: a train whose front has just crossed into the next piece keeps its
// back truck on the piece behind.
TEST_F(TrainTest, ChainReachesBackAcrossTheJoin)
{
    TrainTrackViewV2* view = MakeTrain(0.5f);
    AddCarriage(view, 0, 20, 12);
    view->TrainUpdateModelPosition(0, 50, 3, m_Next, 1);
    auto* first = (*view->carriageModels)[0];
    EXPECT_NEAR(first->frontTruck->get_position().z, 109, 1e-3f);
    EXPECT_NEAR(first->backTruck->get_position().z, 97, 1e-3f);
}

// Carriages that would hang off the start of the reachable lanes are hidden, and shown again once the chain is
// back on them; the first carriage always shows, keeping its length past the end.
TEST_F(TrainTest, CarriagesPastTheReachableLanesHide)
{
    TrainTrackViewV2* view = MakeTrain(0.5f);
    AddCarriage(view, 0, 20, 12);
    AddCarriage(view, 1, 10, 6);
    struct Case
    {
        float front;
        bool secondShown;
    };
    for (Case c : {Case{2, false}, Case{20, false}, Case{40, true}, Case{16, false}})
    {
        view->TrainUpdateModelPosition(0, 50, c.front, m_Lane, 1);
        auto* first = (*view->carriageModels)[0];
        auto* second = (*view->carriageModels)[1];
        EXPECT_TRUE(first->get_gameObject()->get_activeSelf()) << c.front;
        EXPECT_EQ(second->get_gameObject()->get_activeSelf(), c.secondShown) << c.front;
        EXPECT_NEAR(first->backTruck->get_position().z - first->frontTruck->get_position().z, -12, 1e-3f) << c.front;
    }
}

// Pickups sit between the start and end fractions of the row; one sits midway.
TEST_F(TrainTest, PickupOffsetsAlongTheRoof)
{
    Carriage* carriage = ScriptRuntime::New<Carriage>();
    carriage->pickupCount = 3;
    for (auto [j, z] : {std::pair{0, 0.3f}, std::pair{1, 0.6f}, std::pair{2, 0.9f}})
        EXPECT_NEAR(carriage->GetPickupOffsetZ(j, 1), z, 1e-6f) << j;
    carriage->pickupCount = 1;
    EXPECT_NEAR(carriage->GetPickupOffsetZ(0, 10), 6, 1e-5f);
    carriage->pickupOffsetY = 0.5f;
    EXPECT_NEAR(carriage->GetPickupOffset(0, 10, 0.75f).y, 1.25f, 1e-6f);
}

// Three of every carriage part per record and three per pickup; a standing train faces the hero.
TEST_F(TrainTest, AssetRequirementsAndDirection)
{
    TrainDataV2* train = Add<TrainDataV2>("Train");
    train->carriageData = ScriptRuntime::ArrayOf<Carriage*>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        Carriage* carriage = ScriptRuntime::New<Carriage>();
        carriage->carriageModel = System::String::New("Carriage.model.prefab");
        carriage->carriageCollision = System::String::New("Carriage.collision.prefab");
        (*train->carriageData)[i] = carriage;
    }
    (*train->carriageData)[0]->pickupModel = System::String::New("Coin.model.prefab");
    auto* counts = ScriptRuntime::New<Game::TrackObjectData::AssetCounts>();
    train->AddAssetPoolRequirements(counts, nullptr, 0);
    int32_t models = 0, coins = 0;
    counts->TryGetValue(System::String::New("Carriage.model.prefab"), models);
    counts->TryGetValue(System::String::New("Coin.model.prefab"), coins);
    EXPECT_EQ(models, 6);
    EXPECT_EQ(coins, 6);
    train->speedFactor = 0;
    EXPECT_EQ(train->get_direction(), -1);
}

// Carriages without a model or a collision are refused, the first one named.
TEST_F(TrainTest, ValidationNamesTheFirstIncompleteCarriage)
{
    TrainDataV2* train = Add<TrainDataV2>("Train");
    EXPECT_EQ(RaisedMessage([&] { train->RunValidation(); }), "(nothing raised)");
    train->carriageData = ScriptRuntime::ArrayOf<Carriage*>::New(2);
    (*train->carriageData)[0] = ScriptRuntime::New<Carriage>();
    (*train->carriageData)[0]->carriageModel = System::String::New("Carriage.model.prefab");
    (*train->carriageData)[1] = ScriptRuntime::New<Carriage>();
    EXPECT_EQ(RaisedMessage([&] { train->RunValidation(); }), "Train carriage 0 has not had collision set");
    (*train->carriageData)[0]->carriageCollision = System::String::New("Carriage.collision.prefab");
    EXPECT_EQ(RaisedMessage([&] { train->RunValidation(); }), "Train carriage 1 has not had a model set");
}
