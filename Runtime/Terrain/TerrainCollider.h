#pragma once

#include <vector>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Terrain/Heightmap.h"

class PhysicsShape;
class TerrainData;

// The collider of a terrain: a height-field shape over the terrain asset's heightmap at the game object's
// position (terrains ignore rotation and scale), and, when asked to, one static capsule per tree whose prefab
// carries a capsule collider.
class TerrainCollider : public Collider
{
    DECLARE_OBJECT_CLASS(TerrainCollider, Collider, 154)
    DECLARE_TRANSFER_FUNCTIONS()

    TerrainCollider(MemLabelId label, ObjectCreationMode mode);
    ~TerrainCollider() override;

    static void InitializeClass();

    bool SupportsMaterial() const override { return false; }
    bool SerializesMaterial() const override { return true; }
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override {}
    void Cleanup() override;
    void TransformChanged(uint32_t mask) override;
    void FetchPoseFromTransform() override;

    // Rebuilds the shapes when the reference changes.
    void SetTerrainData(int terrainDataID);
    int GetTerrainDataID() const { return m_TerrainData.GetInstanceID(); }
    TerrainData* GetTerrainData() const;
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    const std::vector<PhysicsShape*>& GetTreeShapes() const { return m_TreeShapes; }
    const Vector3f& GetInverseSize() const { return m_InverseSize; }
    bool IsLinkedToHeightmap() const { return m_HeightmapLink.IsLinked(); }

private:
    void OnTerrainChanged(MessagePayload& payload);
    void CreateTreeColliders();
    void ReleaseTreeActors();

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders = true;
    HeightmapColliderLink m_HeightmapLink;
    std::vector<PhysicsShape*> m_TreeShapes;
    Vector3f m_InverseSize{1, 1, 1};
};
