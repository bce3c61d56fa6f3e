/*
 * Shows developers what the endless track is doing: a window of live readings, a JSON record of
 * one place on the track, and a scene marker behind the hero. The window's state sits in one
 * lazily created object; its buttons change flags there during a draw, and later code reads them
 * to decide what to show. Readings come straight from the current node, its parents and children,
 * the queue, the hero and the run's stats, so nothing is cached between draws. Small helpers turn
 * absent layers, names and nodes into "None" or empty text, which lets the drawing code print them
 * without its own checks.
 */
#include "Game/Track/Endless/EndlessTrackController.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/Stats.h"
#include "Game/Shared/JSONBuilder.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Endless/EndlessTrackDebugWin.h"
#include "Game/Track/Endless/TrackPositionJSON.h"
#include "Game/Track/Endless/TrackQueue.h"
#include "Game/Track/Nodes/TrackNodeLayerMgr.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackSplineWalker.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/TrackLane.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Maths/Quaternion.h"

// The endless track's diagnostics: the track data record of a place on the track, the developer window over the
// track's state and the marker where assets behind the hero are released.

namespace Game
{

using OrrinEngine::GUILayout;
using ScriptRuntime::Literal;
using System::String;

namespace
{
// Handed to the JSONBuilder when it is first created; the same builder then serves every later
// record.
constexpr int32_t kDebugJsonBufferSize = 256;
// The queue listing goes on while its index is at most this.
constexpr int32_t kDebugLastQueueIndex = 5;

// Fixed-point text with one decimal, so 12.34 reads as 12.3.
String* DebugNumber(float value)
{
    return ScriptRuntime::NumberToString(value, Literal<"f1">());
}

void DebugLabel(const char* prefix, String* value)
{
    GUILayout::Label(String::Concat(String::New(prefix), value));
}

// The cast is unchecked, so callers must pass an engine object or null. The engine's own truth
// test comes before get_name, and an object that fails it reads as "None".
String* DebugName(System::Object* object)
{
    return OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(object))
               ? reinterpret_cast<OrrinEngine::Object*>(object)->get_name()
               : Literal<"None">();
}

String* DebugShortName(String* path)
{
    return String::IsNullOrEmpty(path) ? String::GetEmpty() : ResMan::PrettyAssetName(path);
}

// The configuration's name, or "None" for an index that names none (-1 is no layer).
String* DebugConfigName(TrackLayer* layer, int32_t index)
{
    // The layer is tested first because the count is read from it. With three configurations the
    // accepted indices are 0 to 2.
    if (!OrrinEngine::Object::op_Implicit(layer) || index < 0 || index >= layer->get_configurationCount())
        return Literal<"None">();
    // A configuration without a name gives empty text, which keeps it apart from the "None" of an
    // index that names nothing.
    String* name = layer->GetConfiguration(index)->name;
    return name ? name : String::GetEmpty();
}

// May return null even for a real node, so callers check the result before reading from it.
TrackNodeLayerMgr* DebugLaneItems(TrackNode* node)
{
    return node ? node->GetLayerMgr(LayerMgrId::LaneItem) : nullptr;
}

// Takes the name from the layer metadata, and gives empty text when the node, its lane item
// manager or the metadata is absent. The queue listing can therefore print a line for a node that
// has no lane items.
String* DebugLaneItemName(TrackNode* node)
{
    TrackNodeLayerMgr* mgr = DebugLaneItems(node);
    return mgr && mgr->layerMeta ? DebugShortName(mgr->layerMeta->layerPath) : String::GetEmpty();
}

}

// Creates the state on first use, with all three flags false, so the window starts hidden and
// collapsed. Code that needs the state goes through here rather than reading debugProps directly.
EndlessTrackDebugWin* EndlessTrackController::get_debugProps()
{
    if (!debugProps)
        debugProps = ScriptRuntime::New<EndlessTrackDebugWin>();
    return debugProps;
}

// Looks up the lane nearest to the position, then hands its spline and the tf on it to the
// overload below, which builds the record.
String* EndlessTrackController::CreateTrackDataJSON(OrrinEngine::Vector3 pWorldPos)
{
    ClosestSplineResult closest;
    ScriptRuntime::Ref<TrackBuilder>(builder)->FindClosestNode(pWorldPos, closest);
    return CreateTrackDataJSON(pWorldPos, closest.spline, closest.tf);
}

