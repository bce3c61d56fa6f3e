/*
 * Stores the friction and bounciness of a 2D material: Reset gives the defaults, Transfer reads or
 * writes the values and CheckConsistency limits them.
 */
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

#include <algorithm>

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(PhysicsMaterial2D)

PhysicsMaterial2D::PhysicsMaterial2D(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

template <class TransferFunction>
void PhysicsMaterial2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(friction, "friction");
    transfer.Transfer(bounciness, "bounciness");
}

IMPLEMENT_TRANSFER_FUNCTIONS(PhysicsMaterial2D)

void PhysicsMaterial2D::Reset()
{
    Super::Reset();
    friction = 0.4f;
    bounciness = 0.0f;
}

void PhysicsMaterial2D::CheckConsistency()
{
    Super::CheckConsistency();
    // Neither value may be negative, since two frictions are multiplied under a square root; a
    // stored -1 becomes 0.
    friction = std::clamp(friction, 0.0f, 100000.0f);
    bounciness = std::clamp(bounciness, 0.0f, 100000.0f);
}
