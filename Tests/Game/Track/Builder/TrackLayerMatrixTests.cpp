#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Track/Builder/TrackLayerMatrix.h"
#include "Game/TrackObjects/TrackObjectData.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"

// The pools a theme warms are the sum of its matrices' demands: a maximum taken across matrices leaves a pool
// short whenever two matrices' layers are live at once.

namespace
{
using Game::AssetRequirement;
using Game::TrackLayerMatrix;
using Game::TypeRequirement;

class TrackLayerMatrixTest : public GameSceneTest
{
protected:
    TrackLayerMatrix* MakeMatrix(const char* name, std::initializer_list<std::pair<const char*, int32_t>> assets,
                                 int32_t recordViews)
    {
        TrackLayerMatrix* matrix = Add<TrackLayerMatrix>(name);
        matrix->assetReqs = ScriptRuntime::New<System::Collections::Generic::List<AssetRequirement*>>();
        for (auto [path, count] : assets)
        {
            auto* req = ScriptRuntime::New<AssetRequirement>();
            req->assetPath = System::String::New(path);
            req->maxInstances = count;
            req->layerInstanceMap->set_Item(System::String::New("Layers/Some.prefab"), count);
            matrix->assetReqs->Add(req);
        }
        matrix->objReqs = ScriptRuntime::New<System::Collections::Generic::List<TypeRequirement*>>();
        auto* type = ScriptRuntime::New<TypeRequirement>();
        type->type = ScriptRuntime::TypeObjectOf<Game::TrackObjectData>();
        type->maxInstances = recordViews;
        matrix->objReqs->Add(type);
        return matrix;
    }
};
}

// Two matrices needing 3 each need 6; a path only one of them lists keeps its count; the combined records carry
// no per-layer counts; types add up the same way.
TEST_F(TrackLayerMatrixTest, CombinedRequirementsAddUpAcrossMatrices)
{
    auto* matrices = ScriptRuntime::New<TrackLayerMatrix::MatrixList>();
    matrices->Add(MakeMatrix("LaneItems", {{"Obstacles/Bar.model.prefab", 3}, {"Coins/Coin.model.prefab", 4}}, 2));
    matrices->Add(MakeMatrix("Decoration", {{"Obstacles/Bar.model.prefab", 3}}, 5));

    TrackLayerMatrix::AssetReqMap* assets = TrackLayerMatrix::CombineAssetRequirements(matrices);
    ASSERT_EQ(assets->get_Count(), 2);
    AssetRequirement* bar = assets->get_Item(System::String::New("Obstacles/Bar.model.prefab"));
    EXPECT_EQ(bar->maxInstances, 6);
    EXPECT_EQ(bar->layerInstanceMap->get_Count(), 0);
    EXPECT_EQ(assets->get_Item(System::String::New("Coins/Coin.model.prefab"))->maxInstances, 4);

    TrackLayerMatrix::TypeReqMap* types = TrackLayerMatrix::CombineTypeRequirements(matrices);
    ASSERT_EQ(types->get_Count(), 1);
    EXPECT_EQ(types->get_Item(ScriptRuntime::TypeObjectOf<Game::TrackObjectData>())->maxInstances, 7);

    EXPECT_EQ(TrackLayerMatrix::CombineAssetRequirements(ScriptRuntime::New<TrackLayerMatrix::MatrixList>())->get_Count(),
              0);
}
