#pragma once

#include <cstdint>

struct VertexChannelMap;
struct ChannelInfo;

// Where each of the 11 fixed attributes (position, colour, normal, texture coordinates 0-7) reads from for one
// draw: a GL buffer and offset, or client memory when the buffer is 0.
struct AttributeBindingsGLES30
{
    static constexpr int kAttributeCount = 11;
    struct Attribute
    {
        unsigned type = 0;
        int components = 0;
        uintptr_t offset = 0;
        int stride = 0;
        unsigned buffer = 0;
    };
    Attribute attributes[kAttributeCount];
    uint32_t mask = 0;
};

// One source channel of a draw: its format and dimension (VertexChannelFormat), offset, stride and buffer.
struct ChannelSourceGLES30
{
    bool present = false;
    int format = 0;
    int dimension = 0;
    uintptr_t offset = 0;
    int stride = 0;
    unsigned buffer = 0;
};

// Fills the bindings from the channel sources the map asks for, with texture coordinates generated from the
// position or normal channel where the fixed-function units want them.
void BuildAttributeBindings(AttributeBindingsGLES30& bindings, const ChannelSourceGLES30 sources[6],
                            const VertexChannelMap& channels);
// Enables, disables and points the attribute arrays; arrays change only when their state differs from the
// process-wide mask.
void ApplyAttributeBindings(const AttributeBindingsGLES30& bindings);
// The same into a vertex array just made and bound, whose arrays are all disabled; the mask is not touched.
void ApplyAttributeBindingsToNewVertexArray(const AttributeBindingsGLES30& bindings);
// Binds the default vertex array, disables every attribute array and clears the mask.
void DisableAllVertexAttributes();
uint32_t GetEnabledVertexAttributeMask();
