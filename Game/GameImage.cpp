#include "Game/GameImage.h"

#include "Game/Backend/BackendClasses.h"
#include "Game/CameraEffects/CameraEffectsClasses.h"
#include "Game/DebugOverlay/DebugOverlayClasses.h"
#include "Game/MetaGame/MetaGameClasses.h"
#include "Game/RunFlow/RunFlowClasses.h"
#include "Game/Screens/ScreensClasses.h"
#include "Game/Shared/SharedClasses.h"
#include "Game/Splines/SplineClasses.h"
#include "Game/Track/TrackClasses.h"
#include "Platform/ScriptRuntime/Image.h"

namespace Game
{

namespace
{
// Every class of the assembly, so that lookups by name find them.
void PopulateGame()
{
    DeclareSharedClasses();
    DeclareSplineClasses();
    DeclareRunFlowClasses();
    DeclareTrackClasses();
    DeclareCameraEffectsClasses();
    DeclareScreensClasses();
    DeclareDebugOverlayClasses();
    DeclareBackendClasses();
    DeclareMetaGameClasses();
}
}

SCRIPT_DEFINE_IMAGE(GetScriptImage, "Game.dll", PopulateGame)

}
