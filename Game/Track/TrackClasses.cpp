#include "Game/Track/TrackClasses.h"

#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

void DeclareTrackClasses()
{
    ScriptRuntime::ClassOf<Context>();
}

}
