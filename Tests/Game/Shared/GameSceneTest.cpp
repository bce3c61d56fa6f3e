/*
 * Sets up the scene that the game component tests run in and takes it down again. Set-up loads the
 * script assemblies first, then registers the default tags if they are absent, and last points the
 * process-wide preferences store at the test's temporary folder. The helpers add objects to that
 * scene, so they work only after set-up. Tear-down clears the process-wide state in turn: the
 * overlay slot, the log callback, the scene and the preferences.
 */
#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/DebugOverlay/VorrelImage.h"
#include "Game/GameImage.h"
#include "Game/RunFlow/GameFlow.h"
#include "Platform/Host/PreferencesStore.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Application.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UiToolkitImage.h"

void GameSceneTest::SetUp()
{
    if (m_TestImage != nullptr)
        SetUpScene({UiToolkit::GetScriptImage(), Game::GetVorrelImage(), Game::GetScriptImage(), m_TestImage});
    else
        SetUpScene({UiToolkit::GetScriptImage(), Game::GetVorrelImage(), Game::GetScriptImage()});
    // The player registers the default tags as it starts: without them every object's tag is undefined and a
    // component that reads one (the front end's panel list does) fails in its Awake.
    if (NameToLayer("Default") == -1)
        RegisterDefaultTagsAndLayers();
    // The open must succeed before the store is emptied; on failure the assertion returns here, so
    // the line below does not empty some other store.
    ASSERT_TRUE(GetPreferencesStore().Open(m_Folder / "prefs"));
    GetPreferencesStore().DeleteAll();
}

void GameSceneTest::TearDown()
{
    // The overlay's slot and log hook are process-wide; the next test starts without them.
    Game::Vorrel::m_Instance = nullptr;
    if (OrrinEngine::Application::s_LogCallback)
        OrrinEngine::Application::RegisterLogCallback(nullptr);
    // The scene goes before the store is emptied, so a preference written while objects are
    // destroyed is wiped too.
    SceneFrameTest::TearDown();
    GetPreferencesStore().DeleteAll();
    GetPreferencesStore().Open("");
}

Game::Vorrel* GameSceneTest::AddOverlay(const char* name)
{
    return Add<Game::Vorrel>(name);
}

Game::CutsceneManager* GameSceneTest::AddCutscenes(OrrinEngine::Camera*& camera)
{
    // Created inactive so that the camera field is filled before activation wakes the component;
    // the single step then lets it start.
    ScriptBehaviour* native = AddInactive("Cutscenes", ScriptRuntime::ClassOf<Game::CutsceneManager>());
    auto* cutscenes = InstanceOf<Game::CutsceneManager>(native);
    camera = AddChild("Cutscene Camera", nullptr)->get_gameObject()->AddComponent<OrrinEngine::Camera>().Get();
    cutscenes->m_CutsceneCameraGameObject = camera->get_gameObject().Get();
    native->GetGameObjectPtr()->Activate();
    Step(1);
    return cutscenes;
}

std::string GameSceneTest::StoredText(const char* key)
{
    // A failed open, an absent key and a stored empty text all give the same result.
    PreferencesStore fresh;
    if (!fresh.Open(m_Folder / "prefs") || !fresh.HasKey(key))
        return "";
    return fresh.GetString(key, "");
}

Game::GameFlow* GameSceneTest::AddGameController(const char* name)
{
    // The new behaviour's pointer is dropped; the caller gets whatever Live() reports.
    AddGameScript(name, "GameController");
    return Game::GameFlow::Live();
}

ScriptBehaviour* GameSceneTest::AddGameScript(const char* name, const char* className)
{
    return AddBehaviour(name, Game::GetScriptImage()->FindClass("", className));
}

Orrin::GameObject* GameSceneTest::NewObject(const char* name)
{
    OrrinEngine::Transform* transform = AddChild(name, nullptr);
    // Goes from the script transform to the engine's own ::Transform, and from there to its game
    // object.
    return ScriptingObjectToNative<::Transform>(reinterpret_cast<ScriptingObjectPtr>(transform))->GetGameObjectPtr();
}

void* GameSceneTest::WrapperOf(Object* native)
{
    return GetOrCreateScriptingWrapper(native);
}
