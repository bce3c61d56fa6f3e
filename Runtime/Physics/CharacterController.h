#pragma once

#include <cstdint>

#include "Runtime/Physics/Collider.h"

class PhysicsController;
struct MessagePayload;

// Moves its game object as an upright capsule that slides along what it meets, climbs steps up to the step
// offset and slopes up to the slope limit, without a rigid body. Each move reports the colliders it touched as
// "OnControllerColliderHit" and answers where it collided. It also applies an animator's root motion, with
// gravity. Main thread.
class CharacterController : public Collider
{
    DECLARE_OBJECT_CLASS(CharacterController, Collider, 143)
    DECLARE_TRANSFER_FUNCTIONS()

    // What a move collided with, as bits.
    enum CollisionFlags : uint32_t
    {
        kCollidedNone = 0,
        kCollidedSides = 1,
        kCollidedAbove = 2,
        kCollidedBelow = 4,
    };

    CharacterController(MemLabelId label, ObjectCreationMode mode);
    ~CharacterController() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void SmartReset();
    void SetIsTrigger(bool trigger) override;
    AABB GetBounds() override;
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void TransformChanged(uint32_t mask) override;

    // Answers the collision flags of the move; 0 without a kit controller.
    uint32_t Move(const Vector3f& displacement);

    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees) { m_SlopeLimit = degrees; }
    float GetSkinWidth() const { return m_SkinWidth; }
    void SetSkinWidth(float width) { m_SkinWidth = width; }
    float GetMinMoveDistance() const { return m_MinMoveDistance; }
    void SetMinMoveDistance(float distance) { m_MinMoveDistance = distance; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center) { m_Center = center; }

    const Vector3f& GetVelocity() const { return m_Velocity; }
    uint32_t GetCollisionFlags() const { return m_CollisionFlags; }
    float GetFallSpeed() const { return m_FallSpeed; }
    PhysicsController* GetKitController() const { return m_Controller; }

    // The kit's capsule: its radius, and the cylinder between the caps' centres.
    void GetScaledRadiusAndHeight(float& radius, float& height) const;
    // The cosine of the slope limit, never below 0.
    float GetKitSlopeLimit() const;

private:
    void OnAnimatorMove(MessagePayload& payload);
    Vector3f GetWorldCenter() const;

    PhysicsController* m_Controller = nullptr;
    float m_MinMoveDistance = 0.0f;
    float m_SkinWidth = 0.08f;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_Height = 2.0f;
    float m_Radius = 0.3f;
    Vector3f m_Center{0, 0, 0};
    bool m_CollisionsEnabled = true;
    float m_FallSpeed = 0.0f;
    Vector3f m_Velocity{0, 0, 0};
    uint32_t m_CollisionFlags = 0;
};

// The one manager that every kit controller is made and released through; the physics module's start-up and
// clean-up call these.
void CreateControllerManager();
void DestroyControllerManager();