// Describes a position relative to a known lane. The lane needs a track instance with a parent
// node and a lane item manager; the layer metadata alone may be absent, and then layer and config
// stay "None".
String* EndlessTrackController::CreateTrackDataJSON(OrrinEngine::Vector3 pWorldPos, TrackRefSpline* pLane, float pLaneTf)
{
    ScriptRuntime::Ref<TrackRefSpline> lane(pLane);
    ScriptRuntime::Ref<TrackBase> track(lane->GetTrackInstance());
    const OrrinEngine::Quaternion rotation = lane->SplineGetOrientationFast(pLaneTf);
    const OrrinEngine::Vector3 point = lane->SplineInterpolateFast(pLaneTf);
    // Undoing the lane's rotation turns the world difference into the lane's own axes. A point two
    // units to one side of the lane gives the same offset whichever way the track bends there.
    const OrrinEngine::Vector3 laneOffset = OrrinEngine::Quaternion::Inverse(rotation) * (pWorldPos - point);
    String* layer = Literal<"None">();
    String* config = Literal<"None">();
    TrackNodeLayerMgr* mgr = ScriptRuntime::Ref<TrackNode>(track->parentNode)->GetLayerMgr(LayerMgrId::LaneItem);
    if (TrackLayerMeta* meta = ScriptRuntime::Ref<TrackNodeLayerMgr>(mgr)->layerMeta)
    {
        layer = ResMan::PrettyAssetName(meta->layerPath);
        config = DebugConfigName(meta->layerPrefab, mgr->layerConfigIdx);
    }
    if (!jsonBuilder)
        jsonBuilder = ScriptRuntime::New<JSONBuilder>(kDebugJsonBufferSize);
    // The builder is reused between calls, so the previous record has to be cleared before a new
    // object is begun.
    jsonBuilder->Clear();
    jsonBuilder->BeginObject();
    TrackPositionJSON::CreateJSON(jsonBuilder, layer, config, DebugName(track.Get()), DebugName(lane.Get()), pLaneTf,
                                  laneOffset);
    jsonBuilder->EndObject();
    return jsonBuilder->BuilderText();
}

// Since the state starts hidden, the first call shows the window. The static log switch is read
// from show after the flip, so it takes the new value and not the old one.
void EndlessTrackController::ToggleDebugWindow()
{
    get_debugProps()->show = !get_debugProps()->show;
    TrackNodeLayerMgr::logDestroyedItems = get_debugProps()->show;
}

// Reads the layer from the manager's track cache, not from its metadata as the JSON record does.
// Without a manager or a cache the whole text is "None"; with a cache but index -1 only the
// configuration part is.
String* EndlessTrackController::PrettyLayerAndConfig(TrackNodeLayerMgr* pLayerMgr)
{
    TrackLayerCache* cache = pLayerMgr ? pLayerMgr->layerTrackCache : nullptr;
    if (!cache)
        return Literal<"None">();
    return String::Format(Literal<"{0} Config:{1}">(),
                          reinterpret_cast<System::Object*>(DebugShortName(cache->sourceLayerPath)),
                          reinterpret_cast<System::Object*>(DebugConfigName(cache->sourceLayer, pLayerMgr->layerConfigIdx)));
}

// Draws one node's lines inside a box the caller has opened. Collapsed, it gives speed, categories
// and the lane item layer; expanded, it adds the track, the theme and the decoration and base mesh
// layers. The node must not be null.
void EndlessTrackController::GUILayoutDrawNodeDifficultyInfo(TrackNode* node, bool expanded)
{
    GUILayout::Label(String::Format(Literal<"Track Speed: {0} ">(), reinterpret_cast<System::Object*>(DebugNumber(node->speed))));
    TrackNodeLayerMgr* laneItems = DebugLaneItems(node);
    // The cache can be present while its source layer is not alive, so the layer is tested before
    // its flags are read.
    if (laneItems && laneItems->layerTrackCache && Game::ObjectAlive(laneItems->layerTrackCache->sourceLayer))
        DebugLabel("Categories: ", String::New(TrackEnumText(ScriptRuntime::ClassOf<LayerCategory>(),
                                                             int64_t(laneItems->layerTrackCache->sourceLayer->categoryFlags))));
    if (!expanded)
    {
        GUILayout::Label(PrettyLayerAndConfig(laneItems));
        return;
    }
    DebugLabel("Track:      ", DebugShortName(node->get_trackPrefabPath()));
    DebugLabel("Theme:      ", node->get_themeContext() ? node->get_themeContext()->ContextText() : String::GetEmpty());
    GUILayout::Label(PrettyLayerAndConfig(laneItems));
    GUILayout::Label(PrettyLayerAndConfig(node->GetLayerMgr(LayerMgrId::Decoration)));
    GUILayout::Label(PrettyLayerAndConfig(node->GetLayerMgr(LayerMgrId::BaseMesh)));
}

