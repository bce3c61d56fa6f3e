#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/RunFlow/BoostPickupController.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Builder/TrackNodePool.h"
#include "Game/Track/Builder/TrackSet.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Nodes/TrackNodeLayerMgr.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/ObjectPoolGroup.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Objects/PickupPathData.h"
#include "Game/Track/Objects/PickupPathTrackView.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

// The views a layer manager lends on a live node: floor records come and go with the hero's distance, sky records
// only under a boost that shows its sky coins, and a destroyed record (alone or with its contiguous group) stays
// down until the node's layer is set again.

namespace TrackNodeLayerMgrViewTestsLocal
{
using Game::TrackNodeLayerMgr;
using System::String;

class TrackNodeLayerMgrViewTest : public GrumTrackTest
{
protected:
    static constexpr float kAhead = 20.0f;
    static constexpr float kBehind = 5.0f;

    void SetUp() override
    {
        GrumTrackTest::SetUp();
        Shape shape;
        shape.length = 100.0f;
        m_Piece = MakePiece(MakeReference("Straight", shape));

        m_Layer = Add<Game::TrackLayer>("Layer");
        m_Layer->AddConfiguration(String::New("All"), -1);
        Floor("Wall Left", 30.0f, "wall");
        Floor("Wall Right", 34.0f, "wall");
        Floor("Crate", 60.0f, "");
        auto* sky = Record<Game::PickupPathData>("Sky Coins", 40.0f);
        sky->skyPickup = true;
        sky->zoneLength = 2.0f;
        sky->spacing = 1.0f;

        System::String* trackPath = String::New("Track/Straight100.prefab");
        m_Meta = ScriptRuntime::New<Game::TrackLayerMeta>();
        m_Meta->Initialise(String::New("Layers/Test.prefab"), m_Layer, Game::DecorationLevel::Good,
                           ScriptRuntime::New<System::Random>(7));
        m_Meta->AddTrack(trackPath, m_Piece, m_Piece);

        m_Pools = Add<Game::ObjectPoolGroup>("Object Pools");
        m_FloorPool = Pool<Game::TrackObjectTrackView>("Floor View");
        m_SkyPool = Pool<Game::PickupPathTrackView>("Sky View");
        System::Collections::IEnumerator* steps =
            m_Pools->UpdateInstanceCounts(Game::YieldTimer::get_NeverYield(), nullptr).GetEnumerator();
        while (steps->MoveNext())
        {
        }

        auto* nodePool = InstanceOf<Game::TrackNodePool>(AddInactive("Node Pool", ScriptRuntime::ClassOf<Game::TrackNodePool>()));
        nodePool->trackPrefabInfo = ScriptRuntime::New<Game::TrackPrefabInfo>();
        nodePool->trackPrefabInfo->trackPrefabPath = trackPath;
        auto* builder = InstanceOf<Game::TrackBuilder>(AddInactive("Builder", ScriptRuntime::ClassOf<Game::TrackBuilder>()));
        builder->layerObjectPools = m_Pools;
        m_Node = InstanceOf<Game::TrackNode>(AddInactive("Node", ScriptRuntime::ClassOf<Game::TrackNode>()));
        m_Node->parentBuilder = builder;
        m_Node->parentPool = nodePool;
        m_Node->trackInstance = m_Piece;
        m_Mgr = Add<TrackNodeLayerMgr>("LayerMgr:LaneItem");
        m_Mgr->parentNode = m_Node;
        m_Mgr->SetLayer(m_Meta, nullptr, 0);
        ASSERT_EQ(m_Mgr->get_maxLayerViews(), 4);

        m_Boost = Add<Game::BoostPickupController>("Boost");
    }

