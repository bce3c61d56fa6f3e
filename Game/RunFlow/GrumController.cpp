#include "Game/RunFlow/GrumController.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Transform/Transform.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, eBoostState, "", "GrumController/eBoostState", Game::GetScriptImage,
                         GRUM_ENUM_eBoostState)

SCRIPT_DEFINE_CLASS(Game::GrumController, Game::SingletonBehaviourBase, "", "GrumController", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_DrivingVelocity, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Distance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DistanceUnscaled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_GrumTransform);
    SCRIPT_FIELD(m_BoostState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(GrumShadow);
    SCRIPT_METHOD(get_Distance);
    SCRIPT_METHOD(get_DistanceUnscaled);
    SCRIPT_METHOD(get_DrivingVelocity);
    SCRIPT_METHOD(get_BoostState);
}
