#pragma once

#include "Runtime/Physics2D/Collider2D.h"

// An open line through points; each segment is a two-sided edge, so it is hit from either side.
class EdgeCollider2D : public Collider2D
{
    DECLARE_OBJECT_CLASS(EdgeCollider2D, Collider2D, 68)
    DECLARE_TRANSFER_FUNCTIONS()

    EdgeCollider2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    // Sizes the shape to the game object's renderer or mesh bounds; the object model runs it right after Reset
    // when the collider is added.
    void FitToBounds();
    void PostReset() override { FitToBounds(); }
    void Create(const Rigidbody2D* ignoredRigidbody) override;

    // False, changing nothing, for fewer than two points.
    bool SetPoints(const Vector2f* points, int count);
    const std::vector<Vector2f>& GetPoints() const { return m_Points; }

private:
    std::vector<Vector2f> m_Points;
};
