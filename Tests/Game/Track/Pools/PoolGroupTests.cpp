#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ThemePoolGroup.h"
#include "Game/Track/Pools/TrackAssetPoolGroup.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"

#include <string>
#include <vector>

// Pools grouped by path and by theme: which pools an update touches, which leave the maps, and which theme of a
// context serves a take.

namespace
{
using Game::UpdateType;

class PoolGroupTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Themes = AddChild("Theme Pools", nullptr)->get_gameObject()->AddComponent<Game::ThemePoolGroup>().Get();
    }
    void TearDown() override
    {
        for (const char* theme : {"Core", "X"})
        {
            Game::TrackAssetPoolGroup* group = nullptr;
            if (m_Themes->TryGetAssetPoolGroup(ScriptRuntime::Str(theme), group))
                group->DestroyPools();
        }
        GameSceneTest::TearDown();
    }
    // A theme group holding a pool of target instances of a new reference under each path.
    Game::TrackAssetPoolGroup* Theme(const char* theme, std::initializer_list<const char*> paths, int32_t target)
    {
        Game::TrackAssetPoolGroup* group = m_Themes->CreatePoolGroup(ScriptRuntime::Str(theme));
        for (const char* path : paths)
            group->AddAssetPool(AddChild((std::string(theme) + " " + path).c_str(), nullptr)->get_gameObject().Get(),
                                ScriptRuntime::Str(path), target);
        Update(group, UpdateType::All);
        return group;
    }
    static void Update(Game::TrackAssetPoolGroup* group, UpdateType type)
    {
        System::Collections::IEnumerator* steps =
            group->UpdateInstanceCounts(type, Game::YieldTimer::get_NeverYield(), nullptr).GetEnumerator();
        while (steps->MoveNext())
        {
        }
    }
    static Game::Context* PoolGroupContext(const char* text) { return ScriptRuntime::New<Game::Context>(ScriptRuntime::Str(text)); }
    static std::string TokenName(Game::AssetToken* token)
    {
        return token != nullptr ? ScriptRuntime::ToUtf8(token->get_name()) : "(none)";
    }

    Game::ThemePoolGroup* m_Themes = nullptr;
};
} // namespace

