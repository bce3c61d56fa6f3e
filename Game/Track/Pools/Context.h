#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// A theme context: theme names from the most general to the most specific ("Core", "Mines"), so lookups try
// them from the last to the first. Immutable once made. So far it is the ordered list and its dotted text;
// comparing and hashing by that text come with the track's theme lookups.

namespace Game
{

class Context : public System::Object
{
    SCRIPT_CLASS(Context)
public:
    // Copies the names in order.
    explicit Context(System::Collections::Generic::List<System::String*>* pThemeOrder);

    int32_t get_count();
    // Out of range raises the list's argument error.
    System::String* get_Item(int32_t pIndex);
    System::String* ContextText() { return toString; }

    System::Collections::Generic::List<System::String*>* themeOrder = nullptr;
    System::String* toString = nullptr;
};

}
