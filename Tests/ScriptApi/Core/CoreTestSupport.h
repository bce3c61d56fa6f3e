#pragma once

#include "Runtime/Core/DelayedCallManager.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/ScriptApi/BindingTestSupport.h"

#include <string>
#include <vector>

class ScriptingManager;

// A small game assembly ("CoreTestGame.dll") whose behaviours log what they receive.
namespace CoreGame
{

ScriptRuntime::Image* Image();
std::vector<std::string>& Log();

// Logs "<game object>:<message>" for each message.
class Receiver : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Receiver)
public:
    Receiver() {}
    void OnPing();
};

class DerivedReceiver : public Receiver
{
    SCRIPT_CLASS(DerivedReceiver)
public:
    DerivedReceiver() {}
};

// Requires a Receiver; logs "<game object>:OnDestroy".
class NeedsReceiver : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(NeedsReceiver)
public:
    NeedsReceiver() {}
    void OnDestroy();
};

// Each requires the other.
class PairA : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PairA)
public:
    PairA() {}
};
class PairB : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PairB)
public:
    PairB() {}
};

// At most one per game object, its subclasses included.
class Single : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Single)
public:
    Single() {}
};
class SingleChild : public Single
{
    SCRIPT_CLASS(SingleChild)
public:
    SingleChild() {}
};

// Logs "<game object>:<message>" for each mouse message; the methods register themselves by their names.
class MouseReceiver : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(MouseReceiver)
public:
    MouseReceiver() {}
    void OnMouseEnter() { Note("OnMouseEnter"); }
    void OnMouseOver() { Note("OnMouseOver"); }
    void OnMouseExit() { Note("OnMouseExit"); }
    void OnMouseDown() { Note("OnMouseDown"); }
    void OnMouseDrag() { Note("OnMouseDrag"); }
    void OnMouseUp() { Note("OnMouseUp"); }
    void OnMouseUpAsButton() { Note("OnMouseUpAsButton"); }

private:
    void Note(const char* message);
};

// On "OnClimb" logs "<game object>:OnClimb"; when it has a parent, it leaves it, destroys it and collects, then
// notes whether the parent's wrapper, which only the message's caller still holds, was kept.
class Climber : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Climber)
public:
    Climber() {}
    void OnClimb();
    static bool s_DestroyedOwnerKept;
};

}

// The engine scene pieces (game object lists, behaviour managers, messages, delayed calls on a test clock, tags)
// under the real script API assembly and the bindings, as the player starts them.
class CoreApiTest : public BindingTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the delayed-call pass after the Update phase, `seconds` later.
    void Frame(double seconds = 0.0);

    DelayedCallManager* m_Calls = nullptr;
    ScriptingManager* m_Manager = nullptr;
};

// The elements of a script array of objects.
std::vector<OrrinEngine::Object*> Elements(System::Array* array);
std::vector<std::string> Names(System::Array* array);

// Makes `child` a child of `parent` (local values kept) on the engine side.
void Parent(OrrinEngine::GameObject* child, OrrinEngine::GameObject* parent);

// A new script game object of the name, a child of `parent` when one is given.
OrrinEngine::GameObject* MakeGameObject(const char* name, OrrinEngine::GameObject* parent = nullptr);
