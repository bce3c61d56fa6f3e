#include "Game/Track/TrackClasses.h"

#include "Game/Track/Deform/DeformToSpline.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Game/Track/Pieces/StaticTrackRef.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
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
    ScriptRuntime::ClassOf<TrackConnectionDirection>();
    ScriptRuntime::ClassOf<SplineType>();
    ScriptRuntime::ClassOf<TrackRefType>();
    ScriptRuntime::ClassOf<TrackRefConnectionPoint>();
    ScriptRuntime::ClassOf<TrackRefBase>();
    ScriptRuntime::ClassOf<DynamicTrackRef>();
    ScriptRuntime::ClassOf<StaticTrackRef>();
    ScriptRuntime::ClassOf<TrackRefSpline>();
}

}
