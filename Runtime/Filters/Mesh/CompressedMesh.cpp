/*
 * Packs a mesh's geometry into bit vectors and rebuilds a mesh from them. Compress quantises the
 * float channels by level and stores indices, colours, signs and skin data as integers; a channel
 * the mesh lacks leaves its vector empty. Decompress takes the vertex count from the positions,
 * checks the other counts against it, lays out the mesh's channels and then fills them. The two
 * must mirror each other exactly, above all in the skin data, where the end of a vertex's weights
 * is not stored but follows from their sum.
 */
#include "Runtime/Filters/Mesh/CompressedMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshTransferSupport.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
struct LevelBits
{
    int positions;
    int uvs;
    // Tangents are packed with this width as well.
    int normals;
};
// One row for each level from 1 to 3, with fewer bits as the level rises: level 2 keeps 16 bits
// per position component, 10 per UV component and 8 per direction component.
constexpr LevelBits kLevelBits[3] = {{20, 16, 8}, {16, 10, 8}, {10, 8, 6}};

// Packed vectors in the two stored forms under one type name.
struct PackedFloatField
{
    PackedBitVector* vector;
    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        vector->TransferFloat(transfer);
    }
};
struct PackedIntField
{
    PackedBitVector* vector;
    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        vector->TransferInt(transfer);
    }
};

// Rebuilds the third component of a unit vector from x² + y² + z² = 1: x = 0.6 and y = 0 leave
// 0.64, so z is 0.8, or -0.8 when positive is false. Quantised x and y can slightly exceed unit
// length. Then the pair is scaled back and z becomes 0: 0.8 and 0.7 give about 0.753 and 0.659.
// That branch cannot divide by zero, as x² + y² is above 1 there.
void ReconstructZ(float x, float y, bool positive, float out[3])
{
    const float s = (1.0f - x * x) - y * y;
    float z;
    if (s >= 0)
        z = std::sqrt(s);
    else
    {
        const float length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
        z = 0;
    }
    out[0] = x;
    out[1] = y;
    out[2] = positive ? z : -z;
}
} // namespace

