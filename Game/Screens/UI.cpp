#include "Game/Screens/UI.h"

#include "Game/GameImage.h"

SCRIPT_DEFINE_CLASS(Game::UI, Game::UIBaseCore, "", "UI", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
}
