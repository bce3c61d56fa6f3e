/*
 * Describes the reference from which dynamic track pieces are made. Its alignment spline and lanes
 * are not stored directly but reached through the control points held by its first input, and its
 * length limits come from the first input and output. It can create a piece that uses it as
 * reference, say which kinds of reference it may join, and check that its alignment spline has
 * enough points to be bent. The lookups therefore need both connection lists to be filled and
 * their control points set.
 */
#include "Game/Track/Pieces/DynamicTrackRef.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Pieces/DynamicTrack.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Pieces/StaticTrackRef.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <functional>

namespace Game
{

namespace
{
// The list must hold at least one point; a dynamic piece has a single one on each side, so the
// first is the one that counts.
TrackRefConnectionPoint* DynamicRefFirst(TrackRefBase::ConnectionPointList* list)
{
    return ScriptRuntime::Ref<TrackRefBase::ConnectionPointList>(list)->get_Item(0);
}

// The twelve edges of a box, each corner mapped by the function.
void DynamicRefDrawBox(OrrinEngine::Bounds b, const std::function<OrrinEngine::Vector3(OrrinEngine::Vector3)>& map)
{
    const OrrinEngine::Vector3 c = b.get_center();
    const OrrinEngine::Vector3 e = b.get_extents();
    // The three low bits of the index choose the side on x, y and z. Corner 5, binary 101, lies at
    // +x, -y, +z.
    auto corner = [&](int32_t i) {
        return map(OrrinEngine::Vector3(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y),
                                        c.z + ((i & 4) ? e.z : -e.z)));
    };
    // Two corners share an edge when their indices differ in one bit. Drawing only from the corner
    // where that bit is clear gives each edge once: corner 0 draws to 1, 2 and 4, and corner 7
    // draws none.
    for (int32_t i = 0; i < 8; ++i)
        for (int32_t bit : {1, 2, 4})
            if ((i & bit) == 0)
                OrrinEngine::Debug::DrawLine(corner(i), corner(i | bit), OrrinEngine::Color(1.0f, 1.0f, 1.0f));
}
}

void DynamicTrackRef::Create()
{
    TrackRefBase::Create<DynamicTrackRef>(ScriptRuntime::Literal<"DynamicTrackRef">());
}

// Reads the z of the control point itself, so the value follows any change to the spline's start
// and is not cached.
float DynamicTrackRef::get_boundsMinZ()
{
    return ScriptRuntime::Ref<BendySplineSegment>(ScriptRuntime::Ref<TrackRefConnectionPoint>(DynamicRefFirst(inputs))->alignmentSplineCP)
        ->get_Position()
        .z;
}

float DynamicTrackRef::get_boundsMaxZ()
{
    return ScriptRuntime::Ref<BendySplineSegment>(ScriptRuntime::Ref<TrackRefConnectionPoint>(DynamicRefFirst(outputs))->alignmentSplineCP)
        ->get_Position()
        .z;
}

// Goes from the input's control point back to the spline that owns it, so the input must have its
// alignment point set.
TrackRefSpline* DynamicTrackRef::get_alignmentSpline()
{
    BendySplineSegment* cp = ScriptRuntime::Ref<TrackRefConnectionPoint>(DynamicRefFirst(inputs))->alignmentSplineCP;
    return ScriptRuntime::Cast<TrackRefSpline>(
        reinterpret_cast<System::Object*>(ScriptRuntime::Ref<BendySplineSegment>(cp)->get_Spline()));
}

int32_t DynamicTrackRef::get_laneCount()
{
    return ScriptRuntime::Ref<TrackRefConnectionPoint>(DynamicRefFirst(inputs))->get_laneCount();
}

// The index must lie from 0 to get_laneCount() - 1, since it goes straight into the input's lane
// list.
TrackRefSpline* DynamicTrackRef::GetLane(int32_t index)
{
    BendySplineSegment* cp = ScriptRuntime::Ref<TrackRefConnectionPoint>(DynamicRefFirst(inputs))->laneCPs->get_Item(index);
    return ScriptRuntime::Cast<TrackRefSpline>(
        reinterpret_cast<System::Object*>(ScriptRuntime::Ref<BendySplineSegment>(cp)->get_Spline()));
}

