/*
 * Implements the editing side of Mesh: writing and reading vertex channels, replacing index lists,
 * recomputing normals, setting the skin, clearing and copying. Channel data is converted between
 * tightly packed caller arrays and the strided vertex buffer, and indices are stored as 16-bit
 * values in one byte buffer that the submeshes divide into consecutive ranges. The setters check
 * their input before changing the channel or index data, then wait for the device to finish
 * reading, reformat or resize, write, and finally mark the mesh dirty or notify its users.
 * Pointers into a buffer have to be fetched after the call that may reallocate it.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/TriangleStrip.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// The %s takes the script property's name, such as uv2, so the error points at the assignment that
// failed.
const char* const kOutOfBoundsFormat =
    "Mesh.%s is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.";

// Writes count elements of elementBytes each through the channel's stride.
void WriteChannel(VertexData& data, int channel, const void* source, uint32_t elementBytes, uint32_t count)
{
    uint8_t* destination = data.GetChannelPointer(channel);
    // An absent channel makes the write do nothing, so callers add the channel through
    // FormatVertices first.
    if (destination == nullptr)
        return;
    const uint32_t stride = data.GetChannelStride(channel);
    const uint8_t* from = static_cast<const uint8_t*>(source);
    for (uint32_t v = 0; v < count; ++v)
        std::memcpy(destination + size_t(v) * stride, from + size_t(v) * elementBytes, elementBytes);
}

// Reverse of WriteChannel: it packs the channel tightly into out, which must have room for vertex
// count times elementBytes. An absent channel leaves out untouched, and the stored format is not
// examined, so elementBytes has to fit it.
void ReadChannel(const VertexData& data, int channel, void* out, uint32_t elementBytes)
{
    const uint8_t* source = data.GetChannelPointer(channel);
    if (source == nullptr)
        return;
    const uint32_t stride = data.GetChannelStride(channel);
    uint8_t* to = static_cast<uint8_t*>(out);
    for (uint32_t v = 0; v < data.GetVertexCount(); ++v)
        std::memcpy(to + size_t(v) * elementBytes, source + size_t(v) * stride, elementBytes);
}

// Gives each vertex the normalized sum of the normals of the triangles that use it. The face
// normals are added at full length, and a cross product is twice as long as its triangle's area,
// so large triangles weigh more than small ones.
void CalculateNormals(const uint8_t* positions, uint32_t positionStride, const std::vector<int32_t>& triangles,
                      uint32_t vertexCount, uint8_t* normals, uint32_t normalStride)
{
    std::vector<Vector3f> sums(vertexCount, Vector3f(0, 0, 0));
    auto position = [&](int32_t i) {
        Vector3f p;
        // Copied bytewise because a position inside a strided buffer need not be aligned for a
        // Vector3f.
        std::memcpy(&p, positions + size_t(i) * positionStride, sizeof(p));
        return p;
    };
    // A trailing incomplete triangle is ignored: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const int32_t i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        // A bad index would read past the positions and write past sums. The unsigned cast also
        // catches negative values.
        if (uint32_t(i0) >= vertexCount || uint32_t(i1) >= vertexCount || uint32_t(i2) >= vertexCount)
            continue;
        const Vector3f p0 = position(i0);
        // The order of the corners decides the side: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1), and
        // swapping the last two gives (0,0,-1).
        const Vector3f n = Cross(position(i1) - p0, position(i2) - p0);
        sums[size_t(i0)] += n;
        sums[size_t(i1)] += n;
        sums[size_t(i2)] += n;
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        Vector3f n = sums[v];
        // A vertex used by no triangle, or whose face normals cancel out, keeps a zero normal
        // instead of causing a division by zero.
        const float s = Dot(n, n);
        if (s != 0.0f)
            n = n * (1.0f / std::sqrt(s));
        std::memcpy(normals + size_t(v) * normalStride, &n, sizeof(n));
    }
}
} // namespace

// Replaces the positions and, when the count differs, resizes every channel with them. All
// refusals come first, so a rejected call leaves the mesh untouched. A mesh with stream
// compression is skipped without a message.
void Mesh::SetVertices(const Vector3f* positions, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    // Indices are stored in 16 bits, so the vertex count must stay bounded. A count equal to the
    // limit is refused as well.
    if (count >= kMaxVertexCount)
    {
        ErrorString("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
        return;
    }
    const uint32_t oldCount = m_VertexData.GetVertexCount();
    // Shrinking may not orphan an index. Going from 4 vertices to 3 fails if index 3 is still
    // used, since 3 >= 3. The buffer is counted in bytes, hence the division by 2.
    if (count < oldCount)
    {
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
        for (size_t i = 0; i < m_IndexBuffer.size() / 2; ++i)
            if (indices[i] >= count)
            {
                ErrorString("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                            "referenced by the triangles array.");
                return;
            }
    }
    // The wait comes before the buffer is reallocated or overwritten, and after the checks, so a
    // refused call does not stall.
    WaitOnDeviceRead();
    if (count != oldCount)
    {
        // The remaining channels are noted before reformatting so that the added vertices get
        // defaults in them. Growing from 4 to 6 vertices initializes 2 entries starting at vertex
        // 4; the positions are left out because they are written below.
        const uint32_t others = m_VertexData.GetChannelMask() & ~kVertexChannelBitPosition;
        FormatVertices(count, m_VertexData.GetChannelMask() | kVertexChannelBitPosition);
        if (oldCount != 0 && count > oldCount && others != 0)
            InitChannelsToDefault(oldCount, count - oldCount, others);
    }
    // Setting zero vertices on a mesh that has no data takes no part in the resize above, so the
    // position layout is established here.
    if (m_VertexData.GetDataPtr() == nullptr && count == 0)
        FormatVertices(0, m_VertexData.GetChannelMask() | kVertexChannelBitPosition);
    // A null pointer with a positive count only sizes the mesh and writes no positions.
    if (positions != nullptr)
        WriteChannel(m_VertexData, kVertexChannelVertex, positions, sizeof(Vector3f), count);
    SetChannelsDirty(kVertexChannelBitPosition, false);
    // Bounds follow a change of count only. After moving vertices without changing their number,
    // the caller has to ask for RecalculateBounds.
    if (count != oldCount)
    {
        ComputeBounds();
        NotifyBounds();
    }
}

// The common pattern of the channel setters: remove on empty input, refuse a wrong length, else add and write.
static bool PrepareChannel(Mesh& mesh, int channel, const char* name, const void* data, uint32_t count, bool& removed)
{
    // There are three outcomes. True means the channel exists in the expected format and the
    // caller writes it. False with removed set means the channel was dropped, which the caller
    // still has to announce. False without removed means nothing is to be written or announced.
    removed = false;
    VertexData& vertices = mesh.GetVertexData();
    if (count == 0 || data == nullptr)
    {
        mesh.WaitOnDeviceRead();
        // Clears just this channel's bit: mask 1011 in binary with channel 1 becomes 1001. The
        // vertex count and the other channels are kept.
        mesh.FormatVertices(vertices.GetVertexCount(), vertices.GetChannelMask() & ~(1u << channel));
        removed = true;
        return false;
    }
    // Channels share one vertex count, so a shorter or longer array cannot be stored. Only
    // SetVertices changes that count.
    if (count != vertices.GetVertexCount())
    {
        ErrorString(FormatToString(kOutOfBoundsFormat, name));
        return false;
    }
    mesh.WaitOnDeviceRead();
    mesh.FormatVertices(vertices.GetVertexCount(), vertices.GetChannelMask() | (1u << channel));
    // A mesh that streams halves or bytes cannot take floats in place; it is written only in the full format.
    return vertices.GetChannel(channel).format == (channel == kVertexChannelColor ? kChannelFormatColor : kChannelFormatFloat);
}

void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    SetDirectionChannel(kVertexChannelNormal, "normals", normals, sizeof(Vector3f), count);
}

void Mesh::SetTangents(const float* tangents, uint32_t count)
{
    // count is the number of vertices, each with four floats, not the number of floats.
    SetDirectionChannel(kVertexChannelTangent, "tangents", tangents, 4 * sizeof(float), count);
}

void Mesh::SetDirectionChannel(int channel, const char* name, const void* data, uint32_t elementBytes, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    bool removed;
    // A removed channel is a change too and reaches the notification below; only a refused write
    // returns early.
    if (PrepareChannel(*this, channel, name, data, count, removed))
        WriteChannel(m_VertexData, channel, data, elementBytes, count);
    else if (!removed)
        return;
    m_VerticesDirty = true;
    SendMessageToUsers(kOnDidModifyMesh);
}

void Mesh::SetUv(int set, const float* uvs, uint32_t count)
{
    // Any set other than 0 or 1 is ignored without a message.
    if (m_StreamCompression != 0 || (set != 0 && set != 1))
        return;
    const int channel = set == 0 ? kVertexChannelTexCoord0 : kVertexChannelTexCoord1;
    bool removed;
    if (PrepareChannel(*this, channel, set == 0 ? "uv" : "uv2", uvs, count, removed))
        WriteChannel(m_VertexData, channel, uvs, 2 * sizeof(float), count);
    else if (!removed)
        return;
    SetChannelsDirty(1u << channel, false);
}

void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    bool removed;
    if (PrepareChannel(*this, kVertexChannelColor, "colors", colors, count, removed))
    {
        // The bytes are stored without conversion, one ColorRGBA32 per vertex.
        WriteChannel(m_VertexData, kVertexChannelColor, colors, sizeof(ColorRGBA32), count);
        SyncColorLayout();
    }
    else if (!removed)
        return;
    m_VerticesDirty = true;
    SendMessageToUsers(kOnDidModifyMesh);
}

void Mesh::SetColors(const ColorRGBAf* colors, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    // Empty input goes straight to SetColors32, which removes the channel.
    if (colors == nullptr || count == 0)
    {
        SetColors32(nullptr, 0);
        return;
    }
    // Colours are kept as four bytes per vertex, so float input loses precision here, and
    // GetColors returns the rounded values rather than the ones passed in.
    std::vector<ColorRGBA32> converted(count);
    for (uint32_t i = 0; i < count; ++i)
        converted[i] = ConvertToColorRGBA32(colors[i]);
    SetColors32(converted.data(), count);
}

// out must have room for one entry per vertex; the same holds for the getters below.
void Mesh::GetVertices(Vector3f* out) const
{
    ReadChannel(m_VertexData, kVertexChannelVertex, out, sizeof(Vector3f));
}

void Mesh::GetNormals(Vector3f* out) const
{
    ReadChannel(m_VertexData, kVertexChannelNormal, out, sizeof(Vector3f));
}

void Mesh::GetUv(int set, float* out) const
{
    // Any set other than 0 reads the second coordinate channel.
    ReadChannel(m_VertexData, set == 0 ? kVertexChannelTexCoord0 : kVertexChannelTexCoord1, out, 2 * sizeof(float));
}

void Mesh::GetColors32(ColorRGBA32* out) const
{
    ReadChannel(m_VertexData, kVertexChannelColor, out, sizeof(ColorRGBA32));
}

void Mesh::GetColors(ColorRGBAf* out) const
{
    std::vector<ColorRGBA32> colors(m_VertexData.GetVertexCount());
    // Returns with out untouched when there are no colours, so callers that need defined contents
    // test the channel first.
    if (colors.empty() || !m_VertexData.HasChannel(kVertexChannelColor))
        return;
    GetColors32(colors.data());
    for (size_t i = 0; i < colors.size(); ++i)
        out[i] = ConvertToColorRGBAf(colors[i]);
}

void Mesh::SetSubMeshCount(uint32_t count, bool recomputeBounds)
{
    const uint32_t current = uint32_t(m_SubMeshes.size());
    if (count == current)
        return;
    WaitOnDeviceRead();
    // The last submesh takes the whole index buffer with it.
    if (count == 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
        return;
    }
    if (count < current)
    {
        // Ranges lie one after another, so cutting at the start of the first dropped submesh
        // removes the rest. With 6, 3 and 3 indices the submeshes start at bytes 0, 12 and 18, and
        // keeping one leaves 12 bytes. The minimum stops a start beyond the buffer from enlarging
        // it.
        m_IndexBuffer.resize(std::min<size_t>(m_SubMeshes[count].firstByte, m_IndexBuffer.size()));
        m_SubMeshes.resize(count);
        return;
    }
    SubMesh added;
    // Added submeshes are empty and all start at the end of the buffer, which keeps the ranges
    // consecutive.
    added.firstByte = uint32_t(m_IndexBuffer.size());
    m_SubMeshes.resize(count, added);
    if (recomputeBounds)
    {
        ComputeBounds();
        NotifyBounds();
    }
}

// Replaces one submesh's indices, or merely resizes its range, as the options direct. Every check
// runs before the first change, so false means that the mesh is as it was.
bool Mesh::SetSubMeshIndices(const void* indices, uint32_t count, uint32_t submesh, int32_t topology, uint32_t options)
{
    const bool onlyResize = (options & kOnlyResizeRange) != 0;
    if (indices == nullptr && count != 0 && !onlyResize)
    {
        ErrorString("failed setting triangles. triangles is NULL");
        return false;
    }
    if (submesh >= m_SubMeshes.size())
    {
        ErrorString("Failed setting triangles. Submesh index is out of bounds.");
        return false;
    }
    // Seven indices are refused, six accepted. Other topologies have no such check on their count.
    if (topology == kTopologyTriangles && count % 3 != 0)
    {
        ErrorString("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    // With kKnownRange the caller vouches for the indices: they are not checked here, and unless
    // kWholeVertexRange is given, the submesh's vertex range and bounds are left alone too.
    const bool knownRange = (options & kKnownRange) != 0;
    if (!onlyResize && !knownRange)
    {
        const uint32_t vertexCount = m_VertexData.GetVertexCount();
        for (uint32_t i = 0; i < count; ++i)
        {
            // The source is read as 16 or 32 bits according to the options. A negative 32-bit
            // index wraps to a large unsigned value and fails the test below, -1 becoming
            // 4294967295.
            const uint32_t index = (options & kIndices16Bit) != 0 ? static_cast<const uint16_t*>(indices)[i]
                                                                  : uint32_t(static_cast<const int32_t*>(indices)[i]);
            if (index >= vertexCount)
            {
                ErrorString("Failed setting triangles. Some indices are referencing out of bounds vertices.");
                return false;
            }
        }
    }
    WaitOnDeviceRead();
    ResizeSubMeshIndices(submesh, count, indices, topology, options);
    SubMesh& target = m_SubMeshes[submesh];
    // Takes all vertices and the mesh's own bounds instead of deriving them from the indices.
    if ((options & kWholeVertexRange) != 0)
    {
        target.firstVertex = 0;
        target.vertexCount = m_VertexData.GetVertexCount();
        target.localAABB = m_LocalAABB;
    }
    else if (!knownRange)
    {
        UpdateSubMeshVertexRange(submesh);
        if ((options & kSkipBounds) == 0)
        {
            ComputeSubMeshBounds(submesh);
            NotifyBounds();
        }
    }
    // The collision shapes are only marked here, not cooked again.
    if ((options & kRebuildCollision) != 0)
        m_CollisionCache.MarkDirty();
    // No vertex channel changed, hence the mask 0; the second argument reports the indices.
    SetChannelsDirty(0, true);
    return true;
}

// Takes 32-bit indices and leaves every check and the bounds update switched on.
bool Mesh::SetTriangles(const int32_t* indices, uint32_t count, uint32_t submesh, int32_t topology)
{
    return SetSubMeshIndices(indices, count, submesh, topology, kRebuildCollision);
}

void Mesh::ResizeSubMeshIndices(uint32_t submesh, uint32_t count, const void* indices, int32_t topology,
                                uint32_t options)
{
    // Resizes one range inside the shared buffer and moves the later ones along. If submesh 0
    // shrinks from 6 indices to 3, 6 bytes are erased and submesh 1 moves from byte 12 to byte 6.
    SubMesh& target = m_SubMeshes[submesh];
    // Start and old length are clamped to the buffer, so a range that reaches past its end cannot
    // produce an invalid iterator.
    const size_t first = std::min<size_t>(target.firstByte, m_IndexBuffer.size());
    const size_t oldBytes = std::min<size_t>(size_t(target.indexCount) * 2, m_IndexBuffer.size() - first);
    const size_t newBytes = size_t(count) * 2;
    if (newBytes <= oldBytes)
        m_IndexBuffer.erase(m_IndexBuffer.begin() + ptrdiff_t(first), m_IndexBuffer.begin() + ptrdiff_t(first + oldBytes - newBytes));
    else
        m_IndexBuffer.insert(m_IndexBuffer.begin() + ptrdiff_t(first + oldBytes), newBytes - oldBytes, uint8_t(0));
    target.indexCount = count;
    target.topology = topology;
    // Each start is derived from the submesh before it, so the loop has to run upwards.
    for (size_t k = submesh + 1; k < m_SubMeshes.size(); ++k)
        m_SubMeshes[k].firstByte = m_SubMeshes[k - 1].firstByte + 2 * m_SubMeshes[k - 1].indexCount;
    if ((options & kOnlyResizeRange) != 0 || count == 0)
        return;
    // Fetched only now, because the insert above may have reallocated the buffer.
    uint16_t* out = reinterpret_cast<uint16_t*>(m_IndexBuffer.data() + first);
    // 16-bit input is copied as a block; 32-bit input is narrowed one by one, which relies on the
    // indices having been checked against the vertex count.
    if ((options & kIndices16Bit) != 0)
        std::memcpy(out, indices, newBytes);
    else
        for (uint32_t i = 0; i < count; ++i)
            out[i] = uint16_t(static_cast<const int32_t*>(indices)[i]);
}

void Mesh::GetIndices(std::vector<int32_t>& out, uint32_t submesh) const
{
    out.clear();
    if (submesh >= m_SubMeshes.size())
    {
        ErrorString("Failed getting indices. Submesh index is out of bounds.");
        return;
    }
    const SubMesh& s = m_SubMeshes[submesh];
    // A range that does not fit the buffer gives an empty list without a message.
    if (!IndexRangeInBuffer(s))
        return;
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + s.firstByte);
    out.assign(indices, indices + s.indexCount);
}

// Joins the submeshes in order into one list. A submesh of lines or points logs an error and adds
// nothing, while the others are still returned.
void Mesh::GetTriangles(std::vector<int32_t>& out) const
{
    out.clear();
    for (uint32_t i = 0; i < m_SubMeshes.size(); ++i)
        AppendTriangles(out, i);
}

void Mesh::GetTrianglesOfSubMesh(std::vector<int32_t>& out, uint32_t submesh) const
{
    out.clear();
    AppendTriangles(out, submesh);
}

// Appends without clearing, so GetTriangles can call it repeatedly on one list.
void Mesh::AppendTriangles(std::vector<int32_t>& out, uint32_t submesh) const
{
    if (submesh >= m_SubMeshes.size())
    {
        ErrorString("Failed getting triangles. Submesh index is out of bounds.");
        return;
    }
    const SubMesh& s = m_SubMeshes[submesh];
    if (s.topology != kTopologyTriangles && s.topology != kTopologyQuads && s.topology != kTopologyTriangleStrip)
    {
        ErrorString("Failed getting triangles. Submesh topology is lines or points.");
        return;
    }
    if (!IndexRangeInBuffer(s))
        return;
    const uint16_t* p = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + s.firstByte);
    const uint32_t n = s.indexCount;
    if (s.topology == kTopologyTriangles)
        out.insert(out.end(), p, p + n);
    else if (s.topology == kTopologyQuads)
    {
        // Each quad is split along its first and third corner: 0, 1, 2, 3 becomes 0, 1, 2 and 0,
        // 2, 3. Fewer than four leftover indices are dropped.
        for (uint32_t q = 0; q + 3 < n; q += 4)
            out.insert(out.end(), {p[q], p[q + 1], p[q + 2], p[q], p[q + 2], p[q + 3]});
    }
    else
    {
        // The strip helper produces 32-bit unsigned values, so its output passes through a
        // separate list before being appended.
        std::vector<uint32_t> list;
        AppendStripAsTriangles(p, int(n), list);
        out.insert(out.end(), list.begin(), list.end());
    }
}

void Mesh::Clear(bool keepVertexLayout)
{
    WaitOnDeviceRead();
    // Saved now because the layout may be gone by the time the changed channels are reported at
    // the end.
    const uint32_t hadChannels = m_VertexData.GetChannelMask();
    // A cleared mesh keeps one empty submesh, so submesh 0 can be filled straight away.
    m_SubMeshes.assign(1, SubMesh());
    m_Shapes.Clear();
    m_IndexBuffer.clear();
    if (m_VertexData.GetVertexCount() != 0 || m_VertexData.GetDataPtr() != nullptr)
    {
        if (keepVertexLayout)
            FormatVertices(0, hadChannels);
        else
        {
            // Swapping with a local hands it the old storage, which is freed at the end of this
            // block.
            VertexData empty;
            m_VertexData.Swap(empty);
        }
    }
    // Swapping with a temporary frees the memory; clear() would keep the capacity.
    std::vector<BoneInfluence>().swap(m_Skin);
    m_ColorsInDeviceLayout = false;
    ClearSkinCaches();
    SetChannelsDirty(hadChannels, true);
}

void Mesh::RecalculateNormals()
{
    if (m_StreamCompression != 0)
        return;
    WaitOnDeviceRead();
    const uint32_t count = m_VertexData.GetVertexCount();
    if (count != 0 && m_VertexData.HasChannel(kVertexChannelVertex))
    {
        // The normal channel is added before the pointers below are taken, as reformatting can
        // move the data.
        FormatVertices(count, m_VertexData.GetChannelMask() | kVertexChannelBitNormal);
        std::vector<int32_t> triangles;
        GetTriangles(triangles);
        const uint8_t* positions = m_VertexData.GetChannelPointer(kVertexChannelVertex);
        uint8_t* normals = m_VertexData.GetChannelPointer(kVertexChannelNormal);
        // A damaged stream layout can leave the format without a place for a channel.
        if (m_VertexData.GetChannel(kVertexChannelNormal).format == kChannelFormatFloat && positions != nullptr &&
            normals != nullptr)
            CalculateNormals(positions, m_VertexData.GetChannelStride(kVertexChannelVertex), triangles, count,
                             normals, m_VertexData.GetChannelStride(kVertexChannelNormal));
    }
    // Users are notified even when there were no vertices to compute normals for.
    m_VerticesDirty = true;
    SendMessageToUsers(kOnDidModifyMesh);
}

bool Mesh::SetBoneWeights(const BoneInfluence4* influences, uint32_t count)
{
    WaitOnDeviceRead();
    // Data cached from the old skin is dropped first, even if the new weights are then refused for
    // their length.
    ClearSkinCaches();
    if (count == 0 || influences == nullptr)
        std::vector<BoneInfluence>().swap(m_Skin);
    else
    {
        if (count != m_VertexData.GetVertexCount())
        {
            ErrorString("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
                        "Mesh.vertices array.");
            return false;
        }
        m_Skin.resize(count);
        // A raw copy, so BoneInfluence4 and BoneInfluence must have the same size and field
        // layout.
        std::memcpy(static_cast<void*>(m_Skin.data()), influences, size_t(count) * sizeof(BoneInfluence));
        SendMessageToUsers(kOnDidModifyMesh);
    }
    FormatVertices(m_VertexData.GetVertexCount(), m_VertexData.GetChannelMask());
    SyncColorLayout();
    return true;
}

void Mesh::SetBindposes(const Matrix4x4f* matrices, uint32_t count)
{
    // A null pointer forces the count to 0, so the assignment below just empties the list.
    if (matrices == nullptr)
        count = 0;
    m_BindPose.assign(matrices, matrices + count);
}

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    const VertexData& from = source.m_VertexData;
    const uint32_t count = from.GetVertexCount();
    WaitOnDeviceRead();
    m_Skin = source.m_Skin;
    FormatVertices(count, from.GetChannelMask());
    CopyVertexDataChannels(count, from.GetChannelMask(), from, m_VertexData);
    Matrix3x3f normalMatrix = Matrix3x3f(matrix);
    // Normals need the inverse transpose to stay perpendicular under uneven scaling. Scaling x by
    // 2 turns the surface direction (1,-1,0) into (2,-1,0), and the normal (1,1,0) into (0.5,1,0),
    // whose dot product is still 0.
    normalMatrix.InvertTranspose();
    auto transformDirections = [&](int channel) {
        uint8_t* p = m_VertexData.GetChannelPointer(channel);
        if (p == nullptr || m_VertexData.GetChannel(channel).format != kChannelFormatFloat)
            return;
        const uint32_t stride = m_VertexData.GetChannelStride(channel);
        for (uint32_t v = 0; v < count; ++v, p += stride)
        {
            // Only the first three floats are read and written back, so a tangent's fourth
            // component keeps its copied value.
            Vector3f n;
            std::memcpy(&n, p, sizeof(n));
            n = normalMatrix.MultiplyVector3(n);
            const float length = Magnitude(n);
            // A direction that has all but vanished becomes zero instead of being scaled up from
            // rounding noise.
            n = length > 1e-5f ? n * (1.0f / length) : Vector3f(0, 0, 0);
            std::memcpy(p, &n, sizeof(n));
        }
    };
    if (uint8_t* p = m_VertexData.GetChannelPointer(kVertexChannelVertex))
    {
        const uint32_t stride = m_VertexData.GetChannelStride(kVertexChannelVertex);
        for (uint32_t v = 0; v < count; ++v, p += stride)
        {
            Vector3f position;
            std::memcpy(&position, p, sizeof(position));
            position = matrix.MultiplyPoint3(position);
            std::memcpy(p, &position, sizeof(position));
        }
    }
    transformDirections(kVertexChannelNormal);
    transformDirections(kVertexChannelTangent);
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_ColorsInDeviceLayout = source.m_ColorsInDeviceLayout;
    m_LocalAABB = source.m_LocalAABB;
    SetChannelsDirty(from.GetChannelMask(), true);
    ClearSkinCaches();
}

Mesh* Mesh::Instantiate(Mesh* mesh, Object& owner)
{
    // A mesh already instanced for this owner is returned as it is, so repeated calls do not pile
    // up copies.
    if (mesh != nullptr && mesh->m_InstanceOwner == owner.GetInstanceID())
        return mesh;
    // This only reports the problem; the instance is still made.
    if (!IsPlaying())
        ErrorStringObject("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. "
                          "Please use MeshFilter.sharedMesh instead.",
                          owner.GetInstanceID());
    // A mesh with vertex data is copied and the original stays untouched. "Cube" yields a copy
    // named "Cube Instance".
    if (mesh != nullptr && mesh->m_VertexData.GetDataPtr() != nullptr)
    {
        Mesh* copy = CreateObjectFromCode<Mesh>(mesh->GetMemoryLabel());
        if (copy == nullptr)
            return nullptr;
        CopyObjectSerializedData(*mesh, *copy);
        // Name and owner are set after the copy, so the copied data cannot replace them.
        copy->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        copy->m_InstanceOwner = owner.GetInstanceID();
        return copy;
    }
    // A mesh without vertex data is not copied but taken over by the owner, and a missing one is
    // created. Either way it takes the owner's name.
    Mesh* target = mesh != nullptr ? mesh : CreateObjectFromCode<Mesh>(owner.GetMemoryLabel());
    if (target == nullptr)
        return nullptr;
    target->SetName(owner.GetName());
    target->m_InstanceOwner = owner.GetInstanceID();
    target->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return target;
}
