/*
 * Builds a fixed mesh in memory and describes its layout in a VertexBufferData that points at the
 * mesh's own floats.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/VertexChannels.h"

// The small mesh the batching benchmarks join many times: 24 vertices of position, normal and one texture
// coordinate, 36 indices.
struct BenchBatchMesh
{
    static constexpr uint32_t kVertices = 24;
    static constexpr uint32_t kIndices = 36;
    static constexpr uint32_t kStride = 32;
    static constexpr uint32_t kMask =
        1u << kVertexChannelVertex | 1u << kVertexChannelNormal | 1u << kVertexChannelTexCoord0;

    std::vector<float> vertexData = std::vector<float>(kVertices * kStride / 4);
    std::vector<uint16_t> indices = std::vector<uint16_t>(kIndices);
    VertexBufferData vertices;

    BenchBatchMesh()
    {
        for (size_t i = 0; i < vertexData.size(); ++i)
            vertexData[i] = float(i % 7) * 0.25f;
        // Indices run 0 to 23, then 0 to 11, so each stays below the vertex count.
        for (uint32_t i = 0; i < kIndices; ++i)
            indices[i] = uint16_t(i % kVertices);
        // Byte offsets follow the sizes: 12 for position, 12 for normal and 8 for the coordinate,
        // adding up to kStride.
        vertices.channels[kVertexChannelVertex] = {0, 0, kChannelFormatFloat, 3};
        vertices.channels[kVertexChannelNormal] = {0, 12, kChannelFormatFloat, 3};
        vertices.channels[kVertexChannelTexCoord0] = {0, 24, kChannelFormatFloat, 2};
        vertices.streams[0] = {kMask, 0, kStride};
        // Borrowed from vertexData, which must therefore not be resized; a copied mesh would still
        // point at the original's floats.
        vertices.buffer = reinterpret_cast<const uint8_t*>(vertexData.data());
        vertices.bufferSize = uint32_t(vertexData.size() * 4);
        vertices.vertexCount = kVertices;
    }
};
