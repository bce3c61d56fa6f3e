#pragma once

#include "Runtime/Physics/Joint.h"

namespace Orrin
{
// Holds its body where it was against the connected body, or the world.
class FixedJoint : public Joint
{
    DECLARE_OBJECT_CLASS(FixedJoint, Joint, 138)
    DECLARE_TRANSFER_FUNCTIONS()

    FixedJoint(MemLabelId label, ObjectCreationMode mode);

    void Create() override;
    void UpdateFrames(int flags) override;
    void SetEnableCollision(bool enable) override;
};
} // namespace Orrin
