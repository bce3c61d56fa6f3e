#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Simd/SkinningKernels.h"
#include "Runtime/Math/Vector3.h"

// Sub-mesh topologies as stored.
enum MeshTopology : int32_t
{
    kTopologyTriangles = 0,
    kTopologyTriangleStrip = 1,
    kTopologyQuads = 2,
    kTopologyLines = 3,
    kTopologyLineStrip = 4,
    kTopologyPoints = 5,
};

// A range of the index buffer and the vertices it uses.
struct SubMesh
{
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    int32_t topology = kTopologyTriangles;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB = AABB::zero;

    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Four weights then four bone indices, as the skinning kernels read them.
struct BoneInfluence : BoneInfluence4
{
    static const char* GetTypeString() { return "BoneInfluence"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(BoneInfluence) == 32);

// The offsets by which a blend shape moves one base vertex.
struct BlendShapeVertex
{
    Vector3f vertex = Vector3f(0, 0, 0);
    Vector3f normal = Vector3f(0, 0, 0);
    Vector3f tangent = Vector3f(0, 0, 0);
    uint32_t index = 0;

    static const char* GetTypeString() { return "BlendShapeVertex"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// One frame of a channel: a range of the blend-shape vertices.
struct MeshBlendShape
{
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;

    static const char* GetTypeString() { return "MeshBlendShape"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A named channel: a range of frames and of their full weights.
struct MeshBlendShapeChannel
{
    std::string name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0;
    int32_t frameCount = 0;

    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct BlendShapeData
{
    std::vector<BlendShapeVertex> vertices;
    std::vector<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> channels;
    std::vector<float> fullWeights;

    void Clear()
    {
        vertices.clear();
        shapes.clear();
        channels.clear();
        fullWeights.clear();
    }

    // The channel's name; empty outside the channel array.
    const std::string& GetChannelName(size_t index) const
    {
        static const std::string kNone;
        return index < channels.size() ? channels[index].name : kNone;
    }
    // The first channel with the name (or name hash), -1 when none.
    int FindChannelByName(const std::string& name) const
    {
        for (size_t i = 0; i < channels.size(); ++i)
            if (channels[i].name == name)
                return int(i);
        return -1;
    }
    int FindChannelByNameHash(uint32_t nameHash) const
    {
        for (size_t i = 0; i < channels.size(); ++i)
            if (channels[i].nameHash == nameHash)
                return int(i);
        return -1;
    }

    static const char* GetTypeString() { return "BlendShapeData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The two renormalised first influences of a vertex.
using BoneInfluence2Cache = BoneInfluence2;
