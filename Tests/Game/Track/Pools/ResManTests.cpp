#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Track/Pools/ResMan.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Misc/ResourceManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <string>
#include <vector>

namespace
{

using ResManNames = System::Collections::Generic::List<System::String*>;

ResManNames* ResManNameList(std::initializer_list<const char*> names)
{
    auto* list = ScriptRuntime::New<ResManNames>();
    for (const char* name : names)
        list->Add(ScriptRuntime::Str(name));
    return list;
}

// Themes "Core" and "X" over the application's resources: the resource manager's table lists one game object
// for each (lower-case) resource path, so the loads go through the engine's Resources.Load.
class ResManTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        RegisterTestClasses<ResourceManager>();
        m_Table = CreateObjectFromCode<ResourceManager>();
        SetManagerInSlot(kResourceManagerSlot, m_Table);
        AddResource("core/obstacles/barrier", "Core Barrier");
        AddResource("core/only/core", "Core Only");
        AddResource("core/failing", "Core Failing");
        AddResource("themes/x/obstacles/barrier", "X Barrier");

        m_ResMan = ScriptRuntime::New<Game::ResMan>();
        LoadTheme("Core", {"Obstacles/Barrier.prefab", "Only/Core.prefab", "Failing.prefab"});
        // X lists a file it has no resource for: its load yields nothing.
        LoadTheme("X", {"Obstacles/Barrier.prefab", "Failing.prefab"});
    }
    void TearDown() override
    {
        SetManagerInSlot(kResourceManagerSlot, nullptr);
        DestroyObjectNow(m_Table);
        GameSceneTest::TearDown();
    }
    void AddResource(const char* path, const char* objectName)
    {
        OrrinEngine::GameObject* gameObject = AddChild(objectName, nullptr)->get_gameObject().Get();
        m_Table->AddResource(path, gameObject->GetInstanceID());
    }
    void LoadTheme(const char* name, std::initializer_list<const char*> files)
    {
        auto* data = ScriptRuntime::New<Game::ThemeData>();
        data->files->AddRange(ResManNameList(files));
        m_ResMan->LoadThemeFromData(ScriptRuntime::Str(name), data, nullptr);
    }
    static Game::Context* ResManContext(std::initializer_list<const char*> names)
    {
        return ScriptRuntime::New<Game::Context>(ResManNameList(names));
    }
    static std::string NameOf(OrrinEngine::GameObject* gameObject)
    {
        return gameObject ? ScriptRuntime::ToUtf8(gameObject->get_name()) : "(none)";
    }

    ResourceManager* m_Table = nullptr;
    Game::ResMan* m_ResMan = nullptr;
};

}

