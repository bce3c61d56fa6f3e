/*
 * Collects vertices on the CPU and draws them without a vertex buffer. The setters change one
 * current vertex, ImmediateVertex copies it into a list, and ImmediateEnd describes that list to
 * GL and draws it, so attributes must be set before the vertex they belong to. The list, the
 * current vertex and a quad index buffer made on first use live in m_State.
 */
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "Runtime/GLES/VertexAttributesGLES.h"
#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/AbsoluteTime.h"
#include "Runtime/Utilities/Logging.h"

// Immediate-mode drawing: vertices collected on the CPU, drawn from client memory in batches of about 2,048.

namespace
{
// Above this count ImmediateVertex flushes at the next primitive boundary: quads at 2,044 vertices
// (511 quads), triangles at 2,046 (682 triangles).
constexpr size_t kImmediateBatchLimit = 2043;

uint8_t ColorByte(float c)
{
    return c < 0.0f ? 0 : c > 1.0f ? 255 : uint8_t(c * 255.0f);
}
} // namespace

// A buffer name of 0 makes the next ImmediateEnd with quads build the index buffer anew.
void GfxDeviceGLES20::ResetImmediate()
{
    if (m_State.quadIndexBuffer != 0)
    {
        glDeleteBuffers(1, &m_State.quadIndexBuffer);
        m_State.quadIndexBuffer = 0;
    }
    m_State.immediateVertices.clear();
    m_State.immediateCurrent = {};
}

// Drops vertices that were not drawn yet but keeps the current vertex, so colour, normal and
// texture coordinates carry over when ImmediateVertex splits a batch.
void GfxDeviceGLES20::ImmediateBegin(GfxPrimitiveType type)
{
    m_State.immediatePrimitive = type;
    m_State.primitiveType = type;
    m_State.vertexHasColor = true; // immediate vertices always carry a colour
    m_State.immediateVertices.clear();
}

void GfxDeviceGLES20::ImmediateVertex(float x, float y, float z)
{
    const size_t n = m_State.immediateVertices.size();
    // Lines share the 4 with quads, which keeps their pairs whole too.
    const size_t boundary = m_State.immediatePrimitive == kPrimitiveTriangles ? 3 : 4;
    if (n > kImmediateBatchLimit && n % boundary == 0)
    {
        const GfxPrimitiveType type = GfxPrimitiveType(m_State.immediatePrimitive);
        ImmediateEnd();
        ImmediateBegin(type);
    }
    m_State.immediateCurrent.position[0] = x;
    m_State.immediateCurrent.position[1] = y;
    m_State.immediateCurrent.position[2] = z;
    m_State.immediateVertices.push_back(m_State.immediateCurrent);
}

void GfxDeviceGLES20::ImmediateNormal(float x, float y, float z)
{
    m_State.immediateCurrent.normal[0] = x;
    m_State.immediateCurrent.normal[1] = y;
    m_State.immediateCurrent.normal[2] = z;
}

void GfxDeviceGLES20::ImmediateColor(float r, float g, float b, float a)
{
    // Red goes into the lowest byte, so on a little-endian CPU the bytes lie as r, g, b, a, the
    // order ImmediateEnd has GL read them in. Opaque red is 0xFF0000FF.
    m_State.immediateCurrent.color = uint32_t(ColorByte(r)) | uint32_t(ColorByte(g)) << 8 |
                                     uint32_t(ColorByte(b)) << 16 | uint32_t(ColorByte(a)) << 24;
}

void GfxDeviceGLES20::ImmediateTexCoordAll(float x, float y, float z)
{
    for (auto& coord : m_State.immediateCurrent.texCoords)
    {
        coord[0] = x;
        coord[1] = y;
        coord[2] = z;
    }
}

void GfxDeviceGLES20::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit >= 8)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    m_State.immediateCurrent.texCoords[unit][0] = x;
    m_State.immediateCurrent.texCoords[unit][1] = y;
    m_State.immediateCurrent.texCoords[unit][2] = z;
}

void GfxDeviceGLES20::ImmediateEnd()
{
    std::vector<DeviceStateGLES20::ImmediateVertex>& vertices = m_State.immediateVertices;
    if (vertices.empty())
        return;
    DisableAllVertexAttribArrays();
    const int primitive = m_State.immediatePrimitive;
    if (primitive == kPrimitiveQuads && m_State.quadIndexBuffer == 0)
    {
        glGenBuffers(1, &m_State.quadIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_State.quadIndexBuffer);
        // 12,288 bytes hold 6,144 16-bit indices, enough for 1,024 quads; a batch split at 2,044
        // vertices uses 3,066 of them.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, 12288, m_State.quadIndexTable.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    // With no array buffer bound, GL takes the pointers below as client addresses; with one bound
    // they would be offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, primitive == kPrimitiveQuads ? m_State.quadIndexBuffer : 0);
    const GLsizei stride = sizeof(DeviceStateGLES20::ImmediateVertex);
    // The offsets below rest on this layout: position at 0, normal at 12, colour at 24, eight
    // texture coordinates from 28, and 28 + 8 * 12 = 124.
    static_assert(sizeof(DeviceStateGLES20::ImmediateVertex) == 124);
    const uint8_t* base = reinterpret_cast<const uint8_t*>(vertices.data());
    const GraphicsCaps& caps = GetGraphicsCaps();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, base);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, base + 12);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 24);
    for (int i = 0; i < std::min(caps.maxTexImageUnits, 8) && 3 + i < caps.maxVertexAttribs; ++i)
    {
        glEnableVertexAttribArray(GLuint(3 + i));
        glVertexAttribPointer(GLuint(3 + i), 3, GL_FLOAT, GL_FALSE, stride, base + 28 + 12 * i);
    }
    BeforeDrawCall(true);
    const GLsizei n = GLsizei(vertices.size());
    // Stays -1 for a primitive the switch does not draw, which keeps it out of the statistics.
    int primitives = -1;
    const uint64_t start = GetAbsoluteTime();
    switch (primitive)
    {
    case kPrimitiveTriangles:
        glDrawArrays(GL_TRIANGLES, 0, n);
        primitives = n / 3;
        break;
    case kPrimitiveTriangleStripDeprecated:
        glDrawArrays(GL_TRIANGLE_STRIP, 0, n);
        primitives = n - 2;
        break;
    case kPrimitiveQuads:
        // A quad's 4 vertices give 6 indices, two triangles. The null pointer is offset 0 in the
        // bound index buffer.
        glDrawElements(GL_TRIANGLES, (n / 2) * 3, GL_UNSIGNED_SHORT, nullptr);
        primitives = n / 2;
        break;
    case kPrimitiveLines:
        glDrawArrays(GL_LINES, 0, n);
        primitives = n / 2;
        break;
    default:
        break;
    }
    if (primitives >= 0)
        AddDrawStatistics(primitives, n, GetAbsoluteTime() - start);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    DisableAllVertexAttribArrays();
    vertices.clear();
}