// Draws the window's contents from top to bottom. A Button call both draws the button and reports
// a press, so state changes happen in the middle of drawing and affect what is drawn after them.
// Each BeginVertical needs its EndVertical on every path, which is why the branches sit inside the
// boxes and none of them returns early.
void EndlessTrackController::DrawWindow(int32_t)
{
    EndlessTrackDebugWin* props = get_debugProps();
    IRunnerView* hero = GetRunnerView();
    DebugLabel("Zone: ", ScriptRuntime::NumberToString(zoneDimIdx));
    // The hero is checked here at first use; the plain hero calls further down rely on it.
    DebugLabel("Distance: ", DebugNumber(ScriptRuntime::NullCheck(hero)->Distance()));
    DebugLabel("DistanceUnscaled: ", DebugNumber(hero->DistanceUnscaled()));
    DebugLabel("Base Speed: ", DebugNumber(hero->CurrentVelocity()));
    DebugLabel("Modified Speed: ", DebugNumber(hero->DrivingVelocity()));
    TrackNode* current = get_currentNode();
    // Error is the node's speed minus the hero's current velocity: a node at 12.0 with the hero at
    // 11.5 shows 0.5, and a negative value means the hero is faster than the node.
    if (current)
        GUILayout::Label(String::Format(Literal<"Current Node Speed: {0} Error:{1}">(),
                                        reinterpret_cast<System::Object*>(DebugNumber(current->speed)),
                                        reinterpret_cast<System::Object*>(
                                            DebugNumber(current->speed - hero->CurrentVelocity()))));
    GUILayout::Space(5);
    OrrinEngine::GUIStyle* box = OrrinEngine::GUIStyle::op_Implicit(Literal<"Box">());
    Stats* stats = ScriptRuntime::NullCheck(GetRunState())->RunStats();
    GUILayout::BeginVertical(box, nullptr);
    DebugLabel("DistanceInVegasDay: ", DebugNumber(ScriptRuntime::Ref<Stats>(stats)->vegasDayDistance));
    EndlessTransitionCriteria* next = PeekTransitionCriteria();
    GUILayout::Label(String::Concat(Literal<"NextTransition:">(), DebugName(next), Literal<" Distance:">(),
                                    DebugNumber(nextThemeTransitionDistance)));
    // This button changes the run itself, not just the display: it overwrites the distance held in
    // the run's stats.
    if (GUILayout::Button(Literal<"Reset Distance to VegasNight">()))
        stats->vegasDayDistance = intialTransitionDistance;
    GUILayout::EndVertical();
    GUILayout::BeginVertical(box, nullptr);
    GUILayout::Label(Literal<"Current Node:">());
    if (current)
    {
        DebugLabel("Theme: ", current->get_themeContext() ? current->get_themeContext()->ContextText()
                                                          : String::GetEmpty());
        GUILayoutDrawNodeDifficultyInfo(current, props->expanded);
    }
    else
        GUILayout::Label(Literal<"(None)">());
    GUILayout::EndVertical();
    // Steps back through parentNode twice. Without a current node both stay null, and the boxes
    // below are still drawn, each with "None".
    TrackNode* previous = current ? current->parentNode : nullptr;
    TrackNode* before = previous ? previous->parentNode : nullptr;
    const char* titles[] = {"Previous Node:", "PrevPrev Node:"};
    TrackNode* nodes[] = {previous, before};
    for (int32_t i = 0; i < 2; ++i)
    {
        GUILayout::BeginVertical(box, nullptr);
        GUILayout::Label(String::New(titles[i]));
        if (Game::ObjectAlive(nodes[i]))
            GUILayoutDrawNodeDifficultyInfo(nodes[i], props->expanded);
        else
            GUILayout::Label(Literal<"None">());
        GUILayout::EndVertical();
    }
    if (props->showQueue)
    {
        GUILayout::Label(Literal<"Ahead:">());
        // Shared by both listings through the lambda's reference capture, so the numbering runs on
        // from the nodes already on the track into the queued items.
        int32_t index = 0;
        auto line = [&index](String* name) {
            GUILayout::Label(String::Format(Literal<"{0} {1}">(), ScriptRuntime::Box(index),
                                            reinterpret_cast<System::Object*>(name)));
            ++index;
        };
        // Follows the first child of each node, so other branches are not listed. The walk ends at
        // a node without children or at one that is no longer alive.
        for (TrackNode* ahead = current && current->childNodes && current->childNodes->get_Length() > 0
                                    ? current->childNodes->Data()[0]
                                    : nullptr;
             Game::ObjectAlive(ahead);
             ahead = ahead->childNodes && ahead->childNodes->get_Length() > 0 ? ahead->childNodes->Data()[0] : nullptr)
            line(DebugLaneItemName(ahead));
        const int32_t queued = get_trackQueueCount();
        // The limit counts the nodes printed above as well. With two nodes ahead, numbered 0 and
        // 1, at most four queued items follow as 2 to 5; with six or more nodes ahead, no queued
        // item is printed.
        for (int32_t i = 0; i < queued && index <= kDebugLastQueueIndex; ++i)
            line(DebugShortName(ScriptRuntime::Ref<TrackQueueItem>(GetTrackQueueItem(i))->laneitem));
    }
    // Either toggle lets the window shrink to its new contents at the next layout.
    if (GUILayout::Button(Literal<"Toggle Queue">()))
    {
        props->showQueue = !props->showQueue;
        props->window.set_height(1);
    }
    if (GUILayout::Button(Literal<"Toggle Expanded">()))
    {
        props->expanded = !props->expanded;
        props->window.set_height(1);
    }
    GUILayout::Space(4);
    if (GUILayout::Button(Literal<"Close">()))
        props->show = false;
    // Comes after the buttons so that they get the mouse press first; what they leave unused drags
    // the window.
    OrrinEngine::GUI::DragWindow();
}

