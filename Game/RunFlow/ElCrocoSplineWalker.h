#pragma once

#include "Game/Track/Objects/SplineWalkerController.h"

// The chase's crocodile walker: it runs along its lane and, after a random distance, rolls in and keeps rolling.

namespace Game
{

#define GRUM_ENUM_EAnimStates(ENTRY) \
    ENTRY(Running, 0) \
    ENTRY(Rolling, 1)
enum class EAnimStates : int32_t
{
    GRUM_ENUM_EAnimStates(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(EAnimStates);

class ElCrocoSplineWalker : public SplineWalkerController
{
    SCRIPT_CLASS(ElCrocoSplineWalker)
public:
    ElCrocoSplineWalker() {}

    void WalkerInitialise(TrackRefSpline* pSpline, float pSplineDistance, float pMaxDistance,
                          MaxDistanceReached* pOnMaxDistanceReached);
    // The switch to rolling happens once, when the distance walked passes the drawn one.
    void WalkerUpdate();

    EAnimStates animState = EAnimStates::Running;
    float m_DistanceChange = 0.0f;
};

}
