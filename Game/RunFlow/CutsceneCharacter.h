#pragma once

#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class Object;
class Transform;
}

// A cutscene's proxy of the hero: the timeline animates this object and the hero follows it every frame.

namespace Game
{

class CutsceneCharacter : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CutsceneCharacter)
public:
    CutsceneCharacter() {}

    void Awake();
    void Update();

    OrrinEngine::Transform* m_Transform = nullptr;
};

// The start scene's component: it loads the run's scene.
class LandingSceneController : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(LandingSceneController)
public:
    LandingSceneController() {}

    void Start();
    void Update() {}

    int32_t raceTrackSceneIndex = 1;
    ScriptRuntime::ArrayOf<OrrinEngine::Object*>* APKResources = nullptr;
};

}
