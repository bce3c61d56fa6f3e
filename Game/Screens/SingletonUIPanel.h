#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

namespace ScriptRuntime
{
struct Class;
}

// The base of popups that are shown and hidden as a whole. Besides the singleton slot, a popup that has not woken
// yet (it starts inactive) is found through its slot among the UI controller's panels, by its class name:
//
//   class Message : public Game::SingletonUIPanel<Message> { SCRIPT_CLASS(Message) };
//   SCRIPT_DEFINE_CLASS(Game::Message, Game::SingletonUIPanelBase, "", "Message", Game::GetScriptImage)
//   {
//       SCRIPT_SINGLETON_MEMBERS();
//   }

namespace Game
{

class SingletonUIPanelBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SingletonUIPanelBase)
public:
    SingletonUIPanelBase() {}

    // Both need the object cached by Awake; a popup that has not woken raises NullReferenceException.
    void Show();
    void Hide();

    ScriptRuntime::Ref<OrrinEngine::GameObject> m_GameObject;
    ScriptRuntime::Ref<OrrinEngine::Transform> m_Transform;

protected:
    // The component of the class on the UI controller's panel named like the class, or null. Without a UI
    // controller it raises NullReferenceException.
    static System::Object* LookUpPopup(ScriptRuntime::Class* klass);
};

template <class T>
class SingletonUIPanel : public SingletonScriptBehaviour<T, SingletonUIPanelBase>
{
public:
    static T* get_Instance()
    {
        System::Object*& slot = SingletonScriptBehaviour<T, SingletonUIPanelBase>::s_Slot;
        if (!slot)
            slot = SingletonUIPanelBase::LookUpPopup(ScriptRuntime::ClassOf<T>());
        return reinterpret_cast<T*>(slot);
    }
};

}
