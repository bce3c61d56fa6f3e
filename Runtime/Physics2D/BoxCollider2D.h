#pragma once

#include "Runtime/Physics2D/Collider2D.h"

// A rectangle of a size about a centre, in the collider's space.
class BoxCollider2D : public Collider2D
{
    DECLARE_OBJECT_CLASS(BoxCollider2D, Collider2D, 61)
    DECLARE_TRANSFER_FUNCTIONS()

    BoxCollider2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    // Sizes the shape to the game object's renderer or mesh bounds; the object model runs it right after Reset
    // when the collider is added.
    void FitToBounds();
    void PostReset() override { FitToBounds(); }
    void CheckConsistency() override;
    void Create(const Rigidbody2D* ignoredRigidbody) override;

    const Vector2f& GetSize() const { return m_Size; }
    // Sizes at or below 0.0001 become 0.0001.
    void SetSize(const Vector2f& size);
    const Vector2f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center);

private:
    Vector2f m_Size{0, 0};
    Vector2f m_Center{0, 0};
};
