/*
 * Moves a mesh through a transfer object field by field, with the same code serving reads, writes
 * and other transfers. The mesh-level routine sends its geometry either as plain arrays or as a
 * compressed block, and visits the fields of both forms each time so the field sequence does not
 * depend on the choice. After a read it rebuilds the geometry if it was compressed, marks it dirty
 * and runs a consistency pass. That pass drops a damaged part as a whole, taking vertices first
 * because the later checks depend on the vertex count.
 */
#include <algorithm>

#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshTransferSupport.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsGeometry.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

template <class TransferFunction>
void SubMesh::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(firstByte);
    TRANSFER(indexCount);
    TRANSFER(topology);
    TRANSFER(firstVertex);
    TRANSFER(vertexCount);
    TRANSFER(localAABB);
}

template <class TransferFunction>
void BoneInfluence::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(weight[0], "weight[0]");
    transfer.Transfer(weight[1], "weight[1]");
    transfer.Transfer(weight[2], "weight[2]");
    transfer.Transfer(weight[3], "weight[3]");
    transfer.Transfer(boneIndex[0], "boneIndex[0]");
    transfer.Transfer(boneIndex[1], "boneIndex[1]");
    transfer.Transfer(boneIndex[2], "boneIndex[2]");
    transfer.Transfer(boneIndex[3], "boneIndex[3]");
}

template <class TransferFunction>
void BlendShapeVertex::Transfer(TransferFunction& transfer)
{
    TRANSFER(vertex);
    TRANSFER(normal);
    TRANSFER(tangent);
    TRANSFER(index);
}

// The range selects entries of the shared vertices array in BlendShapeData. The closing Align pads
// after the two bools so that what follows starts on a boundary.
template <class TransferFunction>
void MeshBlendShape::Transfer(TransferFunction& transfer)
{
    TRANSFER(firstVertex);
    TRANSFER(vertexCount);
    TRANSFER(hasNormals);
    TRANSFER(hasTangents);
    transfer.Align();
}

template <class TransferFunction>
void MeshBlendShapeChannel::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(nameHash);
    TRANSFER(frameIndex);
    TRANSFER(frameCount);
}

// These arrays refer to each other by position: channels select ranges of shapes and fullWeights,
// and shapes select ranges of vertices. They must travel and be cleared together.
template <class TransferFunction>
void BlendShapeData::Transfer(TransferFunction& transfer)
{
    TRANSFER(vertices);
    TRANSFER(shapes);
    TRANSFER(channels);
    TRANSFER(fullWeights);
}

namespace
{
// Both branches of Mesh::Transfer go through here, so real and placeholder geometry share one set
// of names, one order and one padding. The first Align is needed because a byte array can end at
// any length.
template <class TransferFunction>
void TransferPlainGeometry(TransferFunction& transfer, std::vector<uint8_t>& indices, std::vector<BoneInfluence>& skin,
                           VertexData& vertices)
{
    transfer.Transfer(indices, "m_IndexBuffer");
    transfer.Align();
    transfer.Transfer(skin, "m_Skin");
    transfer.Transfer(vertices, "m_VertexData");
    transfer.Align();
}
} // namespace

