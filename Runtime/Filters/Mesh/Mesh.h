#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/NamedObject.h"
#include "Runtime/Filters/Mesh/MeshCollisionCache.h"
#include "Runtime/Filters/Mesh/MeshTypes.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Math/Matrix4x4.h"

class VBO;
struct ColorRGBA32;
struct ColorRGBAf;

// Told when a mesh's data changed (deleted false) or the mesh goes away (deleted true).
using MeshUserCallback = void (*)(void* userData, class Mesh& mesh, bool deleted);

// The engine's geometry asset: vertex data in channels and streams, a 16-bit index buffer cut into sub-meshes,
// bounds, skin and blend shapes, and the shared device buffer made from them on demand.
class Mesh : public NamedObject
{
    DECLARE_OBJECT_CLASS(Mesh, NamedObject, 43)

    static constexpr int kTypeTreeVersion = 8;
    static constexpr uint32_t kMaxVertexCount = 65536;

    Mesh(MemLabelId label, ObjectCreationMode mode);
    ~Mesh() override;

    DECLARE_TRANSFER_FUNCTIONS()

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    bool ReleaseMainThreadResources() override;
    bool IsSharedAssetData() const override { return true; }
    // Before destruction: the delete messages, the device buffer and the mesh id.
    void Cleanup();

    // Change notification.
    void AddMessageUser(Object& user);
    void RemoveMessageUser(Object& user);
    void AddUser(MeshUserCallback callback, void* userData);
    void RemoveUser(MeshUserCallback callback, void* userData);
    void SendMessageToUsers(const struct EngineMessage& message);
    void SetChannelsDirty(uint32_t channels, bool indicesChanged);
    // Blocks once on the fence of a pending device read of the CPU data.
    void WaitOnDeviceRead();
    void SetPendingDeviceRead(uint32_t fence);

    // Device buffer.
    VBO* GetSharedVBO(uint32_t channels);
    void UpdateVBO(uint32_t channels);
    void GetVertexBufferData(VertexBufferData& out, uint32_t channels);
    // Pointer to the first index, count and a mask with bit t for each topology t used.
    void GetIndexBufferData(const uint16_t*& indices, uint32_t& count, uint32_t& topologyMask) const;
    bool CopyToVBO(uint32_t channels, VBO& vbo);
    void UploadMeshData(bool markNoLongerReadable);
    void EnsureColorChannel(uint32_t channels);
    void SyncColorLayout();
    bool GetColorsInDeviceLayout() const { return m_ColorsInDeviceLayout; }
    // For copies of another mesh's colours as they are stored.
    void SetColorsInDeviceLayout(bool value) { m_ColorsInDeviceLayout = value; }
    void MarkDynamic() { m_Dynamic = true; }

    // Layout choice.
    const uint32_t* GetStreamsLayout() const;
    const ChannelFormatPair* GetChannelsLayout() const;
    // Returns the channels added.
    uint32_t FormatVertices(uint32_t vertexCount, uint32_t channels);
    uint32_t ResizeVertices(uint32_t vertexCount, uint32_t channels, const uint32_t* streams,
                            const ChannelFormatPair* formats);
    void InitChannelsToDefault(uint32_t first, uint32_t count, uint32_t channels);

