#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Renderer/Renderer.h"

class Mesh;
struct MessagePayload;
class ParticleBuffer;
class ParticleSystem;
struct BatchInstance;
struct ParticleRenderData;

// The renderer of the particle system on its game object: the drawing settings, the bounds the system hands
// it after each update, and the meshes of mesh particles. It joins the renderer scene once its system has
// reported bounds, and draws the system with the renderer-less child systems below it.
class ParticleSystemRenderer : public Renderer
{
    DECLARE_OBJECT_CLASS(ParticleSystemRenderer, Renderer, 199)
    DECLARE_TRANSFER_FUNCTIONS()

    enum RenderMode
    {
        kBillboard = 0,
        kStretched = 1,
        kHorizontalBillboard = 2,
        kVerticalBillboard = 3,
        kMesh = 4,
    };
    enum SortMode
    {
        kSortNone = 0,
        kSortByDistance = 1,
        kSortYoungestFirst = 2,
        kSortOldestFirst = 3,
    };
    static constexpr int kMeshSlots = 4;

    ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;
    // Registers the handler of "OnDidModifyMeshDelete".
    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void UpdateLocalAABB() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelMap& channels) override;
    void BecameVisible() override;
    void BecameInvisible() override;
    float GetSortingFudge() const override { return m_SortingFudge; }

    // Builds and draws the geometry of the system and its renderer-less children (count particles in all).
    // With out set the quads are only written there (208 bytes a particle); mesh particles always draw.
    void DrawParticles(ParticleSystem& system, const VertexChannelMap& channels, void* out, uint32_t count);
    static uint32_t CountParticlesInHierarchy(ParticleSystem& system, bool isRoot);
    // A run of particle renderers of one pass, from the draw batcher: chunks of at most 5333 particles.
    static void RenderBatch(BatchInstance* items, size_t count, const VertexChannelMap& channels);
    // The render mode as the draw batcher reads it (mesh particles are never batched).
    static int GetBatchRenderMode(const BaseRenderer& renderer);
    // Copies the usable meshes of the four slots, packed to the front.
    void UpdateCachedMeshes();
    // Slots whose mesh is still there.
    int GetCachedMeshCount() const;
    // A cached mesh is going: its slots forget it.
    void OnMeshDeleted(MessagePayload& payload);

    // The system's box in this renderer's space, from the end of its update.
    void SetBounds(const AABB& bounds);
    const AABB& GetLocalBounds() const { return m_LocalBounds; }
    // Widens (minimum, maximum) by the system's bounds and those of the child systems drawn with it: a child
    // with a renderer of its own is skipped, unless it is the root.
    void ComputeHierarchyBounds(ParticleSystem& system, Vector3f& minimum, Vector3f& maximum, bool isRoot);
    // Mesh particles keep a rotation axis, in this system and the children it draws.
    void EnsureAxisOfRotationInHierarchy(ParticleSystem& system);

    int32_t m_RenderMode = kBillboard;
    int32_t m_SortMode = kSortNone;
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0.0f;
    float m_VelocityScale = 0.0f;
    float m_LengthScale = 2.0f;
    float m_SortingFudge = 0.0f;
    float m_NormalDirection = 1.0f;
    PPtr<Mesh> m_Mesh[kMeshSlots];

    // A usable mesh of a slot: its triangle list and vertex channels, copied when the cache is built.
    struct CachedMesh
    {
        // Null once the mesh is deleted; the renderer is on its list of users while set.
        Mesh* mesh = nullptr;
        std::vector<uint16_t> indices;
        std::vector<Vector3f> positions;
        std::vector<Vector3f> normals;
        std::vector<float> tangents;
        std::vector<float> uvs;
        std::vector<ColorRGBA32> colors;
    };

private:
    void UnlinkCachedMeshes();
    static void RenderBatchRun(BatchInstance* items, size_t count, uint32_t total, const VertexChannelMap& channels);
    void DrawMeshParticles(ParticleSystem& system, const ParticleBuffer& particles, const ParticleRenderData& data,
                           const Matrix4x4f& simulation, const VertexChannelMap& channels);
    void GatherHierarchyParticles(uint32_t& count, ParticleBuffer& combined, ParticleRenderData& data,
                                  ParticleSystem& system, bool isRoot, bool copyAxis);

    AABB m_LocalBounds = AABB::zero;
    std::vector<CachedMesh> m_CachedMeshes;
};
