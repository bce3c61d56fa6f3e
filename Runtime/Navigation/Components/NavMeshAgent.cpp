/*
 * Keeps one crowd member in step with one game object. Joining the crowd creates the member,
 * settings flow into it through UpdateParams and BuildParams, and UpdateTransform copies its
 * simulated position and a smoothed heading back to the transform. Outside changes to the
 * transform travel the other way through OnTransformChanged, and a file-wide switch keeps an
 * agent's own writes out of that path. m_CrowdHandle is -1 while there is no member, and
 * m_TargetPoly is -1 when the next SetDestination must make a full move request. The crowd belongs
 * to the manager, so methods fetch it afresh instead of storing it.
 */
#include "Runtime/Navigation/Components/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Navigation/Components/NavMeshLayers.h"
#include "Runtime/Navigation/Components/NavMeshManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(NavMeshAgent)

namespace
{
// Floor for radius and height, both as stored and after scaling, so an object scaled to zero still
// gives the crowd a positive size.
constexpr float kAgentMinimumSize = 1e-5f;
constexpr float kMaximumSpeed = 1e15f;
constexpr int kLayerCount = 32;
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;
// Marks a heading or destination that is not set. UpdateRotation tests the heading with
// std::isinf, so the marker has to stay infinite.
const float kNoValue = INFINITY;

// Off while an agent announces its own move, so that agents do not react to themselves.
bool s_ReceiveTransformChanges = true;

void OnAgentTransformChanged(Object* receiver, int, MessagePayload& payload)
{
    // The cast holds because InitializeClass registers this callback under the agent's own class
    // ID.
    if (s_ReceiveTransformChanges)
        static_cast<NavMeshAgent*>(receiver)->OnTransformChanged(payload);
}

Transform& AgentTransform(const NavMeshAgent& agent)
{
    return *agent.GetGameObject().GetTransformComponent();
}
} // namespace

NavMeshAgent::NavMeshAgent(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    // The settings and m_Heading have no initializers in the class, so this call gives them their
    // first values. It is qualified because a constructor does not dispatch to overrides in
    // derived classes.
    NavMeshAgent::Reset();
}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::InitializeClass()
{
    // The data builder registers classes without a message table.
    if (kOnTransformChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnTransformChanged, &OnAgentTransformChanged, kMessageParameterInt);
}

void NavMeshAgent::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Speed = 3.5f;
    m_Acceleration = 8.0f;
    avoidancePriority = 50;
    m_AngularSpeed = 120.0f;
    m_StoppingDistance = 0.0f;
    m_AutoTraverseOffMeshLink = true;
    m_AutoBraking = true;
    m_AutoRepath = true;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_WalkableMask = 0xFFFFFFFFu;
    m_ObstacleAvoidanceType = 4;
    m_Destination = m_RequestedDestination = Vector3f(kNoValue, kNoValue, kNoValue);
    m_Heading = kNoValue;
}

// Only settings are stored; the destination, heading and crowd handle are run-time state that
// AddToCrowd sets up. The order of the calls is the order of the fields in the data.
template <class TransferFunction>
void NavMeshAgent::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Radius);
    TRANSFER(m_Speed);
    TRANSFER(m_Acceleration);
    TRANSFER(avoidancePriority);
    TRANSFER(m_AngularSpeed);
    TRANSFER(m_StoppingDistance);
    TRANSFER(m_AutoTraverseOffMeshLink);
    TRANSFER(m_AutoBraking);
    TRANSFER(m_AutoRepath);
    // Three bools in a row leave the stream off a word boundary, so it is padded before the next
    // float.
    transfer.Align();
    TRANSFER(m_Height);
    TRANSFER(m_BaseOffset);
    TRANSFER(m_WalkableMask);
    TRANSFER(m_ObstacleAvoidanceType);
}

IMPLEMENT_TRANSFER_FUNCTIONS(NavMeshAgent)

void NavMeshAgent::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Clamps the loaded values and passes them to the member if there is one; otherwise AddToCrowd
    // picks them up later through BuildParams.
    UpdateParams();
}

