/*
 * Feeds one random mesh through the device's GPU skinning and through DeformSkinnedMesh, then
 * compares the resulting vertices. MakeMesh fills the shared vertices, influences and bones,
 * InfluenceBytes packs the influences for a bone count, and both routes read those same bytes. The
 * GPU route writes into the buffer from MakeDestination, which ReadDestination maps back into
 * memory. Tests choose how bones reach the shader by overwriting the global graphics caps before
 * they create the skinning info, and put the caps back at their end. The last test needs no device
 * and checks only program keys and shader text.
 */
#include <GLES3/gl3.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GLES/GLES30/GLES3VBO.h"
#include "Runtime/GLES/GLES30/TransformFeedbackSkinning.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Simd/SkinningKernels.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"

// Skinning by transform feedback on the OpenGL ES 3 device against the meshes' CPU skinning of the same data.
namespace
{
// Interleaved layout of 24 bytes with the normal at offset 12. The strides, normalOffset and the
// channel offsets in MakeDestination repeat these numbers, so a change here must be made there as
// well.
struct SkinVertex
{
    float position[3];
    float normal[3];
};

class GpuSkinning : public GLES2DeviceTest
{
protected:
    // The tests cast to GLES3VBO and TransformFeedbackSkinningInfo, so they depend on the fixture
    // making the version 3 device.
    int DeviceVersion() const override { return 3; }
    void SetUp() override
    {
        GLES2DeviceTest::SetUp();
        // The job function is global state; the old one is kept so that TearDown can restore it.
        // The one installed here is the routine SkinOnCPU calls directly.
        m_OldJob = GetSkinMeshJobFunction();
        SetSkinMeshJobFunction(&DeformSkinnedMesh);
    }
    void TearDown() override
    {
        SetSkinMeshJobFunction(m_OldJob);
        GLES2DeviceTest::TearDown();
    }

    // Random vertices, influences of up to four bones with weights summing to one, and rigid bone poses.
    void MakeMesh(int vertexCount, int boneCount)
    {
        // The fixed seed repeats the same number sequence on each run, so a failing vertex can be
        // reproduced.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        vertices.resize(size_t(vertexCount));
        influences.resize(size_t(vertexCount));
        for (int v = 0; v < vertexCount; ++v)
        {
            SkinVertex& vertex = vertices[size_t(v)];
            Vector3f normal;
            for (int i = 0; i < 3; ++i)
            {
                vertex.position[i] = unit(random) * 2.0f;
                normal[i] = unit(random);
            }
            normal = Normalize(normal);
            std::memcpy(vertex.normal, normal.GetPtr(), sizeof vertex.normal);
            BoneInfluence4& influence = influences[size_t(v)];
            float total = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                // The first weight starts at 1, the next two lie between 0 and 1, and the fourth
                // is multiplied by 0. The total is therefore at least 1 and the division below
                // cannot hit zero. For example 1, 0.5, 0.5, 0 sums to 2 and becomes 0.5, 0.25,
                // 0.25, 0.
                influence.weight[k] = k == 0 ? 1.0f : std::fabs(unit(random)) * float(k < 3);
                // Indices are drawn independently, so one vertex may name the same bone more than
                // once.
                influence.boneIndex[k] = int(random() % uint32_t(boneCount));
                total += influence.weight[k];
            }
            for (float& w : influence.weight)
                w /= total;
        }
        bones.resize(size_t(boneCount));
        for (int b = 0; b < boneCount; ++b)
        {
            // With w fixed at 1 before normalising, the quaternion can never have zero length. The
            // unit scale keeps the pose to a rotation and a move.
            const Quaternionf rotation = NormalizeSafe(Quaternionf(unit(random), unit(random), unit(random), 1.0f));
            bones[size_t(b)].SetTRS(Vector3f(unit(random), unit(random), unit(random)), rotation, Vector3f::one);
        }
    }

