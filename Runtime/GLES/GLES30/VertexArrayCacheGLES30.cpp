/*
 * Keeps a mesh's vertex array objects and picks the one whose recorded attribute layout matches
 * the draw. Bind looks the layout up with Find, and on a miss takes a slot from MakeRoom and
 * records the attributes into a new object. A use clock orders the entries for eviction, and the
 * remembered context decides whether the stored names may still be used or deleted.
 */
#include "Runtime/GLES/GLES30/VertexArrayCacheGLES30.h"

#include <GLES3/gl3.h>

#include "Platform/GL/GLContext.h"

namespace
{
// Slots outside the mask are skipped, so leftover values in disabled attributes don't cause a
// miss.
bool SameLayout(const AttributeBindingsGLES30& a, const AttributeBindingsGLES30& b)
{
    if (a.mask != b.mask)
        return false;
    for (int i = 0; i < AttributeBindingsGLES30::kAttributeCount; ++i)
    {
        if (!(a.mask & (1u << i)))
            continue;
        const AttributeBindingsGLES30::Attribute& x = a.attributes[i];
        const AttributeBindingsGLES30::Attribute& y = b.attributes[i];
        if (x.type != y.type || x.components != y.components || x.offset != y.offset || x.stride != y.stride ||
            x.buffer != y.buffer)
            return false;
    }
    return true;
}
} // namespace

VertexArrayCacheGLES30::Entry* VertexArrayCacheGLES30::Find(const AttributeBindingsGLES30& bindings)
{
    for (size_t i = 0; i < m_Count; ++i)
        if (SameLayout(m_Entries[i].bindings, bindings))
            return &m_Entries[i];
    return nullptr;
}

VertexArrayCacheGLES30::Entry& VertexArrayCacheGLES30::MakeRoom()
{
    if (m_Count < kCapacity)
        return m_Entries[m_Count++];
    // The array is full here, so scanning every slot is right and m_Count stays at kCapacity. The
    // reused slot is reset, and Bind fills it in.
    Entry* oldest = &m_Entries[0];
    for (Entry& entry : m_Entries)
        if (entry.lastUse < oldest->lastUse)
            oldest = &entry;
    glDeleteVertexArrays(1, &oldest->vertexArray);
    *oldest = Entry();
    return *oldest;
}

void VertexArrayCacheGLES30::Bind(const AttributeBindingsGLES30& bindings, unsigned indexBuffer)
{
    // Names made on another context mean nothing here, and deleting them would delete this context's objects.
    const GLContext* context = GLContext::GetCurrent();
    if (context != m_Context)
    {
        Forget();
        m_Context = context;
    }
    Entry* entry = Find(bindings);
    if (entry == nullptr)
    {
        entry = &MakeRoom();
        entry->bindings = bindings;
        glGenVertexArrays(1, &entry->vertexArray);
        // Attribute state is recorded into whichever vertex array is bound, so the new one must be
        // bound before the layout is applied.
        glBindVertexArray(entry->vertexArray);
        ApplyAttributeBindingsToNewVertexArray(bindings);
    }
    else
    {
        glBindVertexArray(entry->vertexArray);
    }
    // The element array binding belongs to the bound vertex array, so this has to come after the
    // bind above.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    entry->lastUse = ++m_UseClock;
}

void VertexArrayCacheGLES30::Clear()
{
    // The arrays of a context that is not current cannot be deleted from here; they go with their context.
    if (m_Context == GLContext::GetCurrent())
        for (size_t i = 0; i < m_Count; ++i)
            glDeleteVertexArrays(1, &m_Entries[i].vertexArray);
    Forget();
}

void VertexArrayCacheGLES30::Forget()
{
    for (Entry& entry : m_Entries)
        entry = Entry();
    m_Count = 0;
}

void UnbindVertexArray()
{
    glBindVertexArray(0);
}