void NavMeshAgent::CheckConsistency()
{
    Super::CheckConsistency();
    avoidancePriority = std::clamp(avoidancePriority, 0, 99);
    m_Speed = std::clamp(m_Speed, 0.0f, kMaximumSpeed);
    // Written as a negated comparison so that NaN, which fails every comparison, also falls back
    // to the lower limit. The checks below rely on the same form.
    if (!(m_StoppingDistance > 0.0f))
        m_StoppingDistance = 0.0f;
    if (!(m_Acceleration > 0.0f))
        m_Acceleration = 0.0f;
    if (!(m_AngularSpeed > 0.0f))
        m_AngularSpeed = 0.0f;
    if (!(m_Height > kAgentMinimumSize))
        m_Height = kAgentMinimumSize;
    if (!(m_Radius > kAgentMinimumSize))
        m_Radius = kAgentMinimumSize;
}

// Measures from the local origin to the far corner of the bounds. A box centred on the origin with
// extents (0.5, 1, 0.5) gives radius 0.5, height 2 and base offset 1, which puts the walking point
// at the box's underside. Without usable bounds the radius, height and offset return to their
// defaults.
void NavMeshAgent::FitToBounds()
{
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetLocalBoundsFromRendererOrMesh(GetGameObject(), bounds))
    {
        const Vector3f& c = bounds.GetCenter();
        const Vector3f& e = bounds.GetExtent();
        m_Radius = std::max(std::max(c.x + e.x, c.z + e.z), kAgentMinimumSize);
        UpdateParams();
        m_Height = std::max(2.0f * (c.y + e.y), kAgentMinimumSize);
        UpdateParams();
        SetBaseOffset(c.y + e.y);
        return;
    }
    m_Radius = 0.5f;
    UpdateParams();
    m_Height = 2.0f;
    UpdateParams();
    SetBaseOffset(0.0f);
}

void NavMeshAgent::AddToManager()
{
    // Registration comes first and does not depend on joining the crowd. An agent that finds no
    // mesh now is still in the manager's list, and a later LoadNavMesh retries it through
    // OnNavMeshChanged.
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterAgent(*this, m_ManagerHandle);
    AddToCrowd();
}

void NavMeshAgent::RemoveFromManager()
{
    RemoveFromCrowd();
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnregisterAgent(m_ManagerHandle);
}

// Null without a manager and also while no mesh is loaded, so callers have to test it as well as
// the handle.
dtAgentCrowd* NavMeshAgent::Crowd() const
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}

Vector3f NavMeshAgent::GetWalkingPoint() const
{
    return AgentTransform(*this).TransformPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f));
}

// Turns local settings into world-sized member parameters. With radius 0.5, height 2 and world
// scale (2, 1, -3), the radius becomes 0.5 * 3 = 1.5 and the height stays 2; absolute values keep
// mirrored objects positive.
dtMemberParams NavMeshAgent::BuildParams() const
{
    const Vector3f scale = GetGameObjectPtr() != nullptr ? AgentTransform(*this).GetWorldScaleLossy() : Vector3f::one;
    dtMemberParams params{};
    params.radius = std::max(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z)), kAgentMinimumSize);
    params.height = std::max(m_Height * std::fabs(scale.y), kAgentMinimumSize);
    params.maxAcceleration = m_Acceleration;
    params.maxSpeed = m_Speed;
    // The scale is reversed for the crowd: setting 0 becomes 99, and the default 50 becomes 49.
    // CheckConsistency keeps the setting in 0..99, so the result stays in that range too.
    params.priority = 99 - avoidancePriority;
    params.updateFlags = uint8_t((m_ObstacleAvoidanceType != 0 ? DT_CROWD_AVOIDANCE : 0) |
                                 (m_AutoTraverseOffMeshLink ? DT_CROWD_AUTO_TRAVERSE : 0) |
                                 (m_AutoBraking ? DT_CROWD_AUTO_BRAKE : 0));
    params.avoidanceType = uint8_t(m_ObstacleAvoidanceType);
    params.walkableMask = m_WalkableMask;
    return params;
}

