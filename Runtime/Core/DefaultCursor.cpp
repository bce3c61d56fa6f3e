/*
 * Keeps one heap-allocated cursor record that both setters fill and that lasts until it is
 * destroyed explicitly.
 */
#include "Runtime/Core/DefaultCursor.h"

#include "Runtime/Core/BaseObject.h"

namespace
{
DefaultCursorRecord* s_Cursor = nullptr;
}

void SetDefaultCursor(Object* texture, float hotspotX, float hotspotY)
{
    SetDefaultCursorByInstanceID(texture != nullptr ? texture->GetInstanceID() : 0, hotspotX, hotspotY);
}

void SetDefaultCursorByInstanceID(int textureInstanceID, float hotspotX, float hotspotY)
{
    // The record is created even for ID 0, so afterwards GetDefaultCursorRecord returns a zeroed
    // record rather than null.
    if (s_Cursor == nullptr)
        s_Cursor = new DefaultCursorRecord{{0, 0, 0.0f, 0.0f}, {0, 0, 0.0f, 0.0f}, false};
    if (textureInstanceID == 0)
        return;
    const CursorState state{0, textureInstanceID, hotspotX, hotspotY};
    s_Cursor->current = state;
    s_Cursor->defaultCursor = state;
    s_Cursor->defaultInUse = true;
}

const DefaultCursorRecord* GetDefaultCursorRecord()
{
    return s_Cursor;
}

void DestroyCursorRecord()
{
    delete s_Cursor;
    // Cleared so that a later setter call makes a new record.
    s_Cursor = nullptr;
}
