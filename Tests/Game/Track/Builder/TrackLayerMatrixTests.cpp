/*
 * Checks pool demand at two levels: within one matrix, where BuildPoolRequirements works it out
 * from the records of each layer, and across matrices, where finished requirements are combined.
 * MakeMeta serves the first with layers that hold real records; MakeMatrix serves the second by
 * writing the requirements directly, so no build has to run. The last test uses neither and passes
 * hand-made rows to FitLayerToTracks to read the reasons it returns.
 */
#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Builder/TrackLayerMatrix.h"
#include "Game/Track/Builder/TrackLayerMatrixData.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Builder/TrackNodePool.h"
#include "Game/Track/Pieces/StaticTrack.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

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
    // Each pair is an asset path with its count; recordViews becomes the count of a single type
    // requirement, for TrackObjectData.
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
            // Filled so that the combining test means something: the combined record must come out
            // with an empty map although its sources had entries.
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
    // A layer of `records` models "M" on one 100 m piece, so that it needs `records` of them within 100 m.
    Game::TrackLayerMeta* MakeMeta(const char* path, int32_t records)
    {
        Game::TrackLayer* layer = Add<Game::TrackLayer>(path);
        layer->AddConfiguration(System::String::New("C"), -1);
        for (int32_t k = 0; k < records; ++k)
        {
            OrrinEngine::Transform* child = AddChild("Record", layer->get_trackObjects());
            // Records stand at 1, 2, 3 m and so on, which keeps them all on the 100 m piece for
            // the small counts used here.
            child->set_localPosition({0, 0, float(k + 1)});
            auto* record = child->get_gameObject()->AddComponent<Game::TrackObjectData>().Get();
            // A bit mask of configurations: 1 is bit 0, the single configuration added above.
            record->_activeConfigs = 1;
            // All layers share one model path, so their demands meet in the same requirement.
            record->_modelPrefabPath = System::String::New("M");
        }
        auto* meta = ScriptRuntime::New<Game::TrackLayerMeta>();
        // Comes after the records are placed, so the layer is complete when the meta is set up
        // from it. The fixed seed makes runs repeatable.
        meta->Initialise(System::String::New(path), layer, Game::DecorationLevel::Good,
                         ScriptRuntime::New<System::Random>(7));
        Game::TrackBase* piece = Add<Game::StaticTrack>("Piece");
        System::String* piecePath = System::String::New("Track/Straight100.prefab");
        meta->AddTrack(piecePath, piece, piece);
        Game::TrackLayerCache* cache = nullptr;
        Game::SkippedReason reason = Game::SkippedReason::Unknown;
        // The length is set by hand because demand is scaled by it: 3 records on 100 m, over a
        // distance of 100 m, give trunc(3 / 100 * 100 + 0.999) = 3. Without a cache for the piece
        // there would be nothing to scale.
        if (meta->TryGetTrackLayerCache(piecePath, cache, reason))
            cache->trackLength = 100;
        return meta;
    }
};
}

// Within one matrix the layers are never all live at once: the requirement is the largest layer's demand, and
// each layer's own demand is kept beside it.
TEST_F(TrackLayerMatrixTest, RequirementIsTheLargestLayerDemand)
{
    TrackLayerMatrix* matrix = Add<TrackLayerMatrix>("Matrix");
    matrix->layerMeta = ScriptRuntime::New<TrackLayerMatrix::MetaList>();
    matrix->layerMeta->Add(MakeMeta("Layers/Three.prefab", 3));
    matrix->layerMeta->Add(MakeMeta("Layers/Five.prefab", 5));
    // The build is an enumerator that does its work as it is stepped. The loop below runs it to
    // the end in one go, and the requirements are read after that.
    System::Collections::IEnumerator* build =
        matrix->BuildPoolRequirements(Game::DecorationLevel::Good, 100, 100, Game::YieldTimer::get_NeverYield(), nullptr)
            .GetEnumerator();
    while (build->MoveNext())
    {
    }
    ASSERT_NE(matrix->assetReqs, nullptr);
    // Both layers use model "M", so there is one record, not one for each layer.
    ASSERT_EQ(matrix->assetReqs->get_Count(), 1);
    AssetRequirement* req = matrix->assetReqs->get_Item(0);
    // The larger of 3 and 5, not their sum of 8.
    EXPECT_EQ(req->maxInstances, 5);
    EXPECT_EQ(req->layerInstanceMap->get_Item(System::String::New("Layers/Three.prefab")), 3);
    EXPECT_EQ(req->layerInstanceMap->get_Item(System::String::New("Layers/Five.prefab")), 5);
}

