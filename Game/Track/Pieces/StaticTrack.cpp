/*
 * Implements the fixed-shape piece on top of TrackBase's build steps. A build clones the
 * reference, puts the clone at the piece's origin and returns it for the base class to install as
 * the instance. Connection poses come from the reference through a matrix, so they can be asked
 * for before any build. While there is no instance, the gizmo pass draws a box around the
 * reference's control points at the piece's position.
 */
#include "Game/Track/Pieces/StaticTrack.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Pieces/DynamicTrack.h"
#include "Game/Track/Pieces/StaticTrackRef.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

namespace
{
// Gathers the alignment and lane splines of a reference or of its built copy into one new list,
// for callers that treat both kinds alike.
TrackRefBase::SplineList* StaticTrackOwnSplines(TrackRefBase* reference)
{
    auto* splines = ScriptRuntime::New<TrackRefBase::SplineList>();
    ScriptRuntime::Ref<TrackRefBase> ref(reference);
    ref->FindConnectedAlignmentSplines(splines, true);
    ref->FindConnectedLaneSplines(splines, true);
    return splines;
}
}

StaticTrack* StaticTrack::Create()
{
    auto* gameObject = ScriptRuntime::New<OrrinEngine::GameObject>(ScriptRuntime::Literal<"Static Track">());
    ScriptRuntime::Ref<StaticTrack> track = gameObject->AddComponent<StaticTrack>();
    // Initialised here so that the caller gets a usable piece without waiting for Start.
    track->Initialize();
    return track.Get();
}

StaticTrackRef* StaticTrack::get_staticReference()
{
    return ScriptRuntime::Cast<StaticTrackRef>(reinterpret_cast<System::Object*>(_refTrack));
}

StaticTrackRef* StaticTrack::get_staticInstance()
{
    return ScriptRuntime::Cast<StaticTrackRef>(reinterpret_cast<System::Object*>(_instance));
}

// Only makes and places the copy. BuildInstance hands the result to SetInstance, which records it
// and runs the finalising steps.
TrackRefBase* StaticTrack::StaticBuildPassInstance()
{
    ScriptRuntime::Ref<StaticTrackRef> reference(get_staticReference());
    ScriptRuntime::Ref<StaticTrackRef> copy(ScriptRuntime::Cast<StaticTrackRef>(
        reinterpret_cast<System::Object*>(OrrinEngine::Object::Instantiate(reference.Get()))));
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(copy->get_transform());
    // Parenting comes before the local pose is set: the other way round, the zero position would
    // be relative to the old parent and the move would keep the resulting world pose.
    transform->SetParent(get_transform().Get(), true);
    transform->set_localPosition(OrrinEngine::Vector3());
    transform->set_localRotation(OrrinEngine::Quaternion::get_identity());
    copy->set_name(reference->get_name());
    // The base class captures its spline cache and bounds in the finalising pass, before its own
    // refresh of the instance's splines, so the copy's splines have to be up to date already.
    ScriptRuntime::Ref<TrackRefBase::SplineList> splines(StaticTrackOwnSplines(copy.Get()));
    for (int32_t i = 0; i < splines->get_Count(); ++i)
        ScriptRuntime::Ref<TrackRefSpline>(splines->get_Item(i))->RefreshImmediately();
    return copy.Get();
}

// The point is looked up on the reference, so a reference must be set and connId must be a valid
// index in its list for that direction. Any direction other than Input reads the outputs.
void StaticTrack::StaticGetConnectionPosRot(TrackConnectionDirection dir, int32_t connId, Vector3& pos, Quaternion& rot)
{
    ScriptRuntime::Ref<TrackRefBase> reference(_refTrack);
    ScriptRuntime::Ref<TrackRefConnectionPoint> point(
        dir == TrackConnectionDirection::Input ? reference->inputs->get_Item(connId) : reference->outputs->get_Item(connId));
    ScriptRuntime::Ref<OrrinEngine::Transform> t(ScriptRuntime::Ref<BendySplineSegment>(point->alignmentSplineCP)->get_Transform());
    const OrrinEngine::Matrix4x4 m = GetReferenceToInstanceMatrix();
    // With the reference at x = 100, its end at x = 110 and the piece at x = 5, all unrotated and
    // unscaled, the pose comes out at x = 15.
    pos = m.MultiplyPoint(t->get_position());
    rot = Matrix44_GetRotation::GetRotation(m) * t->get_rotation();
}

