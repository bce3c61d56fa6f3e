#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector3.h"

class PhysicMaterial;
class PhysicsHeightField;
struct PhysicsHeightFieldDesc;
class TerrainCollider;
class TerrainData;
class TerrainRenderer;
class VBO;

// A node of the heightmap's list of the colliders built on it; the node lives in the collider.
struct HeightmapColliderLink
{
    HeightmapColliderLink* previous = nullptr;
    HeightmapColliderLink* next = nullptr;
    TerrainCollider* collider = nullptr;

    bool IsLinked() const { return previous != nullptr; }
};

// What a patch's vertex buffer draws: the parameters of its draw call.
struct PatchDrawParams
{
    uint32_t firstIndexByte = 0;
    uint32_t indexCount = 0;
    int32_t topology = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

// The 16-bit height samples of a terrain asset and what derives from them: world heights and normals, the
// per-patch error and height range of every level of detail, the 17 x 17 vertex patches, and the physics kit's
// height field. Sample (x, z) is element x * m_Height + z; 32766 is the full height m_Scale.y.
class Heightmap
{
public:
    static constexpr int kPatchSize = 17;
    static constexpr int kPatchVertexCount = kPatchSize * kPatchSize;

    explicit Heightmap(TerrainData* owner);
    virtual ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    static const char* GetTypeString() { return "Heightmap"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    TerrainData* GetOwner() const { return m_Owner; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetLevels() const { return m_Levels; }
    const Vector3f& GetScale() const { return m_Scale; }
    void SetScale(const Vector3f& scale) { m_Scale = scale; }
    const std::vector<int16_t>& GetHeights() const { return m_Heights; }
    const std::vector<float>& GetPrecomputedError() const { return m_PrecomputedError; }
    std::vector<float>& GetPrecomputedError() { return m_PrecomputedError; }
    const std::vector<float>& GetMinMaxPatchHeights() const { return m_MinMaxPatchHeights; }
    int GetDefaultPhysicMaterialID() const { return m_DefaultPhysicMaterial.GetInstanceID(); }
    void SetDefaultPhysicMaterialID(int instanceID) { m_DefaultPhysicMaterial.SetInstanceID(instanceID); }

    // New samples (width x height of them, width and height at least 16 * 2^levels + 1) with every patch's
    // error and height range computed; false, changing nothing, when the sizes do not fit.
    bool SetHeights(int width, int height, int levels, const std::vector<int16_t>& heights);
    // A block of samples (width x height of them, x-major like the map's, from sample (x, z)) written with their
    // patches' errors left to ApplyDelayedHeightmapModification: every patch the block touches is marked for
    // RecomputeInvalidPatches. The physics height field follows at once and the users hear of new heights. False,
    // changing nothing, when the block does not lie inside the map.
    bool SetHeightsDelayLOD(int x, int z, int width, int height, const std::vector<int16_t>& heights);
    // The most levels a map of these sample counts holds: the largest L with 16 * 2^L + 1 samples along both.
    static int LevelsForSize(int width, int height);
    // The sizes agree with each other and the tables: what every patch read relies on. An empty map (no
    // samples) is valid and draws nothing.
    bool IsConsistent() const;
    bool IsEmpty() const { return m_Heights.empty(); }
    // After a read: a map whose sizes do not agree is reported against the owner and emptied.
    void RefuseIfInconsistent();

    // Heights in world units above the terrain's origin.
    float GetHeight(int x, int z) const;
    float GetInterpolatedHeight(float u, float v) const;
    Vector3f GetInterpolatedNormal(float u, float v) const;
    Vector3f GetSize() const;
    Vector3f CalculateNormalSobel(int x, int z) const;
    Vector3f CalculateNormalSobelRespectingNeighbors(int x, int z, const TerrainRenderer* renderer) const;
    float GetHeightRespectingNeighbors(int x, int z, const TerrainRenderer* renderer) const;

    // Patches: level 0 the finest, level m_Levels the single root.
    int GetPatchCount() const;
    int GetPatchIndex(int x, int y, int level) const;
    float GetPatchError(int x, int y, int level) const;
    AABB GetPatchBounds(int x, int y, int level) const;
    void GetPatchHeights(int x, int y, int level, float* values) const;
    static float InterpolatePatchHeight(const float* values, float s, float t);
    float ComputeMaximumHeightError(int x, int y, int level) const;
    void ComputePatchMinMax(int x, int y, int level);
    // Every patch whose error is +infinity gets its error and height range; their indices in out.
    void RecomputeInvalidPatches(std::vector<int>& out);
    // Marks every patch of every level for RecomputeInvalidPatches.
    void InvalidateAllPatches();

    // The patch's 289 vertices (position, normal, first uv; 32 bytes a vertex) into the buffer.
    void UpdatePatchMesh(VBO& vbo, PatchDrawParams& params, AABB& bounds, int x, int y, int level, int edgeMask,
                         const TerrainRenderer* renderer) const;
    // The shared strip of the edge mask as the buffer's indices.
    void UpdatePatchIndices(VBO& vbo, PatchDrawParams& params, int x, int y, int level, int edgeMask) const;
    void FillPatchVertices(Vector3f* positions, Vector3f* normals, float* uvs, int stride, int x, int y, int level,
                           const TerrainRenderer* renderer) const;

    // Physics.
    PhysicMaterial* GetDefaultPhysicMaterial() const;
    int GetMaterialIndex() const;
    // The descriptor's samples go into `samples`, which must outlive the descriptor's use.
    void BuildHeightFieldDesc(PhysicsHeightFieldDesc& desc, std::vector<uint32_t>& samples) const;
    void CreateNx();
    void UpdateNx();
    PhysicsHeightField* GetNxHeightField();
    PhysicsHeightField* GetExistingNxHeightField() const { return m_HeightField; }
    void CleanupNx();
    void RecreateColliders();
    void LinkCollider(HeightmapColliderLink& link);
    static void UnlinkCollider(HeightmapColliderLink& link);
    bool HasColliders() const { return m_Colliders.next != &m_Colliders; }

private:
    int Sample(int x, int z) const { return m_Heights[size_t(x) * size_t(m_Height) + size_t(z)]; }

    TerrainData* m_Owner;
    std::vector<int16_t> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    // Sentinel of the circular collider list.
    HeightmapColliderLink m_Colliders;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Levels = 0;
    Vector3f m_Scale{1.0f, 1.0f, 1.0f};
    PPtr<PhysicMaterial> m_DefaultPhysicMaterial;
    PhysicsHeightField* m_HeightField = nullptr;
};
