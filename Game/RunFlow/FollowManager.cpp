/*
 * Keeps a short trail of where the hero's body has been and places followers on it. ResetMovement
 * seeds the list, LateUpdate adds a sample at the front as the body moves, and UpdateDistance
 * walks from newest to oldest to find the point a given distance back. The walk relies on the
 * stored gap between a sample and the next older one, so code that inserts at the front must fill
 * that gap in. The list is null until ResetMovement has run, and the methods that read it return
 * early until then.
 */
#include "Game/RunFlow/FollowManager.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Object;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using FollowList = System::Collections::Generic::List<DizodiFollow*>;

namespace
{
OrrinEngine::Transform* FollowManagerBody()
{
    GrumHero* hero = GrumHero::Live();
    if (hero == nullptr)
        return nullptr;
    // The hero's own transform stands in when he has no separate body transform.
    if (Object::op_Implicit(hero->get_GrumTransform()))
        return hero->get_GrumTransform();
    return hero->get_transform();
}
}

bool FollowManagerTrailRuns()
{
    IRunState* game = GetRunState();
    GrumHero* hero = GrumHero::Live();
    return game != nullptr && game->State() == GameControllerState::Endless && hero != nullptr &&
           hero->get_State() != eGrumState::Stopped && hero->get_State() != eGrumState::Damaged;
}

// m_Distance stays 0 here; the caller sets it once the sample is in the list and the next older
// one can be read.
DizodiFollow* FollowManager::Sample(Vector3 position, Vector3 rotation)
{
    auto* sample = ScriptRuntime::New<DizodiFollow>();
    sample->m_Position = position;
    sample->m_Rotation = rotation;
    return sample;
}

void FollowManager::ResetMovement()
{
    if (m_FollowList == nullptr)
        m_FollowList = ScriptRuntime::New<FollowList>(128);
    m_FollowList->Clear();
    OrrinEngine::Transform* body = FollowManagerBody();
    if (body == nullptr)
        return;
    const Vector3 position = body->get_position();
    const Vector3 rotation = body->get_eulerAngles();
    // This sample lies 20 units down the world z axis, whichever way the body faces. It gives
    // UpdateDistance the two samples it needs, so a follower less than 20 units back can be placed
    // before the hero has moved.
    m_FollowList->Add(Sample(position + Vector3(0.0f, 0.0f, -20.0f), rotation));
    DizodiFollow* front = Sample(position, rotation);
    m_FollowList->Insert(0, front);
    front->m_Distance = Vector3::Distance(front->m_Position, m_FollowList->get_Item(1)->m_Position);
}

void FollowManager::OnSceneTransposed(Vector3 offset)
{
    if (m_FollowList == nullptr)
        return;
    // All samples shift by the same offset, so the stored gaps between them stay right.
    for (int32_t i = 0; i < m_FollowList->get_Count(); ++i)
    {
        DizodiFollow* sample = m_FollowList->get_Item(i);
        sample->m_Position = sample->m_Position + offset;
    }
}

void FollowManager::LateUpdate()
{
    if (FollowManagerTrailRuns())
        RecordTrail();
}

void FollowManager::RecordTrail()
{
    OrrinEngine::Transform* body = FollowManagerBody();
    if (body == nullptr || m_FollowList == nullptr)
        return;
    const Vector3 position = body->get_position();
    if (m_FollowList->get_Count() > 0 && Vector3::Distance(position, m_FollowList->get_Item(0)->m_Position) <= 1.0f)
        return;
    // Dropping the oldest first leaves room for the insert: 17 samples become 16, then 17 again.
    // The new last sample keeps its gap to the one removed, but UpdateDistance places nothing from
    // the last sample's gap.
    if (m_FollowList->get_Count() > kMaxSamples - 1)
        m_FollowList->RemoveAt(m_FollowList->get_Count() - 1);
    DizodiFollow* front = Sample(position, body->get_eulerAngles());
    m_FollowList->Insert(0, front);
    if (m_FollowList->get_Count() > 1)
        front->m_Distance = Vector3::Distance(position, m_FollowList->get_Item(1)->m_Position);
}

void FollowManager::UpdateDistance(float distance, OrrinEngine::Transform* follower)
{
    OrrinEngine::Transform* body = FollowManagerBody();
    if (body == nullptr || m_FollowList == nullptr || m_FollowList->get_Count() < 2 ||
        !Object::op_Implicit(follower))
        return;
    const int32_t count = m_FollowList->get_Count();
    // The front sample can lag the body by up to about a unit, so the walk starts with that gap.
    // With a gap of 0.5, samples 1 apart and a distance of 2, the sum goes 1.5, 2.5 and stops at i
    // = 1.
    float travelled = Vector3::Distance(body->get_position(), m_FollowList->get_Item(0)->m_Position);
    int32_t i = 0;
    for (; i < count; ++i)
    {
        travelled += m_FollowList->get_Item(i)->m_Distance;
        if (travelled > distance)
            break;
    }
    // On the oldest sample, or past the end, there is no older one to blend towards.
    if (i >= count - 1)
        return;
    DizodiFollow* sample = m_FollowList->get_Item(i);
    DizodiFollow* older = m_FollowList->get_Item(i + 1);
    // Continuing that example, t = (2 - (2.5 - 1)) / 1 = 0.5, halfway from sample 1 to sample 2.
    // If the body's gap alone exceeds the distance, t is negative and the clamp puts the follower
    // on the front sample.
    const float t = (distance - (travelled - sample->m_Distance)) / sample->m_Distance;
    const Vector3 position = Vector3::Lerp(sample->m_Position, older->m_Position, OrrinEngine::Mathf::Clamp01(t));
    follower->set_localPosition(position);
    // On the sample itself there is no direction to face: the follower keeps its turn.
    const Vector3 ahead = sample->m_Position - position;
    if (Vector3::Distance(ahead, Vector3()) > 1e-5f)
        follower->set_localRotation(
            Quaternion::Lerp(follower->get_localRotation(), Quaternion::LookRotation(ahead), 0.1f));
}

void FollowManager::OnDrawGizmos()
{
    if (m_FollowList == nullptr || m_FollowList->get_Count() < 2)
        return;
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color::get_yellow());
    for (int32_t i = 0; i < m_FollowList->get_Count(); ++i)
        OrrinEngine::Gizmos::DrawSphere(m_FollowList->get_Item(i)->m_Position, 0.1f);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::DizodiFollow, System::Object, "", "DizodiFollow", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Rotation);
    SCRIPT_FIELD(m_Position);
    SCRIPT_FIELD(m_Distance);
}

SCRIPT_DEFINE_CLASS(Game::FollowManager, Game::SingletonBehaviourBase, "", "FollowManager", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    // Not serialized, so the list is built at run time by ResetMovement.
    SCRIPT_FIELD(m_FollowList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(OnSceneTransposed);
    SCRIPT_METHOD(OnDrawGizmos);
    SCRIPT_METHOD(ResetMovement);
    SCRIPT_METHOD(RecordTrail);
    SCRIPT_METHOD(UpdateDistance);
}
