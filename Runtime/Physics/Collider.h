#pragma once

#include <cstdint>

#include "Runtime/Core/Component.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Physics/PhysicsRecords.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class PhysicMaterial;
class PhysicsCCDSkeleton;
class PhysicsShape;
struct PhysicsShapeDesc;
class Rigidbody;
class Transform;

// A game object's collision shape in the kit: on the actor of the nearest active rigid body up the hierarchy, or
// on a static actor of its own. Each concrete class describes its shape; this base decides when it exists, where
// it sits and what layer, trigger flag and material it has. Main thread.
class Collider : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(Collider, Orrin::Component, 56)
    DECLARE_TRANSFER_FUNCTIONS()

    Collider(MemLabelId label, ObjectCreationMode mode);
    ~Collider() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void StoreMessageMask(uint32_t mask) override { SupportedMessagesChanged(mask); }
    virtual void SupportedMessagesChanged(uint32_t mask);

    virtual void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }
    virtual bool SupportsMaterial() const { return true; }
    // Whether m_Material is stored: a collider may keep a material it refuses to be given through scripts.
    virtual bool SerializesMaterial() const { return SupportsMaterial(); }
    virtual void SetIsTrigger(bool trigger);
    bool GetIsTrigger() const { return m_IsTrigger; }
    virtual AABB GetBounds();
    // Builds the shape, leaving out a rigid body that is going.
    virtual void Create(Rigidbody* ignoreRigidbody) = 0;
    virtual void ScaleChanged() = 0;
    virtual void Cleanup();
    virtual void ReCreate();
    virtual bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& matrix);
    virtual void TransformChanged(uint32_t mask);
    virtual void FetchPoseFromTransform();
    // The inner mesh a continuous-collision body sweeps for this shape, at scale times its size; none here.
    virtual PhysicsCCDSkeleton* CreateCCDSkeleton(float /*scale*/) { return nullptr; }

    void FinalizeCreate(PhysicsShapeDesc& desc, bool applyMaterial, Rigidbody* ignoreRigidbody);
    Rigidbody* FindNewAttachedRigidbody(Rigidbody* ignoreRigidbody);
    Rigidbody* GetAttachedRigidbody() const;
    int GetMaterialInstanceID() const { return m_Material.GetInstanceID(); }
    PhysicMaterial* GetMaterial() const;
    void SetMaterial(int materialInstanceID);
    int GetMaterialIndex() const;
    void RecomputeRigidbodyMass();
    // A new skeleton for the shape after a change of size, when its body collides continuously.
    void UpdateCCDSkeleton();
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
    PhysicsShape* CreateIfNeeded();
    void RecreateWithoutRigidbody(Rigidbody* rigidbody);
    bool GetRelativePoseWithCenter(Transform& transform, Transform& parent, const Vector3f& center, Matrix4x4f& matrix);
    void FetchPoseFromTransformWithCenter(const Vector3f& center);

    PhysicsShape* GetShape() const { return m_Shape; }

protected:
    // A skeleton of the closed mesh: 3 floats a vertex, 3 indices a triangle.
    static PhysicsCCDSkeleton* MakeCCDSkeleton(const float* points, uint32_t vertexCount, const uint32_t* triangles,
                                               uint32_t triangleCount);
    // A pose whose elements that vary are all finite; else logs and answers false.
    static bool CheckFinite(const Matrix4x4f& matrix);
    // The shape's local pose on the rigid body, and the mass update a transform change needs.
    void TransformChangedWithPose(uint32_t mask, bool (Collider::*relative)(Transform&, Transform&, Matrix4x4f&));
    // The shape follows its transform: its local pose on the rigid body, or its static actor's pose; with
    // recomputeMass the body's mass follows a moved or scaled child shape.
    void FollowTransform(uint32_t mask, bool (Collider::*relative)(Transform&, Transform&, Matrix4x4f&),
                         bool recomputeMass);
    void LayerChanged();
    void ForceRecreate();

    PhysicsShape* m_Shape = nullptr;
    PPtr<PhysicMaterial> m_Material;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
};

// The kit pose of a matrix's rotation and translation.
struct PhysicsPose;
PhysicsPose PoseFromMatrix(const Matrix4x4f& matrix);
PhysicsPose PoseFrom(const Vector3f& position, const Quaternionf& rotation);
