#pragma once

#include <cstdint>

class Matrix4x4f;

// Bone influence records as the mesh stores them.
struct BoneInfluence1
{
    int32_t boneIndex;
};

struct BoneInfluence2
{
    float weight[2];
    int32_t boneIndex[2];
};

struct alignas(16) BoneInfluence4
{
    float weight[4];
    int32_t boneIndex[4];
};

static_assert(sizeof(BoneInfluence2) == 16);
static_assert(sizeof(BoneInfluence4) == 32);

// CPU skinning. Vertices, input and output alike, are packed position (3 floats), optionally normal (3 floats) and
// tangent (4 floats, w the handedness kept as it is). The skinning matrix is the bone matrix (1 bone) or the
// weighted sum of the bone matrices (2 or 4 bones, weights used as given). The loop runs while the input pointer is
// below inEnd (an empty range touches nothing); bone indices must lie inside the bone array.
typedef void (*SkinVerticesKernel)(const Matrix4x4f* bones, const void* inStart, const void* inEnd,
                                   const void* influences, void* out);

// bonesPerVertex is 1, 2 or 4; tangents need normals. Answers null for any other combination.
SkinVerticesKernel GetSkinVerticesKernel(int bonesPerVertex, bool normals, bool tangents);
