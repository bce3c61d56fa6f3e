#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// A theme context: theme names from the most general to the most specific ("Core", "Mines"), so lookups try
// them from the last to the first. Immutable once made; its identity is the names joined by ".", so contexts
// made in different ways from the same names are one map key.

namespace Game
{

class Context : public System::Object
{
    SCRIPT_CLASS(Context)
public:
    using ThemeNames = System::Collections::Generic::List<System::String*>;

    // No names; stored contexts are read into one.
    Context();
    // Each copies the names in order.
    explicit Context(ThemeNames* pThemeOrder);
    explicit Context(ScriptRuntime::ArrayOf<System::String*>* pThemeOrder);
    // Split at every "."; empty parts stay, so "" is one empty name.
    explicit Context(System::String* pThemeOrder);

    int32_t get_count();
    // Out of range raises the list's argument error.
    System::String* get_Item(int32_t pIndex);
    // Exact, case-sensitive.
    bool Contains(System::String* pTheme);
    bool Equals(Context* s);
    static System::String* ThemeOrderToString(ThemeNames* pThemeOrder);

    // The dotted text, made from the names once.
    System::String* ContextText();
    bool ContextEquals(System::Object* obj);
    int32_t ContextGetHashCode();

    ThemeNames* themeOrder = nullptr;
    System::String* toString = nullptr;
};

}
