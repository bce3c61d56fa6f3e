/*
 * Tries a dynamic piece between two copies of a fixed piece and returns a list of complaints,
 * empty when the joins hold. The three copies are built, chained from output to input and eased by
 * the fixed pieces; both ends of the bend are then measured against their neighbours before it is
 * built again. Measured misses, script exceptions and logged errors all end up in the same list.
 * The work is done on the copies, which are destroyed before the list is returned.
 */
#include "Tools/DataBuilder/Content/TrackPieceJoins.h"

#include "Game/Shared/Extensions/GeometryExtensions.h"
#include "Game/Track/Pieces/DynamicTrack.h"
#include "Game/Track/Pieces/StaticTrack.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tools/DataBuilder/BuildErrorLog.h"

#include <cstdio>

namespace
{
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;

// How far a joined end may lie from its neighbour's pose: a millimetre, a tenth of a degree.
constexpr float kTrackJoinDistance = 0.001f;
constexpr float kTrackJoinAngle = 0.1f;

// The copy goes into the caller's slot before its component is looked up, so the caller can
// destroy it even if the lookup throws.
template <class T>
T* TrackJoinCopy(T* piece, Ref<OrrinEngine::GameObject>& copy)
{
    copy = reinterpret_cast<OrrinEngine::GameObject*>(
        OrrinEngine::Object::Instantiate(reinterpret_cast<OrrinEngine::Object*>(piece->get_gameObject().Get())));
    return copy->GetComponent<T>().Get();
}

// The child moved so that its input meets the parent's output, then joined, as a track node joins its child.
void TrackJoinAttach(Game::TrackBase* parent, Game::TrackBase* child)
{
    Vector3 p1;
    Quaternion r1;
    parent->GetConnectionPosRot(Game::TrackConnectionDirection::Output, 0, p1, r1);
    Vector3 p2;
    Quaternion r2;
    child->GetConnectionPosRot(Game::TrackConnectionDirection::Input, 0, p2, r2);
    // Undoes the child's input pose and applies the parent's output pose. Unrotated, with the
    // output at z 20 and the input at z -5, it shifts by 25, so a child standing at z 0 moves to
    // 25 and its input lands on 20.
    const OrrinEngine::Matrix4x4 m = OrrinEngine::Matrix4x4::TRS(p1, r1, Vector3(1.0f, 1.0f, 1.0f)) *
                                     OrrinEngine::Matrix4x4::Inverse(OrrinEngine::Matrix4x4::TRS(p2, r2, Vector3(1.0f, 1.0f, 1.0f)));
    Ref<OrrinEngine::Transform> transform(child->get_transform());
    transform->set_position(m.MultiplyPoint(transform->get_position()));
    transform->set_rotation(Game::Matrix44_GetRotation::GetRotation(m) * transform->get_rotation());
    parent->ConnectOutput(0, child, 0);
}

void TrackJoinCompare(Game::TrackBase* piece, Game::TrackConnectionDirection end, Game::TrackBase* neighbour,
                      const char* what, std::vector<std::string>& refusals)
{
    // Ends meet head to tail: an input is measured against the neighbour's output and the other
    // way round.
    const Game::TrackConnectionDirection facing = end == Game::TrackConnectionDirection::Input
                                                      ? Game::TrackConnectionDirection::Output
                                                      : Game::TrackConnectionDirection::Input;
    Vector3 pos;
    Quaternion rot;
    piece->GetConnectionPosRot(end, 0, pos, rot);
    Vector3 wanted;
    Quaternion wantedRot;
    neighbour->GetConnectionPosRot(facing, 0, wanted, wantedRot);
    const float distance = Vector3::Distance(pos, wanted);
    const float angle = Quaternion::Angle(rot, wantedRot);
    // Both limits must hold: an end 0.0005 m off passes at 0.05 degrees and is refused at 0.2.
    if (distance <= kTrackJoinDistance && angle <= kTrackJoinAngle)
        return;
    char text[160];
    std::snprintf(text, sizeof(text), "its path's %s lies %.4f m and %.2f degrees off the fixed piece it joins", what,
                  double(distance), double(angle));
    refusals.emplace_back(text);
}
} // namespace

std::vector<std::string> CheckDynamicTrackJoins(Game::DynamicTrack* piece, Game::StaticTrack* neighbour)
{
    std::vector<std::string> refusals;
    Ref<OrrinEngine::GameObject> copies[3];
    // Outlives the copies, so errors logged while they are destroyed are reported as well.
    BuildErrorLog log(true);
    try
    {
        Ref<Game::StaticTrack> before(TrackJoinCopy(neighbour, copies[0]));
        Ref<Game::DynamicTrack> bend(TrackJoinCopy(piece, copies[1]));
        Ref<Game::StaticTrack> after(TrackJoinCopy(neighbour, copies[2]));
        // Each builds its instance first, as a track node's piece does; the joins then drop the bend's.
        before->BuildInstance();
        bend->BuildInstance();
        after->BuildInstance();
        TrackJoinAttach(before.Get(), bend.Get());
        // Needs the bend in its place already, since the last piece is laid on the bend's output.
        TrackJoinAttach(bend.Get(), after.Get());
        before->AlignConnectedDynamicTracks();
        after->AlignConnectedDynamicTracks();
        // Measured after both fixed pieces have eased the path, so a start displaced by the work
        // on the end is noticed.
        TrackJoinCompare(bend.Get(), Game::TrackConnectionDirection::Input, before.Get(), "start", refusals);
        TrackJoinCompare(bend.Get(), Game::TrackConnectionDirection::Output, after.Get(), "end", refusals);
        bend->BuildInstance();
        if (!bend->HasInstance())
            refusals.emplace_back("its bend built along the joined path made no instance");
    }
    catch (const ScriptRuntime::ScriptException& failure)
    {
        refusals.push_back(std::string("it could not be joined between fixed pieces: ") + failure.what());
    }
    // Slots are still null for copies that were not made before an exception.
    for (OrrinEngine::GameObject* copy : copies)
        if (copy != nullptr)
            OrrinEngine::Object::DestroyImmediate(reinterpret_cast<OrrinEngine::Object*>(copy));
    for (const std::string& error : log.GetErrors())
        refusals.push_back("joining it between fixed pieces logged: " + error);
    return refusals;
}
