#pragma once

#include "ScriptApi/Core/Component.h"

namespace System::Collections
{
struct IEnumerator;
}

// OrrinEngine.Behaviour (a component that can be enabled) and OrrinEngine.ScriptBehaviour, the base of every
// game behaviour: delayed calls by method name and coroutines. Platform/ScriptRuntime/README.md shows how a game
// behaviour is written.

namespace OrrinEngine
{

class Behaviour : public Component
{
    SCRIPT_CLASS(Behaviour)
public:
    Behaviour() {}

    bool get_enabled();
    void set_enabled(bool value);
    bool get_isActiveAndEnabled();
};

class ScriptBehaviour : public Behaviour
{
    SCRIPT_CLASS(ScriptBehaviour)
public:
    // The engine makes and binds behaviours; constructing the script object alone makes no engine object.
    ScriptBehaviour() {}

    void Invoke(System::String* methodName, float time);
    void InvokeRepeating(System::String* methodName, float time, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(System::String* methodName);

    // The results are the script Coroutine objects, which a coroutine may yield to wait for another.
    System::Object* StartCoroutine(System::Collections::IEnumerator* routine);
    System::Object* StartCoroutine(System::String* methodName, System::Object* value);
    System::Object* StartCoroutine(System::String* methodName) { return StartCoroutine(methodName, nullptr); }
    void StopCoroutine(System::String* methodName);
    void StopCoroutine(System::Collections::IEnumerator* routine);
    void StopCoroutine(System::Object* routine);
    void StopAllCoroutines();
};

// OrrinEngine.ScriptableObject: script-defined objects without a game object.
class ScriptableObject : public Object
{
    SCRIPT_CLASS(ScriptableObject)
public:
    // Gives an object made with `new` its native side (with a warning); CreateInstance is the intended way.
    ScriptableObject();

    static ScriptableObject* CreateInstance(System::String* className);
    static ScriptableObject* CreateInstance(System::Type* type);
};

}
