#include "Game/RunFlow/GrumController.h"

#include "Game/GameImage.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

OrrinEngine::Vector3 GrumController::GetGrumCollisionFront()
{
    if (OrrinEngine::Object::op_Implicit(m_GrumTransform))
        return m_GrumTransform->get_position();
    return get_transform()->get_position();
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, eBoostState, "", "GrumController/eBoostState", Game::GetScriptImage,
                         GRUM_ENUM_eBoostState)

SCRIPT_DEFINE_CLASS(Game::GrumController, Game::SingletonBehaviourBase, "", "GrumController", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_DrivingVelocity, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Distance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DistanceUnscaled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentVelocity, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentTrackBase, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_GrumTransform);
    SCRIPT_FIELD(m_BoostState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(GrumShadow);
    SCRIPT_METHOD(get_Distance);
    SCRIPT_METHOD(get_DistanceUnscaled);
    SCRIPT_METHOD(get_DrivingVelocity);
    SCRIPT_METHOD(get_BoostState);
    SCRIPT_METHOD(get_CurrentVelocity);
    SCRIPT_METHOD(set_CurrentVelocity);
    SCRIPT_METHOD(GetCurrentTrackBase);
    SCRIPT_METHOD(GetGrumCollisionFront);
}
