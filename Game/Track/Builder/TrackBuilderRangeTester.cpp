/*
 * Each update copies the two radii to the target builder as its ranges ahead and behind, searches
 * for the spline closest to the object, makes the node found there current and passes on the
 * distance travelled in that node's track. The ranges go in first, and the travel is measured only
 * once the current node is set. Drawing repeats the spline search for itself and leaves the
 * builder's ranges and current node alone.
 */
#include "Game/Track/Builder/TrackBuilderRangeTester.h"

#include "Game/GameImage.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Transform/Transform.h"

#include <climits>

namespace Game
{

namespace
{
// As the engine's clamp: the lower bound first, so a negative object radius gives it for any larger value.
float RangeTesterClamp(float value, float low, float high)
{
    if (value < low)
        return low;
    return value > high ? high : value;
}
}

void TrackBuilderRangeTester::Update()
{
    if (!OrrinEngine::Object::op_Implicit(target))
        return;
    // With an object radius of 50, an asset radius of 80 becomes 50 and one of -3 becomes 0; the
    // field itself keeps what was entered.
    const float asset = RangeTesterClamp(assetRadius, 0.0f, objectRadius);
    target->assetRangeBehind = asset;
    target->assetRangeAhead = asset;
    target->objectRangeAhead = objectRadius;
    target->objectRangeBehind = objectRadius;
    const OrrinEngine::Vector3 position = get_transform()->get_position();
    ClosestSplineResult closest;
    TrackNode* node = target->FindClosestNode(position, closest);
    // With that many nodes to keep behind, nothing is ever culled.
    target->SetCurrentNode(node, INT_MAX);
    // The current node is read back from the builder, since the travel below is measured in its
    // track. The ranges are already set if this returns early.
    TrackNode* current = target->get_current();
    if (!current || !closest.spline)
        return;
    // The travel is taken from a point on the lane, not from the object's position, which may lie
    // off the track.
    IBendyBaked* baked = ScriptRuntime::Ref<TrackBase>(current->trackInstance)->GetCachedSpline(closest.spline);
    const OrrinEngine::Vector3 lanePoint = ScriptRuntime::Ref<IBendyBaked>(baked)->Interpolate(closest.tf);
    target->UpdateFromCurrentNode(current->GetApproximateTravelInTrack(lanePoint), LayerMgrFlags::All);
}

void TrackBuilderRangeTester::DoGizmos(bool)
{
    using OrrinEngine::Gizmos;
    Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
    Gizmos::set_color(OrrinEngine::Color::get_yellow());
    const OrrinEngine::Vector3 position = get_transform()->get_position();
    Gizmos::DrawSphere(position, 2.0f);
    // Without a target or a closest spline, both wire spheres stay centred on the object itself.
    OrrinEngine::Vector3 centre = position;
    if (OrrinEngine::Object::op_Implicit(target))
    {
        ClosestSplineResult closest;
        target->FindClosestNode(position, closest);
        if (closest.spline)
        {
            centre = closest.spline->SplineInterpolateFast(closest.tf);
            Gizmos::DrawRay(position, centre - position);
        }
    }
    Gizmos::DrawWireSphere(centre, objectRadius);
    Gizmos::set_color(OrrinEngine::Color::get_green());
    Gizmos::DrawWireSphere(centre, assetRadius);
    Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
}

}

SCRIPT_DEFINE_CLASS(Game::TrackBuilderRangeTester, OrrinEngine::ScriptBehaviour, "", "TrackBuilderRangeTester",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(objectRadius);
    SCRIPT_FIELD(assetRadius);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDrawGizmos);
    SCRIPT_METHOD(OnDrawGizmosSelected);
    SCRIPT_METHOD(DoGizmos);
}
