/*
 * Gives one game object a place in navigation, as a moving cylinder for the crowd or as a carving
 * record, and keeps that place in step with its transform. AddToManager registers the obstacle,
 * takes a crowd slot and then lets SyncCarving trade the slot for a record when m_Carve is set.
 * Transform messages reach the crowd slot at once and also collect bits in m_ChangeFlags;
 * NeedsCarveUpdate weighs those bits against the snapshot that RefreshCarveRecord took. A handle
 * of -1 means there is no entry in that system.
 */
#include "Runtime/Navigation/Components/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Navigation/Carving/NavMeshCarving.h"
#include "Runtime/Navigation/Components/NavMeshManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(NavMeshObstacle)

namespace
{
// Zero or negative sizes become this value. The limit applies before the transform's scale, so a
// scale of zero still gives a world size of zero.
constexpr float kObstacleMinimumSize = 0.00001f;

// Dereferences without a test, so callers must have a game object with a transform; holding a
// crowd slot or a registration implies that.
Transform& ObstacleTransform(const NavMeshObstacle& obstacle)
{
    return *obstacle.GetGameObject().GetTransformComponent();
}

// Null covers both a missing manager and a manager without a crowd, so callers need a single test.
dtAgentCrowd* CurrentCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}
} // namespace

NavMeshObstacle::NavMeshObstacle(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    // The four public settings have no initialiser in the class, so this call gives them their
    // first values.
    NavMeshObstacle::Reset();
}

NavMeshObstacle::~NavMeshObstacle() = default;

void NavMeshObstacle::InitializeClass()
{
    // The data builder registers classes without a message table.
    if (kOnTransformChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnTransformChanged,
                       &MessageHandlerWithPayload<NavMeshObstacle, &NavMeshObstacle::OnTransformChanged>,
                       kMessageParameterInt);
    AddMessageCallback(kClassID, kOnDidVelocityChange,
                       &MessageHandlerWithPayload<NavMeshObstacle, &NavMeshObstacle::OnVelocityChanged>,
                       kMessageParameterVelocityChange);
}

// Touches only the settings. Handles, snapshots and change flags stay, so an existing crowd slot
// is not resized here.
void NavMeshObstacle::Reset()
{
    Super::Reset();
    m_MoveThreshold = 0.0f;
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_Carve = false;
}

// Handles, velocity and snapshots are run-time state and are not stored.
template <class TransferFunction>
void NavMeshObstacle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Radius);
    TRANSFER(m_Height);
    TRANSFER(m_MoveThreshold);
    TRANSFER(m_Carve);
}

IMPLEMENT_TRANSFER_FUNCTIONS(NavMeshObstacle)

void NavMeshObstacle::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = std::max(m_Radius, kObstacleMinimumSize);
    m_Height = std::max(m_Height, kObstacleMinimumSize);
    // NeedsCarveUpdate compares squares, so a threshold of -2 would act like 2. Clamped to 0, it
    // lets through every change that measures above zero.
    m_MoveThreshold = std::max(m_MoveThreshold, 0.0f);
}

void NavMeshObstacle::FitToBounds()
{
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetLocalBoundsFromRendererOrMesh(GetGameObject(), bounds))
    {
        const Vector3f& c = bounds.GetCenter();
        const Vector3f& e = bounds.GetExtent();
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight((c.y + e.y) * 2.0f);
        return;
    }
    // Same defaults as Reset. The setters are still usable without a game object, because
    // PlaceCrowdObstacle returns on a handle of -1 before it reaches the transform.
    SetRadius(0.5f);
    SetHeight(2.0f);
}

// The cylinder stays round, so the larger horizontal scale wins: radius 0.5 under scale (2, 1, -3)
// becomes 1.5. Absolute values keep mirrored objects from getting a negative size.
void NavMeshObstacle::GetScaledSize(float& radius, float& height) const
{
    const Vector3f s = ObstacleTransform(*this).GetWorldScaleLossy();
    radius = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    height = m_Height * std::fabs(s.y);
}

// Sends position and size together because a newly taken slot is zeroed and has neither.
void NavMeshObstacle::PlaceCrowdObstacle()
{
    dtAgentCrowd* crowd = CurrentCrowd();
    if (crowd == nullptr || m_CrowdHandle == -1)
        return;
    const Vector3f position = ObstacleTransform(*this).GetPosition();
    crowd->SetObstaclePosition(m_CrowdHandle, position.GetPtr());
    float radius, height;
    GetScaledSize(radius, height);
    crowd->SetObstacleExtents(m_CrowdHandle, radius, height);
}

