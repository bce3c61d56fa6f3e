/*
 * Caches its own transform in Awake and, on each Update while the trail runs, asks the follow
 * manager to place it m_Distance behind the hero.
 */
#include "Game/RunFlow/FollowObject.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/FollowManager.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

void FollowObject::Awake()
{
    m_Transform = get_transform().Get();
}

void FollowObject::Update()
{
    if (!FollowManagerTrailRuns())
        return;
    // Without a follow manager the object stays where it is.
    if (FollowManager* trail = FollowManager::get_Instance())
        trail->UpdateDistance(m_Distance, m_Transform);
}

}

SCRIPT_DEFINE_CLASS(Game::FollowObject, OrrinEngine::ScriptBehaviour, "", "FollowObject", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_Distance);
    SCRIPT_FIELD(m_Transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
