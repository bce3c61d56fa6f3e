#pragma once

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class b2Body;
class b2Joint;
struct b2JointDef;
struct b2Vec2;
class Rigidbody2D;

// Joins the body of the game object's rigid body to a connected rigid body, or to the ground body when none is
// connected. The library joint exists while the joint is enabled on an active game object.
class Joint2D : public Behaviour
{
    DECLARE_OBJECT_CLASS(Joint2D, Behaviour, 230)
    DECLARE_TRANSFER_FUNCTIONS()

    Joint2D(MemLabelId label, ObjectCreationMode mode);
    ~Joint2D() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    virtual void Create() = 0;
    // With forget a hinge or slider also drops the reference angle it kept.
    virtual void DestroyJoint(bool forget);
    void Recreate(bool forget);

    b2Body* GetOwnBody();
    b2Body* GetConnectedBody();
    b2Joint* GetJoint() const { return m_Joint; }
    void SetConnectedBody(Rigidbody2D* body);

    PPtr<Rigidbody2D> m_ConnectedRigidBody;
    bool m_CollideConnected = false;

protected:
    // False when the game object or the connected one is inactive.
    bool CanCreate() const;
    void CreateJoint(b2JointDef& def);

    b2Joint* m_Joint = nullptr;
};

class AnchoredJoint2D : public Joint2D
{
    DECLARE_OBJECT_CLASS(AnchoredJoint2D, Joint2D, 229)
    DECLARE_TRANSFER_FUNCTIONS()

    AnchoredJoint2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void SetAnchor(const Vector2f& anchor);
    void SetConnectedAnchor(const Vector2f& anchor);

    Vector2f m_Anchor{0, 0};
    Vector2f m_ConnectedAnchor{0, 0};

protected:
    // The own and connected bodies, when the joint may be created and both are present.
    bool FindBodies(b2Body*& own, b2Body*& connected);
    // The anchors in the bodies' frames written into a definition: each game object's local point, scaled.
    void WriteAnchors(b2Vec2& localAnchorA, b2Vec2& localAnchorB) const;
};

// The relative angle a hinge or slider rests at, kept across a rebuild of its joint unless the rebuild forgets it.
struct KeptReferenceAngle2D
{
    // Called as the joint goes: joint is null when there was none.
    void Update(bool forget, const b2Joint* joint, float current);
    // The kept angle, or the bodies' current relative angle when none is kept.
    float For(const b2Body& own, const b2Body& connected) const;

    float angle = 0.0f;
    bool valid = false;
};

struct JointMotor2D
{
    float m_MotorSpeed = 0.0f;
    float m_MaximumMotorForce = 10000.0f;
    static const char* GetTypeString() { return "JointMotor2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_MotorSpeed, "m_MotorSpeed");
        transfer.Transfer(m_MaximumMotorForce, "m_MaximumMotorForce");
    }
};

struct JointAngleLimit2D
{
    float m_LowerAngle = 0.0f;
    float m_UpperAngle = 359.0f;
    static const char* GetTypeString() { return "JointAngleLimit2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_LowerAngle, "m_LowerAngle");
        transfer.Transfer(m_UpperAngle, "m_UpperAngle");
    }
};

struct JointTranslationLimits2D
{
    float m_LowerTranslation = 0.0f;
    float m_UpperTranslation = 0.0f;
    static const char* GetTypeString() { return "JointTranslationLimits2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_LowerTranslation, "m_LowerTranslation");
        transfer.Transfer(m_UpperTranslation, "m_UpperTranslation");
    }
};

struct JointSuspension2D
{
    float m_DampingRatio = 0.7f;
    float m_Frequency = 2.0f;
    float m_Angle = 90.0f;
    static const char* GetTypeString() { return "JointSuspension2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DampingRatio, "m_DampingRatio");
        transfer.Transfer(m_Frequency, "m_Frequency");
        transfer.Transfer(m_Angle, "m_Angle");
    }
};

// The clamps of the settings, shared by the joints.
float ClampJoint2DValue(float value, float low, float high);
