#include "Game/Track/Deform/DeformToSpline.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_CLASS(Game::DeformToSpline, OrrinEngine::ScriptBehaviour, "", "DeformToSpline", Game::GetScriptImage)
{
}
