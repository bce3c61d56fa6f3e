#include "Game/Shared/SingletonScriptBehaviour.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

void SingletonBehaviourBase::RegisterIn(System::Object*& slot)
{
    System::Object* self = reinterpret_cast<System::Object*>(this);
    if (slot && slot != self)
    {
        const std::string text = std::string("[Singleton]") + GetClass()->name + ".Awake DEFINED";
        OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(System::String::New(text)));
        return;
    }
    slot = self;
    m_Transform = get_transform();
    m_GameObject = get_gameObject();
    OrrinEngine::Object::DontDestroyOnLoad(m_GameObject.Get());
}

void SingletonBehaviourBase::ClearFrom(System::Object*& slot)
{
    if (slot == reinterpret_cast<System::Object*>(this))
        slot = nullptr;
}

}

SCRIPT_DEFINE_CLASS(Game::SingletonBehaviourBase, OrrinEngine::ScriptBehaviour, "", "SingletonScriptBehaviour",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_GameObject, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(m_Transform, kFieldFamily | kFieldNotSerialized);
}