// Starts from a fresh object, so nothing of an earlier mesh remains in the vectors that this one
// does not fill. Levels outside 1 to 3 are taken to the nearest valid one.
void CompressedMesh::Compress(Mesh& mesh, int level)
{
    *this = CompressedMesh();
    const LevelBits bits = kLevelBits[std::clamp(level, 1, 3) - 1];
    VertexData& data = mesh.GetVertexData();
    const int n = int(data.GetVertexCount());
    // Gives null for a channel that is absent or not stored as floats, so both cases are skipped
    // alike; the packing reads the channel's memory as floats directly.
    auto floatChannel = [&](int channel) {
        return data.HasChannel(channel) && data.GetChannel(channel).format == kChannelFormatFloat
                   ? reinterpret_cast<const float*>(data.GetChannelPointer(channel))
                   : nullptr;
    };
    if (const float* positions = floatChannel(kVertexChannelVertex))
        m_Vertices.PackFloats(positions, 3, int(data.GetChannelStride(kVertexChannelVertex)), n, bits.positions, false);
    const std::vector<uint8_t>& indexBytes = mesh.GetIndexBuffer();
    std::vector<uint16_t> indices(indexBytes.size() / 2);
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (!indices.empty())
        std::memcpy(indices.data(), indexBytes.data(), indices.size() * 2);
    m_Triangles.PackInts(indices.data(), uint32_t(indices.size()));

    const float* uv0 = floatChannel(kVertexChannelTexCoord0);
    const float* uv1 = floatChannel(kVertexChannelTexCoord1);
    if (uv0 != nullptr && uv1 != nullptr)
    {
        // Both sets share one vector, all of UV0 before all of UV1. With 100 vertices that makes
        // 400 items, UV1 starting at item 200; Decompress recognises the second set by the count
        // of four items per vertex.
        std::vector<float> scratch(size_t(n) * 4);
        mesh.GetUv(0, scratch.data());
        mesh.GetUv(1, scratch.data() + size_t(n) * 2);
        m_UV.PackFloats(scratch.data(), 2, 8, 2 * n, bits.uvs, true);
    }
    else if (uv0 != nullptr)
        m_UV.PackFloats(uv0, 2, int(data.GetChannelStride(kVertexChannelTexCoord0)), n, bits.uvs, true);
    else if (uv1 != nullptr)
        ErrorString("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. UVs "
                    "will be dropped.");

    // Stores x and y in reduced precision and only the sign of z, which ReconstructZ needs to
    // choose between the two possible vectors. For tangents the sign of w follows that of z,
    // giving two sign items per vertex. The length is lost, so the directions are expected to be
    // normalised.
    auto packDirections = [&](int channel, PackedBitVector& xy, PackedBitVector& signs, bool withW) {
        const float* source = floatChannel(channel);
        if (source == nullptr)
            return;
        const uint32_t stride = data.GetChannelStride(channel);
        std::vector<float> pairs(size_t(n) * 2);
        std::vector<uint32_t> signBits;
        for (int v = 0; v < n; ++v)
        {
            float d[4] = {0, 0, 0, 0};
            std::memcpy(d, reinterpret_cast<const uint8_t*>(source) + size_t(v) * stride, withW ? 16 : 12);
            pairs[size_t(v) * 2] = d[0];
            pairs[size_t(v) * 2 + 1] = d[1];
            signBits.push_back(d[2] > 0 ? 1u : 0u);
            if (withW)
                signBits.push_back(d[3] > 0 ? 1u : 0u);
        }
        xy.PackFloats(pairs.data(), 2, 8, n, bits.normals, false);
        signs.PackInts(signBits.data(), uint32_t(signBits.size()));
    };
    packDirections(kVertexChannelNormal, m_Normals, m_NormalSigns, false);
    packDirections(kVertexChannelTangent, m_Tangents, m_TangentSigns, true);

    if (data.HasChannel(kVertexChannelColor))
    {
        // The four bytes of a colour travel as one 32-bit integer instead of being quantised like
        // the float channels.
        std::vector<uint32_t> colors(static_cast<size_t>(n));
        const uint8_t* source = data.GetChannelPointer(kVertexChannelColor);
        for (int v = 0; v < n; ++v)
            std::memcpy(&colors[size_t(v)], source + size_t(v) * data.GetChannelStride(kVertexChannelColor), 4);
        m_Colors.PackInts(colors.data(), uint32_t(n));
    }

    const std::vector<BoneInfluence>& skin = mesh.GetSkin();
    if (!skin.empty())
    {
        // Weights are stored in units of 1/31, and a vertex ends once its stored weights reach 31
        // or three have been written. A fourth weight is never written, only its bone index, since
        // the reader can derive it. Four weights of 0.25 are stored as 7, 7, 7 with four bones,
        // and the fourth comes back as 10/31.
        std::vector<uint32_t> weights, bones;
        for (const BoneInfluence& influence : skin)
        {
            // Finds the last slot in use. It stays 0 when all weights are zero, so even then one
            // weight is written, and the correction below raises it to 31 on the first bone.
            int last = 0;
            for (int j = 3; j >= 1; --j)
                if (influence.weight[j] != 0)
                {
                    last = j;
                    break;
                }
            int sum = 0;
            int j = 0;
            for (; j < 3 && j <= last && sum <= 30; ++j)
            {
                // Damaged weights (negative, huge, NaN) are taken into [0, 1] before an int has to hold them.
                const float weight = influence.weight[j];
                const int stored = weight > 0.0f ? int(std::min(weight, 1.0f) * 31.0f) : 0;
                weights.push_back(uint32_t(stored));
                bones.push_back(uint32_t(influence.boneIndex[j]));
                sum += stored;
            }
            // With fewer than four influences, what truncation lost goes to the last weight: 0.5
            // and 0.5 become 15 and 15, then 15 and 16. Without that the sum would stay below 31
            // and the reader would take the next vertex's weights for this one. With four
            // influences, the fourth bone is written only if the sum leaves something for it, the
            // same condition the reader applies.
            if (last == 3)
            {
                if (sum <= 30)
                    bones.push_back(uint32_t(influence.boneIndex[3]));
            }
            else if (sum <= 30)
                weights.back() += uint32_t(31 - sum);
        }
        m_Weights.PackInts(weights.data(), uint32_t(weights.size()));
        m_BoneIndices.PackInts(bones.data(), uint32_t(bones.size()));
    }
}

