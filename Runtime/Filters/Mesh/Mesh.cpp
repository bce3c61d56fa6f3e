/*
 * Keeps a mesh's CPU geometry, the data derived from it and its shared device buffer in step.
 * SetChannelsDirty flags what changed and tells the users; GetSharedVBO later finds the flags and
 * has UpdateVBO upload the stale part. Skin tables and bone boxes are built on first request and
 * stay until they are cleared. Resizing the vertex data and tearing the mesh down first wait for a
 * pending device read. UploadMeshData can release the CPU copies, after which drawing relies on
 * the device buffer already made.
 */
#include "Runtime/Filters/Mesh/Mesh.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/IndexFreeList.h"

IMPLEMENT_OBJECT_CLASS(Mesh)

namespace
{
// Lives for the whole process: meshes return their ids from their destructors, also at exit.
IndexFreeList& GetMeshIDs()
{
    static IndexFreeList* ids = new IndexFreeList();
    return *ids;
}

// The layout the device asks vertex colours in; the bytes are the same in both layouts, only the flag moves.
bool DeviceWantsColorLayout()
{
    return false;
}
} // namespace

Mesh::Mesh(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // A new mesh starts with one default sub-mesh, so sub-mesh 0 is a valid index before any
    // triangles are set.
    m_SubMeshes.resize(1);
}

Mesh::~Mesh()
{
    // Cleanup walks both user lists to announce the deletion, so they may be emptied only after
    // it.
    Cleanup();
    m_MessageUsers.clear();
    m_Users.clear();
}

bool Mesh::ReleaseMainThreadResources()
{
    Cleanup();
    return true;
}

void Mesh::Cleanup()
{
    // The wait comes before anything is torn down. The users are told next, while the device
    // buffer and the mesh id still exist for a receiver that looks at them.
    WaitOnDeviceRead();
    SendMessageToUsers(kOnDidModifyMeshDelete);
    NotifyUsers(true);
    m_CollisionCache.Release();
    if (m_VBO != nullptr)
    {
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteVBO(m_VBO);
        // The pointer and the id are reset once given back, so the destructor can run Cleanup
        // again after ReleaseMainThreadResources without releasing either twice.
        m_VBO = nullptr;
    }
    m_UploadedChannels = 0;
    if (m_MeshID != 0)
    {
        GetMeshIDs().Release(m_MeshID);
        m_MeshID = 0;
    }
}

void Mesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode & kDidLoadFromDisk) == 0)
        m_CollisionCache.MarkDirty();
    // Passing false does not make a mesh readable again; it only leaves the flag as it is. An
    // unreadable mesh takes the path that may free its CPU copies.
    UploadMeshData(!m_IsReadable);
    // Zero stands for no id, so a mesh that awakes again keeps the one it has.
    if (m_MeshID == 0)
        m_MeshID = GetMeshIDs().Allocate();
}

void Mesh::AddMessageUser(Object& user)
{
    // A user is linked at most once, so it gets each message once and a single removal unlinks it.
    if (std::find(m_MessageUsers.begin(), m_MessageUsers.end(), &user) == m_MessageUsers.end())
        m_MessageUsers.push_back(&user);
}

void Mesh::RemoveMessageUser(Object& user)
{
    m_MessageUsers.erase(std::remove(m_MessageUsers.begin(), m_MessageUsers.end(), &user), m_MessageUsers.end());
}

void Mesh::AddUser(MeshUserCallback callback, void* userData)
{
    // Unlike message users, the same pair may be added twice and is then called twice; RemoveUser
    // drops every match at once.
    m_Users.push_back(User{callback, userData});
}

void Mesh::RemoveUser(MeshUserCallback callback, void* userData)
{
    m_Users.erase(std::remove_if(m_Users.begin(), m_Users.end(),
                                 [&](const User& u) { return u.callback == callback && u.userData == userData; }),
                  m_Users.end());
}

