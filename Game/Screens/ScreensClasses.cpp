/*
 * Makes a fixed list of screen classes known to the script runtime by asking for each one in turn.
 */
#include "Game/Screens/ScreensClasses.h"

#include "Game/Screens/ColourData.h"
#include "Game/Screens/Generic.h"
#include "Game/Screens/LeaderboardTile.h"
#include "Game/Screens/UI.h"
#include "Game/Screens/UIScreen.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

void DeclareScreensClasses()
{
    // The results are dropped; the calls are made for their effect.
    ScriptRuntime::ClassOf<ColourData>();
    ScriptRuntime::ClassOf<ColourDataRank>();
    ScriptRuntime::ClassOf<Generic>();
    ScriptRuntime::ClassOf<LeaderboardTile>();
    ScriptRuntime::ClassOf<UI>();
    ScriptRuntime::ClassOf<UIScreen>();
}

}
