#pragma once

#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"
#include "Tests/Support/TempFolder.h"

#include <string>
#include <vector>

class TimeManager;
namespace OrrinEngine
{
class Transform;
}

// Game components on active objects stepped through the player's frame phases, with a time manager on the
// virtual clock (so Time.deltaTime reads the frame's step) and a preferences store in a temporary folder.
class GameSceneTest : public BehaviourFrameTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* Add(const char* name)
    {
        return InstanceOf<T>(AddBehaviour(name, ScriptRuntime::ClassOf<T>()));
    }
    void Step(int frames = 1, double deltaTime = 0.1)
    {
        for (int i = 0; i < frames; ++i)
            Frame(deltaTime);
    }
    // A new active game object under the parent (the scene root for null), as its script transform.
    OrrinEngine::Transform* AddChild(const char* name, OrrinEngine::Transform* parent);
    // A script behaviour of the class on a new inactive object, so that fields can be set before it wakes; the
    // test activates it.
    ScriptBehaviour* AddInactive(const char* name, ScriptRuntime::Class* klass);
    // What the preferences file holds for a key, read by a fresh store; empty when absent.
    std::string StoredText(const char* key);

    TempFolder m_Folder;
    // An assembly of the test's own classes, loaded beside the game's; set before SetUp.
    ScriptRuntime::Image* m_TestImage = nullptr;
    TimeManager* m_Time = nullptr;

private:
    std::vector<int> m_Children;
    void Mark(const char* pass) override;
};
