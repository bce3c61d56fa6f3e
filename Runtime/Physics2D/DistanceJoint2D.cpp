/*
 * Builds a library distance joint from the serialized length and mode, on top of the anchors and
 * bodies the base class handles.
 */
#include "Runtime/Physics2D/DistanceJoint2D.h"

#include <box2d/b2_distance_joint.h>

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(DistanceJoint2D)

DistanceJoint2D::DistanceJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

template <class TransferFunction>
void DistanceJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_MaxDistanceOnly, "m_MaxDistanceOnly");
    // Pads after the bool so that whatever a subclass or the stream holds next starts aligned.
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(DistanceJoint2D)

void DistanceJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_MaxDistanceOnly = false;
}

void DistanceJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    // Keeps the length above zero, as a distance joint needs.
    m_Distance = ClampJoint2DValue(m_Distance, 0.005f, 1000000.0f);
}

// The library has no rope joint: "at most this far" is a distance joint free between 0 and the distance.
void DistanceJoint2D::Create()
{
    if (!CanCreate())
        return;
    b2DistanceJointDef def;
    WriteAnchors(def.localAnchorA, def.localAnchorB);
    def.length = m_Distance;
    // A distance of 3 gives a range of 3 to 3, a rigid rod, or 0 to 3, a rope.
    def.minLength = m_MaxDistanceOnly ? 0.0f : m_Distance;
    def.maxLength = m_Distance;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    CreateJoint(def);
}
