#pragma once

#include "Game/Track/Objects/TrackObjectData.h"

namespace OrrinEngine
{
class AnimationCurve;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

// An arc of pickups that traces the hero's own jump, sampled from the hero's predicted trajectory at the speed
// the track will have where the arc lies. A boost jump carries coins from the coin-jump table and one
// placeholder pickup on its landing; a sky jump hangs along the rocket boost's flight.

namespace Game
{

struct IBendyBaked;

#define GRUM_ENUM_eJumpType(ENTRY) \
    ENTRY(Standard, 0) \
    ENTRY(BoostJump, 1) \
    ENTRY(SkyJump, 2)
enum class eJumpType : int32_t
{
    GRUM_ENUM_eJumpType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eJumpType);

class JumpPathData : public TrackObjectData
{
    SCRIPT_CLASS(JumpPathData)
public:
    static constexpr float kMaxStandardJumpLength = 50.0f;
    static constexpr float kMaxBoostJumpLength = 250.0f;
    static constexpr float kMaxSkyJumpLength = 100.0f;
    static constexpr float kMaxEndTf = 0.95f;
    static constexpr float kMaxAngleDegrees = 80.0f;
    static constexpr int32_t kPlaceholderEndReserve = 2;
    static constexpr int32_t kPlaceholderEndPos = 0;
    static constexpr int32_t kMaxModels = 128;
    static constexpr float kMinItemSpacing = 0.1f;

    JumpPathData() {}

    eJumpType get_jumpType() { return _jumpType; }
    // The odd number of pickups for a jump length: the rounded length over the spacing, plus one when even. A
    // spacing below kMinItemSpacing counts as kMinItemSpacing and the count stops at the 127 the slots hold (odd).
    int32_t CalcItemCount(float pJumpLength);
    static int32_t CountJumpItems(float pJumpLength, float pItemSpacing);
    // The pickups of the arc, local to the record's place on the spline, for a forward speed.
    void CalcLocalJumpPositions(System::Collections::Generic::List<OrrinEngine::Vector3>* pOutPositions,
                                System::Collections::Generic::List<OrrinEngine::Quaternion>* pOutOrientations,
                                float pVelocity);
    // The same pickups carried onto a spline (the preview's arc): those whose distance along it, scaled and
    // offset, lies before 0 or at or past pSplineMaxDist keep their local values.
    void CalcSplineJumpPositions(System::Collections::Generic::List<OrrinEngine::Vector3>* pOutPositions,
                                 System::Collections::Generic::List<OrrinEngine::Quaternion>* pOutRotations,
                                 float pForwardsVelocity, IBendyBaked* pSpline, float pSplineOffsetDist,
                                 float pSplineMaxDist, float pSplineScale);
    // The arc length the pooling stretch spans.
    float MaxJumpLength();

    eTrackObjectSkyMode JumpSkyMode()
    {
        return _jumpType == eJumpType::SkyJump ? eTrackObjectSkyMode::SkyComplete : eTrackObjectSkyMode::Floor;
    }
    bool JumpVisibleDuringBoost() { return _jumpType == eJumpType::SkyJump; }
    bool JumpDestroyOnBoostEnd() { return false; }
    float JumpPoolingRangeMin() { return -(origin * MaxJumpLength()); }
    float JumpPoolingRangeMax() { return (1.0f - origin) * MaxJumpLength(); }
    void JumpSetPoolingRange(float) {}
    void JumpAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches,
                                      float pMaxViewableDistance);
    void JumpMirrorAboutSpline();
    void JumpRunValidation();
    void AddCoinJumpRequirements(AssetCounts*& pAssetCounts, int32_t count);

    float origin = 0.5f;
    float itemSpacing = 2.0f;
    OrrinEngine::AnimationCurve* offsetCurveX = nullptr;
    bool orientatePickups = false;
    eJumpType _jumpType = eJumpType::Standard;
    float startTf = 0.0f;
    float endTf = 1.0f;
    System::Collections::Generic::List<System::String*>* placeholderPickups = nullptr;
    System::String* fallbackPlaceholderPickup = nullptr;
};

}
