#pragma once

#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Tests/ScriptApi/BindingTestSupport.h"

#include <initializer_list>
#include <vector>

class DelayedCallManager;
class ScriptingManager;
namespace Orrin
{
class GameObject;
}

// Script behaviours of the engine's own script classes on active game objects, stepped through the frame
// phases the player runs on a virtual clock, with the bindings registered as the player registers them.
class BehaviourFrameTest : public BindingTest
{
protected:
    // The engine's script image comes first, then the test's own.
    void SetUpWithImages(std::initializer_list<ScriptRuntime::Image*> gameImages);
    void TearDown() override;

    // A script behaviour of the class on a new active game object.
    ScriptBehaviour* AddBehaviour(const char* name, ScriptRuntime::Class* klass);
    template <class T>
    static T* InstanceOf(ScriptBehaviour* behaviour)
    {
        return reinterpret_cast<T*>(behaviour->GetInstance());
    }
    // One frame: frame start, one fixed step, Update, LateUpdate, end of frame; the clock advances first.
    void Frame(double deltaTime = 0.1);
    // Called before the fixed step and before the end of frame, for tests that log where calls run.
    virtual void Mark(const char* /*pass*/) {}

    DelayedCallManager* m_Calls = nullptr;

private:
    ScriptingManager* m_Manager = nullptr;
    // By instance id: a test may destroy an object itself, or with its parent, before the teardown does.
    std::vector<int> m_GameObjects;
};