    // Queries.
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    uint32_t GetVertexCount() const { return m_VertexData.GetVertexCount(); }
    uint32_t GetSubMeshCount() const { return uint32_t(m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(uint32_t index) const { return m_SubMeshes[index]; }
    const uint16_t* GetSubMeshIndexData(uint32_t index) const;
    uint32_t GetTotalIndexCount() const { return uint32_t(m_IndexBuffer.size() / 2); }
    uint32_t GetPrimitiveCount() const;
    const std::vector<uint8_t>& GetIndexBuffer() const { return m_IndexBuffer; }
    VertexData& GetVertexData() { return m_VertexData; }
    const VertexData& GetVertexData() const { return m_VertexData; }
    const AABB& GetBounds() const { return m_LocalAABB; }
    int32_t GetMeshID() const { return m_MeshID; }

    // Skin.
    const void* GetSkinInfluence(int bonesPerVertex);
    int32_t GetMaxBoneIndex();
    const std::vector<MinMaxAABB>& GetCachedBonesBounds();
    const std::vector<BoneInfluence>& GetSkin() const { return m_Skin; }
    const std::vector<Matrix4x4f>& GetBindposes() const { return m_BindPose; }
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }
    BlendShapeData& GetBlendShapeData() { return m_Shapes; }
    std::vector<uint32_t>& GetBoneNameHashes() { return m_BoneNameHashes; }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    void SetRootBoneNameHash(uint32_t hash) { m_RootBoneNameHash = hash; }

    // Bounds.
    void ComputeBounds();
    void ComputeSubMeshBounds(uint32_t index);
    void UpdateSubMeshVertexRange(uint32_t index);
    // For callers that set indices with kKnownRange: the vertex range and box they already know.
    void SetSubMeshRange(uint32_t index, uint32_t firstVertex, uint32_t vertexCount, const AABB& box)
    {
        m_SubMeshes[index].firstVertex = firstVertex;
        m_SubMeshes[index].vertexCount = vertexCount;
        m_SubMeshes[index].localAABB = box;
    }
    void RecalculateBounds();
    void SetBounds(const AABB& box);

    // Editing; every refusal logs its message and changes nothing.
    void SetVertices(const Vector3f* positions, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const float* tangents, uint32_t count);
    void SetUv(int set, const float* uvs, uint32_t count);
    void SetColors(const ColorRGBAf* colors, uint32_t count);
    void SetColors32(const ColorRGBA32* colors, uint32_t count);
    void GetVertices(Vector3f* out) const;
    void GetNormals(Vector3f* out) const;
    void GetUv(int set, float* out) const;
    void GetColors(ColorRGBAf* out) const;
    void GetColors32(ColorRGBA32* out) const;

    enum SubMeshIndexOptions : uint32_t
    {
        kIndices16Bit = 1,
        kRebuildCollision = 4,
        kOnlyResizeRange = 8,
        kWholeVertexRange = 16,
        kSkipBounds = 32,
        // The caller built the indices in range and sets the vertex range and bounds itself (SetSubMeshRange).
        kKnownRange = 64,
    };
    void SetSubMeshCount(uint32_t count, bool recomputeBounds);
    bool SetSubMeshIndices(const void* indices, uint32_t count, uint32_t submesh, int32_t topology, uint32_t options);
    bool SetTriangles(const int32_t* indices, uint32_t count, uint32_t submesh, int32_t topology = kTopologyTriangles);
    void ResizeSubMeshIndices(uint32_t submesh, uint32_t count, const void* indices, int32_t topology, uint32_t options);
    void GetTriangles(std::vector<int32_t>& out) const;
    void GetTrianglesOfSubMesh(std::vector<int32_t>& out, uint32_t submesh) const;
    void AppendTriangles(std::vector<int32_t>& out, uint32_t submesh) const;
    void GetIndices(std::vector<int32_t>& out, uint32_t submesh) const;

    void Clear(bool keepVertexLayout);
    void RecalculateNormals();
    bool SetBoneWeights(const BoneInfluence4* influences, uint32_t count);
    void SetBindposes(const Matrix4x4f* matrices, uint32_t count);
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);
    // A private copy for the owner (the mesh itself when it is already the owner's).
    static Mesh* Instantiate(Mesh* mesh, Object& owner);

    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    uint8_t GetStreamCompression() const { return m_StreamCompression; }
    void SetStreamCompression(uint8_t value) { m_StreamCompression = value; }
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    int32_t GetInstanceOwner() const { return m_InstanceOwner; }
    bool AreVerticesDirty() const { return m_VerticesDirty; }
    bool AreIndicesDirty() const { return m_IndicesDirty; }
    bool IsDynamic() const { return m_Dynamic; }
    bool CollisionNeedsRebuild() const { return m_CollisionCache.AreShapesDirty(); }
    // The physics shapes shared by the colliders of this mesh.
    MeshCollisionCache& GetCollisionCache() { return m_CollisionCache; }
    // The physics kit's meshes, built on first use (0 without a physics module or when it cannot build one).
    IPhysics::ShapeHandle GetSharedTriangleCollisionMesh() { return m_CollisionCache.GetTriangleShape(*this); }
    IPhysics::ShapeHandle GetSharedConvexCollisionMesh() { return m_CollisionCache.GetConvexShape(*this); }

    // The compressed form writes and reads these directly.
    std::vector<uint8_t>& GetIndexBufferForWrite() { return m_IndexBuffer; }
    std::vector<SubMesh>& GetSubMeshesForWrite() { return m_SubMeshes; }
    std::vector<BoneInfluence>& GetSkinForWrite() { return m_Skin; }
    std::vector<Matrix4x4f>& GetBindposesForWrite() { return m_BindPose; }

private:
    friend class MeshSerialization;
    void ClearSkinCaches();
    // The normal and tangent setters: remove on empty input, refuse a wrong length, else add and write.
    void SetDirectionChannel(int channel, const char* name, const void* data, uint32_t elementBytes, uint32_t count);
    void NotifyBounds();
    void NotifyUsers(bool deleted);
    bool IndexRangeInBuffer(const SubMesh& submesh) const;
    // Damaged data refused where it enters: what would make a later reader step outside an array.
    void CheckLoadedConsistency();

    VertexData m_VertexData;
    uint8_t m_MeshCompression = 0;
    uint8_t m_StreamCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    int32_t m_MeshID = 0;
    int32_t m_MeshUsageFlags = 0;
    std::vector<uint8_t> m_IndexBuffer;
    std::vector<SubMesh> m_SubMeshes;
    std::vector<Matrix4x4f> m_BindPose;
    BlendShapeData m_Shapes;
    std::vector<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash = 0;
    std::vector<MinMaxAABB> m_CachedBonesAABB;
    std::vector<BoneInfluence> m_Skin;
    std::vector<BoneInfluence2Cache> m_CachedSkin2;
    std::vector<int32_t> m_CachedSkin1;
    int32_t m_MaxBoneIndex = -1;
    AABB m_LocalAABB = AABB::zero;
    MeshCollisionCache m_CollisionCache;
    std::vector<Object*> m_MessageUsers;
    struct User
    {
        MeshUserCallback callback;
        void* userData;
    };
    std::vector<User> m_Users;
    uint32_t m_DeviceReadFence = 0;
    bool m_DeviceReadPending = false;
    int32_t m_InstanceOwner = 0;
    VBO* m_VBO = nullptr;
    uint32_t m_UploadedChannels = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    bool m_Dynamic = false;
    bool m_DeviceBufferFlag = false;
    bool m_ColorsInDeviceLayout = false;
};

// Extends each bone's box by the bind-posed positions of the vertices it influences (with blend shapes, by the
// two corners of each vertex's reach); influences past the bind poses are skipped.
void ComputeBoneBounds(const std::vector<Matrix4x4f>& bindPoses, const uint8_t* positions, uint32_t stride,
                       const BoneInfluence* skin, uint32_t vertexCount, const BlendShapeData& shapes,
                       std::vector<MinMaxAABB>& boxes);