namespace
{
// Counted in matrices of 16 floats, while the limit after it counts single indices; at two bytes
// each, those allow an index buffer of at most 32 MiB.
constexpr uint32_t kMaxCompressedBindPoses = 65536;
constexpr uint32_t kMaxCompressedIndices = 1u << 24;
} // namespace

// Validates all counts before changing the mesh, so the unpacking below can size its arrays and
// write to the channels without checking again. On success the indices, skin and vertex data the
// mesh held are replaced.
bool CompressedMesh::Decompress(Mesh& mesh) const
{
    const PackedBitVector* all[] = {&m_Vertices, &m_UV,         &m_BindPoses,    &m_Normals,     &m_Tangents, &m_Weights,
                                    &m_NormalSigns, &m_TangentSigns, &m_BoneIndices, &m_Triangles, &m_Colors};
    bool consistent = std::all_of(std::begin(all), std::end(all), [](const PackedBitVector* v) { return v->IsConsistent(); });
    // Three items make one vertex. Without positions n is 0, and the checks below then accept no
    // UVs, directions, colours or skin data either.
    const uint32_t n = m_Vertices.m_NumItems / 3;
    // What the vectors claim must agree with the vertex count, or unpacking would write past the channels.
    if (consistent)
        consistent = n < Mesh::kMaxVertexCount && (m_UV.m_NumItems == 0 || m_UV.m_NumItems == 2 * n || m_UV.m_NumItems == 4 * n) &&
                     (m_Normals.m_NumItems == 0 || (m_Normals.m_NumItems == 2 * n && m_NormalSigns.m_NumItems >= n)) &&
                     (m_Tangents.m_NumItems == 0 || (m_Tangents.m_NumItems == 2 * n && m_TangentSigns.m_NumItems >= 2 * n)) &&
                     (m_Colors.m_NumItems == 0 || m_Colors.m_NumItems == n);
    // Items of bit size 0 take no bytes, so only these bounds keep a damaged count from asking for gigabytes.
    if (consistent)
        consistent = m_NormalSigns.m_NumItems <= 2 * n && m_TangentSigns.m_NumItems <= 2 * n &&
                     m_Weights.m_NumItems <= 4 * n && m_BoneIndices.m_NumItems <= 4 * n &&
                     m_BindPoses.m_NumItems <= 16 * kMaxCompressedBindPoses &&
                     m_Triangles.m_NumItems <= kMaxCompressedIndices;
    if (!consistent)
    {
        ErrorString(FormatToString("The compressed geometry of mesh '%s' is damaged; the mesh is left empty",
                                   mesh.GetName()));
        // Indices and skin are cleared along with the vertices, so neither refers to vertices that
        // are gone.
        mesh.GetIndexBufferForWrite().clear();
        mesh.GetSkinForWrite().clear();
        mesh.ResizeVertices(0, 0, mesh.GetStreamsLayout(), mesh.GetChannelsLayout());
        return false;
    }
    std::vector<uint8_t>& indexBuffer = mesh.GetIndexBufferForWrite();
    indexBuffer.assign(size_t(m_Triangles.m_NumItems) * 2, 0);
    if (m_Triangles.m_NumItems != 0)
        m_Triangles.UnpackInts(reinterpret_cast<uint16_t*>(indexBuffer.data()));

    uint32_t mask = 0;
    if (m_Vertices.m_NumItems != 0)
        mask |= kVertexChannelBitPosition;
    if (m_Normals.m_NumItems != 0)
        mask |= kVertexChannelBitNormal;
    if (m_Colors.m_NumItems != 0)
        mask |= kVertexChannelBitColor;
    if (m_UV.m_NumItems != 0)
        mask |= kVertexChannelBitUV0;
    // The test of n matters for an empty mesh, where 0 items would equal 4 * 0 and request a
    // second UV channel.
    if (m_UV.m_NumItems == 4 * n && n != 0)
        mask |= kVertexChannelBitUV1;
    if (m_Tangents.m_NumItems != 0)
        mask |= kVertexChannelBitTangent;
    // The skin decides the stream split, so it is sized before the vertices are laid out.
    std::vector<BoneInfluence>& skin = mesh.GetSkinForWrite();
    skin.clear();
    if (m_Weights.m_NumItems != 0)
        skin.assign(n, BoneInfluence{});
    // Full formats: the packed values are floats and only float channels take them in place.
    mesh.ResizeVertices(n, mask, mesh.GetStreamsLayout(), kVertexFormatsFull);
    // Pointers and strides are looked up after ResizeVertices, because they depend on the layout
    // it has just set.
    VertexData& data = mesh.GetVertexData();
    auto channel = [&](int c) { return reinterpret_cast<float*>(data.GetChannelPointer(c)); };
    auto stride = [&](int c) { return int(data.GetChannelStride(c)); };
    if (n != 0)
        m_Vertices.UnpackFloats(channel(kVertexChannelVertex), 3, stride(kVertexChannelVertex), 0, int(n));
    if (m_UV.m_NumItems != 0 && n != 0)
    {
        m_UV.UnpackFloats(channel(kVertexChannelTexCoord0), 2, stride(kVertexChannelTexCoord0), 0, int(n));
        // The start is given in items, two per vertex, so UV1 begins right behind UV0.
        if (m_UV.m_NumItems == 4 * n)
            m_UV.UnpackFloats(channel(kVertexChannelTexCoord1), 2, stride(kVertexChannelTexCoord1), int(2 * n), int(n));
    }
    // Compress does not fill this vector, and an empty one leaves the mesh's bind poses untouched.
    // Otherwise 16 items make a matrix of 64 bytes, and a remainder that fills no whole matrix is
    // dropped.
    if (m_BindPoses.m_NumItems != 0)
    {
        std::vector<Matrix4x4f>& poses = mesh.GetBindposesForWrite();
        poses.resize(m_BindPoses.m_NumItems / 16);
        if (!poses.empty())
            m_BindPoses.UnpackFloats(poses.front().m_Data, 16, 64, 0, int(poses.size()));
    }
    // The counterpart of packDirections: normals have one sign item per vertex, tangents have z at
    // 2 * i and w at 2 * i + 1.
    auto unpackDirections = [&](const PackedBitVector& xy, const PackedBitVector& signVector, int c, bool withW) {
        if (xy.m_NumItems == 0)
            return;
        std::vector<float> pairs(xy.m_NumItems);
        xy.UnpackFloats(pairs.data(), 2, 8, 0, -1);
        std::vector<uint32_t> signs(signVector.m_NumItems);
        signVector.UnpackInts(signs.data());
        uint8_t* out = data.GetChannelPointer(c);
        const uint32_t s = data.GetChannelStride(c);
        for (uint32_t i = 0; i < xy.m_NumItems / 2; ++i)
        {
            float d[4];
            ReconstructZ(pairs[2 * i], pairs[2 * i + 1], signs[withW ? 2 * i : i] != 0, d);
            // The w component comes back as exactly 1 or -1. For normals the value set here is
            // unused, as only 12 bytes are copied.
            d[3] = withW && signs[2 * i + 1] == 1 ? 1.0f : -1.0f;
            std::memcpy(out + size_t(i) * s, d, withW ? 16 : 12);
        }
    };
    unpackDirections(m_Normals, m_NormalSigns, kVertexChannelNormal, false);
    unpackDirections(m_Tangents, m_TangentSigns, kVertexChannelTangent, true);
    if (m_Colors.m_NumItems != 0)
    {
        std::vector<uint32_t> colors(n);
        m_Colors.UnpackInts(colors.data());
        uint8_t* out = data.GetChannelPointer(kVertexChannelColor);
        for (uint32_t v = 0; v < n; ++v)
            std::memcpy(out + size_t(v) * data.GetChannelStride(kVertexChannelColor), &colors[v], 4);
    }
    if (m_Weights.m_NumItems != 0)
    {
        std::vector<uint32_t> weights(m_Weights.m_NumItems), bones(m_BoneIndices.m_NumItems);
        m_Weights.UnpackInts(weights.data());
        m_BoneIndices.UnpackInts(bones.data());
        // Weights and bones need separate cursors: a vertex with four influences can take three
        // weights but four bones, so the bone list runs ahead.
        size_t w = 0, b = 0;
        // If the weights run out early, the remaining vertices keep the BoneInfluence{} they were
        // given when the skin was sized.
        for (uint32_t v = 0; v < n && w < weights.size(); ++v)
        {
            BoneInfluence& influence = skin[v];
            uint32_t sum = 0;
            int slot = 0;
            // Stops on the same sum that ended the vertex in Compress: 15 and 16 reach 31 after
            // two slots, and the next weight belongs to the next vertex.
            for (; slot < 3 && w < weights.size() && sum < 31; ++slot, ++w)
            {
                influence.weight[slot] = float(double(weights[w]) / 31.0);
                // Falls back to bone 0 when the bone list is shorter than the weights require,
                // instead of reading past its end.
                influence.boneIndex[slot] = b < bones.size() ? int32_t(bones[b++]) : 0;
                sum += weights[w];
            }
            // Three weights that do not reach 31 mean a fourth was left out; it receives the
            // remainder, so the four add up to one.
            if (sum < 31 && slot == 3)
            {
                influence.weight[3] = float(double(31 - sum) / 31.0);
                influence.boneIndex[3] = b < bones.size() ? int32_t(bones[b++]) : 0;
                ++slot;
            }
            for (; slot < 4; ++slot)
            {
                influence.weight[slot] = 0;
                influence.boneIndex[slot] = 0;
            }
        }
    }
    return true;
}

template <class TransferFunction>
void CompressedMesh::Transfer(TransferFunction& transfer)
{
    // Each name belongs to the pointer at the same index, so the paired arrays must be changed
    // together, along with the loop's count. Quantised vectors go through the float form, the rest
    // through the integer form.
    PackedBitVector* floats[] = {&m_Vertices, &m_UV, &m_BindPoses, &m_Normals, &m_Tangents};
    const char* floatNames[] = {"m_Vertices", "m_UV", "m_BindPoses", "m_Normals", "m_Tangents"};
    for (int i = 0; i < 5; ++i)
    {
        PackedFloatField field{floats[i]};
        transfer.Transfer(field, floatNames[i]);
    }
    PackedBitVector* ints[] = {&m_Weights, &m_NormalSigns, &m_TangentSigns, &m_BoneIndices, &m_Triangles, &m_Colors};
    const char* intNames[] = {"m_Weights", "m_NormalSigns", "m_TangentSigns", "m_BoneIndices", "m_Triangles", "m_Colors"};
    for (int i = 0; i < 6; ++i)
    {
        PackedIntField field{ints[i]};
        transfer.Transfer(field, intNames[i]);
    }
}

INSTANTIATE_TEMPLATE_TRANSFER(CompressedMesh)