    // The bone data the info takes for a bones-per-vertex count: the first 1, 2 or 4 influences, renormalised
    // the way the meshes store them.
    std::vector<uint8_t> InfluenceBytes(int bonesPerVertex) const
    {
        std::vector<uint8_t> bytes;
        for (const BoneInfluence4& i : influences)
        {
            if (bonesPerVertex == 1)
            {
                // The one-bone form holds only an index; the weight is implied to be 1.
                const BoneInfluence1 one = {i.boneIndex[0]};
                bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&one),
                             reinterpret_cast<const uint8_t*>(&one + 1));
            }
            else if (bonesPerVertex == 2)
            {
                // The first weight is at least a third after MakeMesh, so this sum is never zero.
                // Weights 0.5 and 0.25 give a total of 0.75 and are stored as 2/3 and 1/3.
                const float total = i.weight[0] + i.weight[1];
                const BoneInfluence2 two = {{i.weight[0] / total, i.weight[1] / total}, {i.boneIndex[0], i.boneIndex[1]}};
                bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&two),
                             reinterpret_cast<const uint8_t*>(&two + 1));
            }
            else
            {
                bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&i), reinterpret_cast<const uint8_t*>(&i + 1));
            }
        }
        return bytes;
    }

    // Produces the reference result. The job only points at the fixture's vectors and at
    // influenceBytes, whose layout must be the one for bonesPerVertex, or the routine would
    // misread the bytes.
    std::vector<SkinVertex> SkinOnCPU(int bonesPerVertex, const std::vector<uint8_t>& influenceBytes)
    {
        std::vector<SkinVertex> out(vertices.size());
        SkinMeshInfo job;
        job.bonesPerVertex = bonesPerVertex;
        job.influences = influenceBytes.data();
        job.boneCount = int(bones.size());
        job.boneMatrices = bones.data();
        job.inVertices = vertices.data();
        job.outVertices = out.data();
        job.inStride = job.outStride = sizeof(SkinVertex);
        job.normalOffset = 12;
        job.skinNormals = true;
        job.vertexCount = int(vertices.size());
        DeformSkinnedMesh(job);
        return out;
    }

    // Describes a single stream that matches SkinVertex and gives only its layout and vertex
    // count; the vertices themselves come from skinning. The caller has to hand the buffer back
    // through DeleteVBO.
    VBO* MakeDestination()
    {
        VBO* vbo = device->CreateVBO();
        vbo->SetVertexStreamMode(0, VBO::kStreamModeDynamic);
        VertexBufferData data;
        data.channels[0] = {0, 0, 0, 3};
        data.channels[1] = {0, 12, 0, 3};
        // Bits 0 and 1, for the two channels described above; the skinning infos get the same mask
        // of 3.
        data.streams[0].channelMask = 3;
        data.streams[0].stride = sizeof(SkinVertex);
        data.vertexCount = uint32_t(vertices.size());
        vbo->UpdateVertexData(data);
        return vbo;
    }

    // Reads the skinned vertices back through a mapping. Since the mapping is not requested as
    // unsynchronized, OpenGL ES finishes earlier writes to the buffer first, so no explicit wait
    // is needed after skinning.
    std::vector<SkinVertex> ReadDestination(VBO* vbo)
    {
        std::vector<SkinVertex> out(vertices.size());
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLES3VBO*>(vbo)->GetStreamBufferName(0));
        const void* mapped =
            glMapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(out.size() * sizeof(SkinVertex)), GL_MAP_READ_BIT);
        EXPECT_NE(mapped, nullptr);
        // When mapping fails the zeroed vertices are returned, so the test reports a failure and
        // does not read through a null pointer.
        if (mapped != nullptr)
            std::memcpy(out.data(), mapped, out.size() * sizeof(SkinVertex));
        glUnmapBuffer(GL_ARRAY_BUFFER);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return out;
    }

    // Positions equal; normals equal in direction (the shader normalises them, the CPU routine does not).
    static void ExpectSameSkinning(const std::vector<SkinVertex>& gpu, const std::vector<SkinVertex>& cpu,
                                   const char* what)
    {
        constexpr float kTolerance = 1e-4f;
        for (size_t v = 0; v < gpu.size(); ++v)
        {
            const Vector3f gpuNormal = Normalize(Vector3f(gpu[v].normal[0], gpu[v].normal[1], gpu[v].normal[2]));
            const Vector3f cpuNormal = Normalize(Vector3f(cpu[v].normal[0], cpu[v].normal[1], cpu[v].normal[2]));
            for (int i = 0; i < 3; ++i)
            {
                // A fatal assertion leaves only this helper, so the first wrong vertex is reported
                // once and the caller still goes on to its cleanup.
                ASSERT_NEAR(gpu[v].position[i], cpu[v].position[i], kTolerance) << what << " vertex " << v;
                ASSERT_NEAR(gpuNormal[i], cpuNormal[i], kTolerance) << what << " vertex " << v;
            }
        }
    }

    std::vector<SkinVertex> vertices;
    std::vector<BoneInfluence4> influences;
    std::vector<Matrix4x4f> bones;

private:
    SkinMeshJobFunction m_OldJob = nullptr;
};

