#pragma once

#include <cstdint>

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

struct MessagePayload;
struct NavMeshCarveRecord;

// Something agents must not walk through: by default a vertical cylinder the crowd's avoidance steers around,
// following the transform at once; with m_Carve an oriented box cut out of the mesh tiles, carved again only when
// it moved, turned or grew by more than m_MoveThreshold.
class NavMeshObstacle : public Behaviour
{
    DECLARE_OBJECT_CLASS(NavMeshObstacle, Behaviour, 208)
    DECLARE_TRANSFER_FUNCTIONS()

    enum ChangeFlags : uint32_t
    {
        kMoved = 1,
        kTurned = 2,
        kScaled = 4,
        kRefreshForced = 8,
    };

    NavMeshObstacle(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshObstacle() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    // The game object's support mask: physics reports this object's velocity.
    uint32_t ComputeMessageMask() override { return 32; }
    void AddToManager() override;
    void RemoveFromManager() override;
    void FitToBounds();

    // (radius, height) of the crowd cylinder in world units.
    void GetScaledSize(float& radius, float& height) const;
    void SetRadius(float value);
    void SetHeight(float value);
    // The carved box: local -extents..+extents through the local-to-world matrix.
    void GetCarveShape(Matrix4x4f& matrix, Vector3f& extents) const;

    void AddCrowdObstacle();
    void RemoveCrowdObstacle();
    void SyncCarving();
    bool NeedsCarveUpdate() const;
    void RefreshCarveRecord(NavMeshCarveRecord& record);
    void OnNavMeshLoaded();
    void OnNavMeshUnloaded() { RemoveCrowdObstacle(); }

    void OnTransformChanged(MessagePayload& payload);
    void OnVelocityChanged(MessagePayload& payload);

    int& ManagerHandle() { return m_ManagerHandle; }
    int& CarvingHandle() { return m_CarvingHandle; }
    int GetCrowdHandle() const { return m_CrowdHandle; }
    uint32_t GetChangeFlags() const { return m_ChangeFlags; }
    const Vector3f& GetVelocity() const { return m_Velocity; }

    float m_Radius;
    float m_Height;
    float m_MoveThreshold;
    bool m_Carve;

private:
    void PlaceCrowdObstacle();

    int m_ManagerHandle = -1;
    int m_CrowdHandle = -1;
    Vector3f m_Velocity{0, 0, 0};
    Vector3f m_SnapshotPosition{0, 0, 0};
    Quaternionf m_SnapshotRotation = Quaternionf::identity();
    Vector3f m_SnapshotScale{0, 0, 0};
    float m_ExtentLengthSqr = 0.0f;
    uint32_t m_ChangeFlags = kRefreshForced;
    int m_CarvingHandle = -1;
};
