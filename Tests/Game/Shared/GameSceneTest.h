#pragma once

#include "Tests/ScriptApi/Behaviours/SceneFrameTest.h"
#include "Tests/Support/TempFolder.h"

#include <string>

namespace Game
{
class CutsceneManager;
class GameFlow;
class Vorrel;
}
namespace OrrinEngine
{
class Camera;
}
namespace Orrin
{
class GameObject;
}
class Object;

// Game components on the frame-stepped scene, with the game's assemblies and a preferences store in a temporary
// folder.
class GameSceneTest : public SceneFrameTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A developer overlay that has woken (it takes the engine's log hook); the fixture forgets it at the end.
    Game::Vorrel* AddOverlay(const char* name = "Overlay");
    // A cutscene manager that has started, its camera ("Cutscene Camera") asleep as no cutscene plays.
    Game::CutsceneManager* AddCutscenes(OrrinEngine::Camera*& camera);

    // The game controller on a new object, woken; its face answers for it until the object goes.
    Game::GameFlow* AddGameController(const char* name = "Game");
    // A behaviour of a game class by the name a level gives it ("GrumController"), for a test that needs the object
    // in its scene but not its class.
    ScriptBehaviour* AddGameScript(const char* name, const char* className);
    // A new active game object at the scene root, for engine components beside the scripts.
    Orrin::GameObject* NewObject(const char* name);
    // The script wrapper of an engine object.
    template <class T>
    static T* Wrapper(Object* native)
    {
        return reinterpret_cast<T*>(WrapperOf(native));
    }
    static void* WrapperOf(Object* native);

    // What the preferences file holds for a key, read by a fresh store; empty when absent.
    std::string StoredText(const char* key);

    TempFolder m_Folder;
    // An assembly of the test's own classes, loaded beside the game's; set before SetUp.
    ScriptRuntime::Image* m_TestImage = nullptr;
};
