#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}

// The base of the game's managers and controllers: each concrete class T registers its first woken component in
// a slot of its own, read as T::get_Instance(). Reading the slot never searches the scene or creates anything.
//
//   class GameController : public Game::SingletonScriptBehaviour<GameController> { SCRIPT_CLASS(GameController) };
//   SCRIPT_DEFINE_CLASS(GameController, Game::SingletonBehaviourBase, "", "GameController", Game::GetScriptImage)
//   {
//       SCRIPT_SINGLETON_MEMBERS();
//   }
//
// The script class of the base is the one class "SingletonScriptBehaviour"; the slot, Instance and Awake belong
// to each T and are registered by SCRIPT_SINGLETON_MEMBERS in T's definition. (A generic script class whose type
// argument is its own subclass cannot be declared: declaring T needs its parent, which needs T.)

namespace Game
{

// The registration all singleton bases share: fills the slot with the behaviour and caches its object and
// transform, or warns and leaves the slot when another component holds it.
void RegisterSingleton(OrrinEngine::ScriptBehaviour* self, System::Object*& slot,
                       ScriptRuntime::Ref<OrrinEngine::GameObject>& gameObject,
                       ScriptRuntime::Ref<OrrinEngine::Transform>& transform);

class SingletonBehaviourBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SingletonBehaviourBase)
public:
    SingletonBehaviourBase() {}

    ScriptRuntime::Ref<OrrinEngine::GameObject> m_GameObject;
    ScriptRuntime::Ref<OrrinEngine::Transform> m_Transform;

};

// `Core` is the script class the component derives from (a further non-generic base such as the settings store's);
// it declares m_GameObject and m_Transform.
template <class T, class Core = SingletonBehaviourBase>
class SingletonScriptBehaviour : public Core
{
public:
    static T* get_Instance() { return reinterpret_cast<T*>(s_Slot); }

    void Awake() { RegisterSingleton(this, s_Slot, this->m_GameObject, this->m_Transform); }
    // A destroyed component leaves the slot, so a dead object is never handed out.
    void OnDestroy()
    {
        if (s_Slot == reinterpret_cast<System::Object*>(this))
            s_Slot = nullptr;
    }

    static inline System::Object* s_Slot = nullptr;
};

// The members of T's own definition that make it a singleton.
template <class B>
void DefineSingletonMembers(B& builder)
{
    using Self = typename B::Self;
    builder.template StaticField<&Self::s_Slot>("m_Instance", ScriptRuntime::kFieldPrivate);
    builder.template Method<&Self::get_Instance>("get_Instance");
    builder.template Method<&Self::Awake>("Awake");
    builder.template Method<&Self::OnDestroy>("OnDestroy");
}

}

#define SCRIPT_SINGLETON_MEMBERS() ::Game::DefineSingletonMembers(builder)