void NavMeshObstacle::SetRadius(float value)
{
    m_Radius = std::max(value, kObstacleMinimumSize);
    PlaceCrowdObstacle();
}

void NavMeshObstacle::SetHeight(float value)
{
    m_Height = std::max(value, kObstacleMinimumSize);
    PlaceCrowdObstacle();
}

// The extents stay in local units because the matrix already holds the scale; using GetScaledSize
// here would count it twice.
void NavMeshObstacle::GetCarveShape(Matrix4x4f& matrix, Vector3f& extents) const
{
    Transform& transform = ObstacleTransform(*this);
    matrix = transform.GetLocalToWorldMatrix();
    AABB bounds;
    if (GetLocalBoundsFromRendererOrMesh(GetGameObject(), bounds))
        extents = bounds.GetExtent();
    else
        extents = Vector3f(m_Radius, m_Height, m_Radius);
}

// The crowd overwrites the handle before it looks for a slot, so call this only while
// m_CrowdHandle is -1, or the held slot is lost. When a precondition is missing the obstacle
// simply stays without a slot, and OnNavMeshLoaded can try again.
void NavMeshObstacle::AddCrowdObstacle()
{
    NavMeshManager* manager = GetNavMeshManager();
    if (!IsPlaying() || manager == nullptr || manager->GetCrowdQuery() == nullptr || manager->GetCrowd() == nullptr)
        return;
    if (!manager->GetCrowd()->AddObstacle(m_CrowdHandle))
    {
        m_CrowdHandle = -1;
        return;
    }
    PlaceCrowdObstacle();
}

void NavMeshObstacle::RemoveCrowdObstacle()
{
    if (m_CrowdHandle == -1)
        return;
    if (dtAgentCrowd* crowd = CurrentCrowd())
        crowd->RemoveObstacle(m_CrowdHandle);
    // RemoveObstacle already resets the handle; this covers the case where no crowd is left to
    // ask.
    m_CrowdHandle = -1;
}

void NavMeshObstacle::SyncCarving()
{
    NavMeshManager* manager = GetNavMeshManager();
    NavMeshCarving* carving = manager != nullptr ? manager->GetCarving() : nullptr;
    if (carving == nullptr)
        return;
    if (m_Carve && m_CarvingHandle == -1)
    {
        carving->AddObstacle(*this, m_CarvingHandle);
        RemoveCrowdObstacle();
    }
    else if (!m_Carve && m_CarvingHandle != -1)
    {
        carving->RemoveObstacle(m_CarvingHandle);
        AddCrowdObstacle();
    }
    // Set even when neither branch ran: AwakeFromLoad comes here after settings changed, and the
    // snapshot comparison cannot see a new radius or height.
    m_ChangeFlags |= kRefreshForced;
}

bool NavMeshObstacle::NeedsCarveUpdate() const
{
    if (m_ChangeFlags == 0)
        return false;
    if (m_ChangeFlags & kRefreshForced)
        return true;
    const float thresholdSqr = m_MoveThreshold * m_MoveThreshold;
    Transform& transform = ObstacleTransform(*this);
    // Distance is measured from the last carved position, not from the last message, so slow drift
    // adds up: with a threshold of 1, steps of 0.4 trigger on the third, at 1.2.
    if ((m_ChangeFlags & kMoved) && SqrMagnitude(transform.GetPosition() - m_SnapshotPosition) > thresholdSqr)
        return true;
    if (m_ChangeFlags & kTurned)
    {
        const Quaternionf q = transform.GetRotation();
        // The dot product is the cosine of half the turn. Its absolute value is taken because q
        // and -q are the same rotation, and the limit of 1 below keeps rounding from making acos
        // return NaN.
        const float dot = std::fabs(q.x * m_SnapshotRotation.x + q.y * m_SnapshotRotation.y +
                                    q.z * m_SnapshotRotation.z + q.w * m_SnapshotRotation.w);
        const float angle = 2.0f * std::acos(std::min(dot, 1.0f));
        // Angle times size approximates how far the outer parts swing. A quarter turn (1.571) with
        // squared extents 4 and scale (1, 1, 1) gives 2.467 * 4 * 3 = 29.6, which passes a
        // threshold of 5 (25) but not one of 6 (36).
        if (angle * angle * (m_ExtentLengthSqr * SqrMagnitude(m_SnapshotScale)) > thresholdSqr)
            return true;
    }
    if ((m_ChangeFlags & kScaled) &&
        m_ExtentLengthSqr * SqrMagnitude(m_SnapshotScale - transform.GetWorldScaleLossy()) > thresholdSqr)
        return true;
    return false;
}