template <class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kTypeTreeVersion);
    // Files hold colours in the canonical layout and never the flag.
    const bool hadDeviceLayout = m_ColorsInDeviceLayout;
    // The flag stays down while the fields move. A transfer that does not read gets the old value
    // back at the end, while a read leaves it false.
    m_ColorsInDeviceLayout = false;
    TRANSFER(m_SubMeshes);
    TRANSFER(m_Shapes);
    TRANSFER(m_BindPose);
    TRANSFER(m_BoneNameHashes);
    TRANSFER(m_RootBoneNameHash);
    TRANSFER(m_MeshCompression);
    TRANSFER(m_StreamCompression);
    TRANSFER(m_IsReadable);
    TRANSFER(m_KeepVertices);
    TRANSFER(m_KeepIndices);
    transfer.Align();

    // Evaluated after m_MeshCompression was transferred, so a read follows the stored setting and
    // not the one the object had before. Clone transfers take the plain path at any compression
    // setting.
    const bool plain = m_MeshCompression == 0 || (transfer.GetFlags() & kCloneTransfer) != 0;
    // A read is about to overwrite the buffers, so the wait has to come before the first of them
    // is touched.
    if constexpr (kIsReadTransfer<TransferFunction>)
        WaitOnDeviceRead();
    CompressedMesh compressed;
    if (plain)
        TransferPlainGeometry(transfer, m_IndexBuffer, m_Skin, m_VertexData);
    else
    {
        // The plain fields are written empty and read into temporaries that are dropped.
        std::vector<uint8_t> indices;
        std::vector<BoneInfluence> skin;
        VertexData vertices;
        TransferPlainGeometry(transfer, indices, skin, vertices);
        // Compression runs for the two write transfers. Any other transfer type visits the block
        // as it is, and a read fills it from the stream.
        if constexpr (std::is_same_v<TransferFunction, BinaryWriteTransfer> ||
                      std::is_same_v<TransferFunction, TextWriteTransfer>)
            compressed.Compress(*this, m_MeshCompression);
    }
    transfer.Transfer(compressed, "m_CompressedMesh");
    // Decompression needs the block that was just transferred, and must finish before the
    // consistency pass below inspects the geometry.
    if constexpr (kIsReadTransfer<TransferFunction>)
        if (!plain)
            compressed.Decompress(*this);
    TRANSFER(m_LocalAABB);
    TRANSFER(m_MeshUsageFlags);
    m_ColorsInDeviceLayout = hadDeviceLayout;
    if constexpr (kIsReadTransfer<TransferFunction>)
    {
        // Whatever was derived from the previous geometry is stale now. The check runs last so
        // that it sees the final arrays.
        m_ColorsInDeviceLayout = false;
        ClearSkinCaches();
        m_VerticesDirty = true;
        m_IndicesDirty = true;
        CheckLoadedConsistency();
    }
}

IMPLEMENT_TRANSFER_FUNCTIONS(Mesh)