void Mesh::SendMessageToUsers(const EngineMessage& message)
{
    // A receiver may unlink itself (or others) while it is told: walk a copy.
    const std::vector<Object*> users = m_MessageUsers;
    for (Object* user : users)
    {
        // The copy may still name a receiver that an earlier one unlinked, perhaps because it is
        // going away, so the live list decides who is told.
        if (std::find(m_MessageUsers.begin(), m_MessageUsers.end(), user) == m_MessageUsers.end())
            continue;
        MessagePayload payload = MessagePayload::ObjectOf(kClassID, this);
        SendEngineMessageToObject(user, message, payload);
    }
}

void Mesh::NotifyUsers(bool deleted)
{
    const std::vector<User> users = m_Users;
    for (const User& user : users)
        user.callback(user.userData, *this, deleted);
}

void Mesh::NotifyBounds()
{
    SendMessageToUsers(kOnDidModifyMeshBounds);
    NotifyUsers(false);
}

void Mesh::SetChannelsDirty(uint32_t channels, bool indicesChanged)
{
    if (channels != 0)
        m_VerticesDirty = true;
    if (indicesChanged)
        m_IndicesDirty = true;
    // The collision shapes and bone boxes derive from positions, so a change to normals, UVs or
    // colours alone leaves them in place. An index change drops both.
    if ((channels & kVertexChannelBitPosition) != 0 || indicesChanged)
    {
        m_CollisionCache.MarkDirty();
        // Swapping with a temporary frees the memory as well; the size mismatch then makes
        // GetCachedBonesBounds rebuild.
        std::vector<MinMaxAABB>().swap(m_CachedBonesAABB);
    }
    SendMessageToUsers(kOnDidModifyMesh);
}

void Mesh::WaitOnDeviceRead()
{
    if (!m_DeviceReadPending)
        return;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->WaitOnCPUFence(m_DeviceReadFence);
    m_DeviceReadPending = false;
}

void Mesh::SetPendingDeviceRead(uint32_t fence)
{
    m_DeviceReadFence = fence;
    m_DeviceReadPending = true;
}

const uint32_t* Mesh::GetStreamsLayout() const
{
    // The choice follows the current skin and blend shapes, so adding the first or removing the
    // last of them takes effect only at the next FormatVertices.
    return !m_Skin.empty() || !m_Shapes.channels.empty() ? kStreamSplitSkinned : kStreamSplitSingle;
}

const ChannelFormatPair* Mesh::GetChannelsLayout() const
{
    // Without half-float vertex support on the device the stream compression setting is ignored
    // and full formats are used.
    const int s = GetGraphicsCaps().hasVertexHalfFloat ? m_StreamCompression : 0;
    return s == 2 ? kVertexFormatsCompact : (s == 1 ? kVertexFormatsHalf : kVertexFormatsFull);
}

uint32_t Mesh::FormatVertices(uint32_t vertexCount, uint32_t channels)
{
    return ResizeVertices(vertexCount, channels, GetStreamsLayout(), GetChannelsLayout());
}

uint32_t Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channels, const uint32_t* streams,
                              const ChannelFormatPair* formats)
{
    // The result is the set of channels that were not there before, for the caller to fill: going
    // from mask 0011 to 0110 returns 0100. An unchanged layout returns 0 and neither waits nor
    // moves data.
    const uint32_t oldChannels = m_VertexData.GetChannelMask();
    if (vertexCount == m_VertexData.GetVertexCount() && channels == oldChannels &&
        m_VertexData.StreamsCompatible(streams) && m_VertexData.FormatsMatch(formats))
        return 0;
    WaitOnDeviceRead();
    m_VertexData.Resize(vertexCount, channels, streams, formats);
    // A skin, when present, holds one influence per vertex, so it follows the new count; added
    // vertices get a default influence.
    if (!m_Skin.empty())
        m_Skin.resize(vertexCount, BoneInfluence{});
    return m_VertexData.GetChannelMask() & ~oldChannels;
}