// Two matrices needing 3 each need 6; a path only one of them lists keeps its count; the combined records carry
// no per-layer counts; types add up the same way.
TEST_F(TrackLayerMatrixTest, CombinedRequirementsAddUpAcrossMatrices)
{
    auto* matrices = ScriptRuntime::New<TrackLayerMatrix::MatrixList>();
    // The bar is listed by both matrices and the coin by one. The record views of 2 and 5 differ,
    // so a sum (7) can be told from a maximum (5).
    matrices->Add(MakeMatrix("LaneItems", {{"Obstacles/Bar.model.prefab", 3}, {"Coins/Coin.model.prefab", 4}}, 2));
    matrices->Add(MakeMatrix("Decoration", {{"Obstacles/Bar.model.prefab", 3}}, 5));

    TrackLayerMatrix::AssetReqMap* assets = TrackLayerMatrix::CombineAssetRequirements(matrices);
    ASSERT_EQ(assets->get_Count(), 2);
    AssetRequirement* bar = assets->get_Item(System::String::New("Obstacles/Bar.model.prefab"));
    EXPECT_EQ(bar->maxInstances, 6);
    // Per-layer counts belong to one matrix and are not carried over.
    EXPECT_EQ(bar->layerInstanceMap->get_Count(), 0);
    EXPECT_EQ(assets->get_Item(System::String::New("Coins/Coin.model.prefab"))->maxInstances, 4);

    TrackLayerMatrix::TypeReqMap* types = TrackLayerMatrix::CombineTypeRequirements(matrices);
    ASSERT_EQ(types->get_Count(), 1);
    EXPECT_EQ(types->get_Item(ScriptRuntime::TypeObjectOf<Game::TrackObjectData>())->maxInstances, 7);

    // An empty list gives an empty map, not null.
    EXPECT_EQ(TrackLayerMatrix::CombineAssetRequirements(ScriptRuntime::New<TrackLayerMatrix::MatrixList>())->get_Count(),
              0);
}

// Why a layer fits no piece: ignored in the matrix (1), every configuration of its own ignored (2 and 32, 34),
// enabled for no track set (2), or enabled for a set whose pieces are not pooled (4).
TEST_F(TrackLayerMatrixTest, SkippedLayersSayWhy)
{
    const struct
    {
        const char* name;
        bool ignoreLayer;
        bool configIgnored;
        bool enabled;
        // Reasons are bits added together: 34 is 2 + 32. The first row is enabled as well as
        // ignored and still expects 1 alone, so being ignored in the matrix settles the result by
        // itself.
        int32_t reasons;
    } cases[] = {
        {"ignored in the matrix", true, false, true, 1},
        {"no enabled configuration", false, true, true, 34},
        {"no enabled set", false, false, false, 2},
        {"pieces not pooled", false, false, true, 4},
    };
    auto* data = Add<Game::TrackLayerMatrixData>("Matrix Data");
    auto* set = ScriptRuntime::New<Game::TrackSetEntry>();
    set->name = System::String::New("Straights");
    set->tracks->Add(System::String::New("Track/Straight20.prefab"));
    // Added straight to the list: this matrix has no rows to keep in step, as the entries below
    // are passed to the call on their own.
    data->trackSets->Add(set);
    // Left empty, so the piece of the enabled set has no pool; this is what produces the 4 in the
    // last case.
    auto* pools = ScriptRuntime::New<TrackLayerMatrix::PoolMap>();
    for (const auto& c : cases)
    {
        Game::TrackLayer* layer = Add<Game::TrackLayer>(c.name);
        layer->AddConfiguration(System::String::New("C"), -1);
        // Set before Initialise, which leaves ignored configurations out of its order.
        layer->GetConfiguration(0)->ignore = c.configIgnored;
        auto* entry = ScriptRuntime::New<Game::LayerEntry>();
        entry->trackLayerPath = System::String::New(c.name);
        entry->ignoreLayer = c.ignoreLayer;
        // One cell for the one track set; a row needs as many cells as there are sets.
        entry->enabled->Add(c.enabled);
        auto* meta = ScriptRuntime::New<Game::TrackLayerMeta>();
        meta->Initialise(entry->trackLayerPath, layer, Game::DecorationLevel::Good, ScriptRuntime::New<System::Random>(1));
        EXPECT_EQ(TrackLayerMatrix::FitLayerToTracks(data, entry, layer, meta, pools), c.reasons) << c.name;
        // A skipped layer must also leave no cache behind, since a cache stands for a piece that
        // the layer can be placed on.
        EXPECT_EQ(meta->trackLayerCaches->get_Count(), 0) << c.name;
    }
}
