#pragma once

#include "Runtime/Physics/Collider.h"

class Mesh;

// Collides with a mesh's triangles or with the convex hull of its vertices. An unscaled collider of an unchanged
// mesh shares the mesh's cooked kit mesh; a scaled or mirrored one cooks its own with the scale in the vertices.
class MeshCollider : public Collider
{
    DECLARE_OBJECT_CLASS(MeshCollider, Collider, 64)
    DECLARE_TRANSFER_FUNCTIONS()

    MeshCollider(MemLabelId label, ObjectCreationMode mode);
    ~MeshCollider() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override { Create(nullptr); }
    void Cleanup() override;
    void ReCreate() override;
    void TransformChanged(uint32_t mask) override;

    bool GetConvex() const { return m_Convex; }
    void SetConvex(bool convex);
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    void SetSmoothSphereCollisions(bool smooth);
    int GetSharedMeshID() const { return m_Mesh.GetInstanceID(); }
    void SetSharedMesh(int meshInstanceID);
    // Whether the shape uses the mesh's own kit mesh (else one this collider cooked and releases).
    bool UsesSharedMesh() const { return m_SharedMesh; }

private:
    void CreateShape(void* kitMesh, Rigidbody* ignoreRigidbody);
    void LinkToMesh(Mesh* mesh);
    void UnlinkFromMesh();
    void OnMeshDeleted();

    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;
    bool m_SharedMesh = false;
    PPtr<Mesh> m_Mesh;
    int32_t m_BuiltMesh = 0;
    int32_t m_LinkedMesh = 0;
};
