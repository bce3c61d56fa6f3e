#pragma once

#include <cstdint>

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Navigation/Core/AgentCrowd.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

struct MessagePayload;
class Transform;

// Walks its game object on the scene's navigation mesh: one crowd member while active and enabled, its settings
// the member's parameters, its destination move requests, and the member's motion written back into the
// transform every frame. The transform's origin sits m_BaseOffset above the walking point.
class NavMeshAgent : public Behaviour
{
    DECLARE_OBJECT_CLASS(NavMeshAgent, Behaviour, 195)
    DECLARE_TRANSFER_FUNCTIONS()

    NavMeshAgent(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshAgent() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Sizes the agent to its renderer's or mesh's local bounds.
    void FitToBounds();

    void AddToCrowd();
    void RemoveFromCrowd();
    void OnNavMeshChanged();
    bool SetDestination(const Vector3f& position);
    void UpdateParams();
    void SetBaseOffset(float value);
    float GetRemainingDistance();
    void UpdateStopping(float remaining);
    void UpdateRepath(float remaining);
    void UpdateTransform(float dt);
    void OnTransformChanged(MessagePayload& payload);

    bool HasPath() const;
    bool IsOnOffMeshLink() const;
    bool IsPathValid() const;
    bool IsPathPartial() const;
    bool IsPathStale() const;
    dtPolyHandle GetTraversalLink() const;
    void SetTraversalLink(dtPolyHandle ref);

    dtMemberParams BuildParams() const;
    bool InCrowd() const { return m_CrowdHandle != -1; }
    int GetCrowdHandle() const { return m_CrowdHandle; }
    int& ManagerHandle() { return m_ManagerHandle; }
    const Vector3f& GetDestination() const { return m_Destination; }
    const Vector3f& GetRequestedDestination() const { return m_RequestedDestination; }
    bool HasDestination() const { return m_HasDestination; }
    bool IsStopping() const { return m_Stopping; }
    float GetHeading() const { return m_Heading; }
    // Where the mesh is walked: the transform's local point (0, -m_BaseOffset, 0) in the world.
    Vector3f GetWalkingPoint() const;

    float m_Radius;
    float m_Speed;
    float m_Acceleration;
    int32_t avoidancePriority;
    float m_AngularSpeed;
    float m_StoppingDistance;
    bool m_AutoTraverseOffMeshLink;
    bool m_AutoBraking;
    bool m_AutoRepath;
    float m_Height;
    float m_BaseOffset;
    uint32_t m_WalkableMask;
    int32_t m_ObstacleAvoidanceType;

private:
    void UpdateRotation(Transform& transform, float dt);
    dtAgentCrowd* Crowd() const;

    Vector3f m_Destination;
    Vector3f m_RequestedDestination;
    float m_Heading;
    int m_CrowdHandle = -1;
    int m_ManagerHandle = -1;
    dtPolyHandle m_TargetPoly = dtPolyHandle(-1);
    bool m_Stopping = false;
    bool m_HasDestination = false;
};