void Mesh::CheckLoadedConsistency()
{
    // Logs and nothing more; each caller clears the rejected part itself.
    auto refuse = [&](const char* what) {
        ErrorString(FormatToString("Mesh '%s' has damaged data (%s); that part is dropped", GetName(), what));
    };
    // Channel formats and sizes: what the layout claims must lie inside the block that was read.
    const uint32_t count = m_VertexData.GetVertexCount();
    bool verticesSound = count < kMaxVertexCount;
    for (int c = 0; c < kVertexChannelCount && verticesSound; ++c)
    {
        // A channel of dimension 0 is absent, so its format is not examined.
        const ChannelInfo& info = m_VertexData.GetChannel(c);
        if (info.dimension != 0 && (info.format > kChannelFormatByte || info.dimension > 4))
            verticesSound = false;
    }
    uint32_t totalStride = 0;
    for (int s = 0; s < kVertexStreamCount && verticesSound; ++s)
    {
        // The stride is recomputed from the channels in the mask and must equal the stored one.
        // Three-float positions and normals give 12 + 12 = 24, so 10 vertices at offset 0 need 240
        // bytes of data. The sum is 64-bit so that a huge offset or count cannot wrap round and
        // pass. A stream without channels must have stride 0.
        const StreamInfo& stream = m_VertexData.GetStream(s);
        uint32_t stride = 0;
        for (int c = 0; c < kVertexChannelCount; ++c)
            if ((stream.channelMask & (1u << c)) != 0)
                stride += uint32_t(GetChannelFormatSize(m_VertexData.GetChannel(c).format)) *
                          m_VertexData.GetChannel(c).dimension;
        totalStride += stride;
        if (stride != stream.stride ||
            (stream.channelMask != 0 && uint64_t(stream.offset) + uint64_t(stride) * count > m_VertexData.GetDataSize()))
            verticesSound = false;
    }
    // Skinning copies positions as three floats, so no other format or dimension is accepted for
    // them.
    if (m_VertexData.HasChannel(kVertexChannelVertex) &&
        (m_VertexData.GetChannel(kVertexChannelVertex).format != kChannelFormatFloat ||
         m_VertexData.GetChannel(kVertexChannelVertex).dimension != 3))
        verticesSound = false;
    if (!verticesSound || totalStride != m_VertexData.GetVertexSize())
    {
        refuse("vertex layout");
        VertexData empty;
        m_VertexData.Swap(empty);
    }
    // Taken after the possible swap, so the index, skin and blend-shape checks compare against the
    // vertices that were kept.
    const uint32_t vertexCount = m_VertexData.GetVertexCount();

    // Indices are 16-bit, so an odd trailing byte is half an index: 7 bytes become 6, or three
    // indices.
    if (m_IndexBuffer.size() % 2 != 0)
        m_IndexBuffer.pop_back();
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    bool indicesSound = std::all_of(indices, indices + m_IndexBuffer.size() / 2,
                                    [&](uint16_t i) { return i < vertexCount; });
    // Sub-meshes must tile the index buffer in order, without gaps or overlaps. If the first
    // starts at 0 with 6 indices, the second must start at byte 12, and the last must end exactly
    // at the buffer size.
    uint64_t next = 0;
    for (const SubMesh& s : m_SubMeshes)
    {
        if (s.firstByte != next)
            indicesSound = false;
        next = uint64_t(s.firstByte) + uint64_t(s.indexCount) * 2;
    }
    if (next != m_IndexBuffer.size())
        indicesSound = false;
    if (!indicesSound)
    {
        refuse("indices");
        m_IndexBuffer.clear();
        // The number of sub-meshes is kept and each becomes an empty range, so none points into
        // the cleared buffer.
        for (SubMesh& s : m_SubMeshes)
            s = SubMesh();
    }
    // A mesh leaves this check with at least one sub-mesh, even if the data held none.
    if (m_SubMeshes.empty())
        m_SubMeshes.resize(1);

    // Skin data is optional, but when present it needs one entry per vertex and no negative bone
    // index.
    const bool skinSound =
        m_Skin.empty() || (m_Skin.size() == vertexCount &&
                           std::all_of(m_Skin.begin(), m_Skin.end(), [](const BoneInfluence& b) {
                               return b.boneIndex[0] >= 0 && b.boneIndex[1] >= 0 && b.boneIndex[2] >= 0 &&
                                      b.boneIndex[3] >= 0;
                           }));
    if (!skinSound)
    {
        refuse("bone weights");
        m_Skin.clear();
    }

    // One bad reference drops the blend shapes entirely. Signs are tested before the casts to
    // unsigned, since a negative frameIndex would turn into a huge number, and the sums are 64-bit
    // so they cannot wrap.
    bool shapesSound = true;
    for (const BlendShapeVertex& v : m_Shapes.vertices)
        shapesSound = shapesSound && v.index < vertexCount;
    for (const MeshBlendShape& shape : m_Shapes.shapes)
        shapesSound = shapesSound && uint64_t(shape.firstVertex) + shape.vertexCount <= m_Shapes.vertices.size();
    for (const MeshBlendShapeChannel& channel : m_Shapes.channels)
        shapesSound = shapesSound && channel.frameIndex >= 0 && channel.frameCount >= 1 &&
                      uint64_t(channel.frameIndex) + uint64_t(channel.frameCount) <= m_Shapes.shapes.size() &&
                      uint64_t(channel.frameIndex) + uint64_t(channel.frameCount) <= m_Shapes.fullWeights.size();
    if (!shapesSound)
    {
        refuse("blend shapes");
        m_Shapes.Clear();
    }
}