// The most specific theme that lists a path provides it; a theme that is not loaded is passed over; a theme
// that lists the path decides even when its load yields nothing, so the search must not fall back to Core.
TEST_F(ResManTest, ContextLoadsFromTheMostSpecificThemeListingThePath)
{
    struct Case
    {
        std::vector<const char*> themes;
        const char* path;
        bool found;
        const char* object;
    };
    const Case cases[] = {
        {{"Core", "X"}, "Obstacles/Barrier.prefab", true, "X Barrier"},
        {{"Core", "X"}, "Only/Core.prefab", true, "Core Only"},
        {{"Core", "Y"}, "Obstacles/Barrier.prefab", true, "Core Barrier"},
        {{"Core", "X"}, "Failing.prefab", true, "(none)"},
        {{"Core", "X"}, "Unlisted.prefab", false, "(none)"},
        {{"Core", "X"}, "", false, "(none)"},
        {{"Core", "X"}, nullptr, false, "(none)"},
        {{}, "Obstacles/Barrier.prefab", false, "(none)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path ? c.path : "(null path)");
        auto* names = ScriptRuntime::New<ResManNames>();
        for (const char* theme : c.themes)
            names->Add(ScriptRuntime::Str(theme));
        auto* context = ScriptRuntime::New<Game::Context>(names);
        System::String* path = c.path ? ScriptRuntime::Str(c.path) : nullptr;

        OrrinEngine::GameObject* loaded = reinterpret_cast<OrrinEngine::GameObject*>(1);
        EXPECT_EQ(m_ResMan->TryLoadObjectWithContext<OrrinEngine::GameObject>(context, path, loaded), c.found);
        EXPECT_EQ(NameOf(loaded), c.object);

        m_ResMan->PushThemeContext(context);
        EXPECT_EQ(NameOf(m_ResMan->LoadObject<OrrinEngine::GameObject>(path)), c.object);
        m_ResMan->PopThemeContext();
        EXPECT_EQ(m_ResMan->get_contextStackCount(), 0);
    }
}

// A named-theme load maps the listed path to the theme's resource folder; an engine object asked for gives the
// same object, and a theme that is not loaded gives nothing.
TEST_F(ResManTest, NamedThemeLoadsFromItsResourceFolder)
{
    System::String* barrier = ScriptRuntime::Str("Obstacles/Barrier.prefab");
    EXPECT_EQ(NameOf(m_ResMan->LoadObjectWithTheme<OrrinEngine::GameObject>(ScriptRuntime::Str("Core"), barrier)),
              "Core Barrier");
    auto* asObject = m_ResMan->LoadObjectWithTheme<OrrinEngine::Object>(ScriptRuntime::Str("X"), barrier);
    EXPECT_EQ(asObject, m_ResMan->LoadObjectWithTheme<OrrinEngine::GameObject>(ScriptRuntime::Str("X"), barrier));
    EXPECT_EQ(NameOf(ScriptRuntime::As<OrrinEngine::GameObject>(asObject)), "X Barrier");

    OrrinEngine::Transform* transform = nullptr;
    EXPECT_TRUE(m_ResMan->TryLoadObjectWithTheme<OrrinEngine::Transform>(ScriptRuntime::Str("X"), barrier, transform));
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(NameOf(transform->get_gameObject().Get()), "X Barrier");

    OrrinEngine::GameObject* none = nullptr;
    EXPECT_FALSE(m_ResMan->TryLoadObjectWithTheme<OrrinEngine::GameObject>(ScriptRuntime::Str("Y"), barrier, none));
    EXPECT_FALSE(m_ResMan->TryLoadObjectWithTheme<OrrinEngine::GameObject>(nullptr, barrier, none));
    EXPECT_EQ(none, nullptr);
}

// The context stack is balanced by its users: reading or popping it empty is the empty-stack error, and the
// top context is the one pushed last.
TEST_F(ResManTest, ContextStackIsLastInFirstOut)
{
    EXPECT_EQ(RaisedClass([&] { m_ResMan->LoadObject<OrrinEngine::GameObject>(ScriptRuntime::Str("Only/Core.prefab")); }),
              "System.InvalidOperationException");
    EXPECT_EQ(RaisedClass([&] { m_ResMan->PopThemeContext(); }), "System.InvalidOperationException");
    Game::Context* core = ResManContext({"Core"});
    Game::Context* coreX = ResManContext({"Core", "X"});
    m_ResMan->PushThemeContext(core);
    m_ResMan->PushThemeContext(coreX);
    EXPECT_EQ(m_ResMan->get_currentContext(), coreX);
    EXPECT_EQ(NameOf(m_ResMan->LoadObject<OrrinEngine::GameObject>(ScriptRuntime::Str("Obstacles/Barrier.prefab"))),
              "X Barrier");
    m_ResMan->PopThemeContext();
    EXPECT_EQ(NameOf(m_ResMan->LoadObject<OrrinEngine::GameObject>(ScriptRuntime::Str("Obstacles/Barrier.prefab"))),
              "Core Barrier");
    m_ResMan->PopThemeContext();
}

// A theme registers once; the paths keep their folders when only a folder has a dot.
TEST_F(ResManTest, ThemesAndPaths)
{
    EXPECT_TRUE(m_ResMan->IsThemeLoaded(ScriptRuntime::Str("X")));
    EXPECT_FALSE(m_ResMan->IsThemeLoaded(ScriptRuntime::Str("x")));
    EXPECT_EQ(RaisedMessage([&] { LoadTheme("X", {}); }), "[ResMan] ThemeData already loaded for theme: X");
    EXPECT_EQ(RaisedClass([&] { LoadTheme("Twice", {"a.prefab", "a.prefab"}); }), "System.ArgumentException");
    EXPECT_FALSE(m_ResMan->IsThemeLoaded(ScriptRuntime::Str("Twice")));

    const std::pair<const char*, const char*> paths[] = {
        {"Obstacles/Barrier.prefab", "Obstacles/Barrier"},
        {"Folder.old/File", "Folder.old/File"},
        {"File", "File"},
        {"a.b.prefab", "a.b"},
    };
    for (const auto& [listed, extensionless] : paths)
        EXPECT_EQ(ScriptRuntime::ToUtf8(
                      ScriptRuntime::New<Game::FileEntry>(ScriptRuntime::Str(listed))->get_extensionlessPath()),
                  extensionless);
}