void Mesh::InitChannelsToDefault(uint32_t first, uint32_t count, uint32_t channels)
{
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        // Requested channels the layout lacks are skipped. The range first to first + count must
        // lie within the vertex count, as it is not checked here.
        if ((channels & (1u << c)) == 0 || !m_VertexData.HasChannel(c))
            continue;
        uint8_t* base = m_VertexData.GetChannelPointer(c);
        const uint32_t stride = m_VertexData.GetChannelStride(c);
        const ChannelInfo& info = m_VertexData.GetChannel(c);
        const uint32_t bytes = uint32_t(GetChannelFormatSize(info.format)) * info.dimension;
        const uint8_t* uv0 = m_VertexData.GetChannelPointer(kVertexChannelTexCoord0);
        // A new second UV set starts as a copy of the first. Raw bytes can be copied only when
        // both sets store the same format; otherwise the second set starts at zero.
        const bool copyUV0 = c == kVertexChannelTexCoord1 && uv0 != nullptr &&
                             m_VertexData.GetChannel(kVertexChannelTexCoord0).format == info.format;
        for (uint32_t v = first; v < first + count; ++v)
        {
            uint8_t* p = base + size_t(v) * stride;
            // Every byte 0xFF makes a byte colour opaque white, so a mesh without colours of its
            // own is not darkened when they are multiplied in.
            if (c == kVertexChannelColor)
                std::memset(p, 0xFF, bytes);
            else if (copyUV0)
                std::memcpy(p, uv0 + size_t(v) * m_VertexData.GetChannelStride(kVertexChannelTexCoord0), bytes);
            else
                std::memset(p, 0, bytes);
        }
    }
}

const uint16_t* Mesh::GetSubMeshIndexData(uint32_t index) const
{
    // Null also covers a mesh whose CPU indices were released. Only the start of the range is
    // checked here; IndexRangeInBuffer checks its end too.
    if (m_IndexBuffer.empty() || index >= m_SubMeshes.size() || m_SubMeshes[index].firstByte >= m_IndexBuffer.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[index].firstByte);
}

bool Mesh::IndexRangeInBuffer(const SubMesh& submesh) const
{
    // The sum is taken in 64 bits because 32 would wrap: firstByte 4 with 0x7FFFFFFE indices ends
    // at 0x100000000, which would become 0 and pass. Odd offsets are refused since the indices are
    // read as 16-bit values.
    return submesh.indexCount != 0 && submesh.firstByte % 2 == 0 &&
           uint64_t(submesh.firstByte) + uint64_t(submesh.indexCount) * 2 <= m_IndexBuffer.size();
}

uint32_t Mesh::GetPrimitiveCount() const
{
    uint32_t total = 0;
    for (const SubMesh& s : m_SubMeshes)
    {
        // Incomplete primitives are dropped, and a quad counts as two triangles: 9 quad indices
        // give 9 / 4 * 2 = 4. The strip cases test n first because the unsigned subtraction would
        // wrap on a too short strip.
        const uint32_t n = s.indexCount;
        switch (s.topology)
        {
        case kTopologyTriangles: total += n / 3; break;
        case kTopologyTriangleStrip: total += n >= 2 ? n - 2 : 0; break;
        case kTopologyQuads: total += n / 4 * 2; break;
        case kTopologyLines: total += n / 2; break;
        case kTopologyLineStrip: total += n >= 1 ? n - 1 : 0; break;
        case kTopologyPoints: total += n; break;
        default: break;
        }
    }
    return total;
}

