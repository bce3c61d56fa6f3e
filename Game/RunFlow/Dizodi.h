#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

namespace OrrinEngine
{
class Animation;
class AnimationCurve;
class AudioClip;
class AudioSource;
class Transform;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The boss that chases the hero after a side bump: it rides the hero's trail, closing in over a set time, bobs
// at full distance with its engine and horn, and falls back and hides once the chase is called off.

namespace Game
{

template <class T>
class ShuffleBag;

class Dizodi : public SingletonScriptBehaviour<Dizodi>
{
    SCRIPT_CLASS(Dizodi)
public:
    Dizodi() {}

    bool get_BossFollowPlayer() { return m_BossFollowPlayer; }
    // Setting false leaves the boss present: it falls back and ends itself.
    void set_BossFollowPlayer(bool value);
    void DizodiStartChase() { m_Distance = m_StartDistance; }
    void DizodiEnd();
    void ResetDizodi();

    void Awake();
    void Start();
    void LateUpdate();
    void DizodiChaseMovement();

    OrrinEngine::Transform* m_Dizodi = nullptr;
    OrrinEngine::Transform* m_DizodiSub = nullptr;
    OrrinEngine::Transform* m_AnimationRoot = nullptr;
    OrrinEngine::AnimationCurve* m_DizodiDistanceCurve = nullptr;
    OrrinEngine::AnimationCurve* m_DizodiBob = nullptr;
    OrrinEngine::Animation* m_Animation = nullptr;
    float m_StartDistance = 0.8f;
    OrrinEngine::AudioSource* m_EngineSound = nullptr;
    OrrinEngine::AudioSource* m_HornSound = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::AudioClip*>* m_HornClips = nullptr;
    float m_EngineVolume = 0.0f;
    float m_HornVolume = 0.0f;
    float m_DizodiDistance = 2.0f;
    bool m_DizodiActive = false;
    float m_DizodiTimer = 0.0f;
    float m_Distance = 0.0f;
    bool m_BossFollowPlayer = false;
    bool m_DoChase = false;
    float m_ChaseDistanceTime = 1.0f;
    float m_HornTime = 0.0f;
    bool m_DebugAutoPlay = false;
    float m_DebugTimeToAttack = 0.0f;
    ShuffleBag<OrrinEngine::AudioClip*>* m_AudioShuffle = nullptr;

private:
    float DistanceAt(float approach);
    void Approach(float dt);
    void FallBack(float dt);
};

}
