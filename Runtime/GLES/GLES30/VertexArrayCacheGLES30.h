#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/GLES/GLES30/AttributeBindingsGLES30.h"

class GLContext;

// The vertex array objects of one mesh, one per attribute layout it is drawn with (the buffers, formats,
// offsets and strides the program's inputs read), so a repeated draw binds one object instead of setting every
// attribute again. Vertex arrays are not shared between contexts: they belong to the context that made them.
class VertexArrayCacheGLES30
{
public:
    static constexpr int kCapacity = 8;

    VertexArrayCacheGLES30() = default;
    VertexArrayCacheGLES30(const VertexArrayCacheGLES30&) = delete;
    VertexArrayCacheGLES30& operator=(const VertexArrayCacheGLES30&) = delete;
    ~VertexArrayCacheGLES30() { Clear(); }

    // Binds the vertex array of the layout, made on a miss (the least recently used one makes room), and the
    // index buffer as its element array: always, since a pooled index buffer's name may have been deleted and
    // given to another buffer since. UnbindVertexArray must follow the draw.
    void Bind(const AttributeBindingsGLES30& bindings, unsigned indexBuffer);
    // Deletes every vertex array: the buffers they point at changed.
    void Clear();
    // Drops every vertex array without deleting it: its context is gone.
    void Forget();
    size_t GetSize() const { return m_Count; }

private:
    struct Entry
    {
        AttributeBindingsGLES30 bindings;
        unsigned vertexArray = 0;
        uint64_t lastUse = 0;
    };

    Entry* Find(const AttributeBindingsGLES30& bindings);
    Entry& MakeRoom();

    Entry m_Entries[kCapacity];
    size_t m_Count = 0;
    uint64_t m_UseClock = 0;
    const GLContext* m_Context = nullptr;
};

// Back to the default vertex array, which the other draws (client memory, immediate mode) set up attribute by
// attribute against the process-wide mask.
void UnbindVertexArray();