void Mesh::ComputeBounds()
{
    MinMaxAABB box;
    const uint32_t count = m_VertexData.GetVertexCount();
    const uint8_t* positions = m_VertexData.GetChannelPointer(kVertexChannelVertex);
    const uint32_t stride = m_VertexData.GetChannelStride(kVertexChannelVertex);
    if (positions != nullptr)
    {
        for (uint32_t v = 0; v < count; ++v)
        {
            Vector3f p;
            std::memcpy(&p, positions + size_t(v) * stride, sizeof(p));
            box.Encapsulate(p);
        }
        // Each blend shape vertex widens the box by its base position plus its full offset, one
        // shape at a time; sums of several shapes are not covered.
        for (const BlendShapeVertex& shape : m_Shapes.vertices)
        {
            if (shape.index >= count)
                continue;
            Vector3f p;
            std::memcpy(&p, positions + size_t(shape.index) * stride, sizeof(p));
            box.Encapsulate(p + shape.vertex);
        }
    }
    // The mesh box takes in all vertices, even those no index uses, while the sub-mesh boxes below
    // cover only the indexed base positions.
    m_LocalAABB = count != 0 && positions != nullptr ? AABB(box.GetCenter(), box.GetExtent()) : AABB::zero;
    for (uint32_t i = 0; i < m_SubMeshes.size(); ++i)
        ComputeSubMeshBounds(i);
}

void Mesh::ComputeSubMeshBounds(uint32_t index)
{
    SubMesh& submesh = m_SubMeshes[index];
    const uint8_t* positions = m_VertexData.GetChannelPointer(kVertexChannelVertex);
    if (!IndexRangeInBuffer(submesh) || positions == nullptr)
    {
        submesh.localAABB = AABB::zero;
        return;
    }
    const uint32_t stride = m_VertexData.GetChannelStride(kVertexChannelVertex);
    const uint32_t count = m_VertexData.GetVertexCount();
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + submesh.firstByte);
    MinMaxAABB box;
    // Indices past the vertex count are skipped, so a sub-mesh can end up with no usable vertex.
    // The box was then never extended and has no meaningful centre, hence the zero box.
    bool any = false;
    for (uint32_t i = 0; i < submesh.indexCount; ++i)
    {
        if (indices[i] >= count)
            continue;
        Vector3f p;
        std::memcpy(&p, positions + size_t(indices[i]) * stride, sizeof(p));
        box.Encapsulate(p);
        any = true;
    }
    submesh.localAABB = any ? AABB(box.GetCenter(), box.GetExtent()) : AABB::zero;
}

void Mesh::UpdateSubMeshVertexRange(uint32_t index)
{
    SubMesh& submesh = m_SubMeshes[index];
    if (!IndexRangeInBuffer(submesh))
    {
        submesh.firstVertex = 0;
        submesh.vertexCount = 0;
        return;
    }
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + submesh.firstByte);
    // Indices 7, 4, 9 give firstVertex 4 and vertexCount 6, counting the unused vertices in
    // between. IndexRangeInBuffer has ruled out an empty range, so largest is never below
    // smallest.
    uint32_t smallest = 0xFFFF, largest = 0;
    for (uint32_t i = 0; i < submesh.indexCount; ++i)
    {
        smallest = std::min<uint32_t>(smallest, indices[i]);
        largest = std::max<uint32_t>(largest, indices[i]);
    }
    submesh.firstVertex = smallest;
    submesh.vertexCount = largest - smallest + 1;
}

void Mesh::RecalculateBounds()
{
    ComputeBounds();
    NotifyBounds();
}

void Mesh::SetBounds(const AABB& box)
{
    // Only the whole mesh's box is replaced; the sub-mesh boxes stay, and the next ComputeBounds
    // overwrites this one.
    m_LocalAABB = box;
    NotifyBounds();
}

void Mesh::ClearSkinCaches()
{
    // The skin getters test only whether a cache is filled, not whether it still matches, so this
    // must run whenever the skin changes. For the bone index, -1 means not yet computed.
    std::vector<MinMaxAABB>().swap(m_CachedBonesAABB);
    std::vector<BoneInfluence2Cache>().swap(m_CachedSkin2);
    std::vector<int32_t>().swap(m_CachedSkin1);
    m_MaxBoneIndex = -1;
}

