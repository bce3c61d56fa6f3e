/*
 * Builds a Box2D distance joint that acts as a spring. The length, frequency and damping ratio are
 * stored and clamped here, and Create converts the last two into the stiffness and damping Box2D
 * works with.
 */
#include "Runtime/Physics2D/SpringJoint2D.h"

#include <box2d/b2_distance_joint.h>

#include <cfloat>

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(SpringJoint2D)

SpringJoint2D::SpringJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

template <class TransferFunction>
void SpringJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_DampingRatio, "m_DampingRatio");
    transfer.Transfer(m_Frequency, "m_Frequency");
}

IMPLEMENT_TRANSFER_FUNCTIONS(SpringJoint2D)

void SpringJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_DampingRatio = 0.0f;
    m_Frequency = 1.0f;
}

void SpringJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Distance = ClampJoint2DValue(m_Distance, 0.005f, 1000000.0f);
    m_Frequency = ClampJoint2DValue(m_Frequency, 0.0f, 1000000.0f);
    m_DampingRatio = ClampJoint2DValue(m_DampingRatio, 0.0f, 1.0f);
}

// The library takes a stiffness and a damping; a frequency of 0 leaves the joint rigid.
void SpringJoint2D::Create()
{
    b2Body* own = nullptr;
    b2Body* connected = nullptr;
    if (!FindBodies(own, connected))
        return;
    b2DistanceJointDef def;
    WriteAnchors(def.localAnchorA, def.localAnchorB);
    def.length = m_Distance;
    // The bodies are passed because stiffness scales with their masses: at a frequency of 1, an
    // effective mass of 1 gives about 39.5 and a mass of 2 twice that.
    b2LinearStiffness(def.stiffness, def.damping, m_Frequency, m_DampingRatio, own, connected);
    // Without stiffness both limits equal the length, so a distance of 2 is held at 2; a spring
    // may stretch from 0 to FLT_MAX.
    def.minLength = def.stiffness > 0.0f ? 0.0f : m_Distance;
    def.maxLength = def.stiffness > 0.0f ? FLT_MAX : m_Distance;
    CreateJoint(def);
}
