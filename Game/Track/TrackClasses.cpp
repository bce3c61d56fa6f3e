#include "Game/Track/TrackClasses.h"

#include "Game/Track/Deform/DeformToSpline.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ResMan.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

void DeclareTrackClasses()
{
    ScriptRuntime::ClassOf<Context>();
    ScriptRuntime::ClassOf<ThemeData>();
    ScriptRuntime::ClassOf<FileEntry>();
    ScriptRuntime::ClassOf<ThemeView>();
    ScriptRuntime::ClassOf<ResMan>();
    ScriptRuntime::ClassOf<IAssetPool>();
    ScriptRuntime::ClassOf<AssetToken>();
    ScriptRuntime::ClassOf<DeformToSpline>();
}

}