    template <class T>
    T* Record(const char* name, float z)
    {
        OrrinEngine::Transform* child = AddChild(name, m_Layer->get_trackObjects());
        child->set_localPosition({0.0f, 0.0f, z});
        T* record = child->get_gameObject()->AddComponent<T>().Get();
        record->_activeConfigs = 1;
        record->_splineName = m_Piece->laneSplines->get_Item(1)->get_name();
        return record;
    }
    void Floor(const char* name, float z, const char* group)
    {
        auto* record = Record<Game::TrackObjectData>(name, z);
        record->_poolingRangeMin = -1.0f;
        record->_poolingRangeMax = 1.0f;
        record->_contiguousGroup = String::New(group);
    }
    template <class V>
    Game::AssetPool* Pool(const char* name)
    {
        OrrinEngine::GameObject* prefab = AddChild(name, nullptr)->get_gameObject().Get();
        V* view = prefab->AddComponent<V>().Get();
        prefab->SetActive(false);
        return m_Pools->AddAssetPool(ScriptRuntime::TypeObjectOf<V>(), reinterpret_cast<OrrinEngine::Object*>(view), 4);
    }
    // A frame of the node's update with the hero d units along the piece.
    void At(float d)
    {
        m_Hero->m_DistanceUnscaled = d;
        m_Mgr->UpdateViewAssetsInRange(nullptr, d, kAhead, kBehind, -1.0f, -1.0f, Game::RangeType::Partial);
    }
    // The records that hold a view, in slot order (the records stand in the order of their places).
    std::string Shown()
    {
        std::string shown;
        for (int32_t i = 0; i < m_Mgr->get_maxLayerViews(); ++i)
            if ((*m_Mgr->views)[i] != nullptr)
                shown += (shown.empty() ? "" : ", ") + m_Mgr->GetDataForViewId(i)->get_name()->ToUtf8();
        return shown;
    }
    int32_t Slot(const char* name)
    {
        for (int32_t i = 0; i < m_Mgr->get_maxLayerViews(); ++i)
            if (m_Mgr->GetDataForViewId(i)->get_name()->ToUtf8() == name)
                return i;
        return -1;
    }
    bool Destroyed(const char* name)
    {
        return ((*m_Mgr->viewStates)[Slot(name)] & int32_t(Game::ViewState::Destroyed)) != 0;
    }
    int32_t Free(Game::AssetPool* pool) { return pool->freeAssets->get_Count(); }

    Game::TrackLayer* m_Layer = nullptr;
    Game::TrackLayerMeta* m_Meta = nullptr;
    Game::ObjectPoolGroup* m_Pools = nullptr;
    Game::AssetPool* m_FloorPool = nullptr;
    Game::AssetPool* m_SkyPool = nullptr;
    Game::TrackNode* m_Node = nullptr;
    TrackNodeLayerMgr* m_Mgr = nullptr;
    Game::BoostPickupController* m_Boost = nullptr;
};

// Floor records take a view from their pool as the hero comes within range and give it back once he is past;
// the sky record takes none without a boost.
TEST_F(TrackNodeLayerMgrViewTest, FloorViewsComeAndGoWithTheHero)
{
    const int32_t free = Free(m_FloorPool);
    At(0.0f);
    EXPECT_EQ(Shown(), "");
    At(15.0f);
    EXPECT_EQ(Shown(), "Wall Left, Wall Right");
    EXPECT_EQ(m_Mgr->get_activeViewCount(), 2);
    EXPECT_EQ(Free(m_FloorPool), free - 2);
    At(45.0f);
    EXPECT_EQ(Shown(), "Crate");
    EXPECT_EQ(Free(m_FloorPool), free - 1);
    At(100.0f);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Free(m_FloorPool), free);
    EXPECT_EQ(Free(m_SkyPool), 4);
}

