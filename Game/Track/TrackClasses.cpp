/*
 * Passes the track generation's script types to ClassOf one after another, so that one call of
 * DeclareTrackClasses covers pools, track references, queue, endless-track data, nodes and pieces
 * alike. Whatever ClassOf returns is dropped: the calls are made for their effect alone. The
 * function takes no input and keeps no state of its own. Value types such as UpdateType and
 * interfaces such as IThemedAssetPool stand in the same list as the classes.
 */
#include "Game/Track/TrackClasses.h"

#include "Game/Track/Builder/TrackNodePool.h"
#include "Game/Track/Builder/TrackSet.h"
#include "Game/Track/Deform/DeformToSpline.h"
#include "Game/Track/Endless/EndlessTrackData.h"
#include "Game/Track/Endless/SpeedTimeCurve.h"
#include "Game/Track/Endless/TrackQueue.h"
#include "Game/Track/LayerCategory.h"
#include "Game/Track/Nodes/TrackConnectionPoint.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Game/Track/Pieces/StaticTrack.h"
#include "Game/Track/Pieces/StaticTrackRef.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackCategory.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/AssetPoolInterfaces.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/Pools/ObjectPoolGroup.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/Pools/ThemeData.h"
#include "Game/Track/Pools/ThemePoolGroup.h"
#include "Game/Track/Pools/ThemedAssetFactory.h"
#include "Game/Track/Pools/TrackAssetFactory.h"
#include "Game/Track/Pools/TrackAssetPoolGroup.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

// A type joins the list by a line of its own here and an include above that declares it, since a
// template argument must be a known type. The list does not hold every script class of the folder:
// TrackLane and PickupStateChanged are defined in their own files and are not named here.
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
    // TrackLane keeps its current and next lane as this type, and accepts a connected spline as
    // the next lane only if it is one.
    ScriptRuntime::ClassOf<TrackRefSpline>();
    ScriptRuntime::ClassOf<IAssetFactory>();
    ScriptRuntime::ClassOf<IAssetTokenMessages>();
    ScriptRuntime::ClassOf<AssetPool>();
    ScriptRuntime::ClassOf<DefaultAssetFactory>();
    // TrackAssetPoolGroup takes this in ShouldUpdate and UpdateInstanceCounts to choose which
    // pools move to their targets.
    ScriptRuntime::ClassOf<UpdateType>();
    ScriptRuntime::ClassOf<IThemedAssetPool>();
    ScriptRuntime::ClassOf<ObjectPoolGroup>();
    ScriptRuntime::ClassOf<TrackAssetPoolGroup>();
    ScriptRuntime::ClassOf<ThemePoolGroup>();
    ScriptRuntime::ClassOf<TrackAssetFactory>();
    ScriptRuntime::ClassOf<ThemedAssetFactory>();
    ScriptRuntime::ClassOf<TrackQueueItem>();
    ScriptRuntime::ClassOf<TrackQueue>();
    ScriptRuntime::ClassOf<LayerCategory>();
    ScriptRuntime::ClassOf<LayerType>();
    ScriptRuntime::ClassOf<ErrorReport>();
    ScriptRuntime::ClassOf<Difficulty>();
    ScriptRuntime::ClassOf<ZoneDimensions>();
    ScriptRuntime::ClassOf<ThemeStyle>();
    ScriptRuntime::ClassOf<TransitionDimensions>();
    ScriptRuntime::ClassOf<EndlessTrackCriteriaData>();
    ScriptRuntime::ClassOf<EndlessTransitionCriteria>();
    ScriptRuntime::ClassOf<EndlessTrackControllerData>();
    ScriptRuntime::ClassOf<TrackSectionData>();
    ScriptRuntime::ClassOf<TrackSectionListData>();
    ScriptRuntime::ClassOf<SpeedTimeCurve>();
    ScriptRuntime::ClassOf<TrackPrefabInfo>();
    ScriptRuntime::ClassOf<TrackSet>();
    ScriptRuntime::ClassOf<TrackBuilderData>();
    ScriptRuntime::ClassOf<TrackNodePool>();
    ScriptRuntime::ClassOf<TrackNode>();
    ScriptRuntime::ClassOf<TrackConnectionPoint>();
    ScriptRuntime::ClassOf<TrackCategory>();
    ScriptRuntime::ClassOf<TrackFeatures>();
    ScriptRuntime::ClassOf<LayerDesc>();
    ScriptRuntime::ClassOf<ClosestSplineResult>();
    ScriptRuntime::ClassOf<TestLaneItem>();
    ScriptRuntime::ClassOf<ConnectionDistancePair>();
    // TrackLane looks for this component up a lane's parents when the owner chain gives no piece,
    // and asks it for the lane's baked curve.
    ScriptRuntime::ClassOf<TrackBase>();
    ScriptRuntime::ClassOf<StaticTrack>();
}

}
