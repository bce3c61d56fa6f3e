#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Math/AABB.h"

class GPUSkinningInfo;
class Mesh;
class VBO;
struct MessagePayload;
struct SkinMeshInfo;
struct SkinningJobData;

// Draws a mesh deformed by bones and blend shapes from a vertex buffer of its own, which the once-per-frame
// skinning pass (or the draw itself, when that pass did not reach it) fills.
class SkinnedMeshRenderer : public Renderer
{
    DECLARE_OBJECT_CLASS(SkinnedMeshRenderer, Renderer, 137)
    DECLARE_TRANSFER_FUNCTIONS()

    // Bits of a skin preparation.
    enum PrepareFlags : uint32_t
    {
        kKeepVertexBuffer = 1,
        kIntoSkinnedBuffer = 2,
        kRootTranslationOnly = 4,
        kAllowGPU = 8,
    };

    SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelMap& channels) override;

    Mesh* GetMesh() const;
    void SetMesh(int meshInstanceID);
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void UpdateCachedMesh();
    Transform& GetActualRootBone();
    void SetRootBone(int transformInstanceID) { m_RootBone.SetInstanceID(transformInstanceID); }
    void SetBones(const std::vector<int32_t>& transformInstanceIDs);
    int GetBoneCount() const { return int(m_Bones.size()); }
    void SetQuality(int bonesPerVertex) { m_Quality = bonesPerVertex; }
    void SetUpdateWhenOffscreen(bool value) { m_UpdateWhenOffscreen = value; }

    float GetBlendShapeWeight(uint32_t index) const;
    void SetBlendShapeWeight(uint32_t index, float value);
    const std::vector<float>& GetBlendShapeWeights() const { return m_BlendShapeWeights; }

    AABB GetLocalAABB();
    void SetLocalAABB(const AABB& box);
    bool IsAABBDirty() const { return m_DirtyAABB; }

    // Writes the current deformed mesh, in the renderer's own frame, into the target.
    void BakeMesh(Mesh& target);

    // Skinning.
    bool GetBoneWorldMatrices(Matrix4x4f* out, int count);
    bool CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* out, int count);
    // Fills the record of the job that turns the animator's evaluated pose into the count skinning matrices at
    // out; false (the record untouched) when the matrices must come from bone matrices instead.
    bool FillAnimatorPoseRecord(const Matrix4x4f& root, Matrix4x4f* out, int count, SkinningJobData& record);
    bool CalculateRootSpaceBonePoses(const Matrix4x4f& root, Matrix4x4f* out, int count);
    // With a pose record, matrices an animator pose gives are left to the record's job (its pose stays null
    // otherwise); without one they are computed here.
    bool PrepareSkin(uint32_t channels, uint32_t flags, SkinMeshInfo& job, SkinningJobData* poseRecord = nullptr);
    bool PrepareSkinJob(uint32_t channels, uint32_t flags, SkinMeshInfo& job, SkinningJobData* poseRecord = nullptr);
    void SubmitSkinJob(SkinMeshInfo& job, bool lastGpuJob, uint32_t fence, uint32_t flags);
    bool SkinImmediately(uint32_t channels);
    // Without bones of its own, a mesh with bind poses takes them from the Animator on its object or the nearest
    // ancestor (through the animation interface): its skeleton nodes found by the mesh's bone name hashes.
    void BindAnimatorSkeleton();
    void ClearAnimatorBinding();
    bool HasAnimatorBinding() const { return !m_BoneIndexCache.empty(); }

    // The skinned cloth that drives this renderer, by instance ID (0 for none); the cloth sets and clears it.
    int GetClothInstanceID() const { return m_ClothInstanceID; }
    void SetClothInstanceID(int instanceID) { m_ClothInstanceID = instanceID; }
    // While playing, a cloth takes the skinned vertices and gives back the simulated ones.
    bool IsDrivenByCloth() const;
    // Hands the job's skinned vertices to the cloth.
    void UpdateClothFromSkin(const SkinMeshInfo& job);
    // Copies the CPU buffer the cloth wrote into the vertex buffer.
    void UploadSkinnedBuffer();

    bool IsInVisibleList() const { return m_InVisibleList; }
    VBO* GetVertexBuffer() const { return m_VertexBuffer; }
    uint32_t GetChannelsInBuffer() const { return m_ChannelsInBuffer; }

    // The visible, enabled renderers on active game objects, in the order they became so.
    static const std::vector<SkinnedMeshRenderer*>& GetVisibleList();

private:
    static void OnAnimatorEvent(void* userData, Object* sender, int eventKind);
    bool UsesAnimatorBones() const;
    void OnBecameVisible();
    void OnBecameInvisible();
    void OnMeshDeleted();
    void OnMeshChanged() { m_MeshChanged = true; }
    void UpdateVisibleListMembership(bool activeInHierarchy);
    bool PrepareVertexBuffer(bool skin, bool blend, bool gpu, uint32_t flags);
    bool CalculateAnimatedBounds(MinMaxAABB& out);
    bool CalculateBoundsFromBonePoses(const Matrix4x4f* matrices, int count, MinMaxAABB& out);
    int GetBonesPerVertex() const;

    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    std::vector<PPtr<Transform>> m_Bones;
    PPtr<Transform> m_RootBone;
    uint32_t m_BlendShapeChannelCount = 0;
    std::vector<float> m_BlendShapeWeights;
    AABB m_AABB = AABB::zero;
    int32_t m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    bool m_DirtyAABB = true;
    bool m_Visible = false;
    bool m_InVisibleList = false;
    bool m_MeshChanged = false;
    bool m_SkinNow = false;
    VBO* m_VertexBuffer = nullptr;
    std::vector<uint8_t> m_SkinnedBuffer;
    uint32_t m_ChannelsInBuffer = 0;
    GPUSkinningInfo* m_GPUSkinningInfo = nullptr;
    int m_ClothInstanceID = 0;
    std::vector<uint16_t> m_BoneIndexCache;
    Object* m_CachedAnimator = nullptr;
};

// The once-per-frame pass over the visible skinned renderers: prepares every job and runs them inside one
// device skinning bracket. The player loop runs it for frames that render.
void UpdateSkinnedMeshes();
// The pass of the renderers that cloths drive: skins them into their CPU buffers and hands those to the cloths.
// The cloth pass runs it before its cloth step and, after the step, uploads the list's buffers.
void UpdateSkinnedMeshesForCloth(std::vector<SkinnedMeshRenderer*>& renderers);
void UploadSkinnedClothBuffers(const std::vector<SkinnedMeshRenderer*>& renderers);