void NavMeshAgent::AddToCrowd()
{
    if (!IsPlaying())
        return;
    NavMeshManager* manager = GetNavMeshManager();
    // A non-null query also proves that the crowd exists, which makes the dereference of GetCrowd
    // below valid.
    if (manager == nullptr || manager->GetCrowdQuery() == nullptr)
    {
        WarningStringObject("Failed to create agent because there is no valid NavMesh", GetInstanceID());
        return;
    }
    dtAgentCrowd& crowd = *manager->GetCrowd();
    const Vector3f point = GetWalkingPoint();
    if (!crowd.AddMember(m_CrowdHandle, point.GetPtr(), BuildParams()))
    {
        // The handle was passed to AddMember as an output, so it is put back to -1, the value the
        // other methods test for.
        m_CrowdHandle = -1;
        WarningStringObject("Failed to create agent because it is not close enough to the NavMesh", GetInstanceID());
        return;
    }
    const dtCorridor& corridor = crowd.GetMember(m_CrowdHandle).corridor;
    // A new member's target is the spot where it was placed, so a first SetDestination inside the
    // same polygon may only adjust the target instead of requesting a new path.
    m_TargetPoly = corridor.GetFirstPoly();
    m_Destination = m_RequestedDestination = Vector3f(corridor.GetPosition());
    m_Heading = kNoValue;
    float costs[kLayerCount];
    NavMeshLayers* layers = GetNavMeshLayers();
    // Without a layers manager each area costs 1, so no layer is preferred over another.
    for (int i = 0; i < kLayerCount; ++i)
        costs[i] = layers != nullptr ? layers->GetLayerCost(i) : 1.0f;
    crowd.SetAreaCosts(m_CrowdHandle, costs, kLayerCount);
}

void NavMeshAgent::RemoveFromCrowd()
{
    if (m_CrowdHandle != -1)
    {
        if (dtAgentCrowd* crowd = Crowd())
            crowd->RemoveMember(m_CrowdHandle);
        m_CrowdHandle = -1;
    }
    // Done even when there was no member, so HasPath reports false and the next request cannot
    // match an old polygon.
    m_TargetPoly = dtPolyHandle(-1);
}

void NavMeshAgent::UpdateParams()
{
    CheckConsistency();
    if (m_CrowdHandle != -1)
        if (dtAgentCrowd* crowd = Crowd())
            crowd->UpdateMemberParams(m_CrowdHandle, BuildParams());
}

// Keeps the member where it is and moves the object instead, so that its local point (0, -value,
// 0) lands on the member's position. Outside the crowd only the value is stored.
void NavMeshAgent::SetBaseOffset(float value)
{
    m_BaseOffset = value;
    if (m_CrowdHandle == -1)
        return;
    if (dtAgentCrowd* crowd = Crowd())
        AgentTransform(*this).MoveLocalPointTo(Vector3f(crowd->GetMember(m_CrowdHandle).position),
                                            Vector3f(0.0f, -value, 0.0f));
}

void NavMeshAgent::OnTransformChanged(MessagePayload& payload)
{
    dtAgentCrowd* crowd = Crowd();
    if (m_CrowdHandle == -1 || crowd == nullptr)
        return;
    // Bits are tested separately because one message can report several changes at once.
    const uint32_t mask = uint32_t(payload.intValue);
    if (mask & kPositionChanged)
        crowd->WarpMember(m_CrowdHandle, GetWalkingPoint().GetPtr());
    // The stored heading no longer matches the object; UpdateRotation reads it again from the
    // transform on the next frame.
    if (mask & kRotationChanged)
        m_Heading = kNoValue;
    // BuildParams multiplies by world scale, so the member's radius and height have to be computed
    // again.
    if (mask & kScaleChanged)
        UpdateParams();
}

