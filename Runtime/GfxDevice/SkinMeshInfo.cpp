#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
SkinMeshJobFunction g_SkinMeshJob = nullptr;
} // namespace

void SkinMeshInfo::AllocateBuffer()
{
    const size_t size = size_t(boneCount > 0 ? boneCount : 0) * sizeof(Matrix4x4f) +
                        size_t(blendShapeCount > 0 ? blendShapeCount : 0) * sizeof(float);
    if (size == 0)
        return;
    allocatedBuffer = LabeledMalloc(size, 64, kMemSkinning, kAllocateOptionNone, __FILE__, __LINE__);
    boneMatrices = static_cast<Matrix4x4f*>(allocatedBuffer);
    blendShapeWeights = reinterpret_cast<float*>(static_cast<uint8_t*>(allocatedBuffer) +
                                                 size_t(boneCount > 0 ? boneCount : 0) * sizeof(Matrix4x4f));
}

void SkinMeshInfo::ReleaseBuffer()
{
    if (allocatedBuffer != nullptr)
        LabeledFree(allocatedBuffer, kMemSkinning);
    allocatedBuffer = nullptr;
    boneMatrices = nullptr;
    blendShapeWeights = nullptr;
}

void SetSkinMeshJobFunction(SkinMeshJobFunction function)
{
    g_SkinMeshJob = function;
}

SkinMeshJobFunction GetSkinMeshJobFunction()
{
    return g_SkinMeshJob;
}
