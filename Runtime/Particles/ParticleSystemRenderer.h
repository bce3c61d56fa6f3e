#pragma once

#include <cstdint>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Renderer/Renderer.h"

class Mesh;
class ParticleSystem;

// The renderer of the particle system on its game object: the drawing settings, and the bounds the system
// hands it after each update. Its geometry is drawn by the particle geometry code; until that exists it stays
// out of the renderer scene and draws nothing.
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

    void Reset() override;
    void CheckConsistency() override;
    void UpdateLocalAABB() override;
    void Render(int subsetIndex, const VertexChannelMap& channels) override;
    float GetSortingFudge() const override { return m_SortingFudge; }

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

private:
    AABB m_LocalBounds = AABB::zero;
};