// Snaps the position to the nearest polygon the agent's filter accepts, then picks the cheapest
// request that fits: a new target polygon or a stale corridor needs RequestMoveTarget, while a
// move within the current target polygon only needs AdjustMoveTarget. False means that the target
// was not accepted.
bool NavMeshAgent::SetDestination(const Vector3f& position)
{
    dtAgentCrowd* crowd = Crowd();
    if (m_CrowdHandle == -1 || crowd == nullptr || crowd->GetQuery() == nullptr)
    {
        ErrorStringObject("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.",
                          GetInstanceID());
        return false;
    }
    // Stored before the search, so a request that fails below is still remembered and can be tried
    // again by UpdateRepath or OnNavMeshChanged. m_Destination changes only on success and holds
    // the snapped point.
    m_RequestedDestination = position;
    m_HasDestination = true;
    dtPolyHandle ref = 0;
    float nearest[3];
    crowd->GetQuery()->findNearestPoly(position.GetPtr(), crowd->GetQueryExtents(), &crowd->GetFilter(m_CrowdHandle),
                                       &ref, nearest);
    if (ref == 0)
        return false;
    if (m_TargetPoly == dtPolyHandle(-1) || m_TargetPoly != ref)
    {
        if (!crowd->RequestMoveTarget(m_CrowdHandle, ref, nearest))
            return false;
        m_TargetPoly = ref;
    }
    else if (crowd->GetMember(m_CrowdHandle).corridor.IsStale())
    {
        if (!crowd->RequestMoveTarget(m_CrowdHandle, ref, nearest))
            return false;
    }
    else if (!crowd->AdjustMoveTarget(m_CrowdHandle, m_TargetPoly, nearest))
        return false;
    m_Destination = Vector3f(nearest);
    return true;
}

float NavMeshAgent::GetRemainingDistance()
{
    dtAgentCrowd* crowd = Crowd();
    if (m_CrowdHandle == -1 || crowd == nullptr)
    {
        ErrorStringObject(
            "\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh.",
            GetInstanceID());
        // Infinity is never below a stopping distance, so a caller comparing the two does not take
        // this for an arrival.
        return kNoValue;
    }
    return crowd->GetRemainingDistance(m_CrowdHandle);
}

void NavMeshAgent::UpdateStopping(float remaining)
{
    dtAgentCrowd* crowd = Crowd();
    if (m_CrowdHandle == -1 || crowd == nullptr)
        return;
    // With a stopping distance of 2, a remaining 1.5 stops the member and exactly 2 does not. The
    // test runs again each frame, so a farther destination resumes it.
    m_Stopping = remaining < m_StoppingDistance && HasPath();
    if (m_Stopping)
        crowd->StopMember(m_CrowdHandle);
    else
        crowd->ResumeMember(m_CrowdHandle);
}

void NavMeshAgent::UpdateRepath(float remaining)
{
    dtAgentCrowd* crowd = Crowd();
    if (m_CrowdHandle == -1 || crowd == nullptr || !m_AutoRepath || !m_HasDestination)
        return;
    const dtCrowdMember& member = crowd->GetMember(m_CrowdHandle);
    const bool invalid = !member.corridor.IsValid();
    // The path ends short of the goal, is out of date, and the agent has come within its scaled
    // radius of the end. An agent crossing an off-mesh link is left out so that this case does not
    // interrupt the crossing.
    const bool stuckShort = !IsOnOffMeshLink() && IsPathPartial() && IsPathStale() && remaining <= member.params.radius;
    if (invalid || stuckShort)
    {
        // Clearing the polygon forces a full request; otherwise the same target polygon could lead
        // to a mere adjustment of the corridor.
        m_TargetPoly = dtPolyHandle(-1);
        SetDestination(m_RequestedDestination);
    }
}

void NavMeshAgent::OnNavMeshChanged()
{
    if (m_CrowdHandle == -1)
    {
        AddToCrowd();
        return;
    }
    dtAgentCrowd* crowd = Crowd();
    // Polygon references from before the change may no longer name the same polygon, so the old
    // target must not be compared with a new one.
    m_TargetPoly = dtPolyHandle(-1);
    if (crowd == nullptr || !crowd->ReplaceMember(m_CrowdHandle))
    {
        RemoveFromCrowd();
        return;
    }
    if (m_AutoRepath && m_HasDestination)
        SetDestination(m_RequestedDestination);
}

void NavMeshAgent::UpdateTransform(float dt)
{
    dtAgentCrowd* crowd = Crowd();
    if (m_CrowdHandle == -1 || crowd == nullptr)
        return;
    Transform& transform = AgentTransform(*this);
    const Vector3f position(crowd->GetMember(m_CrowdHandle).position);
    // Solves for the origin from the walking point: with base offset 1, unit scale and an upright
    // object, a member at height 0 puts the origin at height 1.
    transform.SetPositionSilently(transform.GetPositionForLocalPointAt(position, Vector3f(0.0f, -m_BaseOffset, 0.0f)));
    UpdateRotation(transform, dt);
    // Position and rotation are written silently and announced once. If the agent received that
    // message, OnTransformChanged would warp the member and discard the heading it has just
    // smoothed.
    s_ReceiveTransformChanges = false;
    transform.NotifyTransformChanged(kPositionChanged | kRotationChanged);
    s_ReceiveTransformChanges = true;
}