void EndlessTrackController::OnDrawGizmos()
{
    DrawGizmos();
}

void EndlessTrackController::OnDrawGizmosSelected()
{
    DrawGizmos();
}

// Draws a translucent red sheet across the track at the distance assetRangeBehind behind the hero.
// Both engine callbacks above lead here, so the marker looks the same whether or not the object is
// selected.
void EndlessTrackController::DrawGizmos()
{
    IRunnerView* hero = GetRunnerView();
    // Without a hero, a lane or a living spline nothing is drawn. Returning here also leaves the
    // gizmo matrix and colour untouched.
    if (hero == nullptr || !hero->CurrentLane() || !Game::ObjectAlive(hero->CurrentLane()->get_lane()))
        return;
    TrackLane* lane = hero->CurrentLane();
    ScriptRuntime::Ref<TrackRefSpline> from(lane->get_lane());
    // Back along the hero's lane and the lanes joined behind it: the release point of the assets behind him.
    TrackRefSpline* reached = nullptr;
    // The walk starts from the hero's distance on his own lane, and the negative length sends it
    // backwards. A hero 30 metres along his lane with a range of 50 needs another 20 metres from
    // the lanes behind it.
    float distance = 0.0f;
    TrackSplineWalker::WalkSpline(from.Get(), from->SplineTFToDistance(lane->lanePosition), -assetRangeBehind, reached,
                                  distance);
    // When the walk hands back no spline, the hero's own lane stands in. The distance must be
    // converted on the spline chosen here, since a tf belongs to one particular spline.
    ScriptRuntime::Ref<TrackRefSpline> spline(reached != nullptr ? reached : from.Get());
    const float tf = spline->SplineDistanceToTF(distance);
    // The matrix moves and turns local space onto the track, so the cube below can be centred on
    // the origin. Its size of 10 by 5 by 0.1 then makes a thin upright sheet facing along the
    // lane.
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::TRS(spline->SplineInterpolateFast(tf),
                                                                spline->SplineGetOrientationFast(tf),
                                                                OrrinEngine::Vector3(1, 1, 1)));
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(1, 0, 0, 0.25f));
    OrrinEngine::Gizmos::DrawCube(OrrinEngine::Vector3(0, 0, 0), OrrinEngine::Vector3(10, 5, 0.1f));
    // The gizmo matrix is shared drawing state; left as it was, later gizmos would be placed
    // relative to this point.
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
}

}

// Registers the type under the script name EndlessTrackController/DebugWin, which differs from the
// C++ name. Each field is listed one by one, so a field added to the class needs its own line here
// for the runtime to know of it.
SCRIPT_DEFINE_CLASS(Game::EndlessTrackDebugWin, System::Object, "", "EndlessTrackController/DebugWin",
                    Game::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_FIELD(window);
    SCRIPT_FIELD(expanded);
    SCRIPT_FIELD(showQueue);
    SCRIPT_FIELD(show);
}
