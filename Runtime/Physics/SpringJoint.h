/*
 * Declares a distance joint component whose spring, damper and distance setters store values
 * without touching a joint that exists; Create reads them when it fills its descriptor.
 */
#pragma once

#include "Runtime/Physics/Joint.h"

namespace Orrin
{
// Keeps the distance between the two anchors within a range, pulling it back with a spring.
class SpringJoint : public Joint
{
    DECLARE_OBJECT_CLASS(SpringJoint, Joint, 145)
    DECLARE_TRANSFER_FUNCTIONS()

    SpringJoint(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void Create() override;
    void UpdateFrames(int flags) override;
    void SetEnableCollision(bool enable) override;

    float GetSpring() const { return m_Spring; }
    void SetSpring(float spring) { m_Spring = spring; }
    float GetDamper() const { return m_Damper; }
    void SetDamper(float damper) { m_Damper = damper; }
    float GetMinDistance() const { return m_MinDistance; }
    // No check against the maximum here, as Create sorts the two before use.
    void SetMinDistance(float distance) { m_MinDistance = distance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance) { m_MaxDistance = distance; }

private:
    // These defaults match what Reset writes, so change both together.
    float m_Spring = 2.0f;
    float m_Damper = 0.2f;
    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.5f;
};
} // namespace Orrin
