/*
 * Asks for the class object of each listed script class, so that they are declared together in one
 * call.
 */
#include "Game/RunFlow/RunFlowClasses.h"

#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GrumBentWorldController.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/ParticleAutoDestruct.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

void DeclareRunFlowClasses()
{
    // The returned class objects are dropped, as the request itself is what matters here.
    ScriptRuntime::ClassOf<GameController>();
    ScriptRuntime::ClassOf<GrumController>();
    ScriptRuntime::ClassOf<CameraController>();
    ScriptRuntime::ClassOf<GrumBentWorldController>();
    ScriptRuntime::ClassOf<ParticleAutoDestruct>();
}

}
