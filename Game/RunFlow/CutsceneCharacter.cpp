#include "Game/RunFlow/CutsceneCharacter.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/GrumController.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Object;

void CutsceneCharacter::Awake()
{
    m_Transform = get_transform().Get();
}

void CutsceneCharacter::Update()
{
    GrumController* hero = GrumController::get_Instance();
    if (hero == nullptr || !Object::op_Implicit(hero->m_GrumTransform) || !Object::op_Implicit(m_Transform))
        return;
    hero->m_GrumTransform->set_position(m_Transform->get_position());
    hero->m_GrumTransform->set_rotation(m_Transform->get_rotation());
}

void LandingSceneController::Start()
{
    OrrinEngine::Application::LoadLevel(raceTrackSceneIndex);
}

}

SCRIPT_DEFINE_CLASS(Game::CutsceneCharacter, OrrinEngine::ScriptBehaviour, "", "CutsceneCharacter", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_Transform, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::LandingSceneController, OrrinEngine::ScriptBehaviour, "", "LandingSceneController",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(raceTrackSceneIndex);
    SCRIPT_FIELD(APKResources);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
