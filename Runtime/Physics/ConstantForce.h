#pragma once

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// Pushes its game object's rigid body with fixed forces and torques on every fixed step, before the behaviours'
// own FixedUpdate.
class ConstantForce : public Behaviour
{
    DECLARE_OBJECT_CLASS(ConstantForce, Behaviour, 75)
    DECLARE_TRANSFER_FUNCTIONS()

    ConstantForce(MemLabelId label, ObjectCreationMode mode);
    ~ConstantForce() override;

    void Reset() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    Vector3f force{0, 0, 0};
    Vector3f relativeForce{0, 0, 0};
    Vector3f torque{0, 0, 0};
    Vector3f relativeTorque{0, 0, 0};

private:
    BehaviourListNode m_FixedNode;
};
