#include "Game/Screens/SceneTransposer.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Game
{

using ScriptRuntime::Ref;

void SceneTransposer::Start()
{
    worldSpaceParticles = ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem::Particle>::New(kParticleBufferSize);
    m_Overlay = Vorrel::get_Instance();
    if (IRunState* game = GetRunState(); game && !m_Subscribed)
    {
        game->AddOnWillBeginState(RunStateChange::FromMember<&SceneTransposer::OnGameStateBegins, RunStateChange>(
            reinterpret_cast<System::Object*>(this)));
        m_Subscribed = true;
    }
}

void SceneTransposer::OnDestroy()
{
    if (IRunState* game = GetRunState(); game && m_Subscribed)
        game->RemoveOnWillBeginState(RunStateChange::FromMember<&SceneTransposer::OnGameStateBegins, RunStateChange>(
            reinterpret_cast<System::Object*>(this)));
    m_Subscribed = false;
}

void SceneTransposer::OnGameStateBegins(GameControllerState, GameControllerState next)
{
    if (next != GameControllerState::MainMenu || m_Moved == OrrinEngine::Vector3())
        return;
    ExecuteMove(OrrinEngine::Vector3() - m_Moved);
}

void SceneTransposer::Update()
{
    if (!ObjectAlive(focusObject) || !ObjectAlive(gameSceneRoot))
        return;
    // Along the run only: the lane views, the cull and the bent world are laid out around the track's middle at
    // x = 0 and its floor at y = 0, so moving those axes would swing the picture at every shift.
    const float along = focusObject->get_localPosition().z;
    if (std::fabs(along) < relocationDistance)
        return;
    ExecuteMove(OrrinEngine::Vector3{0.0f, 0.0f, -along});
}

void SceneTransposer::ExecuteMove(OrrinEngine::Vector3 offset)
{
    if (!ObjectAlive(gameSceneRoot))
        return;
    Ref<OrrinEngine::Transform> root = gameSceneRoot;
    m_Moved = m_Moved + offset;
    const int32_t count = root->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<OrrinEngine::Transform> child = root->GetChild(i);
        if (Ref<OrrinEngine::Rigidbody> body = child->GetComponent<OrrinEngine::Rigidbody>(); ObjectAlive(body.Get()))
            body->MovePosition(body->get_position() + offset);
        child->set_localPosition(child->get_localPosition() + offset);
        MoveWorldSpaceParticles(child.Get(), offset);
    }
    // Told once the whole scene has moved, so a handler that reads another object reads it moved.
    System::Object* moved = ScriptRuntime::Box(offset);
    for (int32_t i = 0; i < count; ++i)
        root->GetChild(i)->get_gameObject()->BroadcastMessage(ScriptRuntime::Literal<"OnSceneTransposed">(), moved,
                                                              OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

ScriptRuntime::ScannedVector<Ref<OrrinEngine::ParticleSystem>>
SceneTransposer::WorldSpaceSystemsUnder(OrrinEngine::Transform* node)
{
    // The world-space systems are a few among the pooled track's thousands of objects: the engine's list of
    // particle systems names them, and a walk that enters only their ancestors meets them in the order a walk of
    // every node does (the node, then each child's subtree in index order); inactive ones count too.
    ScriptRuntime::ScannedVector<Ref<OrrinEngine::ParticleSystem>> result;
    Ref<System::Array> all = OrrinEngine::Resources::FindObjectsOfTypeAll(
        ScriptRuntime::TypeObjectOf<OrrinEngine::ParticleSystem>());
    const int32_t count = all.Get() ? all->get_Length() : 0;
    std::unordered_map<OrrinEngine::Transform*, OrrinEngine::ParticleSystem*> holders;
    std::unordered_set<OrrinEngine::Transform*> onTheWay;
    // Holds every wrapper the walk compares by address, so none is collected and made again meanwhile.
    ScriptRuntime::ScannedVector<Ref<OrrinEngine::Transform>> held;
    for (int32_t s = 0; s < count; ++s)
    {
        OrrinEngine::ParticleSystem* system =
            *static_cast<OrrinEngine::ParticleSystem**>(all->GetElementAddress(s, int32_t(sizeof(void*))));
        if (!ObjectAlive(system) ||
            system->get_simulationSpace() != OrrinEngine::ParticleSystemSimulationSpace::World)
            continue;
        Ref<OrrinEngine::Transform> at = system->get_transform();
        if (!ObjectAlive(at.Get()) || !at->IsChildOf(node))
            continue;
        holders[at.Get()] = system;
        for (Ref<OrrinEngine::Transform> up = at; ObjectAlive(up.Get()) && onTheWay.insert(up.Get()).second;
             up = up->get_parent())
        {
            held.push_back(up);
            if (up.Get() == node)
                break;
        }
    }
    if (holders.empty())
        return result;
    ScriptRuntime::ScannedVector<Ref<OrrinEngine::Transform>> stack{Ref<OrrinEngine::Transform>(node)};
    while (!stack.empty())
    {
        Ref<OrrinEngine::Transform> at = stack.back();
        stack.pop_back();
        if (auto found = holders.find(at.Get()); found != holders.end())
            result.push_back(Ref<OrrinEngine::ParticleSystem>(found->second));
        for (int32_t i = at->get_childCount() - 1; i >= 0; --i)
        {
            Ref<OrrinEngine::Transform> child = at->GetChild(i);
            if (onTheWay.count(child.Get()) != 0)
                stack.push_back(child);
        }
    }
    return result;
}

void SceneTransposer::MoveWorldSpaceParticles(OrrinEngine::Transform* node, OrrinEngine::Vector3 offset)
{
    if (!ObjectAlive(node))
        return;
    for (const Ref<OrrinEngine::ParticleSystem>& system : WorldSpaceSystemsUnder(node))
    {
        if (!worldSpaceParticles)
            Start();
        // A full buffer may have left particles unread, and writing back replaces them all: the buffer grows
        // until the whole system fits, so a shift never drops particles.
        int32_t live = system->GetParticles(worldSpaceParticles);
        while (live == worldSpaceParticles->get_Length())
        {
            worldSpaceParticles =
                ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem::Particle>::New(worldSpaceParticles->get_Length() * 2);
            live = system->GetParticles(worldSpaceParticles);
        }
        // A developer note: a release run has no overlay and prints none.
        if (ObjectAlive(m_Overlay))
            Vorrel::Log(System::String::New("Particle relocation count: " + std::to_string(live)));
        for (int32_t i = 0; i < live; ++i)
            (*worldSpaceParticles)[i].m_Position = (*worldSpaceParticles)[i].m_Position + offset;
        system->SetParticles(worldSpaceParticles, live);
    }
}
}

SCRIPT_DEFINE_CLASS(Game::SceneTransposer, OrrinEngine::ScriptBehaviour, "", "SceneTransposer", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(focusObject);
    SCRIPT_FIELD(gameSceneRoot);
    SCRIPT_FIELD(relocationDistance);
    SCRIPT_FIELD(worldSpaceParticles, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(ExecuteMove);
    SCRIPT_METHOD(MoveWorldSpaceParticles);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnGameStateBegins, kMethodPrivate);
    SCRIPT_FIELD(m_Moved, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Subscribed, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Overlay, kFieldPrivate | kFieldNotSerialized);
}
