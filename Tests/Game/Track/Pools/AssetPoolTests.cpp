#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/TrackAssetFactory.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"

#include <set>
#include <string>
#include <vector>

// Pools of cloned instances: built and shrunk a step at a time, lent last-in first-out, and guarded against
// tokens that are not theirs to take back.

namespace
{
class AssetPoolTest : public GameSceneTest
{
protected:
    void TearDown() override
    {
        for (Game::AssetPool* pool : m_Pools)
            pool->Destroy();
        GameSceneTest::TearDown();
    }
    Game::AssetPool* MakePool(const char* reference, int32_t target)
    {
        OrrinEngine::GameObject* prototype = AddChild(reference, nullptr)->get_gameObject().Get();
        m_Parent = AddChild("Pool", nullptr);
        auto* pool = ScriptRuntime::New<Game::AssetPool>(prototype, target, m_Parent);
        m_Pools.push_back(pool);
        return pool;
    }
    static std::string NameOf(Game::AssetToken* token) { return ScriptRuntime::ToUtf8(token->get_name()); }

    OrrinEngine::Transform* m_Parent = nullptr;
    std::vector<Game::AssetPool*> m_Pools;
};
}

// Each step builds one inactive clone under the pool and says whether more remain; the clones are numbered after
// the reference; a shrink removes free instances only and waits for lent ones to come back.
TEST_F(AssetPoolTest, StepsBuildAndShrinkOneInstanceAtATime)
{
    Game::AssetPool* pool = MakePool("Coin", 3);
    std::vector<bool> steps;
    for (int i = 0; i < 3; ++i)
        steps.push_back(pool->UpdateInstanceCountNextStep());
    EXPECT_EQ(steps, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(pool->UpdateInstanceCountNextStep());
    ASSERT_EQ(pool->get_actualInstances(), 3);
    EXPECT_EQ(m_Parent->get_childCount(), 3);
    std::vector<std::string> names;
    for (int32_t i = 0; i < 3; ++i)
    {
        Game::AssetToken* token = pool->allAssets->get_Item(i);
        names.push_back(NameOf(token));
        EXPECT_FALSE(token->assetGameObject->get_activeSelf());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Coin 0000", "Coin 0001", "Coin 0002"}));

    // Two out, one free: shrinking to 1 takes the free one, then has nothing more it may destroy.
    Game::AssetToken* first = pool->Take();
    Game::AssetToken* second = pool->Take();
    pool->set_targetInstanceCount(1);
    EXPECT_TRUE(pool->UpdateInstanceCountNextStep());
    EXPECT_FALSE(pool->UpdateInstanceCountNextStep());
    EXPECT_EQ(pool->get_actualInstances(), 2);
    EXPECT_NE(first->asset, nullptr);
    EXPECT_NE(second->asset, nullptr);
    pool->Return(first);
    EXPECT_FALSE(pool->UpdateInstanceCountNextStep());
    EXPECT_EQ(pool->get_actualInstances(), 1);
    EXPECT_EQ(first->asset, nullptr);
    EXPECT_NE(second->asset, nullptr);
}

// The token back last is lent first; the high watermark keeps the most ever out at once until it is reset.
TEST_F(AssetPoolTest, LendsLastInFirstOutAndMarksTheMostOut)
{
    Game::AssetPool* pool = MakePool("Gem", 3);
    while (pool->UpdateInstanceCountNextStep())
    {
    }
    Game::AssetToken* a = pool->Take();
    Game::AssetToken* b = pool->Take();
    pool->Take();
    pool->Return(b);
    pool->Return(a);
    EXPECT_EQ(pool->get_highWatermark(), 3);
    EXPECT_EQ(pool->Take(), a);
    EXPECT_EQ(pool->Take(), b);
    pool->Return(b);
    pool->Return(a);
    pool->ResetHighWatermark();
    EXPECT_EQ(pool->get_highWatermark(), 0);
    pool->Take();
    EXPECT_EQ(pool->get_highWatermark(), 2);
    EXPECT_EQ(pool->get_freeInstances(), 1);
}

// An exhausted pool says why: too small, or instances destroyed while they were out.
TEST_F(AssetPoolTest, ExhaustedPoolNamesTheReason)
{
    Game::AssetPool* pool = MakePool("Barrier", 1);
    pool->UpdateInstanceCountNextStep();
    Game::AssetToken* out = pool->Take();
    EXPECT_EQ(RaisedMessage([&] { pool->Take(); }),
              "Asset Pool: Barrier exhausted all 1 instances. Build larger pools or return some earlier.");
    OrrinEngine::Object::DestroyImmediate(out->assetGameObject);
    LogCapture log;
    EXPECT_EQ(RaisedMessage([&] { pool->Take(); }),
              "Asset Pool: Barrier exhausted all 1 instances. 1 Assets are being destroyed instead of being "
              "returned to the pool which is very bad!");
    EXPECT_TRUE(log.ContainsPart("[TrackBuilder] AssetPool:Barrier has 1 missing asset instance(s)."));
    EXPECT_TRUE(log.ContainsPart("Instance 0 Taken At: Enable AssetPool.debugLostAssets for details"));
}

// A token goes back once, and only to the pool that lent it: anything else is refused with a line and changes
// nothing, so no instance is lent twice.
TEST_F(AssetPoolTest, RefusesForeignAndRepeatedReturns)
{
    Game::AssetPool* pool = MakePool("Arch", 2);
    Game::AssetPool* other = MakePool("Bench", 1);
    while (pool->UpdateInstanceCountNextStep())
    {
    }
    other->UpdateInstanceCountNextStep();
    Game::AssetToken* lent = pool->Take();
    Game::AssetToken* foreign = other->Take();
    pool->Return(lent);
    {
        LogCapture log;
        pool->Return(lent);
        pool->Return(foreign);
        pool->Return(nullptr);
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                    "[TrackBuilder] AssetPool:Arch refused a token that is already back (Arch 0001)",
                                    "[TrackBuilder] AssetPool:Arch refused a token of another pool (Bench 0000)",
                                    "[TrackBuilder] AssetPool:Arch refused no token"}));
    }
    EXPECT_EQ(pool->get_freeInstances(), 2);
    EXPECT_NE(pool->Take(), pool->Take());
    EXPECT_EQ(other->get_freeInstances(), 0);
}

