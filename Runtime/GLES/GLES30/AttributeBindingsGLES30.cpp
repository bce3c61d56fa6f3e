/*
 * Works out which vertex data feeds each GL ES 3 attribute and sets the attribute arrays to match.
 * BuildAttributeBindings fills a table and a mask from the mesh's channels and the device's
 * texture coordinate settings, and the apply functions pass it to GL. Arrays are switched on or
 * off only where the mask differs from what is enabled, which g_EnabledAttributes remembers for
 * the default vertex array.
 */
#include "Runtime/GLES/GLES30/AttributeBindingsGLES30.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
uint32_t g_EnabledAttributes = 0;

// The shader input that feeds each attribute.
constexpr int kInputOfAttribute[AttributeBindingsGLES30::kAttributeCount] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};

GLenum GLTypeOfFormat(int format)
{
    switch (format)
    {
    case kChannelFormatFloat16: return GL_HALF_FLOAT;
    case kChannelFormatColor: return GL_UNSIGNED_BYTE;
    case kChannelFormatByte: return GL_BYTE;
    default: return GL_FLOAT;
    }
}

void Fill(AttributeBindingsGLES30::Attribute& attribute, const ChannelSourceGLES30& source)
{
    // Formats without a case of their own are read as floats.
    attribute.type = GLTypeOfFormat(source.format);
    attribute.components = source.format == kChannelFormatColor ? 4 : source.dimension;
    attribute.offset = source.offset;
    attribute.stride = source.stride;
    attribute.buffer = source.buffer;
}
} // namespace

void BuildAttributeBindings(AttributeBindingsGLES30& bindings, const ChannelSourceGLES30 sources[6],
                            const VertexChannelMap& channels)
{
    // Only the mask is cleared. An entry whose bit is not set may hold values from an earlier
    // build and must not be read.
    bindings.mask = 0;
    for (int i = 0; i < AttributeBindingsGLES30::kAttributeCount; ++i)
    {
        // Attribute 3, for example, is fed by input 5: bit 5 of targetMap must be set, and bit 3
        // of the mask records the result.
        const int input = kInputOfAttribute[i];
        if (!(channels.targetMap & (1u << input)))
            continue;
        const int channel = channels.channels[input];
        if (channel >= kVertexChannelCount || !sources[channel].present)
            continue;
        Fill(bindings.attributes[i], sources[channel]);
        bindings.mask |= 1u << i;
    }
    GfxDevice& device = GetRealGfxDevice();
    // Texture unit n feeds attribute 3 + n, so eight units reach attribute 10, the last one listed
    // in kInputOfAttribute.
    const int units = std::min(8, GetGraphicsCaps().maxTexUnits);
    auto feed = [&](bool any, bool (GfxDevice::*unitReads)(int) const, int channel) {
        if (!any || !sources[channel].present)
            return;
        for (int unit = 0; unit < units; ++unit)
        {
            if (!(device.*unitReads)(unit))
                continue;
            // Replaces what the channel map chose for this attribute. Normals are fed after
            // positions, so they win if a unit reports both.
            Fill(bindings.attributes[3 + unit], sources[channel]);
            bindings.mask |= 1u << (3 + unit);
        }
    };
    feed(device.AnyTexCoordFromPosition(), &GfxDevice::IsTexCoordFromPosition, kVertexChannelVertex);
    feed(device.AnyTexCoordFromNormal(), &GfxDevice::IsTexCoordFromNormal, kVertexChannelNormal);
}

namespace
{
// Sets the attribute arrays of the bound vertex array, whose enabled arrays are `enabled`.
void ApplyBindings(const AttributeBindingsGLES30& bindings, uint32_t& enabled)
{
    // Every draw path binds the array buffer its attributes need (0 for client memory), so the binding is not
    // reset in between.
    unsigned boundBuffer = ~0u;
    const int count = std::min(AttributeBindingsGLES30::kAttributeCount, GetGraphicsCaps().maxVertexAttribs);
    for (int i = 0; i < count; ++i)
    {
        const uint32_t bit = 1u << i;
        if (bindings.mask & bit)
        {
            const AttributeBindingsGLES30::Attribute& a = bindings.attributes[i];
            if (!(enabled & bit))
                glEnableVertexAttribArray(GLuint(i));
            if (a.buffer != boundBuffer)
            {
                glBindBuffer(GL_ARRAY_BUFFER, a.buffer);
                boundBuffer = a.buffer;
            }
            // Bytes are scaled, so an unsigned 255 arrives as 1.0, except in attribute 0, which
            // keeps the plain numbers.
            const bool normalized = i != 0 && (a.type == GL_UNSIGNED_BYTE || a.type == GL_BYTE);
            glVertexAttribPointer(GLuint(i), a.components, a.type, normalized ? GL_TRUE : GL_FALSE, a.stride,
                                  reinterpret_cast<const void*>(a.offset));
        }
        else if (enabled & bit)
        {
            glDisableVertexAttribArray(GLuint(i));
        }
    }
    // Attributes past the limit were not enabled, so they are not recorded: a count of 11 keeps
    // the bits of 0x7FF.
    enabled = bindings.mask & ((1u << count) - 1);
}
} // namespace

void ApplyAttributeBindings(const AttributeBindingsGLES30& bindings)
{
    // Needs the default vertex array to be bound, since that is the one the mask describes.
    ApplyBindings(bindings, g_EnabledAttributes);
}

void ApplyAttributeBindingsToNewVertexArray(const AttributeBindingsGLES30& bindings)
{
    // A new vertex array starts with every array disabled, and the mask of the default one must
    // stay as it is.
    uint32_t enabled = 0;
    ApplyBindings(bindings, enabled);
}

void DisableAllVertexAttributes()
{
    // The mask describes the default vertex array.
    glBindVertexArray(0);
    const int count = GetGraphicsCaps().maxVertexAttribs;
    // Disables every attribute whatever the mask says, so mask and GL agree again afterwards.
    for (int i = 0; i < count; ++i)
        glDisableVertexAttribArray(GLuint(i));
    g_EnabledAttributes = 0;
}

uint32_t GetEnabledVertexAttributeMask()
{
    return g_EnabledAttributes;
}
