// libFuzzer target for the mesh reader: the input is a mesh's stored bytes (plain or compressed form), read as a
// data file's object would be, then used the ways the engine uses a loaded mesh: awake and upload, the triangle
// getters, bounds, skin caches, a CPU skin pass over its own data, and writing it back (compressed too). The
// first byte chooses the transfer flags and the compression level of the write.
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
void SkinWithIdentityBones(Mesh& mesh)
{
    const uint32_t bones = uint32_t(mesh.GetBindposes().size());
    const VertexData& data = mesh.GetVertexData();
    if (mesh.GetSkin().empty() || bones == 0 || data.GetDataPtr() == nullptr ||
        uint32_t(mesh.GetMaxBoneIndex()) >= bones)
        return;
    std::vector<Matrix4x4f> matrices(bones);
    for (Matrix4x4f& m : matrices)
        m.SetIdentity();
    const StreamInfo& stream = data.GetStream(0);
    std::vector<uint8_t> out(size_t(stream.stride) * data.GetVertexCount() + 16);
    SkinMeshInfo job;
    job.bonesPerVertex = 4;
    job.influences = mesh.GetSkinInfluence(4);
    job.boneCount = int32_t(bones);
    job.boneMatrices = matrices.data();
    job.inVertices = data.GetDataPtr() + stream.offset;
    job.outVertices = out.data();
    job.inStride = job.outStride = stream.stride;
    job.skinNormals = data.HasChannel(kVertexChannelNormal) && data.GetChannel(kVertexChannelNormal).stream == 0;
    job.normalOffset = data.GetChannel(kVertexChannelNormal).offset;
    job.skinTangents = data.HasChannel(kVertexChannelTangent) && data.GetChannel(kVertexChannelTangent).stream == 0;
    job.tangentOffset = data.GetChannel(kVertexChannelTangent).offset;
    job.vertexCount = int32_t(data.GetVertexCount());
    // The kernels need full-format channels of a skinned stream; other layouts are not skinned by the engine.
    if (stream.stride < 12 || data.GetChannel(kVertexChannelVertex).stream != 0 ||
        (job.skinNormals && job.normalOffset + 12 > stream.stride) ||
        (job.skinTangents && job.tangentOffset + 16 > stream.stride))
        return;
    DeformSkinnedMesh(job);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        FuzzSupport::RegisterClassesQuietly();
        return true;
    }();
    (void)ready;
    if (size < 1)
        return 0;
    const uint32_t flags = (data[0] & 1) != 0 ? uint32_t(kCloneTransfer) : 0u;
    const std::vector<uint8_t> blob(data + 1, data + size);
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    ReadObjectFromBuffer(*mesh, blob, flags);
    mesh->AwakeFromLoad(kDidLoadFromDisk);
    std::vector<int32_t> triangles;
    mesh->GetTriangles(triangles);
    for (uint32_t i = 0; i < mesh->GetSubMeshCount(); ++i)
        mesh->GetIndices(triangles, i);
    mesh->RecalculateBounds();
    mesh->GetCachedBonesBounds();
    mesh->GetSkinInfluence(2);
    mesh->GetSkinInfluence(1);
    SkinWithIdentityBones(*mesh);
    mesh->RecalculateNormals();
    mesh->SetMeshCompression(uint8_t((data[0] >> 1) % 4));
    std::vector<uint8_t> written;
    WriteObjectToBuffer(*mesh, written, 0);
    Mesh* again = CreateObjectFromCode<Mesh>();
    ReadObjectFromBuffer(*again, written, 0);
    DestroyObjectNow(again);
    DestroyObjectNow(mesh);
    return 0;
}
