/*
 * Joins pieces output to input, breaks and rebuilds those joints, and searches for new ones. Calls
 * that start at an input are turned round and handed to the piece that owns the output. The
 * connection points always take the link, and the instances get it only if both are built;
 * BaseReconnectInstance later replays the points onto a new instance. AutoConnectOutputs feeds the
 * pairs from FindAllConnectionsWithinRange into ConnectOutput, and the graph walks read the same
 * points. All of this relies on ids that match list positions, which is why adding or removing a
 * point renumbers the rest.
 */
#include "Game/Track/Pieces/TrackBase.h"

#include "Game/Shared/GameLog.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Nodes/TrackConnectionPoint.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

// The piece-level connection graph, kept in step with the instances' links whenever both pieces are built. Every
// link is made and broken from its output side.

namespace Game
{

namespace
{
// The id is used directly as a list position, so it must be in range for that direction.
TrackConnectionPoint* TrackConnectionsPoint(TrackBase* track, TrackConnectionDirection dir, int32_t id)
{
    return ScriptRuntime::Ref<TrackBase::ConnectionList>(ScriptRuntime::Ref<TrackBase>(track)->GetConnections(dir))
        ->get_Item(id);
}

// Reads the built instance rather than the piece's connection points, so the caller must have
// checked that the instance exists.
OrrinEngine::Vector3 TrackConnectionsAlignmentPosition(TrackRefBase* instance, TrackConnectionDirection dir, int32_t id)
{
    ScriptRuntime::Ref<TrackRefConnectionPoint> point(instance->GetConnections(dir)->get_Item(id));
    return ScriptRuntime::Ref<BendySplineSegment>(point->alignmentSplineCP)->get_Transform()->get_position();
}
}

TrackBase::ConnectionList* TrackBase::GetConnections(TrackConnectionDirection direction)
{
    // Any value other than Input selects the outputs.
    return direction == TrackConnectionDirection::Input ? inputConnections : outputConnections;
}

TrackBase::ConnectionList* TrackBase::GetAllConnectionPoints()
{
    // A new list on each call, inputs first, so a caller may reorder or trim it without touching
    // the piece. The points in it are still the piece's own.
    auto* all = ScriptRuntime::New<ConnectionList>();
    all->AddRange(inputConnections);
    all->AddRange(outputConnections);
    return all;
}

TrackConnectionPoint* TrackBase::AddConnectionPoint(TrackConnectionDirection direction, int32_t index)
{
    auto* gameObject = ScriptRuntime::New<OrrinEngine::GameObject>();
    ScriptRuntime::Ref<TrackConnectionPoint> point = gameObject->AddComponent<TrackConnectionPoint>();
    ScriptRuntime::Ref<ConnectionList> list(GetConnections(direction));
    // With two points already present, -1 becomes 2, which makes the insert below an append.
    if (index == -1)
        index = list->get_Count();
    point->Setup(this, direction, index);
    point->get_transform()->SetParent(get_connectionsGroup(), true);
    list->Insert(index, point.Get());
    // Restores the match between id and position. Inserting at 1 in a list of three turns the old
    // ids 1 and 2 into 2 and 3.
    UpdateConnectionPointIndexes(direction, index);
    return point.Get();
}

void TrackBase::RemoveConnectionPoint(TrackConnectionDirection dir, int32_t index)
{
    ScriptRuntime::Ref<ConnectionList> list(GetConnections(dir));
    if (index == -1)
    {
        // An empty list has no last point, and going on would give an index of -1 again.
        if (list->get_Count() == 0)
            return;
        index = list->get_Count() - 1;
    }
    // Must run while the point still exists at this index. Destroying it first would leave the
    // neighbour linked to a dead point and the instances still joined.
    Disconnect(dir, index);
    OrrinEngine::Object::DestroyImmediate(ScriptRuntime::Ref<TrackConnectionPoint>(list->get_Item(index))->get_gameObject().Get());
    list->RemoveAt(index);
    // Removing index 1 of four turns the old ids 2 and 3 into 1 and 2. After removing the last
    // point the start equals the count and nothing changes.
    UpdateConnectionPointIndexes(dir, index);
}

// DisconnectInput and BaseReconnectInstance take a linked point's id and use it as an index on the
// neighbour, so a stale id would act on the wrong joint.
void TrackBase::UpdateConnectionPointIndexes(TrackConnectionDirection dir, int32_t startingIndex)
{
    ScriptRuntime::Ref<ConnectionList> list(GetConnections(dir));
    for (int32_t k = startingIndex; k < list->get_Count(); ++k)
        ScriptRuntime::Ref<TrackConnectionPoint>(list->get_Item(k))->SetConnectionId(k);
}

void TrackBase::BaseConnectOutput(int32_t outputId, TrackBase* target, int32_t targetInputId)
{
    ScriptRuntime::Ref<TrackConnectionPoint> output(TrackConnectionsPoint(this, TrackConnectionDirection::Output, outputId));
    ScriptRuntime::Ref<TrackConnectionPoint> input(TrackConnectionsPoint(target, TrackConnectionDirection::Input, targetInputId));
    // A point holds one link, so both ends are freed before joining. If A's output 0 is linked to
    // B and C's input 1 to D, connecting A's output 0 to C's input 1 first breaks A to B, then D
    // to C, and then joins A to C.
    if (output->HasConnection())
        DisconnectOutput(outputId);
    if (input->HasConnection())
        ScriptRuntime::Ref<TrackBase>(input->parentTrack)->DisconnectInput(input->get_connectionId());
    output->ConnectTo(input.Get());
    // With either piece unbuilt only the points are linked. The instance link follows when
    // ReconnectInstance runs with both built.
    if (target->HasInstance() && HasInstance())
        _instance->ConnectOutputTo(outputId, target->_instance, targetInputId, GetSyncModeToTrack(target),
                                   GetConnectionHeadingMode(target));
}

void TrackBase::BaseConnectInput(int32_t inputId, TrackBase* target, int32_t targetOutputId)
{
    // Swaps the roles, so a target that replaces ConnectOutput handles this joint as well.
    ScriptRuntime::Ref<TrackBase>(target)->ConnectOutput(targetOutputId, this, inputId);
}

void TrackBase::BaseDisconnectOutput(int32_t outputId)
{
    // An unbuilt piece has no spline link to undo, but its point link below must still go.
    if (HasInstance())
        _instance->DisconnectOutput(outputId);
    ScriptRuntime::Ref<TrackConnectionPoint>(TrackConnectionsPoint(this, TrackConnectionDirection::Output, outputId))
        ->Disconnect();
}

void TrackBase::DisconnectInput(int32_t inputId)
{
    ScriptRuntime::Ref<TrackConnectionPoint> input(TrackConnectionsPoint(this, TrackConnectionDirection::Input, inputId));
    // A free input has no other point to follow, so this is a quiet no-op.
    if (!input->HasConnection())
        return;
    ScriptRuntime::Ref<TrackConnectionPoint> linked(input->other);
    // The neighbour owns the output, so it undoes both the instance link and the point link.
    ScriptRuntime::Ref<TrackBase>(linked->parentTrack)->DisconnectOutput(linked->get_connectionId());
}

void TrackBase::Disconnect(TrackConnectionDirection dir, int32_t index)
{
    if (dir == TrackConnectionDirection::Input)
        DisconnectInput(index);
    else
        DisconnectOutput(index);
}

void TrackBase::DisconnectAll()
{
    // Free points are skipped here because DisconnectOutput, unlike DisconnectInput, does not
    // check for a link itself.
    for (int32_t i = 0; i < inputConnections->get_Count(); ++i)
        if (ScriptRuntime::Ref<TrackConnectionPoint>(inputConnections->get_Item(i))->HasConnection())
            DisconnectInput(i);
    for (int32_t j = 0; j < outputConnections->get_Count(); ++j)
        if (ScriptRuntime::Ref<TrackConnectionPoint>(outputConnections->get_Item(j))->HasConnection())
            DisconnectOutput(j);
}

void TrackBase::BaseReconnectInstance()
{
    ScriptRuntime::Ref<TrackRefBase> instance(_instance);
    // Starts from no links, so that repeating the pass does not lay new links over old ones. The
    // instance must already be set.
    instance->DisconnectAll();
    for (TrackConnectionDirection dir : {TrackConnectionDirection::Input, TrackConnectionDirection::Output})
    {
        ScriptRuntime::Ref<ConnectionList> list(GetConnections(dir));
        for (int32_t i = 0; i < list->get_Count(); ++i)
        {
            ScriptRuntime::Ref<TrackConnectionPoint> point(list->get_Item(i));
            if (!point->HasConnection())
                continue;
            ScriptRuntime::Ref<TrackConnectionPoint> linked(point->other);
            ScriptRuntime::Ref<TrackBase> neighbour(linked->parentTrack);
            // The joint stays recorded on the points, and the neighbour lays it when its own
            // instance is reconnected.
            if (!neighbour->HasInstance())
                continue;
            // Asked from the neighbour's side, but both modes depend only on the two pieces
            // together, so they match what BaseConnectOutput would choose.
            const SyncMode sync = neighbour->GetSyncModeToTrack(this);
            const HeadingMode heading = neighbour->GetConnectionHeadingMode(this);
            // The instance on the output side must make the call. For this piece's input 0 fed by
            // a neighbour's output 2, that is neighbour->ConnectOutputTo(2, this, 0); for an
            // output, this instance calls with its own index first.
            if (dir == TrackConnectionDirection::Input)
                neighbour->_instance->ConnectOutputTo(linked->get_connectionId(), instance.Get(), i, sync, heading);
            else
                instance->ConnectOutputTo(i, neighbour->_instance, linked->get_connectionId(), sync, heading);
        }
    }
}

SyncMode TrackBase::GetSyncModeToTrack(TrackBase* other)
{
    // Position and rotation are synced only if both pieces are flexible; a single rigid piece
    // gives NoSync.
    return AreSplinesFlexible() && ScriptRuntime::Ref<TrackBase>(other)->AreSplinesFlexible() ? SyncMode::SyncPosAndRot
                                                                                              : SyncMode::NoSync;
}

HeadingMode TrackBase::GetConnectionHeadingMode(TrackBase* other)
{
    // The same test as for syncing, so Auto goes with SyncPosAndRot and Sharp with NoSync.
    return ScriptRuntime::Ref<TrackBase>(other)->AreSplinesFlexible() && AreSplinesFlexible() ? HeadingMode::Auto
                                                                                              : HeadingMode::Sharp;
}

bool TrackBase::HasActiveConnections(TrackConnectionDirection dir)
{
    return GetNumActiveConnections(dir) > 0;
}

int32_t TrackBase::GetNumActiveConnections(TrackConnectionDirection dir)
{
    ScriptRuntime::Ref<ConnectionList> list(GetConnections(dir));
    int32_t active = 0;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        if (ScriptRuntime::Ref<TrackConnectionPoint>(list->get_Item(i))->HasConnection())
            ++active;
    return active;
}

TrackBase::TrackList* TrackBase::GetAllAdjacentTrack()
{
    auto* adjacent = ScriptRuntime::New<TrackList>();
    for (ConnectionList* list : {inputConnections, outputConnections})
        for (int32_t i = 0; i < list->get_Count(); ++i)
        {
            ScriptRuntime::Ref<TrackConnectionPoint> point(list->get_Item(i));
            // A neighbour joined by two links is added twice; callers that need distinct pieces
            // must filter.
            if (point->HasConnection())
                adjacent->Add(point->other->parentTrack);
        }
    return adjacent;
}

void TrackBase::FindConnectedTracks(TrackList*& found)
{
    if (ScriptRuntime::Ref<TrackList>(found)->Contains(this))
        return;
    // Added before going deeper, which is what ends the walk on a closed circuit: from A to B and
    // back to A, the second visit finds A in the list and returns. The recursion can go as deep as
    // the chain of pieces is long.
    found->Add(this);
    for (ConnectionList* list : {inputConnections, outputConnections})
        for (int32_t i = 0; i < list->get_Count(); ++i)
        {
            ScriptRuntime::Ref<TrackConnectionPoint> point(list->get_Item(i));
            if (point->HasConnection())
                ScriptRuntime::Ref<TrackBase>(point->other->parentTrack)->FindConnectedTracks(found);
        }
}

// Follows one direction only. On a chain A to B to C, starting at B with outputs finds B and C but
// not A.
void TrackBase::FindConnectedTracks(TrackConnectionDirection direction, TrackList*& found)
{
    if (ScriptRuntime::Ref<TrackList>(found)->Contains(this))
        return;
    found->Add(this);
    ScriptRuntime::Ref<ConnectionList> list(GetConnections(direction));
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        ScriptRuntime::Ref<TrackConnectionPoint> point(list->get_Item(i));
        if (point->HasConnection())
            ScriptRuntime::Ref<TrackBase>(point->other->parentTrack)->FindConnectedTracks(direction, found);
    }
}