// An update adds only below the target, destroys only above it, and never touches a pool at its target.
TEST_F(PoolGroupTest, ShouldUpdateTable)
{
    const struct
    {
        UpdateType type;
        int32_t toBuild;
        bool update;
    } cases[] = {{UpdateType::Add, 3, true},      {UpdateType::Add, -2, false}, {UpdateType::Destroy, -2, true},
                 {UpdateType::Destroy, 3, false}, {UpdateType::All, 3, true},   {UpdateType::All, -2, true},
                 {UpdateType::Add, 0, false},     {UpdateType::Destroy, 0, false}, {UpdateType::All, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Game::TrackAssetPoolGroup::ShouldUpdate(c.type, c.toBuild), c.update)
            << int(c.type) << " with " << c.toBuild << " to build";
}

// A pool emptied by a Destroy update leaves both maps with every path linked to it; an All update empties it
// and keeps the paths.
TEST_F(PoolGroupTest, EmptiedPoolsLeaveTheMapsOnlyOnDestroy)
{
    Game::TrackAssetPoolGroup* group = Theme("Core", {"Barrier.prefab"}, 2);
    group->AddAssetPoolMap(ScriptRuntime::Str("Barrier.prefab"), ScriptRuntime::Str("Barrier Alias.prefab"));
    Game::AssetPool* pool = group->GetAssetPool(ScriptRuntime::Str("Barrier Alias.prefab"));
    ASSERT_EQ(pool->get_actualInstances(), 2);

    group->ResetAllTargetInstances();
    Update(group, UpdateType::All);
    EXPECT_EQ(pool->get_actualInstances(), 0);
    EXPECT_TRUE(group->HasAssetPool(ScriptRuntime::Str("Barrier Alias.prefab")));
    EXPECT_EQ(group->GetUniquePoolsCount(), 1);

    pool->set_targetInstanceCount(2);
    Update(group, UpdateType::Add);
    EXPECT_EQ(pool->get_actualInstances(), 2);
    group->ResetAllTargetInstances();
    Update(group, UpdateType::Destroy);
    EXPECT_EQ(pool->get_actualInstances(), 0);
    EXPECT_FALSE(group->HasAssetPool(ScriptRuntime::Str("Barrier.prefab")));
    EXPECT_FALSE(group->HasAssetPool(ScriptRuntime::Str("Barrier Alias.prefab")));
    EXPECT_EQ(group->GetUniquePoolsCount(), 0);
    EXPECT_EQ(RaisedMessage([&] {
                  group->AddAssetPoolMap(ScriptRuntime::Str("Barrier.prefab"), ScriptRuntime::Str("Other.prefab"));
              }),
              "Asset Pool Group did not contain a pool for Barrier.prefab when trying to link to: Other.prefab");
}

// The most specific theme that pools a path serves it; an exhausted pool answers true without a token, and Take
// says so. A theme of the context without a group of its own is passed over with an error line: Core's pool
// still serves, where the take used to end in an exception.
TEST_F(PoolGroupTest, TakesFromTheMostSpecificThemeThatPoolsThePath)
{
    Theme("Core", {"Barrier.prefab", "Rock.prefab"}, 1);
    Theme("X", {"Rock.prefab"}, 1);
    struct Case
    {
        const char* context;
        const char* path;
        bool found;
        const char* token;
    };
    const Case cases[] = {
        {"Core.X", "Rock.prefab", true, "X Rock.prefab 0000"},
        {"Core.X", "Barrier.prefab", true, "Core Barrier.prefab 0000"},
        {"Core.X", "Barrier.prefab", true, "(none)"},
        {"Core.X", "Missing.prefab", false, "(none)"},
    };
    std::vector<Game::AssetToken*> taken;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.context) + " " + c.path);
        Game::AssetToken* token = nullptr;
        EXPECT_EQ(m_Themes->TryTakeWithContext(ScriptRuntime::Str(c.path), PoolGroupContext(c.context), token), c.found);
        EXPECT_EQ(TokenName(token), c.token);
        if (token != nullptr)
            taken.push_back(token);
    }
    for (Game::AssetToken* token : taken)
        token->Return();

    // Y has no group: with X pooling the path it is never reached; without, the take fails there although Core
    // pools the path.
    {
        Game::AssetToken* token = nullptr;
        EXPECT_TRUE(m_Themes->TryTakeWithContext(ScriptRuntime::Str("Rock.prefab"), PoolGroupContext("Core.Y.X"), token));
        EXPECT_EQ(TokenName(token), "X Rock.prefab 0000");
        token->Return();
        try
        {
            m_Themes->TryTakeWithContext(ScriptRuntime::Str("Barrier.prefab"), PoolGroupContext("Core.Y.X"), token);
            ADD_FAILURE() << "no exception";
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            EXPECT_NE(std::string(e.what()).find("Fatal error; Asset:Barrier.prefab requested of theme:Core.Y.X but "
                                                 "this theme context doesn't exist in the built ThemePoolGroups:Core, X, "),
                      std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(m_Themes->TryTakeWithContext(ScriptRuntime::Str("Barrier.prefab"), PoolGroupContext("Core.X"), token));
        EXPECT_EQ(TokenName(token), "Core Barrier.prefab 0000");
    }

    // The pool of Barrier is out: Take logs it exhausted and hands out nothing.
    m_Themes->PushThemeContext(PoolGroupContext("Core.X"));
    LogCapture log;
    Game::AssetToken* none = nullptr;
    m_Themes->Take(ScriptRuntime::Str("Barrier.prefab"), none);
    m_Themes->Take(ScriptRuntime::Str("Missing.prefab"), none);
    m_Themes->Take(nullptr, none);
    m_Themes->PopThemeContext();
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "[TrackBuilder] ThemePoolGroup: Asset Pool exhausted for Asset:Barrier.prefab in theme: Core.X You "
                  "need to increase pool sizes, or check assets are being returned",
                  "[TrackBuilder] ThemePoolGroup: Expected: Missing.prefab to be built. Current context:Core.X",
                  "[TrackBuilder] ThemePoolGroup.Take: Expected non-null AssetPath to Take"}));
}

// Progress runs from 0 to 1 across the theme groups: below one half while the first updates.
TEST_F(PoolGroupTest, ThemeUpdateReportsProgressAcrossGroups)
{
    for (const char* theme : {"Core", "X"})
    {
        Game::TrackAssetPoolGroup* group = m_Themes->CreatePoolGroup(ScriptRuntime::Str(theme));
        group->AddAssetPool(AddChild(theme, nullptr)->get_gameObject().Get(), ScriptRuntime::Str("Coin.prefab"), 4);
    }
    std::vector<float> reports;
    auto* report = System::Action<float>::FromLambda([&](float p) { reports.push_back(p); });
    System::Collections::IEnumerator* steps =
        m_Themes->UpdatePoolInstanceCounts(UpdateType::All, Game::YieldTimer::get_NeverYield(), report).GetEnumerator();
    while (steps->MoveNext())
    {
    }
    // Three counted steps a group: the step that reaches the target is not reported.
    ASSERT_EQ(reports.size(), 6u);
    EXPECT_LT(reports[2], 0.5f);
    EXPECT_GE(reports[3], 0.5f);
    EXPECT_LE(reports[5], 1.0f);
}