TEST_F(GpuSkinning, EveryBoneUploadMethodMatchesTheCPU)
{
    MakeMesh(300, 20);
    GraphicsCaps& caps = GetGraphicsCaps();
    // A full copy, because the loop changes two fields of the global caps and later cases need the
    // values found at start.
    const GraphicsCaps detected = caps;
    struct Case
    {
        const char* what;
        int bonesPerVertex;
        int uniformComponents; // 0 rules the plain uniforms out
        bool uniformBuffers;
        // The cases show the order of preference: plain uniforms win even though uniform buffers
        // are allowed, buffers come next when uniform room is 0, and the texture is used when both
        // are ruled out.
        TFMethod::Kind expected;
    } cases[] = {
        {"uniforms, 1 bone", 1, detected.maxVertexUniformComponents, true, TFMethod::kUniforms},
        {"uniforms, 2 bones", 2, detected.maxVertexUniformComponents, true, TFMethod::kUniforms},
        {"uniforms, 4 bones", 4, detected.maxVertexUniformComponents, true, TFMethod::kUniforms},
        {"uniform buffer, 4 bones", 4, 0, true, TFMethod::kUniformBuffer},
        {"texture, 4 bones", 4, 0, false, TFMethod::kTexture},
        {"texture, 2 bones", 2, 0, false, TFMethod::kTexture},
    };
    for (const Case& c : cases)
    {
        // Set before the info is created, so that its choice of method is made under these limits.
        caps.maxVertexUniformComponents = c.uniformComponents;
        // The case can switch uniform buffers off but never claim them on a device that was found
        // to lack them.
        caps.hasUniformBuffers = c.uniformBuffers && detected.hasUniformBuffers;
        VBO* destination = MakeDestination();
        GPUSkinningInfo* info = device->CreateGPUSkinningInfo();
        ASSERT_NE(info, nullptr);
        info->SetVertexCount(int(vertices.size()));
        info->SetChannelMask(3);
        info->SetSourceStride(sizeof(SkinVertex));
        info->SetBonesPerVertex(c.bonesPerVertex);
        info->SetDestinationVBO(destination);
        const std::vector<uint8_t> influenceBytes = InfluenceBytes(c.bonesPerVertex);
        LogCapture log;
        device->UpdateSkinSourceData(info, vertices.data(), influenceBytes.data(), true);
        device->UpdateSkinBonePoses(info, int(bones.size()), bones.data());
        device->SkinOnGPU(info, true);
        EXPECT_TRUE(log.Errors().empty()) << c.what;
        auto* tf = static_cast<TransformFeedbackSkinningInfo*>(info);
        ASSERT_NE(tf->GetMethod(), nullptr);
        EXPECT_EQ(tf->GetMethod()->GetKind(), c.expected) << c.what;
        EXPECT_FALSE(tf->IsSkinnedOnCPU()) << c.what;
        // 20 bones get room for 24: the capacity is rounded up rather than fitted to the exact
        // count.
        EXPECT_EQ(tf->GetBoneCapacity(), 24);
        // Asked before the read-back, so an error found here does not come from mapping the
        // buffer.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what;
        // Both sides use the same influenceBytes, so a difference cannot come from packing the
        // weights twice.
        ExpectSameSkinning(ReadDestination(destination), SkinOnCPU(c.bonesPerVertex, influenceBytes), c.what);
        device->DeleteGPUSkinningInfo(info);
        device->DeleteVBO(destination);
    }
    caps = detected;
}

// The bone texture goes up through unit 0 whatever unit the device left active: a texture the device bound on
// another unit stays bound there, and the device rebinds unit 0 itself afterwards.
TEST_F(GpuSkinning, TheBoneTextureLeavesTheDevicesOtherUnitsAlone)
{
    MakeMesh(30, 20);
    GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCaps detected = caps;
    // No uniform room and no uniform buffers leave the texture as the remaining way to pass bones.
    caps.maxVertexUniformComponents = 0;
    caps.hasUniformBuffers = false;
    const TextureID texture = device->CreateTextureID();
    const uint8_t white[4] = {255, 255, 255, 255};
    device->UploadTexture2D(texture, kTexDim2D, white, sizeof white, 1, 1, TextureFormat::RGBA32, 1, 0, 0, 0, 0);
    device->SetTexture(kShaderFragment, 3, 3, texture, kTexDim2D, 0);
    device->SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0);
    device->SetTexture(kShaderFragment, 3, 3, texture, kTexDim2D, 0); // leaves unit 3 active
    VBO* destination = MakeDestination();
    GPUSkinningInfo* info = device->CreateGPUSkinningInfo();
    info->SetVertexCount(int(vertices.size()));
    info->SetChannelMask(3);
    info->SetSourceStride(sizeof(SkinVertex));
    info->SetDestinationVBO(destination);
    // SetBonesPerVertex is not called in this test, so the info's initial count has to agree with
    // the four influences packed here.
    const std::vector<uint8_t> influenceBytes = InfluenceBytes(4);
    device->UpdateSkinSourceData(info, vertices.data(), influenceBytes.data(), true);
    device->UpdateSkinBonePoses(info, int(bones.size()), bones.data());
    device->SkinOnGPU(info, true);
    // Without this check the test could pass under another method that never touches a texture
    // unit.
    ASSERT_EQ(static_cast<TransformFeedbackSkinningInfo*>(info)->GetMethod()->GetKind(), TFMethod::kTexture);
    // The device works with its own texture ids while OpenGL reports its own names, so the id is
    // translated before comparing.
    const GLint name = GLint(device->LookupTextureName(texture));
    GLint bound = 0;
    glActiveTexture(GL_TEXTURE3);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, name);
    // Unit 0 was last used for the bone texture. If the device still believed its own texture was
    // bound there it could skip this bind, and the query below would return the wrong name.
    device->SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, name);
    ExpectSameSkinning(ReadDestination(destination), SkinOnCPU(4, influenceBytes), "texture");
    caps = detected;
    device->DeleteGPUSkinningInfo(info);
    device->DeleteVBO(destination);
}

