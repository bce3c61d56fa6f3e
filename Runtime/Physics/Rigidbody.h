#pragma once

#include <cstdint>

#include "Runtime/Core/Component.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/PhysicsList.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class PhysicsActor;
struct InterpolationEntry;
struct MessagePayload;

// A dynamic or kinematic body of the kit. Its actor lives in the main scene while the game object is active and
// in the inactive scene otherwise, so that its state survives; colliders of the game object and of children
// without a body of their own put their shapes on it. Main thread.
class Rigidbody : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(Rigidbody, Orrin::Component, 54)
    DECLARE_TRANSFER_FUNCTIONS()

    enum InterpolationMode
    {
        kNoInterpolation = 0,
        kInterpolate = 1,
        kExtrapolate = 2,
    };

    Rigidbody(MemLabelId label, ObjectCreationMode mode);
    ~Rigidbody() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void CheckConsistency() override;
    void Deactivate(DeactivateOperation operation) override;
    void StoreMessageMask(uint32_t mask) override { SupportedMessagesChanged(mask); }
    void SupportedMessagesChanged(uint32_t mask);

    // Makes sure the actor exists in the main scene (true) or the inactive one.
    void Create(bool active);
    // Releases the actor; with reHome the colliders on it build their shapes again elsewhere.
    void ReleaseActor(bool reHome);
    PhysicsActor* GetActor() const { return m_Actor; }
    bool IsInMainScene() const { return m_InMainScene; }

    float GetMass() const;
    void SetMass(float mass);
    float GetDrag() const { return m_Drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    int GetConstraints() const { return m_Constraints; }
    void SetConstraints(int constraints);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetCollisionDetectionMode(int mode);
    int GetInterpolation() const { return m_Interpolate; }
    void SetInterpolation(int mode);
    void UpdateMassDistribution();

    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    Vector3f GetVelocity() const;
    Vector3f GetAngularVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    void SetAngularVelocity(const Vector3f& velocity);
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);
    void WakeUp();
    void Sleep();
    bool IsSleeping() const;
    void AddForce(const Vector3f& force, int mode);
    void AddRelativeForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddRelativeTorque(const Vector3f& torque, int mode);
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode);

    // The write-back after a step leaves a kinematic body placed from its transform alone.
    bool IsDrivenByTransform() const { return m_DrivenByTransform != 0; }
    InterpolationEntry* GetInterpolationEntry() const { return m_Interpolation; }
    PhysicsListNode<Rigidbody>& GetDepthNode() { return m_DepthNode; }
    // Moves the actor to the transform's pose (a joint is made against the body's current pose).
    void PlaceFromTransform();

private:
    void UpdateInterpolationRegistration();
    void OnTransformChanged(MessagePayload& payload);
    void OnAnimatorMove(MessagePayload& payload);
    void SkipInterpolation();

    PhysicsListNode<Rigidbody> m_DepthNode;
    PhysicsActor* m_Actor = nullptr;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_InMainScene = false;
    bool m_AutomaticMassDistribution = true;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    int32_t m_Constraints = 0;
    int32_t m_CollisionDetection = 0;
    int32_t m_AppliedCollisionDetection = 0;
    uint8_t m_Interpolate = 0;
    int32_t m_DrivenByTransform = 0;
    InterpolationEntry* m_Interpolation = nullptr;
};
