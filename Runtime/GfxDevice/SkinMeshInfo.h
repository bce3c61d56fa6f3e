#pragma once

#include <cstdint>

class GPUSkinningInfo;
class Matrix4x4f;

// One CPU skinning job: what a skinned renderer prepares and the device hands to a worker. Plain data, copied
// whole; the worker writes only through outVertices.
struct SkinMeshInfo
{
    int32_t bonesPerVertex = 0;
    const void* influences = nullptr;
    int32_t boneCount = 0;
    const void* inVertices = nullptr;
    void* outVertices = nullptr;
    int32_t inStride = 0;
    int32_t outStride = 0;
    int32_t normalOffset = 0;
    int32_t tangentOffset = 0;
    bool skinNormals = false;
    bool skinTangents = false;
    int32_t vertexCount = 0;
    void* allocatedBuffer = nullptr;
    Matrix4x4f* boneMatrices = nullptr;
    float* blendShapeWeights = nullptr;
    int32_t blendShapeCount = 0;
    const void* blendShapes = nullptr;
    bool gpu = false;
    GPUSkinningInfo* gpuSkinningInfo = nullptr;

    // boneCount matrices then blendShapeCount weights in one 64-byte aligned block; nothing when both are 0.
    void AllocateBuffer();
    void ReleaseBuffer();
};

// The skinning routine belongs to the meshes; they install it. Without it a job leaves its output untouched.
using SkinMeshJobFunction = void (*)(SkinMeshInfo& info);
void SetSkinMeshJobFunction(SkinMeshJobFunction function);
SkinMeshJobFunction GetSkinMeshJobFunction();
