#include "Game/RunFlow/GrumController.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_CLASS(Game::GrumController, Game::SingletonBehaviourBase, "", "GrumController", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_DistanceUnscaled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_DistanceUnscaled);
}
