#pragma once

#include "Runtime/Physics2D/Collider2D.h"

// A circle whose radius follows the larger of the transform's x and y scale.
class CircleCollider2D : public Collider2D
{
    DECLARE_OBJECT_CLASS(CircleCollider2D, Collider2D, 58)
    DECLARE_TRANSFER_FUNCTIONS()

    CircleCollider2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    // Sizes the shape to the game object's renderer or mesh bounds; the object model runs it right after Reset
    // when the collider is added.
    void FitToBounds();
    void PostReset() override { FitToBounds(); }
    void CheckConsistency() override;
    void Create(const Rigidbody2D* ignoredRigidbody) override;

    float m_Radius = 0.5f;
    Vector2f m_Center{0, 0};
};
