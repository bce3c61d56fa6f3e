#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

// A walker on one lane of the track: a spline parameter on the lane, moved by distances along it and carried
// into the lane its end connects to. The hero keeps one for its lane and one for the target of a lane change.

namespace Game
{

class TrackBase;
class TrackNode;
class TrackRefSpline;
struct IBendyBaked;

class TrackLane : public System::Object
{
    SCRIPT_CLASS(TrackLane)
public:
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;

    // A connection ring of short lanes must not hold a frame forever: one call crosses at most this many lanes.
    static constexpr int32_t kMaxLaneCrossings = 64;

    TrackLane() {}

    TrackRefSpline* get_lane() { return _lane; }
    // A different spline takes the baked form its track caches; the same spline changes nothing.
    void set_lane(TrackRefSpline* value);
    IBendyBaked* get_laneBaked() { return _laneBaked; }
    // Takes the lane's baked curve from its track again, after the track has moved.
    void Rebake();

    // The lane point offset metres ahead of the walker, on the connected lane past the end.
    Vector3 GetPosition(float offset);
    Quaternion GetOrientation();
    Vector3 GetTangent();
    void AdvancePosition(float distance);
    void GetConnectedLane();
    TrackBase* GetTrack();
    TrackNode* GetTrackNode();
    void UpdateClosestPosition(Vector3 position);
    float FindClosestLanePosition(Vector3 position);

    float lanePosition = 0.0f;
    float laneStartingPosition = 0.0f;
    TrackRefSpline* nextLane = nullptr;
    float nextLaneStartingPosition = 0.0f;

private:
    // Moves onto nextLane at its entry parameter; the lane after it is looked up afresh.
    void StepOntoNextLane();

    TrackRefSpline* _lane = nullptr;
    IBendyBaked* _laneBaked = nullptr;
};

}
