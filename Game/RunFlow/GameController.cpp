#include "Game/RunFlow/GameController.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, GameControllerState, "", "GameController/State", Game::GetScriptImage,
                         GRUM_ENUM_GameControllerState)

SCRIPT_DEFINE_CLASS(Game::GameController, Game::SingletonBehaviourBase, "", "GameController", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_GameState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(decorationLevel);
    SCRIPT_FIELD(kelnetter, kFieldPublic | kFieldNotSerialized);
    SCRIPT_METHOD(get_state);
}
