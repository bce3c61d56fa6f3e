#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "ScriptApi/Maths/Vector3.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

// The trail of the hero's recent positions that the chasing boss and other followers ride: a sample every unit
// the hero's body moves, newest first, at most kMaxSamples of them.

namespace Game
{

class DizodiFollow : public System::Object
{
    SCRIPT_CLASS(DizodiFollow)
public:
    DizodiFollow() {}

    OrrinEngine::Vector3 m_Rotation;
    OrrinEngine::Vector3 m_Position;
    // To the next older sample; 0 for the oldest.
    float m_Distance = 0.0f;
};

class FollowManager : public SingletonScriptBehaviour<FollowManager>
{
    SCRIPT_CLASS(FollowManager)
public:
    static constexpr int32_t kMaxSamples = 17;

    FollowManager() {}

    void Start() { ResetMovement(); }
    void LateUpdate();
    // The floating origin moved the world: the trail moves with it.
    void OnSceneTransposed(OrrinEngine::Vector3 offset);
    void OnDrawGizmos();
    // Two samples: the body where it stands and 20 units behind it.
    void ResetMovement();
    void RecordTrail();
    // Places the follower that far behind the hero along the trail; a trail too short leaves it where it is.
    void UpdateDistance(float distance, OrrinEngine::Transform* follower);

    System::Collections::Generic::List<DizodiFollow*>* m_FollowList = nullptr;

private:
    DizodiFollow* Sample(OrrinEngine::Vector3 position, OrrinEngine::Vector3 rotation);
};

// Whether the run is on and the hero moves: the trail records and its followers ride only then.
bool FollowManagerTrailRuns();

}
