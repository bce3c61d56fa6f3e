#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class AABB;
class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;
class PhysicsMaterial2D;
class Rigidbody2D;

// The base of the 2D collider shapes: it owns their fixtures, which live on the body of the nearest active
// rigid body at or above the collider, or on the ground body, with the collider's placement and scale baked into
// the vertices. Rebuilt when the transform, trigger flag, shape or owner changes. Main thread.
class Collider2D : public Behaviour
{
    DECLARE_OBJECT_CLASS(Collider2D, Behaviour, 53)
    DECLARE_TRANSFER_FUNCTIONS()

    enum ShapeError
    {
        kShapeBuilt = 0,
        kShapeUnusable = 1,
        kShapePiecesDropped = 2,
    };

    Collider2D(MemLabelId label, ObjectCreationMode mode);
    ~Collider2D() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Builds the fixtures of the shape, never on the ignored rigid body.
    virtual void Create(const Rigidbody2D* ignoredRigidbody) = 0;

    b2Body* FindAttachedBody(Matrix4x4f& shapeMatrix, const Rigidbody2D* ignoredRigidbody);
    // The game object's local bounds from its renderer or mesh; false without a game object or bounds.
    bool GetLocalBounds(AABB& bounds) const;
    // One fixture from the definition's shape, or one per listed shape.
    void CreateFixtures(b2FixtureDef& def, b2Body* body, const std::vector<const b2Shape*>* shapes);
    void DestroyFixtures(bool keepContacts);
    void RecreateFixtures(bool keepContacts, const Rigidbody2D* ignoredRigidbody);

    Rigidbody2D* GetAttachedRigidbody() const;
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    void SetMaterial(PhysicsMaterial2D* material);
    bool OverlapPoint(const Vector2f& point) const;
    // The z of the transform's world position.
    float GetDepth() const;

    const std::vector<b2Fixture*>& GetFixtures() const { return m_Fixtures; }
    int GetShapeError() const { return m_ShapeError; }

protected:
    void OnTransformChanged(MessagePayload& payload);
    void OnLayersChanged();

    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger = false;
    int32_t m_ShapeError = 0;
    std::vector<b2Fixture*> m_Fixtures;
};

// A local point through the shape matrix (x, y only).
Vector2f MapShapePoint(const Matrix4x4f& m, const Vector2f& p);
