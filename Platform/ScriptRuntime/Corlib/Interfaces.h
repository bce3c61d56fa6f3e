#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

// Core interfaces. A class implements one by deriving from it (an empty base at offset 0) and registering its
// methods; calls through an interface pointer dispatch on the object's class.

namespace System
{

struct IDisposable
{
    SCRIPT_INTERFACE(IDisposable)
    void Dispose();
};

namespace Collections
{

struct IEnumerator
{
    SCRIPT_INTERFACE(IEnumerator)
    bool MoveNext();
    Object* get_Current();
    void Reset();
};

struct IEnumerable
{
    SCRIPT_INTERFACE(IEnumerable)
    IEnumerator* GetEnumerator();
};

}

}
