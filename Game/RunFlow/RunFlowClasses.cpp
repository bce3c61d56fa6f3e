#include "Game/RunFlow/RunFlowClasses.h"

#include "Game/RunFlow/ParticleAutoDestruct.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

void DeclareRunFlowClasses()
{
    ScriptRuntime::ClassOf<ParticleAutoDestruct>();
}

}