bool TrackBase::CanConnectOutputTo(int32_t outputId, TrackBase* target, int32_t targetInputId)
{
    ScriptRuntime::Ref<TrackBase> other(target);
    // The rule below is asked of the references, yet unbuilt pieces are refused too, so a yes
    // means the instances can be linked at once.
    if (!HasReference() || !HasInstance() || !other->HasReference() || !other->HasInstance())
        return false;
    return _refTrack->CanConnectOutputTo(outputId, other->_refTrack, targetInputId);
}

bool TrackBase::CanConnectInputTo(int32_t inputId, TrackBase* target, int32_t targetOutputId)
{
    return ScriptRuntime::Ref<TrackBase>(target)->CanConnectOutputTo(targetOutputId, this, inputId);
}

TrackBase::PairList* TrackBase::FindAllConnectionsWithinRange(ScriptRuntime::ArrayOf<TrackBase*>* tracks,
                                                              float maxDistance, bool skipConnected)
{
    auto* result = ScriptRuntime::New<PairList>();
    if (!HasReference() || !HasInstance())
        return result;
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<TrackBase*>> candidates(tracks);
    for (int32_t n = 0; n < candidates->get_Length(); ++n)
    {
        TrackBase* t = (*candidates)[n];
        // The order matters: the engine's object test has to reject null or destroyed entries
        // before any method is called on t. The type check then drops an unsuitable piece before
        // its points are paired.
        if (t == this || !OrrinEngine::Object::op_Implicit(t) || !t->HasReference() || !t->HasInstance() ||
            !_refTrack->CanConnectToType(t->_refTrack))
            continue;
        // Counts come from the instances, but the same indexes are used on the pieces' point
        // lists, so each list needs at least as many points as its instance.
        const int32_t outputs = _instance->outputs->get_Count();
        const int32_t inputs = t->_instance->inputs->get_Count();
        for (int32_t j = 0; j < outputs; ++j)
        {
            // With skipConnected false, points already in use are measured as well.
            if (skipConnected &&
                ScriptRuntime::Ref<TrackConnectionPoint>(outputConnections->get_Item(j))->HasConnection())
                continue;
            for (int32_t k = 0; k < inputs; ++k)
            {
                if (skipConnected &&
                    ScriptRuntime::Ref<TrackConnectionPoint>(t->inputConnections->get_Item(k))->HasConnection())
                    continue;
                // Checked for each pair, since a piece of a suitable type can still have points
                // that do not fit each other.
                if (!CanConnectOutputTo(j, t, k))
                    continue;
                const float d = OrrinEngine::Vector3::Distance(
                    TrackConnectionsAlignmentPosition(_instance, TrackConnectionDirection::Output, j),
                    TrackConnectionsAlignmentPosition(t->_instance, TrackConnectionDirection::Input, k));
                // Strictly less: with a limit of 5, a gap of 4.9 is kept and one of exactly 5 is
                // not. Two outputs against three inputs can add up to six pairs, so a point may
                // appear more than once.
                if (d < maxDistance)
                    result->Add(ConnectionDistancePair{this, t, j, k, d});
            }
        }
    }
    return result;
}

