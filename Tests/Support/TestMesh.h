#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"

// Interleaved vertices of position, colour and one texture coordinate.
struct TestVertex
{
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

// A mesh buffer of the device holding the vertices and indices.
inline VBO* MakeTestMesh(GfxDevice& device, const std::vector<TestVertex>& vertices,
                         const std::vector<uint16_t>& indices)
{
    VBO* vbo = device.CreateVBO();
    VertexBufferData data;
    data.channels[0] = {0, 0, 0, 3};  // position
    data.channels[2] = {0, 12, 2, 4}; // colour
    data.channels[3] = {0, 16, 0, 2}; // texture coordinates 0
    data.streams[0].channelMask = 1u | 4u | 8u;
    data.streams[0].stride = sizeof(TestVertex);
    data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    data.bufferSize = uint32_t(vertices.size() * sizeof(TestVertex));
    data.vertexCount = uint32_t(vertices.size());
    vbo->UpdateVertexData(data);
    vbo->UpdateIndexData(indices.data(), int(indices.size()));
    return vbo;
}
