#pragma once

#include "Game/Shared/PerformanceDetector.h"
#include "ScriptApi/Core/Behaviour.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class AudioClip;
class AudioSource;
class Transform;
}

// An obstacle's sound: one random clip as the hero is about to reach the obstacle, fading out behind the hero.
// Only the fastest devices keep it; on the others it removes itself.

namespace Game
{

class PlaySFX : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PlaySFX)
public:
    PlaySFX() {}

    void Awake();
    void OnEnable();
    void Update();
    void PlayObstacleSFX();

    ScriptRuntime::ArrayOf<OrrinEngine::AudioClip*>* ObstacleSFX = nullptr;
    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::AudioSource* _audioSource = nullptr;
    bool isGrumInRange = false;
    // Obstacle z minus hero z, in world units.
    float distance = 0;
    // Seconds until the hero reaches the obstacle.
    float time = 0;
    float targetTime = 0;
    float cutOffDistance = 30;
    PerformanceLevel minimumPerformance = PerformanceLevel::HIGH;
};

}