// A variant factory serves every reference once a cycle, and the last of one cycle never opens the next.
TEST_F(AssetPoolTest, VariantFactoryNeverRepeatsAcrossAReshuffle)
{
    auto* references = ScriptRuntime::New<System::Collections::Generic::List<OrrinEngine::Object*>>();
    for (const char* name : {"Rock A", "Rock B", "Rock C"})
        references->Add(AddChild(name, nullptr)->get_gameObject().Get());
    auto* factory = ScriptRuntime::New<Game::TrackAssetFactory>(references);
    auto* pool = ScriptRuntime::New<Game::AssetPool>(factory, ScriptRuntime::Str("Rocks"), 60, AddChild("Rocks", nullptr));
    m_Pools.push_back(pool);
    std::vector<std::string> served;
    while (pool->UpdateInstanceCountNextStep())
    {
    }
    for (int32_t i = 0; i < pool->allAssets->get_Count(); ++i)
    {
        const std::string name = NameOf(pool->allAssets->get_Item(i));
        served.push_back(name.substr(0, name.find(' ', 5)));
    }
    ASSERT_EQ(served.size(), 60u);
    for (size_t cycle = 0; cycle < 60; cycle += 3)
    {
        const std::set<std::string> once(served.begin() + cycle, served.begin() + cycle + 3);
        EXPECT_EQ(once.size(), 3u) << "cycle at " << cycle;
    }
    for (size_t i = 1; i < served.size(); ++i)
        EXPECT_NE(served[i], served[i - 1]) << "at " << i;
}
