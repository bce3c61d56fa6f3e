/*
 * Holds two small scene components. One copies the pose of its own object onto the hero's body
 * every frame, so animating that object moves the hero; the other loads the run's scene as soon as
 * it starts.
 */
#include "Game/RunFlow/CutsceneCharacter.h"

#include "Game/GameImage.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Object;

void CutsceneCharacter::Awake()
{
    // Cached before the first Update, which skips its work without it.
    m_Transform = get_transform().Get();
}

void CutsceneCharacter::Update()
{
    IRunnerView* hero = GetRunnerView();
    OrrinEngine::Transform* body = hero != nullptr ? hero->BodyTransform() : nullptr;
    if (hero == nullptr || !Object::op_Implicit(body) || !Object::op_Implicit(m_Transform))
        return;
    // Position and rotation are copied in world space, so the two objects need not share a parent.
    // Scale is left alone.
    body->set_position(m_Transform->get_position());
    body->set_rotation(m_Transform->get_rotation());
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
