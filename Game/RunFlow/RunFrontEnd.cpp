#include "Game/RunFlow/RunFrontEnd.h"

namespace Game
{

RunFrontEnd& RunFrontEnd::Get()
{
    static RunFrontEnd slots;
    return slots;
}

}