// A sky record takes its view only while the boost shows its sky coins and over the boosted stretch (a boost that
// starts where the record's range ends still counts), and gives it back when the sky coins go.
TEST_F(TrackNodeLayerMgrViewTest, SkyViewsOnlyUnderTheBoost)
{
    m_Boost->boostLength = 100.0f;
    m_Boost->skyCoinCoolDown = 3.0f;
    const struct
    {
        float boostStart;
        bool shown;
    } cases[] = {{0.0f, true}, {42.0f, true}, {42.5f, false}};
    for (const auto& c : cases)
    {
        m_Boost->_startDistanceUnscaled = c.boostStart;
        At(30.0f);
        EXPECT_EQ(Shown(), c.shown ? "Wall Left, Wall Right, Sky Coins" : "Wall Left, Wall Right") << c.boostStart;
        EXPECT_EQ(Free(m_SkyPool), c.shown ? 3 : 4) << c.boostStart;
    }
    m_Boost->_startDistanceUnscaled = 0.0f;
    At(30.0f);
    ASSERT_EQ(Shown(), "Wall Left, Wall Right, Sky Coins");
    m_Boost->skyCoinCoolDown = 0.0f;
    At(30.0f);
    EXPECT_EQ(Shown(), "Wall Left, Wall Right");
    EXPECT_EQ(Free(m_SkyPool), 4);
}

// Destroying a contiguous group takes both walls down with their views; they stay down when the hero comes back
// into range and when the node's views are all given back, and come again only once the node is reused (its
// layer cleared and set anew). A destruction pass marks a floor record without a view that lies behind the hero,
// however far, and never a sky record.
TEST_F(TrackNodeLayerMgrViewTest, DestroyedRecordsStayDownUntilTheNodeIsReused)
{
    At(15.0f);
    ASSERT_EQ(Shown(), "Wall Left, Wall Right");
    m_Mgr->DestroyGroup(String::New("wall"));
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(m_Mgr->get_activeViewCount(), 0);
    At(15.0f);
    EXPECT_EQ(Shown(), "");
    m_Mgr->ReturnAllViewObjects();
    At(20.0f);
    EXPECT_EQ(Shown(), "");

    m_Boost->boostLength = 100.0f;
    m_Boost->skyCoinCoolDown = 3.0f;
    m_Mgr->DestroyViewsInRange(500.0f, 1.0f, 1.0f, Game::RangeType::Partial, Game::DestroyType::SkateboardCollision);
    EXPECT_TRUE(Destroyed("Crate"));
    EXPECT_FALSE(Destroyed("Sky Coins"));
    At(45.0f);
    EXPECT_EQ(Shown(), "Sky Coins");

    m_Mgr->ClearLayer();
    m_Boost->skyCoinCoolDown = 0.0f;
    m_Mgr->SetLayer(m_Meta, nullptr, 0);
    At(15.0f);
    EXPECT_EQ(Shown(), "Wall Left, Wall Right");
    At(50.0f);
    EXPECT_EQ(Shown(), "Crate");
}

// While the track's developer window shows, each destruction is logged with the view's instance or, without a
// view, the record as its context; with the window closed nothing is logged.
TEST_F(TrackNodeLayerMgrViewTest, DestructionsAreLoggedWhileTheTracksWindowShows)
{
    At(15.0f);
    {
        LogCapture quiet;
        m_Mgr->DestroyGroup(String::New("wall"));
        EXPECT_TRUE(quiet.Messages().empty());
    }
    m_Mgr->ClearLayer();
    m_Mgr->SetLayer(m_Meta, nullptr, 0);
    At(15.0f);
    Game::TrackNodeLayerMgr::logDestroyedItems = true;
    LogCapture log;
    m_Mgr->DestroyGroup(String::New("wall"));
    m_Mgr->DestroyViewsInRange(500.0f, 1.0f, 1.0f, Game::RangeType::Partial, Game::DestroyType::SkateboardCollision);
    Game::TrackNodeLayerMgr::logDestroyedItems = false;
    const std::vector<std::string> expected = {"[TrackNodeLayerMgr] Destroyed group item: wall",
                                               "[TrackNodeLayerMgr] Destroyed group item: wall",
                                               "[TrackNodeLayerMgr] Destroyed item: Crate"};
    EXPECT_EQ(log.Messages(), expected);
}

}
