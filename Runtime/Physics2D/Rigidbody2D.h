#pragma once

#include <cstdint>

#include "Runtime/Core/Component.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class b2Body;
struct MessagePayload;

struct Pose2D
{
    Vector3f position{0, 0, 0};
    Quaternionf rotation{0, 0, 0, 1};
};

// A game object's body in the 2D world: the colliders on it and below it move with it. Its mass is its own,
// not the fixtures' densities. Main thread.
class Rigidbody2D : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(Rigidbody2D, Orrin::Component, 50)
    DECLARE_TRANSFER_FUNCTIONS()

    enum Interpolation
    {
        kNone = 0,
        kInterpolate = 1,
        kExtrapolate = 2,
    };

    Rigidbody2D(MemLabelId label, ObjectCreationMode mode);
    ~Rigidbody2D() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    void CreateBody();
    void DestroyBody(DeactivateOperation operation);
    void RecreateColliders();
    void RecreateJoints();
    void ResetBody();
    // The mass of the body set from m_Mass, the centre and inertia from its fixtures.
    void ApplyMassData();

    Vector2f GetVelocity() const;
    void SetVelocity(const Vector2f& velocity);
    // Degrees per second.
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degrees);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    // Mode 0 adds to the force of the next step; 1 changes the velocity at once.
    void AddForce(const Vector2f& force, int mode);
    void SetGravityScale(float scale);
    void SetSleepingMode(uint8_t mode);
    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    void SetInterpolation(uint8_t mode) { m_Interpolate = mode < 3 ? mode : 0; }
    uint8_t GetInterpolation() const { return m_Interpolate; }

    b2Body* GetBody() const { return m_Body; }

    // The manager's passes.
    void EndAngularOverride();
    Rigidbody2DLink& GetDepthLink() { return m_DepthLink; }
    Rigidbody2DLink& GetInterpolationLink() { return m_InterpolationLink; }
    Pose2D m_PreviousPose;
    Pose2D m_LastWrittenPose;
    Pose2D m_CurrentPose;
    bool m_OwnWrite = false;
    bool m_PreviousPoseValid = false;
    bool m_AngularOverride = false;
    float m_SavedAngularVelocity = 0.0f;

    float m_Mass = 1.0f;
    float m_LinearDrag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_GravityScale = 1.0f;
    bool m_FixedAngle = false;
    bool m_IsKinematic = false;
    uint8_t m_Interpolate = 0;
    uint8_t m_SleepingMode = 1;
    uint8_t m_CollisionDetection = 0;

private:
    void TransformChanged(MessagePayload& payload);
    void OnAnimatorMove(MessagePayload& payload);

    bool m_ExplicitCenterOfMass = false;
    bool m_ExplicitInertia = false;
    Vector2f m_CenterOfMass{0, 0};
    float m_Inertia = 1.0f;
    b2Body* m_Body = nullptr;
    Rigidbody2DLink m_DepthLink;
    Rigidbody2DLink m_InterpolationLink;
};

// The rigid body that owns colliders of the game object: its own, else the nearest ancestor's, of an active game
// object and not the ignored one.
Rigidbody2D* FindRigidbody2D(Orrin::GameObject* gameObject, const Rigidbody2D* ignored);