// Has the flexible neighbours fit their paths again; static neighbours are passed over because
// their shape cannot follow.
void StaticTrack::AlignConnectedDynamicTracks()
{
    ScriptRuntime::Ref<TrackList> adjacent(GetAllAdjacentTrack());
    for (int32_t i = 0; i < adjacent->get_Count(); ++i)
    {
        TrackBase* track = adjacent->get_Item(i);
        // Only a dynamic piece has flexible splines.
        if (ScriptRuntime::Ref<TrackBase>(track)->AreSplinesFlexible())
            ScriptRuntime::Cast<DynamicTrack>(reinterpret_cast<System::Object*>(track))->AlignDynamicPaths();
    }
}

void StaticTrack::PositionARelativeToB(OrrinEngine::Transform* a, OrrinEngine::Transform* aReference,
                                       OrrinEngine::Transform* b, OrrinEngine::Transform* bReference)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> placed(a);
    ScriptRuntime::Ref<OrrinEngine::Transform> anchor(aReference);
    ScriptRuntime::Ref<OrrinEngine::Transform> source(b);
    ScriptRuntime::Ref<OrrinEngine::Transform> sourceAnchor(bReference);
    // With b at x = 12, bReference at x = 10 and aReference at x = 50, a lands at x = 52.
    placed->set_position(anchor->get_position() + (source->get_position() - sourceAnchor->get_position()));
    // For turns about a single axis the angles simply add up: b at 75 degrees, bReference at 30
    // and aReference at 90 put a at 45 + 90 = 135.
    placed->set_rotation(OrrinEngine::Quaternion::Inverse(sourceAnchor->get_rotation()) * source->get_rotation() *
                         anchor->get_rotation());
}

void StaticTrack::StaticDrawGizmos(bool selected)
{
    // The box stands in for a piece that has a reference but is not built yet; once an instance
    // exists nothing is drawn here.
    if (!HasReference() || HasInstance())
        return;
    ScriptRuntime::Ref<TrackRefBase::SplineList> splines(StaticTrackOwnSplines(_refTrack));
    OrrinEngine::Bounds box;
    bool first = true;
    for (int32_t i = 0; i < splines->get_Count(); ++i)
    {
        TrackRefSpline* spline = splines->get_Item(i);
        if (!OrrinEngine::Object::op_Implicit(spline))
            continue;
        BendySpline::SegmentList* points = spline->mControlPoints;
        for (int32_t k = 0; points != nullptr && k < points->get_Count(); ++k)
        {
            const OrrinEngine::Vector3 position = ScriptRuntime::Ref<BendySplineSegment>(points->get_Item(k))->get_Position();
            // The first point sets the centre and the later ones grow the box. Encapsulating from
            // the start would drag the default centre into it.
            if (first)
                box.set_center(position);
            else
                box.Encapsulate(position);
            first = false;
        }
    }
    // The points were read where the reference stands, so the box is shifted by the distance from
    // there to the piece. With the reference at x = 100, a box centre at x = 105 and the piece at
    // x = 20, it is drawn around x = 25. Only positions count; the box is not turned.
    box.set_center(box.get_center() + (get_transform()->get_position() - _refTrack->get_transform()->get_position()));
    OrrinEngine::Gizmos::set_color(selected ? OrrinEngine::Color(1.0f, 1.0f, 1.0f) : OrrinEngine::Color(0.75f, 0.75f, 0.75f));
    OrrinEngine::Gizmos::DrawWireCube(box.get_center(), box.get_size());
}

}

// The overrides are registered under the base names, which is how TrackBase's dispatching methods
// reach the Static versions. A new override has to be listed here to be called.
SCRIPT_DEFINE_CLASS(Game::StaticTrack, Game::TrackBase, "", "StaticTrack", Game::GetScriptImage)
{
    using Self = Game::StaticTrack;
    builder.Override<&Self::StaticGetConnectionPosRot>("GetConnectionPosRot");
    builder.Override<&Self::StaticBuildPassInstance>("BuildPassInstance", ScriptRuntime::kMethodFamily);
    builder.Override<&Self::StaticDrawGizmos>("DrawGizmos", ScriptRuntime::kMethodFamily);
    SCRIPT_METHOD(Create);
    SCRIPT_METHOD(get_staticReference);
    SCRIPT_METHOD(get_staticInstance);
    SCRIPT_METHOD(AlignConnectedDynamicTracks);
    SCRIPT_METHOD(PositionARelativeToB);
}
