#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/Math/Matrix4x4.h"

class DataBufferGLES30;

// How the bone matrices reach the skinning shader: three vectors (the first three rows) per bone.
class TFMethod
{
public:
    enum Kind
    {
        kUniforms = 0,
        kUniformBuffer = 1,
        kTexture = 2,
    };

    explicit TFMethod(Kind kind) : m_Kind(kind) {}
    TFMethod(const TFMethod&) = delete;
    TFMethod& operator=(const TFMethod&) = delete;
    virtual ~TFMethod() = default;

    virtual float* GetBuffer(int floatCount) = 0;
    virtual void Upload() = 0;
    virtual void Bind(int location) = 0;
    virtual void Unbind() = 0;
    virtual bool CanHandle(int boneCapacity) const = 0;
    Kind GetKind() const { return m_Kind; }

private:
    Kind m_Kind;
};

// Fits bone capacities below (max vertex uniform components / 4 - 10) / 3.
class UniformTFMethod : public TFMethod
{
public:
    UniformTFMethod() : TFMethod(kUniforms) {}
    float* GetBuffer(int floatCount) override;
    void Upload() override {}
    void Bind(int location) override;
    void Unbind() override {}
    bool CanHandle(int boneCapacity) const override;
    static bool Fits(int boneCapacity);

private:
    std::vector<float> m_Values;
};

// A pooled uniform buffer per upload; 48 bytes a bone.
class UniformBufferTFMethod : public TFMethod
{
public:
    UniformBufferTFMethod() : TFMethod(kUniformBuffer) {}
    ~UniformBufferTFMethod() override;
    float* GetBuffer(int floatCount) override;
    void Upload() override;
    void Bind(int location) override;
    void Unbind() override;
    bool CanHandle(int boneCapacity) const override;
    static bool Fits(int boneCapacity);

private:
    DataBufferGLES30* m_Buffer = nullptr;
    uint32_t m_Size = 0;
    bool m_Mapped = false;
};

// Three float textures, 3 texels wide and one row a bone, used in turn so one written this frame is not
// overwritten while earlier draws may still read it.
class TextureTFMethod : public TFMethod
{
public:
    TextureTFMethod();
    ~TextureTFMethod() override;
    float* GetBuffer(int floatCount) override;
    void Upload() override;
    void Bind(int location) override;
    void Unbind() override;
    bool CanHandle(int boneCapacity) const override;

private:
    unsigned m_Textures[3] = {};
    int m_Current = 0;
    int m_Rows = 0;
    int m_AllocatedRows[3] = {};
};

struct TFProgramRecord
{
    unsigned program = 0;
    unsigned vertexShader = 0;
    int bonesLocation = -1;
    int vertexLocation = -1;
    int normalLocation = -1;
    int tangentLocation = -1;
    int boneIndicesLocation = -1;
    int boneWeightsLocation = -1;
};

// Skins one mesh on the GPU: a generated vertex shader blends each vertex by its bones and transform feedback
// writes the result into the destination buffer's stream 0, with rasterisation off. When the program cannot
// be built for this driver, the mesh is skinned on the CPU instead.
class TransformFeedbackSkinningInfo : public GPUSkinningInfo
{
public:
    TransformFeedbackSkinningInfo() = default;
    ~TransformFeedbackSkinningInfo() override;

    void UpdateSourceData(const void* vertices, const void* influences, bool force) override;
    void UpdateSourceBones(int boneCount, const Matrix4x4f* matrices) override;
    int SkinMesh(bool flushNow) override;

    int GetBoneCapacity() const { return m_BoneCapacity; }
    const TFMethod* GetMethod() const { return m_Method.get(); }
    const TFProgramRecord* GetProgram() const { return m_Program; }
    bool IsSkinnedOnCPU() const { return m_CPUFallback; }

    // The words of one source vertex: its bytes, then its bone data.
    int GetStrideWords() const;
    // The program cache's key of a combination.
    static uint64_t ProgramKey(int channelMask, int bonesPerVertex, int methodKind, int boneCapacity);
    static std::string GenerateVertexShader(int channelMask, int bonesPerVertex, int methodKind, int boneCapacity);

    // Runs the queued skinning draws.
    static void FlushPending();
    static int GetPendingCount();
    // Deletes every cached program and the shared fragment shader (the device and its context are going away).
    static void ClearProgramCache();
    static size_t GetProgramCacheSize();

private:
    bool EnsureSourceBuffer();
    void EnsureProgramAndVertexArray();
    void Draw();
    void SkinOnCPU();
    int InfluenceBytes() const;

    unsigned m_SourceBuffer = 0;
    int m_SourceBufferSize = 0;
    std::unique_ptr<TFMethod> m_Method;
    int m_BoneCapacity = 0;
    unsigned m_VertexArray = 0;
    unsigned m_Feedback = 0;
    const TFProgramRecord* m_Program = nullptr;
    // Kept for the CPU fallback.
    std::vector<uint8_t> m_SourceVertices;
    std::vector<uint8_t> m_Influences;
    std::vector<Matrix4x4f> m_Bones;
    bool m_CPUFallback = false;
};
