/*
 * Gives the Awake of every singleton class its shared registration: each class passes its own
 * slot, the first component to wake takes it, and a later one only logs a warning.
 */
#include "Game/Shared/SingletonScriptBehaviour.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

void RegisterSingleton(OrrinEngine::ScriptBehaviour* self, System::Object*& slot,
                       ScriptRuntime::Ref<OrrinEngine::GameObject>& gameObject,
                       ScriptRuntime::Ref<OrrinEngine::Transform>& transform)
{
    System::Object* object = reinterpret_cast<System::Object*>(self);
    // The holder itself may register again; that just refreshes its cached references.
    if (slot && slot != object)
    {
        const std::string text = std::string("[Singleton]") + self->GetClass()->name + ".Awake DEFINED";
        OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(System::String::New(text)));
        // The duplicate is not destroyed, and its cached object and transform stay unset. Its
        // OnDestroy leaves the slot alone, because the slot holds another component.
        return;
    }
    slot = object;
    transform = self->get_transform();
    gameObject = self->get_gameObject();
    OrrinEngine::Object::DontDestroyOnLoad(gameObject.Get());
}

}

SCRIPT_DEFINE_CLASS(Game::SingletonBehaviourBase, OrrinEngine::ScriptBehaviour, "", "SingletonScriptBehaviour",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    // Not serialised, since Awake fills both again.
    SCRIPT_FIELD(m_GameObject, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(m_Transform, kFieldFamily | kFieldNotSerialized);
}
