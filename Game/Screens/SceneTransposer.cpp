#include "Game/Screens/SceneTransposer.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <string>

namespace Game
{

using ScriptRuntime::Ref;

void SceneTransposer::Start()
{
    worldSpaceParticles = ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem::Particle>::New(kParticleBufferSize);
    m_Overlay = Vorrel::get_Instance();
    if (GameFlow* game = GameFlow::Live(); game && !m_Subscribed)
    {
        game->add_OnWillBeginState(RunStateChange::FromMember<&SceneTransposer::OnGameStateBegins, RunStateChange>(
            reinterpret_cast<System::Object*>(this)));
        m_Subscribed = true;
    }
}

void SceneTransposer::OnDestroy()
{
    if (GameFlow* game = GameFlow::Live(); game && m_Subscribed)
        game->remove_OnWillBeginState(RunStateChange::FromMember<&SceneTransposer::OnGameStateBegins, RunStateChange>(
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

void SceneTransposer::MoveWorldSpaceParticles(OrrinEngine::Transform* node, OrrinEngine::Vector3 offset)
{
    if (!ObjectAlive(node))
        return;
    // One search of the engine's for the systems on the node and below, inactive ones included, in the order a
    // walk node by node meets them (the node, then each child's subtree in index order): walking the pooled track
    // from here took a wrapper and a component query for each of its thousands of objects at every shift.
    Ref<System::Array> systems = node->GetComponentsInChildren(
        ScriptRuntime::TypeObjectOf<OrrinEngine::ParticleSystem>(), true);
    const int32_t found = systems.Get() ? systems->get_Length() : 0;
    OrrinEngine::GameObject* previousOwner = nullptr;
    for (int32_t s = 0; s < found; ++s)
    {
        Ref<OrrinEngine::ParticleSystem> system =
            *static_cast<OrrinEngine::ParticleSystem**>(systems->GetElementAddress(s, int32_t(sizeof(void*))));
        if (!ObjectAlive(system.Get()))
            continue;
        // A node's first system only, as a look-up of its particle system gives.
        OrrinEngine::GameObject* owner = system->get_gameObject().Get();
        if (owner == previousOwner)
            continue;
        previousOwner = owner;
        if (system->get_simulationSpace() != OrrinEngine::ParticleSystemSimulationSpace::World)
            continue;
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