// Record and snapshot are taken together, and the flags are cleared last, so later changes are
// measured from exactly the shape handed to carving.
void NavMeshObstacle::RefreshCarveRecord(NavMeshCarveRecord& record)
{
    GetCarveShape(record.matrix, record.extents);
    Transform& transform = ObstacleTransform(*this);
    m_SnapshotPosition = transform.GetPosition();
    m_SnapshotRotation = transform.GetRotation();
    m_SnapshotScale = transform.GetWorldScaleLossy();
    m_ExtentLengthSqr = SqrMagnitude(record.extents);
    m_ChangeFlags = 0;
}

void NavMeshObstacle::AddToManager()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterObstacle(*this, m_ManagerHandle);
    // A carving obstacle also takes a slot first. SyncCarving gives it back, but if there is no
    // carving state yet the obstacle goes on as a cylinder.
    AddCrowdObstacle();
    SyncCarving();
}

void NavMeshObstacle::RemoveFromManager()
{
    RemoveCrowdObstacle();
    NavMeshManager* manager = GetNavMeshManager();
    if (manager != nullptr)
        manager->UnregisterObstacle(m_ManagerHandle);
    m_ManagerHandle = -1;
    if (m_CarvingHandle != -1 && manager != nullptr && manager->GetCarving() != nullptr)
        manager->GetCarving()->RemoveObstacle(m_CarvingHandle);
}

void NavMeshObstacle::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // An obstacle that is not registered yet is left alone; AddToManager will sync it.
    if (m_ManagerHandle != -1)
        SyncCarving();
    if (CurrentCrowd() != nullptr && m_CrowdHandle != -1)
        PlaceCrowdObstacle();
}

void NavMeshObstacle::OnNavMeshLoaded()
{
    // The carving state comes with the first load: a carving obstacle registered before it joins now, or it
    // would never carve. Any other obstacle without a slot gets one, a carving one with its record too.
    if (m_Carve && m_CarvingHandle == -1)
        SyncCarving();
    else if (m_CrowdHandle == -1)
        AddCrowdObstacle();
    m_ChangeFlags |= kRefreshForced;
}

// The bits are stored before the early return, so a carving obstacle without a crowd slot still
// learns that it moved. Rotation is not passed to the crowd, since an upright cylinder has no
// heading.
void NavMeshObstacle::OnTransformChanged(MessagePayload& payload)
{
    const uint32_t mask = uint32_t(payload.intValue);
    if (mask & kPositionChanged)
        m_ChangeFlags |= kMoved;
    if (mask & kRotationChanged)
        m_ChangeFlags |= kTurned;
    if (mask & kScaleChanged)
        m_ChangeFlags |= kScaled;
    dtAgentCrowd* crowd = CurrentCrowd();
    if (m_CrowdHandle == -1 || crowd == nullptr)
        return;
    if (mask & kPositionChanged)
    {
        const Vector3f position = ObstacleTransform(*this).GetPosition();
        crowd->SetObstaclePosition(m_CrowdHandle, position.GetPtr());
    }
    if (mask & kScaleChanged)
    {
        float radius, height;
        GetScaledSize(radius, height);
        crowd->SetObstacleExtents(m_CrowdHandle, radius, height);
    }
}

// The velocity is remembered even without a slot. A null payload keeps the previous value and
// sends it again.
void NavMeshObstacle::OnVelocityChanged(MessagePayload& payload)
{
    if (payload.pointerValue != nullptr)
        m_Velocity = *static_cast<const Vector3f*>(payload.pointerValue);
    if (dtAgentCrowd* crowd = CurrentCrowd(); crowd != nullptr && m_CrowdHandle != -1)
        crowd->SetObstacleVelocity(m_CrowdHandle, m_Velocity.GetPtr());
}
