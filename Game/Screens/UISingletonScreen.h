#pragma once

#include "Game/Screens/UIScreen.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

// The base of screens that need a static instance: a screen with the singleton registration, reached as
// T::get_Instance() once it has woken.
//
//   class ResultsPage : public Game::UISingletonScreen<ResultsPage> { SCRIPT_CLASS(ResultsPage) };
//   SCRIPT_DEFINE_CLASS(Game::ResultsPage, Game::UISingletonScreenBase, "", "ResultsPage", Game::GetScriptImage)
//   {
//       SCRIPT_SINGLETON_MEMBERS();
//   }

namespace Game
{

class UISingletonScreenBase : public UIScreen
{
    SCRIPT_CLASS(UISingletonScreenBase)
public:
    UISingletonScreenBase() {}

    ScriptRuntime::Ref<OrrinEngine::GameObject> m_GameObject;
    ScriptRuntime::Ref<OrrinEngine::Transform> m_Transform;
};

template <class T>
using UISingletonScreen = SingletonScriptBehaviour<T, UISingletonScreenBase>;

}
