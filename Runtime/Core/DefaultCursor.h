#pragma once

#include <cstdint>

class Object;

struct CursorState
{
    uint32_t kind;
    int32_t textureInstanceID;
    float hotspotX;
    float hotspotY;
};

// The process-wide cursor record the player settings fill; created on first use.
struct DefaultCursorRecord
{
    CursorState current;
    CursorState defaultCursor;
    bool defaultInUse;
};

// A null texture changes nothing.
void SetDefaultCursor(Object* texture, float hotspotX, float hotspotY);
// The same by the texture's instance ID (0 changes nothing), for callers that must not load the texture: the
// player settings are read before the graphics device exists.
void SetDefaultCursorByInstanceID(int textureInstanceID, float hotspotX, float hotspotY);
// Null before the first SetDefaultCursor.
const DefaultCursorRecord* GetDefaultCursorRecord();
void DestroyCursorRecord();
