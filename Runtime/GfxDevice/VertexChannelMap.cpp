/*
 * Maps shader inputs to the vertex channels that feed them and tracks whether each binding is the
 * standard one. Bind and Unbind keep the channel array, the two bit masks and the isDefault flag
 * in step. The free functions give a channel's standard input and find a channel by its semantic
 * name.
 */
#include "Runtime/GfxDevice/VertexChannelMap.h"

#include <cstring>

#include "Runtime/Utilities/VertexChannels.h"

namespace
{
constexpr int kDefaultInputs[kVertexChannelCount] = {kShaderInputVertex,    kShaderInputNormal,
                                                     kShaderInputColor,     kShaderInputTexCoord0,
                                                     kShaderInputTexCoord1, kShaderInputTexCoord2};

const char* const kSemantics[kVertexChannelCount] = {"VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT"};

bool IsDefaultPair(int channel, int input)
{
    return input != kShaderInputNone && GetDefaultShaderInput(channel) == input;
}
} // namespace

VertexChannelMap::VertexChannelMap()
{
    std::memset(channels, kUnbound, sizeof channels);
}

// Out-of-range arguments are ignored. Binding to kShaderInputNone only marks the channel as a
// source and ends the default layout.
void VertexChannelMap::Bind(int channel, int input)
{
    if (input < 0 || input >= kShaderInputCount || channel < 0 || channel >= 32)
        return;
    if (input != kShaderInputNone)
    {
        channels[input] = uint8_t(channel);
        targetMap |= 1u << input;
    }
    sourceMap |= 1u << channel;
    // A new binding can only break the default layout, so a flag that is already false needs no
    // check.
    if (isDefault)
        isDefault = IsDefaultPair(channel, input);
}

void VertexChannelMap::Unbind(int input)
{
    if (input < 0 || input >= kShaderInputCount)
        return;
    targetMap &= ~(1u << input);
    channels[input] = kUnbound;
    // Removing a non-standard pair can restore the default layout, so all bindings are checked
    // again.
    UpdateDefaultLayout();
}

void VertexChannelMap::UpdateDefaultLayout()
{
    isDefault = true;
    for (int input = 0; input < kShaderInputCount; ++input)
    {
        if (channels[input] != kUnbound && !IsDefaultPair(channels[input], input))
        {
            isDefault = false;
            return;
        }
    }
}

bool VertexChannelMap::operator==(const VertexChannelMap& other) const
{
    // Comparing raw bytes works because unbound entries hold kUnbound in both maps.
    return targetMap == other.targetMap && sourceMap == other.sourceMap && isDefault == other.isDefault &&
           std::memcmp(channels, other.channels, sizeof channels) == 0;
}

int GetDefaultShaderInput(int channel)
{
    return channel >= 0 && channel < kVertexChannelCount ? kDefaultInputs[channel] : -1;
}

// Ignores ASCII case, so "tangent" gives 5. Null, unknown and names of 16 or more characters give
// -1.
int VertexChannelFromSemantic(const char* name)
{
    if (name == nullptr)
        return -1;
    char upper[16];
    size_t length = std::strlen(name);
    if (length >= sizeof upper)
        return -1;
    // Running to i == length copies the terminator as well, which strcmp needs.
    for (size_t i = 0; i <= length; ++i)
        upper[i] = (name[i] >= 'a' && name[i] <= 'z') ? char(name[i] - 'a' + 'A') : name[i];
    for (int c = 0; c < kVertexChannelCount; ++c)
        if (std::strcmp(upper, kSemantics[c]) == 0)
            return c;
    return -1;
}
