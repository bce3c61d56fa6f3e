#pragma once

#include "Runtime/Core/NamedObject.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// The friction and bounciness of 2D colliders. Two fixtures mix as the square root of their frictions' product
// and the larger bounciness.
class PhysicsMaterial2D : public NamedObject
{
    DECLARE_OBJECT_CLASS(PhysicsMaterial2D, NamedObject, 62)
    DECLARE_TRANSFER_FUNCTIONS()

    PhysicsMaterial2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    float friction = 0.4f;
    float bounciness = 0.0f;
};
