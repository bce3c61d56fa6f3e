#include "Game/Screens/SceneTransposer.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

using ScriptRuntime::Ref;

namespace
{
bool SceneTransposerExists(OrrinEngine::Object* object)
{
    return OrrinEngine::Object::op_Implicit(object);
}
}

void SceneTransposer::Start()
{
    worldSpaceParticles = ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem::Particle>::New(kParticleBufferSize);
}

void SceneTransposer::Update()
{
    if (!SceneTransposerExists(focusObject) || !SceneTransposerExists(gameSceneRoot))
        return;
    const OrrinEngine::Vector3 position = focusObject->get_localPosition();
    if (position.get_magnitude() < relocationDistance)
        return;
    ExecuteMove(OrrinEngine::Vector3{-position.x, -position.y, -position.z});
}

void SceneTransposer::ExecuteMove(OrrinEngine::Vector3 offset)
{
    if (!SceneTransposerExists(gameSceneRoot))
        return;
    Ref<OrrinEngine::Transform> root = gameSceneRoot;
    const int32_t count = root->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<OrrinEngine::Transform> child = root->GetChild(i);
        if (Ref<OrrinEngine::Rigidbody> body = child->GetComponent<OrrinEngine::Rigidbody>(); SceneTransposerExists(body.Get()))
            body->MovePosition(body->get_position() + offset);
        child->set_localPosition(child->get_localPosition() + offset);
        MoveWorldSpaceParticles(child.Get(), offset);
    }
}

void SceneTransposer::MoveWorldSpaceParticles(OrrinEngine::Transform* node, OrrinEngine::Vector3 offset)
{
    if (!SceneTransposerExists(node))
        return;
    Ref<OrrinEngine::Transform> self = node;
    Ref<OrrinEngine::ParticleSystem> system = self->GetComponent<OrrinEngine::ParticleSystem>();
    if (SceneTransposerExists(system.Get()) &&
        system->get_simulationSpace() == OrrinEngine::ParticleSystemSimulationSpace::World)
    {
        if (!worldSpaceParticles)
            Start();
        const int32_t live = system->GetParticles(worldSpaceParticles);
        OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(
            System::String::New("Particle relocation count: " + std::to_string(live))));
        for (int32_t i = 0; i < live; ++i)
            (*worldSpaceParticles)[i].m_Position = (*worldSpaceParticles)[i].m_Position + offset;
        system->SetParticles(worldSpaceParticles, live);
    }
    const int32_t count = self->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        MoveWorldSpaceParticles(self->GetChild(i), offset);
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
}
