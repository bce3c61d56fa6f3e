/*
 * Registers the abstract base of the singleton screens with the script runtime, under UIScreen,
 * with two fields that are not serialized.
 */
#include "Game/Screens/UISingletonScreen.h"

#include "Game/GameImage.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

SCRIPT_DEFINE_ABSTRACT_CLASS(Game::UISingletonScreenBase, Game::UIScreen, "", "UISingletonScreen", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_GameObject, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(m_Transform, kFieldFamily | kFieldNotSerialized);
}
