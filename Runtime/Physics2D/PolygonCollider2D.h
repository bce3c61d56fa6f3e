#pragma once

#include "Runtime/Physics2D/Collider2D.h"

class b2PolygonShape;

// Paths cut into convex pieces of at most 8 vertices under the odd winding rule, so overlapping paths make holes.
class PolygonColliderBase2D : public Collider2D
{
    DECLARE_OBJECT_CLASS(PolygonColliderBase2D, Collider2D, 69)

    PolygonColliderBase2D(MemLabelId label, ObjectCreationMode mode);

    void Create(const Rigidbody2D* ignoredRigidbody) override;
    virtual const std::vector<std::vector<Vector2f>>& GetPaths() const = 0;
    // The convex pieces of the paths mapped through the matrix; the shape error notes dropped pieces.
    std::vector<b2PolygonShape> DecomposePaths(const std::vector<std::vector<Vector2f>>& paths,
                                               const Matrix4x4f& shapeMatrix);
};

// The stored form of the paths: "m_Poly", a "Polygon2D" holding "m_Paths".
struct PolygonPaths2D
{
    std::vector<std::vector<Vector2f>> m_Paths;

    static const char* GetTypeString() { return "Polygon2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Paths, "m_Paths");
    }
};

class PolygonCollider2D : public PolygonColliderBase2D
{
    DECLARE_OBJECT_CLASS(PolygonCollider2D, PolygonColliderBase2D, 60)
    DECLARE_TRANSFER_FUNCTIONS()

    PolygonCollider2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    // Sizes the shape to the game object's renderer or mesh bounds; the object model runs it right after Reset
    // when the collider is added.
    void FitToBounds();
    void PostReset() override { FitToBounds(); }
    const std::vector<std::vector<Vector2f>>& GetPaths() const override { return m_Poly.m_Paths; }
    void SetPaths(std::vector<std::vector<Vector2f>> paths);
    // One path of n corners around the centre, the first straight up, clockwise.
    void MakeRegularPolygon(int n, const Vector2f& center, float rx, float ry);

private:
    PolygonPaths2D m_Poly;
};

// The mapped points of a path, welded; none when a point is not finite or lies beyond 1e6 units.
int TransformPathPoints(const std::vector<Vector2f>& path, const Matrix4x4f& m, std::vector<Vector2f>& out);
