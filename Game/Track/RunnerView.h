#pragma once

#include "Game/Shared/FaceSlot.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class Transform;
}

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// What the track and its objects ask of the run above them: the hero's place and speed, the pickups he collects,
// the day's word and the boost flight. Each face is there while its run flow object is (Game/Shared/FaceSlot.h).

namespace Game
{

class CoinJumpUpgrade;
class PickupBase;
class TrackBase;
class TrackLane;

// The hero.
class IRunnerView
{
public:
    // Metres run as the score counts them, and along the track.
    virtual float Distance() = 0;
    virtual float DistanceUnscaled() = 0;
    // The target speed the track sets, and the speed driven this frame.
    virtual float CurrentVelocity() = 0;
    virtual void SetCurrentVelocity(float velocity) = 0;
    virtual float DrivingVelocity() = 0;
    virtual float MinVelocity() = 0;
    virtual float MaxVelocity() = 0;
    virtual float RocketBoostSpeed() = 0;
    // How long the boost's sky-coin jump lasts, in seconds, and how high sky coins hang over the lane.
    virtual float SkyCoinsJumpDuration() = 0;
    virtual float SkyCoinsHeight() = 0;
    // The half-pipe: the largest tilt either way, and the point and tilt of its cross-section at a tilt.
    virtual float PipeTiltMax() = 0;
    virtual void PipeCurve(float tilt, OrrinEngine::Vector3& position, OrrinEngine::Quaternion& rotation) = 0;
    // The speed he will drive at that distance: the live track's there, else his current one.
    virtual float SpeedAtDistance(float distance) = 0;
    virtual TrackLane* CurrentLane() = 0;
    // The piece of his lane; null before his first placement.
    virtual TrackBase* CurrentTrackBase() = 0;
    // The front of his collision probe in world axes: where the track measures his travel.
    virtual OrrinEngine::Vector3 CollisionFront() = 0;
    virtual OrrinEngine::Vector3 Position() = 0;
    // The transform of his body, which effects that follow him hang from.
    virtual OrrinEngine::Transform* BodyTransform() = 0;
    // The arc of a jump of that kind at that speed in the lane's axes, sampled at his own step; maxHeight is its
    // top.
    virtual System::Collections::Generic::List<OrrinEngine::Vector3>* JumpArc(float velocity, int32_t jumpType,
                                                                             float& maxHeight) = 0;

protected:
    ~IRunnerView() = default;
};

// A power-up of the kind started (true) or ended.
class PickupStateChanged : public ScriptRuntime::DelegateOf<void(ePickups, bool)>
{
    SCRIPT_CLASS(PickupStateChanged)
};

// The pickup manager: the pickups on the track join its collection while they are enabled.
class IRunnerPickups
{
public:
    // The height pickups float at over the lane.
    virtual float PickupHeight() = 0;
    // How far behind the hero a placeholder may still choose its pickup.
    virtual float PlaceholderSelectionRange() = 0;
    virtual bool IsPickupEnabled(ePickups kind) = 0;
    virtual int32_t PickupUpgrade(ePickups kind) = 0;
    virtual ScriptRuntime::ArrayOf<CoinJumpUpgrade*>* CoinJumpUpgrades() = 0;
    // The path at a place along a coin jump (0 to 1) of that upgrade level; null past the table.
    virtual System::String* CoinJumpPickup(int32_t upgradeLevel, float normalisedJumpPosition) = 0;
    // The handler hears each start and end of the kind's power-up.
    virtual void AddPickupEventDelegate(ePickups kind, PickupStateChanged* handler) = 0;
    virtual void RemovePickupEventDelegate(ePickups kind, PickupStateChanged* handler) = 0;
    virtual void RegisterPickup(PickupBase* pickup) = 0;
    virtual void ReleasePickup(PickupBase* pickup) = 0;

protected:
    ~IRunnerPickups() = default;
};

// The day's word, which the letters on the track spell.
class IRunnerWord
{
public:
    virtual bool WordActive() = 0;

protected:
    ~IRunnerWord() = default;
};

// The boost flight, whose sky coins the track lays above the lanes.
class IRunnerBoost
{
public:
    virtual bool ShowSkyCoins() = 0;
    virtual float StartDistanceUnscaled() = 0;
    virtual float BoostLengthExtended() = 0;

protected:
    ~IRunnerBoost() = default;
};

inline IRunnerView* GetRunnerView()
{
    return FaceSlot<IRunnerView>::Get();
}
inline IRunnerPickups* GetRunnerPickups()
{
    return FaceSlot<IRunnerPickups>::Get();
}
inline IRunnerWord* GetRunnerWord()
{
    return FaceSlot<IRunnerWord>::Get();
}
inline IRunnerBoost* GetRunnerBoost()
{
    return FaceSlot<IRunnerBoost>::Get();
}

}
