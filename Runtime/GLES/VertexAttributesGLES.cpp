/*
 * Points GL's vertex attributes at a draw's mesh data and translates mesh topologies for drawing
 * and for statistics. SetupVertexAttributes works on shader inputs, which the channel map ties to
 * source channels, and kSlots turns an input into a GL attribute. The set of enabled inputs stays
 * in g_EnabledInputs between draws, so enable state changed elsewhere goes unseen until
 * DisableAllVertexAttribArrays resets both. The other functions describe or count a draw and leave
 * the attributes alone.
 */
#include "Runtime/GLES/VertexAttributesGLES.h"

#include <GLES2/gl2.h>

#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
uint32_t g_EnabledInputs = 0;

struct AttributeSlot
{
    int attribute;
    int input;
};
// Ascending by attribute, which lets the setup loop stop at the first one beyond the device's
// limit. Inputs 5 to 12 sit on attributes 3 to 10, a difference of two that the generated texture
// coordinates rely on.
const AttributeSlot kSlots[] = {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {8, 10}, {9, 11}, {10, 12}};

// The input a missing channel clears.
constexpr int kInputOfChannel[kVertexChannelCount] = {1, 3, 2, 5, 6, 7};

void Enable(int attribute, uint32_t inputBit)
{
    if ((g_EnabledInputs & inputBit) == 0)
        glEnableVertexAttribArray(GLuint(attribute));
}

// GL ties the pointer to the array buffer bound at this moment, so the source's buffer has to be
// bound before; with one bound, the pointer is a byte offset.
void Point(int attribute, const VertexChannelPointers& source, int channel, bool normalised)
{
    glVertexAttribPointer(GLuint(attribute), source.components[channel], source.types[channel],
                          normalised ? GL_TRUE : GL_FALSE, source.strides[channel], source.pointers[channel]);
}
} // namespace

void DisableAllVertexAttribArrays()
{
    const int count = GetGraphicsCaps().maxVertexAttribs;
    for (int i = 0; i < count; ++i)
        glDisableVertexAttribArray(GLuint(i));
    g_EnabledInputs = 0;
}

void SetupVertexAttributes(const VertexChannelMap& channels, const VertexChannelPointers& source,
                           uint32_t missingChannels)
{
    uint32_t wanted = channels.targetMap;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
        if (missingChannels & (1u << channel))
            wanted &= ~(1u << kInputOfChannel[channel]);
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int maxAttributes = caps.maxVertexAttribs;
    for (const AttributeSlot& slot : kSlots)
    {
        if (slot.attribute >= maxAttributes)
            break;
        const uint32_t bit = 1u << slot.input;
        if (wanted & bit)
        {
            const int channel = channels.channels[slot.input];
            // An input can be asked for without having a source channel; using its number as an
            // index would read past the arrays in source.
            if (channel >= kVertexChannelCount)
            {
                wanted &= ~bit;
                if (g_EnabledInputs & bit)
                    glDisableVertexAttribArray(GLuint(slot.attribute));
                continue;
            }
            Enable(slot.attribute, bit);
            // Normalising turns an unsigned byte of 255 into 1.0; without it the shader would get
            // 255.0.
            const bool normalised = slot.input == 2 || source.types[channel] == GL_BYTE;
            Point(slot.attribute, source, channel, normalised);
        }
        else if (g_EnabledInputs & bit)
        {
            glDisableVertexAttribArray(GLuint(slot.attribute));
        }
    }

    // Texture coordinates generated from positions or normals while no program is bound.
    GfxDevice& device = GetRealGfxDevice();
    const int units = caps.maxTexUnits;
    auto feed = [&](bool any, bool (GfxDevice::*unitReads)(int) const, int channel) {
        if (!any || (missingChannels & (1u << channel)) || !(channels.sourceMap & (1u << channel)))
            return;
        // Unit 2 uses attribute 5 and bit 7, the same pair as in kSlots. Eight units end at
        // attribute 10, the table's last.
        for (int unit = 0; unit < units && unit < 8 && 3 + unit < maxAttributes; ++unit)
        {
            if (!(device.*unitReads)(unit))
                continue;
            const uint32_t bit = 1u << (5 + unit);
            Enable(3 + unit, bit);
            Point(3 + unit, source, channel, false);
            wanted |= bit;
        }
    };
    feed(device.AnyTexCoordFromPosition(), &GfxDevice::IsTexCoordFromPosition, kVertexChannelVertex);
    feed(device.AnyTexCoordFromNormal(), &GfxDevice::IsTexCoordFromNormal, kVertexChannelNormal);
    g_EnabledInputs = wanted;
}

// Quads go out as GL_TRIANGLES, because OpenGL ES has no quad mode.
unsigned GetGLPrimitiveMode(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStripDeprecated: return GL_TRIANGLE_STRIP;
    case kPrimitiveLines: return GL_LINES;
    case kPrimitiveLineStrip: return GL_LINE_STRIP;
    case kPrimitivePoints: return GL_POINTS;
    default: return GL_TRIANGLES;
    }
}

// Ten indices give 3 triangles, 4 triangles from quads (two for each full four) or 9 segments of a
// line strip; leftovers that complete no primitive are dropped.
int GetPrimitivesOfTopology(int topology, int count)
{
    switch (topology)
    {
    case kPrimitiveTriangles: return count / 3;
    case kPrimitiveTriangleStripDeprecated: return count - 2;
    case kPrimitiveQuads: return (count / 4) * 2;
    case kPrimitiveLines: return count / 2;
    case kPrimitiveLineStrip: return count - 1;
    case kPrimitivePoints: return count;
    default: return 0;
    }
}

// Lines and points are added to the triangle counters too, as primitives may be of any topology.
void AddDrawStatistics(int primitives, int vertexCount, uint64_t ticks)
{
    GfxDeviceStats::Counters& counters = GetRealGfxDevice().GetFrameStats().GetCounters();
    ++counters.drawCalls;
    counters.triangles += primitives;
    counters.trianglesSent += primitives;
    counters.vertices += vertexCount;
    counters.drawTicks += ticks;
}

bool FeedsColorFromColorChannel(const VertexChannelMap& channels)
{
    return (channels.targetMap & (1u << kShaderInputColor)) != 0 &&
           channels.channels[kShaderInputColor] == kVertexChannelColor;
}

// The renderer check has to come before the cast, which is valid only for a device of that class.
void ReportDrawInputsGLES(const VertexChannelMap& channels, int topology)
{
    GfxDevice& device = GetRealGfxDevice();
    const int renderer = device.GetRenderer();
    if (renderer != kGfxRendererOpenGLES20 && renderer != kGfxRendererOpenGLES30)
        return;
    auto& gles = static_cast<GfxDeviceGLES20&>(device);
    gles.SetVertexHasColor(FeedsColorFromColorChannel(channels));
    gles.SetPrimitiveType(topology);
}
