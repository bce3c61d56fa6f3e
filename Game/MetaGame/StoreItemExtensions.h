#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"

// The resource paths and text ids a store item's name gives. Boards ("Skateboard..." names) are shared by every
// character; other items belong to one character's folder and share their text id across the item's variants.

namespace Game
{

class StoreItemExtensions : public System::Object
{
    SCRIPT_CLASS(StoreItemExtensions)
public:
    // "Thumbnails/" and the name for a board, else "Characters/<character>/Thumbnails/<name>".
    static System::String* GetThumbnailResource(System::String* name, System::String* character);
    static System::String* GetGenericThumbnailPath(System::String* name);
    // A board's name whole, else the name up to its last "_"; a name without one is its own id.
    static System::String* GetLocalisedId(System::String* name);
};

}