void TrackBase::AutoConnectOutputs(float maxDistance, ScriptRuntime::ArrayOf<TrackBase*>* tracks)
{
    System::Object* context = reinterpret_cast<System::Object*>(get_gameObject().Get());
    if (!HasInstance())
    {
        GameLogWarning("[TrackBuilder] Instance needs building to auto connect", context);
        return;
    }
    if (tracks == nullptr)
        tracks = reinterpret_cast<ScriptRuntime::ArrayOf<TrackBase*>*>(
            OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<TrackBase>()));
    // Counts the outputs still free before joining: with three outputs and one linked, this starts
    // at 2.
    int32_t open = outputConnections->get_Count() - GetNumActiveConnections(TrackConnectionDirection::Output);
    ScriptRuntime::Ref<PairList> pairs(FindAllConnectionsWithinRange(tracks, maxDistance, true));
    for (int32_t i = 0; i < pairs->get_Count(); ++i)
    {
        const ConnectionDistancePair pair = pairs->get_Item(i);
        // The pairs were gathered before any joint was made. If output 0 is near inputs on both B
        // and C, the first pair joins it and the second must be skipped; otherwise ConnectOutput
        // would break the new link to make another, and open would drop twice for one output.
        if (TrackConnectionsPoint(pair.output, TrackConnectionDirection::Output, pair.outputId)->HasConnection() ||
            TrackConnectionsPoint(pair.input, TrackConnectionDirection::Input, pair.inputId)->HasConnection())
            continue;
        pair.output->ConnectOutput(pair.outputId, pair.input, pair.inputId);
        --open;
        GameLog("[TrackBuilder] Connected " + TrackText(pair.output->get_name()) + "[" + std::to_string(pair.outputId) +
                    "] -> " + TrackText(pair.input->get_name()) + "[" + std::to_string(pair.inputId) + "]",
                context);
    }
    // Reports when any output is left free, even if others were joined in this call.
    if (open >= 1)
        GameLog("[TrackBuilder] Auto connect failed to find nearby connections", context);
}

void TrackBase::BaseAlignToInput(int32_t inputId)
{
    ScriptRuntime::Ref<TrackConnectionPoint> input(TrackConnectionsPoint(this, TrackConnectionDirection::Input, inputId));
    // Without a linked point there is no pose to align to, so the piece stays put.
    if (input->other == nullptr)
        return;
    // The right-hand factor applies first: world to the input's local space, then out through the
    // linked point. With no rotation, an input at x = 2 and a linked point at x = 10 give a shift
    // of 8, so a piece at x = 5 goes to 13 and its input lands on 10.
    const OrrinEngine::Matrix4x4 m = input->other->get_transform()->get_localToWorldMatrix() *
                                     input->get_transform()->get_worldToLocalMatrix();
    ScriptRuntime::Ref<OrrinEngine::Transform> own(get_transform());
    // The matrix was worked out before the piece moves, so setting the position does not disturb
    // the rotation step. The turn is multiplied on the left because it is in world space.
    own->set_position(m.MultiplyPoint(own->get_position()));
    own->set_rotation(Matrix44_GetRotation::GetRotation(m) * own->get_rotation());
}

}