// Returns the index that GetLane accepts for the same spline, or -1 when it is not a lane of the
// first input.
int32_t DynamicTrackRef::FindLaneId(TrackRefSpline* spline)
{
    ScriptRuntime::Ref<TrackRefConnectionPoint> input(DynamicRefFirst(inputs));
    for (int32_t i = 0; i < input->get_laneCount(); ++i)
        if (OrrinEngine::Object::op_Equality(input->GetLane(i), spline))
            return i;
    return -1;
}

void DynamicTrackRef::DrawBoundsLocal(OrrinEngine::Transform* t, OrrinEngine::Bounds b)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(t);
    // Each corner is transformed separately, so the box turns and scales with the transform
    // instead of staying square to the world axes.
    DynamicRefDrawBox(b, [&](OrrinEngine::Vector3 p) { return transform->TransformPoint(p); });
}

void DynamicTrackRef::DrawBoundsWorld(OrrinEngine::Bounds b)
{
    DynamicRefDrawBox(b, [](OrrinEngine::Vector3 p) { return p; });
}

// A failed type test gives null, so a null target or any other kind of reference is refused.
bool DynamicTrackRef::DynamicCanConnectToType(TrackRefBase* target)
{
    System::Object* other = reinterpret_cast<System::Object*>(target);
    return ScriptRuntime::As<DynamicTrackRef>(other) != nullptr || ScriptRuntime::As<StaticTrackRef>(other) != nullptr;
}

// Create returns a piece that is already initialised, so its path and connection points exist
// before the reference is set.
TrackBase* DynamicTrackRef::DynamicCreateTrackPiece()
{
    DynamicTrack* piece = DynamicTrack::Create();
    piece->SetReference(this);
    return piece;
}

// The base check runs first, so its own messages appear even if the alignment check then fails.
// More than two children are needed: three pass on the base result, while two give false even when
// the base check passed.
bool DynamicTrackRef::DynamicValidateSetupForReference(bool logErrors)
{
    const bool valid = BaseValidateSetupForReference(logErrors);
    if (get_alignmentSpline()->get_transform()->get_childCount() > 2)
        return valid;
    if (logErrors)
        GameLogError(
            "[TrackBuilder] Alignment spline is not detailed enough! Ideally, it should match the mesh for detail.");
    return false;
}

}

// The overrides bind the Dynamic methods to the names the base protocol calls, so creating a piece
// through a plain TrackRefBase reaches the version above.
SCRIPT_DEFINE_CLASS(Game::DynamicTrackRef, Game::TrackRefBase, "", "DynamicTrackRef", Game::GetScriptImage)
{
    using Self = Game::DynamicTrackRef;
    SCRIPT_FIELD(canRepeat);
    builder.Override<&Self::DynamicStart>("Start");
    builder.Override<&Self::DynamicCanConnectToType>("CanConnectToType");
    builder.Override<&Self::DynamicFinaliseForInstance>("FinaliseForInstance");
    builder.Override<&Self::DynamicValidateSetupForReference>("ValidateSetupForReference");
    builder.Override<&Self::DynamicCreateTrackPiece>("CreateTrackPiece");
    SCRIPT_METHOD(Create);
    SCRIPT_METHOD(get_boundsMinZ);
    SCRIPT_METHOD(get_boundsMaxZ);
    SCRIPT_METHOD(get_boundsLengthZ);
    SCRIPT_METHOD(get_alignmentSpline);
    SCRIPT_METHOD(get_laneCount);
    SCRIPT_METHOD(GetLane);
    SCRIPT_METHOD(FindLaneId);
    SCRIPT_METHOD(DrawBoundsLocal);
    SCRIPT_METHOD(DrawBoundsWorld);
}