// A driver that reports more uniform room than it compiles gets a program that does not build: the mesh is then
// skinned on the CPU, with one warning, and still ends up right.
TEST_F(GpuSkinning, AProgramThatDoesNotBuildFallsBackToTheCPU)
{
    MakeMesh(50, 3000);
    GraphicsCaps& caps = GetGraphicsCaps();
    const int detected = caps.maxVertexUniformComponents;
    // 3000 bones at three vec4 each need 36000 float components, which fits the claimed 16777216,
    // so the uniform method is chosen and the failure comes only when the program is built.
    caps.maxVertexUniformComponents = 1 << 24;
    VBO* destination = MakeDestination();
    GPUSkinningInfo* info = device->CreateGPUSkinningInfo();
    info->SetVertexCount(int(vertices.size()));
    info->SetChannelMask(3);
    info->SetSourceStride(sizeof(SkinVertex));
    info->SetDestinationVBO(destination);
    const std::vector<uint8_t> influenceBytes = InfluenceBytes(4);
    LogCapture log;
    info->UpdateSourceData(vertices.data(), influenceBytes.data(), true);
    info->UpdateSourceBones(int(bones.size()), bones.data());
    EXPECT_EQ(info->SkinMesh(false), 0); // nothing queued for the GPU
    info->SkinMesh(true);
    auto* tf = static_cast<TransformFeedbackSkinningInfo*>(info);
    EXPECT_TRUE(tf->IsSkinnedOnCPU());
    // A failed build does not move the info on to buffers or a texture; the method stays as chosen
    // while the CPU does the work.
    EXPECT_EQ(tf->GetMethod()->GetKind(), TFMethod::kUniforms);
    EXPECT_TRUE(log.ContainsPart("skinned on the CPU"));
    EXPECT_TRUE(log.ContainsPart("Unable to")); // the driver's reason
    // The failed program must not be cached. Zero also requires that programs from earlier tests
    // have left the cache.
    EXPECT_EQ(TransformFeedbackSkinningInfo::GetProgramCacheSize(), 0u);
    ExpectSameSkinning(ReadDestination(destination), SkinOnCPU(4, influenceBytes), "fallback");
    caps.maxVertexUniformComponents = detected;
    device->DeleteGPUSkinningInfo(info);
    device->DeleteVBO(destination);
}

// The counts 88 and 216 differ by 128, and 128 times 33554432 is exactly 2 to the power 32, so a
// key cut to 32 bits would be the same for both.
TEST(TransformFeedbackSkinningPrograms, KeysAndGeneratedSources)
{
    // Every combination has its own key.
    EXPECT_NE(TransformFeedbackSkinningInfo::ProgramKey(3, 4, 0, 88), TransformFeedbackSkinningInfo::ProgramKey(3, 4, 0, 216));
    // The factors are 2 to the powers 16, 19 and 25, so each argument sits in its own bit range: 3
    // + 262144 + 1048576 + 536870912 = 538181635.
    EXPECT_EQ(TransformFeedbackSkinningInfo::ProgramKey(3, 4, 2, 16), 3u + 4u * 65536u + 2u * 524288u + 16u * 33554432u);
    const std::string source88 = TransformFeedbackSkinningInfo::GenerateVertexShader(3, 4, 0, 88);
    EXPECT_NE(source88.find("const int max_bone_count = 88;"), std::string::npos);
    EXPECT_NE(source88.find("uniform vec4 bones[max_bone_count*3];\n#define GET_MATRIX(idx) mat4( bones"), std::string::npos);
    EXPECT_NE(source88.find("in_boneWeights[3]"), std::string::npos);
    // Mask 1 asks for positions alone, so no normal input may appear, and with one bone the matrix
    // is taken straight from the index without blending weights.
    const std::string texture = TransformFeedbackSkinningInfo::GenerateVertexShader(1, 1, 2, 8);
    EXPECT_NE(texture.find("textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) , vec4"),
              std::string::npos);
    EXPECT_EQ(texture.find("in_normal"), std::string::npos);
    EXPECT_NE(texture.find(" mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n"), std::string::npos);
}
} // namespace