int32_t Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndex == -1)
    {
        // Starting at 0 means a mesh without skin reports 0 and negative bone indices are ignored.
        int32_t largest = 0;
        for (const BoneInfluence& influence : m_Skin)
            for (int32_t bone : influence.boneIndex)
                largest = std::max(largest, bone);
        m_MaxBoneIndex = largest;
    }
    return m_MaxBoneIndex;
}

const void* Mesh::GetSkinInfluence(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    // The element type behind the returned pointer depends on the argument: BoneInfluence for 4,
    // BoneInfluence2Cache for 2, a bare int32_t bone index for 1. The arrays stay owned by the
    // mesh, and clearing the caches or resizing the skin invalidates them.
    switch (bonesPerVertex)
    {
    case 4:
        return m_Skin.data();
    case 2:
        if (m_CachedSkin2.empty())
        {
            m_CachedSkin2.resize(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
            {
                const BoneInfluence& in = m_Skin[v];
                // The first two weights are rescaled to sum to 1 again, since dropping the others
                // would shrink the vertex towards the origin: 0.5 and 0.3 become 0.625 and 0.375.
                // They are taken in stored order, with no search for the largest.
                const float s = 1.0f / (in.weight[0] + in.weight[1]);
                m_CachedSkin2[v] = BoneInfluence2Cache{{in.weight[0] * s, in.weight[1] * s},
                                                       {in.boneIndex[0], in.boneIndex[1]}};
            }
        }
        return m_CachedSkin2.data();
    case 1:
        if (m_CachedSkin1.empty())
        {
            m_CachedSkin1.resize(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
                m_CachedSkin1[v] = m_Skin[v].boneIndex[0];
        }
        return m_CachedSkin1.data();
    default:
        return nullptr;
    }
}

const std::vector<MinMaxAABB>& Mesh::GetCachedBonesBounds()
{
    // The cache counts as current when it has one box per bind pose. Replacing poses by the same
    // number of others is not noticed here and needs ClearSkinCaches.
    if (m_CachedBonesAABB.size() == m_BindPose.size())
        return m_CachedBonesAABB;
    m_CachedBonesAABB.assign(m_BindPose.size(), MinMaxAABB());
    const uint8_t* positions = m_VertexData.GetChannelPointer(kVertexChannelVertex);
    if (positions == nullptr)
        return m_CachedBonesAABB;
    // The smaller count keeps the loop inside both arrays; with an empty skin it is 0 and the
    // boxes stay unextended.
    const uint32_t count = std::min<uint32_t>(m_VertexData.GetVertexCount(), uint32_t(m_Skin.size()));
    ComputeBoneBounds(m_BindPose, positions, m_VertexData.GetChannelStride(kVertexChannelVertex), m_Skin.data(), count,
                      m_Shapes, m_CachedBonesAABB);
    return m_CachedBonesAABB;
}

void ComputeBoneBounds(const std::vector<Matrix4x4f>& bindPoses, const uint8_t* positions, uint32_t stride,
                       const BoneInfluence* skin, uint32_t vertexCount, const BlendShapeData& shapes,
                       std::vector<MinMaxAABB>& boxes)
{
    // These hold each vertex's reach over all blend shapes, taken per axis: a base x of 1 with
    // offsets +2 and -3 gives lo -2 and hi 3.
    std::vector<Vector3f> lo(vertexCount), hi(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        std::memcpy(&lo[v], positions + size_t(v) * stride, sizeof(Vector3f));
        hi[v] = lo[v];
    }
    for (const BlendShapeVertex& shape : shapes.vertices)
    {
        if (shape.index >= vertexCount)
            continue;
        Vector3f base;
        std::memcpy(&base, positions + size_t(shape.index) * stride, sizeof(base));
        const Vector3f target = base + shape.vertex;
        lo[shape.index] = Min(lo[shape.index], target);
        hi[shape.index] = Max(hi[shape.index], target);
    }
    const bool moved = !shapes.vertices.empty();
    for (uint32_t v = 0; v < vertexCount; ++v)
        for (int i = 0; i < 4; ++i)
        {
            const BoneInfluence& influence = skin[v];
            const int32_t bone = influence.boneIndex[i];
            // Written as a negated comparison so that a NaN weight is skipped as well as zero and
            // negative ones.
            if (!(influence.weight[i] > 0.0f) || bone < 0 || size_t(bone) >= bindPoses.size() ||
                size_t(bone) >= boxes.size())
                continue;
            // The bind pose takes the point into the bone's own space, so the box can later be
            // moved with the bone. Without blend shapes lo equals hi and one point is enough.
            boxes[size_t(bone)].Encapsulate(bindPoses[size_t(bone)].MultiplyPoint3(lo[v]));
            if (moved)
                boxes[size_t(bone)].Encapsulate(bindPoses[size_t(bone)].MultiplyPoint3(hi[v]));
        }
}

VBO* Mesh::GetSharedVBO(uint32_t channels)
{
    const uint32_t wanted = channels != 0 ? channels : kVertexChannelBitPosition;
    // The CPU vertices of such a mesh may already be released, so the existing buffer is returned
    // even if flags are dirty or channels are missing; an update would have nothing to upload
    // from.
    if (!m_IsReadable && !m_KeepVertices && m_VBO != nullptr)
        return m_VBO;
    // A lost dynamic buffer has no usable contents, so the vertices count as changed and are
    // uploaded again.
    if (m_Dynamic && m_VBO != nullptr && m_VBO->IsVertexBufferLost())
        m_VerticesDirty = true;
    if ((m_UploadedChannels & wanted) != wanted || m_VerticesDirty || m_IndicesDirty)
        UpdateVBO(wanted);
    return m_VBO;
}

void Mesh::UpdateVBO(uint32_t channels)
{
    GfxDevice* device = GetGfxDevicePtr();
    // Without indices there is nothing to draw, so the device buffer goes away and GetSharedVBO
    // returns null.
    if (m_IndexBuffer.empty())
    {
        if (m_VBO != nullptr && device != nullptr)
            device->DeleteVBO(m_VBO);
        m_VBO = nullptr;
        return;
    }
    if (device == nullptr)
        return;
    if (m_VBO == nullptr)
        m_VBO = device->CreateVBO();
    if (m_VBO == nullptr)
        return;
    // Channels asked for earlier stay recorded: 0011 uploaded and 0100 requested gives 0111.
    // Otherwise callers alternating between two masks would cause an upload each time.
    const uint32_t all = channels | m_UploadedChannels;
    if (m_VerticesDirty || (channels & ~m_UploadedChannels) != 0)
    {
        if (m_Dynamic)
            m_VBO->SetVertexStreamMode(0, VBO::kStreamModeDynamic);
        VertexBufferData data;
        GetVertexBufferData(data, all);
        m_VBO->UpdateVertexData(data);
    }
    if (m_IndicesDirty)
    {
        if (m_Dynamic)
            m_VBO->SetIndicesDynamic(true);
        const uint16_t* indices = nullptr;
        uint32_t count = 0, topologies = 0;
        GetIndexBufferData(indices, count, topologies);
        m_VBO->UpdateIndexData(indices, int(count));
    }
    // The flags are cleared only after the uploads. The returns above for a missing device or
    // buffer leave them set, so a later call tries again.
    m_VerticesDirty = false;
    m_IndicesDirty = false;
    m_UploadedChannels = all;
}

void Mesh::EnsureColorChannel(uint32_t channels)
{
    if (m_VertexData.GetDataPtr() == nullptr || (channels & kVertexChannelBitColor) == 0 ||
        m_VertexData.HasChannel(kVertexChannelColor))
        return;
    // Adding the channel may move the vertex data, so pointers into it taken before this call are
    // no longer valid.
    FormatVertices(m_VertexData.GetVertexCount(), m_VertexData.GetChannelMask() | kVertexChannelBitColor);
    InitChannelsToDefault(0, m_VertexData.GetVertexCount(), kVertexChannelBitColor);
}

void Mesh::GetVertexBufferData(VertexBufferData& out, uint32_t channels)
{
    // This must come before the layout and data pointer are read, because it can lay the vertex
    // data out anew.
    EnsureColorChannel(channels);
    std::memcpy(out.channels, m_VertexData.GetChannels(), sizeof(out.channels));
    std::memcpy(out.streams, m_VertexData.GetStreams(), sizeof(out.streams));
    // The buffer is the mesh's own memory, not a copy, and holds only until the vertex data is
    // next resized or released.
    out.buffer = m_VertexData.GetDataPtr();
    out.bufferSize = m_VertexData.GetDataSize();
    out.vertexCount = m_VertexData.GetVertexCount();
    // The device reads the first set for a missing second one.
    if (out.channels[kVertexChannelTexCoord1].dimension == 0 && out.channels[kVertexChannelTexCoord0].dimension != 0)
    {
        // Both sets now point at the same bytes. Only the copies in out are changed, so the mesh
        // itself still reports no second set.
        out.channels[kVertexChannelTexCoord1] = out.channels[kVertexChannelTexCoord0];
        out.streams[out.channels[kVertexChannelTexCoord0].stream].channelMask |= kVertexChannelBitUV1;
    }
}

void Mesh::GetIndexBufferData(const uint16_t*& indices, uint32_t& count, uint32_t& topologyMask) const
{
    indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    count = uint32_t(m_IndexBuffer.size() / 2);
    topologyMask = 0;
    for (const SubMesh& s : m_SubMeshes)
        if (s.topology >= 0 && s.topology < 32)
            topologyMask |= 1u << s.topology;
}

bool Mesh::CopyToVBO(uint32_t channels, VBO& vbo)
{
    if (m_IndexBuffer.empty())
        return false;
    VertexBufferData data;
    // The dirty flags and uploaded channels are left alone here, since they describe the mesh's
    // own buffer and not the one passed in.
    GetVertexBufferData(data, channels);
    vbo.UpdateVertexData(data);
    const uint16_t* indices = nullptr;
    uint32_t count = 0, topologies = 0;
    GetIndexBufferData(indices, count, topologies);
    vbo.UpdateIndexData(indices, int(count));
    return true;
}

void Mesh::SyncColorLayout()
{
    const bool wanted = DeviceWantsColorLayout();
    if (m_ColorsInDeviceLayout != wanted)
        m_ColorsInDeviceLayout = wanted;
}

void Mesh::UploadMeshData(bool markNoLongerReadable)
{
    if (markNoLongerReadable)
        m_IsReadable = false;
    ClearSkinCaches();
    // Count and channels stay the same, but the layout is chosen again, as the skin, the blend
    // shapes or the compression setting may call for another one by now.
    FormatVertices(m_VertexData.GetVertexCount(), m_VertexData.GetChannelMask());
    SyncColorLayout();
    // Skinned meshes stop here with their CPU data kept, since skinning reads it. The dirty flags
    // stay set, so GetSharedVBO can still upload on request.
    if (!m_Skin.empty())
        return;
    if (m_IsReadable)
    {
        UpdateVBO(m_VertexData.GetChannelMask());
        return;
    }
    // Colours are added up front when the vertices may be released, because the channel cannot be
    // built afterwards from data that is gone.
    UpdateVBO(m_VertexData.GetChannelMask() | (m_KeepVertices ? 0u : kVertexChannelBitColor));
    if (m_VBO == nullptr)
        return;
    if (!m_KeepVertices && !m_VBO->NeedsSourceVertices())
    {
        m_VertexData.Deallocate();
        m_VBO->SourceVerticesReleased();
    }
    // UpdateVBO deletes the device buffer when it finds no indices, so a mesh that keeps neither
    // copy depends on the early return in GetSharedVBO to hold on to it.
    if (!m_KeepIndices && !m_VBO->NeedsSourceIndices())
        std::vector<uint8_t>().swap(m_IndexBuffer);
}
