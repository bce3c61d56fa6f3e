#include "Game/RunFlow/RunFrontEnd.h"

namespace Game
{

RunFrontEnd& RunFrontEnd::Get()
{
    static RunFrontEnd slots;
    return slots;
}

void RunFrontEndGrindManualProgress(float fraction)
{
    if (RunFrontEnd::Get().grindManualProgress)
        RunFrontEnd::Get().grindManualProgress(fraction);
}

}