// Turns the object towards its horizontal velocity and leaves it upright, since the final rotation
// is built from yaw alone. The caller must already have checked the crowd and the handle.
void NavMeshAgent::UpdateRotation(Transform& transform, float dt)
{
    if (std::isinf(m_Heading))
        m_Heading = QuaternionToEuler(transform.GetRotation()).y;
    const float* v = Crowd()->GetMember(m_CrowdHandle).velocity;
    // Below this squared speed the direction is too unsteady to follow, so the last heading is
    // kept.
    if (v[0] * v[0] + v[2] * v[2] > 0.001f)
    {
        const float target = std::atan2(v[0], v[2]);
        float diff = target - m_Heading;
        // Wraps the difference to the shorter way round. From heading 3.0 to target -3.0 it is
        // -6.0, which becomes about 0.28, a small turn forward instead of nearly a full circle
        // back.
        diff -= std::floor(diff / kTwoPi) * kTwoPi;
        if (diff > kPi)
            diff -= kTwoPi;
        const float speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // The rate is capped by the angular speed and eases out near the target. At 120 degrees
        // per second the cap is about 2.09 radians per second; with 0.1 left and speed 3.5 the
        // rate is only 0.45. The next line prevents overshoot when dt is large.
        float turn = dt * std::min(m_AngularSpeed / 360.0f * kTwoPi, std::fabs(diff) * (speed + 1.0f));
        turn = std::min(turn, std::fabs(diff));
        m_Heading += diff < 0.0f ? -turn : turn;
    }
    transform.SetRotationSilently(AxisAngleToQuaternion(Vector3f::yAxis, m_Heading));
}

bool NavMeshAgent::HasPath() const
{
    dtAgentCrowd* crowd = Crowd();
    if (m_CrowdHandle == -1 || crowd == nullptr || m_TargetPoly == dtPolyHandle(-1))
        return false;
    // A walking member counts only with at least one corner ahead; crossing a link or waiting
    // counts without one.
    const dtCrowdMember& member = crowd->GetMember(m_CrowdHandle);
    return member.state == DT_MEMBER_TRAVERSING || member.state == DT_MEMBER_WAITING ||
           (member.state == DT_MEMBER_WALKING && member.cornerCount > 0);
}

bool NavMeshAgent::IsOnOffMeshLink() const
{
    dtAgentCrowd* crowd = Crowd();
    return m_CrowdHandle != -1 && crowd != nullptr && crowd->GetMember(m_CrowdHandle).state == DT_MEMBER_TRAVERSING;
}

bool NavMeshAgent::IsPathValid() const
{
    dtAgentCrowd* crowd = Crowd();
    return m_CrowdHandle != -1 && crowd != nullptr && crowd->GetMember(m_CrowdHandle).corridor.IsValid();
}

bool NavMeshAgent::IsPathPartial() const
{
    dtAgentCrowd* crowd = Crowd();
    return m_CrowdHandle != -1 && crowd != nullptr && crowd->GetMember(m_CrowdHandle).corridor.IsPartial();
}

bool NavMeshAgent::IsPathStale() const
{
    dtAgentCrowd* crowd = Crowd();
    return m_CrowdHandle != -1 && crowd != nullptr && crowd->GetMember(m_CrowdHandle).corridor.IsStale();
}

dtPolyHandle NavMeshAgent::GetTraversalLink() const
{
    dtAgentCrowd* crowd = Crowd();
    // Zero tells NavMeshManager::Update that there is no crossing to preserve for this agent.
    return m_CrowdHandle != -1 && crowd != nullptr ? crowd->GetTraversal(m_CrowdHandle).ref : 0;
}

void NavMeshAgent::SetTraversalLink(dtPolyHandle ref)
{
    if (dtAgentCrowd* crowd = Crowd(); m_CrowdHandle != -1 && crowd != nullptr)
        crowd->SetTraversalLink(m_CrowdHandle, ref);
}
