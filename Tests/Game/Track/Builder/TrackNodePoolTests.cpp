#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Builder/TrackNodePool.h"
#include "Game/Track/Builder/TrackSet.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/Pools/ThemeData.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <string>
#include <vector>

// The nodes of one track prefab, built from Core before a run and lent last-in, first-out; the track set that
// names the prefabs.

namespace
{
class TrackNodePoolTest : public TrackPieceTest
{
protected:
    void SetUp() override
    {
        TrackPieceTest::SetUp();
        RegisterTestClasses<ResourceManager>();
        m_Table = CreateObjectFromCode<ResourceManager>();
        SetManagerInSlot(kResourceManagerSlot, m_Table);
        // Core lists a piece whose resource is a live static track of a 30 m reference.
        Game::StaticTrack* prefab = MakePiece(MakeReference("Straight"));
        prefab->get_gameObject()->set_name(ScriptRuntime::Str("Straight30"));
        m_Table->AddResource("core/track/straight30", prefab->get_gameObject()->GetInstanceID());
        auto* resMan = ScriptRuntime::New<Game::ResMan>();
        auto* core = ScriptRuntime::New<Game::ThemeData>();
        core->LoadFromString(ScriptRuntime::Str("2\nTrack/Straight30.prefab\nTrack/Gone.prefab\n"));
        resMan->LoadThemeFromData(ScriptRuntime::Str("Core"), core, nullptr);
        Game::ResMan::set_Instance(resMan);
    }
    void TearDown() override
    {
        Game::ResMan::DestroyInstance();
        SetManagerInSlot(kResourceManagerSlot, nullptr);
        DestroyObjectNow(m_Table);
        TrackPieceTest::TearDown();
    }
    static Game::TrackPrefabInfo* NodePoolEntry(const char* path, int32_t instances)
    {
        auto* info = ScriptRuntime::New<Game::TrackPrefabInfo>();
        info->trackPrefabPath = path != nullptr ? ScriptRuntime::Str(path) : nullptr;
        info->instances = instances;
        return info;
    }
    Game::TrackNodePool* WarmPool(const char* path, int32_t instances)
    {
        Game::TrackNodePool* pool = Add<Game::TrackNodePool>("TrackPool: Straight30");
        pool->Initialise(nullptr, NodePoolEntry(path, instances));
        System::Collections::IEnumerator* steps =
            pool->WarmPools(Game::YieldTimer::get_NeverYield(), nullptr).GetEnumerator();
        while (steps->MoveNext())
        {
        }
        for (int32_t i = 0; i < pool->get_count(); ++i)
            Keep(pool->available->get_Item(i));
        return pool;
    }
    static std::string NodeName(Game::TrackNode* node)
    {
        return node != nullptr ? ScriptRuntime::ToUtf8(node->get_gameObject()->get_name()) : "(none)";
    }

    ResourceManager* m_Table = nullptr;
};
} // namespace

// A pool builds as many nodes as its entry asks, numbered from 1 after the prefab, each with its piece built
// and measured; returned nodes come out again newest first.
TEST_F(TrackNodePoolTest, BuildsItsNodesAndLendsTheNewestFirst)
{
    Game::TrackNodePool* pool = WarmPool("Track/Straight30.prefab", 3);
    ASSERT_EQ(pool->get_count(), 3);
    std::vector<std::string> names;
    for (int32_t i = 0; i < 3; ++i)
    {
        Game::TrackNode* node = pool->available->get_Item(i);
        names.push_back(NodeName(node));
        EXPECT_EQ(node->parentPool, pool);
        EXPECT_EQ(node->get_transform()->get_parent(), pool->get_transform());
        EXPECT_TRUE(node->trackInstance->HasInstance());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Straight30 1", "Straight30 2", "Straight30 3"}));
    EXPECT_NEAR(pool->approxTrackLength, 30.0f, 1e-4f);

    Game::TrackNode* a = pool->TakeFromPool();
    Game::TrackNode* b = pool->TakeFromPool();
    EXPECT_EQ(NodeName(a), "Straight30 3");
    pool->ReturnToPool(a);
    pool->ReturnToPool(b);
    EXPECT_FALSE(b->get_gameObject()->get_activeSelf());
    EXPECT_EQ(pool->Peek(), b);
    EXPECT_EQ(pool->TakeFromPool(), b);
    EXPECT_EQ(pool->TakeFromPool(), a);
}

// Pools never grow on demand: an empty one answers none with its message instead of reading past its list, and
// a prefab that is not in Core leaves its pool empty.
TEST_F(TrackNodePoolTest, EmptyPoolsAnswerNoneWithTheirMessage)
{
    Game::TrackNodePool* pool = WarmPool("Track/Straight30.prefab", 1);
    ASSERT_NE(pool->TakeFromPool(), nullptr);
    LogCapture log;
    EXPECT_EQ(pool->TakeFromPool(), nullptr);
    EXPECT_EQ(pool->Peek(), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "[TrackBuilder] TrackNodePool.TakeFromPool: no free node of Track/Straight30.prefab",
                                "[TrackBuilder] TrackNodePool.Peek: no free node of Track/Straight30.prefab"}));

    Game::TrackNodePool* missing = WarmPool("Track/Gone.prefab", 2);
    EXPECT_EQ(missing->get_count(), 0);
    EXPECT_TRUE(log.ContainsPart("Cannot find track prefab at: Track/Gone.prefab"));
}

// The set finds the first entry of a path; the builder data refuses a set with an empty path, counting entries
// from 0 and zero-instance ones too, and keeps two nodes ahead and one behind unless told otherwise.
TEST_F(TrackNodePoolTest, TrackSetLookupAndValidation)
{
    Game::TrackSet* set = Add<Game::TrackSet>("Main Set");
    set->entries = ScriptRuntime::New<Game::TrackSet::EntryList>();
    for (const char* path : {"Track/A.prefab", "Track/B.prefab", "Track/A.prefab"})
        set->entries->Add(NodePoolEntry(path, 2));
    EXPECT_EQ(set->FindIndexOfTrack(ScriptRuntime::Str("Track/A.prefab")), 0);
    EXPECT_EQ(set->FindIndexOfTrack(ScriptRuntime::Str("Track/B.prefab")), 1);
    EXPECT_EQ(set->FindIndexOfTrack(ScriptRuntime::Str("Track/C.prefab")), -1);

    Game::TrackBuilderData* data = Add<Game::TrackBuilderData>("Builder Data");
    EXPECT_EQ(data->trackNodesAhead, 2);
    EXPECT_EQ(data->trackNodesBehind, 1);
    data->trackSet = set;
    data->RunValidation();
    set->entries->set_Item(2, NodePoolEntry("", 0));
    EXPECT_EQ(RaisedMessage([&] { data->RunValidation(); }), "Empty Track Prefab in set:Main Set entry:2");
}
